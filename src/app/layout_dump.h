#pragma once

#include <string>

#include "app/rectangle_registry.h"

namespace app {

// Every named rectangle's computed pixel rectangle as one JSON object, in scene order:
//   "PATH": {"left", "top", "width", "height": the computed fields (in the coordinates of the
//            group it is drawn in), "screenLeft", "screenTop": its corner on the screen,
//            "group": the path of that group (only for rectangles drawn inside one)}
std::string DumpLayout(const RectangleRegistry& rectangles);

}  // namespace app
