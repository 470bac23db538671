/*
 * Checks what loading makes of the stored values and what the save functions write back. A test
 * fills the fixture's in-memory store or leaves it empty, loads a Catalogue, then reads the fields
 * of Globals and the states of packages and characters. Those fields are shared by every
 * Catalogue, so a value set before a load shows afterwards whether the load replaced it. The store
 * lasts for one test, and loops whose cases must not see each other's keys replace it on each
 * turn.
 */
#include <climits>
#include <functional>

#include "state/stored_values.h"
#include "state_fixture.h"

namespace {

using Settings = StateTest;
using platform::SystemLanguage;

// SetUp leaves the numbers at 0 and the switches false, so the 100 coins, the three switches that
// are on and the 1s seen here must come from the load.
TEST_F(Settings, FirstRunDefaults) {
  Catalogue game;
  game.Load();
  EXPECT_EQ(Globals::credits, 100);
  EXPECT_TRUE(Globals::vibration);
  EXPECT_TRUE(Globals::sound);
  EXPECT_TRUE(Globals::music);
  EXPECT_EQ(Globals::selectedPackage, 1);
  EXPECT_EQ(Globals::savedLevel, 1);
  EXPECT_FALSE(Globals::levelConfig);
  EXPECT_EQ(Globals::levelRecord, 1);
  // A character takes the state of its package: package 1 is UNLOCKED, so characters 2 and 3 are
  // too.
  const PackageState expected[] = {PackageState::ACQUIRED, PackageState::UNLOCKED,
                                   PackageState::LOCKED, PackageState::LOCKED,
                                   PackageState::LOCKED};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(game.package[i].GetState(), expected[i]) << "package " << i;
    EXPECT_EQ(game.character[2 * i].state, expected[i]) << "character " << 2 * i;
    EXPECT_EQ(game.character[2 * i + 1].state, expected[i]) << "character " << 2 * i + 1;
  }
  // Loading reads only.
  EXPECT_TRUE(store.All().empty());
  EXPECT_EQ(store.Flushes(), 0);
}

TEST_F(Settings, LanguageFollowsTheSystemUntilOneIsSaved) {
  struct Case {
    SystemLanguage system;
    int expected;
  };
  // Nothing is saved during this loop, so each load has to ask the device that UseDevice has just
  // installed. A system language that is neither of the two named ones gives 1, the same as
  // English.
  for (Case c : {Case{SystemLanguage::Portuguese, 0}, Case{SystemLanguage::English, 1},
                 Case{SystemLanguage::Other, 1}}) {
    UseDevice(c.system, 720);
    Catalogue game;
    game.Load();
    EXPECT_EQ(Globals::language, c.expected) << static_cast<int>(c.system);
  }
  // The saved 0 has to differ from what the device would give. With an English system the fallback
  // is 1, so reading 0 after the load proves that the stored value won.
  Globals::language = 0;
  Globals::Save();
  UseDevice(SystemLanguage::English, 720);
  Catalogue game;
  game.Load();
  EXPECT_EQ(Globals::language, 0);
}

TEST_F(Settings, StoredPackageStatesWithTheTwoFixedRules) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int>> stored;
    PackageState first;
    PackageState second;
    PackageState third;
  };
  // Stored numbers stand for states: 0 is locked, 1 unlocked, 2 acquired. The two fixed rules are
  // that package 0 is acquired whatever was stored, and that package 1 is at least unlocked, a
  // stored 2 being kept.
  const Case cases[] = {
      {"package0 stored locked is still owned",
       {{"package0", 0}},
       PackageState::ACQUIRED,
       PackageState::UNLOCKED,
       PackageState::LOCKED},
      {"package1 bought stays bought",
       {{"package1", 2}},
       PackageState::ACQUIRED,
       PackageState::ACQUIRED,
       PackageState::LOCKED},
      {"package1 locked becomes buyable",
       {{"package1", 0}},
       PackageState::ACQUIRED,
       PackageState::UNLOCKED,
       PackageState::LOCKED},
      {"a later package as stored",
       {{"package2", 1}},
       PackageState::ACQUIRED,
       PackageState::UNLOCKED,
       PackageState::UNLOCKED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigning into the member keeps its address, which the installed services point to; keys of
    // the previous case are gone.
    store = platform::MemoryStore();
    Stored(c.stored);
    Catalogue game;
    game.Load();
    EXPECT_EQ(game.package[0].GetState(), c.first);
    EXPECT_EQ(game.package[1].GetState(), c.second);
    EXPECT_EQ(game.package[2].GetState(), c.third);
    // Character 3 belongs to package 1, so a state corrected by the rule has to reach the
    // characters as well.
    EXPECT_EQ(game.character[3].state, c.second);
  }
}

