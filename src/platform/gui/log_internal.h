#pragma once

#include <string>

namespace platform::gui_detail {

// One line to the installed device's log, or to standard error before a device exists.
void LogLine(const std::string& line);

}  // namespace platform::gui_detail
