/*
 * Records the blocks and elements of a layout event, computes their rectangles, and hands these
 * out when the same calls come again in later events. Nodes lie in one flat list, parents before
 * children, and each stores the index just past its last descendant. When an outermost block
 * closes, its tree is measured from the children up and placed from the parent down, widths before
 * heights. Replay walks the list with a cursor, and a call that does not match what was recorded
 * gets an invalid slot. The end of a repaint discards the roots, so a new layout event has to come
 * first.
 */
#include <algorithm>

#include "platform/gui/layout_internal.h"

namespace platform::gui_detail {

namespace {

// Exact comparison of floats is enough here, since a repeated call is expected to pass the very
// same values.
bool SameOptions(const LayoutOptions& p, const LayoutOptions& q) {
  return p.width == q.width && p.height == q.height && p.minWidth == q.minWidth &&
         p.minHeight == q.minHeight && p.expandWidth == q.expandWidth &&
         p.expandHeight == q.expandHeight;
}

bool SamePlace(const LayoutPlace& p, const LayoutPlace& q) {
  return p.origin == q.origin && p.size == q.size;
}

// The size an element gets on an axis where it is not stacked.
float CrossSize(float min, float max, int stretch, float room) {
  // A stretching element fills the room but keeps its least size: min 120 in a room of 100 gives
  // 120. Otherwise it takes its preferred size up to the room: min 50 and max 200 give 100, while
  // max 80 gives 80.
  if (stretch >= 1) return std::max(room, min);
  return std::max(min, std::min(max, room));
}

// Fixed sizes, expansion and minimums of the options, for one axis.
void ApplyOptions(float fixed, int expand, float minimum, float* min, float* max, int* stretch) {
  // A fixed size wins over expansion. The minimum is applied last and so lifts even a fixed size:
  // 50 with a minimum of 80 becomes 80.
  if (fixed > 0.0f) {
    *min = *max = fixed;
    *stretch = 0;
  } else if (expand == 0) {
    *stretch = 0;
  } else if (expand == 1) {
    *stretch = std::max(*stretch, 1);
  }
  if (minimum > 0.0f) {
    *min = std::max(*min, minimum);
    *max = std::max(*max, *min);
  }
}

}  // namespace

// One axis of the nodes, so that stacking is written once for both directions.
struct Layout::Axis {
  // Member pointers let PlaceChildren read either the width or the height fields of a node.
  float Node::*min;
  float Node::*max;
  int Node::*stretch;
};

namespace {
// Names for the last argument of PlaceChildren: whether the axis is the one the children are
// stacked on.
constexpr bool kAlong = true;
constexpr bool kAcross = false;
}  // namespace

void Layout::BeginEvent(bool layoutEvent) {
  recording_ = layoutEvent;
  open_.clear();
  cursor_ = -1;
  if (layoutEvent) {
    // Only the count is reset; the nodes stay allocated, and Record refills them.
    nodeCount_ = 0;
    roots_.clear();
  }
  // Each recorded root can be claimed once per event.
  for (Root& root : roots_) root.used = false;
}

void Layout::EndEvent(bool repaintEvent) {
  // Blocks left open are closed while recording is still on, because EndBlock sets their end and
  // computes the root only then.
  if (recording_) {
    while (!open_.empty()) EndBlock();
  }
  recording_ = false;
  open_.clear();
  cursor_ = -1;
  // Without roots nothing can be replayed, so stale sizes do not reach the next frame.
  if (repaintEvent) roots_.clear();
}

LayoutSlot Layout::BeginBlock(LayoutKind kind, const LayoutOptions& options,
                              const LayoutPlace& place) {
  if (recording_) {
    Record(kind, options, place);
    // Record has just appended this block, so its index is the last one. The empty slot returned
    // is not valid, as sizes are unknown until the root closes.
    open_.push_back(nodeCount_ - 1);
    return {};
  }
  LayoutSlot slot = Replay(kind, options, place);
  // Remember the block's node so that its end can skip whatever its children left unread.
  open_.push_back(slot.valid ? cursor_ - 1 : -1);
  return slot;
}

void Layout::EndBlock() {
  // An end without a beginning is ignored.
  if (open_.empty()) return;
  const int index = open_.back();
  open_.pop_back();
  if (recording_) {
    // A block at index 3 with two plain elements gets end 6. Loops over children step from one end
    // to the next and so pass over grandchildren.
    nodes_[index].end = nodeCount_;
    // Inner blocks wait for the outermost one, as their room depends on the whole tree.
    if (open_.empty()) ComputeRoot(roots_.back());
    return;
  }
  // After a root the cursor is dropped, so the next call has to find a root of its own. Inside a
  // root it jumps past the closed block, which also gets replay back in step when a child did not
  // match. An unmatched block has index -1 and leaves the cursor alone.
  if (open_.empty()) {
    cursor_ = -1;
  } else if (index >= 0) {
    cursor_ = nodes_[index].end;
  }
}

LayoutSlot Layout::Space(float pixels, const LayoutPlace& place) {
  // Stays null during replay, which tells this method whether there is a node to fill. The pointer
  // is good only until the next Record, which may grow the list.
  Node* node = nullptr;
  LayoutSlot slot = Element(LayoutKind::Space, {}, place, &node);
  if (node) {
    node->space = std::max(pixels, 0.0f);
    // A space outside every block is a root by itself, and no EndBlock will compute it. The size
    // has to be stored before this.
    if (open_.empty()) ComputeRoot(roots_.back());
  }
  return slot;
}

LayoutSlot Layout::Flexible(const LayoutPlace& place) {
  Node* node = nullptr;
  LayoutSlot slot = Element(LayoutKind::Flexible, {}, place, &node);
  if (node && open_.empty()) ComputeRoot(roots_.back());
  return slot;
}

LayoutSlot Layout::Text(std::string_view text, const TextSizing& sizing,
                        const LayoutOptions& options, const LayoutPlace& place) {
  Node* node = nullptr;
  LayoutSlot slot = Element(LayoutKind::Text, options, place, &node);
  if (node) {
    // The text is copied because it may be measured only when the outermost block closes, after
    // the caller's view may have expired.
    node->text.assign(text);
    node->sizing = sizing;
    if (open_.empty()) ComputeRoot(roots_.back());
  }
  return slot;
}

LayoutSlot Layout::Element(LayoutKind kind, const LayoutOptions& options, const LayoutPlace& place,
                           Node** recorded) {
  if (recording_) {
    *recorded = &Record(kind, options, place);
    return {};
  }
  LayoutSlot slot = Replay(kind, options, place);
  // A lone element is a complete root, so the cursor must not run on into the next one.
  if (open_.empty()) cursor_ = -1;
  return slot;
}

Layout::Node& Layout::Record(LayoutKind kind, const LayoutOptions& options,
                             const LayoutPlace& place) {
  const bool top = open_.empty();
  const int index = nodeCount_++;
  // Grows the list only when this event has more nodes than any before it.
  if (index == static_cast<int>(nodes_.size())) nodes_.emplace_back();
  Node& node = nodes_[index];
  node.kind = kind;
  node.end = index + 1;
  // Tells spaces and flexible spaces which axis they work on; children of vertical blocks and
  // scroll views stack downwards.
  node.inRow = !top && nodes_[open_.back()].kind == LayoutKind::Horizontal;
  // Every input and result is reset here or when measured, since the node may hold values from an
  // earlier layout event.
  node.options = options;
  node.space = 0.0f;
  node.text.clear();
  node.sizing = TextSizing{};
  node.rect = {};
  node.content = {};
  if (top) roots_.push_back({index, kind, options, place, false});
  return node;
}

LayoutSlot Layout::Replay(LayoutKind kind, const LayoutOptions& options, const LayoutPlace& place) {
  // Outside a block, the call has to match a recorded root before the cursor means anything.
  if (open_.empty() && !StartReplayRoot(kind, options, place)) cursor_ = -1;
  if (cursor_ < 0) return {};
  // A child may not read past its parent's end, or it would be given a node of the next sibling.
  const int bound = open_.empty() || open_.back() < 0 ? nodeCount_ : nodes_[open_.back()].end;
  // A different kind means the calls differ from the layout event. The cursor then stays invalid
  // until an enclosing block that did match ends, which limits the damage to that block.
  if (cursor_ >= bound || nodes_[cursor_].kind != kind) {
    cursor_ = -1;
    return {};
  }
  const Node& node = nodes_[cursor_++];
  return {node.rect, node.content, true};
}

bool Layout::StartReplayRoot(LayoutKind kind, const LayoutOptions& options,
                             const LayoutPlace& place) {
  // The first unused match is taken, so identical roots are paired in call order. The place is
  // compared too, because a root computed for another group or size would not fit.
  for (Root& root : roots_) {
    if (root.used || root.kind != kind || !SameOptions(root.options, options) ||
        !SamePlace(root.place, place)) {
      continue;
    }
    root.used = true;
    cursor_ = root.node;
    return true;
  }
  return false;
}

// The order matters: wrapped text needs its final width from PlaceX before MeasureHeight can count
// its lines. Positions start at 0, relative to the place the root was given.
void Layout::ComputeRoot(const Root& root) {
  Node& node = nodes_[root.node];
  MeasureWidth(root.node);
  PlaceX(root.node, 0.0f, CrossSize(node.minW, node.maxW, node.stretchW, root.place.size.x));
  MeasureHeight(root.node);
  PlaceY(root.node, 0.0f, CrossSize(node.minH, node.maxH, node.stretchH, root.place.size.y));
}

void Layout::MeasureWidth(int index) {
  Node& node = nodes_[index];
  node.minW = node.maxW = 0.0f;
  node.stretchW = 0;
  float fixed = node.options.width;
  switch (node.kind) {
    case LayoutKind::Space:
      // In a column a space takes no width; MeasureHeight treats it the other way round.
      if (node.inRow) node.minW = node.maxW = node.space;
      break;
    case LayoutKind::Flexible:
      // Ranks above the 1 of expanding elements, so PlaceChildren gives spare room to flexible
      // spaces first.
      if (node.inRow) node.stretchW = 2;
      break;
    case LayoutKind::Text: {
      const float pad = static_cast<float>(node.sizing.padding.left + node.sizing.padding.right);
      const float text =
          node.sizing.font ? renderer_.MeasureText(*node.sizing.font, node.text, 0).x : 0.0f;
      node.maxW = text + pad;
      // Wrapped text can narrow down to its padding.
      node.minW = node.sizing.wordWrap ? pad : node.maxW;
      node.stretchW = node.sizing.stretchWidth ? 1 : 0;
      // The style's fixed width applies only when the options give none.
      if (!(fixed > 0.0f)) fixed = node.sizing.fixedWidth;
      break;
    }
    case LayoutKind::Vertical:
    case LayoutKind::Horizontal:
    case LayoutKind::ScrollView:
      // Blocks fill the width they are offered unless the options say otherwise.
      node.stretchW = 1;
      for (int child = index + 1; child < node.end; child = nodes_[child].end) {
        MeasureWidth(child);
        const Node& c = nodes_[child];
        if (node.kind == LayoutKind::Horizontal) {
          node.minW += c.minW;
          node.maxW += c.maxW;
        } else {
          node.minW = std::max(node.minW, c.minW);
          node.maxW = std::max(node.maxW, c.maxW);
        }
        // The highest rank among the children passes up, so a block holding a flexible space in a
        // row competes as strongly as a flexible space itself.
        node.stretchW = std::max(node.stretchW, c.stretchW);
      }
      // A scroll view can be narrower than what it holds.
      if (node.kind == LayoutKind::ScrollView) node.minW = 0.0f;
      break;
  }
  ApplyOptions(fixed, node.options.expandWidth, node.options.minWidth, &node.minW, &node.maxW,
               &node.stretchW);
}

void Layout::MeasureHeight(int index) {
  Node& node = nodes_[index];
  node.minH = node.maxH = 0.0f;
  node.stretchH = 0;
  float fixed = node.options.height;
  switch (node.kind) {
    case LayoutKind::Space:
      if (!node.inRow) node.minH = node.maxH = node.space;
      break;
    case LayoutKind::Flexible:
      if (!node.inRow) node.stretchH = 2;
      break;
    case LayoutKind::Text:
      // Reads the width that PlaceX stored, so it must not run before it.
      node.minH = node.maxH = TextHeight(node, node.rect.width);
      node.stretchH = node.sizing.stretchHeight ? 1 : 0;
      if (!(fixed > 0.0f)) fixed = node.sizing.fixedHeight;
      break;
    case LayoutKind::Vertical:
    case LayoutKind::Horizontal:
    case LayoutKind::ScrollView:
      // Unlike on the width axis, a plain block grows in height only when a child does.
      node.stretchH = node.kind == LayoutKind::ScrollView ? 1 : 0;
      for (int child = index + 1; child < node.end; child = nodes_[child].end) {
        MeasureHeight(child);
        const Node& c = nodes_[child];
        if (node.kind == LayoutKind::Horizontal) {
          node.minH = std::max(node.minH, c.minH);
          node.maxH = std::max(node.maxH, c.maxH);
        } else {
          node.minH += c.minH;
          node.maxH += c.maxH;
        }
        node.stretchH = std::max(node.stretchH, c.stretchH);
      }
      // Lets the view be squeezed below the height of its content, which is then scrolled.
      if (node.kind == LayoutKind::ScrollView) node.minH = 0.0f;
      break;
  }
  ApplyOptions(fixed, node.options.expandHeight, node.options.minHeight, &node.minH, &node.maxH,
               &node.stretchH);
}

float Layout::TextHeight(const Node& node, float width) {
  const RectOffset& pad = node.sizing.padding;
  const float padV = static_cast<float>(pad.top + pad.bottom);
  if (!node.sizing.font) return padV;
  // A wrap width of 0 stands for no wrapping, so wrapped text gets at least 1. A width of 100 with
  // paddings of 8 and 8 wraps at 84.
  const float wrap =
      node.sizing.wordWrap ? std::max(width - static_cast<float>(pad.left + pad.right), 1.0f) : 0;
  return renderer_.MeasureText(*node.sizing.font, node.text, wrap).y + padV;
}

void Layout::PlaceX(int index, float x, float width) {
  Node& node = nodes_[index];
  node.rect.x = x;
  node.rect.width = width;
  const Axis axis{&Node::minW, &Node::maxW, &Node::stretchW};
  switch (node.kind) {
    case LayoutKind::Horizontal:
      PlaceChildren(index, axis, x, width, kAlong);
      break;
    case LayoutKind::Vertical:
      PlaceChildren(index, axis, x, width, kAcross);
      break;
    case LayoutKind::ScrollView: {
      float needed = 0.0f;
      for (int child = index + 1; child < node.end; child = nodes_[child].end) {
        // Least widths are compared, so wrapping text narrows to the view instead of widening the
        // content. A view of 200 with a child that needs 260 gets content 260 wide.
        needed = std::max(needed, nodes_[child].minW);
      }
      node.content.x = std::max(width, needed);
      // Children of a scroll view start at 0, in the content's own coordinates, not at the view's
      // x.
      PlaceChildren(index, axis, 0.0f, node.content.x, kAcross);
      break;
    }
    default:
      break;
  }
}

void Layout::PlaceY(int index, float y, float height) {
  Node& node = nodes_[index];
  node.rect.y = y;
  node.rect.height = height;
  const Axis axis{&Node::minH, &Node::maxH, &Node::stretchH};
  switch (node.kind) {
    case LayoutKind::Vertical:
      PlaceChildren(index, axis, y, height, kAlong);
      break;
    case LayoutKind::Horizontal:
      PlaceChildren(index, axis, y, height, kAcross);
      break;
    case LayoutKind::ScrollView: {
      // The content fills at least the view, so flexible space can centre a short text.
      float wanted = 0.0f;
      for (int child = index + 1; child < node.end; child = nodes_[child].end) {
        // Preferred heights are summed, so the content is as tall as its children wish and none of
        // them has to shrink.
        wanted += nodes_[child].maxH;
      }
      node.content.y = std::max(height, wanted);
      PlaceChildren(index, axis, 0.0f, node.content.y, kAlong);
      break;
    }
    default:
      break;
  }
}

// Along the stacking axis every child gets its preferred size; room left over goes to the
// flexible spaces, or when there are none to the expanding children, in equal shares. When
// room is short, children shrink from their preferred towards their least size together.
void Layout::PlaceChildren(int index, const Axis& axis, float start, float length, bool along) {
  const Node& block = nodes_[index];
  // The least-size member tells the two axes apart, and `place` recurses into PlaceX or PlaceY
  // accordingly.
  const bool horizontal = axis.min == &Node::minW;
  auto place = [&](int child, float at, float size) {
    if (horizontal) {
      PlaceX(child, at, size);
    } else {
      PlaceY(child, at, size);
    }
  };
  if (!along) {
    // Across the stack every child starts at the same edge and is sized on its own.
    for (int child = index + 1; child < block.end; child = nodes_[child].end) {
      const Node& c = nodes_[child];
      place(child, start, CrossSize(c.*axis.min, c.*axis.max, c.*axis.stretch, length));
    }
    return;
  }
  float sumMin = 0.0f, sumMax = 0.0f;
  int topStretch = 0, stretchers = 0;
  for (int child = index + 1; child < block.end; child = nodes_[child].end) {
    const Node& c = nodes_[child];
    sumMin += c.*axis.min;
    sumMax += c.*axis.max;
    // A higher rank restarts the count, so only the children of the top rank are counted: ranks 1,
    // 2, 1, 2 give topStretch 2 and stretchers 2.
    if (c.*axis.stretch > topStretch) {
      topStretch = c.*axis.stretch;
      stretchers = 0;
    }
    if (c.*axis.stretch == topStretch) ++stretchers;
  }
  const float extra = length - sumMax;
  // In a length of 300 with preferred sizes adding up to 180, two flexible spaces get 60 each. A
  // positive topStretch means at least one stretcher, so this does not divide by zero.
  const float share = extra > 0.0f && topStretch > 0 ? extra / static_cast<float>(stretchers) : 0;
  // Children with sizes 40 to 100 and 60 to 100 in a length of 150 give t 0.5 and become 70 and
  // 80. Below the sum of the least sizes t stops at 0, and the children run past the end. The
  // check of sumMax against sumMin avoids dividing by zero when nothing can shrink.
  const float t = extra >= 0.0f || sumMax <= sumMin
                      ? 1.0f
                      : std::clamp((length - sumMin) / (sumMax - sumMin), 0.0f, 1.0f);
  float at = start;
  for (int child = index + 1; child < block.end; child = nodes_[child].end) {
    const Node& c = nodes_[child];
    float size = c.*axis.min + t * (c.*axis.max - c.*axis.min);
    if (topStretch > 0 && c.*axis.stretch == topStretch) size += share;
    place(child, at, size);
    // Each child starts where the one before it ended, so any gap has to come from a space node.
    at += size;
  }
}

}  // namespace platform::gui_detail
