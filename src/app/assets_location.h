#pragma once

#include <string>
#include <vector>

namespace app {

// Where the game's scene, pictures and clips are.
struct AssetsLocation {
  std::string folder;  // empty when none was found
  std::string error;   // the one line saying where the program looked
};

// The folders the program looks in, in order, for a program in `programFolder`: the build
// tree's link beside the program, then the installed data folder relative to it.
std::vector<std::string> AssetsCandidates(const std::string& programFolder);

// `given` (from --assets) when not empty; otherwise the first candidate that holds a
// scene.json.
AssetsLocation FindAssets(const std::string& given, const std::vector<std::string>& candidates);

// The folder of the running program, ending in '/'; empty when the system cannot tell.
std::string ProgramFolder();

}  // namespace app
