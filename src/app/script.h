#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace app {

enum class CommandKind { Wait, Down, Move, Up, Tap, Drag, Key, Screenshot, Texts };

// One line of a script. Points are screen pixels, origin top-left.
struct ScriptCommand {
  CommandKind kind = CommandKind::Wait;
  int line = 0;          // 1-based line of the script file
  int frames = 0;        // Wait
  Vec2 from;             // Down, Move, Up, Drag
  Vec2 to;               // Drag
  std::string argument;  // Tap: path; Key: key name; Screenshot, Texts: file
};

struct Script {
  std::string file;
  std::vector<ScriptCommand> commands;
};

// Either the script or one line `FILE:LINE: what is wrong`.
struct ParsedScript {
  Script script;
  std::string error;
};

// Scripts longer than this are refused rather than read into memory.
constexpr long kMaxScriptBytes = 16L * 1024 * 1024;

ParsedScript ParseScript(const std::string& file, std::string_view text);
ParsedScript ReadScript(const std::string& file);

}  // namespace app
