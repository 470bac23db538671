/*
 * Feeds pointer and key input to a TouchTracker and checks how it is dealt out over frames. Input
 * queues up until BeginFrame takes as much of it as one frame may show, and the reads that follow
 * describe that frame. Most tests turn each frame into one line of text and compare it with the
 * line expected, so phase, position, delta and the order of events are checked together. Touch
 * positions count y from the bottom of the screen, while events keep the y that was fed in.
 */
#include "platform/touch_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// A touch's y is this height minus the y fed in: a press at y 30 reads as 70.
constexpr int kHeight = 100;

// One frame as a line: "none" or "PHASE x,y d=dx,dy", then the frame's events.
std::string Describe(const TouchTracker& t) {
  std::string out;
  if (t.TouchCount() == 0) {
    out = "none";
  } else {
    const Touch touch = t.GetTouch(0);
    // Indexed by the phase's numeric value, so the names must stay in the order of the enum.
    const char* phases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    out = std::string(phases[static_cast<int>(touch.phase)]) + " " +
          std::to_string(int(touch.position.x)) + "," + std::to_string(int(touch.position.y)) +
          " d=" + std::to_string(int(touch.deltaPosition.x)) + "," +
          std::to_string(int(touch.deltaPosition.y));
  }
  const char* types[] = {"Down", "Drag", "Up", "Key"};
  for (const PointerEvent& e : t.FrameEvents()) {
    out += std::string(" | ") + types[static_cast<int>(e.type)] + " " +
           std::to_string(int(e.position.x)) + "," + std::to_string(int(e.position.y));
    if (!e.key.empty()) out += " " + std::string(e.key);
  }
  return out;
}

// Moves the tracker on by `count` frames, so a second call carries on where the first one stopped.
std::vector<std::string> Frames(TouchTracker& t, int count) {
  std::vector<std::string> frames;
  for (int i = 0; i < count; ++i) {
    t.BeginFrame(kHeight);
    frames.push_back(Describe(t));
  }
  return frames;
}

using Lines = std::vector<std::string>;

TEST(TouchTracker, ReportsPhasesWithYFromTheBottomAndUpwardDelta) {
  TouchTracker t;
  t.PointerDown({10, 30});
  EXPECT_EQ(Frames(t, 1), (Lines{"Began 10,70 d=0,0 | Down 10,30"}));
  EXPECT_EQ(Frames(t, 1), (Lines{"Stationary 10,70 d=0,0"}));
  t.PointerMove({12, 25});  // up the screen: positive delta y
  t.PointerMove({15, 20});
  EXPECT_EQ(Frames(t, 1), (Lines{"Moved 15,80 d=5,10 | Drag 12,25 | Drag 15,20"}));
  t.PointerMove({20, 20});
  t.PointerMove({15, 20});  // back where it was: no movement in sum
  EXPECT_EQ(Frames(t, 1), (Lines{"Stationary 15,80 d=0,0 | Drag 20,20 | Drag 15,20"}));
  // The release moves the touch too: from 15,80 to 18,76 is d=3,-4, reported with Ended and not in
  // a Moved frame before it.
  t.PointerUp({18, 24});
  EXPECT_EQ(Frames(t, 2), (Lines{"Ended 18,76 d=3,-4 | Up 18,24", "none"}));
  EXPECT_FALSE(t.HasPendingInput());
}

TEST(TouchTracker, InputWithinOneFrameIsSpreadSoThatNoPhaseIsLost) {
  struct Case {
    const char* name;
    void (*feed)(TouchTracker&);
    Lines frames;
  };
  const Case cases[] = {
      {"tap",
       [](TouchTracker& t) {
         t.PointerDown({5, 10});
         t.PointerUp({5, 10});
       },
       {"Began 5,90 d=0,0 | Down 5,10", "Ended 5,90 d=0,0 | Up 5,10", "none"}},
      {"drag",
       [](TouchTracker& t) {
         // The press has its frame to itself; the move and the release share the next, so the
         // delta there is the whole way, 40 - 5 = 35.
         t.PointerDown({5, 10});
         t.PointerMove({25, 10});
         t.PointerUp({40, 10});
       },
       {"Began 5,90 d=0,0 | Down 5,10", "Ended 40,90 d=35,0 | Drag 25,10 | Up 40,10", "none"}},
      {"two taps",
       [](TouchTracker& t) {
         t.PointerDown({1, 1});
         t.PointerUp({1, 1});
         // A new press waits until one frame without a touch has passed after Ended.
         t.PointerDown({2, 2});
         t.PointerUp({3, 3});
       },
       {"Began 1,99 d=0,0 | Down 1,1", "Ended 1,99 d=0,0 | Up 1,1", "none",
        "Began 2,98 d=0,0 | Down 2,2", "Ended 3,97 d=1,-1 | Up 3,3", "none"}},
      {"stray release and hover before a press",
       [](TouchTracker& t) {
         t.PointerUp({9, 9});
         t.PointerMove({8, 8});
         t.PointerDown({7, 7});
       },
       {"Began 7,93 d=0,0 | Down 7,7", "Stationary 7,93 d=0,0"}},
      {"second press while held moves the one touch",
       [](TouchTracker& t) {
         t.PointerDown({1, 1});
         t.PointerDown({4, 5});
       },
       {"Began 1,99 d=0,0 | Down 1,1", "Moved 4,95 d=3,-4 | Drag 4,5"}},
  };
  for (const Case& c : cases) {
    TouchTracker t;
    c.feed(t);
    // Runs just as many frames as the case lists, so anything the tracker would report later is
    // not checked.
    EXPECT_EQ(Frames(t, static_cast<int>(c.frames.size())), c.frames) << c.name;
  }
}

TEST(TouchTracker, KeysKeepTheirPlaceAmongPointerInput) {
  TouchTracker t;
  t.KeyDown("escape");
  t.PointerDown({1, 1});
  t.PointerUp({1, 1});
  t.KeyDown("escape");  // arrived after the release: it waits for the frame after Ended
  t.PointerDown({2, 2});
  t.KeyDown("x");  // behind a press that must wait a frame
  EXPECT_EQ(Frames(t, 4),
            (Lines{"Began 1,99 d=0,0 | Key 0,0 escape | Down 1,1", "Ended 1,99 d=0,0 | Up 1,1",
                   // after the lift the pointer is nowhere, and so is the key's event
                   "none | Key -1000000000,-1000000000 escape", "Began 2,98 d=0,0 | Down 2,2"}));
  // Nothing queued behind a press joins the press's frame, so "x" comes only in the fifth.
  EXPECT_FALSE(t.GetKeyDown("x"));
  Frames(t, 1);
  EXPECT_TRUE(t.GetKeyDown("x"));
  EXPECT_FALSE(t.GetKeyDown("escape"));
}

TEST(TouchTracker, EveryReadWithinAFrameAnswersTheSame) {
  TouchTracker t;
  t.KeyDown("escape");
  t.PointerDown({3, 4});
  t.BeginFrame(kHeight);
  // Reading uses nothing up: only BeginFrame changes the answers.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(t.GetKeyDown("escape"));
    EXPECT_EQ(t.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(t.FrameEvents().size(), 2u);
  }
  EXPECT_EQ(t.GetTouch(1).phase, TouchPhase::Stationary);  // there is no second touch
  EXPECT_EQ(t.GetTouch(1).position, (Vec2{0, 0}));
  t.BeginFrame(kHeight);
  // A key counts as down for one frame, with no release to feed in.
  EXPECT_FALSE(t.GetKeyDown("escape"));
  EXPECT_TRUE(t.FrameEvents().empty());
}

}  // namespace
}  // namespace platform
