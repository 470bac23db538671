// The shipped scene on every landscape screen the game is made for: controls on the screen, apart
// from each other and large enough for a thumb on a phone, and a board whose geometry the game's
// rules can live with.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "layout_session.h"

namespace {

using Rectangle = GUIClass::Rectangle;

std::string Column(int i, const std::string& part) {
  return "gameplay.lineDrawnHeader[" + std::to_string(i) + "]." + part;
}

bool Overlap(const RectF& a, const RectF& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

float OverlapArea(const RectF& a, const RectF& b) {
  const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
  const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
  return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

bool Inside(const RectF& inner, const RectF& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() &&
         inner.yMax() <= outer.yMax();
}

std::string Describe(const RectF& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + ", " +
         std::to_string(static_cast<int>(r.y)) + ", " + std::to_string(static_cast<int>(r.width)) +
         " x " + std::to_string(static_cast<int>(r.height)) + ")";
}

// The rectangles one view shows at the same time.
struct View {
  std::string name;
  std::vector<std::string> paths;
};

std::vector<std::string> Range(const std::string& before, int count, const std::string& after) {
  std::vector<std::string> paths;
  for (int i = 0; i < count; ++i) paths.push_back(before + std::to_string(i) + after);
  return paths;
}

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const std::vector<std::string> kBoard =
    Join({Range("gameplay.lineDrawnHeader[", 4, "].head.position"),
          Range("gameplay.lineDrawnHeader[", 4, "].body.position")});
// The badges of the game screen; the record is not drawn there.
const std::vector<std::string> kBadges = {"credits.creditLabel", "gameplay.levelLabel"};
const std::vector<std::string> kScreenCorners = {"help.helpButton", "credits.creditLabel",
                                                 "credits.recordLabel"};

std::vector<std::string> OptionGroups() {
  std::vector<std::string> paths;
  for (const char* group : {"language", "sound", "music", "vibration"}) {
    const std::string g = std::string("optionsMenu.") + group;
    paths.insert(paths.end(), {g + ".label", g + ".button[0]", g + ".button[1]"});
  }
  return paths;
}

std::vector<View> Views() {
  const std::vector<std::string> shopFrame =
      Join({Range("packageMenu.package[", 5, "].button"),
            {"mainMenu.titleButton", "packageMenu.packagePanelRect", "gameplay.menuButton"},
            kScreenCorners});
  return {
      {"main menu",
       Join({{"mainMenu.newGameButton", "mainMenu.resumeButton", "mainMenu.packageButton",
              "mainMenu.optionsButton", "mainMenu.creditsButton"},
             kScreenCorners})},
      // The record is not drawn on the game screen, so only the coins share it.
      {"game screen", Join({Range("gameplay.lineDrawnHeader[", 4, "].head.position"),
                            Range("gameplay.lineDrawnHeader[", 4, "].body.position"),
                            Range("gameplay.lineDrawnHeader[", 4, "].line"),
                            {"gameplay.menuButton", "gameplay.playButton", "gameplay.levelLabel",
                             "help.helpButton", "credits.creditLabel"}})},
      {"shop, package unlocked",
       Join({shopFrame, {"packageMenu.priceLabel", "packageMenu.buyButton"}})},
      {"shop, package acquired", Join({shopFrame, {"packageMenu.playButton"}})},
      {"options",
       Join({OptionGroups(), {"mainMenu.titleButton", "gameplay.menuButton"}, kScreenCorners})},
      // The coin counter lies under the help window's dim; the help button, which closes the
      // window again, stays usable beside it.
      {"help window", {"help.window", "help.helpButton"}},
      {"help window inside", {"help.textRect", "help.closeButton"}},
      // The questions leave the board's heads and bodies in sight.
      {"message box", Join({{"messageBox.window"}, kBoard})},
      {"message box inside", {"messageBox.messageRect", "messageBox.button"}},
      {"message dialog", Join({{"messageDialog.window"}, kBoard})},
      {"message dialog inside",
       {"messageDialog.messageRect", "messageDialog.button[0]", "messageDialog.button[1]"}},
      // The windows of the end of a level stand over the empty home row, clear of the bodies
      // and of the badges that count on beside them.
      {"result message", Join({{"messageBox.resultWindow"},
                               kBadges,
                               Range("gameplay.lineDrawnHeader[", 4, "].body.position")})},
      {"result message inside", {"messageBox.resultMessageRect", "messageBox.resultButton"}},
      {"result question", Join({{"messageDialog.resultWindow"},
                                kBadges,
                                Range("gameplay.lineDrawnHeader[", 4, "].body.position")})},
      {"result question inside",
       {"messageDialog.resultMessageRect", "messageDialog.resultButton[0]",
        "messageDialog.resultButton[1]"}},
  };
}

// Children drawn in a group must stay inside the group's rectangle.
struct Nest {
  std::string parent;
  std::vector<std::string> children;
};

std::vector<Nest> Nests() {
  return {
      {"help.window", {"help.textRect", "help.closeButton"}},
      {"messageBox.window", {"messageBox.messageRect", "messageBox.button"}},
      {"messageDialog.window",
       {"messageDialog.messageRect", "messageDialog.button[0]", "messageDialog.button[1]"}},
      {"messageBox.resultWindow", {"messageBox.resultMessageRect", "messageBox.resultButton"}},
      {"messageDialog.resultWindow",
       {"messageDialog.resultMessageRect", "messageDialog.resultButton[0]",
        "messageDialog.resultButton[1]"}},
      {"packageMenu.packagePanelRect", Join({Range("packageMenu.character[", 4, "].head"),
                                             Range("packageMenu.character[", 4, "].body"),
                                             {"packageMenu.blockedLabel"}})},
  };
}

// Everything a player taps, which on a phone a thumb must hit.
std::vector<std::string> Tappable() {
  return Join({{"mainMenu.newGameButton", "mainMenu.resumeButton", "mainMenu.packageButton",
                "mainMenu.optionsButton", "mainMenu.creditsButton", "gameplay.menuButton",
                "gameplay.playButton", "help.helpButton", "help.closeButton",
                "packageMenu.playButton", "packageMenu.buyButton", "messageBox.button",
                "messageDialog.button[0]", "messageDialog.button[1]", "messageBox.resultButton",
                "messageDialog.resultButton[0]", "messageDialog.resultButton[1]"},
               Range("packageMenu.package[", 5, "].button"),
               Range("optionsMenu.language.button[", 2, "]"),
               Range("optionsMenu.sound.button[", 2, "]"),
               Range("optionsMenu.music.button[", 2, "]"),
               Range("optionsMenu.vibration.button[", 2, "]")});
}

// The views, their groups and the screen itself on every screen of the matrix.
class LayoutMatrixTest : public testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    std::string error;
    laid_ = LaidOutScene::Open(GetParam().width, GetParam().height, &error);
    ASSERT_TRUE(laid_) << error;
  }

  void ExpectEveryRectangleOnTheScreen() {
    const RectF screen{0.0f, 0.0f, static_cast<float>(laid_->Width()),
                       static_cast<float>(laid_->Height())};
    for (const app::RectangleRegistry::Entry& entry : laid_->Scene().rectangles.Entries()) {
      const RectF r = laid_->Scene().rectangles.ScreenRect(entry);
      EXPECT_TRUE(r.width > 0.0f && r.height > 0.0f) << entry.path << " is empty";
      EXPECT_TRUE(Inside(r, screen)) << entry.path << " " << Describe(r) << " leaves the screen";
    }
  }

  void ExpectNoOverlapInAView() {
    for (const View& view : Views()) {
      for (std::size_t i = 0; i < view.paths.size(); ++i) {
        for (std::size_t j = i + 1; j < view.paths.size(); ++j) {
          const RectF a = laid_->Screen(view.paths[i]);
          const RectF b = laid_->Screen(view.paths[j]);
          EXPECT_FALSE(Overlap(a, b)) << view.name << ": " << view.paths[i] << " " << Describe(a)
                                      << " overlaps " << view.paths[j] << " " << Describe(b);
        }
      }
    }
  }

  void ExpectGroupsHoldTheirChildren() {
    for (const Nest& nest : Nests()) {
      const RectF parent = laid_->Screen(nest.parent);
      for (const std::string& child : nest.children) {
        const RectF r = laid_->Screen(child);
        EXPECT_TRUE(Inside(r, parent))
            << child << " " << Describe(r) << " leaves " << nest.parent << " " << Describe(parent);
      }
    }
  }

  // At the end of a level the heads rest on the bodies; the windows that say how it went
  // leave them in sight.
  void ExpectEndWindowsClearOfTheRestingHeads() {
    const float headOffset = laid_->Scene().gameplay->headOffset;
    for (int i = 0; i < 4; ++i) {
      const RectF head = laid_->Screen(Column(i, "head.position"));
      const RectF body = laid_->Screen(Column(i, "body.position"));
      const RectF resting{head.x, body.y - head.height + headOffset * body.height, head.width,
                          head.height};
      for (const char* window : {"messageBox.window", "messageDialog.window",
                                 "messageBox.resultWindow", "messageDialog.resultWindow"}) {
        const RectF w = laid_->Screen(window);
        EXPECT_FALSE(Overlap(w, resting))
            << window << " " << Describe(w) << " covers the head resting on body " << i << " "
            << Describe(resting);
      }
    }
  }

  // The windows that end a level keep the finished board in sight: of the columns' strips
  // between the heads' home row and the bodies, where the rungs were drawn, at most 15 % lies
  // under them.
  void ExpectResultWindowsShowTheColumns() {
    float strips = 0.0f;
    const std::vector<std::string> windows = {"messageBox.resultWindow",
                                              "messageDialog.resultWindow"};
    std::vector<float> coveredBy(windows.size(), 0.0f);
    for (int i = 0; i < 4; ++i) {
      const RectF line = laid_->Screen(Column(i, "line"));
      const float top = laid_->Screen(Column(i, "head.position")).yMax();
      const float bottom = laid_->Screen(Column(i, "body.position")).y;
      const RectF strip{line.x, top, line.width, bottom - top};
      strips += strip.width * strip.height;
      for (std::size_t w = 0; w < windows.size(); ++w) {
        coveredBy[w] += OverlapArea(strip, laid_->Screen(windows[w]));
      }
    }
    ASSERT_GT(strips, 0.0f);
    for (std::size_t w = 0; w < windows.size(); ++w) {
      EXPECT_LE(coveredBy[w], 0.15f * strips)
          << windows[w] << " covers " << 100.0f * coveredBy[w] / strips
          << " % of the columns between the home row and the bodies";
    }
  }

  // A badge is a pill of one shape on every screen, so that its number stays beside its icon:
  // the shape the scene gives it on a 3:2 screen, within a pixel of rounding.
  void ExpectBadgesKeepTheirShape() {
    for (const char* path : {"credits.creditLabel", "credits.recordLabel", "gameplay.levelLabel"}) {
      const Rectangle& badge = *laid_->Scene().rectangles.Find(path)->rectangle;
      const float authored = 1.5f * badge.width / badge.height;
      const float h = static_cast<float>(badge.realHeight);
      const float w = static_cast<float>(badge.realWidth);
      EXPECT_NEAR(w / h, authored, 1.5f / h)
          << path << " " << badge.realWidth << " x " << badge.realHeight << " is out of shape";
    }
  }

  // 44 CSS pixels each way, the size of a fingertip, on the phone pages.
  void ExpectThumbSizedControls() {
    if (GetParam().cssHeight == 0) return;
    for (const std::string& path : Tappable()) {
      const RectF r = laid_->Screen(path);
      EXPECT_TRUE(CssPixels(GetParam(), r.width) >= 44.0f &&
                  CssPixels(GetParam(), r.height) >= 44.0f)
          << path << " " << Describe(r) << " is " << CssPixels(GetParam(), r.width) << " x "
          << CssPixels(GetParam(), r.height) << " CSS px";
    }
  }

  std::unique_ptr<LaidOutScene> laid_;
};

TEST_P(LayoutMatrixTest, EveryViewStaysOnTheScreenApartAndWithinReach) {
  ASSERT_TRUE(laid_);
  ExpectEveryRectangleOnTheScreen();
  ExpectNoOverlapInAView();
  ExpectGroupsHoldTheirChildren();
  ExpectEndWindowsClearOfTheRestingHeads();
  ExpectResultWindowsShowTheColumns();
  ExpectBadgesKeepTheirShape();
  ExpectThumbSizedControls();
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutMatrixTest, testing::ValuesIn(kScreenMatrix), SizeName);
INSTANTIATE_TEST_SUITE_P(SmallestPhone, LayoutMatrixTest, testing::ValuesIn(kSmallestPhone),
                         SizeName);

class LayoutRulesTest : public testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    std::string error;
    laid_ = LaidOutScene::Open(GetParam().width, GetParam().height, &error);
    ASSERT_TRUE(laid_) << error;
  }

  const Rectangle& Rect(const std::string& path) const {
    return *laid_->Scene().rectangles.Find(path)->rectangle;
  }
  int LineWidth() const { return laid_->Scene().gameplay->lineWidth; }

  std::unique_ptr<LaidOutScene> laid_;
};

