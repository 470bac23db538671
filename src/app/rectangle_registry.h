#pragma once

#include <string>
#include <vector>

#include "layout/gui_class.h"
#include "platform/types.h"

namespace app {

// Every rectangle of the scene under its path, with the rectangle whose group it is drawn in.
class RectangleRegistry {
 public:
  struct Entry {
    std::string path;
    GUIClass::Rectangle* rectangle = nullptr;
    // Path of the rectangle the owner opens a group on before drawing this one; empty when
    // it is drawn in screen coordinates.
    std::string group;
  };

  void Add(std::string path, GUIClass::Rectangle* rectangle, std::string group = {});
  const Entry* Find(const std::string& path) const;
  const std::vector<Entry>& Entries() const { return entries_; }

  // The computed rectangle as drawn on the screen: moved by the corners of its groups.
  RectF ScreenRect(const Entry& entry) const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace app
