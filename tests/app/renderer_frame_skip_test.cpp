// A frame the renderer leaves out as unchanged must show what drawing it would have shown: the
// game is walked through every screen twice, with unchanged frames skipped and with every frame
// drawn, and the screen of each frame is compared. A picture whose pixels change without a new
// version would leave a stale frame on the screen here.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/gameplay.h"
#include "layout_session.h"
#include "menus/message_box.h"
#include "menus/message_dialog.h"
#include "state/globals.h"
#include "support/board_solver.h"

namespace {

struct Frame {
  std::string step;
  std::uint64_t hash = 0;
};

std::uint64_t HashOf(const std::vector<std::uint32_t>& pixels) {
  std::uint64_t hash = 1469598103934665603u;  // FNV-1a over the pixels
  for (std::uint32_t p : pixels) hash = (hash ^ p) * 1099511628211u;
  return hash;
}

// Every screen of a play: the menus and their windows, the game screen before PLAY, the help,
// the pause question, the descent to its end, the window that follows and what it leads to.
class Walk {
 public:
  explicit Walk(LaidOutScene& scene) : scene_(scene) {
    scene_.afterFrame = [this] {
      frames_.push_back({step_, HashOf(scene_.SdlRenderer().ReadScreenPixels())});
    };
  }

  std::vector<Frame> Play() {
    Step("main menu", 30);
    Tap("help.helpButton", "main menu help");
    Tap("help.closeButton", "main menu again");
    Tap("mainMenu.optionsButton", "options");
    Tap("gameplay.menuButton", "back from the options");
    Tap("mainMenu.packageButton", "shop");
    Tap("packageMenu.package[1].button", "second package");
    Tap("packageMenu.buyButton", "buy question");
    Tap("messageDialog.button[1]", "shop after the question");
    Tap("packageMenu.package[0].button", "first package");
    Tap("gameplay.menuButton", "back from the shop");
    Tap("mainMenu.newGameButton", "game before PLAY");
    Tap("help.helpButton", "game help");
    Tap("help.closeButton", "game again");
    Tap("gameplay.menuButton", "pause question");
    Tap("messageDialog.button[1]", "game after the question");
    DrawWinningRungs();
    Tap("gameplay.playButton", "descent");
    for (int frames = 0; frames < 600; frames += 10) {
      Step("descent", 10);
      if (scene_.Scene().messageBox->IsVisible() || scene_.Scene().messageDialog->GetResult() == -1)
        break;
    }
    Step("end of the level", 30);
    // The window of the level's end: a victory's message or a defeat's question.
    if (scene_.Scene().messageBox->IsVisible()) {
      Tap("messageBox.button", "next level");
    } else {
      Tap("messageDialog.button[0]", "after the defeat");
    }
    return frames_;
  }

 private:
  void Step(const std::string& step, int frames) {
    step_ = step;
    scene_.RunFrames(frames);
  }
  void Tap(const std::string& path, const std::string& step) {
    step_ = step;
    scene_.Tap(path);
    scene_.RunFrames(10);
  }

  // The rungs that win the level, spaced down the columns from their top: each is kept in the
  // board's picture, read from the screen.
  void DrawWinningRungs() {
    step_ = "rungs";
    const test_support::Columns& columns = scene_.Scene().gameplay->lineDrawnHeader;
    const std::vector<int> rungs = test_support::WinningRungs(columns);
    const GUIClass::Rectangle& strip = columns.front().line;
    const float step = static_cast<float>(strip.realHeight) / static_cast<float>(rungs.size() + 2);
    float y = static_cast<float>(strip.realTop);
    for (int c : rungs) {
      y += step;
      scene_.Drag({columns[static_cast<std::size_t>(c)].line.CenterX(), y},
                  {columns[static_cast<std::size_t>(c) + 1].line.CenterX(), y});
    }
    scene_.RunFrames(10);
  }

  LaidOutScene& scene_;
  std::string step_;
  std::vector<Frame> frames_;
};

class FrameSkipTest : public testing::TestWithParam<ScreenSize> {
 protected:
  // Long frames: the descent is over in a few dozen.
  static constexpr float kFrameTime = 0.1f;

  // The walk's frames, with unchanged frames skipped or every frame drawn; the frames skipped.
  std::vector<Frame> Walked(bool skip, long* skipped) {
    std::string error;
    std::unique_ptr<LaidOutScene> scene =
        LaidOutScene::Open(GetParam().width, GetParam().height, &error, kFrameTime);
    EXPECT_TRUE(scene) << error;
    if (!scene) return {};
    scene->SdlRenderer().SetSkipUnchanged(skip);
    const std::vector<Frame> frames = Walk(*scene).Play();
    *skipped = scene->SdlRenderer().FramesSkipped();
    return frames;
  }
};

TEST_P(FrameSkipTest, EveryFrameShowsWhatDrawingItShows) {
  long skipped = 0, skippedWithout = 0;
  const std::vector<Frame> skipping = Walked(true, &skipped);
  const std::vector<Frame> drawing = Walked(false, &skippedWithout);
  ASSERT_EQ(skipping.size(), drawing.size());
  ASSERT_FALSE(skipping.empty());
  // The walk holds frames to skip, and the one drawn in full skips none.
  EXPECT_GT(skipped, 0);
  EXPECT_EQ(skippedWithout, 0);
  int differing = 0;
  for (std::size_t i = 0; i < skipping.size() && differing < 5; ++i) {
    if (skipping[i].hash == drawing[i].hash) continue;
    ++differing;
    ADD_FAILURE() << "frame " << i << " (" << skipping[i].step << ") differs from the frame "
                  << "drawn in full (" << drawing[i].step << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, FrameSkipTest,
                         testing::Values(ScreenSize{960, 540}, ScreenSize{1200, 540}), SizeName);

}  // namespace
