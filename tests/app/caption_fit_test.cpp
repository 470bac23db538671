// Every text the game draws fits the rectangle it is drawn in, in both languages, measured in
// the real fonts at the sizes the font choice gives each screen height, on every screen of the
// matrix; on the web's phone screens every text is also large enough to read.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "layout_session.h"
#include "menus/help.h"
#include "state/globals.h"

namespace {

using Captions = std::array<std::string, 2>;

// One rectangle, the styles it is drawn in, and the texts it shows in one language.
struct Drawn {
  // Must be a path the scene's rectangle registry knows, because ExpectFits uses the looked-up
  // entry directly.
  std::string path;
  std::vector<std::string> texts;
  std::vector<std::string> extraStyles;  // besides the rectangle's own
};

// Index 0 is Portuguese and 1 is English, the order in which the test below names them. The index
// is not range-checked.
std::string CaptionIn(const Captions& c, int language) {
  return c[static_cast<std::size_t>(language)];
}

// Assembles the whole question as one text, since its lines share one rectangle and their heights
// add up: the warning, an empty line, the level with a three-digit number, then the package text.
std::string NewGameQuestion(int language, const std::string& packageText) {
  return CaptionIn(Globals::captionLostLastLevel, language) + "\n\n" +
         CaptionIn(Globals::captionLevel, language) + "999\n" + packageText;
}

std::vector<Drawn> MenuTexts(int language, const app::Scene& scene) {
  auto t = [language](const Captions& c) { return CaptionIn(c, language); };
  std::vector<Drawn> drawn = {
      {"mainMenu.newGameButton", {t(Globals::captionNewGame)}, {}},
      {"mainMenu.resumeButton", {t(Globals::captionResumeGame)}, {"ButtonDisabled"}},
      {"mainMenu.packageButton", {t(Globals::captionPackages)}, {}},
      {"mainMenu.optionsButton", {t(Globals::captionOptions)}, {}},
      {"mainMenu.creditsButton", {t(Globals::captionQuit)}, {}},
      {"mainMenu.titleButton", {t(Globals::captionPackages), t(Globals::captionOptions)}, {}},
      {"packageMenu.playButton", {t(Globals::captionPlay)}, {}},
      {"packageMenu.buyButton", {t(Globals::captionBuy)}, {}},
      // Three digits is more than any count a player reaches; the coins stop at 999.
      {"credits.creditLabel", {"999"}, {}},
      {"credits.recordLabel", {"999"}, {}},
      {"gameplay.levelLabel", {"999"}, {}},
  };
  const auto& packages = scene.packageMenu->package;
  Drawn price{"packageMenu.priceLabel", {}, {}};
  for (std::size_t i = 0; i < packages.size(); ++i) {
    drawn.push_back({"packageMenu.package[" + std::to_string(i) + "].button",
                     {std::to_string(i + 1)},
                     {"TabHover"}});
    price.texts.push_back(std::to_string(packages[i].price) + "   ");
  }
  drawn.push_back(price);
  return drawn;
}

std::vector<Drawn> OptionTexts(int language, const app::Scene& scene) {
  auto t = [language](const Captions& c) { return CaptionIn(c, language); };
  struct Group {
    const char* name;
    // A reference into the scene, so a Group must not outlive the scene passed in.
    const GUIClass::RadioGroup& group;
    std::string title;
    std::vector<std::string> options;
  };
  const OptionsMenu& o = *scene.optionsMenu;
  // The order matches the buttons: button[0] is measured with yes and button[1] with no.
  const std::vector<std::string> yesNo = {t(Globals::captionYes), t(Globals::captionNo)};
  const std::vector<Group> groups = {
      {"language",
       o.language,
       t(Globals::captionLanguage),
       {Globals::captionLanguageOption[0], Globals::captionLanguageOption[1]}},
      {"sound", o.sound, t(Globals::captionSound), yesNo},
      {"music", o.music, t(Globals::captionMusic), yesNo},
      {"vibration", o.vibration, t(Globals::captionVibration), yesNo},
  };
  std::vector<Drawn> drawn;
  for (const Group& g : groups) {
    const std::string base = std::string("optionsMenu.") + g.name;
    drawn.push_back({base + ".label", {g.title}, {}});
    // Stops at the shorter of the two lists, so a button without a caption, or a caption without a
    // button, is not measured.
    for (std::size_t i = 0; i < g.group.button.size() && i < g.options.size(); ++i) {
      // Either option can be the selected one, so its caption is measured in both the selected and
      // the unselected style. at() throws when a style list is shorter than the button list, which
      // fails the test instead of reading past the end.
      drawn.push_back({base + ".button[" + std::to_string(i) + "]",
                       {g.options[i]},
                       {g.group.trueStyle.at(i), g.group.falseStyle.at(i)}});
    }
  }
  return drawn;
}

std::vector<Drawn> WindowTexts(int language, const app::Scene& scene) {
  auto t = [language](const Captions& c) { return CaptionIn(c, language); };
  const std::string won = t(Globals::captionVictory) + "10" + t(Globals::captionCoins);
  int dearest = 0;
  for (const auto& p : scene.packageMenu->package) dearest = std::max(dearest, p.price);
  const std::string lastPackage =
      t(Globals::captionPackage) + " " + std::to_string(scene.packageMenu->package.size());
  return {
      {"messageBox.messageRect",
       {won + ".", won + ".\n" + t(Globals::captionNewPackage), t(Globals::captionEnoughCredits)},
       {}},
      {"messageBox.button", {t(Globals::captionNextLevel), t(Globals::captionOK)}, {}},
      {"messageDialog.messageRect",
       {t(Globals::captionLose), t(Globals::captionBackMenu), t(Globals::captionBackMenu2),
        NewGameQuestion(language, t(Globals::captionAllPackages)),
        NewGameQuestion(language, lastPackage),
        t(Globals::captionWantBuy) + std::to_string(dearest) + t(Globals::captionCoins) + "?"},
       {}},
      {"messageDialog.button[0]", {t(Globals::captionMenu), t(Globals::captionYes)}, {}},
      {"messageDialog.button[1]", {t(Globals::captionReset), t(Globals::captionNo)}, {}},
      // A level's end over the board; the victory that brings a package may stand in the
      // middle instead.
      {"messageBox.resultMessageRect", {won + "."}, {}},
      {"messageBox.resultButton", {t(Globals::captionNextLevel)}, {}},
      {"messageDialog.resultMessageRect", {t(Globals::captionLose)}, {}},
      {"messageDialog.resultButton[0]", {t(Globals::captionMenu)}, {}},
      {"messageDialog.resultButton[1]", {t(Globals::captionReset)}, {}},
  };
}

// One screen of the matrix, both languages in turn.
class CaptionFitTest : public testing::TestWithParam<ScreenSize> {
 protected:
  // A fatal failure here keeps the test body from running, so a scene that cannot open is reported
  // once with its error.
  void SetUp() override {
    std::string error;
    laid_ = LaidOutScene::Open(GetParam().width, GetParam().height, &error);
    ASSERT_TRUE(laid_) << error;
  }

