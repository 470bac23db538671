/*
 * Runs picture jobs through a queue: Submit adds one, Run reads and perhaps stretches the file,
 * and the result waits in a done list until TakeDone or Await removes it. With threads, Work runs
 * the jobs on a worker that the first Submit starts; without them, RunOne does so on the caller's
 * thread. The mutex guards both lists, the running mark and the stop flag, and is released while a
 * file is read. A job counts as outstanding from Submit until it leaves the preparer.
 */
#include "platform/sdl/render/picture_preparer.h"

#include <algorithm>
#include <utility>

#include "platform/sdl/render/area_reduce.h"
#include "platform/sdl/render/picture_file.h"
#include "platform/sdl/render/sdl_texture.h"
#include "platform/sdl/render/thread_check.h"

namespace platform::sdl {

namespace {

// Room reserved up front, not a limit: a longer queue still works, but the vector then allocates.
constexpr std::size_t kQueueRoom = 32;
// More than any picture file of the game.
constexpr std::size_t kFileRoom = std::size_t{1} << 20;

}  // namespace

PicturePreparer::PicturePreparer() {
  queued_.reserve(kQueueRoom);
  done_.reserve(kQueueRoom);
}

PicturePreparer::~PicturePreparer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock, so the worker cannot miss it between testing its condition and going to
    // sleep. A job under way is finished before the join returns; queued ones are dropped.
    stopping_ = true;
    queued_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

bool PicturePreparer::Threaded() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return true;
#endif
}

bool PicturePreparer::Submit(const std::shared_ptr<SdlTexture>& picture, const std::string& path,
                             const SDL_Rect& source, int width, int height,
                             const ScaledPictures::Canvas& canvas) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const SdlTexture* key = picture.get();
    const bool known = running_ == key ||
                       std::any_of(queued_.begin(), queued_.end(),
                                   [key](const Job& job) { return job.key == key; }) ||
                       std::any_of(done_.begin(), done_.end(), [key](const PreparedPicture& p) {
                         // Compares the living picture, not the stored key: a result whose picture
                         // is gone locks to null, so it does not block a new picture that was
                         // given the same address.
                         return p.picture.lock().get() == key;
                       });
    if (known) return false;
    queued_.push_back({picture, key, picture->Version(), path, source, width, height, canvas});
    ++outstanding_;
    // Started under the lock, which Work takes first, so the worker cannot look at the queue
    // before this call has let go of it.
    if (Threaded() && !worker_.joinable()) worker_ = std::thread([this] { Work(); });
  }
  wake_.notify_one();
  return true;
}

std::optional<PreparedPicture> PicturePreparer::TakeDone() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (done_.empty()) return std::nullopt;
  PreparedPicture prepared = std::move(done_.front());
  done_.erase(done_.begin());
  --outstanding_;
  return prepared;
}

std::optional<PreparedPicture> PicturePreparer::Await(const SdlTexture* picture) {
  if (outstanding_.load() == 0) return std::nullopt;
  std::unique_lock<std::mutex> lock(mutex_);
  const auto queued = std::find_if(queued_.begin(), queued_.end(),
                                   [picture](const Job& job) { return job.key == picture; });
  if (queued != queued_.end()) {
    // Sooner done here than after the jobs ahead of it.
    Job job = std::move(*queued);
    queued_.erase(queued);
    // Out of the queue, the job can no longer be picked up by the worker, so the lock can go
    // during the slow read. The separate buffer matters because the worker may be filling
    // fileBuffer_ at the same time.
    --outstanding_;
    lock.unlock();
    return Run(job, &ownBuffer_);
  }
  // Work clears running_ and stores the result under one hold of the lock, so a job that was under
  // way is found in done_ after this wait. For a picture that is not running the wait ends at
  // once.
  finished_.wait(lock, [this, picture] { return running_ != picture; });
  const auto done = std::find_if(done_.begin(), done_.end(),
                                 [picture](const PreparedPicture& p) { return p.key == picture; });
  if (done == done_.end()) return std::nullopt;
  PreparedPicture prepared = std::move(*done);
  done_.erase(done);
  --outstanding_;
  return prepared;
}

