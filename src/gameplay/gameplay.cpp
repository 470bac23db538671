#include "gameplay/gameplay.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "layout/rounding.h"
#include "menus/audio_clips.h"
#include "menus/audio_manager.h"
#include "menus/credits.h"
#include "menus/help.h"
#include "menus/main_menu.h"
#include "menus/message_box.h"
#include "menus/message_dialog.h"
#include "menus/package_menu.h"
#include "platform/services.h"
#include "state/globals.h"

namespace {

using GameState = GameplayClass::GameState;
using HeadState = GameplayClass::HeadState;

// Clips of the game screen.

constexpr int kReward = 10;

// The answers of the two dialogs, by button.
constexpr int kLoseMenu = 0;
constexpr int kLoseReset = 1;
constexpr int kPauseYes = 0;
constexpr int kPauseNo = 1;

// Asset values are authored for these screen heights.
constexpr float kSpeedHeight = 300.0f;
constexpr int64_t kLineWidthHeight = 320;

// Winning one of these levels unlocks the package of the same row.
struct UnlockRule {
  int32_t level;
  std::size_t package;
};
constexpr std::array<UnlockRule, 3> kUnlocks{{{20, 2}, {35, 3}, {50, 4}}};

float AsFloat(int64_t value) {
  return static_cast<float>(value);
}

int PictureSize(float size, int screenSize) {
  return std::clamp(layout::Round(size), 1, std::max(1, screenSize));
}

}  // namespace

void Gameplay::Init() {
  platform::Device& device = platform::device();
  device.Log(std::to_string(device.ScreenWidth()) + ", " + std::to_string(device.ScreenHeight()));
  // The rung input follows one touch only.
  platform::input().SetMultiTouchEnabled(false);
  configHead.clear();
  configBody.clear();
  lastHeadTarget.clear();
  Hide();
}

void Gameplay::Calculate() {
  const int screenWidth = platform::device().ScreenWidth();
  const int screenHeight = platform::device().ScreenHeight();
  backgroundRect.Calculate(screenWidth, screenHeight);
  const int w = backgroundRect.realWidth;
  const int h = backgroundRect.realHeight;
  const int aspectWidth = layout::Round(Globals::aspectRatio * AsFloat(screenHeight));
  // The level badge too, so that its pill keeps the coin counter's shape.
  for (GUIClass::Rectangle* button : {&menuButton, &playButton, &levelLabel}) {
    button->CalculateSize(aspectWidth, h);
    button->CalculatePosition(w, h);
  }
  for (GameplayClass::LineDrawnHeader& column : lineDrawnHeader) column.Start(w, h);
  speed = (speed * AsFloat(screenHeight)) / kSpeedHeight;
  // Widened: a large asset value must not overflow before the division.
  lineWidth = layout::ClampPixel((int64_t{screenHeight} * lineWidth) / kLineWidthHeight);
  if (lineDrawnHeader.empty()) return;

  const GameplayClass::LineDrawnHeader& first = lineDrawnHeader.front();
  const GameplayClass::LineDrawnHeader& last =
      lineDrawnHeader[std::min<std::size_t>(lineDrawnHeader.size() - 1, 3)];
  _headOffset = headOffset * AsFloat(first.body.position.realHeight);
  if (savedLines) return;
  const int64_t left = first.body.position.realLeft;
  const int64_t right = int64_t{last.body.position.realLeft} + last.body.position.realWidth;
  const int64_t height = int64_t{screenHeight} - first.line.realTop + lineWidth;
  savedLinesRect = {AsFloat(left), 0.0f, AsFloat(right + 1 - left), AsFloat(height)};
  // The picture holds a part of the screen, so it never needs more pixels than the screen,
  // whatever the asset values make of the area; and it needs at least one.
  const int pixelsWide = PictureSize(savedLinesRect.width, screenWidth);
  const int pixelsHigh = PictureSize(savedLinesRect.height, screenHeight);
  savedLines = platform::renderer().CreateTexture(
      pixelsWide, pixelsHigh, platform::PixelFormat::RGB8, platform::FilterMode::Point);
}

void Gameplay::Show(bool resume, int package) {
  mainMenu->audioManager->StopMusic();
  mainMenu->help->SetType(HelpClass::HelpType::GAMEPLAY);
  drawing = false;
  canSave = false;
  if (resume) {
    LoadLevel(Globals::savedLevel, true);
    return;
  }
  Globals::SaveSelectedPackage(package);
  Globals::SaveLevel(1, lineDrawnHeader);
  LoadLevel(1, false);
}

void Gameplay::Hide() {
  waitingVictory = false;
  waitingLose = false;
  waitingPaused = false;
  gameState = GameState::HIDDEN;
  // The stored game keeps its own copy of the rungs.
  for (GameplayClass::LineDrawnHeader& column : lineDrawnHeader) column.Clear();
}

void Gameplay::Tick() {
  if (gameState == GameState::HIDDEN || !GUIClass::active) return;
  if (gameState == GameState::RUNNING) {
    MoveHeads();
    return;
  }
  AnswerPlayer();
}