TEST_F(Settings, ACharacterInTwoPackagesEndsWithTheLaterOnesState) {
  Catalogue game;
  game.package[3].character.push_back(0);  // character 0: packages 0 and 3
  game.package[4].character.push_back(4);  // character 4: packages 2 and 4
  game.package[4].character.push_back(2);  // character 2: packages 1 and 4
  // Packages are applied in list order, so the last one holding a character decides. Character 0
  // gets ACQUIRED from package 0, then LOCKED from package 3; character 4 gets UNLOCKED from
  // package 2, then ACQUIRED from package 4. Package 0 itself stays acquired although one of its
  // characters ends locked.
  Stored({{"package2", 1}, {"package3", 0}, {"package4", 2}});
  game.Load();
  EXPECT_EQ(game.package[0].GetState(), PackageState::ACQUIRED);
  EXPECT_EQ(game.character[0].state, PackageState::LOCKED);
  EXPECT_EQ(game.character[1].state, PackageState::ACQUIRED);
  EXPECT_EQ(game.character[4].state, PackageState::ACQUIRED);
  // Making package 1 buyable is the last setting of all.
  EXPECT_EQ(game.character[2].state, PackageState::UNLOCKED);
}

TEST_F(Settings, SavePackagesWritesExactlyOneKeyPerPackageAndFlushesOnce) {
  Catalogue game;
  game.Load();
  game.package[3].SetState(game.character, PackageState::ACQUIRED);
  Globals::SavePackages(game.package);
  std::vector<std::string> expected = {"package0", "package1", "package2", "package3", "package4"};
  EXPECT_EQ(StoredKeys(), expected);
  // The states as numbers: package 0 acquired, 1 unlocked by the fixed rule, 3 acquired just
  // above, the others locked. The fallback of -1 is no state, so a missing key could not pass for
  // one.
  const int values[] = {2, 1, 0, 2, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(store.GetInt("package" + std::to_string(i), -1), values[i]);
  EXPECT_EQ(store.Flushes(), 1);
}

TEST_F(Settings, EachSaveWritesItsGroupAndFlushes) {
  Catalogue game;
  game.Load();
  Globals::language = 0;
  Globals::vibration = false;
  Globals::sound = true;
  Globals::music = false;
  Globals::Save();
  EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"language", "music", "sound", "vibration"}));
  EXPECT_EQ(store.Flushes(), 1);
  Globals::SaveCredits(250);
  Globals::SaveSelectedPackage(-1);
  // One flush from Save and one from each of the two calls above.
  EXPECT_EQ(store.Flushes(), 3);
  EXPECT_EQ(Globals::credits, 250);
  EXPECT_EQ(Globals::selectedPackage, -1);

  // Spoils two fields in memory, so that 250 and true can only return from the store.
  Globals::credits = 0;
  Globals::sound = false;
  game.Load();
  EXPECT_EQ(Globals::language, 0);
  EXPECT_FALSE(Globals::vibration);
  EXPECT_TRUE(Globals::sound);
  EXPECT_FALSE(Globals::music);
  EXPECT_EQ(Globals::credits, 250);
  EXPECT_EQ(Globals::selectedPackage, -1);
}

