#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/gameplay_class.h"
#include "menus/package.h"

class MainMenu;

// Everything the game remembers between runs, the fixed layout ratio and every text of the
// game. Static only: the fields are the truth once Load has run, and each group is written to
// the store and flushed the moment it changes.
class Globals {
 public:
  Globals() = default;

  // --- settings and progress -------------------------------------------------------------
  static int32_t credits;
  static int32_t language;  // 0 Portuguese, 1 English: the index into every caption
  static bool vibration;
  static bool sound;
  static bool music;
  static int32_t selectedPackage;  // a package index, or -1 for all acquired characters
  static int32_t savedLevel;       // 1: nothing to resume
  static bool levelConfig;         // an arrangement of the saved level is stored
  static int32_t levelRecord;
  static constexpr float aspectRatio = 1.5f;

  // --- captions: [0] Portuguese, [1] English -------------------------------------------
  // The caption of the current language; a language the tables do not have reads English.
  static const std::string& Caption(const std::array<std::string, 2>& caption);
  static const std::array<std::string, 2> captionMenu;
  static const std::array<std::string, 2> captionReset;
  static const std::array<std::string, 2> captionNewGame;
  static const std::array<std::string, 2> captionResumeGame;
  static const std::array<std::string, 2> captionPackage;
  static const std::array<std::string, 2> captionPackages;
  static const std::array<std::string, 2> captionPlay;
  static const std::array<std::string, 2> captionBuy;
  static const std::array<std::string, 2> captionOptions;
  static const std::array<std::string, 2> captionQuit;
  static const std::array<std::string, 2> captionCoins;
  static const std::array<std::string, 2> captionEnoughCredits;
  static const std::array<std::string, 2> captionWantBuy;
  static const std::array<std::string, 2> captionBackMenu;
  static const std::array<std::string, 2> captionBackMenu2;
  static const std::array<std::string, 2> captionNextLevel;
  static const std::array<std::string, 2> captionVictory;
  static const std::array<std::string, 2> captionNewPackage;
  static const std::array<std::string, 2> captionLose;
  static const std::array<std::string, 2> captionOK;
  static const std::array<std::string, 2> captionYes;
  static const std::array<std::string, 2> captionNo;
  static const std::array<std::string, 2> captionLanguage;
  static const std::array<std::string, 2> captionLanguageOption;
  static const std::array<std::string, 2> captionVibration;
  static const std::array<std::string, 2> captionSound;
  static const std::array<std::string, 2> captionMusic;
  static const std::array<std::string, 2> captionLostLastLevel;
  static const std::array<std::string, 2> captionLevel;
  static const std::array<std::string, 2> captionAllPackages;

  // --- help pages: the Portuguese paragraphs, then the English ones ----------------------
  static const std::vector<std::string> textMainMenuHelp;
  static const std::vector<std::string> textPackagesHelp;
  static const std::vector<std::string> textOptionsHelp;
  static const std::vector<std::string> textGameplayHelp;

  // --- settings and progress in the store ------------------------------------------------
  // Forwards the shop's packages and the game screen's characters; defined with MainMenu.
  static void Load(MainMenu& mainMenu);
  static void Load(std::vector<Package>& package, std::vector<GameplayClass::Character>& character);
  static void Save();
  static void SaveCredits(int newCredits);
  static void SaveSelectedPackage(int newPackage);
  static void SavePackages(const std::vector<Package>& package);

  // Held while a victory stores its coins, an unlocked package, the next level and the record:
  // their flushes wait for the end of the outermost hold and become one commit, so that a
  // kill between them cannot keep the coins and lose the won level.
  class OneSave {
   public:
    OneSave();
    ~OneSave();
    OneSave(const OneSave&) = delete;
    OneSave& operator=(const OneSave&) = delete;
  };

  // --- the saved board -------------------------------------------------------------------
  static void SaveLevel(int level,
                        const std::vector<GameplayClass::LineDrawnHeader>& lineDrawnHeader);
  // The columns must be laid out: every rebuilt end takes its x from its column.
  static void LoadLevel(std::vector<GameplayClass::LineDrawnHeader>& lineDrawnHeader,
                        std::vector<int32_t>& lastHeadTarget);
  static void SaveLevelConfig(const std::vector<GameplayClass::LineDrawnHeader>& lineDrawnHeader);
  static void LoadLevelConfig(std::vector<int32_t>& configHead, std::vector<int32_t>& configBody);

 private:
  // Flushes the store now, or at the end of the outermost OneSave.
  static void FlushStore();
  static int32_t saveHolds;
  static bool flushDue;

  // Size of the character list that Load saw, so stored character indices can be checked;
  // -1 before Load.
  static int32_t characterCount;
};
