#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/render/quad.h"
#include "platform/texture.h"
#include "platform/types.h"

namespace platform::sdl {

class SdlTexture;

// One picture drawn, with everything that decides the pixels it leaves on the screen.
struct DrawCommand {
  // Drawn from when the frame is replayed; never compared (it may be gone by the next frame).
  const SdlTexture* picture = nullptr;
  // Names the picture and the state of its pixels: no two pictures or states share one.
  std::uint64_t version = 0;
  FilterMode filter = FilterMode::Bilinear;
  WrapMode wrap = WrapMode::Clamp;
  Quad quad;  // cut to its clip, extents positive
  Affine transform;
  SDL_Color tint{};

  bool SameDrawing(const DrawCommand& other) const;
};

// The draws of the frame being made, beside those of the last frame shown, so that a frame
// that would draw the same again need not be drawn. The storage is kept from frame to frame:
// a steady frame allocates nothing.
class DrawList {
 public:
  void BeginFrame();
  void Add(const DrawCommand& command) { current_.push_back(command); }
  const std::vector<DrawCommand>& Commands() const { return current_; }
  // Commands from Drawn() on are recorded but not drawn yet.
  std::size_t Drawn() const { return drawn_; }
  bool Pending() const { return drawn_ < current_.size(); }
  void MarkDrawn() { drawn_ = current_.size(); }
  // The frame recorded so far draws exactly what the last frame shown drew.
  bool SameAsShown() const;
  // The frame recorded is now the one on the screen.
  void MarkShown();
  // The screen no longer holds the last frame shown (a window was uncovered or resized).
  void ForgetShown() { hasShown_ = false; }

 private:
  std::vector<DrawCommand> current_;
  std::vector<DrawCommand> shown_;
  bool hasShown_ = false;
  std::size_t drawn_ = 0;
};

}  // namespace platform::sdl
