#pragma once

#include <cstdint>

// Availability of a package and of each of its characters; stored as its integer value.
enum class PackageState : int32_t { LOCKED = 0, UNLOCKED = 1, ACQUIRED = 2 };
