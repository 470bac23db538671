#pragma once

#include <string>

#include "platform/sdl/render/sdl_surface.h"

namespace platform::sdl {

// The PNG file at `path` in ARGB8888, read, checked whole and only then decoded: a file the
// check refuses never reaches the decoder. Null with `problem` set when it cannot be used.
// `quietDecoder` keeps the decoder's own messages off standard error; only the main thread
// may ask for it, since it redirects the whole process's standard error meanwhile.
SurfacePtr DecodeCheckedPng(const std::string& path, std::string* problem, bool quietDecoder);

}  // namespace platform::sdl
