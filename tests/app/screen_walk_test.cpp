// Every screen and window of the game, reached as a player reaches it on every screen of the
// matrix and in both languages: each text as drawn fits its rectangle in its real font, lies on
// the screen, and a window's message or a help page lies inside its text area. And on every
// desktop window, the screen the game is given for it shows its text large enough.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "layout_session.h"
#include "platform/game_screen.h"
#include "platform/gui/style.h"
#include "platform/sdl/letterbox.h"
#include "state/globals.h"

namespace {

// Half a pixel of rounding between a layout's floats and the measured integers.
constexpr float kSlack = 0.5f;
// The inner line of a window's frame lies this far inside its edge (the panel picture's, drawn
// unscaled in its nine slices).
constexpr float kFrameInset = 12.0f;

std::string Describe(const RectF& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
         " x " + std::to_string(r.height) + ")";
}

bool Inside(const RectF& inner, const RectF& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

class ScreenWalkTest : public testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    std::string error;
    // Long frames: the descent is over in a few of them.
    laid_ = LaidOutScene::Open(GetParam().width, GetParam().height, &error, 0.1f);
    ASSERT_TRUE(laid_) << error;
    laid_->RunFrames(2);
  }

  const app::Scene& Scene() const { return laid_->Scene(); }

  // Checks the texts of the last repaint; `area` names the rectangle that must hold the texts
  // drawn in its own style (a window's message, a help page), or is empty.
  void ExpectTextsFit(const std::string& view, const std::string& area = "") {
    SCOPED_TRACE(view);
    const RectF screen{0.0f, 0.0f, static_cast<float>(laid_->Width()),
                       static_cast<float>(laid_->Height())};
    const platform::Skin& skin = *Scene().skin;
    std::string areaStyle;
    RectF areaRect;
    if (!area.empty()) {
      areaStyle = Scene().rectangles.Find(area)->rectangle->style;
      areaRect = laid_->Screen(area);
    }
    const std::vector<platform::DrawnText>& texts = laid_->Texts();
    EXPECT_FALSE(texts.empty()) << "nothing was drawn";
    if (!area.empty()) {
      EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                              [&](const platform::DrawnText& t) { return t.style == areaStyle; }))
          << "no text in " << area;
    }
    for (const platform::DrawnText& text : texts) {
      const platform::Style* style = skin.TryFind(text.style);
      ASSERT_NE(style, nullptr) << "\"" << text.text << "\" in the unknown style " << text.style;
      const platform::Font& font = style->font ? *style->font : *skin.font;
      const RectF inner = platform::TextArea(*style, text.rect);
      const Vec2 size =
          laid_->Renderer().MeasureText(font, text.text, style->wordWrap ? inner.width : 0.0f);
      EXPECT_TRUE(size.x <= inner.width + kSlack && size.y <= inner.height + kSlack)
          << "\"" << text.text << "\" in " << text.style << " needs " << size.x << " x " << size.y
          << ", its rectangle holds " << inner.width << " x " << inner.height;
      EXPECT_TRUE(Inside(text.rect, screen))
          << "\"" << text.text << "\" " << Describe(text.rect) << " leaves the screen";
      if (!area.empty() && text.style == areaStyle) {
        EXPECT_TRUE(Inside(text.rect, areaRect))
            << "\"" << text.text << "\" " << Describe(text.rect) << " leaves " << area << " "
            << Describe(areaRect);
      }
    }
  }

  void ShowFrames() { laid_->RunFrames(2); }

  // The message of the open window lies inside the inner line of the window's frame.
  void ExpectMessageInsideTheFrame(const std::string& component) {
    const RectF window = laid_->Screen(component + ".window");
    const RectF frame{window.x + kFrameInset, window.y + kFrameInset,
                      window.width - 2.0f * kFrameInset, window.height - 2.0f * kFrameInset};
    const std::string& style =
        Scene().rectangles.Find(component + ".messageRect")->rectangle->style;
    for (const platform::DrawnText& text : laid_->Texts()) {
      if (text.style != style) continue;
      EXPECT_TRUE(Inside(text.rect, frame)) << "\"" << text.text << "\" " << Describe(text.rect)
                                            << " crosses the frame of " << Describe(window);
    }
  }

  // The window that ends a level as the game opens it: in its place over the home row, and
  // the board beside it as bright as in the frame before it opened (`before`).
  void ExpectResultOverTheBoard(const std::string& component, float before) {
    ShowFrames();
    const RectF shown = laid_->Screen(component + ".window");
    const RectF result = laid_->Screen(component + ".resultWindow");
    EXPECT_TRUE(shown.x == result.x && shown.y == result.y && shown.width == result.width &&
                shown.height == result.height)
        << component << " stands at " << Describe(shown) << ", not over the home row at "
        << Describe(result);
    ExpectMessageInsideTheFrame(component);
    EXPECT_GE(BoardBrightness(), 0.8f * before) << component << " darkens the board behind it";
  }

  // The mean brightness of the ground between the second and third bodies, where nothing
  // moves at the end of a level.
  float BoardBrightness() {
    const RectF left = laid_->Screen("gameplay.lineDrawnHeader[1].body.position");
    const RectF right = laid_->Screen("gameplay.lineDrawnHeader[2].body.position");
    const std::vector<std::uint32_t> pixels = laid_->ScreenPixels();
    EXPECT_FALSE(pixels.empty()) << "the screen cannot be read";
    double sum = 0.0;
    long count = 0;
    for (int y = static_cast<int>(left.y); y < laid_->Height(); ++y) {
      for (int x = static_cast<int>(left.xMax()); x < static_cast<int>(right.x); ++x) {
        const std::uint32_t p =
            pixels.empty()
                ? 0u
                : pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(laid_->Width()) +
                         static_cast<std::size_t>(x)];
        sum += 0.299 * ((p >> 16) & 0xffu) + 0.587 * ((p >> 8) & 0xffu) + 0.114 * (p & 0xffu);
        ++count;
      }
    }
    return count ? static_cast<float>(sum / static_cast<double>(count)) : 0.0f;
  }

  // The help window of the screen that is shown, then closed again.
  void ExpectHelpFits(const std::string& view) {
    laid_->Tap("help.helpButton");
    ExpectTextsFit(view + ", help", "help.textRect");
    laid_->Tap("help.closeButton");
  }

  // A dialog opened by the game, answered with its second button (no, or reset).
  void ExpectDialogFits(const std::string& view) {
    ShowFrames();
    ExpectTextsFit(view, "messageDialog.messageRect");
    laid_->Tap("messageDialog.button[1]");
  }

  void ExpectMessageFits(const std::string& view) {
    ShowFrames();
    ExpectTextsFit(view, "messageBox.messageRect");
    laid_->Tap("messageBox.button");
  }

  void WalkTheMenus() {
    ExpectTextsFit("main menu");
    ExpectHelpFits("main menu");
    Globals::savedLevel = 999;
    Globals::selectedPackage = static_cast<int32_t>(Scene().packageMenu->package.size()) - 1;
    laid_->Tap("mainMenu.newGameButton");
    ExpectDialogFits("new-game question");
    ExpectTextsFit("main menu with a saved game");

    laid_->Tap("mainMenu.optionsButton");
    ExpectTextsFit("options");
    ExpectHelpFits("options");
    laid_->Tap("gameplay.menuButton");

    laid_->Tap("mainMenu.packageButton");
    ExpectHelpFits("shop");
    for (std::size_t i = 0; i < Scene().packageMenu->package.size(); ++i) {
      laid_->Tap("packageMenu.package[" + std::to_string(i) + "].button");
      ExpectTextsFit("shop, package " + std::to_string(i + 1));
    }
    laid_->Tap("packageMenu.package[1].button");
    Globals::credits = 999;
    laid_->Tap("packageMenu.buyButton");
    ExpectDialogFits("buy question");
    Globals::credits = 0;
    laid_->Tap("packageMenu.buyButton");
    ExpectMessageFits("not enough coins");
    laid_->Tap("packageMenu.package[0].button");
    laid_->Tap("packageMenu.playButton");
    ExpectDialogFits("new-game question from the shop");
    laid_->Tap("gameplay.menuButton");
  }

  void WalkTheGame() {
    Globals::savedLevel = 1;
    laid_->Tap("mainMenu.newGameButton");
    ShowFrames();
    ExpectTextsFit("game before PLAY");
    ExpectHelpFits("game");
    laid_->Tap("gameplay.menuButton");
    ExpectDialogFits("pause at level 1");
    laid_->Tap("gameplay.playButton");
    laid_->RunFrames(2);
    ExpectTextsFit("descent");
    // The level's end comes as the board deals it: a win or a loss.
    const GUIClass::Rectangle& board = Scene().gameplay->backgroundRect;
    float before = 0.0f;
    for (int frames = 0; frames < 600; ++frames) {
      before = BoardBrightness();
      laid_->RunFrames(1);
      if (Scene().messageBox->IsVisible() || Scene().messageDialog->GetResult() == -1) break;
    }
    ASSERT_GT(board.realHeight, 0);
    if (Scene().messageBox->IsVisible()) {
      ExpectResultOverTheBoard("messageBox", before);
      ExpectMessageFits("victory");
    } else {
      ExpectResultOverTheBoard("messageDialog", before);
      ExpectDialogFits("defeat");
    }
    ShowFrames();
    // The windows the board did not deal, and the pause question of a later level, as the game
    // words them.
    auto t = [](const std::array<std::string, 2>& c) { return Globals::Caption(c); };
    const std::string won = t(Globals::captionVictory) + "10" + t(Globals::captionCoins) + ".";
    for (const std::string& message :
         {won, won.substr(0, won.size() - 1) + ".\n" + t(Globals::captionNewPackage)}) {
      Scene().messageBox->ShowResult(message, t(Globals::captionNextLevel));
      ShowFrames();
      ExpectTextsFit("victory", "messageBox.messageRect");
      ExpectMessageInsideTheFrame("messageBox");
    }
    Scene().messageBox->Hide();
    for (const auto& [message, answers] :
         std::vector<std::pair<std::string, std::vector<std::string>>>{
             {t(Globals::captionLose), {t(Globals::captionMenu), t(Globals::captionReset)}},
             {t(Globals::captionBackMenu2), {t(Globals::captionYes), t(Globals::captionNo)}}}) {
      Scene().messageDialog->Show(message, answers);
      ShowFrames();
      ExpectTextsFit("defeat or later pause", "messageDialog.messageRect");
      ExpectMessageInsideTheFrame("messageDialog");
    }
    Scene().messageDialog->Hide(1);
  }

  std::unique_ptr<LaidOutScene> laid_;
};

