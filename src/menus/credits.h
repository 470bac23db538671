#pragma once

#include "layout/gui_class.h"
#include "platform/component.h"

class MainMenu;

// The coin counter: the shown number runs towards the stored total.
class Credits : public platform::Component {
 public:
  // Coins per second of the upward run; spending runs ten times faster.
  float speed = 1.0f;
  GUIClass::Rectangle creditLabel;
  GUIClass::Rectangle recordLabel;
  MainMenu* mainMenu = nullptr;

  void Init() override;
  void Calculate();
  void SetVisible(bool _visible);
  void Set(int credits);
  void Add(int amount);
  void Tick() override;
  void DrawGui() override;

 private:
  // The number shown now.
  float _credits = 0.0f;
  bool visible = false;
  // The total that _credits runs towards.
  int aux = 0;

  friend struct CreditsTestPeer;
};
