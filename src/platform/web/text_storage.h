#pragma once

#include <optional>
#include <string>

namespace platform::web {

// Named texts that outlive the page (the browser's localStorage). Each text is read whole and
// replaced whole, so one write is all or nothing.
class TextStorage {
 public:
  // The text under `name`, or nullopt when there is none; when the storage itself cannot be
  // read it is nullopt too, with `error` filled.
  struct ReadResult {
    std::optional<std::string> text;
    std::string error;
  };

  virtual ~TextStorage() = default;
  virtual ReadResult Read(const std::string& name) = 0;
  // False with `error` filled when the storage refuses (full, disabled, private mode).
  virtual bool Write(const std::string& name, const std::string& text, std::string* error) = 0;
};

}  // namespace platform::web
