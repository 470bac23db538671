/*
 * Reads a layout rectangle from a JSON object, writing each value that is present straight into
 * the caller's rectangle. Enum words are matched against the tables below, numbers pass a range
 * check and a style name is looked up in the skin. A failure part of the way through leaves the
 * earlier fields already written.
 */
#include "app/rectangle_reader.h"

namespace app {

namespace {

using Mode = GUIClass::ModeType;
using Horizontal = GUIClass::HorizontalAlignmentType;
using Vertical = GUIClass::VerticalAlignmentType;

// Serves positionMode and sizeMode alike, so a name added here is accepted for both.
const EnumNames<Mode> kModes = {{"PIXELS", Mode::PIXELS}, {"PERCENT", Mode::PERCENT}};
const EnumNames<Horizontal> kHorizontal = {
    {"LEFT", Horizontal::LEFT}, {"CENTER", Horizontal::CENTER}, {"RIGHT", Horizontal::RIGHT}};
const EnumNames<Vertical> kVertical = {
    {"TOP", Vertical::TOP}, {"CENTER", Vertical::CENTER}, {"BOTTOM", Vertical::BOTTOM}};

// Far beyond any screen, yet small enough that no size derived from it overflows.
constexpr float kLayoutLimit = 100000.0f;

// Both limits are allowed: 100000 passes, 100001 fails. The assignment relies on Fail not
// returning.
void ReadLayoutNumber(JsonObject& object, const char* key, float* out) {
  if (auto node = object.Find(key)) {
    float value = node->AsFloat();
    if (value < -kLayoutLimit || value > kLayoutLimit) node->Fail("must be from -100000 to 100000");
    *out = value;
  }
}

}  // namespace

// The lookup is only a test; the caller gets the name back, not the style.
std::string ReadStyleName(const JsonNode& node, const platform::Skin& skin) {
  std::string name = node.AsName();
  if (!skin.TryFind(name)) node.Fail("the skin has no style named '" + name + "'");
  return name;
}

void ReadRectangle(const JsonNode& node, const platform::Skin& skin, GUIClass::Rectangle& out) {
  JsonObject object(node);
  object.ReadEnum("positionMode", &out.positionMode, kModes);
  object.ReadEnum("horizontalAlignment", &out.horizontalAlignment, kHorizontal);
  object.ReadEnum("verticalAlignment", &out.verticalAlignment, kVertical);
  ReadLayoutNumber(object, "left", &out.left);
  ReadLayoutNumber(object, "top", &out.top);
  object.ReadEnum("sizeMode", &out.sizeMode, kModes);
  ReadLayoutNumber(object, "width", &out.width);
  ReadLayoutNumber(object, "height", &out.height);
  object.Read("invertedX", &out.invertedX);
  object.Read("invertedY", &out.invertedY);
  // Only a style given in the JSON is checked; a default already in the rectangle is not.
  if (auto style = object.Find("style")) out.style = ReadStyleName(*style, skin);
  ReadLayoutNumber(object, "minWidth", &out.minWidth);
  ReadLayoutNumber(object, "minHeight", &out.minHeight);
  // Comes after all keys have been asked for, so a new key belongs above it.
  object.Finish();
}

}  // namespace app
