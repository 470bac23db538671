#pragma once

class AudioManager;
class Credits;
class Gameplay;
class HelpClass;
class MessageBox;
class MessageDialog;
class OptionsMenu;
class PackageMenu;

// The components the main menu holds, wired by the scene and never changed: every other
// component reaches its siblings through the main menu.
struct HubLinks {
  AudioManager* audioManager = nullptr;
  Gameplay* gameplay = nullptr;
  PackageMenu* packageMenu = nullptr;
  OptionsMenu* optionsMenu = nullptr;
  HelpClass* help = nullptr;
  Credits* credits = nullptr;
  MessageBox* messageBox = nullptr;
  MessageDialog* messageDialog = nullptr;
};
