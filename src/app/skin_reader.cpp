/*
 * Builds a skin and its styles from JSON nodes. ReadSkin reads the default font, the three
 * built-in styles and then the custom ones, all styles passing through ReadStyleInto, which
 * changes only what the node mentions. Bad input is reported through Fail or Require on the node
 * or object concerned, and the code after such a call relies on it not returning. Each JsonObject
 * gets its Finish call last, after all the keys it may hold have been asked for.
 */
#include "app/skin_reader.h"

#include <cctype>
#include <string>

namespace app {

namespace {

using platform::TextAnchor;

const EnumNames<TextAnchor> kAnchors = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};

// Returns 0 to 15, or -1 for anything that is not a hex digit. The cast to unsigned char is needed
// because std::tolower is undefined for negative values.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

ColorRGBA ReadHexColor(const JsonNode& node) {
  std::string text = node.AsString();
  auto bad = [&]() { node.Fail("'" + text + "' is not a colour #rrggbb or #rrggbbaa"); };
  // Lengths 7 and 9 leave an even number of digits after '#', so text[i + 1] below is always
  // inside the string and `c` stays within the four channels.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') bad();
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // Two digits make one channel: "#ff8000" gives 1, 128/255 (about 0.5) and 0, and alpha keeps its
  // preset 1.
  for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    int high = HexDigit(text[i]);
    int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) bad();
    channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

// A missing side is 0, not the value the style had: a "padding" with only "left" clears the other
// three sides.
int ReadOffsetSide(JsonObject& object, const char* key) {
  int value = 0;
  if (auto node = object.Find(key)) {
    value = node->AsInt();
    if (value < 0) node->Fail("must not be negative");
  }
  return value;
}

platform::RectOffset ReadOffset(const JsonNode& node) {
  JsonObject object(node);
  platform::RectOffset offset;
  offset.left = ReadOffsetSide(object, "left");
  offset.right = ReadOffsetSide(object, "right");
  offset.top = ReadOffsetSide(object, "top");
  offset.bottom = ReadOffsetSide(object, "bottom");
  object.Finish();
  return offset;
}

// Begins with a default state, and the caller assigns the result whole. A "hover" with only
// "textColor" therefore also resets the hover background.
platform::StyleState ReadStyleState(const JsonNode& node, SceneAssets& assets) {
  JsonObject object(node);
  platform::StyleState state;
  if (auto background = object.Find("background")) state.background = assets.Picture(*background);
  if (auto color = object.Find("textColor")) state.textColor = ReadColor(*color);
  object.Finish();
  return state;
}

// `value` is the present setting and comes back unchanged when the key is absent.
float ReadNonNegative(JsonObject& object, const char* key, float value) {
  if (auto node = object.Find(key)) {
    value = node->AsFloat();
    if (value < 0.0f) node->Fail("must not be negative");
  }
  return value;
}

// A font given by "font" and "fontSize" members of `object`, or null when both are absent.
platform::FontPtr ReadFontMembers(JsonObject& object, SceneAssets& assets, int* size) {
  std::optional<JsonNode> role = object.Find("font");
  std::optional<JsonNode> sizeNode = object.Find("fontSize");
  if (!role && !sizeNode) return nullptr;
  // The two keys go together. Require is called for the one known to be absent and must not
  // return, since both are dereferenced below.
  if (!role) object.Require("font");
  if (!sizeNode) object.Require("fontSize");
  platform::FontPtr font = assets.Font(*role, *sizeNode);
  *size = font->PixelSize();
  return font;
}

// Fills `style` from `node`; keys the node lacks leave the style as it was.
// A custom style (`skin` given) needs a name the skin does not answer yet, since a second
// style under a taken name could never be found.
void ReadStyleInto(const JsonNode& node, SceneAssets& assets, const platform::Skin* skin,
                   platform::Style& style) {
  JsonObject object(node);
  if (skin) {
    JsonNode name = object.Require("name");
    style.name = name.AsName();
    if (skin->TryFind(style.name))
      name.Fail("the skin already has a style named '" + style.name + "'");
  }
  // With neither font key present, both the font and the font size of the style stay as they were.
  if (platform::FontPtr font = ReadFontMembers(object, assets, &style.fontSize)) style.font = font;
  if (auto state = object.Find("normal")) style.normal = ReadStyleState(*state, assets);
  if (auto state = object.Find("hover")) style.hover = ReadStyleState(*state, assets);
  if (auto state = object.Find("active")) style.active = ReadStyleState(*state, assets);
  if (auto border = object.Find("border")) style.border = ReadOffset(*border);
  if (auto padding = object.Find("padding")) style.padding = ReadOffset(*padding);
  object.ReadEnum("alignment", &style.alignment, kAnchors);
  object.Read("wordWrap", &style.wordWrap);
  style.fixedWidth = ReadNonNegative(object, "fixedWidth", style.fixedWidth);
  style.fixedHeight = ReadNonNegative(object, "fixedHeight", style.fixedHeight);
  object.Read("stretchWidth", &style.stretchWidth);
  object.Read("stretchHeight", &style.stretchHeight);
  object.Read("scaleBorder", &style.scaleBorder);
  object.Finish();
}

void ReadCustomStyles(const JsonNode& node, SceneAssets& assets, platform::Skin& skin) {
  std::vector<JsonNode> elements = node.AsArray();
  skin.customStyles.reserve(elements.size());
  for (const JsonNode& element : elements) {
    // A fresh style for each element: custom styles build on the defaults of Style, not on the
    // skin's label, button or box.
    platform::Style style;
    ReadStyleInto(element, assets, &skin, style);
    // Added before the next element is read, so that element's name is checked against a skin that
    // already holds this one.
    skin.customStyles.push_back(std::move(style));
  }
}

}  // namespace

ColorRGBA ReadColor(const JsonNode& node) {
  if (node.Value().is_string()) return ReadHexColor(node);
  if (!node.Value().is_array()) node.Fail("expected a colour, \"#rrggbb\" or [r, g, b, a]");
  std::vector<JsonNode> parts = node.AsArray();
  if (parts.size() != 3 && parts.size() != 4) node.Fail("a colour has 3 or 4 components");
  // Alpha stays 1 when only three components are given: [1, 0.5, 0] is opaque.
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    channels[i] = parts[i].AsFloat();
    // Fails on the component, not on the whole array, so the report concerns the value that is out
    // of range.
    if (channels[i] < 0.0f || channels[i] > 1.0f) parts[i].Fail("must be from 0 to 1");
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

std::unique_ptr<platform::Skin> ReadSkin(const JsonNode& node, SceneAssets& assets) {
  auto skin = std::make_unique<platform::Skin>();
  JsonObject object(node);
  int defaultSize = 0;
  skin->font = ReadFontMembers(object, assets, &defaultSize);
  // The null skin marks a built-in style: no "name" is required and no check for a taken name is
  // made.
  if (auto style = object.Find("label")) ReadStyleInto(*style, assets, nullptr, skin->label);
  if (auto style = object.Find("button")) ReadStyleInto(*style, assets, nullptr, skin->button);
  if (auto style = object.Find("box")) ReadStyleInto(*style, assets, nullptr, skin->box);
  if (auto styles = object.Find("customStyles")) ReadCustomStyles(*styles, assets, *skin);
  object.Finish();
  return skin;
}

}  // namespace app
