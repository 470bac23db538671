#include "menus/package_menu.h"

#include <array>
#include <cstddef>
#include <string>

#include "gameplay/gameplay.h"
#include "menus/audio_clips.h"
#include "menus/audio_manager.h"
#include "menus/credits.h"
#include "menus/help.h"
#include "menus/message_box.h"
#include "menus/message_dialog.h"
#include "platform/gui/gui.h"
#include "platform/services.h"
#include "state/globals.h"

namespace {

constexpr int kAnswerYes = 0;
constexpr ColorRGBA kSilhouette{0.0f, 0.0f, 0.0f, 1.0f};
// A package on sale shows its characters in shadow, their faces just readable, so that it
// does not look as out of reach as a locked one.
constexpr ColorRGBA kShadow{0.4f, 0.4f, 0.4f, 1.0f};

// Parts of a tab, in fractions of it: the package's first character at the right (the number
// stands at the left), and the padlock of a locked package over the character's foot.
constexpr RectF kTabHead{0.34f, 0.1f, 0.64f, 0.8f};
constexpr RectF kTabLock{0.64f, 0.5f, 0.34f, 0.4f};
// Space between the number and the character, in parts of the tab's height.
constexpr float kNumberGap = 0.08f;

// Scales `part` by the size of `whole` and moves it to its corner: kTabHead in a tab {100, 50,
// 200, 100} gives {168, 60, 128, 80}.
RectF PartOf(const RectF& whole, const RectF& part) {
  return {whole.x + part.x * whole.width, whole.y + part.y * whole.height, part.width * whole.width,
          part.height * whole.height};
}

// The drawing colour of a package's characters: their own colours once acquired.
ColorRGBA CharacterTint(PackageState state, const ColorRGBA& own) {
  if (state == PackageState::ACQUIRED) return own;
  return state == PackageState::UNLOCKED ? kShadow : kSilhouette;
}

bool IsRepaint() {
  return platform::gui().EventType() == platform::GuiEventType::Repaint;
}

}  // namespace

void PackageMenu::CharImage::Calculate(int width, int height) {
  head.Calculate(width, height);
  body.Calculate(width, height);
}

void PackageMenu::CharImage::Draw(const platform::TexturePtr& headImage,
                                  const platform::TexturePtr& bodyImage) {
  // The head lies over its body.
  body.DrawPicture(bodyImage, platform::ScaleMode::ScaleToFit);
  head.DrawPicture(headImage, platform::ScaleMode::ScaleToFit);
}

// Leaves `selected` alone: Hide runs this too, and StartGame still needs the selection afterwards.
void PackageMenu::Init() {
  state = MainMenu::MenuState::HIDDEN;
  waitingMessage = false;
  waitingBuyDialog = false;
  waitingNewGameDialog = false;
  escape = false;
}

// Takes its measures from the main menu's aspectRect, so that one has to be calculated first.
void PackageMenu::Calculate() {
  const int width = mainMenu->aspectRect.realWidth;
  const int height = mainMenu->aspectRect.realHeight;
  for (Package& p : package) p.button.Calculate(width, height);
  for (CharImage& slot : character) slot.Calculate(width, height);
  // A list of pointers, so that the members themselves are calculated and not copies.
  for (GUIClass::Rectangle* rect :
       {&priceLabel, &blockedLabel, &playButton, &buyButton, &packagePanelRect}) {
    rect->Calculate(width, height);
  }
}

// Dropping the waiting flags along with the visibility keeps a late answer from being acted on
// when the shop opens again.
void PackageMenu::Hide() {
  Init();
}

// Opens on the first package, whatever was selected at the last visit.
void PackageMenu::Show() {
  state = MainMenu::MenuState::VISIBLE;
  selected = 0;
  mainMenu->help->SetType(HelpClass::HelpType::SHOP);
}

