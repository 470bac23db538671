/*
 * Draws one board column in separate steps: the vertical line, the rungs with their end marks, the
 * body and the head. The methods only read the column's state, and the caller chooses their order,
 * which decides what covers what.
 */
#include <cstddef>
#include <vector>

#include "gameplay/gameplay_class.h"
#include "layout/gui_helper.h"
#include "platform/gui/gui.h"
#include "platform/services.h"

namespace {

using Character = GameplayClass::Character;
using HeadState = GameplayClass::HeadState;

// The square mark at a rung end, reaching one pixel further left of `point` than right.
void DrawMark(Vec2 point, const platform::TexturePtr& lineHeaderTexture, int lineWidth) {
  if (!lineHeaderTexture) return;
  const float w = static_cast<float>(lineWidth);
  // With lineWidth 4 and point (100, 50) the mark spans x 95 to 103 and y 46 to 54: a square of
  // side 8 whose centre sits one pixel left of the point.
  const RectF mark{point.x - (w + 1.0f), point.y - w, 2.0f * w, 2.0f * w};
  platform::gui().DrawTexture(mark, *lineHeaderTexture, platform::ScaleMode::StretchToFill);
}

// A character index from a deal or the store that names no character draws nothing.
const Character* CharacterAt(const std::vector<Character>& character, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= character.size()) return nullptr;
  return &character[static_cast<std::size_t>(index)];
}

// Falls back to the normal head when the picture for the state is missing. The result refers into
// `c`, so it must not outlive the character.
const platform::TexturePtr& HeadPicture(const Character& c, HeadState state) {
  if (state == HeadState::CORRECT && c.correctHead) return c.correctHead;
  if (state == HeadState::WRONG && c.wrongHead) return c.wrongHead;
  return c.normalHead;
}

}  // namespace

void GameplayClass::LineDrawnHeader::DrawRung(const LineDrawn& rung,
                                              const platform::TexturePtr& lineTexture,
                                              const platform::TexturePtr& lineHeaderTexture,
                                              int lineWidth) {
  // `left` says whether lineIni is the end to start from; otherwise the ends are swapped. The
  // marks below need no such order, since each depends on its own point only.
  const Vec2 from = rung.left ? rung.lineIni : rung.lineEnd;
  const Vec2 to = rung.left ? rung.lineEnd : rung.lineIni;
  GuiHelper::DrawLine(from, to, lineTexture, lineWidth);
  DrawMark(rung.lineIni, lineHeaderTexture, lineWidth);
  DrawMark(rung.lineEnd, lineHeaderTexture, lineWidth);
}

void GameplayClass::LineDrawnHeader::DrawLines(const platform::TexturePtr& lineTexture,
                                               const platform::TexturePtr& lineHeaderTexture,
                                               int lineWidth) const {
  for (const LineDrawn& rung : lineDrawn) {
    DrawRung(rung, lineTexture, lineHeaderTexture, lineWidth);
  }
}

void GameplayClass::LineDrawnHeader::DrawBody(const std::vector<Character>& character) const {
  const Character* c = CharacterAt(character, body.character);
  if (c) body.position.DrawPicture(c->body);
}

void GameplayClass::LineDrawnHeader::DrawHead(const std::vector<Character>& character) const {
  const Character* c = CharacterAt(character, head.character);
  if (c) head.position.DrawPicture(HeadPicture(*c, head.state));
}

void GameplayClass::LineDrawnHeader::DrawColumn(const platform::TexturePtr& texture,
                                                int thickness) const {
  if (!texture) return;
  const float x = line.CenterX();
  const float top = static_cast<float>(line.realTop);
  // The line ends at half the body's height: a body with top 400 and height 60 gives a foot at
  // 430.
  const float foot = static_cast<float>(body.position.realTop) +
                     0.5f * static_cast<float>(body.position.realHeight);
  // Draws nothing when the body sits so high that the line would have no length or run upwards.
  if (!(foot > top)) return;
  GuiHelper::DrawLine({x, top}, {x, foot}, texture, thickness);
}