// The columns share one top and height (so the pre-drawn rungs are level), stand left to
// right, and their touch areas are apart, so a finger is never over two columns.
TEST_P(LayoutRulesTest, ColumnsStandInOneRowApart) {
  const Rectangle& first = Rect(Column(0, "line"));
  for (int i = 1; i < 4; ++i) {
    const Rectangle& line = Rect(Column(i, "line"));
    EXPECT_EQ(line.realTop, first.realTop) << "column " << i;
    EXPECT_EQ(line.realHeight, first.realHeight) << "column " << i;
    EXPECT_GE(line.realLeft, Rect(Column(i - 1, "line")).Right()) << "column " << i;
  }
}

// The board picture is captured from lineWidth above column 0's line down to the bottom of the
// screen; a head inside it would be frozen into the picture. The descent starts from the
// home centre straight down the column.
TEST_P(LayoutRulesTest, HeadsStandAboveTheBoardPictureOnTheirColumns) {
  const int captureTop = Rect(Column(0, "line")).realTop - LineWidth();
  for (int i = 0; i < 4; ++i) {
    const Rectangle& head = Rect(Column(i, "head.position"));
    EXPECT_LE(head.Bottom(), captureTop) << "head " << i;
    EXPECT_EQ(head.CenterX(), Rect(Column(i, "line")).CenterX()) << "head " << i;
  }
}

