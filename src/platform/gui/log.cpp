/*
 * Writes a log line to the installed device, or to standard error without one.
 */
#include <iostream>

#include "platform/gui/log_internal.h"
#include "platform/services.h"

namespace platform::gui_detail {

void LogLine(const std::string& line) {
  if (Device* device = Installed().device) {
    device->Log(line);
  } else {
    std::cerr << line << '\n';
  }
}

}  // namespace platform::gui_detail