void PackageMenu::DrawGui() {
  if (!Visible()) return;
  BeginFrame(Globals::Caption(Globals::captionPackages));
  DrawTabs();
  const Package* shown = SelectedPackage();
  if (shown != nullptr && shown->GetState() == PackageState::UNLOCKED) {
    // The caption ends in three blanks; the badge's padding leaves room for them.
    priceLabel.DrawLabel(std::to_string(shown->price) + "   ");
  }
  // Answers first: a dialog closed in an earlier event is acted on before any button.
  AnswerBuyDialog();
  AnswerNewGameDialog();
  AnswerMessage();
  shown = SelectedPackage();
  if (shown != nullptr && shown->GetState() == PackageState::ACQUIRED) DrawPlay();
  if (shown != nullptr && shown->GetState() == PackageState::UNLOCKED) DrawBuy(*shown);
  DrawPanel();
  if (shown != nullptr) DrawCharacters(*shown);
  if (shown != nullptr && shown->Locked()) {
    blockedLabel.DrawPicture(blockedImage, platform::ScaleMode::ScaleToFit);
  }
  if (EndFrame()) {
    mainMenu->audioManager->PlayAudio(kClipClick);
    Hide();
    mainMenu->Show();
  }
}

Package* PackageMenu::SelectedPackage() {
  if (selected < 0 || static_cast<std::size_t>(selected) >= package.size()) return nullptr;
  return &package[static_cast<std::size_t>(selected)];
}

void PackageMenu::DrawTabs() {
  for (std::size_t i = 0; i < package.size(); ++i) {
    const GUIClass::Rectangle& tab = package[i].button;
    const std::string caption = std::to_string(i + 1);
    if (static_cast<int>(i) == selected) {
      tab.DrawLabel(caption, "TabHover");
    } else if (tab.DrawButton(caption)) {
      mainMenu->audioManager->PlayAudio(kClipClick);
      selected = static_cast<int>(i);
    }
    DrawTabFace(package[i], caption);
  }
}

// Where a tab's character and padlock stand: the tab's right part, and never over its number,
// which on a small screen takes a larger part of the tab.
RectF PackageMenu::FaceArea(const GUIClass::Rectangle& tab, const std::string& number) {
  const RectF whole = tab.Get();
  const platform::Style& style = platform::gui().FindStyle(tab.style);
  const platform::Skin* skin = platform::gui().CurrentSkin();
  const platform::Font* font =
      style.font ? style.font.get() : (skin && skin->font ? skin->font.get() : nullptr);
  if (!font) return whole;
  const float numberEnd = platform::TextArea(style, whole).x +
                          platform::renderer().MeasureText(*font, number, 0.0f).x +
                          kNumberGap * whole.height;
  const float faceLeft = whole.x + kTabHead.x * whole.width;
  if (numberEnd <= faceLeft) return whole;
  // The face and padlock keep their places at the right; the tab they are laid out in begins
  // where the number ends.
  const float right = whole.xMax();
  const float width = (right - numberEnd) / (1.0f - kTabHead.x);
  return {right - width, whole.y, width, whole.height};
}

// What a tab holds: the package's first character, shaded until acquired, black while locked,
// and the padlock while locked.
void PackageMenu::DrawTabFace(const Package& shown, const std::string& number) {
  if (!IsRepaint() || shown.character.empty()) return;
  const RectF tab = FaceArea(shown.button, number);
  const std::vector<GameplayClass::Character>& pictures = mainMenu->gameplay->character;
  const int32_t c = shown.character.front();
  if (c < 0 || static_cast<std::size_t>(c) >= pictures.size()) return;
  platform::Gui& gui = platform::gui();
  const platform::TexturePtr& head = pictures[static_cast<std::size_t>(c)].normalHead;
  if (head) {
    const ColorRGBA previous = gui.Color();
    gui.SetColor(CharacterTint(shown.GetState(), previous));
    gui.DrawTexture(PartOf(tab, kTabHead), *head, platform::ScaleMode::ScaleToFit);
    gui.SetColor(previous);
  }
  if (shown.Locked() && blockedImage) {
    gui.DrawTexture(PartOf(tab, kTabLock), *blockedImage, platform::ScaleMode::ScaleToFit);
  }
}

// In nine slices when the panel's style has a picture, so that its corners keep their shape.
void PackageMenu::DrawPanel() {
  if (platform::gui().FindStyle(packagePanelRect.style).normal.background) {
    packagePanelRect.DrawLabel("");
  } else {
    packagePanelRect.DrawPicture(packagePanelImage, platform::ScaleMode::StretchToFill);
  }
}

// Both questions use the one messageDialog, so the waiting flag tells which of them a result
// belongs to. While the result is negative the flag stays set and the next event asks again.
void PackageMenu::AnswerBuyDialog() {
  if (!waitingBuyDialog) return;
  const int answer = mainMenu->messageDialog->GetResult();
  if (answer == kAnswerYes) Buy();
  if (answer >= 0) {
    mainMenu->audioManager->PlayAudio(kClipClick);
    waitingBuyDialog = false;
  }
}

