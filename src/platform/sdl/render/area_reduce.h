#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform::sdl {

// How much smaller than its texels a smooth picture may be drawn before bilinear sampling,
// which reads four texels a pixel, starts to skip texels and breaks thin lines into dashes.
inline constexpr int kMostBilinearReduction = 2;

// True when a picture's `sourceWidth` x `sourceHeight` texels drawn at `width` x `height`
// should be reduced by area first: smaller on both axes, by more than kMostBilinearReduction
// on one.
bool WantsAreaReduction(int sourceWidth, int sourceHeight, int width, int height);

// Reduces `width` x `height` ARGB8888 pixels (rows of `pitch` pixels) to `outWidth` x
// `outHeight` (each at most the input's and at least 1): every output pixel is the average of
// the input it covers, each input pixel weighed by the share of its area inside, in
// premultiplied alpha (so that transparent pixels lend no colour). Empty when a size is wrong.
std::vector<std::uint32_t> AreaReduce(const std::uint32_t* pixels, int width, int height, int pitch,
                                      int outWidth, int outHeight);

// Stretches the texels `source` of `from` (ARGB8888) to the whole of `to` (ARGB8888) as the
// renderer's kept stretches are made: reduced by area when WantsAreaReduction, else SDL's
// bilinear stretch. False when SDL refuses.
bool StretchSurface(const SDL_Surface& from, const SDL_Rect& source, SDL_Surface* to);

}  // namespace platform::sdl