void Gameplay::MoveHeads() {
  std::size_t finished = 0;
  bool lost = false;
  for (std::size_t i = 0; i < lineDrawnHeader.size(); ++i) {
    GameplayClass::Head& head = lineDrawnHeader[i].head;
    if (head.Update(lineDrawnHeader, _headOffset) == HeadState::NORMAL) continue;
    ++finished;
    if (head.state == HeadState::WRONG) {
      lost = true;
    } else if (i < lastHeadTarget.size()) {
      lastHeadTarget[i] = head.line;
    }
  }
  if (finished != lineDrawnHeader.size()) return;
  mainMenu->audioManager->StopMusic();
  if (lost) {
    Lose();
  } else {
    Victory();
  }
  mainMenu->help->SetActive(true);
}

void Gameplay::AnswerPlayer() {
  // The help window takes a back key that closes it. Only a waiting board pauses: in the
  // other states a dialog's answer is still to be read in this frame.
  if (gameState == GameState::STOPPED && platform::input().GetKeyDown("escape") &&
      !mainMenu->help->Escape()) {
    Pause();
  }
  if (waitingVictory && !mainMenu->messageBox->IsVisible()) {
    mainMenu->audioManager->PlayAudio(kClipClick);
    waitingVictory = false;
    level = level + 1;
    LoadLevel(level, false);
  }
  if (waitingLose) {
    const int answer = mainMenu->messageDialog->GetResult();
    if (answer == kLoseReset) {
      mainMenu->audioManager->PlayAudio(kClipClick);
      waitingLose = false;
      LoadLevel(1, false);
    } else if (answer == kLoseMenu) {
      mainMenu->audioManager->PlayAudio(kClipClick);
      waitingLose = false;
      BackToMenu();
      return;
    }
  }
  if (waitingPaused) {
    const int answer = mainMenu->messageDialog->GetResult();
    if (answer == kPauseNo) {
      mainMenu->audioManager->PlayAudio(kClipClick);
      waitingPaused = false;
      gameState = GameState::STOPPED;
    } else if (answer == kPauseYes) {
      mainMenu->audioManager->PlayAudio(kClipClick);
      waitingPaused = false;
      BackToMenu();
    }
  }
}

void Gameplay::BackToMenu() {
  Hide();
  mainMenu->Show();
}

void Gameplay::Play() {
  mainMenu->audioManager->PlayMusic(kMusicDescent);
  mainMenu->audioManager->PlayAudio(kClipClick);
  // From here until a victory a resumed game starts at level 1: a level whose heads were
  // sent counts as lost unless it is won.
  Globals::SaveLevel(1, lineDrawnHeader);
  mainMenu->help->SetActive(false);
  for (GameplayClass::LineDrawnHeader& column : lineDrawnHeader) {
    column.head.Play(lineDrawnHeader, speed, _headOffset);
  }
  gameState = GameState::RUNNING;
}

void Gameplay::Victory() {
  // The coins, an unlocked package, the next level and the record land together or not at all.
  Globals::OneSave together;
  const bool unlocked = VerifyPackages();
  std::string message = Globals::Caption(Globals::captionVictory) + std::to_string(kReward) +
                        Globals::Caption(Globals::captionCoins);
  if (unlocked) {
    if (Globals::vibration) platform::device().Vibrate();
    mainMenu->audioManager->PlayAudio(kClipWonPackage);
    message += ".\n" + Globals::Caption(Globals::captionNewPackage);
  } else {
    mainMenu->audioManager->PlayAudio(kClipWon);
    message += ".";
  }
  mainMenu->messageBox->ShowResult(message, Globals::Caption(Globals::captionNextLevel));
  waitingVictory = true;
  gameState = GameState::VICTORY;
  mainMenu->credits->Add(kReward);
  Globals::SaveLevel(level + 1, lineDrawnHeader);
}

void Gameplay::Lose() {
  mainMenu->audioManager->PlayAudio(kClipQuestion);
  // Nothing to store: the saved game is level 1 since PLAY.
  mainMenu->messageDialog->ShowResult(
      Globals::Caption(Globals::captionLose),
      {Globals::Caption(Globals::captionMenu), Globals::Caption(Globals::captionReset)});
  waitingLose = true;
  gameState = GameState::LOSE;
}

void Gameplay::Pause() {
  mainMenu->audioManager->PlayAudio(kClipQuestion);
  // Level 1 has nothing to resume, so its question leaves out the note about resuming.
  const std::string& question = level == 1 ? Globals::Caption(Globals::captionBackMenu)
                                           : Globals::Caption(Globals::captionBackMenu2);
  mainMenu->messageDialog->Show(
      question, {Globals::Caption(Globals::captionYes), Globals::Caption(Globals::captionNo)});
  waitingPaused = true;
  gameState = GameState::PAUSED;
}

bool Gameplay::VerifyPackages() {
  std::vector<Package>& packages = mainMenu->packageMenu->package;
  for (const UnlockRule& rule : kUnlocks) {
    if (rule.level != level || rule.package >= packages.size()) continue;
    if (!packages[rule.package].Locked()) return false;
    packages[rule.package].Unlock();
    Globals::SavePackages(packages);
    return true;
  }
  return false;
}
