#include "platform/web/local_storage.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdlib>

// Both answer a malloc'd text that the caller frees: null when there is nothing to say,
// else 'v' and the value or 'e' and the browser's error.
// clang-format off
EM_JS(char*, rungs_local_storage_read, (const char* name), {
  var answer;
  try {
    var text = window.localStorage.getItem(UTF8ToString(name));
    if (text === null) return 0;
    answer = 'v' + text;
  } catch (e) {
    answer = 'e' + String((e && e.name) || e) + ': ' + String((e && e.message) || "");
  }
  var size = lengthBytesUTF8(answer) + 1;
  var buffer = _malloc(size);
  stringToUTF8(answer, buffer, size);
  return buffer;
});
// clang-format on

// clang-format off
EM_JS(char*, rungs_local_storage_write, (const char* name, const char* text), {
  var answer;
  try {
    window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
    return 0;
  } catch (e) {
    answer = 'e' + String((e && e.name) || e) + ': ' + String((e && e.message) || "");
  }
  var size = lengthBytesUTF8(answer) + 1;
  var buffer = _malloc(size);
  stringToUTF8(answer, buffer, size);
  return buffer;
});
// clang-format on

namespace platform::web {

namespace {

// Takes ownership of the answer of one of the functions above.
std::string TakeAnswer(char* answer) {
  std::string text = answer ? answer : "";
  std::free(answer);
  return text;
}

}  // namespace

TextStorage::ReadResult LocalStorage::Read(const std::string& name) {
  const std::string answer = TakeAnswer(rungs_local_storage_read(name.c_str()));
  if (answer.empty()) return {};
  if (answer[0] == 'e') return {std::nullopt, answer.substr(1)};
  return {answer.substr(1), ""};
}

bool LocalStorage::Write(const std::string& name, const std::string& text, std::string* error) {
  const std::string answer = TakeAnswer(rungs_local_storage_write(name.c_str(), text.c_str()));
  if (answer.empty()) return true;
  if (error) *error = answer.substr(1);
  return false;
}

}  // namespace platform::web

#endif  // __EMSCRIPTEN__