  // An unknown name is a non-fatal failure, and the label style stands in for it so that the
  // remaining texts are still measured.
  const platform::Style& StyleNamed(const std::string& name) {
    const platform::Style* style = laid_->Scene().skin->TryFind(name);
    EXPECT_NE(style, nullptr) << "the skin has no style " << name;
    return style ? *style : laid_->Scene().skin->label;
  }

  // A style without a font of its own draws in the skin's font.
  const platform::Font& FontOf(const platform::Style& style) {
    return style.font ? *style.font : *laid_->Scene().skin->font;
  }

  // The area inside the style's padding, where the text goes.
  static RectF Inner(const RectF& r, const platform::Style& style) {
    return platform::TextArea(style, r);
  }

  // On a phone page, a text of the style must be large enough to read there: captions in the
  // bold button font at least 14 CSS pixels, other texts 12.
  void ExpectReadable(const platform::Style& style, const std::string& where) {
    // A CSS height of 0 marks a screen that is no phone page. CssPixels would turn every font size
    // into 0 there, and each check would fail.
    if (GetParam().cssHeight == 0) return;
    const platform::Font& font = FontOf(style);
    const bool bold = font.Name().find("Bold") != std::string::npos;
    // On the 1282x721 screen with a CSS height of 375, a 27 px font is 27 * 375 / 721 = 14.04 CSS
    // pixels, enough for a bold caption; 26 px gives 13.52 and fails.
    const float css = CssPixels(GetParam(), static_cast<float>(font.PixelSize()));
    EXPECT_GE(css, bold ? 14.0f : 12.0f)
        << where << " in " << style.name << ": " << font.Name() << " " << font.PixelSize()
        << " px is " << css << " CSS px";
  }