void PackageMenu::AnswerNewGameDialog() {
  if (!waitingNewGameDialog) return;
  const int answer = mainMenu->messageDialog->GetResult();
  if (answer == kAnswerYes) {
    mainMenu->audioManager->PlayAudio(kClipClick);
    StartGame();
  }
  // Reached for Yes and No alike; after a Yes, Hide has already cleared the flag.
  if (answer >= 0) {
    mainMenu->audioManager->PlayAudio(kClipClick);
    waitingNewGameDialog = false;
  }
}

// Runs its sound once per message: the first event that finds the box closed clears the flag.
void PackageMenu::AnswerMessage() {
  if (!waitingMessage || mainMenu->messageBox->IsVisible()) return;
  mainMenu->audioManager->PlayAudio(kClipClick);
  waitingMessage = false;
}

void PackageMenu::DrawPlay() {
  if (!playButton.DrawButton(Globals::Caption(Globals::captionPlay))) return;
  // A saved level above 1 means there is progress, so the player is asked first; at level 1 the
  // game starts at once.
  if (Globals::savedLevel > 1) {
    mainMenu->audioManager->PlayAudio(kClipQuestion);
    mainMenu->ShowNewGameQuestion();
    waitingNewGameDialog = true;
    return;
  }
  mainMenu->audioManager->PlayAudio(kClipClick);
  StartGame();
}

// Having exactly the price is enough: at a price of 100, 99 credits open the message and 100 open
// the question. Nothing is paid here; Buy does that after a Yes.
void PackageMenu::DrawBuy(const Package& shown) {
  if (!buyButton.DrawButton(Globals::Caption(Globals::captionBuy))) return;
  // The stored total decides, not the number the counter is still running through.
  if (Globals::credits < shown.price) {
    mainMenu->audioManager->PlayAudio(kClipNoCoins);
    mainMenu->messageBox->Show(Globals::Caption(Globals::captionEnoughCredits),
                               Globals::Caption(Globals::captionOK));
    waitingMessage = true;
    return;
  }
  mainMenu->audioManager->PlayAudio(kClipQuestion);
  const std::string question = Globals::Caption(Globals::captionWantBuy) +
                               std::to_string(shown.price) +
                               Globals::Caption(Globals::captionCoins) + "?";
  mainMenu->messageDialog->Show(
      question, {Globals::Caption(Globals::captionYes), Globals::Caption(Globals::captionNo)});
  waitingBuyDialog = true;
}

void PackageMenu::DrawCharacters(const Package& shown) {
  platform::Gui& gui = platform::gui();
  const std::vector<GameplayClass::Character>& pictures = mainMenu->gameplay->character;
  for (std::size_t i = 0; i < character.size(); ++i) {
    // Asset lists that do not match leave the slot empty rather than read outside them.
    if (i >= shown.character.size()) break;
    const int32_t c = shown.character[i];
    if (c < 0 || static_cast<std::size_t>(c) >= pictures.size()) continue;
    const GameplayClass::Character& picture = pictures[static_cast<std::size_t>(c)];
    const ColorRGBA previous = gui.Color();
    gui.SetColor(CharacterTint(shown.GetState(), previous));
    character[i].Draw(picture.normalHead, picture.body);
    gui.SetColor(previous);
  }
}

void PackageMenu::StartGame() {
  Hide();
  // `selected` is the package's index, which tells the game whose characters to use.
  mainMenu->gameplay->Show(false, selected);
}

// Relies on DrawBuy having compared the price with the credits before the question was opened.
void PackageMenu::Buy() {
  Package* bought = SelectedPackage();
  // Only a package on sale can be bought, so an answer can never charge twice.
  if (bought == nullptr || bought->GetState() != PackageState::UNLOCKED) return;
  mainMenu->audioManager->PlayAudio(kClipClick);
  if (Globals::vibration) platform::device().Vibrate();
  // Gives the new state to the package and to its entries in the game's character list, so both
  // agree without a restart.
  bought->SetState(mainMenu->gameplay->character, PackageState::ACQUIRED);
  // The package is stored before the coins: a crash in between never takes coins for nothing.
  Globals::SavePackages(package);
  mainMenu->credits->Add(-bought->price);
}
