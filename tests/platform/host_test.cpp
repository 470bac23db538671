/*
 * Checks the order in which Host calls its components' hooks, what the GUI reports during each
 * event, and how components that destroy themselves or each other drop out. Probe components write
 * each call to a shared log, and the tests compare that log with the exact sequence expected.
 * Input goes into the TouchTracker first; its BeginFrame must then run before Host::RunFrame,
 * which plays the frame.
 */
#include "platform/host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/gui.h"
#include "platform/touch_tracker.h"
#include "support/recording_renderer.h"

namespace platform {
namespace {

using Log = std::vector<std::string>;

std::string EventName(GuiEventType type) {
  switch (type) {
    case GuiEventType::Layout:
      return "layout";
    case GuiEventType::MouseDown:
      return "down";
    case GuiEventType::MouseDrag:
      return "drag";
    case GuiEventType::MouseUp:
      return "up";
    case GuiEventType::KeyDown:
      return "key";
    case GuiEventType::Repaint:
      return "repaint";
    case GuiEventType::Used:
      return "used";
  }
  // Reached only by a value outside the cases above.
  return "?";
}

// Writes every hook call to a shared log; can destroy itself in a chosen hook.
class Probe : public Component {
 public:
  // The log and the GUI are held by reference, so both must outlive the probe.
  Probe(std::string name, Log& log, Gui& gui) : name_(std::move(name)), log_(log), gui_(gui) {}

  void Init() override { Hook("Init"); }
  void Tick() override { Hook("Tick"); }
  void LateTick() override { Hook("LateTick"); }
  void DrawGui() override { Hook("DrawGui " + EventName(gui_.EventType())); }

  // Matched as a prefix of the hook's text: "DrawGui" fits "DrawGui layout", so the probe goes at
  // its first GUI event, while "Tick" does not fit "LateTick".
  std::string destroyIn;

 private:
  void Hook(const std::string& what) {
    log_.push_back(name_ + " " + what);
    // The call is logged before the probe destroys itself, so the fatal hook still shows. An empty
    // prefix matches every text, hence the second test: without it each ordinary probe would go in
    // its first hook.
    if (what.rfind(destroyIn, 0) == 0 && !destroyIn.empty()) Destroy();
  }

  std::string name_;
  Log& log_;
  Gui& gui_;
};

// Records what the GUI reports in each event.
class EventProbe : public Component {
 public:
  EventProbe(Log& log, Gui& gui, RecordingRenderer& renderer)
      : log_(log), gui_(gui), renderer_(renderer) {}

  void DrawGui() override {
    const Vec2 p = gui_.MousePosition();
    // The event name is followed by the pointer cut to whole pixels, as in "down 10,20".
    std::string line = EventName(gui_.EventType()) + " " + std::to_string(int(p.x)) + "," +
                       std::to_string(int(p.y));
    if (!gui_.EventKey().empty()) line += " " + std::string(gui_.EventKey());
    // Between BeginFrame and EndFrame of the renderer?
    if (renderer_.FramesBegun() > renderer_.FramesEnded()) line += " [frame]";
    log_.push_back(line);
  }

 private:
  Log& log_;
  Gui& gui_;
  RecordingRenderer& renderer_;
};

// Members are built in the order declared, so the renderer must precede the GUI, and both must
// precede the host. Destruction runs backwards, so the host goes before the log its probes write
// to.
class HostTest : public ::testing::Test {
 protected:
  std::shared_ptr<Probe> Make(const std::string& name) {
    return std::make_shared<Probe>(name, log, gui);
  }
  // Pointer and key calls made before this belong to the frame it plays.
  void Frame() {
    input.BeginFrame(renderer.ScreenHeight());
    host.RunFrame();
  }

