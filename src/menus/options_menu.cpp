#include "menus/options_menu.h"

#include <array>
#include <string>
#include <vector>

#include "gameplay/gameplay.h"
#include "menus/audio_clips.h"
#include "menus/audio_manager.h"
#include "menus/help.h"
#include "platform/gui/gui.h"
#include "platform/services.h"
#include "state/globals.h"

namespace {

// The yes/no groups: option 0 yes, option 1 no.
constexpr int kYes = 0;
constexpr int kNo = 1;

// Turns a setting into the option index to show; DrawYesNo compares with kYes to turn it back.
int OptionOf(bool on) {
  return on ? kYes : kNo;
}

}  // namespace

void OptionsMenu::Init() {
  state = MainMenu::MenuState::HIDDEN;
  escape = false;
}

void OptionsMenu::Calculate() {
  // The groups are drawn inside the aspectRect group, so they are measured against that frame,
  // which the main menu must have laid out before.
  const GUIClass::Rectangle& frame = mainMenu->aspectRect;
  for (GUIClass::RadioGroup* group : {&language, &sound, &music, &vibration}) {
    group->Calculate(frame.realWidth, frame.realHeight);
  }
}

void OptionsMenu::Hide() {
  state = MainMenu::MenuState::HIDDEN;
  // A back press that was already acted on must not close the screen at its next opening.
  escape = false;
}

void OptionsMenu::Show() {
  state = MainMenu::MenuState::VISIBLE;
  mainMenu->help->SetType(HelpClass::HelpType::OPTIONS);
}

void OptionsMenu::DrawGui() {
  if (!Visible()) return;
  BeginFrame(Globals::Caption(Globals::captionOptions));
  DrawLanguage();
  DrawSound();
  DrawMusic();
  DrawVibration();
  if (EndFrame()) Leave();
}

void OptionsMenu::DrawLanguage() {
  // The language names are not translated.
  languageNames_.assign(Globals::captionLanguageOption.begin(),
                        Globals::captionLanguageOption.end());
  const int chosen = language.Draw(Globals::Caption(Globals::captionLanguage), Globals::language,
                                   languageNames_, *mainMenu->audioManager);
  // An extra option in the assets must not pick a caption table that is not there.
  if (chosen == 0 || chosen == 1) Globals::language = chosen;
}

void OptionsMenu::DrawSound() {
  const bool wasOn = Globals::sound;
  Globals::sound = DrawYesNo(sound, Globals::captionSound, wasOn);
  // The group's own click sounded while sound was still off, so the new setting gets one.
  if (!wasOn && Globals::sound) mainMenu->audioManager->PlayAudio(kClipClick);
}

void OptionsMenu::DrawMusic() {
  const bool wasOn = Globals::music;
  // The setting is stored before the player is touched, because PlayMusic returns at once while
  // Globals::music is false.
  Globals::music = DrawYesNo(music, Globals::captionMusic, wasOn);
  // Acts on a change only; otherwise StopMusic would run in each pass while music is off.
  if (Globals::music == wasOn) return;
  if (Globals::music) {
    mainMenu->audioManager->PlayMusic(kMusicMenu);
  } else {
    mainMenu->audioManager->StopMusic();
  }
}

void OptionsMenu::DrawVibration() {
  // Read when the phone would vibrate; nothing happens now.
  Globals::vibration = DrawYesNo(vibration, Globals::captionVibration, Globals::vibration);
}

bool OptionsMenu::DrawYesNo(GUIClass::RadioGroup& group, const std::array<std::string, 2>& title,
                            bool on) {
  // The order of the captions must match kYes and kNo, since the group answers with an index.
  yesNo_.resize(2);
  yesNo_[0] = Globals::Caption(Globals::captionYes);
  yesNo_[1] = Globals::Caption(Globals::captionNo);
  return group.Draw(Globals::Caption(title), OptionOf(on), yesNo_, *mainMenu->audioManager) == kYes;
}

void OptionsMenu::Leave() {
  mainMenu->audioManager->PlayAudio(kClipClick);
  Globals::Save();
  // This screen is hidden before the main menu shows, so the two are not visible together. Show
  // also switches the help text back to the main menu's.
  Hide();
  mainMenu->Show();
}
