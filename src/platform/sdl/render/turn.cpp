#include "platform/sdl/render/turn.h"

#include <cmath>

namespace platform::sdl {

bool RightAngleTurn(const Affine& m, Turn* turn) {
  const float slack = 1.0e-6f * (std::abs(m.a) + std::abs(m.b) + std::abs(m.c) + std::abs(m.d));
  if (std::abs(m.b) <= slack && std::abs(m.c) <= slack) {
    *turn = {0, false, m.a < 0.0f, m.d < 0.0f};
    return true;
  }
  if (std::abs(m.a) > slack || std::abs(m.d) > slack) return false;
  // x' = c y, y' = b x: a quarter turn, mirrored when b and c have the same sign.
  if (m.b > 0.0f && m.c < 0.0f) {
    *turn = {90, true, false, false};
  } else if (m.b < 0.0f && m.c > 0.0f) {
    *turn = {270, true, false, false};
  } else if (m.b > 0.0f) {
    *turn = {90, true, false, true};
  } else {
    *turn = {90, true, true, false};
  }
  return true;
}

}  // namespace platform::sdl
