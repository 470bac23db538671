/*
 * Feeds hand-made SDL events and window sizes to the letterbox arithmetic and the input
 * translator, without opening a window. An event goes through SdlInput::Handle, which maps its
 * position to screen pixels and passes presses and keys to a TouchTracker; BeginFrame then moves
 * the tracker on one frame, and the tests read the phase, position or key of that frame. The order
 * matters: the mapping is set first, events are fed next, and their effect shows only after a
 * BeginFrame. The letterbox tests call plain functions and share no state.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/gui/gui.h"
#include "platform/keyboard_play.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_input.h"
#include "platform/touch_tracker.h"
#include "support/recording_renderer.h"

namespace platform::sdl {
namespace {

// The smaller of the two ratios sets the scale. For 640x480 these are 0.5 and 0.67, so the picture
// is 640x360 and the 120 spare rows split into 60 above and 60 below. An output without width
// gives an empty rectangle, while 1x1 still gets one pixel.
TEST(LetterboxTest, FitsTheScreenCentredWithItsShapeKept) {
  struct Case {
    int outputWidth, outputHeight;
    RectI expected;
  } cases[] = {
      {1280, 720, {0, 0, 1280, 720}},
      {1920, 720, {320, 0, 1280, 720}},
      {1280, 1000, {0, 140, 1280, 720}},
      {640, 360, {0, 0, 640, 360}},
      {640, 480, {0, 60, 640, 360}},
      {2560, 1440, {0, 0, 2560, 1440}},
      {0, 720, {}},
      {1, 1, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LetterboxRect(1280, 720, c.outputWidth, c.outputHeight), c.expected)
        << c.outputWidth << "x" << c.outputHeight;
  }
  // A screen without width has no shape to keep, so the result is empty and nothing is divided by
  // zero.
  EXPECT_EQ(LetterboxRect(0, 720, 1280, 720), RectI{});
}

// What the present paints: the bars and the frame together cover every output pixel once.
TEST(LetterboxTest, BarsAndFrameCoverTheOutputOnce) {
  // Some sizes do not come out even: 17 columns call for 9.56 rows, and the rounding must neither
  // leave a row bare nor paint one twice.
  const struct {
    int width, height;
  } outputs[] = {{16, 9}, {24, 9}, {16, 14}, {17, 10}, {25, 11}, {3, 40}, {1, 1}};
  for (const auto& output : outputs) {
    const RectI box = LetterboxRect(16, 9, output.width, output.height);
    std::vector<int> covered(static_cast<std::size_t>(output.width * output.height), 0);
    auto paint = [&](const RectI& r) {
      for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
          // Guards the index below. Inside the lambda a failed ASSERT leaves only the lambda, not
          // the test.
          ASSERT_TRUE(x >= 0 && y >= 0 && x < output.width && y < output.height) << x << "," << y;
          ++covered[static_cast<std::size_t>(y * output.width + x)];
        }
      }
    };
    paint(box);
    for (const RectI& bar : LetterboxBars(box, output.width, output.height)) paint(bar);
    // A 0 is a pixel left unpainted, a 2 is one where the frame and a bar, or two bars, overlap.
    for (int count : covered) ASSERT_EQ(count, 1) << output.width << "x" << output.height;
  }
  // With no frame to show, the first bar alone has to cover the whole output.
  const auto none = LetterboxBars(RectI{}, 20, 10);
  EXPECT_EQ(none[0], (RectI{0, 0, 20, 10}));
}

// A point is scaled from the window to the output, moved by the corner of the letterbox and scaled
// to the screen. The centre of the shrunk window, (320, 240), loses the 60 rows of the top bar and
// is doubled: (640, 360). Points over a bar are held to the picture's edge, and a window of no
// size gives the origin.
TEST(LetterboxTest, PointerPositionsMapBackToScreenPixels) {
  struct Case {
    const char* name;
    Vec2 point, windowSize, outputSize, expected;
  } cases[] = {
      {"same size", {100, 200}, {1280, 720}, {1280, 720}, {100, 200}},
      {"high-DPI output", {100, 50}, {640, 360}, {1280, 720}, {200, 100}},
      {"pillarbox left edge", {320, 0}, {1920, 720}, {1920, 720}, {0, 0}},
      {"pillarbox far corner", {1600, 720}, {1920, 720}, {1920, 720}, {1280, 720}},
      {"over the left bar", {100, 10}, {1920, 720}, {1920, 720}, {0, 10}},
      {"shrunk window centre", {320, 240}, {640, 480}, {640, 480}, {640, 360}},
      {"over the top bar", {0, 30}, {640, 480}, {640, 480}, {0, 0}},
      {"minimised window", {10, 10}, {0, 0}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowToScreen(c.point, c.windowSize, c.outputSize, 1280, 720), c.expected) << c.name;
  }
}

// The touch phase of the tracker's current frame, "-" for a frame without touch.
std::string PhaseOf(const TouchTracker& tracker) {
  if (tracker.TouchCount() == 0) return "-";
  // The phase's value is the index here, so the names must stay in the order of TouchPhase.
  static const char* kNames[] = {"began", "moved", "stationary", "ended", "canceled"};
  return kNames[static_cast<int>(tracker.GetTouch(0).phase)];
}

class SdlInputTest : public ::testing::Test {
 protected:
  static constexpr int kHeight = 720;

  SdlInputTest() : input_(tracker_, [this] { ++quits_; }) {
    // A window of half the screen's size in points on a double-density output.
    input_.SetMapping({{640, 360}, {1280, 720}, 1280, kHeight});
  }

  // A `which` of SDL_TOUCH_MOUSEID marks a mouse event that SDL made up from a finger; 0 stands
  // for a real mouse.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                         Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union whose motion and button members are laid out differently, so only the
    // member that goes with the type may be filled.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
      e.button.which = which;
    }
    return e;
  }

  // Positions are fractions of the window from 0 to 1. Every finger is on the same touch device,
  // so `id` alone tells them apart.
  static SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  static SDL_Event Key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
  }

  void Feed(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) input_.Handle(e);
  }

  // The touch phases of the next frames.
  std::vector<std::string> Frames(int count) {
    std::vector<std::string> phases;
    for (int i = 0; i < count; ++i) {
      tracker_.BeginFrame(kHeight);
      phases.push_back(PhaseOf(tracker_));
    }
    return phases;
  }

  // Declared before input_, which is built on it and must be destroyed first.
  TouchTracker tracker_;
  int quits_ = 0;
  SdlInput input_;
};

TEST_F(SdlInputTest, LeftMouseButtonIsTheTouchAtScreenPixels) {
  Feed({Mouse(SDL_MOUSEBUTTONDOWN, 100, 50)});
  tracker_.BeginFrame(kHeight);
  ASSERT_EQ(tracker_.TouchCount(), 1);
  EXPECT_EQ(tracker_.GetTouch(0).phase, TouchPhase::Began);
  // Points doubled into pixels; touches count y from the bottom edge.
  EXPECT_EQ(tracker_.GetTouch(0).position, (Vec2{200, kHeight - 100}));
  ASSERT_EQ(tracker_.FrameEvents().size(), 1u);
  EXPECT_EQ(tracker_.FrameEvents()[0].position, (Vec2{200, 100}));

  Feed({Mouse(SDL_MOUSEMOTION, 110, 50)});
  EXPECT_EQ(Frames(1), (std::vector<std::string>{"moved"}));
  EXPECT_EQ(tracker_.GetTouch(0).deltaPosition, (Vec2{20, 0}));
  Feed({Mouse(SDL_MOUSEBUTTONUP, 120, 60)});
  EXPECT_EQ(Frames(1), (std::vector<std::string>{"ended"}));
  // (120, 60) doubles to (240, 120), and 120 from the top is 600 from the bottom.
  EXPECT_EQ(tracker_.GetTouch(0).position, (Vec2{240, kHeight - 120}));
  EXPECT_EQ(Frames(1), (std::vector<std::string>{"-"}));
}

TEST_F(SdlInputTest, OnlyOnePressHoldsTheTouch) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> frames;
  } cases[] = {
      {"mouse echo of a finger",
       {Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
       {"-"}},
      {"right button", {Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)}, {"-"}},
      {"motion without a press", {Mouse(SDL_MOUSEMOTION, 10, 10)}, {"-"}},
      {"finger",
       {Finger(SDL_FINGERDOWN, 0.5f, 0.5f), Finger(SDL_FINGERUP, 0.5f, 0.5f)},
       {"began", "ended", "-"}},
      {"second finger is ignored",
       {Finger(SDL_FINGERDOWN, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2),
        Finger(SDL_FINGERUP, 0.1f, 0.1f, 2)},
       {"began", "stationary"}},
      {"mouse while a finger holds",
       {Finger(SDL_FINGERDOWN, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 10, 10),
        Mouse(SDL_MOUSEBUTTONUP, 10, 10)},
       {"began", "stationary"}},
      {"finger while the mouse holds",
       {Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), Finger(SDL_FINGERDOWN, 0.5f, 0.5f),
        Finger(SDL_FINGERUP, 0.5f, 0.5f)},
       {"began", "stationary"}},
  };
  for (const Case& c : cases) {
    // A fresh pair for each case, because some cases end with the press still held and would block
    // the next one's.
    TouchTracker tracker;
    SdlInput input(tracker, {});
    input.SetMapping({{640, 360}, {1280, 720}, 1280, kHeight});
    for (const SDL_Event& e : c.events) input.Handle(e);
    std::vector<std::string> frames;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      tracker.BeginFrame(kHeight);
      frames.push_back(PhaseOf(tracker));
    }
    EXPECT_EQ(frames, c.frames) << c.name;
  }
}

TEST_F(SdlInputTest, FingerPositionsAreFractionsOfTheWindow) {
  Feed({Finger(SDL_FINGERDOWN, 0.25f, 0.5f)});
  tracker_.BeginFrame(kHeight);
  ASSERT_EQ(tracker_.TouchCount(), 1);
  EXPECT_EQ(tracker_.GetTouch(0).position, (Vec2{320, 360}));
}

TEST_F(SdlInputTest, EscapeAndThePhoneBackKeyAreTheBackKey) {
  struct Case {
    SDL_Keycode sym;
    Uint8 repeat;
    bool back;
  } cases[] = {{SDLK_ESCAPE, 0, true},
               {SDLK_AC_BACK, 0, true},
               {SDLK_ESCAPE, 1, false},
               {SDLK_SPACE, 0, false}};
  // The repeated Escape comes after two real presses, so it also shows that a key press does not
  // outlast its frame.
  for (const Case& c : cases) {
    Feed({Key(c.sym, c.repeat)});
    tracker_.BeginFrame(kHeight);
    EXPECT_EQ(tracker_.GetKeyDown("escape"), c.back) << c.sym << " repeat " << int{c.repeat};
  }
}

TEST(SdlKeyNames, TheKeysOfTheKeyboardsPlayHaveTheirNamesAndNoOtherKeyHasOne) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    const char* name;
  } cases[] = {{SDLK_TAB, KMOD_NONE, "tab"},
               {SDLK_TAB, KMOD_LSHIFT, "shift+tab"},
               {SDLK_TAB, KMOD_RSHIFT, "shift+tab"},
               {SDLK_LEFT, KMOD_NONE, "left"},
               {SDLK_RIGHT, KMOD_NONE, "right"},
               {SDLK_UP, KMOD_NONE, "up"},
               {SDLK_DOWN, KMOD_NONE, "down"},
               {SDLK_RETURN, KMOD_NONE, "enter"},
               {SDLK_KP_ENTER, KMOD_NONE, "enter"},
               {SDLK_SPACE, KMOD_NONE, "space"},
               {SDLK_p, KMOD_NONE, "p"},
               {SDLK_ESCAPE, KMOD_NONE, "escape"},
               {SDLK_AC_BACK, KMOD_NONE, "escape"},
               {SDLK_q, KMOD_NONE, ""},
               {SDLK_F11, KMOD_NONE, ""}};
  for (const Case& c : cases) {
    SDL_Keysym key{};
    key.sym = c.sym;
    key.mod = c.mod;
    EXPECT_EQ(KeyName(key), c.name) << c.sym;
  }
}

// With the keyboard's play attached, its keys become touches; a held arrow repeats, a held
// Enter does not.
TEST_F(SdlInputTest, TheKeyboardsPlayTakesItsKeysAndAHeldArrowRepeats) {
  platform::RecordingRenderer renderer(1280, kHeight);
  Gui gui(renderer);
  KeyboardPlay play(tracker_, gui);
  input_.SetKeyboard(&play);
  const Style style;
  auto repaint = [&] {
    play.BeforeFrame();
    gui.BeginEvent(GuiEventType::Repaint, {});
    gui.Button({100, 100, 80, 40}, "", style);
    gui.Button({300, 100, 80, 40}, "", style);
    gui.EndEvent();
  };
  repaint();
  Feed({Key(SDLK_TAB), Key(SDLK_RIGHT), Key(SDLK_RIGHT, 1), Key(SDLK_RETURN, 1)});
  EXPECT_EQ(Frames(1), (std::vector<std::string>{"-"})) << "a held Enter presses nothing";
  Feed({Key(SDLK_LEFT, 1), Key(SDLK_RETURN)});
  // The fresh Enter makes a whole touch by itself: no key-up is fed, and it still ends in the next
  // frame.
  EXPECT_EQ(Frames(3), (std::vector<std::string>{"began", "ended", "-"}));
  Feed({Key(SDLK_ESCAPE)});
  tracker_.BeginFrame(kHeight);
  EXPECT_TRUE(tracker_.GetKeyDown("escape"));
  // `play` is destroyed at the end of this test, before input_, so the pointer to it is taken back
  // first.
  input_.SetKeyboard(nullptr);
}

TEST_F(SdlInputTest, ClosingTheWindowAsksToQuit) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Feed({quit});
  EXPECT_EQ(quits_, 1);
}

TEST_F(SdlInputTest, LosingFocusEndsAHeldTouch) {
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // All three arrive before the first frame, yet the phases come out one a frame. The late
  // button-up finds nothing held and adds no second end.
  Feed({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), focus, Mouse(SDL_MOUSEBUTTONUP, 10, 10)});
  EXPECT_EQ(Frames(3), (std::vector<std::string>{"began", "ended", "-"}));
}

// A 4:3 window around the 16:9 screen: black bars of 60 points above and below.
TEST_F(SdlInputTest, APressOnTheBlackBarsIsNoTouchButADragMayLeaveThePicture) {
  input_.SetMapping({{640, 480}, {640, 480}, 1280, kHeight});
  Feed({Mouse(SDL_MOUSEBUTTONDOWN, 20, 30), Mouse(SDL_MOUSEBUTTONUP, 20, 30)});
  EXPECT_EQ(Frames(1), (std::vector<std::string>{"-"}));
  // 0.95 of 480 is row 456, below the picture, which ends at row 420.
  Feed({Finger(SDL_FINGERDOWN, 0.5f, 0.95f), Finger(SDL_FINGERUP, 0.5f, 0.95f)});
  EXPECT_EQ(Frames(1), (std::vector<std::string>{"-"}));

  Feed({Mouse(SDL_MOUSEBUTTONDOWN, 20, 70)});
  tracker_.BeginFrame(kHeight);
  ASSERT_EQ(tracker_.TouchCount(), 1);
  // Row 70 is 10 below the top bar; doubled, that is 20 from the top of the screen.
  EXPECT_EQ(tracker_.GetTouch(0).position, (Vec2{40, kHeight - 20}));
  Feed({Mouse(SDL_MOUSEBUTTONUP, 20, 10)});  // released over the bar: on the top edge
  tracker_.BeginFrame(kHeight);
  EXPECT_EQ(tracker_.GetTouch(0).position, (Vec2{40, kHeight}));
}

TEST_F(SdlInputTest, F11AsksToToggleFullScreenOncePerPress) {
  int toggles = 0;
  // The fixture's input has no full-screen callback, so this test builds its own on the same
  // tracker.
  SdlInput input(tracker_, {}, [&toggles] { ++toggles; });
  for (const SDL_Event& e : {Key(SDLK_F11), Key(SDLK_F11, 1), Key(SDLK_F10), Key(SDLK_F11)})
    input.Handle(e);
  // Three F11 events were fed, one of them a repeat that does not count.
  EXPECT_EQ(toggles, 2);
  tracker_.BeginFrame(kHeight);
  EXPECT_FALSE(tracker_.GetKeyDown("escape"));
}

}  // namespace
}  // namespace platform::sdl
