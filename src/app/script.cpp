/*
 * Turns the text of an input script into a list of checked commands, or into one line that says
 * where and why it is wrong. ReadScript loads a regular file of limited size and hands its text to
 * ParseScript, which cuts it into lines and words, looks the first word up in the command table,
 * checks the word count and lets ReadArguments convert the rest. The first problem ends the parse,
 * so callers should look at the error before using the commands. Nothing is run here, and no state
 * outlasts a call but the constant table.
 */
#include "app/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>

#include "app/quoted.h"

namespace app {

namespace {

// Splits a line into words; a word that starts with '#' begins a comment.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // The end test must come first: after trailing blanks i equals the line's size and there is no
    // character to look at.
    if (i == line.size() || line[i] == '#') break;
    std::size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The number must fill the whole word, so "12px" is refused. from_chars also accepts "inf" and
// "nan", which the finite test turns away. There is no upper limit here, as the screen size is not
// known.
bool ParseCoordinate(std::string_view text, float* out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, *out);
  return ec == std::errc() && ptr == end && std::isfinite(*out) && *out >= 0.0f;
}

// "1.5" stops at the point and fails the end test; a number too large for int fails through ec.
bool ParseFrames(std::string_view text, int* out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, *out);
  return ec == std::errc() && ptr == end && *out >= 0;
}

// The keys a player can press: the back key and the keys of the keyboard's play.
bool KnownKey(std::string_view key) {
  for (const char* known :
       {"escape", "tab", "shift+tab", "left", "right", "up", "down", "enter", "space", "p"}) {
    if (key == known) return true;
  }
  return false;
}

// The argument count leaves out the command name; the usage text is quoted when the count is
// wrong.
struct Grammar {
  CommandKind kind;
  std::size_t arguments;
  const char* usage;
};

const std::map<std::string_view, Grammar>& Commands() {
  static const std::map<std::string_view, Grammar> commands = {
      {"wait", {CommandKind::Wait, 1, "wait N"}},
      {"down", {CommandKind::Down, 2, "down X Y"}},
      {"move", {CommandKind::Move, 2, "move X Y"}},
      {"up", {CommandKind::Up, 2, "up X Y"}},
      {"tap", {CommandKind::Tap, 1, "tap PATH"}},
      {"drag", {CommandKind::Drag, 4, "drag X1 Y1 X2 Y2"}},
      {"key", {CommandKind::Key, 1, "key NAME"}},
      {"screenshot", {CommandKind::Screenshot, 1, "screenshot FILE"}},
      {"texts", {CommandKind::Texts, 1, "texts FILE"}},
  };
  return commands;
}

// Fills the command's arguments from the words after the command name; returns what is wrong.
std::string ReadArguments(const std::vector<std::string_view>& words, ScriptCommand& command) {
  // Gives an empty string on success, so callers can pass the message straight on.
  auto coordinate = [&](std::size_t i, float* out) {
    return ParseCoordinate(words[i], out)
               ? std::string()
               : Quoted(words[i]) + " is not a pixel coordinate (a number from 0)";
  };
  switch (command.kind) {
    case CommandKind::Wait:
      if (!ParseFrames(words[1], &command.frames))
        return Quoted(words[1]) + " is not a number of frames (a whole number from 0)";
      return {};
    case CommandKind::Down:
    case CommandKind::Move:
    case CommandKind::Up:
      if (auto e = coordinate(1, &command.from.x); !e.empty()) return e;
      return coordinate(2, &command.from.y);
    case CommandKind::Drag:
      for (auto [i, out] : {std::pair{1u, &command.from.x}, std::pair{2u, &command.from.y},
                            std::pair{3u, &command.to.x}, std::pair{4u, &command.to.y}}) {
        if (auto e = coordinate(i, out); !e.empty()) return e;
      }
      return {};
    case CommandKind::Key:
      if (!KnownKey(words[1])) {
        return "unknown key '" + std::string(words[1]) +
               "' (escape, tab, shift+tab, left, right, up, down, enter, space or p)";
      }
      command.argument = std::string(words[1]);
      return {};
    case CommandKind::Tap:
    case CommandKind::Screenshot:
    case CommandKind::Texts:
      // Taken as it stands, without a check that the path or file exists. Being a single word, it
      // cannot contain a blank.
      command.argument = std::string(words[1]);
      return {};
  }
  return {};
}

}  // namespace

ParsedScript ParseScript(const std::string& file, std::string_view text) {
  ParsedScript result;
  result.script.file = file;
  int lineNumber = 0;
  while (!text.empty()) {
    std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // Without the npos case, npos + 1 would wrap to 0 and the last line would be parsed forever.
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    // Counted before blank and comment lines are skipped, so that errors give the line an editor
    // shows.
    ++lineNumber;
    std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    auto fail = [&](const std::string& what) {
      result.error = file + ":" + std::to_string(lineNumber) + ": " + what;
      return result;
    };
    auto grammar = Commands().find(words[0]);
    if (grammar == Commands().end()) return fail("unknown command '" + std::string(words[0]) + "'");
    // Must precede ReadArguments, which indexes the words unchecked. "drag 1 2 3 4" has 5 words: 4
    // arguments and the name.
    if (words.size() != grammar->second.arguments + 1)
      return fail(std::string("expected '") + grammar->second.usage + "'");
    ScriptCommand command;
    command.kind = grammar->second.kind;
    command.line = lineNumber;
    if (std::string problem = ReadArguments(words, command); !problem.empty()) return fail(problem);
    result.script.commands.push_back(std::move(command));
  }
  return result;
}

ParsedScript ReadScript(const std::string& file) {
  ParsedScript result;
  auto fail = [&](const std::string& what) {
    result.error = file + ": " + what;
    return result;
  };
  // O_NONBLOCK keeps the open from waiting on a pipe that has no writer; the file type is checked
  // afterwards.
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
  std::string text;
  std::string problem;
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    // The message is built at once, before close can change errno.
    problem = std::string("cannot be read: ") + std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    // A folder, a pipe or a device never ends as a script does.
    problem = "not a regular file";
  } else if (st.st_size > kMaxScriptBytes) {
    problem = "longer than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MB";
  } else {
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < text.size()) {
      // One read may return less than was asked for, so the loop continues from what has arrived.
      ssize_t n = read(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        problem = std::string("cannot be read: ") + std::strerror(errno);
        break;
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    // Drops the unfilled tail if the file became shorter after its size was taken.
    text.resize(done);
  }
  close(fd);
  if (!problem.empty()) return fail(problem);
  return ParseScript(file, text);
}

}  // namespace app
