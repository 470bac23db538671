#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/render/sdl_surface.h"

namespace platform::sdl {

// The pixels of the picture file at `path`, in ARGB8888, checked before they are decoded (a
// refused file is not decoded); the file's bytes go through `buffer`, which a caller may keep
// so that reading allocates nothing. Null with `problem` filled when it cannot be read. Safe
// on any thread.
SurfacePtr ReadPictureFile(const std::string& path, std::vector<std::uint8_t>* buffer,
                           std::string* problem);

// Reads the picture file at `path` now, on the calling thread, and keeps its pixels for the
// first ReadPictureFile of the same path, which takes them (or waits for them while they are
// being read) instead of reading the file again. The start reads the main menu's own pictures
// so before the renderer exists. A file that cannot be read is left for that call to say so.
void ReadPictureFileAhead(const std::string& path);

}  // namespace platform::sdl