bool PicturePreparer::Has(const SdlTexture* picture) {
  std::lock_guard<std::mutex> lock(mutex_);
  return running_ == picture ||
         std::any_of(queued_.begin(), queued_.end(),
                     [picture](const Job& job) { return job.key == picture; }) ||
         std::any_of(done_.begin(), done_.end(),
                     [picture](const PreparedPicture& p) { return p.key == picture; });
}

bool PicturePreparer::Finished() {
  std::lock_guard<std::mutex> lock(mutex_);
  return queued_.empty() && running_ == nullptr;
}

bool PicturePreparer::Idle() {
  std::lock_guard<std::mutex> lock(mutex_);
  return queued_.empty() && done_.empty() && running_ == nullptr;
}

void PicturePreparer::RunOne() {
  Job job;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // With a worker this does nothing, so fileBuffer_ is used by one thread only.
    if (Threaded() || queued_.empty()) return;
    job = std::move(queued_.front());
    queued_.erase(queued_.begin());
  }
  PreparedPicture prepared = Run(job, &fileBuffer_);
  std::lock_guard<std::mutex> lock(mutex_);
  done_.push_back(std::move(prepared));
}

// The same pixels as the renderer's own read and stretch: SDL's software renderer stretches a
// whole picture smoothly with this very function.
PreparedPicture PicturePreparer::Run(const Job& job, std::vector<std::uint8_t>* buffer) {
  PreparedPicture prepared;
  prepared.picture = job.picture;
  prepared.key = job.key;
  prepared.version = job.version;
  prepared.canvas = job.canvas;
  std::string problem;
  // A file that cannot be read is left for the draw, which says what is wrong with it.
  SurfacePtr decoded = ReadPictureFile(job.path, buffer, &problem);
  if (!decoded) return prepared;
  prepared.opaque = EveryPixelOpaque(*decoded);
  // No drawn size means the picture was wanted as it is: the decoded pixels are handed over, and
  // the result's width and height stay 0.
  if (job.width <= 0 || job.height <= 0) {
    prepared.pixels = std::move(decoded);
    return prepared;
  }
  const ScaledPictures::Canvas& canvas = job.canvas;
  // A canvas serves only at exactly the job's size; for a 200x100 job, one of 200x120 is passed
  // over and a new surface is made.
  const bool intoCanvas = canvas.pixels && canvas.width == job.width && canvas.height == job.height;
  // The surface over a canvas only borrows its memory, so freeing it at the end of Run leaves the
  // stretched pixels in place. A new surface owns its pixels and is moved into the result instead.
  SurfacePtr stretched(
      intoCanvas
          ? SDL_CreateRGBSurfaceWithFormatFrom(canvas.pixels, canvas.width, canvas.height, 32,
                                               canvas.pitch, SDL_PIXELFORMAT_ARGB8888)
          : SDL_CreateRGBSurfaceWithFormat(0, job.width, job.height, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Rect source = job.source;
  if (!stretched || !StretchSurface(*decoded, source, stretched.get())) return prepared;
  // Filled in only after the stretch succeeded; after a failure the size stays 0 and the pixels
  // null.
  prepared.source = job.source;
  prepared.width = job.width;
  prepared.height = job.height;
  if (intoCanvas) NoteWritten(canvas.pixels, canvas.Bytes());
  prepared.filled = intoCanvas;
  if (!intoCanvas) prepared.pixels = std::move(stretched);
  return prepared;
}

void PicturePreparer::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  fileBuffer_.reserve(kFileRoom);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    if (stopping_) return;
    Job job = std::move(queued_.front());
    queued_.erase(queued_.begin());
    // Marked under the same hold of the lock that emptied the queue slot, so Submit, Has and Await
    // find no moment when the job seems to be nowhere.
    running_ = job.key;
    lock.unlock();
    PreparedPicture prepared = Run(job, &fileBuffer_);
    lock.lock();
    running_ = nullptr;
    if (!stopping_) done_.push_back(std::move(prepared));
    // Sent even when the read failed, since Await waits for the job to end, not for pixels.
    finished_.notify_all();
  }
}

}  // namespace platform::sdl
