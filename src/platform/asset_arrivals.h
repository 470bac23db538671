#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// One file of the assets folder as the build listed it: what the first use of a picture or a
// clip needs to know before the file itself is here.
struct ListedAsset {
  enum class Kind { Picture, Clip, Other };
  std::string name;  // inside the assets folder
  Kind kind = Kind::Other;
  int part = 1;  // the package that brings it: 1 before the first frame, 2 after it
  std::uint64_t bytes = 0;
  int width = 0;  // a picture's, in pixels
  int height = 0;
};

// The build's listing: one file a line, "PART BYTES KIND WIDTH HEIGHT NAME" (KIND picture,
// clip or other; WIDTH and HEIGHT 0 but for a picture), '#' lines are comments. Empty when
// every line reads, else the first bad line and what is wrong with it.
std::string ParseAssetListing(std::string_view text, std::vector<ListedAsset>* assets);

// The asset files a backend was told of and has not got yet, by path. A picture or clip
// among them is laid out and held from its listing, and draws or sounds nothing until its
// file lands. Used on the main thread only.
class AssetArrivals {
 public:
  enum class State { Here, Coming, Refused };

  void Expect(const std::string& path, const ListedAsset& listed);
  // The listing of a file still coming; null for one that is here or was never expected.
  const ListedAsset* Coming(const std::string& path) const;
  // Here for a file never expected.
  State StateOf(const std::string& path) const;
  // The file came and passed its check.
  void Landed(const std::string& path);
  // The file came and did not pass: it stays empty, and whoever checked it has said why.
  void Refused(const std::string& path);
  std::vector<std::string> ComingPaths() const;
  bool AnyComing() const;
  // Grows at every change, so that a holder of a file can tell cheaply whether to look again.
  std::uint64_t Generation() const { return generation_; }
  void Clear();

 private:
  struct Entry {
    ListedAsset listed;
    State state = State::Coming;
  };
  std::unordered_map<std::string, Entry> files_;
  std::uint64_t generation_ = 0;
};

// The program's own: the web build fills it before the scene loads; on the desktop, where
// every file is there from the start, it stays empty.
AssetArrivals& assetArrivals();

}  // namespace platform
