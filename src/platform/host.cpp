#include "platform/host.h"

#include <algorithm>
#include <utility>

#include "platform/gui/gui.h"
#include "platform/input.h"
#include "platform/renderer.h"

namespace platform {

namespace {

using ComponentList = std::vector<std::shared_ptr<Component>>;

bool Holds(const std::vector<Component*>& list, const Component* component) {
  return std::find(list.begin(), list.end(), component) != list.end();
}

GuiEventType GuiTypeOf(PointerEventType type) {
  switch (type) {
    case PointerEventType::Down:
      return GuiEventType::MouseDown;
    case PointerEventType::Drag:
      return GuiEventType::MouseDrag;
    case PointerEventType::Up:
      return GuiEventType::MouseUp;
    case PointerEventType::KeyDown:
      return GuiEventType::KeyDown;
  }
  return GuiEventType::Used;
}

}  // namespace

Host::Host(Gui& gui, Input& input, Renderer& renderer)
    : gui_(gui), input_(input), renderer_(renderer) {}

void Host::Add(std::shared_ptr<Component> component, bool initLast) {
  if (!component) return;
  // The raw pointer has to be taken before the move below empties the shared one.
  if (initLast) initLast_.push_back(component.get());
  components_.push_back(std::move(component));
}

void Host::SetDrawOrder(std::vector<Component*> order) {
  drawOrder_ = std::move(order);
}

template <typename Hook>
void Host::RunHook(const ComponentList& order, Hook hook) {
  for (const auto& component : order) {
    // Asked right before each call, so a component destroyed by an earlier hook of the same walk
    // is skipped.
    if (!component->Destroyed()) hook(*component);
  }
}

void Host::InitAll() {
  // A component added by an Init hook is not in this list, so this walk does not run its Init.
  RunHook(InitOrder(), [](Component& c) { c.Init(); });
  RemoveDestroyed();
}

void Host::RunFrame() {
  // Copies, so that the list being walked never changes under a hook; emptied after each
  // walk, so that every component lives exactly as long as without them.
  hookOrder_.assign(components_.begin(), components_.end());
  RunHook(hookOrder_, [](Component& c) { c.Tick(); });
  hookOrder_.clear();
  RemoveDestroyed();
  // Filled again so that a component added during Tick gets its LateTick in the same frame.
  hookOrder_.assign(components_.begin(), components_.end());
  RunHook(hookOrder_, [](Component& c) { c.LateTick(); });
  hookOrder_.clear();
  RemoveDestroyed();
  RunGuiEvents();
  RemoveDestroyed();
}

void Host::RunGuiEvents() {
  FillDrawOrder(drawList_);
  const ComponentList& order = drawList_;
  FollowTouch();
  RunGuiEvent(GuiEventType::Layout, pointer_, {}, order);
  for (const PointerEvent& event : input_.FrameEvents()) {
    pointer_ = event.position;
    RunGuiEvent(GuiTypeOf(event.type), pointer_, event.key, order);
  }
  FollowTouch();
  ForgetLiftedTouch();
  renderer_.BeginFrame();
  RunGuiEvent(GuiEventType::Repaint, pointer_, {}, order);
  renderer_.EndFrame();
  drawList_.clear();
}

void Host::RunGuiEvent(GuiEventType type, Vec2 pointer, std::string_view key,
                       const ComponentList& order) {
  gui_.BeginEvent(type, pointer, key);
  RunHook(order, [](Component& c) { c.DrawGui(); });
  gui_.EndEvent();
}

// While a touch is down the pointer is where the touch is.
void Host::FollowTouch() {
  if (input_.TouchCount() == 0) return;
  const Vec2 position = input_.GetTouch(0).position;
  // Touches count y from the bottom and the GUI from the top: on a screen 800 high, y 100 becomes
  // 700.
  pointer_ = {position.x, static_cast<float>(renderer_.ScreenHeight()) - position.y};
}

// A finger lifted points nowhere: no control stays lit where it left the screen (nor in the
// same place of the screen the tap opens). A press's own frames keep its position.
void Host::ForgetLiftedTouch() {
  const auto& events = input_.FrameEvents();
  if (events.empty() || events.back().type != PointerEventType::Up) return;
  pointer_ = kPointerNowhere;
}

ComponentList Host::InitOrder() const {
  ComponentList order;
  for (const auto& component : components_) {
    if (!Holds(initLast_, component.get())) order.push_back(component);
  }
  for (const auto& component : components_) {
    if (Holds(initLast_, component.get())) order.push_back(component);
  }
  return order;
}

void Host::FillDrawOrder(ComponentList& order) const {
  order.clear();
  auto place = [&order](const std::shared_ptr<Component>& component) {
    const bool placed = std::any_of(order.begin(), order.end(),
                                    [&](const auto& c) { return c.get() == component.get(); });
    if (!placed) order.push_back(component);
  };
  // Wanted pointers are only compared, never followed, and repeats count once: wanting B, B among
  // A, B, C draws B, A, C.
  for (Component* wanted : drawOrder_) {
    for (const auto& component : components_) {
      if (component.get() == wanted) place(component);
    }
  }
  for (const auto& component : components_) place(component);
}

void Host::RemoveDestroyed() {
  // Has to come first, as the two lists below are checked against what is left here.
  std::erase_if(components_, [](const auto& c) { return c->Destroyed(); });
  // Compared by address only: a listed component may already be gone.
  auto gone = [this](const Component* listed) {
    return std::none_of(components_.begin(), components_.end(),
                        [listed](const auto& c) { return c.get() == listed; });
  };
  std::erase_if(initLast_, gone);
  // A stale address could later match a new component allocated in the same place. This also drops
  // entries whose component has not been added yet.
  std::erase_if(drawOrder_, gone);
}

}  // namespace platform
