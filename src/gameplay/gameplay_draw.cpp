#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "gameplay/gameplay.h"
#include "layout/rounding.h"
#include "menus/main_menu.h"
#include "platform/gui/gui.h"
#include "platform/services.h"

namespace {

using GameState = GameplayClass::GameState;
using Column = GameplayClass::LineDrawnHeader;

// Columns 0 and 2 hold one entry of every rung of a four-column board between them.
constexpr std::size_t kRungColumns[] = {0, 2};

int FloorToInt(float value) {
  const double floored = std::floor(static_cast<double>(value));
  if (std::isnan(floored)) return 0;
  const double limit = layout::kPixelLimit;
  return static_cast<int>(std::clamp(floored, -limit, limit));
}

// The poles stand half as thick again as a rung.
int ColumnThickness(int32_t lineWidth) {
  return static_cast<int>(
      std::clamp<int64_t>((int64_t{lineWidth} * 3) / 2, 2, layout::kPixelLimit));
}

}  // namespace

const platform::TexturePtr* Gameplay::ColumnTexture() const {
  if (columnTexture.empty() || backgroundIndex < 0) return nullptr;
  return &columnTexture[static_cast<std::size_t>(backgroundIndex) % columnTexture.size()];
}

void Gameplay::DrawGui() {
  if (gameState == GameState::HIDDEN) return;
  platform::Gui& gui = platform::gui();
  if (mainMenu != nullptr) gui.SetSkin(mainMenu->guiSkin);
  if (backgroundIndex >= 0 && static_cast<std::size_t>(backgroundIndex) < backgroundImage.size()) {
    // Authored wider than any screen: cropped at the sides, never stretched.
    backgroundRect.DrawPicture(backgroundImage[static_cast<std::size_t>(backgroundIndex)],
                               platform::ScaleMode::ScaleAndCrop);
  }
  DrawBoard();
  if (gameState == GameState::STOPPED && GUIClass::active) {
    MyInput();
    OfferBoardToKeyboard();
  }
  // Heads lie over everything above, the rung being dragged included.
  for (const Column& column : lineDrawnHeader) column.DrawHead(character);
  // The picture takes only what the repaint drew before the label and the buttons.
  if (canSave && gui.EventType() == platform::GuiEventType::Repaint) CaptureBoard();
  levelLabel.DrawLabel(std::to_string(level));
  if (gameState != GameState::STOPPED) return;
  if (menuButton.DrawButton("")) Pause();
  if (playButton.DrawButton("")) Play();
}

void Gameplay::DrawBoard() {
  if (saved && savedLines) {
    // The picture's bottom row lies on the bottom edge of the screen.
    const float top = lineDrawnHeader.empty()
                          ? 0.0f
                          : static_cast<float>(lineDrawnHeader.front().line.realTop - lineWidth);
    platform::gui().DrawTexture(
        {savedLinesRect.x, top, savedLinesRect.width, savedLinesRect.height}, *savedLines,
        platform::ScaleMode::StretchToFill);
    if (lastLineDrawn) {
      Column::DrawRung(*lastLineDrawn, lineTexture, lineHeaderTexture, lineWidth);
    }
    return;
  }
  // The poles lie under the rungs; once captured they are part of the picture.
  const platform::TexturePtr* pole = ColumnTexture();
  for (const Column& column : lineDrawnHeader) {
    if (pole) column.DrawColumn(*pole, ColumnThickness(lineWidth));
  }
  for (std::size_t i : kRungColumns) {
    if (i < lineDrawnHeader.size()) {
      lineDrawnHeader[i].DrawLines(lineTexture, lineHeaderTexture, lineWidth);
    }
  }
  for (const Column& column : lineDrawnHeader) column.DrawBody(character);
}

void Gameplay::CaptureBoard() {
  if (!saved || !lastLineDrawn) {
    SaveLines(savedLinesRect, 0, 0);
    return;
  }
  // A strip from the bottom of the screen up to lineWidth above the rung's higher end, as
  // wide as the rung with both end marks, written at the same place in the picture.
  const GameplayClass::LineDrawn& rung = *lastLineDrawn;
  const float w = static_cast<float>(lineWidth);
  const float x0 = std::min(rung.lineIni.x, rung.lineEnd.x);
  const float dx = std::max(rung.lineIni.x, rung.lineEnd.x) - x0;
  const float y0 = std::min(rung.lineIni.y, rung.lineEnd.y);
  const float screenHeight = static_cast<float>(platform::device().ScreenHeight());
  const RectF source{x0 - (w + 1.0f), 0.0f, dx + (2.0f * w + 2.0f), screenHeight - y0 + w};
  SaveLines(source, FloorToInt(x0 - (w + 1.0f) - savedLinesRect.x), 0);
}

void Gameplay::SaveLines(RectF source, int destX, int destY) {
  lastLineDrawn.reset();
  canSave = false;
  // Without a picture the board stays drawn from the lists.
  if (!savedLines) return;
  saved = true;
  savedLines->ReadScreen(source, destX, destY);
  savedLines->Apply();
}
