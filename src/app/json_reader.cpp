/*
 * Turns scene JSON into typed values, reporting the first problem as a SceneError that carries its
 * path. ParseJson makes the document; JsonNode pairs a value with its path and converts it;
 * JsonObject looks members up and records each key it finds. Finish belongs after the last lookup,
 * since a key not yet looked up counts as unknown. Nodes only point into the parsed Json, which
 * must outlive them.
 */
#include "app/json_reader.h"

#include <cmath>
#include <limits>

namespace app {

namespace {

std::string TypeName(const Json& value) {
  if (value.is_number()) return "a number";
  if (value.is_boolean()) return "true or false";
  if (value.is_string()) return "a string";
  if (value.is_array()) return "an array";
  if (value.is_object()) return "an object";
  return "null";
}

}  // namespace

void JsonNode::Fail(const std::string& what) const {
  throw SceneError(path_, what);
}

float JsonNode::AsFloat() const {
  if (!value_->is_number()) Fail("expected a number, found " + TypeName(*value_));
  double d = value_->get<double>();
  // Checked before the cast, as converting a double beyond float's range is undefined: 1e39 is
  // refused here.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    Fail("the number is out of range");
  return static_cast<float>(d);
}

int JsonNode::AsInt() const {
  if (!value_->is_number()) Fail("expected a whole number, found " + TypeName(*value_));
  if (value_->is_number_float()) {
    double d = value_->get<double>();
    // A number written with a fraction or exponent passes when its value is whole: 3.0 gives 3,
    // 3.5 fails.
    if (d != std::floor(d)) Fail("expected a whole number, found " + value_->dump());
  }
  double d = value_->get<double>();
  // Compared as a double, which holds each 32-bit int exactly, so 2147483648 is refused before the
  // cast could overflow.
  if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
    Fail("the number is out of range");
  return static_cast<int>(d);
}

bool JsonNode::AsBool() const {
  if (!value_->is_boolean()) Fail("expected true or false, found " + TypeName(*value_));
  return value_->get<bool>();
}

std::string JsonNode::AsString() const {
  if (!value_->is_string()) Fail("expected a string, found " + TypeName(*value_));
  return value_->get<std::string>();
}

std::string JsonNode::AsName() const {
  std::string text = AsString();
  if (text.empty()) Fail("expected a non-empty string");
  return text;
}

std::vector<JsonNode> JsonNode::AsArray() const {
  if (!value_->is_array()) Fail("expected an array, found " + TypeName(*value_));
  std::vector<JsonNode> elements;
  elements.reserve(value_->size());
  // The third element of "a.b" gets the path "a.b[2]".
  for (std::size_t i = 0; i < value_->size(); ++i)
    elements.emplace_back((*value_)[i], path_ + "[" + std::to_string(i) + "]");
  return elements;
}

JsonObject::JsonObject(const JsonNode& node) : node_(node) {
  if (!node.Value().is_object()) node.Fail("expected an object, found " + TypeName(node.Value()));
}

bool JsonObject::Has(std::string_view key) const {
  return node_.Value().contains(key);
}

std::string JsonObject::MemberPath(std::string_view key) const {
  // The root's path is empty, so its members get no leading dot: "mainMenu", then
  // "mainMenu.decor".
  return node_.Path().empty() ? std::string(key) : node_.Path() + "." + std::string(key);
}

std::optional<JsonNode> JsonObject::Find(std::string_view key) {
  auto it = node_.Value().find(key);
  if (it == node_.Value().end()) return std::nullopt;
  // Marks the key for Finish; Has does not, so a key that is only tested for is still reported as
  // unknown.
  read_.emplace(key);
  return JsonNode(*it, MemberPath(key));
}

JsonNode JsonObject::Require(std::string_view key) {
  if (auto node = Find(key)) return *node;
  throw SceneError(MemberPath(key), "missing");
}

void JsonObject::Read(std::string_view key, float* out) {
  if (auto node = Find(key)) *out = node->AsFloat();
}
void JsonObject::Read(std::string_view key, int* out) {
  if (auto node = Find(key)) *out = node->AsInt();
}
void JsonObject::Read(std::string_view key, bool* out) {
  if (auto node = Find(key)) *out = node->AsBool();
}
void JsonObject::Read(std::string_view key, std::string* out) {
  if (auto node = Find(key)) *out = node->AsString();
}

void JsonObject::Finish() const {
  for (const auto& [key, value] : node_.Value().items()) {
    if (key.starts_with("//") || read_.contains(key)) continue;
    throw SceneError(MemberPath(key), "unknown key");
  }
}

Json ParseJson(const std::string& text) {
  // Values nest far less in any scene; a deeper text would only run the readers out of stack.
  constexpr int kMaxDepth = 64;
  // The depth counts the containers already open: the outermost gets 0, the 64th gets 63 and
  // passes, the 65th gets 64 and throws. The SceneError is no nlohmann exception, so it passes the
  // catch below unchanged.
  const Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t event, Json&) {
    const bool opens =
        event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= kMaxDepth) {
      throw SceneError(
          "", "invalid JSON: nested more than " + std::to_string(kMaxDepth) + " levels deep");
    }
    return true;
  };
  try {
    return Json::parse(text, limitDepth);
  } catch (const nlohmann::json::exception& e) {
    // The library's messages start with a tag: "[json.exception.parse_error.101] parse error
    // at ...", "[json.exception.out_of_range.406] number overflow parsing '1e999'".
    std::string what = e.what();
    // Skips the tag and the two characters that close it, leaving "number overflow parsing
    // '1e999'" of the second example.
    if (std::size_t tag = what.find("] "); what.starts_with("[json.") && tag != std::string::npos)
      what = what.substr(tag + 2);
    throw SceneError("", "invalid JSON: " + what);
  }
}

}  // namespace app
