#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

// Objects keep the order of the file: the scene's components are created in that order.
using Json = nlohmann::ordered_json;

// The first problem found in a scene file: where in the JSON it is and what is wrong.
class SceneError : public std::runtime_error {
 public:
  SceneError(std::string path, const std::string& what)
      : std::runtime_error(what), path_(std::move(path)) {}
  // "mainMenu.newGameButton.width", "gameplay.lineDrawnHeader[2]"; empty for the whole file.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Names of an enumeration's values as they are written in the scene.
template <typename E>
using EnumNames = std::vector<std::pair<std::string_view, E>>;

// A JSON value with its path in the scene. Every conversion checks the type and throws a
// SceneError naming the path.
class JsonNode {
 public:
  JsonNode(const Json& value, std::string path) : value_(&value), path_(std::move(path)) {}

  const Json& Value() const { return *value_; }
  const std::string& Path() const { return path_; }

  [[noreturn]] void Fail(const std::string& what) const;

  float AsFloat() const;
  int AsInt() const;
  bool AsBool() const;
  std::string AsString() const;
  // A non-empty string.
  std::string AsName() const;
  std::vector<JsonNode> AsArray() const;

  template <typename E>
  E AsEnum(const EnumNames<E>& names) const {
    std::string text = AsString();
    for (const auto& [name, value] : names) {
      if (name == text) return value;
    }
    std::string known;
    for (const auto& entry : names) known += (known.empty() ? "" : ", ") + std::string(entry.first);
    Fail("'" + text + "' is not one of " + known);
  }

 private:
  const Json* value_;
  std::string path_;
};

// A JSON object whose members are read one by one. Finish() rejects members nobody read, so
// a misspelt key in the scene is reported instead of silently taking the default. Keys that
// start with "//" are comments.
class JsonObject {
 public:
  explicit JsonObject(const JsonNode& node);

  const JsonNode& Node() const { return node_; }
  const std::string& Path() const { return node_.Path(); }
  [[noreturn]] void Fail(const std::string& what) const { node_.Fail(what); }

  bool Has(std::string_view key) const;
  std::optional<JsonNode> Find(std::string_view key);
  JsonNode Require(std::string_view key);

  // Optional members: the target keeps its value when the key is absent.
  void Read(std::string_view key, float* out);
  void Read(std::string_view key, int* out);
  void Read(std::string_view key, bool* out);
  void Read(std::string_view key, std::string* out);
  template <typename E>
  void ReadEnum(std::string_view key, E* out, const EnumNames<E>& names) {
    if (auto node = Find(key)) *out = node->AsEnum(names);
  }

  void Finish() const;

 private:
  std::string MemberPath(std::string_view key) const;

  JsonNode node_;
  std::set<std::string, std::less<>> read_;
};

// Parses a whole scene text; a syntax error is a SceneError with an empty path.
Json ParseJson(const std::string& text);

}  // namespace app
