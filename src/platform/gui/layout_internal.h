#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/gui.h"
#include "platform/gui/style.h"
#include "platform/renderer.h"

namespace platform::gui_detail {

enum class LayoutKind { Vertical, Horizontal, ScrollView, Space, Flexible, Text };

// What the layout needs of a style to size a text element.
struct TextSizing {
  FontPtr font;  // null: the text takes no room
  RectOffset padding;
  bool wordWrap = false;
  float fixedWidth = 0.0f;
  float fixedHeight = 0.0f;
  bool stretchWidth = true;
  bool stretchHeight = false;
};

// Where a block of automatic layout sits: the origin and size of the group it was opened in.
struct LayoutPlace {
  Vec2 origin;
  Vec2 size;
};

// A rectangle handed out by the layout. Not `valid` in the layout event (sizes are not known
// yet) and when this frame's layout event did not record the element.
struct LayoutSlot {
  RectF rect;
  Vec2 content;  // scroll views: size of the scrolled content
  bool valid = false;
};

// Two-pass automatic layout: the layout event records the calls as a tree and computes the
// rectangles when the outermost block ends; later events of the frame replay the same calls in
// order and get the computed rectangles. A block opened directly in a group starts at the
// group's top-left corner and has the group's size as its room. Such blocks are matched across
// events by their group, so a block that appears only after the layout event gets no
// rectangles instead of taking another block's.
class Layout {
 public:
  explicit Layout(Renderer& renderer) : renderer_(renderer) {}

  void BeginEvent(bool layoutEvent);
  // Closes whatever the event left open; after a repaint the frame's layout is spent.
  void EndEvent(bool repaintEvent);

  LayoutSlot BeginBlock(LayoutKind kind, const LayoutOptions& options, const LayoutPlace& place);
  void EndBlock();
  LayoutSlot Space(float pixels, const LayoutPlace& place);
  LayoutSlot Flexible(const LayoutPlace& place);
  LayoutSlot Text(std::string_view text, const TextSizing& sizing, const LayoutOptions& options,
                  const LayoutPlace& place);

 private:
  struct Node {
    LayoutKind kind = LayoutKind::Vertical;
    int end = 0;         // one past the last node of this subtree
    bool inRow = false;  // the parent lays its children out left to right
    LayoutOptions options;
    float space = 0.0f;
    std::string text;
    TextSizing sizing;
    float minW = 0, maxW = 0, minH = 0, maxH = 0;
    int stretchW = 0, stretchH = 0;  // 0 none, 1 expands, 2 flexible space
    RectF rect;
    Vec2 content;
  };
  struct Root {
    int node = 0;
    LayoutKind kind = LayoutKind::Vertical;
    LayoutOptions options;
    LayoutPlace place;
    bool used = false;  // matched in the current event
  };
  struct Axis;

  LayoutSlot Element(LayoutKind kind, const LayoutOptions& options, const LayoutPlace& place,
                     Node** recorded);
  Node& Record(LayoutKind kind, const LayoutOptions& options, const LayoutPlace& place);
  LayoutSlot Replay(LayoutKind kind, const LayoutOptions& options, const LayoutPlace& place);
  bool StartReplayRoot(LayoutKind kind, const LayoutOptions& options, const LayoutPlace& place);
  void CloseRecordedBlock();
  void ComputeRoot(const Root& root);

  void MeasureWidth(int index);
  void MeasureHeight(int index);
  void PlaceX(int index, float x, float width);
  void PlaceY(int index, float y, float height);
  void PlaceChildren(int index, const Axis& axis, float start, float length, bool along);
  float TextHeight(const Node& node, float width);

  Renderer& renderer_;
  bool recording_ = false;
  bool recorded_ = false;  // this frame's layout event has run
  int nodeCount_ = 0;      // nodes_ keeps spent nodes so their strings keep their memory
  std::vector<Node> nodes_;
  std::vector<Root> roots_;
  std::vector<int> open_;  // recording: open blocks; replay: depth marker per open block
  int cursor_ = -1;        // replay: next node of the current root, -1 when lost
  std::vector<float> scratch_;
};

}  // namespace platform::gui_detail
