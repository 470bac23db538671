/*
 * Checks how the game finds its assets folder and its font folder. For assets, a list of
 * candidates is derived from the program's folder and the first one holding a scene.json is taken,
 * unless a folder is given explicitly. For fonts, fontconfig is asked for the faces, and a
 * fallback folder serves those it does not know. Both lookups report failure the same way: an
 * empty folder and a one-line error that says what was looked for and where.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/assets_location.h"
#include "platform/fonts/font_folder.h"
#include "test_dir.h"

namespace {

namespace fs = std::filesystem;

// The base folder ends in a slash. The second candidate replaces its last part, bin, with
// share/rungs, and an empty base yields no candidates at all.
TEST(AssetsLocation, TheBuildTreeLinkThenTheInstalledDataFolder) {
  const std::vector<std::string> candidates = app::AssetsCandidates("/opt/rungs/bin/");
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], "/opt/rungs/bin/assets");
  EXPECT_EQ(candidates[1], "/opt/rungs/share/rungs");
  EXPECT_TRUE(app::AssetsCandidates("").empty());
}

TEST(AssetsLocation, TheFirstFolderWithASceneWins) {
  TestDir dir;
  const std::string build = dir.Path() + "/build";
  const std::string installed = dir.Path() + "/share";
  fs::create_directories(build);
  fs::create_directories(installed);
  // Both folders exist but only the second has a scene, so existence alone must not win. Once the
  // first gets its scene below, the order of the list decides.
  dir.Write("share/scene.json", "{}");
  EXPECT_EQ(app::FindAssets("", {build, installed}).folder, installed);
  dir.Write("build/scene.json", "{}");
  EXPECT_EQ(app::FindAssets("", {build, installed}).folder, build);
  // --assets is taken as given: its own errors name its scene.json.
  EXPECT_EQ(app::FindAssets("elsewhere", {build}).folder, "elsewhere");
}

TEST(AssetsLocation, NoSceneAnywhereIsOneLineNamingWhereItLooked) {
  TestDir dir;
  fs::create_directories(dir.Path() + "/assets/scene.json");  // a folder is no scene
  const app::AssetsLocation found = app::FindAssets("", {dir.Path() + "/assets", "/nowhere"});
  EXPECT_TRUE(found.folder.empty());
  EXPECT_NE(found.error.find(dir.Path() + "/assets, /nowhere"), std::string::npos) << found.error;
  EXPECT_NE(found.error.find("--assets"), std::string::npos);
  EXPECT_EQ(found.error.find('\n'), std::string::npos);
  // Even with no candidates to name, the error must not be empty.
  EXPECT_FALSE(app::FindAssets("", {}).error.empty());
}

// Family, style and file name of each face.
const std::vector<platform::FontFace> kFaces = {{"DejaVu Sans", "Book", "DejaVuSans.ttf"},
                                                {"DejaVu Sans", "Bold", "DejaVuSans-Bold.ttf"}};

// Needs the DejaVu fonts installed and known to fontconfig, because the fallback folder given here
// does not exist.
TEST(FontFolder, FontconfigFindsTheDejaVuFacesInOneFolder) {
  const platform::FoundFontFolder found = platform::FindFontFolder(kFaces, "/nowhere");
  ASSERT_FALSE(found.folder.empty()) << found.error;
  EXPECT_TRUE(fs::is_regular_file(fs::path(found.folder) / "DejaVuSans-Bold.ttf"));
}

TEST(FontFolder, TheFallbackServesFacesFontconfigDoesNotKnow) {
  TestDir dir;
  // An empty file is enough: the lookup goes by the file's name and does not load the font.
  dir.Write("NoSuchSans.ttf", "");
  const platform::FoundFontFolder found =
      platform::FindFontFolder({{"No Such Sans", "Book", "NoSuchSans.ttf"}}, dir.Path());
  EXPECT_EQ(found.folder, dir.Path());
}

TEST(FontFolder, NoFontAnywhereIsOneLineNamingThePackage) {
  const platform::FoundFontFolder found =
      platform::FindFontFolder({{"No Such Sans", "Bold", "NoSuchSans-Bold.ttf"}}, "/nowhere");
  EXPECT_TRUE(found.folder.empty());
  // The error names the face by family and style joined with a space, not by its file name.
  EXPECT_NE(found.error.find("No Such Sans Bold"), std::string::npos) << found.error;
  EXPECT_NE(found.error.find("/nowhere"), std::string::npos);
  EXPECT_NE(found.error.find("fonts-dejavu-core"), std::string::npos);
  EXPECT_EQ(found.error.find('\n'), std::string::npos);
}

}  // namespace
