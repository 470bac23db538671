#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/asset_arrivals.h"

namespace platform::sdl {

// The files a build brings in more than one package (the web's: what the first frame needs,
// then the rest): the build's listing of every file, and what comes of each as it lands.
class AssetLanding {
 public:
  using LogFunction = std::function<void(const std::string&)>;

  // `mixRate` is the mixer's, which every Ogg clip must have.
  AssetLanding(std::string assetsDir, int mixRate, LogFunction log);

  // Reads the listing at `listingPath` and expects every listed file not in the assets
  // folder yet. Empty, or the one line that says what is wrong (then nothing is expected,
  // and the scene's files are checked as they are).
  std::string ExpectListed(const std::string& listingPath, AssetArrivals& arrivals);

  // Writes out the files of a package of `part`: that part's files in listing order, each
  // whole, one after the other. Nothing is written from a package of any other length: false,
  // with one line to the log.
  bool Write(const std::uint8_t* bytes, std::size_t size, int part);
  // The same over several calls, so that a page never spends long in one task: Take keeps the
  // package (false, with one line to the log and nothing kept, for a wrong length), and each
  // WriteSome writes out its files for about `budget` (one file at least), answering how many
  // are left to write.
  bool Take(std::vector<std::uint8_t> bytes, int part);
  std::size_t WriteSome(std::chrono::microseconds budget = std::chrono::microseconds::max());
  // Write, then CheckArrived without a budget.
  bool Unpack(const std::uint8_t* bytes, std::size_t size, int part, AssetArrivals& arrivals);

  // Every expected file that is in the folder now is checked against its listing (its size,
  // and a picture's PNG check and sides, a clip's WAV check or Ogg stream): it lands when it
  // passes, else it is refused with one line to the log. Files still missing stay coming.
  // Stops once `budget` is spent (after one file at least), so that a page can check a
  // package over several tasks; answers how many files are in and not checked yet.
  std::size_t CheckArrived(AssetArrivals& arrivals, std::chrono::microseconds budget =
                                                        std::chrono::microseconds::max()) const;

  const std::vector<ListedAsset>& Listing() const { return listing_; }
  std::string PathOf(const ListedAsset& asset) const;

 private:
  // Empty when the file at `path` is what `listed` says it is.
  std::string CheckFile(const std::string& path, const ListedAsset& listed) const;

  std::string assetsDir_;
  int mixRate_;
  LogFunction log_;
  std::vector<ListedAsset> listing_;
  // The package taken and not all written yet: its part, the next listed file and where that
  // file's bytes begin.
  std::vector<std::uint8_t> taken_;
  int takenPart_ = 0;
  std::size_t nextListed_ = 0;
  std::size_t nextOffset_ = 0;
};

}  // namespace platform::sdl
