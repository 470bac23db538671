/*
 * Plays through the package shop in a whole scene: it is opened from the main menu, its tabs and
 * buttons are tapped, and its message windows are answered. Values the scene should find in the
 * store are put there before it starts. Results are read from the recorded draws and texts, from
 * the menu's own state, from the store, and from a trace of effects and stored values. A mark is
 * taken just before the tap to be judged, so that earlier effects do not count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/test_scene.h"

namespace {

using HubTest = test_support::ScreensSceneTest;
using GameState = GameplayClass::GameState;

constexpr ColorRGBA kWhite{1, 1, 1, 1};
constexpr ColorRGBA kBlack{0, 0, 0, 1};
// A package on sale: shaded, not black like a locked one.
constexpr ColorRGBA kShade{0.4f, 0.4f, 0.4f, 1};

class ShopTest : public HubTest {
 protected:
  // Starts the scene and enters the shop with the first tab selected. The assertion ends only this
  // helper, not the test that called it.
  void Open() {
    Start();
    TapInBackground(mainMenu.packageButton);
    ASSERT_TRUE(ShopShown());
  }
  // Packages count from 0 and the tabs' labels from 1, so SelectTab(1) taps the tab marked "2".
  void SelectTab(int package) {
    TapInFrame(packageMenu.package[static_cast<std::size_t>(package)].button);
  }
  void OpenOnPackage1WithCoins(int coins) {
    // The coins have to be in the store before Open, which starts the scene.
    memoryStore.SetInt("credits", coins);
    Open();
    SelectTab(1);
  }
  // Whether a draw lies on a tab rather than on the panel.
  bool OnATab(const platform::RecordedDraw& draw) const {
    // Judges a draw by its top left corner alone, which is enough to tell the tabs from the panel.
    return std::any_of(packageMenu.package.begin(), packageMenu.package.end(),
                       [&](const PackageMenu::Package& p) {
                         return p.button.Get().Contains({draw.dest.x, draw.dest.y});
                       });
  }
  // A tab also draws its package's first head and, when locked, a padlock. Without this filter
  // those pictures would be counted as part of the panel.
  std::vector<platform::RecordedDraw> PanelDrawsOf(const platform::TexturePtr& picture) const {
    std::vector<platform::RecordedDraw> draws = DrawsOf(picture);
    draws.erase(std::remove_if(draws.begin(), draws.end(),
                               [&](const platform::RecordedDraw& d) { return OnATab(d); }),
                draws.end());
    return draws;
  }
  std::vector<platform::RecordedDraw> TabDrawsOf(const platform::TexturePtr& picture) const {
    std::vector<platform::RecordedDraw> draws = DrawsOf(picture);
    draws.erase(std::remove_if(draws.begin(), draws.end(),
                               [&](const platform::RecordedDraw& d) { return !OnATab(d); }),
                draws.end());
    return draws;
  }
  // The tint of every character picture the slots drew, heads and bodies alike.
  std::vector<ColorRGBA> CharacterTints(int package) const {
    // Slot k of a package shows character kCharactersPerPackage * package + k. Tab draws are left
    // out, otherwise the first character's head would be counted twice.
    std::vector<ColorRGBA> tints;
    for (int k = 0; k < test_support::screens::kSlots; ++k) {
      const std::size_t c =
          static_cast<std::size_t>(test_support::screens::kCharactersPerPackage * package + k);
      for (const platform::TexturePtr& picture : {headPictures[c], bodyPictures[c]}) {
        for (const platform::RecordedDraw& draw : PanelDrawsOf(picture)) {
          tints.push_back(draw.color);
        }
      }
    }
    return tints;
  }
  bool Traced(std::size_t mark, const std::string& line) const {
    const std::vector<std::string> lines = TraceSince(mark);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // The position of the first traced line that starts with the prefix. When there is none the
  // answer is the number of lines, so a missing line sorts behind every line that was found.
  std::size_t TraceIndex(std::size_t mark, const std::string& prefix) const {
    const std::vector<std::string> lines = TraceSince(mark);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Searching backwards from position 0 can match only at the start of the line.
      if (lines[i].rfind(prefix, 0) == 0) return i;
    }
    return lines.size();
  }
};

// Goes through an acquired package, one on sale and a locked one in a single visit, so each tab
// must also clear what the one before it showed.
TEST_F(ShopTest, EachTabShowsWhatItsPackageStateAllows) {
  Open();
  struct Case {
    int package;
    bool play;
    bool buy;
    const char* price;
    ColorRGBA tint;
    bool padlock;
  };
  const Case cases[] = {
      {0, true, false, nullptr, kWhite, false},
      {1, false, true, "150   ", kShade, false},
      {2, false, false, nullptr, kBlack, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("package " + std::to_string(c.package));
    // Open has already selected package 0, so only the other tabs are tapped and expected to
    // sound.
    if (c.package > 0) {
      const std::size_t mark = Mark();
      SelectTab(c.package);
      EXPECT_EQ(EffectsSince(mark), std::vector<int>{1});
    }
    EXPECT_EQ(packageMenu.selected, c.package);
    EXPECT_EQ(StyleOf(std::to_string(c.package + 1)), "TabHover");
    // The label of the next tab, wrapping round at the end: package 1 gives "3", and package 2
    // gives 3 % 3 + 1, the tab "1".
    EXPECT_EQ(StyleOf(std::to_string((c.package + 1) % 3 + 1)), "Tab");
    EXPECT_EQ(Shows("PLAY"), c.play);
    EXPECT_EQ(Shows("BUY"), c.buy);
    // The price and three blanks, exactly.
    EXPECT_EQ(Shows("150   ") || Shows("300   "), c.price != nullptr);
    // Texts are compared whole, so this rules out a price drawn without its blanks.
    EXPECT_FALSE(Shows("150") || Shows("300"));
    if (c.price != nullptr) {
      EXPECT_EQ(StyleOf(c.price), packageMenu.priceLabel.style);
    }
    const std::vector<ColorRGBA> tints = CharacterTints(c.package);
    EXPECT_EQ(tints.size(), 2u * test_support::screens::kSlots) << "a head and a body per slot";
    for (const ColorRGBA& tint : tints) EXPECT_EQ(tint, c.tint);
    // Looks at the panel only, because the locked tab shows its own padlock whichever package is
    // selected.
    EXPECT_EQ(!PanelDrawsOf(packageMenu.blockedImage).empty(), c.padlock);
    EXPECT_TRUE(Draws(packageMenu.packagePanelImage));
    EXPECT_TRUE(Shows("PACKAGES")) << "the title";
  }
  EXPECT_EQ(gui.Color(), kWhite) << "the drawing colour is restored";
}

// Every tab shows its package's first character, shaded while on sale, black while locked, and
// a padlock while
// the package is locked (in the fixture: 0 acquired, 1 on sale, 2 locked).
TEST_F(ShopTest, EachTabShowsItsPackagesFirstCharacterAndWhetherItIsLocked) {
  Open();
  const bool locked[] = {false, false, true};
  const ColorRGBA tint[] = {kWhite, kShade, kBlack};
  const std::vector<platform::RecordedDraw> padlocks = TabDrawsOf(packageMenu.blockedImage);
  for (std::size_t p = 0; p < 3; ++p) {
    SCOPED_TRACE("tab " + std::to_string(p + 1));
    const RectF tab = packageMenu.package[p].button.Get();
    const std::vector<platform::RecordedDraw> faces =
        TabDrawsOf(headPictures[p * test_support::screens::kCharactersPerPackage]);
    // One face per tab, also for the selected package, whose first head is drawn in the panel as
    // well and filtered out here.
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_TRUE(tab.Contains({faces[0].dest.x, faces[0].dest.y}));
    EXPECT_EQ(faces[0].color, tint[p]);
    const bool padlock = std::any_of(padlocks.begin(), padlocks.end(), [&](const auto& d) {
      return tab.Contains({d.dest.x, d.dest.y});
    });
    EXPECT_EQ(padlock, locked[p]);
  }
}

// On a small screen a tab's number takes more of the tab: the character and the padlock move
// right to stay clear of it, and keep their place when there is room.
TEST_F(ShopTest, ATabsCharacterStandsClearOfItsNumber) {
  const platform::FontPtr font = platform::RecordingRenderer::MakeFont("button", 40);
  for (platform::Style& style : skin.customStyles) {
    if (style.name == "Tab" || style.name == "TabHover") style.font = font;
  }
  // A 40 px digit in a 60 px tab; the other tabs keep their 100 px.
  packageMenu.package[2].button.width = 60;
  Open();
  // One tab with room and one without. In the 100 pixel tab the character's middle is at 66, past
  // the digit's end at 40. In the 60 pixel tab it would be at 39.6, still on the digit, so the
  // character has to move right without leaving the tab.
  for (std::size_t p : {std::size_t{0}, std::size_t{2}}) {
    SCOPED_TRACE("tab " + std::to_string(p + 1));
    const RectF tab = packageMenu.package[p].button.Get();
    const float numberEnd = tab.x + renderer.MeasureText(*font, std::to_string(p + 1), 0.0f).x;
    const std::vector<platform::RecordedDraw> faces =
        TabDrawsOf(headPictures[p * test_support::screens::kCharactersPerPackage]);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_GT(faces[0].dest.x, numberEnd) << "the character lies over the number";
    EXPECT_LE(faces[0].dest.xMax(), tab.xMax());
    if (p == 0) {
      // Centred on the right two thirds of the tab.
      EXPECT_EQ(faces[0].dest.x + faces[0].dest.width / 2.0f, tab.x + 0.66f * tab.width)
          << "moved with room";
    }
  }
  const std::vector<platform::RecordedDraw> padlocks = TabDrawsOf(packageMenu.blockedImage);
  ASSERT_FALSE(padlocks.empty());
  // The last padlock is the one on the narrow third tab, which is the locked one; it must not
  // stick out either.
  EXPECT_LE(padlocks.back().dest.xMax(), packageMenu.package[2].button.Get().xMax());
}

TEST_F(ShopTest, TheHeadIsDrawnOverItsBodyAndBothKeepTheirProportions) {
  Open();
  std::vector<platform::RecordedDraw> draws = renderer.Draws();
  // The tab draws the same head picture, and finding that draw first would spoil the comparison of
  // the order.
  draws.erase(std::remove_if(draws.begin(), draws.end(),
                             [&](const platform::RecordedDraw& d) { return OnATab(d); }),
              draws.end());
  // Gives the first draw of a picture as a position in the list. The list is not changed after
  // this, so two positions can be compared to see which was drawn earlier.
  const auto at = [&](const platform::TexturePtr& picture) {
    return std::find_if(draws.begin(), draws.end(), [&](const platform::RecordedDraw& d) {
      return d.texture == picture.get();
    });
  };
  ASSERT_NE(at(headPictures[0]), draws.end());
  EXPECT_LT(at(bodyPictures[0]), at(headPictures[0]));
  // A square picture scaled to fit the 100 x 150 body slot at (120, 350) of the frame.
  EXPECT_EQ(at(bodyPictures[0])->dest, (RectF{120, 350 + 25, 100, 100}));
}

TEST_F(ShopTest, ReopeningSelectsTheFirstTab) {
  Open();
  // Leaves the shop on another tab, so the 0 at the end has to come from opening it again.
  SelectTab(2);
  Back();
  ASSERT_TRUE(MenuShown());
  TapInBackground(mainMenu.packageButton);
  EXPECT_EQ(packageMenu.selected, 0);
}

TEST_F(ShopTest, BuyWithTooFewCoinsShowsTheMessage) {
  // One coin short of the price, 149 of 150, the largest amount that must still be refused.
  OpenOnPackage1WithCoins(test_support::screens::kPrice1 - 1);
  std::size_t mark = Mark();
  TapInFrame(packageMenu.buyButton);
  EXPECT_EQ(EffectsSince(mark), std::vector<int>{4});
  EXPECT_TRUE(messageBox.IsVisible());
  EXPECT_TRUE(Shows("YOU DO NOT HAVE ENOUGH COINS."));
  EXPECT_TRUE(Shows("OK"));
  EXPECT_TRUE(packageMenu.waitingMessage);

  mark = Mark();
  TapBoxButton();
  EXPECT_EQ(EffectsSince(mark), std::vector<int>{1});
  EXPECT_FALSE(packageMenu.waitingMessage);
  // The refusal changes nothing: the package is still on sale and the coins are untouched.
  EXPECT_EQ(packageMenu.package[1].GetState(), PackageState::UNLOCKED);
  EXPECT_EQ(Globals::credits, test_support::screens::kPrice1 - 1);
}

TEST_F(ShopTest, BuyWithExactlyThePriceAsksAndNoLeavesEverything) {
  // Exactly the price is enough. Together with the test for one coin less, this fixes the limit.
  OpenOnPackage1WithCoins(test_support::screens::kPrice1);
  std::size_t mark = Mark();
  TapInFrame(packageMenu.buyButton);
  EXPECT_EQ(EffectsSince(mark), std::vector<int>{2});
  EXPECT_TRUE(Shows("BUY THIS PACKAGE FOR 150 COINS?"));
  EXPECT_TRUE(packageMenu.waitingBuyDialog);

  mark = Mark();
  // Answer 1 is the second button, the refusal; 0 would buy.
  TapDialog(1);
  EXPECT_EQ(EffectsSince(mark), std::vector<int>{1});
  EXPECT_FALSE(packageMenu.waitingBuyDialog);
  EXPECT_EQ(packageMenu.package[1].GetState(), PackageState::UNLOCKED);
  EXPECT_EQ(Globals::credits, test_support::screens::kPrice1);
  EXPECT_EQ(StoredInt("package1"), -99) << "nothing was stored";
}

TEST_F(ShopTest, YesBuysStoresThePackageThenTheCoinsAndTheCounterRunsDown) {
  // 200 coins less the price of 150 leave the 50 expected below.
  OpenOnPackage1WithCoins(200);
  TapInFrame(packageMenu.buyButton);
  const std::size_t mark = Mark();
  TapDialog(0);
  EXPECT_EQ(EffectsSince(mark), (std::vector<int>{1, 1}));
  EXPECT_TRUE(Traced(mark, "vibrate"));
  // The stored form of an acquired package; the next test puts the same 2 into the store to begin
  // with a package that can be played.
  EXPECT_EQ(StoredInt("package1"), 2);
  EXPECT_EQ(StoredInt("credits"), 50) << "the coins are stored at once";
  // With this order, a stop between the two writes cannot take the coins without giving the
  // package.
  EXPECT_LT(TraceIndex(mark, "flush package0"), TraceIndex(mark, "flush credits"))
      << "the package is stored before the coins";
  for (int k = 0; k < test_support::screens::kCharactersPerPackage; ++k) {
    // Package 1 owns the characters from index 4 on, and buying it has to acquire them all.
    EXPECT_EQ(gameplay.character[static_cast<std::size_t>(4 + k)].state, PackageState::ACQUIRED);
  }
  // The stored amount changes at once, but the number on the screen runs down over later frames,
  // so the two differ for a while.
  EXPECT_FALSE(Shows("50")) << "the counter has not run down yet";
  EXPECT_TRUE(Shows("PLAY"));
  EXPECT_FALSE(Shows("BUY"));
  for (const ColorRGBA& tint : CharacterTints(1)) EXPECT_EQ(tint, kWhite);

  Frames(60);
  EXPECT_TRUE(Shows("50"));
}

TEST_F(ShopTest, PlayWithoutASavedGameStartsTheSelectedPackage) {
  // Marks package 1 as already bought before the scene starts, so its tab offers PLAY.
  memoryStore.SetInt("package1", 2);
  Open();
  SelectTab(1);
  const std::size_t mark = Mark();
  TapInFrame(packageMenu.playButton);
  EXPECT_EQ(EffectsSince(mark), std::vector<int>{1});
  EXPECT_FALSE(ShopShown());
  EXPECT_EQ(gameplay.gameState, GameState::STOPPED);
  EXPECT_EQ(StoredInt("selectedPackage"), 1);
}

TEST_F(ShopTest, PlayOverASavedGameAsksAboutTheSavedGamesPackage) {
  struct Case {
    int answer;
    std::vector<int> clips;
    bool started;
  };
  // Refusing gives one effect and leaves the saved game alone; accepting gives two and starts the
  // new one.
  const Case cases[] = {{1, {1}, false}, {0, {1, 1}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer == 0 ? "yes" : "no");
    // Each answer gets a scene of its own, because accepting overwrites the saved game that the
    // question is about.
    test_support::TestScene hub(test_support::TestScene::Layout::Screens);
    // Saved at level 12 with -1 as its package, which the question words as "ALL PACKAGES".
    // Package 0 is selected in the shop, so the text shows whose package is being named.
    hub.SeedSavedGame(12, -1);
    hub.Start();
    hub.TapInBackground(hub.mainMenu.packageButton);
    std::size_t mark = hub.Mark();
    hub.TapInFrame(hub.packageMenu.playButton);
    EXPECT_EQ(hub.EffectsSince(mark), std::vector<int>{2});
    EXPECT_TRUE(
        hub.Shows("DO YOU WANT TO START A NEW GAME AND LOST THE LAST SAVED GAME?\n\n"
                  "LEVEL 12\nALL PACKAGES"));

    mark = hub.Mark();
    hub.TapDialog(c.answer);
    EXPECT_EQ(hub.EffectsSince(mark), c.clips);
    EXPECT_FALSE(hub.packageMenu.waitingNewGameDialog);
    EXPECT_EQ(hub.ShopShown(), !c.started);
    EXPECT_EQ(hub.GameShown(), c.started);
    // After yes the store holds package 0 and level 1; after no it still holds the seeded -1 and
    // 12.
    EXPECT_EQ(hub.StoredInt("selectedPackage"), c.started ? 0 : -1);
    EXPECT_EQ(hub.StoredInt("savedLevel"), c.started ? 1 : 12);
  }
}

TEST_F(ShopTest, TheBackKeyWaitsWhileTheQuestionIsOpen) {
  OpenOnPackage1WithCoins(test_support::screens::kPrice1);
  TapInFrame(packageMenu.buyButton);
  std::size_t mark = Mark();
  Back();
  EXPECT_TRUE(ShopShown());
  // The press is dropped, not kept: otherwise the shop would close by itself as soon as the
  // question was answered.
  EXPECT_FALSE(packageMenu.escape);
  EXPECT_EQ(EffectsSince(mark), std::vector<int>{});

  // Once the question is gone, the same key leaves the shop.
  TapDialog(1);
  mark = Mark();
  Back();
  EXPECT_FALSE(ShopShown());
  EXPECT_TRUE(MenuShown());
  EXPECT_EQ(EffectsSince(mark), std::vector<int>{1});
  // The main menu comes back during this very press, and one press must not close the shop and
  // then quit as well.
  EXPECT_FALSE(QuitSince(mark)) << "the hidden main menu ignores the press";
}

TEST_F(ShopTest, TheBackButtonReturnsToTheMenu) {
  Open();
  const std::size_t mark = Mark();
  // The shop's way back is a button that belongs to gameplay, not to the package menu.
  Tap(gameplay.menuButton);
  EXPECT_FALSE(ShopShown());
  EXPECT_TRUE(MenuShown());
  EXPECT_EQ(EffectsSince(mark), std::vector<int>{1});
}

}  // namespace
