// The build's asset listing: any text is read whole or refused with its line, and what is read
// names files inside the assets folder only, with sides a picture can have.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/asset_arrivals.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<platform::ListedAsset> assets;
  const std::string problem = platform::ParseAssetListing(text, &assets);
  if (!problem.empty() && !assets.empty()) std::abort();
  for (const platform::ListedAsset& asset : assets) {
    const std::string name = "/" + asset.name + "/";
    for (const char* outside : {"//", "/./", "/../"}) {
      if (name.find(outside) != std::string::npos) std::abort();
    }
    const bool picture = asset.kind == platform::ListedAsset::Kind::Picture;
    if (picture && (asset.width < 1 || asset.height < 1)) std::abort();
    if (!picture && (asset.width != 0 || asset.height != 0)) std::abort();
  }
  return 0;
}
