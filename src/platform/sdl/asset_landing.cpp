/*
 * Turns downloaded parts, each a run of files laid end to end, into asset files on disk and checks
 * them against a listing. ExpectListed has to come first, since it fills the listing that Take
 * sums and WriteSome cuts by. Take holds one part, WriteSome writes its files out in listing
 * order, and CheckArrived then settles each expected file that is on disk as landed or refused.
 * Write and Unpack chain these steps, while the budgeted calls let a caller spread the work out.
 */
#include "platform/sdl/asset_landing.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/sdl/asset_file.h"
#include "platform/sdl/audio/vorbis_stream.h"
#include "platform/sdl/render/png_check.h"
#include "platform/sdl/wav_check.h"

namespace platform::sdl {

namespace {

std::string WriteWhole(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
  std::error_code status;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), status);
  if (status) return "cannot make its folder: " + status.message();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  // Closing flushes what is still buffered, so the stream is tested only afterwards; a disk that
  // fills up at the last moment is reported too.
  out.close();
  if (!out) return "cannot be written";
  return {};
}

}  // namespace

AssetLanding::AssetLanding(std::string assetsDir, int mixRate, LogFunction log)
    : assetsDir_(std::move(assetsDir)), mixRate_(mixRate), log_(std::move(log)) {}

std::string AssetLanding::PathOf(const ListedAsset& asset) const {
  return (std::filesystem::path(assetsDir_) / asset.name).string();
}

std::string AssetLanding::ExpectListed(const std::string& listingPath, AssetArrivals& arrivals) {
  std::vector<std::uint8_t> bytes;
  if (std::string problem = ReadAssetFile(listingPath, &bytes); !problem.empty()) {
    return listingPath + ": cannot be read: " + problem;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (std::string problem = ParseAssetListing(text, &listing_); !problem.empty()) {
    return listingPath + ": " + problem;
  }
  for (const ListedAsset& asset : listing_) {
    const std::string path = PathOf(asset);
    std::error_code status;
    // A file already on disk is not expected, and its content is not looked at here. When the
    // lookup itself fails, exists answers false and the file counts as missing.
    if (!std::filesystem::exists(path, status)) arrivals.Expect(path, asset);
  }
  return {};
}

// True means only that the part's size matched the listing. A file that failed to write or was
// refused shows in the log and in `arrivals`.
bool AssetLanding::Unpack(const std::uint8_t* bytes, std::size_t size, int part,
                          AssetArrivals& arrivals) {
  if (!Write(bytes, size, part)) return false;
  CheckArrived(arrivals);
  return true;
}

bool AssetLanding::Write(const std::uint8_t* bytes, std::size_t size, int part) {
  if (!Take(std::vector<std::uint8_t>(bytes, bytes + size), part)) return false;
  WriteSome();
  return true;
}

// Only the total is compared: with files of 10 and 20 bytes listed for the part, it must be 30
// bytes long. A refused part leaves the one held before untouched; an accepted one replaces it and
// starts again at the first listed file.
bool AssetLanding::Take(std::vector<std::uint8_t> bytes, int part) {
  std::uint64_t expected = 0;
  for (const ListedAsset& asset : listing_) {
    if (asset.part == part) expected += asset.bytes;
  }
  if (expected != bytes.size()) {
    if (log_) {
      log_("rungs: the assets' part " + std::to_string(part) + " has " +
           std::to_string(bytes.size()) + " bytes where the listing has " +
           std::to_string(expected) + ": not unpacked");
    }
    return false;
  }
  taken_ = std::move(bytes);
  takenPart_ = part;
  nextListed_ = 0;
  nextOffset_ = 0;
  return true;
}

std::size_t AssetLanding::WriteSome(std::chrono::microseconds budget) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  bool wroteOne = false;
  for (; nextListed_ < listing_.size(); ++nextListed_) {
    const ListedAsset& asset = listing_[nextListed_];
    if (asset.part != takenPart_ || taken_.empty()) continue;
    // The budget counts only after one file is written, so even a zero budget moves forward with
    // each call.
    if (wroteOne &&
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start) >= budget) {
      break;
    }
    wroteOne = true;
    const std::string path = PathOf(asset);
    const auto length = static_cast<std::size_t>(asset.bytes);
    if (std::string problem = WriteWhole(path, taken_.data() + nextOffset_, length);
        !problem.empty()) {
      if (log_) log_("rungs: " + path + ": " + problem);
    }
    // Moves on after a failed write as well, or every later file of the part would be cut from the
    // wrong place.
    nextOffset_ += length;
  }
  std::size_t left = 0;
  for (std::size_t i = nextListed_; i < listing_.size(); ++i) {
    if (listing_[i].part == takenPart_ && !taken_.empty()) ++left;
  }
  // With nothing held, further calls write nothing and return 0.
  if (left == 0) taken_ = {};
  return left;
}

// Returns how many files on disk are still unchecked because the budget ran out. Files not there
// yet are not counted, so 0 does not mean that everything has arrived.
std::size_t AssetLanding::CheckArrived(AssetArrivals& arrivals,
                                       std::chrono::microseconds budget) const {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  bool checkedOne = false;
  std::size_t left = 0;
  for (const std::string& path : arrivals.ComingPaths()) {
    const ListedAsset* listed = arrivals.Coming(path);
    std::error_code status;
    if (!listed || !std::filesystem::exists(path, status)) continue;
    const auto spent = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    if (checkedOne && spent >= budget) {
      ++left;
      continue;
    }
    checkedOne = true;
    if (std::string problem = CheckFile(path, *listed); !problem.empty()) {
      if (log_) log_("rungs: " + path + ": " + problem);
      arrivals.Refused(path);
    } else {
      arrivals.Landed(path);
    }
  }
  return left;
}

std::string AssetLanding::CheckFile(const std::string& path, const ListedAsset& listed) const {
  std::error_code status;
  const std::uintmax_t size = std::filesystem::file_size(path, status);
  if (status) return "cannot be read: " + status.message();
  // The size is compared before any decoding, so a file cut short is refused without being parsed.
  if (size != listed.bytes) {
    return "came with " + std::to_string(size) + " bytes where the listing has " +
           std::to_string(listed.bytes);
  }
  std::string problem;
  switch (listed.kind) {
    case ListedAsset::Kind::Picture: {
      int width = 0, height = 0;
      problem = CheckPngFile(path, &width, &height);
      if (!problem.empty()) return "cannot read the picture: " + problem;
      if (width != listed.width || height != listed.height) {
        return "the picture is " + std::to_string(width) + "x" + std::to_string(height) +
               " where the listing has " + std::to_string(listed.width) + "x" +
               std::to_string(listed.height);
      }
      return {};
    }
    case ListedAsset::Kind::Clip:
      if (HasWavName(path)) {
        problem = CheckWavFile(path);
      } else {
        VorbisStream::OpenFile(path, mixRate_, &problem);
      }
      return problem.empty() ? std::string() : "cannot read the sound clip: " + problem;
    // For other kinds the matching size is the whole check.
    case ListedAsset::Kind::Other:
      return {};
  }
  return {};
}

}  // namespace platform::sdl
