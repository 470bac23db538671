#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/render/scaled_pictures.h"
#include "platform/sdl/render/sdl_surface.h"

namespace platform::sdl {

class SdlTexture;

// A picture file read, and stretched if asked, away from the frames that draw.
struct PreparedPicture {
  std::weak_ptr<SdlTexture> picture;
  // The picture the job was for, to be known by; never followed.
  const SdlTexture* key = nullptr;
  std::uint64_t version = 0;
  // The texels stretched, and the drawn size of the stretch; 0 when the picture was read only.
  SDL_Rect source{};
  int width = 0;
  int height = 0;
  // ARGB8888: the stretch, or the picture itself. Null when the file could not be read, or
  // when the stretch went into the canvas.
  SurfacePtr pixels;
  // Where the stretch was asked to go, if anywhere; `filled` when it went there.
  ScaledPictures::Canvas canvas;
  bool filled = false;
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
  // False when a job for this picture is queued or under way already. A stretch goes into
  // `canvas` when it has pixels (it stays the caller's, lent until the job is taken).
  bool Submit(const std::shared_ptr<SdlTexture>& picture, const std::string& path,
              const SDL_Rect& source, int width, int height,
              const ScaledPictures::Canvas& canvas = {});
  // A finished job, if any; never waits.
  std::optional<PreparedPicture> TakeDone();
  // The job of this picture, finished: waited for when under way, done now when still queued;
  // none when there is no such job.
  std::optional<PreparedPicture> Await(const SdlTexture* picture);
  // Without a thread: does the oldest queued job now.
  void RunOne();
  // No job queued, under way, or done and not taken yet.
  bool Idle();
  // No job queued or under way.
  bool Finished();
  // Some job is not taken yet; read without the lock.
  bool Outstanding() const { return outstanding_.load() > 0; }
  // A job for this picture is queued, under way, or done and not taken yet.
  bool Has(const SdlTexture* picture);

 private:
  struct Job {
    std::weak_ptr<SdlTexture> picture;
    const SdlTexture* key = nullptr;
    std::uint64_t version = 0;
    std::string path;
    SDL_Rect source{};
    int width = 0;
    int height = 0;
    ScaledPictures::Canvas canvas;
  };
  static PreparedPicture Run(const Job& job, std::vector<std::uint8_t>* buffer);
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  // Told when a job is done.
  std::condition_variable finished_;
  // Oldest first; reserved, so that taking and adding jobs does not allocate.
  std::vector<Job> queued_;
  std::vector<PreparedPicture> done_;
  // The file bytes of the job under way, kept from job to job.
  std::vector<std::uint8_t> fileBuffer_;
  // The file bytes of a job Await does on the calling thread.
  std::vector<std::uint8_t> ownBuffer_;
  // The picture of the job under way, for Submit's check.
  const SdlTexture* running_ = nullptr;
  bool stopping_ = false;
  // Jobs submitted and not taken yet, read without the lock: a draw asks for every picture
  // without pixels, and mostly there is none.
  std::atomic<int> outstanding_{0};
  std::thread worker_;
};

}  // namespace platform::sdl
