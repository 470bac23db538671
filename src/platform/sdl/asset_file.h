#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::sdl {

// Pictures and clips are read whole before any check; no asset of the game comes near this.
constexpr std::size_t kMaxAssetBytes = 64u * 1024 * 1024;

// Reads the regular file at `path` (at most kMaxAssetBytes) into `bytes`. Empty on success,
// otherwise why not: a folder, a device, too big, unreadable.
std::string ReadAssetFile(const std::string& path, std::vector<std::uint8_t>* bytes);

}  // namespace platform::sdl