// Stored values that would crash the game or break a later step read as their default or
// are clamped; anything in range keeps its stored meaning.
TEST_F(Settings, StoredValuesOutOfRange) {
  using Pairs = std::vector<std::pair<std::string, int>>;
  // Four columns whose heads 3, 3, 4, 4 and bodies 4, 3, 3, 4 hold the same characters in equal
  // numbers, which is what makes the arrangement dealable.
  const Pairs dealable = {{"0Head", 3}, {"1Head", 3}, {"2Head", 4}, {"3Head", 4},
                          {"0Body", 4}, {"1Body", 3}, {"2Body", 3}, {"3Body", 4}};
  // Pairs in `more` are stored after those in `base`, so a repeated key takes the later value:
  // adding 2Head 40 replaces the 4. `base` is a copy, and `dealable` stays whole for the next
  // case.
  auto with = [](Pairs base, Pairs more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  struct Case {
    const char* name;
    Pairs stored;
    // Read after the load. The lambdas below capture nothing, which lets them convert to this
    // plain function pointer.
    int (*field)();
    int expected;
  };
  auto language = [] { return Globals::language; };
  auto sound = [] { return static_cast<int>(Globals::sound); };
  auto credits = [] { return Globals::credits; };
  auto selected = [] { return Globals::selectedPackage; };
  auto saved = [] { return Globals::savedLevel; };
  auto record = [] { return Globals::levelRecord; };
  // A saved level 8 needs a dealable stored arrangement or falls back to 1. A 0Body of 5 breaks
  // it, as the bodies 5, 3, 3, 4 no longer match the heads 3, 3, 4, 4. Level 6 stands without one,
  // but not when levelConfig says one is stored and it is broken.
  const Case cases[] = {
      {"language 2 reads as the system's", {{"language", 2}}, language, 1},
      {"language -1 reads as the system's", {{"language", -1}}, language, 1},
      {"language 0 is kept", {{"language", 0}}, language, 0},
      {"sound 2 is off", {{"sound", 2}}, sound, 0},
      {"negative coins clamp to 0", {{"credits", -5}}, credits, 0},
      {"coins near the int limit clamp", {{"credits", INT_MAX}}, credits, stored::kMaxCredits},
      {"selectedPackage -1 is kept", {{"selectedPackage", -1}}, selected, -1},
      {"selectedPackage 4 is kept", {{"selectedPackage", 4}}, selected, 4},
      {"selectedPackage -2 reads as 1", {{"selectedPackage", -2}}, selected, 1},
      {"selectedPackage past the list reads as 1", {{"selectedPackage", 5}}, selected, 1},
      {"savedLevel 0 reads as 1", {{"savedLevel", 0}}, saved, 1},
      {"savedLevel -7 reads as 1", {{"savedLevel", -7}}, saved, 1},
      {"savedLevel 8 with a dealable arrangement", with(dealable, {{"savedLevel", 8}}), saved, 8},
      {"savedLevel beyond the limit clamps", with(dealable, {{"savedLevel", INT_MAX - 3}}), saved,
       stored::kMaxLevel},
      {"savedLevel 8 with a head outside the list",
       with(dealable, {{"savedLevel", 8}, {"2Head", 40}}), saved, 1},
      {"savedLevel 8 with heads and bodies that differ",
       with(dealable, {{"savedLevel", 8}, {"0Body", 5}}), saved, 1},
      {"savedLevel 8 with no arrangement at all", {{"savedLevel", 8}}, saved, 1},
      {"savedLevel 6 without an arrangement draws anew", {{"savedLevel", 6}}, saved, 6},
      {"savedLevel 6 with a broken stored arrangement",
       {{"savedLevel", 6}, {"levelConfig", 1}, {"0Head", -1}},
       saved,
       1},
      {"levelRecord 0 reads as 1", {{"levelRecord", 0}}, record, 1},
      {"levelRecord beyond the limit clamps",
       {{"levelRecord", INT_MAX}},
       record,
       stored::kMaxLevel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store = platform::MemoryStore();
    Stored(c.stored);
    // Taken after filling the store, so that even a correction written back by the load would
    // show.
    auto before = store.All();
    Catalogue game;
    game.Load();
    EXPECT_EQ(c.field(), c.expected);
    EXPECT_EQ(store.All(), before) << "loading wrote to the store";
  }

  struct PackageCase {
    const char* name;
    int stored;
    PackageState expected;
  };
  for (PackageCase c : {PackageCase{"package2 of 7 is locked", 7, PackageState::LOCKED},
                        PackageCase{"package2 of -3 is locked", -3, PackageState::LOCKED}}) {
    SCOPED_TRACE(c.name);
    store = platform::MemoryStore();
    // Package 1 gets the same bad number: it reads as locked, and the fixed rule then unlocks it.
    Stored({{"package2", c.stored}, {"package1", c.stored}});
    Catalogue game;
    game.Load();
    EXPECT_EQ(game.package[2].GetState(), c.expected);
    EXPECT_EQ(game.package[1].GetState(), PackageState::UNLOCKED);
  }
}

TEST_F(Settings, TooFewPackagesDoNotCrashTheLoad) {
  for (size_t count : {0u, 1u}) {
    Catalogue game;
    game.package.resize(count);
    game.Load();
    // The usual default, index 1, would lie past a list of none or one, so the selection becomes
    // -1.
    EXPECT_EQ(Globals::selectedPackage, -1) << count;
    if (count == 1) {
      EXPECT_EQ(game.package[0].GetState(), PackageState::ACQUIRED);
    }
  }
}

}  // namespace
