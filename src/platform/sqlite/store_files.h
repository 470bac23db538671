#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace platform {

// The files SQLite keeps beside a database: write-ahead log, its index, rollback journal.
const std::vector<std::string>& CompanionSuffixes();

// Makes a rename or a new file in `directory` survive a power cut.
void SyncDirectory(const std::string& directory);

// "20250131T235959Z": the UTC time in a form that sorts and fits a file name.
std::string UtcStamp(std::time_t time);

// Renames `path` and its companions to `path`.corrupt-<stamp> (with -2, -3, ... when that
// name is taken). Nothing is deleted. Returns the new name of `path`, or an empty string
// and the reason in `error`.
std::string MoveAside(const std::string& path, std::time_t now, std::string* error);

}  // namespace platform
