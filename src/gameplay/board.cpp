/*
 * Lays out the parts of a board column and resets them for a new deal. Start computes the size and
 * place of head, line and body from the parent's size, Set gives the head and body their
 * characters, and SortRungs puts the rungs in order from top to bottom.
 */
#include "gameplay/gameplay_class.h"

#include <algorithm>
#include <cmath>

namespace {

// NaN heights sort last and count as equal to each other: 40, NaN, 10 becomes 10, 40, NaN. Plain
// `<` with NaN would break the strict weak ordering std::sort requires.
bool Above(const GameplayClass::LineDrawn& a, const GameplayClass::LineDrawn& b) {
  const bool aNan = std::isnan(a.lineIni.y);
  const bool bNan = std::isnan(b.lineIni.y);
  if (aNan || bNan) return !aNan && bNan;
  return a.lineIni.y < b.lineIni.y;
}

}  // namespace

GameplayClass::LineDrawn::LineDrawn(Vec2 _lineIni, Vec2 _lineEnd, bool _left)
    : lineIni(_lineIni), lineEnd(_lineEnd), left(_left) {}

void GameplayClass::Body::Start(int parentWidth, int parentHeight) {
  position.CalculateSize(parentWidth, parentHeight);
  position.CalculatePosition(parentWidth, parentHeight);
}

void GameplayClass::Body::Set(int _character) {
  character = _character;
}

void GameplayClass::Head::Start(int parentWidth, int parentHeight) {
  position.CalculateSize(parentWidth, parentHeight);
  position.CalculatePosition(parentWidth, parentHeight);
}

void GameplayClass::Head::Set(int _line, int _character, int parentWidth, int parentHeight) {
  // Back to the home place; the descent fields wait for the next Play.
  Start(parentWidth, parentHeight);
  character = _character;
  line = _line;
  state = HeadState::NORMAL;
}

Vec2 GameplayClass::LineDrawnHeader::Temp() const {
  return {line.CenterX(), temp};
}

void GameplayClass::LineDrawnHeader::Clear() {
  lineDrawn.clear();
}

void GameplayClass::LineDrawnHeader::SortRungs() {
  std::sort(lineDrawn.begin(), lineDrawn.end(), Above);
}

void GameplayClass::LineDrawnHeader::Start(int parentWidth, int parentHeight) {
  head.Start(parentWidth, parentHeight);
  line.CalculateSize(parentWidth, parentHeight);
  line.CalculatePosition(parentWidth, parentHeight);
  body.Start(parentWidth, parentHeight);
}

void GameplayClass::LineDrawnHeader::Set(int _line, int _head, int _body, int parentWidth,
                                         int parentHeight) {
  head.Set(_line, _head, parentWidth, parentHeight);
  // Only the character changes; unlike the head, the body keeps the place Start gave it.
  body.character = _body;
}
