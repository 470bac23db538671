/*
 * Draws a help button and, while the window is open, a scrollable text for the screen last named
 * through SetType. ShowHint and HideHint switch the window and the shared gate GUIClass::active
 * together, so the screens behind stop taking input while it is open. Tick handles the back key
 * and finger scrolling, LateTick ends the one-frame escape flag, and DrawGui draws the button
 * first and then the window.
 */
#include "menus/help.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "layout/rounding.h"
#include "menus/audio_clips.h"
#include "menus/audio_manager.h"
#include "menus/main_menu.h"
#include "platform/gui/gui.h"
#include "platform/services.h"
#include "state/globals.h"

namespace {

// The paragraphs of the current language: the first half of the pages for language 0, the
// second for language 1.
std::span<const std::string> ParagraphsOf(const std::vector<std::string>& text) {
  // With 6 strings half is 3: language 0 gets indices 0 to 2, any other value 3 to 5. The span
  // points into the caller's vector, which must stay unchanged while it is used.
  const std::size_t half = text.size() / 2;
  const std::size_t first = Globals::language == 0 ? 0 : half;
  return std::span<const std::string>(text).subspan(first, half);
}

// The centred paragraphs of the scrolled text area, half a line apart.
void DrawParagraphs(std::span<const std::string> paragraphs, const platform::Style& style,
                    int lineHeight) {
  platform::Gui& gui = platform::gui();
  const platform::LayoutOptions natural = platform::LayoutOptions{}.Expand(false, false);
  gui.BeginVertical();
  gui.FlexibleSpace();
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    // The gap goes only between paragraphs, so three paragraphs get two gaps and the block stays
    // centred.
    if (i > 0) gui.Space(help::ParagraphGap(lineHeight));
    gui.BeginHorizontal();
    gui.FlexibleSpace();
    gui.LayoutLabel(help::ParagraphBody(paragraphs[i]), style, natural);
    gui.FlexibleSpace();
    gui.EndHorizontal();
  }
  gui.FlexibleSpace();
  gui.EndVertical();
}

}  // namespace

namespace help {

// Strips at most one line break, so a text ending in two keeps the first. The result views the
// caller's characters and copies nothing.
std::string_view ParagraphBody(std::string_view paragraph) {
  if (!paragraph.empty() && paragraph.back() == '\n') paragraph.remove_suffix(1);
  return paragraph;
}

// Rounds down to whole pixels: a line height of 15 gives 7. Zero or a negative height gives no
// gap.
float ParagraphGap(int lineHeight) {
  return std::floor(0.5f * static_cast<float>(std::max(lineHeight, 0)));
}

}  // namespace help

void HelpClass::Init() {
  SetType(HelpType::MAINMENU);
  // Besides hiding the window, this opens the shared gate.
  HideHint();
  _active = false;
}

void HelpClass::Calculate() {
  const int screenWidth = platform::device().ScreenWidth();
  const int screenHeight = platform::device().ScreenHeight();
  const GUIClass::Rectangle& background = mainMenu->background;
  const GUIClass::Rectangle& aspectRect = mainMenu->aspectRect;
  const int lockedWidth = layout::Round(Globals::aspectRatio * static_cast<float>(screenHeight));
  helpButton.CalculateSize(lockedWidth, background.realHeight);
  helpButton.CalculatePosition(screenWidth, screenHeight);
  // The window comes before its text area and close button, which are sized from its realWidth and
  // realHeight.
  window.Calculate(aspectRect.realWidth, aspectRect.realHeight);
  textRect.Calculate(window.realWidth, window.realHeight);
  closeButton.Calculate(window.realWidth, window.realHeight);
}

// Copies both languages into text; the half is picked at each draw, so a language change shows
// without another call here.
void HelpClass::SetType(HelpType newType) {
  type = newType;
  switch (newType) {
    case HelpType::MAINMENU:
      text = Globals::textMainMenuHelp;
      break;
    case HelpType::SHOP:
      text = Globals::textPackagesHelp;
      break;
    case HelpType::OPTIONS:
      text = Globals::textOptionsHelp;
      break;
    case HelpType::GAMEPLAY:
      text = Globals::textGameplayHelp;
      break;
    default:
      // No text of its own: the previous one stays.
      break;
  }
}