TEST_P(ScreenWalkTest, EveryScreenAndWindowHoldsItsTexts) {
  ASSERT_TRUE(laid_);
  for (int language : {0, 1}) {
    SCOPED_TRACE(language == 0 ? "Portuguese" : "English");
    Globals::language = language;
    WalkTheMenus();
    WalkTheGame();
    // Back to the menu for the next language.
    laid_->Tap("gameplay.menuButton");
    if (Scene().messageDialog->GetResult() == -1) laid_->Tap("messageDialog.button[0]");
    ShowFrames();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenWalkTest, testing::ValuesIn(WalkSizes()), SizeName);

// The smallest text must be this share of the window's height, from kFewestLines to kMostLines.
constexpr double kSmallestTextShare = 0.022;
constexpr int kFewestLines = 577;
constexpr int kMostLines = 1600;

// Desktop windows of every shape from 4:3 to 21:9, from a small phone's lines to a large
// monitor's, tight around the font classes' edges and the lines where the screen is scaled.
std::vector<ScreenSize> WindowMatrix() {
  const int heights[] = {320, 480, 576, 577,  600,  640,  688,  720,
                         721, 800, 960, 1080, 1200, 1201, 1440, 1600};
  const std::pair<int, int> shapes[] = {{4, 3}, {3, 2}, {16, 10}, {16, 9}, {20, 9}, {21, 9}};
  std::vector<ScreenSize> windows;
  for (int height : heights) {
    for (const auto& [across, down] : shapes) windows.push_back({height * across / down, height});
  }
  return windows;
}

class WindowTextTest : public testing::TestWithParam<ScreenSize> {};

// The main menu, its help, the options, the shop and the game screen with its help, as the
// window shows them: the smallest text drawn, in the window's pixels.
TEST_P(WindowTextTest, SmallestTextIsLargeEnoughAndTheScreenIsNotMuchLarger) {
  const ScreenSize window = GetParam();
  const platform::ScreenSize screen = platform::GameScreenFor(window.width, window.height);
  EXPECT_LE(screen.height, window.height * platform::kMostLinesPerDeviceLine);
  std::string error;
  auto laid = LaidOutScene::Open(screen.width, screen.height, &error);
  ASSERT_TRUE(laid) << error;
  const RectI shown =
      platform::sdl::LetterboxRect(screen.width, screen.height, window.width, window.height);
  const double scale = static_cast<double>(shown.height) / screen.height;
  double smallest = 1e9;
  std::string smallestText;
  auto measure = [&] {
    laid->RunFrames(2);
    const platform::Skin& skin = *laid->Scene().skin;
    for (const platform::DrawnText& text : laid->Texts()) {
      const platform::Style* style = skin.TryFind(text.style);
      ASSERT_NE(style, nullptr) << text.style;
      const platform::Font& font = style->font ? *style->font : *skin.font;
      if (font.PixelSize() * scale < smallest) {
        smallest = font.PixelSize() * scale;
        smallestText = text.text;
      }
    }
  };
  measure();
  for (const char* path : {"help.helpButton", "help.closeButton", "mainMenu.optionsButton",
                           "gameplay.menuButton", "mainMenu.packageButton", "gameplay.menuButton",
                           "mainMenu.newGameButton", "help.helpButton"}) {
    laid->Tap(path);
    measure();
  }
  if (window.height < kFewestLines || window.height > kMostLines) return;
  EXPECT_GE(smallest / window.height, kSmallestTextShare)
      << "\"" << smallestText << "\" is " << smallest << " window pixels high on a screen of "
      << screen.width << "x" << screen.height;
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowTextTest, testing::ValuesIn(WindowMatrix()), SizeName);

}  // namespace