// A rung can end anywhere inside a column's line; every body stands below the lowest one, and
// a head's resting place on its body is below it too, so the last leg goes down.
TEST_P(LayoutRulesTest, BodiesStandBelowTheLowestRung) {
  const float headOffset = laid_->Scene().gameplay->headOffset;
  for (int i = 0; i < 4; ++i) {
    const Rectangle& line = Rect(Column(i, "line"));
    const Rectangle& body = Rect(Column(i, "body.position"));
    const Rectangle& head = Rect(Column(i, "head.position"));
    EXPECT_GE(body.realTop, line.Bottom()) << "body " << i;
    EXPECT_EQ(body.CenterX(), line.CenterX()) << "body " << i;
    const float rest = static_cast<float>(body.realTop - head.realHeight / 2) +
                       headOffset * static_cast<float>(body.realHeight);
    EXPECT_GE(rest, static_cast<float>(line.Bottom())) << "head " << i << " would rise to rest";
  }
}

// Level 46 puts rungs 10 % of the column apart; the touch input keeps every new rung end the
// minimum gap from the others, and the pre-drawn ones should look the same.
TEST_P(LayoutRulesTest, PreDrawnRungsKeepTheMinimumGap) {
  const float gap = std::ceil(1.5f * static_cast<float>(LineWidth()));
  for (int i = 0; i < 4; ++i) {
    const Rectangle& line = Rect(Column(i, "line"));
    for (int p = 20; p < 80; p += 10) {
      const float step =
          line.GetYPerc(static_cast<float>(p + 10)) - line.GetYPerc(static_cast<float>(p));
      EXPECT_GE(step, gap) << "column " << i << " between " << p << " % and " << p + 10 << " %";
    }
  }
}

