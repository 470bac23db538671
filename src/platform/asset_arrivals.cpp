/*
 * Reads the build's asset listing and tracks which listed files are still on their way.
 * ParseAssetListing splits the text into lines and ParseLine takes each apart from left to right,
 * the helpers cutting what they read off the front of a shared view. AssetArrivals keeps one map
 * entry per awaited path: Expect adds it, Landed removes it, Refused marks it. A path without an
 * entry counts as here.
 */
#include "platform/asset_arrivals.h"

#include <algorithm>
#include <charconv>

namespace platform {

namespace {

// No picture of a game comes near this; a larger one is not the build's.
constexpr int kMaxListedSide = 1 << 15;

bool ReadNumber(std::string_view* line, std::uint64_t* value) {
  while (!line->empty() && line->front() == ' ') line->remove_prefix(1);
  const char* end = line->data() + line->size();
  // An unsigned target makes from_chars refuse a minus sign, and a number too large for 64 bits
  // comes back as an error.
  auto [next, error] = std::from_chars(line->data(), end, *value);
  if (error != std::errc() || next == line->data()) return false;
  line->remove_prefix(static_cast<std::size_t>(next - line->data()));
  // The number must end at a blank or the line's end, so "12x" is refused rather than read as 12.
  return line->empty() || line->front() == ' ';
}

std::string_view ReadWord(std::string_view* line) {
  while (!line->empty() && line->front() == ' ') line->remove_prefix(1);
  const std::size_t end = line->find(' ');
  std::string_view word = line->substr(0, end);
  line->remove_prefix(end == std::string_view::npos ? line->size() : end);
  return word;
}

bool ReadKind(std::string_view word, ListedAsset::Kind* kind) {
  if (word == "picture")
    *kind = ListedAsset::Kind::Picture;
  else if (word == "clip")
    *kind = ListedAsset::Kind::Clip;
  else if (word == "other")
    *kind = ListedAsset::Kind::Other;
  else
    return false;
  return true;
}

// A name inside the assets folder: relative, without "." or ".." parts or empty ones.
bool InsideFolder(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  std::size_t start = 0;
  // The bound includes size() so that a trailing slash is caught: for "a/" the second round starts
  // at 2 and finds an empty part.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string ParseLine(std::string_view line, ListedAsset* asset) {
  std::uint64_t part = 0, width = 0, height = 0;
  if (!ReadNumber(&line, &part) || (part != 1 && part != 2)) return "the part is not 1 or 2";
  if (!ReadNumber(&line, &asset->bytes)) return "the size is not a number";
  if (!ReadKind(ReadWord(&line), &asset->kind)) return "the kind is not picture, clip or other";
  if (!ReadNumber(&line, &width) || !ReadNumber(&line, &height)) return "no width and height";
  const bool picture = asset->kind == ListedAsset::Kind::Picture;
  const auto side = [picture](std::uint64_t n) {
    return picture ? n >= 1 && n <= kMaxListedSide : n == 0;
  };
  // Checked while still 64 bits wide, so the casts to int below cannot lose anything.
  if (!side(width) || !side(height)) {
    return picture ? "a picture's sides must be 1 to " + std::to_string(kMaxListedSide)
                   : "only a picture has a width and height";
  }
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  // The name is all that remains of the line, so it may contain blanks.
  if (!InsideFolder(line)) return "the name is not a file inside the assets folder";
  asset->part = static_cast<int>(part);
  asset->width = static_cast<int>(width);
  asset->height = static_cast<int>(height);
  asset->name = std::string(line);
  return {};
}

}  // namespace

// For "1 2048 picture 64 32 a/b.png" the entry gets part 1, 2048 bytes, sides 64 and 32, and the
// name "a/b.png".
std::string ParseAssetListing(std::string_view text, std::vector<ListedAsset>* assets) {
  assets->clear();
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    // Skipped lines have already been counted, so a reported number matches the text.
    if (line.empty() || line.front() == '#') continue;
    ListedAsset asset;
    if (std::string problem = ParseLine(line, &asset); !problem.empty()) {
      // One bad line empties the whole list; the caller never gets the part read before it.
      assets->clear();
      return "line " + std::to_string(number) + ": " + problem;
    }
    assets->push_back(std::move(asset));
  }
  return {};
}

void AssetArrivals::Expect(const std::string& path, const ListedAsset& listed) {
  // Replaces an earlier entry, so a refused path is coming again.
  files_[path] = Entry{listed, State::Coming};
  ++generation_;
}

const ListedAsset* AssetArrivals::Coming(const std::string& path) const {
  if (files_.empty()) return nullptr;
  auto it = files_.find(path);
  // The pointer leads into the map and is good only until the entry is removed by Landed or Clear.
  return it != files_.end() && it->second.state == State::Coming ? &it->second.listed : nullptr;
}

AssetArrivals::State AssetArrivals::StateOf(const std::string& path) const {
  if (files_.empty()) return State::Here;
  auto it = files_.find(path);
  return it == files_.end() ? State::Here : it->second.state;
}

void AssetArrivals::Landed(const std::string& path) {
  // Once here, a file is like one that was never expected.
  if (files_.erase(path) > 0) ++generation_;
}

void AssetArrivals::Refused(const std::string& path) {
  auto it = files_.find(path);
  // An unknown path is not added, and a repeated refusal leaves the generation as it was.
  if (it == files_.end() || it->second.state == State::Refused) return;
  it->second.state = State::Refused;
  ++generation_;
}

// The order is the hash map's and must not be relied on.
std::vector<std::string> AssetArrivals::ComingPaths() const {
  std::vector<std::string> paths;
  for (const auto& [path, entry] : files_) {
    if (entry.state == State::Coming) paths.push_back(path);
  }
  return paths;
}

// Refused files do not count, so waiting on this ends even when some files failed.
bool AssetArrivals::AnyComing() const {
  for (const auto& [path, entry] : files_) {
    if (entry.state == State::Coming) return true;
  }
  return false;
}

void AssetArrivals::Clear() {
  files_.clear();
  // Counts on instead of restarting at 0, so a generation remembered from before the clearing does
  // not match by chance.
  ++generation_;
}

AssetArrivals& assetArrivals() {
  static AssetArrivals arrivals;
  return arrivals;
}

}  // namespace platform
