/*
 * Writes the registered rectangles as one JSON text keyed by path, pairing each one's computed
 * fields with its corner on the screen, rounded to whole pixels.
 */
#include "app/layout_dump.h"

#include <cmath>

#include "app/json_reader.h"

namespace app {

std::string DumpLayout(const RectangleRegistry& rectangles) {
  Json dump = Json::object();
  for (const RectangleRegistry::Entry& entry : rectangles.Entries()) {
    const GUIClass::Rectangle& r = *entry.rectangle;
    RectF screen = rectangles.ScreenRect(entry);
    Json item = {{"left", r.realLeft},
                 {"top", r.realTop},
                 {"width", r.realWidth},
                 {"height", r.realHeight},
                 {"screenLeft", static_cast<long>(std::lround(screen.x))},
                 {"screenTop", static_cast<long>(std::lround(screen.y))}};
    if (!entry.group.empty()) item["group"] = entry.group;
    // Assigning by key means that a repeated path keeps its first position but takes the later
    // values.
    dump[entry.path] = std::move(item);
  }
  return dump.dump(1) + "\n";
}

}  // namespace app
