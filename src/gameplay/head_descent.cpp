#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gameplay/gameplay_class.h"
#include "layout/rounding.h"
#include "platform/services.h"

namespace {

using Columns = std::vector<GameplayClass::LineDrawnHeader>;

// Longer frames slow the descent down instead of letting a head jump past rungs.
constexpr float kMaxFrameTime = 0.05f;

// Null when `index` names no column, so a bad index stops the head instead of reading past
// the list.
const GameplayClass::LineDrawnHeader* ColumnAt(const Columns& columns, int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= columns.size()) return nullptr;
  return &columns[static_cast<std::size_t>(index)];
}

float ClampedFrameTime() {
  const float dt = platform::device().DeltaTime();
  if (!(dt > 0.0f)) return 0.0f;  // also NaN
  return std::min(dt, kMaxFrameTime);
}

// Every route down a board of n rungs has at most n crossings and n + 1 vertical legs.
std::size_t MaxLegs(const Columns& columns) {
  std::size_t ends = 0;
  for (const GameplayClass::LineDrawnHeader& column : columns) ends += column.lineDrawn.size();
  return ends + 2;
}

// Progress per second along a leg walked at `speed` pixels per second.
float TimeFactor(Vec2 from, Vec2 to, float speed) {
  return (1.0f / (to - from).Magnitude()) * speed;
}

}  // namespace

void GameplayClass::Head::Play(const Columns& lineDrawnHeader, float _speed, float _headOffset) {
  speed = _speed;
  legs = 0;
  // The first search then starts at the head's own height and keeps its home x.
  target = position.Center();
  SearchTarget(lineDrawnHeader, _headOffset);
}

bool GameplayClass::Head::TooManyLegs(const Columns& lineDrawnHeader) {
  ++legs;
  if (static_cast<std::size_t>(legs) <= MaxLegs(lineDrawnHeader)) return false;
  // Rungs that cross (only a damaged store holds them) can send a head round forever.
  state = HeadState::WRONG;
  targetIndex = kBody;
  target = iniPos = position.Center();
  timeFactor = 0.0f;
  return true;
}

void GameplayClass::Head::SearchTarget(const Columns& lineDrawnHeader, float _headOffset) {
  interpolation = 0.0f;
  targetIndex = kNoTarget;
  iniPos = position.Center();
  if (TooManyLegs(lineDrawnHeader)) return;
  const LineDrawnHeader* column = ColumnAt(lineDrawnHeader, line);
  if (column == nullptr) {
    // Off the board: the head stays where it is.
    target = iniPos;
    timeFactor = 0.0f;
    return;
  }

  // Strictly below the end of the last leg: the mirror of a rung just crossed, and anything
  // else at that height, is skipped.
  const std::vector<LineDrawn>& ends = column->lineDrawn;
  for (std::size_t i = 0; i < ends.size(); ++i) {
    if (ends[i].lineIni.y > target.y) {
      targetIndex = static_cast<int32_t>(i);
      target.y = ends[i].lineIni.y;
      break;
    }
  }
  if (targetIndex == kNoTarget) {
    targetIndex = kBody;
    // The head comes to rest overlapping the body's top edge by about _headOffset.
    const int32_t rest = layout::ClampPixel(int64_t{column->body.position.realTop} -
                                            layout::Half(position.realHeight));
    target.y = static_cast<float>(rest) + _headOffset;
  }
  timeFactor = TimeFactor(iniPos, target, speed);
}

void GameplayClass::Head::Swap(const Columns& lineDrawnHeader) {
  interpolation = 0.0f;
  iniPos = position.Center();
  if (TooManyLegs(lineDrawnHeader)) return;
  const LineDrawnHeader* column = ColumnAt(lineDrawnHeader, line);
  if (column == nullptr || targetIndex < 0 ||
      static_cast<std::size_t>(targetIndex) >= column->lineDrawn.size()) {
    // No such rung end: a zero-length leg, after which the head searches again.
    targetIndex = kNoTarget;
    target = iniPos;
    timeFactor = TimeFactor(iniPos, target, speed);
    return;
  }
  const LineDrawn& end = column->lineDrawn[static_cast<std::size_t>(targetIndex)];
  target = end.lineEnd;
  // A rung end pointing off the board keeps the head on the edge column.
  const int32_t last = static_cast<int32_t>(lineDrawnHeader.size()) - 1;
  line = std::clamp(end.left ? line + 1 : line - 1, 0, last);
  targetIndex = kNoTarget;
  timeFactor = TimeFactor(iniPos, target, speed);
}

void GameplayClass::Head::CheckStatus(const Columns& lineDrawnHeader) {
  const LineDrawnHeader* column = ColumnAt(lineDrawnHeader, line);
  if (column == nullptr) return;
  state = character == column->body.character ? HeadState::CORRECT : HeadState::WRONG;
}

GameplayClass::HeadState GameplayClass::Head::Update(const Columns& lineDrawnHeader,
                                                     float _headOffset) {
  const float previous = interpolation;
  if (state == HeadState::NORMAL) {
    interpolation += ClampedFrameTime() * timeFactor;
    // 0 x infinity on a leg of length zero: the head already stands at its end.
    if (std::isnan(interpolation)) interpolation = 1.0f;
    const float t = std::clamp(interpolation, 0.0f, 1.0f);
    position.SetCenter(iniPos + (target - iniPos) * t);
  }
  if (interpolation >= 1.0f) {
    if (targetIndex >= 0) {
      Swap(lineDrawnHeader);
    } else if (targetIndex == kNoTarget) {
      SearchTarget(lineDrawnHeader, _headOffset);
    } else if (targetIndex == kBody && previous >= 1.0f) {
      // One frame after coming to rest, so the arrival frame still reports NORMAL.
      CheckStatus(lineDrawnHeader);
    }
  }
  return state;
}