  Log log;
  RecordingRenderer renderer{200, 100};
  Gui gui{renderer};
  TouchTracker input;
  Host host{gui, input, renderer};
};

TEST_F(HostTest, InitRunsInCreationOrderWithInitLastAtTheEnd) {
  // Added first with the flag set, yet initialised after the other two.
  host.Add(Make("menu"), true);
  host.Add(Make("a"));
  host.Add(Make("b"));
  host.InitAll();
  EXPECT_EQ(log, (Log{"a Init", "b Init", "menu Init"}));
}

TEST_F(HostTest, FrameRunsTicksThenLateTicksThenEventsInDrawOrder) {
  auto a = Make("a");
  auto b = Make("b");
  auto c = Make("c");
  host.Add(a);
  host.Add(b);
  host.Add(c);
  host.SetDrawOrder({c.get(), a.get()});  // b is left out: it draws after the listed ones
  host.InitAll();
  // Drops the Init entries, so that only the frame's own calls are compared.
  log.clear();
  input.PointerDown({10, 20});
  Frame();
  // All components see one event before the next event starts. Ticks keep the order of adding;
  // only the GUI events follow the draw order.
  EXPECT_EQ(log, (Log{"a Tick", "b Tick", "c Tick", "a LateTick", "b LateTick", "c LateTick",
                      "c DrawGui layout", "a DrawGui layout", "b DrawGui layout", "c DrawGui down",
                      "a DrawGui down", "b DrawGui down", "c DrawGui repaint", "a DrawGui repaint",
                      "b DrawGui repaint"}));
}

TEST_F(HostTest, EventsCarryPointerAndKeyAndRepaintLiesInsideTheRendererFrame) {
  host.Add(std::make_shared<EventProbe>(log, gui, renderer));
  host.InitAll();

  input.PointerDown({10, 20});
  Frame();
  input.KeyDown("escape");
  input.PointerMove({30, 40});
  input.PointerMove({35, 45});
  input.PointerUp({50, 60});
  Frame();
  Frame();
  input.PointerMove({70, 80});  // a pointer that moves without a press
  Frame();
  // Four frames. In the second, the key event still has the pointer at 10,20, where it was when
  // the key went down, and each move yields its own drag. The last two have only layout and
  // repaint, since a move without a press makes no event.
  EXPECT_EQ(log, (Log{"layout 10,20", "down 10,20", "repaint 10,20 [frame]",
                      // the layout event already sees where the touch is in this frame
                      "layout 50,60", "key 10,20 escape", "drag 30,40", "drag 35,45", "up 50,60",
                      // lifted, the touch points nowhere, so that no control stays lit there
                      "repaint -1000000000,-1000000000 [frame]", "layout -1000000000,-1000000000",
                      "repaint -1000000000,-1000000000 [frame]", "layout -1000000000,-1000000000",
                      "repaint -1000000000,-1000000000 [frame]"}));
  EXPECT_EQ(renderer.FramesBegun(), 4);
  EXPECT_EQ(renderer.FramesEnded(), 4);
}

TEST_F(HostTest, ComponentThatDestroysItselfGetsNoFurtherHooks) {
  struct Case {
    const char* hook;
    Log expected;
  };
  // Both probes get Init before any Tick. In the last case "gone" leaves during layout, so it
  // misses the repaint of that same frame.
  const Case cases[] = {
      {"Init",
       {"gone Init", "stay Init", "stay Tick", "stay LateTick", "stay DrawGui layout",
        "stay DrawGui repaint"}},
      {"Tick",
       {"gone Init", "stay Init", "gone Tick", "stay Tick", "stay LateTick", "stay DrawGui layout",
        "stay DrawGui repaint"}},
      {"DrawGui",
       {"gone Init", "stay Init", "gone Tick", "stay Tick", "gone LateTick", "stay LateTick",
        "gone DrawGui layout", "stay DrawGui layout", "stay DrawGui repaint"}},
  };
  for (const Case& c : cases) {
    // Each case builds its own log, GUI and host, so nothing carries over from the case before.
    Log caseLog;
    RecordingRenderer r(200, 100);
    Gui g(r);
    TouchTracker in;
    Host h(g, in, r);
    auto gone = std::make_shared<Probe>("gone", caseLog, g);
    gone->destroyIn = c.hook;
    // Watches without owning. The move below hands over the test's only strong reference, so an
    // expired pointer proves that the host has let go.
    std::weak_ptr<Probe> watch = gone;
    h.Add(std::move(gone));
    auto stay = std::make_shared<Probe>("stay", caseLog, g);
    h.Add(stay);
    // The draw order takes raw pointers, so the entry for "gone" stays behind after that component
    // is freed.
    h.SetDrawOrder({watch.lock().get(), stay.get()});
    h.InitAll();
    in.BeginFrame(100);
    h.RunFrame();
    EXPECT_EQ(caseLog, c.expected) << c.hook;
    EXPECT_TRUE(watch.expired()) << c.hook << ": the host still holds it";
    EXPECT_EQ(h.Components().size(), 1u) << c.hook;

    // Later frames run on without it, the stale draw-order entry included.
    caseLog.clear();
    in.BeginFrame(100);
    h.RunFrame();
    EXPECT_EQ(caseLog,
              (Log{"stay Tick", "stay LateTick", "stay DrawGui layout", "stay DrawGui repaint"}))
        << c.hook;
  }
}

TEST_F(HostTest, ComponentDestroyedByAnotherBeforeItsInitIsSkipped) {
  class Killer : public Component {
   public:
    // Keeps a plain reference, which stays valid because the test's own pointer holds the victim.
    explicit Killer(Component& victim) : victim_(victim) {}
    void Init() override { victim_.Destroy(); }

   private:
    Component& victim_;
  };
  auto victim = Make("victim");
  // The killer is added first, so its Init runs before the victim's turn comes.
  host.Add(std::make_shared<Killer>(*victim));
  host.Add(victim);
  host.InitAll();
  // Killer logs nothing, so an entry here could only come from the victim. The host drops the
  // victim even though the test still owns it.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(host.Components().size(), 1u);
}

}  // namespace
}  // namespace platform
