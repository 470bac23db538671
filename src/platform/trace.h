#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store.h"

namespace platform {

// The platform calls a player would notice, one line each: "effect N", "music N",
// "music stop", "vibrate", "quit", "log TEXT", "flush KEY=VALUE ...". Lines go to a file or,
// without one, stay in memory.
class Trace {
 public:
  // Keeps the lines in memory.
  Trace() = default;
  // Writes every line to `path` as it happens; null with `error` set when it cannot be opened.
  static std::unique_ptr<Trace> OpenFile(const std::string& path, std::string* error);

  void Effect(int clip);
  void Music(int clip);
  void MusicStop();
  void Vibrate();
  void Quit();
  void Log(std::string_view text);
  // `written` holds the keys written since the previous flush with their last values.
  void Flush(const std::vector<std::pair<std::string, KeyValueStore::Value>>& written);

  // Closes the file; false when any line could not be written in full.
  bool Close();
  // True once a line could not be written to the file.
  bool Failed() const { return failed_; }

  // The lines kept in memory (empty when writing to a file).
  const std::vector<std::string>& Lines() const { return lines_; }

  // The shortest text that reads back as exactly `value`.
  static std::string FormatFloat(float value);

 private:
  void Write(std::string line);

  std::ofstream file_;
  bool toFile_ = false;
  bool failed_ = false;
  std::vector<std::string> lines_;
};

}  // namespace platform
