/*
 * Shrinks 32-bit ARGB pictures by averaging all the source pixels under each output pixel,
 * weighted by covered area and alpha. StretchSurface asks WantsAreaReduction whether the reduction
 * is strong enough for this, and otherwise leaves the work to SDL's bilinear stretch. AreaReduce
 * works one axis at a time: AxisTaps lists the shares for each axis, the rows are reduced into a
 * float buffer, then the columns, and Pack turns each sum back into a pixel.
 */
#include "platform/sdl/render/area_reduce.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform::sdl {

namespace {

// The input pixels one output pixel covers along an axis, with their shares.
struct Tap {
  int index;
  float weight;
};

// For every output pixel of the axis, its taps; the weights of each add up to 1.
std::vector<std::vector<Tap>> AxisTaps(int in, int out) {
  std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(out));
  const double step = static_cast<double>(in) / out;
  for (int o = 0; o < out; ++o) {
    const double from = o * step;
    const double to = (o + 1) * step;
    // Going from 5 pixels to 2, the step is 2.5: output 0 takes pixels 0, 1 and 2 with weights
    // 0.4, 0.4 and 0.2, and output 1 takes 2, 3 and 4 with 0.2, 0.4 and 0.4. The bound by `in`
    // keeps a rounded-up end from reaching past the last pixel.
    for (int i = static_cast<int>(std::floor(from));
         i < std::min(in, static_cast<int>(std::ceil(to))); ++i) {
      const double covered = std::min(to, i + 1.0) - std::max(from, static_cast<double>(i));
      if (covered > 0.0)
        taps[static_cast<std::size_t>(o)].push_back({i, static_cast<float>(covered / step)});
    }
  }
  return taps;
}

// A premultiplied sum (colours 0..255 times alpha, alpha 0..1) as straight ARGB8888.
std::uint32_t Pack(const float (&sum)[4]) {
  const float alpha = sum[3];
  // With no alpha there is no colour to recover, and the divisions below would be by zero.
  if (!(alpha > 0.0f)) return 0;
  auto byte = [](float v) {
    return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
  };
  // Dividing by alpha undoes the premultiplying. Half opaque red and half clear sums to red 127.5
  // and alpha 0.5, which packs as full red 255 with alpha 128, so clear pixels do not darken an
  // edge.
  return byte(alpha * 255.0f) << 24 | byte(sum[0] / alpha) << 16 | byte(sum[1] / alpha) << 8 |
         byte(sum[2] / alpha);
}

}  // namespace

bool WantsAreaReduction(int sourceWidth, int sourceHeight, int width, int height) {
  if (width < 1 || height < 1 || width > sourceWidth || height > sourceHeight) return false;
  // One axis past the limit is enough; a reduction of exactly kMostBilinearReduction still goes to
  // the bilinear stretch.
  return width * kMostBilinearReduction < sourceWidth ||
         height * kMostBilinearReduction < sourceHeight;
}

std::vector<std::uint32_t> AreaReduce(const std::uint32_t* pixels, int width, int height, int pitch,
                                      int outWidth, int outHeight) {
  // The pitch here counts pixels, not bytes. An empty result means the sizes were refused,
  // enlarging on either axis included.
  if (!pixels || width < 1 || height < 1 || pitch < width || outWidth < 1 || outHeight < 1 ||
      outWidth > width || outHeight > height) {
    return {};
  }
  const std::vector<std::vector<Tap>> across = AxisTaps(width, outWidth);
  const std::vector<std::vector<Tap>> down = AxisTaps(height, outHeight);
  // Rows reduced across first, in premultiplied alpha (colour times alpha, 0..255 alpha 0..1).
  std::vector<float> rows(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(height) *
                          4);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    float* out = &rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(outWidth) * 4];
    for (int x = 0; x < outWidth; ++x) {
      float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
      for (const Tap& tap : across[static_cast<std::size_t>(x)]) {
        const std::uint32_t p = row[tap.index];
        // The tap's weight goes in through alpha, so the colour sums below carry it once and must
        // not be multiplied by it again.
        const float alpha = static_cast<float>(p >> 24) / 255.0f * tap.weight;
        sum[0] += static_cast<float>((p >> 16) & 0xFF) * alpha;
        sum[1] += static_cast<float>((p >> 8) & 0xFF) * alpha;
        sum[2] += static_cast<float>(p & 0xFF) * alpha;
        sum[3] += alpha;
      }
      std::copy(sum, sum + 4, out + static_cast<std::ptrdiff_t>(x) * 4);
    }
  }
  std::vector<std::uint32_t> reduced(static_cast<std::size_t>(outWidth) *
                                     static_cast<std::size_t>(outHeight));
  for (int y = 0; y < outHeight; ++y) {
    for (int x = 0; x < outWidth; ++x) {
      float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
      for (const Tap& tap : down[static_cast<std::size_t>(y)]) {
        const float* p =
            &rows[(static_cast<std::size_t>(tap.index) * static_cast<std::size_t>(outWidth) +
                   static_cast<std::size_t>(x)) *
                  4];
        // The sums are already premultiplied, so all four channels take the same plain weight.
        for (int c = 0; c < 4; ++c) sum[c] += p[c] * tap.weight;
      }
      reduced[static_cast<std::size_t>(y) * static_cast<std::size_t>(outWidth) +
              static_cast<std::size_t>(x)] = Pack(sum);
    }
  }
  return reduced;
}

bool StretchSurface(const SDL_Surface& from, const SDL_Rect& source, SDL_Surface* to) {
  if (!WantsAreaReduction(source.w, source.h, to->w, to->h)) {
    // SDL takes the source surface as non-const, hence the cast; the null rectangle fills the
    // whole of `to`.
    SDL_Rect texels = source;
    return SDL_SoftStretchLinear(const_cast<SDL_Surface*>(&from), &texels, to, nullptr) == 0;
  }
  // AreaReduce gets a bare pointer and cannot tell where the surface ends, so the source rectangle
  // is checked here.
  if (source.x < 0 || source.y < 0 || source.x + source.w > from.w || source.y + source.h > from.h)
    return false;
  // SDL gives the pitch in bytes and AreaReduce wants pixels of four bytes each.
  const int pitch = from.pitch / 4;
  const auto* first = static_cast<const std::uint32_t*>(from.pixels) +
                      static_cast<std::ptrdiff_t>(source.y) * pitch + source.x;
  const std::vector<std::uint32_t> reduced =
      AreaReduce(first, source.w, source.h, pitch, to->w, to->h);
  if (reduced.empty()) return false;
  for (int y = 0; y < to->h; ++y) {
    // Copied row by row because the target's pitch may be longer than its width, while the reduced
    // rows lie end to end.
    std::copy_n(&reduced[static_cast<std::size_t>(y) * static_cast<std::size_t>(to->w)], to->w,
                reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * to->pitch));
  }
  return true;
}

}  // namespace platform::sdl