// Every package can deal every level on its own: from level 16 on four different characters.
TEST_P(LayoutRulesTest, EveryPackageHoldsFourDifferentCharacters) {
  const auto& characters = laid_->Scene().gameplay->character;
  const auto& packages = laid_->Scene().packageMenu->package;
  ASSERT_FALSE(packages.empty());
  for (std::size_t p = 0; p < packages.size(); ++p) {
    std::set<int> distinct;
    for (int c : packages[p].character) {
      ASSERT_GE(c, 0) << "package " << p;
      ASSERT_LT(static_cast<std::size_t>(c), characters.size()) << "package " << p;
      EXPECT_NE(characters[static_cast<std::size_t>(c)].normalHead, nullptr);
      EXPECT_NE(characters[static_cast<std::size_t>(c)].body, nullptr);
      distinct.insert(c);
    }
    EXPECT_GE(distinct.size(), 4u) << "package " << p;
  }
}

// The coin counter is part of the screens: the help window and its dim, like the message
// windows, draw over it.
TEST(DrawOrderTest, ModalWindowsDrawOverTheCoinCounter) {
  std::string error;
  std::unique_ptr<LaidOutScene> laid = LaidOutScene::Open(960, 640, &error);
  ASSERT_TRUE(laid) << error;
  const app::Scene& scene = laid->Scene();
  const auto at = [&](const platform::Component* c) {
    return std::find(scene.drawOrder.begin(), scene.drawOrder.end(), c) - scene.drawOrder.begin();
  };
  const auto counter = at(scene.credits.get());
  for (const platform::Component* modal :
       {static_cast<const platform::Component*>(scene.help.get()),
        static_cast<const platform::Component*>(scene.messageBox.get()),
        static_cast<const platform::Component*>(scene.messageDialog.get())}) {
    EXPECT_LT(counter, at(modal));
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutRulesTest, testing::ValuesIn(kLayoutSizes), SizeName);

}  // namespace