  // Only a style that wraps passes on the width of the rectangle; the others pass 0. A wrapped
  // text that is too long therefore shows up mainly as too much height, an unwrapped one as too
  // much width.
  Vec2 Measure(const std::string& text, const platform::Style& style, float width) {
    return laid_->Renderer().MeasureText(FontOf(style), text, style.wordWrap ? width : 0.0f);
  }

  void ExpectFits(const Drawn& d) {
    const GUIClass::Rectangle* rect = laid_->Scene().rectangles.Find(d.path)->rectangle;
    // A copy, so that the rectangle's own style can join the extra ones without changing the
    // entry.
    std::vector<std::string> styles = d.extraStyles;
    styles.push_back(rect->style);
    for (const std::string& styleName : styles) {
      const platform::Style& style = StyleNamed(styleName);
      ExpectReadable(style, d.path);
      // Worked out again for each style, since the padding belongs to the style and not to the
      // rectangle.
      const RectF inner = Inner(rect->Get(), style);
      for (const std::string& text : d.texts) {
        const Vec2 size = Measure(text, style, inner.width);
        // A missing caption would measure as nothing and fit anywhere, so a width of zero counts
        // as a failure.
        EXPECT_GT(size.x, 0.0f) << d.path << ": \"" << text << "\" measured empty";
        EXPECT_TRUE(size.x <= inner.width && size.y <= inner.height)
            << d.path << " in " << styleName << ": \"" << text << "\" needs " << size.x << " x "
            << size.y << ", the rectangle holds " << inner.width << " x " << inner.height;
      }
    }
  }

  // Opened anew for each test, and null when opening failed.
  std::unique_ptr<LaidOutScene> laid_;

  void ExpectHelpPagesFit(int language) {
    const GUIClass::Rectangle& area = laid_->Scene().help->textRect;
    const platform::Style& style = StyleNamed(area.style);
    ExpectReadable(style, "help.textRect");
    const RectF inner = Inner(area.Get(), style);
    const std::vector<std::pair<const char*, const std::vector<std::string>*>> pages = {
        {"main menu", &Globals::textMainMenuHelp},
        {"shop", &Globals::textPackagesHelp},
        {"options", &Globals::textOptionsHelp},
        {"game", &Globals::textGameplayHelp}};
    for (const auto& [name, page] : pages) {
      const std::size_t half = page->size() / 2;
      float height = 0.0f;
      for (std::size_t i = 0; i < half; ++i) {
        const std::string& paragraph = (*page)[static_cast<std::size_t>(language) * half + i];
        const Vec2 size = Measure(std::string(help::ParagraphBody(paragraph)), style, inner.width);
        EXPECT_LE(size.x, inner.width) << name << " paragraph " << i;
        height += size.y + (i > 0 ? help::ParagraphGap(FontOf(style).LineHeight()) : 0.0f);
      }
      EXPECT_LE(height, inner.height) << "the " << name << " help needs " << height
                                      << " pixels, the text area holds " << inner.height;
    }
  }
};

// Menus, the options in every state of their groups, the messages and answers of the windows,
// and the help pages, which scroll, but a page that fits needs no scrolling, which a player
// may not guess.
TEST_P(CaptionFitTest, EveryTextFitsInBothLanguages) {
  ASSERT_TRUE(laid_);
  // The language is only an index into the caption tables, so both are measured in the same
  // laid-out scene without switching the game's own setting.
  for (int language : {0, 1}) {
    // The rectangle paths are the same in both languages; the trace tells which one a failure
    // belongs to.
    SCOPED_TRACE(language == 0 ? "Portuguese" : "English");
    for (const Drawn& d : MenuTexts(language, laid_->Scene())) ExpectFits(d);
    for (const Drawn& d : OptionTexts(language, laid_->Scene())) ExpectFits(d);
    for (const Drawn& d : WindowTexts(language, laid_->Scene())) ExpectFits(d);
    ExpectHelpPagesFit(language);
  }
}

// SizeName yields names such as 1282x721_css375. Test names must be unique within a suite, so no
// two screens of the matrix may share width, height and CSS height.
INSTANTIATE_TEST_SUITE_P(Screens, CaptionFitTest, testing::ValuesIn(kScreenMatrix), SizeName);

}  // namespace
