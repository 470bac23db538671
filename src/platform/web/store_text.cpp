/*
 * Turns the stored values into one text and back. EncodeStore escapes each key so that it holds no
 * space or line break, which lets DecodeStore split the text into lines and ReadLine split a line
 * at its spaces. A bad line costs only itself, while a wrong header rejects the whole text.
 */
#include "platform/web/store_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <vector>

namespace platform::web {

namespace {

// Compared in full when reading, so after a change here texts saved earlier decode to no values.
constexpr std::string_view kHeader = "rungs-store 1";
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool NeedsEscape(unsigned char c) {
  // '%' has to be escaped too, or a key that contains "%41" would come back as "A".
  return c <= 0x20 || c >= 0x7F || c == '%';
}

std::string EscapeKey(const std::string& key) {
  std::string out;
  for (const char ch : key) {
    // A plain char may be negative, and shifting it would then index outside kHexDigits.
    const auto c = static_cast<unsigned char>(ch);
    if (NeedsEscape(c)) {
      out += '%';
      out += kHexDigits[c >> 4];
      out += kHexDigits[c & 0xF];
    } else {
      out += ch;
    }
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> UnescapeKey(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both hex digits must be present: in "a%2" the '%' is at 1 and 1 + 2 reaches the size 3, so
    // the key is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

std::string FloatText(float value) {
  // These three words are the ones ParseFloat accepts. The sign and payload of a NaN are not kept.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end pointer must be checked to
  // refuse "12x". Overflow arrives as an error code.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// Locale-independent, and strict: the whole text must be the number.
std::optional<float> ParseFloat(std::string_view text) {
  if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
  if (text == "inf") return std::numeric_limits<float>::infinity();
  if (text == "-inf") return -std::numeric_limits<float>::infinity();
  // The stream would skip leading white space, so other characters are refused beforehand.
  if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) {
    return std::nullopt;
  }
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  float value = 0;
  in >> value;
  // "1.5-2" passes the character check but reads as 1.5 with "-2" left over, and is refused here.
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  return value;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  // Neighbouring spaces yield an empty word. An empty key depends on this: it is written as "int",
  // two spaces and the value, and still splits into three words.
  while (start <= line.size()) {
    const std::size_t end = std::min(line.find(' ', start), line.size());
    words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// One `int KEY VALUE` or `float KEY VALUE` line; false when it is anything else.
bool ReadLine(std::string_view line, StoredValues& values) {
  const std::vector<std::string_view> words = Words(line);
  if (words.size() != 3) return false;
  const std::optional<std::string> key = UnescapeKey(words[1]);
  if (!key) return false;
  if (words[0] == "int") {
    if (const auto value = ParseInt(words[2])) {
      // When a key occurs twice, the later line wins.
      values[*key] = *value;
      return true;
    }
  } else if (words[0] == "float") {
    if (const auto value = ParseFloat(words[2])) {
      values[*key] = *value;
      return true;
    }
  }
  return false;
}

}  // namespace

std::string EncodeStore(const StoredValues& values) {
  std::string text(kHeader);
  text += '\n';
  for (const auto& [key, value] : values) {
    if (const int* number = std::get_if<int>(&value)) {
      text += "int " + EscapeKey(key) + ' ' + std::to_string(*number) + '\n';
    } else {
      text += "float " + EscapeKey(key) + ' ' + FloatText(std::get<float>(value)) + '\n';
    }
  }
  return text;
}

DecodedStore DecodeStore(std::string_view text) {
  DecodedStore decoded;
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank lines are dropped before the header check and are not counted as unreadable.
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  // An empty text is an empty store, not one with a missing header.
  if (lines.empty()) return decoded;
  if (lines.front() != kHeader) {
    decoded.headerMissing = true;
    decoded.unreadableLines = static_cast<int>(lines.size());
    return decoded;
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (!ReadLine(lines[i], decoded.values)) ++decoded.unreadableLines;
  }
  return decoded;
}

}  // namespace platform::web
