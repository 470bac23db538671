/*
 * Finds one folder that holds all the wanted font files. Fontconfig is asked first, face by face,
 * and its answer counts only if the faces share a folder and the files are really there. Otherwise
 * the fallback folder gets the same file check, and if that fails too the result carries an error
 * line instead of a folder.
 */
#include "platform/fonts/font_folder.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace platform {

namespace {

// With these deleters the fontconfig objects are released on every early return below.
struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// Reads the first value only. The text belongs to the pattern, so it is copied into the returned
// string before the pattern can be destroyed.
std::string StringOf(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}

// The file fontconfig gives for the face, when it is the face's own family and file name
// (fontconfig answers every query with its nearest font, which may be another family).
std::optional<std::filesystem::path> MatchFace(FcConfig* config, const FontFace& face) {
  PatternPtr pattern(FcPatternCreate());
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern.get(), FC_FAMILY,
                     reinterpret_cast<const FcChar8*>(face.family.c_str()));
  FcPatternAddString(pattern.get(), FC_STYLE, reinterpret_cast<const FcChar8*>(face.style.c_str()));
  // Both substitutions complete the query and have to come before FcFontMatch.
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(config, pattern.get(), &result));
  if (!match || result != FcResultMatch) return std::nullopt;
  if (StringOf(match.get(), FC_FAMILY) != face.family) return std::nullopt;
  std::filesystem::path file(StringOf(match.get(), FC_FILE));
  if (file.filename() != face.file) return std::nullopt;
  return file;
}

// The one folder fontconfig holds every face in; empty when it lacks one or they are apart.
std::string FolderFromFontconfig(const std::vector<FontFace>& faces) {
  ConfigPtr config(FcInitLoadConfigAndFonts());
  if (!config) return {};
  std::string folder;
  for (const FontFace& face : faces) {
    std::optional<std::filesystem::path> file = MatchFace(config.get(), face);
    if (!file) return {};
    const std::string parent = file->parent_path().string();
    // The first face sets the folder and the others must agree: files in /a and /b give an empty
    // result.
    if (!folder.empty() && parent != folder) return {};
    folder = parent;
  }
  return folder;
}

// An unreadable path counts as a missing file, since the error_code overload does not throw. True
// for an empty list of faces.
bool HoldsEvery(const std::string& folder, const std::vector<FontFace>& faces) {
  for (const FontFace& face : faces) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(folder) / face.file, error))
      return false;
  }
  return true;
}

}  // namespace

FoundFontFolder FindFontFolder(const std::vector<FontFace>& faces, const std::string& fallback) {
  // The test for an empty folder matters: joined with an empty folder, a file name would be looked
  // up in the working directory.
  if (std::string folder = FolderFromFontconfig(faces);
      !folder.empty() && HoldsEvery(folder, faces)) {
    return {folder, {}};
  }
  if (HoldsEvery(fallback, faces)) return {fallback, {}};
  std::string names;
  for (const FontFace& face : faces) {
    // Builds, for example, "DejaVu Sans Book and DejaVu Sans Bold".
    names += (names.empty() ? "" : " and ") + face.family + " " + face.style;
  }
  return {{},
          "no font " + names + " (fontconfig has none, nor " + fallback +
              "); the package fonts-dejavu-core provides them"};
}

}  // namespace platform