void HelpClass::SetActive(bool active) {
  _active = active;
}

void HelpClass::ShowHint() {
  visible = true;
  GUIClass::active = false;
  scrollPosition = {0.0f, 0.0f};
}

void HelpClass::HideHint() {
  visible = false;
  GUIClass::active = true;
  platform::gui().ClearFocus();
}

void HelpClass::Tick() {
  if (!visible) return;
  platform::Input& input = platform::input();
  if (input.GetKeyDown("escape")) {
    // Every other screen checks Escape (or the closed gate), so this press is the help's alone.
    escape = true;
    // Reopens the gate at once, so for the rest of this frame only the escape flag tells others
    // that the key press was used.
    HideHint();
    return;
  }
  if (input.TouchCount() != 1) return;
  const platform::Touch touch = input.GetTouch(0);
  if (touch.phase != platform::TouchPhase::Moved) return;
  const float screenHeight = static_cast<float>(platform::device().ScreenHeight());
  // Touch y counts from the bottom and GUI y from the top: on a screen 800 high, a touch at y 100
  // becomes 700.
  const Vec2 point{touch.position.x, screenHeight - touch.position.y};
  if (WindowOnScreen().Contains(point)) scrollPosition.y += touch.deltaPosition.y;
}

void HelpClass::LateTick() {
  escape = false;
}

void HelpClass::DrawGui() {
  // A gate closed while this window is hidden belongs to another modal window, so the help button
  // is not offered then.
  if (!visible && !GUIClass::active) return;
  if (!_active) return;
  platform::Gui& gui = platform::gui();
  gui.SetSkin(mainMenu->guiSkin);
  // The window itself holds the gate closed, so the button must ignore it.
  if (helpButton.ForceButton("")) {
    mainMenu->audioManager->PlayAudio(kClipClick);
    if (visible) {
      HideHint();
    } else {
      ShowHint();
    }
  }
  Calculate();
  // Reads visible again after the button, so a click opens or closes the window within the same
  // pass.
  if (visible) DrawWindow();
}

// DrawWindow places the window inside the aspectRect group, so the group's corner is added: a
// frame at left 100 and a window at x 20 give 120.
RectF HelpClass::WindowOnScreen() const {
  RectF rect = window.Get();
  rect.x += static_cast<float>(mainMenu->aspectRect.realLeft);
  rect.y += static_cast<float>(mainMenu->aspectRect.realTop);
  return rect;
}

void HelpClass::DrawWindow() {
  platform::Gui& gui = platform::gui();
  mainMenu->background.DrawPicture(backgroundImage, platform::ScaleMode::StretchToFill);
  gui.BeginGroup(mainMenu->aspectRect.Get());
  window.DrawLabel("");
  gui.BeginGroup(window.Get());
  // No early return after closing: the groups opened here must still be ended below.
  if (closeButton.ForceButton("")) {
    mainMenu->audioManager->PlayAudio(kClipClick);
    HideHint();
  }
  gui.BeginGroup(textRect.Get());
  const RectF area = textRect.Get();
  scrollPosition = gui.BeginScrollView(
      scrollPosition, false, false,
      platform::LayoutOptions::Fixed(area.width, area.height).Expand(false, false));
  const platform::Style& style = gui.FindStyle(textRect.style);
  const platform::Skin* skin = mainMenu->guiSkin;
  // The style's own font wins, then the skin's; with neither, the line height is 0 and the
  // paragraphs have no gap.
  const platform::Font* font = style.font ? style.font.get() : skin ? skin->font.get() : nullptr;
  DrawParagraphs(ParagraphsOf(text), style, font ? font->LineHeight() : 0);
  gui.EndScrollView();
  gui.EndGroup();
  gui.EndGroup();
  gui.EndGroup();
}
