#pragma once

#include <string>
#include <vector>

#include "gameplay/package_state.h"
#include "layout/gui_class.h"
#include "menus/framed_screen.h"
#include "menus/package.h"
#include "platform/texture.h"

// The shop of character packages.
class PackageMenu : public FramedScreen {
 public:
  using PackageState = ::PackageState;
  using Package = ::Package;

  // One picture slot of the shop: a head over a body.
  class CharImage {
   public:
    GUIClass::Rectangle head;
    GUIClass::Rectangle body;

    void Calculate(int width, int height);
    void Draw(const platform::TexturePtr& headImage, const platform::TexturePtr& bodyImage);
  };

  // In tab order; index 0 is owned from the start.
  std::vector<Package> package;
  GUIClass::Rectangle packagePanelRect;
  platform::TexturePtr packagePanelImage;
  std::vector<CharImage> character;
  GUIClass::Rectangle priceLabel;
  GUIClass::Rectangle blockedLabel;
  platform::TexturePtr blockedImage;
  GUIClass::Rectangle playButton;
  GUIClass::Rectangle buyButton;
  int selected = 0;
  bool waitingMessage = false;
  bool waitingBuyDialog = false;
  bool waitingNewGameDialog = false;

  void Init() override;
  void Calculate();
  void Hide();
  void Show();
  void DrawGui() override;

 private:
  void Buy();
  // Null when `selected` names no package.
  Package* SelectedPackage();
  void DrawTabs();
  static RectF FaceArea(const GUIClass::Rectangle& tab, const std::string& number);
  void DrawTabFace(const Package& shown, const std::string& number);
  void DrawPanel();
  // The answers of the open box or dialog, acted on once it has closed.
  void AnswerBuyDialog();
  void AnswerNewGameDialog();
  void AnswerMessage();
  void DrawPlay();
  void DrawBuy(const Package& shown);
  // The slots with the selected package's characters, shaded while on sale, black while locked.
  void DrawCharacters(const Package& shown);
  // A new game with the selected package's characters only.
  void StartGame();

  friend struct PackageMenuTestPeer;
};
