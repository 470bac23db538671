/*
 * Records platform calls as text lines. The event methods each build one line and pass it to
 * Write, which sends it to the file or to the list in memory, depending on toFile_. A failed write
 * sets failed_, which nothing clears, so Close answers for the whole run.
 */
#include "platform/trace.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace platform {

namespace {

// One trace entry is one line, so line breaks inside a text are written as escapes.
std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

std::string FormatValue(const KeyValueStore::Value& value) {
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  return Trace::FormatFloat(std::get<float>(value));
}

}  // namespace

std::unique_ptr<Trace> Trace::OpenFile(const std::string& path, std::string* error) {
  auto trace = std::make_unique<Trace>();
  trace->file_.open(path, std::ios::out | std::ios::trunc);
  if (!trace->file_) {
    if (error)
      *error = path + ": cannot open the trace file for writing (" + std::strerror(errno) + ")";
    return nullptr;
  }
  // Set only once the file is open; a Trace made without OpenFile keeps its lines in memory.
  trace->toFile_ = true;
  return trace;
}

void Trace::Effect(int clip) {
  Write("effect " + std::to_string(clip));
}

void Trace::Music(int clip) {
  Write("music " + std::to_string(clip));
}

void Trace::MusicStop() {
  Write("music stop");
}

void Trace::Vibrate() {
  Write("vibrate");
}

void Trace::Quit() {
  Write("quit");
}

void Trace::Log(std::string_view text) {
  Write("log " + OneLine(text));
}

void Trace::Flush(const std::vector<std::pair<std::string, KeyValueStore::Value>>& written) {
  // Sorting a copy makes the line independent of the order of the writes: b=2 then a=1 gives
  // "flush a=1 b=2". With no keys the line is just "flush".
  auto sorted = written;
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string line = "flush";
  for (const auto& [key, value] : sorted) {
    line += ' ';
    line += OneLine(key);
    line += '=';
    line += FormatValue(value);
  }
  Write(std::move(line));
}

bool Trace::Close() {
  if (toFile_ && file_.is_open()) {
    file_.close();
    // Closing can itself fail while writing out buffered data, so the stream is checked once more.
    // A second Close skips this block and repeats the earlier result.
    if (file_.fail()) failed_ = true;
  }
  return !failed_;
}

std::string Trace::FormatFloat(float value) {
  char buffer[64];
  // Without a precision argument to_chars picks the shortest text that reads back exactly,
  // whatever the locale: 0.1f gives "0.1".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (result.ec != std::errc()) return "nan";
  return std::string(buffer, result.ptr);
}

void Trace::Write(std::string line) {
  if (toFile_) {
    // Flushed at once, so the trace of a run that crashes is whole up to the crash.
    file_ << line << '\n' << std::flush;
    if (!file_) failed_ = true;
  } else {
    lines_.push_back(std::move(line));
  }
}

}  // namespace platform
