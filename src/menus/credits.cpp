#include "menus/credits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "gameplay/gameplay.h"
#include "layout/rounding.h"
#include "menus/main_menu.h"
#include "platform/gui/gui.h"
#include "platform/services.h"
#include "state/globals.h"

namespace {

// Spending runs this many times faster than earning.
constexpr float kDownwardFactor = -10.0f;
constexpr float kCeiling = 9999999.0f;
// Larger totals do not fit the label.
constexpr float kShownMaximum = 999.0f;

// The run ends exactly on the target. A target outside [0, kCeiling] (only from bad stored
// data) leaves no range to clamp into, so the run then ends on it at once.
float RunUp(float value, float target) {
  if (target < 0.0f) return target;
  return std::clamp(value, 0.0f, target);
}

float RunDown(float value, float target) {
  if (target > kCeiling) return target;
  return std::clamp(value, target, kCeiling);
}

int SaturatedSum(int a, int b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int>(
      std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string CoinCaption(float shown) {
  if (shown > kShownMaximum) return "999";
  if (std::isnan(shown)) return "0";
  return std::to_string(static_cast<int64_t>(std::floor(shown)));
}

}  // namespace

void Credits::Init() {
  visible = false;
}

void Credits::Calculate() {
  const GUIClass::Rectangle& background = mainMenu->background;
  const int height = background.realHeight;
  // Sized against the aspect-locked width, so the pill keeps its shape and the number stays
  // beside its icon on every screen shape; placed against the real corners.
  const int lockedWidth = layout::Round(Globals::aspectRatio * static_cast<float>(height));
  for (GUIClass::Rectangle* label : {&creditLabel, &recordLabel}) {
    label->CalculateSize(lockedWidth, height);
    label->CalculatePosition(background.realWidth, height);
  }
}

void Credits::SetVisible(bool _visible) {
  visible = _visible;
}

void Credits::Set(int credits) {
  _credits = static_cast<float>(credits);
  aux = credits;
}

void Credits::Add(int amount) {
  // The store holds the total before the display starts to run towards it.
  const int total = SaturatedSum(Globals::credits, amount);
  Globals::SaveCredits(total);
  aux = total;
}

void Credits::Tick() {
  if (!visible) return;
  const float target = static_cast<float>(aux);
  const float elapsed = platform::device().DeltaTime();
  if (_credits < target) {
    _credits = RunUp(_credits + elapsed * speed, target);
  } else if (_credits > target) {
    _credits = RunDown(_credits + elapsed * speed * kDownwardFactor, target);
  }
}

void Credits::DrawGui() {
  if (!visible) return;
  platform::gui().SetSkin(mainMenu->guiSkin);
  creditLabel.DrawLabel(CoinCaption(_credits));
  // The record belongs to the menus; the game screen shows the level instead.
  if (mainMenu->gameplay->gameState == GameplayClass::GameState::HIDDEN) {
    recordLabel.DrawLabel(std::to_string(Globals::levelRecord));
  }
}
