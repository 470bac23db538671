/*
 * Holds the process-wide service pointers, which Install replaces as a set.
 */
#include "platform/services.h"

namespace platform {

namespace {
Services installed;
}

Services& Installed() {
  return installed;
}
void Install(const Services& services) {
  installed = services;
}

}  // namespace platform
