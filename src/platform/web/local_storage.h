#pragma once

#include <string>

#include "platform/web/text_storage.h"

namespace platform::web {

// The browser's localStorage. A browser that forbids it (private modes, blocked site data)
// reads as an error and refuses every write; nothing here throws into the game.
class LocalStorage final : public TextStorage {
 public:
  ReadResult Read(const std::string& name) override;
  bool Write(const std::string& name, const std::string& text, std::string* error) override;
};

}  // namespace platform::web
