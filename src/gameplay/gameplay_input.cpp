#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gameplay/gameplay.h"
#include "layout/gui_helper.h"
#include "menus/audio_clips.h"
#include "menus/audio_manager.h"
#include "menus/main_menu.h"
#include "platform/gui/gui.h"
#include "platform/services.h"

namespace {

using Column = GameplayClass::LineDrawnHeader;
using Rung = GameplayClass::LineDrawn;

// The preview line: over the start column or no column, and where a rung would be accepted
// or refused. The red is a deep one, so that it is darker than the green for a player who
// cannot tell the two hues apart.
constexpr ColorRGBA kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
constexpr ColorRGBA kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr ColorRGBA kRed{0.8f, 0.0f, 0.0f, 1.0f};

struct RungTouch {
  bool began = false;
  bool ended = false;
  Vec2 point;  // GUI pixels, origin top-left
};

// The first touch; the platform counts its y upwards from the bottom edge.
RungTouch ReadTouch() {
  platform::Input& input = platform::input();
  RungTouch touch;
  if (input.TouchCount() < 1) return touch;
  const platform::Touch first = input.GetTouch(0);
  touch.began = first.phase == platform::TouchPhase::Began;
  touch.ended = first.phase == platform::TouchPhase::Ended;
  const float screenHeight = static_cast<float>(platform::device().ScreenHeight());
  touch.point = {first.position.x, screenHeight - first.position.y};
  return touch;
}

// Rung ends on one column stay at least this far apart vertically.
float MinimumGap(int32_t lineWidth) {
  return std::ceil(1.5f * static_cast<float>(lineWidth));
}

bool NearAnEnd(const std::vector<Rung>& list, float y, float gap) {
  return std::any_of(list.begin(), list.end(),
                     [&](const Rung& e) { return std::fabs(e.lineIni.y - y) < gap; });
}

// Where the drag started: the first column holding a pending end, (0, 0) when none does.
Vec2 PendingStart(const std::vector<Column>& columns) {
  for (const Column& column : columns) {
    if (column.temp != 0.0f) return column.Temp();
  }
  return {};
}

void PlayRungSound(MainMenu* mainMenu) {
  if (mainMenu != nullptr && mainMenu->audioManager != nullptr) {
    mainMenu->audioManager->PlayAudio(kClipRung);
  }
}

}  // namespace

void Gameplay::MyInput() {
  const RungTouch touch = ReadTouch();
  if (touch.began) {
    // A new touch starts afresh: a pending end whose lift was never seen (it came while a
    // window was open) must not become the other end of this touch's rung.
    for (Column& column : lineDrawnHeader) column.temp = 0.0f;
    drawing = false;
  }
  const float gap = MinimumGap(lineWidth);
  Vec2 finger = touch.point;
  bool accepted = false;
  bool elsewhere = false;
  for (std::size_t i = 0; i < lineDrawnHeader.size(); ++i) {
    Column& column = lineDrawnHeader[i];
    if (!column.line.Get().Contains(finger)) continue;
    // A column without a pending end takes the finger onto its centre line.
    if (column.temp == 0.0f) finger.x = column.line.CenterX();
    if (touch.began) {
      if (NearAnEnd(column.lineDrawn, finger.y, gap)) continue;
      drawing = true;
      column.temp = finger.y;
      continue;
    }
    if (!drawing) continue;
    const bool other = column.temp == 0.0f;
    accepted = CanDrawnAt(i, finger.y);
    elsewhere = elsewhere || other;
    if (touch.ended) column.temp = finger.y;
  }
  if (drawing && !touch.ended) DrawPreview(touch.began, accepted, elsewhere, finger);
  if (touch.ended) ReleaseRung(accepted);
}

void Gameplay::OfferBoardToKeyboard() const {
  platform::Gui& gui = platform::gui();
  if (gui.EventType() != platform::GuiEventType::Repaint) return;
  const float gap = MinimumGap(lineWidth);
  for (const Column& column : lineDrawnHeader) gui.DeclareLane(column.line.Get(), gap);
  gui.DeclareShortcut(playButton.Get());
}

bool Gameplay::CanDrawnAt(std::size_t column, float y) const {
  if (column > 0 && lineDrawnHeader[column - 1].temp != 0.0f) {
    const Column& left = lineDrawnHeader[column - 1];
    return CanDrawn(left.lineDrawn, lineDrawnHeader[column].lineDrawn, left.temp, y);
  }
  if (column + 1 < lineDrawnHeader.size() && lineDrawnHeader[column + 1].temp != 0.0f) {
    const Column& right = lineDrawnHeader[column + 1];
    return CanDrawn(lineDrawnHeader[column].lineDrawn, right.lineDrawn, y, right.temp);
  }
  return false;
}

void Gameplay::DrawPreview(bool began, bool accepted, bool elsewhere, Vec2 finger) {
  if (began) PlayRungSound(mainMenu);
  const ColorRGBA color = !elsewhere ? kYellow : accepted ? kGreen : kRed;
  const Vec2 start = PendingStart(lineDrawnHeader);
  if (start == finger) return;
  platform::Gui& gui = platform::gui();
  const ColorRGBA tint = gui.Color();
  gui.SetColor(color);
  GuiHelper::DrawLine(start, finger, lineTexture, lineWidth);
  gui.SetColor(tint);
}

// Every lift ends the drag, whether or not it places a rung.
void Gameplay::ReleaseRung(bool accepted) {
  for (std::size_t i = 0; i + 1 < lineDrawnHeader.size(); ++i) {
    if (accepted && lineDrawnHeader[i].temp != 0.0f && lineDrawnHeader[i + 1].temp != 0.0f) {
      PlaceRung(i);
    }
  }
  for (Column& column : lineDrawnHeader) column.temp = 0.0f;
  drawing = false;
}

void Gameplay::PlaceRung(std::size_t leftColumn) {
  PlayRungSound(mainMenu);
  Column& left = lineDrawnHeader[leftColumn];
  Column& right = lineDrawnHeader[leftColumn + 1];
  const Rung leftEnd(left.Temp(), right.Temp(), true);
  lastLineDrawn = leftEnd;
  left.lineDrawn.push_back(leftEnd);
  right.lineDrawn.emplace_back(right.Temp(), left.Temp(), false);
  // The descent walks every list from top to bottom.
  left.SortRungs();
  right.SortRungs();
  canSave = true;
}

// listA belongs to the left column of the pair, listB to the right one. Only the entries of
// listA that point right are rungs of this pair; they must not be crossed or touched.
bool Gameplay::CanDrawn(const std::vector<GameplayClass::LineDrawn>& listA,
                        const std::vector<GameplayClass::LineDrawn>& listB, float ini,
                        float end) const {
  const float gap = MinimumGap(lineWidth);
  if (NearAnEnd(listB, end, gap)) return false;
  const Rung* above = nullptr;
  const Rung* below = nullptr;
  // Sorted by lineIni.y: past the first rung below, every entry is at least as far away.
  for (const Rung& e : listA) {
    if (std::fabs(e.lineIni.y - ini) < gap) return false;
    if (e.left && e.lineIni.y > ini) {
      below = &e;
      break;
    }
    if (e.left) above = &e;
  }
  if (above != nullptr && !(above->lineEnd.y < end)) return false;
  if (below == nullptr) return true;
  return below->lineEnd.y > end;
}
