#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::sdl {

// Changes the rate of 16-bit stereo frames as they come, by cubic interpolation: a sound fed
// in blocks comes out the same as one fed whole, with nothing lost or doubled at the joins,
// and exactly as many frames as its length at the new rate. (SDL's own audio stream loses
// frames at some block sizes and rates.) Meant for raising a rate; lowering one aliases.
class Resampler {
 public:
  Resampler(int fromRate, int toRate);

  void Put(const std::int16_t* frames, std::size_t count);
  // No more input: the last frames become available.
  void Flush();
  // Takes up to `frames` frames.
  std::size_t Get(std::int16_t* out, std::size_t frames);

 private:
  bool Ready(std::size_t frame) const;
  void Compact();

  // The position in the input, exactly: `frame_` and `remainder_ / to_` of the next. Frames
  // count from input_'s second one; the first is history.
  std::size_t from_;
  std::size_t to_;
  std::size_t frame_ = 0;
  std::size_t remainder_ = 0;
  std::vector<std::int16_t> input_;
  std::size_t end_ = 0;  // the frames of input_ that may be read once flushed
  bool flushed_ = false;
};

}  // namespace platform::sdl
