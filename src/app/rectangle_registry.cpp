#include "app/rectangle_registry.h"

namespace app {

void RectangleRegistry::Add(std::string path, GUIClass::Rectangle* rectangle, std::string group) {
  entries_.push_back({std::move(path), rectangle, std::move(group)});
}

const RectangleRegistry::Entry* RectangleRegistry::Find(const std::string& path) const {
  for (const Entry& entry : entries_) {
    if (entry.path == path) return &entry;
  }
  return nullptr;
}

RectF RectangleRegistry::ScreenRect(const Entry& entry) const {
  RectF rect = entry.rectangle->Get();
  // Groups nest only a few deep; the bound guards against a cycle among the entries.
  const Entry* group = Find(entry.group);
  for (int depth = 0; group && depth < 8; ++depth) {
    rect.x += static_cast<float>(group->rectangle->realLeft);
    rect.y += static_cast<float>(group->rectangle->realTop);
    group = Find(group->group);
  }
  return rect;
}

}  // namespace app
