/*
 * Starts the program's screens and runs the main menu, from which the game, the shop and the
 * options screen are opened. Each DrawGui pass both draws the buttons and acts on their clicks,
 * collecting at most one clip to play at the end. A new game over saved progress takes several
 * passes: ShowNewGameQuestion opens the dialog, waitingDialog notes that this menu asked, and a
 * later pass picks up the answer. BackPressed and DrawScreenFrame also serve screens other than
 * this one.
 */
#include "menus/main_menu.h"

#include <array>
#include <string>

#include "gameplay/gameplay.h"
#include "layout/rounding.h"
#include "menus/audio_clips.h"
#include "menus/audio_manager.h"
#include "menus/credits.h"
#include "menus/help.h"
#include "menus/message_dialog.h"
#include "menus/options_menu.h"
#include "menus/package_menu.h"
#include "platform/gui/gui.h"
#include "platform/services.h"
#include "state/globals.h"

namespace {

constexpr int kNoClip = -1;
// The position of the yes caption in the list that ShowNewGameQuestion passes to the dialog; the
// two must change together.
constexpr int kAnswerYes = 0;
// A new game draws from every acquired character.
constexpr int kAllPackages = -1;

// A negative selection means all packages. The index counts from 0 but is shown from 1, so 2 reads
// as package 3.
std::string SavedPackageText() {
  if (Globals::selectedPackage < 0) return Globals::Caption(Globals::captionAllPackages);
  return Globals::Caption(Globals::captionPackage) + " " +
         std::to_string(Globals::selectedPackage + 1);
}

}  // namespace

// The order matters: Load fills Globals before the coin counter takes its total, and LayOut sizes
// the frames before the other components measure against them. Hide then clears any waiting
// question before Show opens the menu.
void MainMenu::Init() {
  Globals::Load(*this);
  LayOut();
  credits->Calculate();
  credits->Set(Globals::credits);
  help->Calculate();
  packageMenu->Calculate();
  optionsMenu->Calculate();
  gameplay->Calculate();
  Hide();
  Show();
}

// The frames come first: the coin counter, the help and the screens lay out against them.
void MainMenu::LayOut() {
  const int screenWidth = platform::device().ScreenWidth();
  const int screenHeight = platform::device().ScreenHeight();
  background.Calculate(screenWidth, screenHeight);
  const int height = background.realHeight;
  // With a ratio of 1.5 and a background 600 high, the frame is 900 by 600.
  aspectRect.CalculateSize(layout::Round(Globals::aspectRatio * static_cast<float>(height)),
                           height);
  aspectRect.CalculatePosition(screenWidth, screenHeight);
  for (GUIClass::Rectangle* button :
       {&newGameButton, &resumeButton, &packageButton, &optionsButton, &creditsButton}) {
    button->Calculate(screenWidth, screenHeight);
  }
  // The title is drawn outside any group, so it is sized and placed against the screen.
  titleButton.Calculate(screenWidth, screenHeight);
  for (Decor& d : decor) d.position.Calculate(screenWidth, screenHeight);
}

// Also drops a waiting question, so an old answer cannot start a game when the menu returns.
void MainMenu::Hide() {
  state = MenuState::HIDDEN;
  waitingDialog = false;
}

void MainMenu::Show() {
  // PlayMusic does nothing while a track is playing, so returning from the options screen does not
  // restart the menu music.
  audioManager->PlayMusic(kMusicMenu);
  state = MenuState::VISIBLE;
  help->SetActive(true);
  help->SetType(HelpClass::HelpType::MAINMENU);
  credits->SetVisible(true);
}

void MainMenu::Tick() {
  if (state == MenuState::VISIBLE && BackPressed()) platform::device().Quit();
}

bool MainMenu::BackPressed() {
  // Closing the help window reopens the gate during the same key press, so the gate alone is not
  // enough; help->Escape() keeps that press from also leaving the screen.
  return GUIClass::active && platform::input().GetKeyDown("escape") && !help->Escape();
}

void MainMenu::DrawScreenFrame(const std::string& title) {
  platform::gui().SetSkin(guiSkin);
  if (backgroundImage.size() > 1) {
    background.DrawPicture(backgroundImage[1], platform::ScaleMode::ScaleAndCrop);
  }
  titleButton.DrawLabel(title);
}

void MainMenu::DrawGui() {
  if (state != MenuState::VISIBLE) return;
  platform::Gui& gui = platform::gui();
  if (!backgroundImage.empty()) {
    background.DrawPicture(backgroundImage[0], platform::ScaleMode::ScaleAndCrop);
  }
  for (const Decor& d : decor) d.position.DrawPicture(d.picture, platform::ScaleMode::ScaleToFit);
  gui.BeginGroup(background.Get());
  gui.SetSkin(guiSkin);
  int pending = kNoClip;
  // The result is -1 while the dialog is open, so this waits for 0 or 1. Either answer ends the
  // wait and clicks, but only yes starts a game.
  if (waitingDialog && messageDialog->GetResult() >= 0) {
    waitingDialog = false;
    if (messageDialog->GetResult() == kAnswerYes) StartGame(false);
    pending = kClipClick;
  }
  pending = DrawButtons(pending);
  gui.EndGroup();
  if (pending != kNoClip) audioManager->PlayAudio(pending);
}

// A click that hides the menu does not cut the pass short: the remaining buttons are still drawn,
// and a later click would replace the pending clip.
int MainMenu::DrawButtons(int pending) {
  if (newGameButton.DrawButton(Globals::Caption(Globals::captionNewGame))) {
    // Level 1 holds no progress worth asking about; from level 2 on the player must confirm. The
    // resume button below uses the same limit.
    if (Globals::savedLevel > 1) {
      ShowNewGameQuestion();
      waitingDialog = true;
      pending = kClipQuestion;
    } else {
      StartGame(false);
      pending = kClipClick;
    }
  }
  if (Globals::savedLevel < 2) {
    // Nothing to resume: not a button at all.
    resumeButton.DrawLabel(Globals::Caption(Globals::captionResumeGame), "ButtonDisabled");
  } else if (resumeButton.DrawButton(Globals::Caption(Globals::captionResumeGame))) {
    StartGame(true);
    pending = kClipClick;
  }
  if (packageButton.DrawButton(Globals::Caption(Globals::captionPackages))) {
    Hide();
    packageMenu->Show();
    pending = kClipClick;
  }
  if (optionsButton.DrawButton(Globals::Caption(Globals::captionOptions))) {
    Hide();
    optionsMenu->Show();
    pending = kClipClick;
  }
  if (creditsButton.DrawButton(Globals::Caption(Globals::captionQuit))) {
    platform::device().Quit();
    pending = kClipClick;
  }
  return pending;
}

void MainMenu::StartGame(bool resume) {
  // Hidden first, so that the menu's state is settled before the game screen takes over.
  Hide();
  gameplay->Show(resume, kAllPackages);
}

void MainMenu::ShowNewGameQuestion() {
  // With level 5 and package index 2 the text is the warning, a blank line, the level caption
  // directly followed by 5, and on the next line the package caption, a space and 3.
  const std::string message = Globals::Caption(Globals::captionLostLastLevel) + "\n\n" +
                              Globals::Caption(Globals::captionLevel) +
                              std::to_string(Globals::savedLevel) + "\n" + SavedPackageText();
  messageDialog->Show(
      message, {Globals::Caption(Globals::captionYes), Globals::Caption(Globals::captionNo)});
}
