/*
 * Keeps the game's settings and progress in static fields and moves them to and from the key/value
 * store. Load fills the fields, replacing or clamping stored numbers that are out of range, and
 * hands the package states on to the packages and characters. The save methods write their own
 * group and end in FlushStore, which flushes at once or, under a OneSave, leaves a single flush to
 * the last hold's destructor. Load has to come first, or a save would store the initial values
 * below.
 */
#include "state/globals.h"

#include <algorithm>
#include <string>

#include "platform/services.h"
#include "state/stored_values.h"

int32_t Globals::credits = 0;
int32_t Globals::language = 0;
bool Globals::vibration = false;
bool Globals::sound = false;
bool Globals::music = false;
int32_t Globals::selectedPackage = 0;
int32_t Globals::savedLevel = 0;
bool Globals::levelConfig = false;
int32_t Globals::levelRecord = 0;
int32_t Globals::characterCount = -1;
int32_t Globals::saveHolds = 0;
bool Globals::flushDue = false;

namespace {

constexpr int kPortuguese = 0;
constexpr int kEnglish = 1;

int ReadLanguage(platform::KeyValueStore& store) {
  int fallback = platform::device().GetSystemLanguage() == platform::SystemLanguage::Portuguese
                     ? kPortuguese
                     : kEnglish;
  int stored = store.GetInt("language", fallback);
  // Every caption holds exactly two languages.
  return stored == kPortuguese || stored == kEnglish ? stored : fallback;
}

int ReadSelectedPackage(platform::KeyValueStore& store, int packageCount) {
  // With 5 packages a stored 7 becomes 1, while -1 to 4 are kept; with one package the fallback is
  // -1, since index 1 does not exist.
  int fallback = packageCount > 1 ? 1 : -1;
  int stored = store.GetInt("selectedPackage", fallback);
  return stored >= -1 && stored < packageCount ? stored : fallback;
}

// Relies on LOCKED being the lowest and ACQUIRED the highest value of the enum; a number outside
// them reads as LOCKED.
PackageState ReadPackageState(platform::KeyValueStore& store, size_t index) {
  int stored = store.GetInt("package" + std::to_string(index), 0);
  if (stored < static_cast<int>(PackageState::LOCKED) ||
      stored > static_cast<int>(PackageState::ACQUIRED)) {
    return PackageState::LOCKED;
  }
  return static_cast<PackageState>(stored);
}

// Package 0 is always owned and package 1 can always be bought; the rest as stored. A
// character listed by two packages ends with the later one's state.
void LoadPackages(platform::KeyValueStore& store, std::vector<Package>& package,
                  std::vector<GameplayClass::Character>& character) {
  if (package.empty()) return;
  package[0].SetState(character, PackageState::ACQUIRED);
  for (size_t i = 1; i < package.size(); ++i) {
    package[i].SetState(character, ReadPackageState(store, i));
  }
  if (package.size() > 1 && package[1].Locked()) {
    package[1].SetState(character, PackageState::UNLOCKED);
  }
}

}  // namespace

void Globals::Load(std::vector<Package>& package,
                   std::vector<GameplayClass::Character>& character) {
  platform::KeyValueStore& store = platform::store();
  characterCount = static_cast<int32_t>(character.size());
  language = ReadLanguage(store);
  credits = std::clamp(store.GetInt("credits", 100), 0, stored::kMaxCredits);
  // Only 1 means on: a missing entry counts as on, any other number as off.
  vibration = store.GetInt("vibration", 1) == 1;
  sound = store.GetInt("sound", 1) == 1;
  music = store.GetInt("music", 1) == 1;
  selectedPackage = ReadSelectedPackage(store, static_cast<int>(package.size()));
  levelConfig = store.GetInt("levelConfig", 0) == 1;
  levelRecord = std::clamp(store.GetInt("levelRecord", 1), 1, stored::kMaxLevel);
  // Comes after levelConfig and characterCount are set, as both decide whether the saved level is
  // accepted.
  savedLevel = stored::ReadSavedLevel(store, levelConfig, characterCount);
  LoadPackages(store, package, character);
}

Globals::OneSave::OneSave() {
  ++saveHolds;
}

Globals::OneSave::~OneSave() {
  // Only the last hold to end flushes, and only if a flush was asked for meanwhile: of two nested
  // holds, the inner takes the count from 2 to 1 and leaves, the outer reaches 0 and commits.
  if (--saveHolds > 0 || !flushDue) return;
  flushDue = false;
  platform::store().Flush();
}

void Globals::FlushStore() {
  if (saveHolds > 0) {
    flushDue = true;
    return;
  }
  platform::store().Flush();
}

void Globals::Save() {
  platform::KeyValueStore& store = platform::store();
  store.SetInt("language", language);
  store.SetInt("vibration", vibration ? 1 : 0);
  store.SetInt("sound", sound ? 1 : 0);
  store.SetInt("music", music ? 1 : 0);
  FlushStore();
}

void Globals::SaveCredits(int newCredits) {
  credits = newCredits;
  platform::store().SetInt("credits", credits);
  FlushStore();
}

void Globals::SaveSelectedPackage(int newPackage) {
  selectedPackage = newPackage;
  platform::store().SetInt("selectedPackage", selectedPackage);
  FlushStore();
}

void Globals::SavePackages(const std::vector<Package>& package) {
  platform::KeyValueStore& store = platform::store();
  for (size_t i = 0; i < package.size(); ++i) {
    // Keys follow the position in the list, so a package inserted in the middle would take over
    // the stored state of its neighbour.
    store.SetInt("package" + std::to_string(i), static_cast<int>(package[i].GetState()));
  }
  FlushStore();
}
