#include "app/rectangle_reader.h"

namespace app {

namespace {

using Mode = GUIClass::ModeType;
using Horizontal = GUIClass::HorizontalAlignmentType;
using Vertical = GUIClass::VerticalAlignmentType;

const EnumNames<Mode> kModes = {{"PIXELS", Mode::PIXELS}, {"PERCENT", Mode::PERCENT}};
const EnumNames<Horizontal> kHorizontal = {
    {"LEFT", Horizontal::LEFT}, {"CENTER", Horizontal::CENTER}, {"RIGHT", Horizontal::RIGHT}};
const EnumNames<Vertical> kVertical = {
    {"TOP", Vertical::TOP}, {"CENTER", Vertical::CENTER}, {"BOTTOM", Vertical::BOTTOM}};

}  // namespace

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
  object.Read("left", &out.left);
  object.Read("top", &out.top);
  object.ReadEnum("sizeMode", &out.sizeMode, kModes);
  object.Read("width", &out.width);
  object.Read("height", &out.height);
  object.Read("invertedX", &out.invertedX);
  object.Read("invertedY", &out.invertedY);
  if (auto style = object.Find("style")) out.style = ReadStyleName(*style, skin);
  object.Read("minWidth", &out.minWidth);
  object.Read("minHeight", &out.minHeight);
  object.Finish();
}

}  // namespace app
