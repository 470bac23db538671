#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/render/sdl_surface.h"

namespace platform::sdl {

class SdlTexture;

// A picture file read, and stretched if asked, away from the frames that draw.
struct PreparedPicture {
  std::weak_ptr<SdlTexture> picture;
  std::uint64_t version = 0;
  // The texels stretched, and the drawn size of the stretch; 0 when the picture was read only.
  SDL_Rect source{};
  int width = 0;
  int height = 0;
  // ARGB8888: the stretch, or the picture itself. Null when the file could not be read.
  SurfacePtr pixels;
  bool opaque = false;
};

// Reads picture files on a thread of its own, so that the frames go on meanwhile; what is done
// is taken up by the main thread, which alone may make textures. Where there are no threads
// (the web) each job is done when RunOne is called, between frames that draw nothing. Once
// started, the thread works in storage of its own: a job allocates only when it is asked for.
class PicturePreparer {
 public:
  PicturePreparer();
  ~PicturePreparer();
  PicturePreparer(const PicturePreparer&) = delete;
  PicturePreparer& operator=(const PicturePreparer&) = delete;

  static bool Threaded();
  // False when a job for this picture is queued or under way already.
  bool Submit(const std::shared_ptr<SdlTexture>& picture, const std::string& path,
              const SDL_Rect& source, int width, int height);
  // A finished job, if any; never waits.
  std::optional<PreparedPicture> TakeDone();
  // Without a thread: does the oldest queued job now.
  void RunOne();
  // No job queued, under way, or done and not taken yet.
  bool Idle();

 private:
  struct Job {
    std::weak_ptr<SdlTexture> picture;
    const SdlTexture* key = nullptr;
    std::uint64_t version = 0;
    std::string path;
    SDL_Rect source{};
    int width = 0;
    int height = 0;
  };
  static PreparedPicture Run(const Job& job, std::vector<std::uint8_t>* buffer);
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  // Oldest first; reserved, so that taking and adding jobs does not allocate.
  std::vector<Job> queued_;
  std::vector<PreparedPicture> done_;
  // The file bytes of the job under way, kept from job to job.
  std::vector<std::uint8_t> fileBuffer_;
  // The picture of the job under way, for Submit's check.
  const SdlTexture* running_ = nullptr;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace platform::sdl
