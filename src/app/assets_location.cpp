/*
 * Finds the folder that holds the game's scene.json. The program's own folder yields an ordered
 * list of candidates, and the first that has the file wins, unless a folder was given outright.
 */
#include "app/assets_location.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

// The installed data folder, relative to the program's folder (set by the build).
#ifndef RUNGS_INSTALLED_ASSETS
#define RUNGS_INSTALLED_ASSETS "../share/rungs"
#endif

namespace app {

std::vector<std::string> AssetsCandidates(const std::string& programFolder) {
  if (programFolder.empty()) return {};
  const std::filesystem::path folder(programFolder);
  // The ".." is resolved in the text alone: /opt/bin/ with the default setting gives
  // /opt/share/rungs.
  return {(folder / "assets").lexically_normal().string(),
          (folder / RUNGS_INSTALLED_ASSETS).lexically_normal().string()};
}

AssetsLocation FindAssets(const std::string& given, const std::vector<std::string>& candidates) {
  // A given folder is returned without looking inside it, and the candidates are not tried.
  if (!given.empty()) return {given, {}};
  std::string looked;
  for (const std::string& candidate : candidates) {
    std::error_code error;
    // With an error code, a candidate that cannot be examined counts as a miss instead of
    // throwing.
    if (std::filesystem::is_regular_file(std::filesystem::path(candidate) / "scene.json", error))
      return {candidate, {}};
    looked += (looked.empty() ? "" : ", ") + candidate;
  }
  if (looked.empty()) looked = "nowhere: the program's own folder is unknown";
  return {{},
          "no scene.json beside the program (looked in " + looked + "); --assets DIR names " +
              "the folder"};
}

std::string ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string folder(base);
  SDL_free(base);
  return folder;
}

}  // namespace app
