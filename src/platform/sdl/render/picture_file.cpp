/*
 * Reads and decodes picture files, and lets one be decoded ahead of the call that needs it.
 * ReadPictureFileAhead lists an entry, decodes with the mutex released, then marks the entry
 * ready. ReadPictureFile takes a ready entry, waits for one still being read, or otherwise reads
 * the file itself. Both decode through ReadAndDecode, and the one mutex guards the list and its
 * entries.
 */
#include "platform/sdl/render/picture_file.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/asset_file.h"
#include "platform/sdl/render/png_check.h"
#include "platform/sdl/render/png_codec.h"

namespace platform::sdl {

namespace {

// The pictures read ahead, each from the start of its read until it is taken.
struct ReadAhead {
  struct Picture {
    std::string path;
    // While this is true the entry must stay in the list, because the reading thread will still
    // write to it; TakeReadAhead erases only entries where it is false.
    bool reading = true;
    SurfacePtr pixels;
  };
  std::mutex mutex;
  std::condition_variable done;
  // A list keeps iterators valid while other entries come and go; ReadPictureFileAhead relies on
  // that when it holds one across its unlocked read.
  std::list<Picture> pictures;

  std::list<Picture>::iterator Find(const std::string& path) {
    return std::find_if(pictures.begin(), pictures.end(),
                        [&path](const Picture& picture) { return picture.path == path; });
  }
};

ReadAhead& Ahead() {
  static ReadAhead ahead;
  return ahead;
}

SurfacePtr TakeReadAhead(const std::string& path) {
  ReadAhead& ahead = Ahead();
  std::unique_lock<std::mutex> lock(ahead.mutex);
  // Looked up again after every wait: another read of the same path may have taken it.
  for (;;) {
    const auto picture = ahead.Find(path);
    if (picture == ahead.pictures.end()) return nullptr;
    if (!picture->reading) {
      // Null here when the read ahead failed. The entry is erased all the same, so ReadPictureFile
      // goes on to read the file again and fills in the problem.
      SurfacePtr pixels = std::move(picture->pixels);
      ahead.pictures.erase(picture);
      return pixels;
    }
    ahead.done.wait(lock);
  }
}

SurfacePtr ReadAndDecode(const std::string& path, std::vector<std::uint8_t>* buffer,
                         std::string* problem) {
  std::vector<std::uint8_t>& file = *buffer;
  int width = 0, height = 0;
  *problem = ReadAssetFile(path, &file);
  // Each step runs only while no problem is set, so the sides are compared only after CheckPng has
  // accepted the file, and an oversized picture is refused before DecodePng runs.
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
  std::list<ReadAhead::Picture>::iterator picture;
  {
    std::lock_guard<std::mutex> lock(ahead.mutex);
    // A path already listed, ready or still being read, is left to its first reader; this call
    // returns without waiting.
    if (ahead.Find(path) != ahead.pictures.end()) return;
    picture = ahead.pictures.insert(ahead.pictures.end(), {path, true, nullptr});
  }
  std::vector<std::uint8_t> file;
  std::string problem;
  SurfacePtr pixels = ReadAndDecode(path, &file, &problem);
  {
    std::lock_guard<std::mutex> lock(ahead.mutex);
    picture->pixels = std::move(pixels);
    picture->reading = false;
  }
  // Waiters for different paths share this condition, so waking just one could wake the wrong one
  // and leave the right one asleep.
  ahead.done.notify_all();
}

}  // namespace platform::sdl
