#include "platform/sdl/render/picture_file.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/asset_file.h"
#include "platform/sdl/render/png_check.h"
#include "platform/sdl/render/png_codec.h"

namespace platform::sdl {

namespace {

// The picture read ahead: its path while it is read and until it is taken.
struct ReadAhead {
  std::mutex mutex;
  std::condition_variable done;
  std::string path;
  bool reading = false;
  SurfacePtr pixels;
};

ReadAhead& Ahead() {
  static ReadAhead ahead;
  return ahead;
}

SurfacePtr TakeReadAhead(const std::string& path) {
  ReadAhead& ahead = Ahead();
  std::unique_lock<std::mutex> lock(ahead.mutex);
  if (ahead.path != path) return nullptr;
  ahead.done.wait(lock, [&ahead] { return !ahead.reading; });
  ahead.path.clear();
  return std::move(ahead.pixels);
}

SurfacePtr ReadAndDecode(const std::string& path, std::vector<std::uint8_t>* buffer,
                         std::string* problem) {
  std::vector<std::uint8_t>& file = *buffer;
  int width = 0, height = 0;
  *problem = ReadAssetFile(path, &file);
  if (problem->empty()) *problem = CheckPng(file.data(), file.size(), &width, &height);
  if (problem->empty() && (width > kMaxPictureSide || height > kMaxPictureSide)) {
    *problem = "a picture larger than " + std::to_string(kMaxPictureSide) + " pixels a side";
  }
  if (!problem->empty()) return nullptr;
  return DecodePng(file.data(), file.size(), problem);
}

}  // namespace

SurfacePtr ReadPictureFile(const std::string& path, std::vector<std::uint8_t>* buffer,
                           std::string* problem) {
  if (SurfacePtr ahead = TakeReadAhead(path)) {
    problem->clear();
    return ahead;
  }
  return ReadAndDecode(path, buffer, problem);
}

void ReadPictureFileAhead(const std::string& path) {
  ReadAhead& ahead = Ahead();
  {
    std::lock_guard<std::mutex> lock(ahead.mutex);
    if (ahead.reading) return;
    ahead.path = path;
    ahead.pixels.reset();
    ahead.reading = true;
  }
  std::vector<std::uint8_t> file;
  std::string problem;
  SurfacePtr pixels = ReadAndDecode(path, &file, &problem);
  {
    std::lock_guard<std::mutex> lock(ahead.mutex);
    ahead.pixels = std::move(pixels);
    ahead.reading = false;
  }
  ahead.done.notify_all();
}

}  // namespace platform::sdl
