/*
 * Each CheckNext call loads one clip through the wrapped audio and files the outcome under its
 * path, where LoadClip later takes it out. The match is on the exact path text, so another
 * spelling of the same file is loaded afresh.
 */
#include "app/prechecked_clips.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace app {

namespace {

bool ClipName(const std::filesystem::path& path) {
  std::string ending = path.extension().string();
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending == ".ogg" || ending == ".wav";
}

}  // namespace

// The call that checks the last clip already answers false: two paths give true, then false.
bool PrecheckedClips::CheckNext() {
  if (next_ >= paths_.size()) return false;
  const std::string& path = paths_[next_++];
  Checked checked;
  checked.clip = audio_.LoadClip(path, &checked.error);
  checked_.insert_or_assign(path, std::move(checked));
  return next_ < paths_.size();
}

platform::AudioClipPtr PrecheckedClips::LoadClip(const std::string& path, std::string* error) {
  const auto found = checked_.find(path);
  if (found == checked_.end()) return audio_.LoadClip(path, error);
  // Moved out first, because erasing the entry destroys it.
  Checked checked = std::move(found->second);
  checked_.erase(found);
  if (!checked.clip && error) *error = checked.error;
  return checked.clip;
}

std::vector<std::string> ClipFilesUnder(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file(error) && ClipName(it->path())) files.push_back(it->path().string());
  }
  // A failure part way drops the files already found.
  if (error) return {};
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace app
