#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/gameplay.h"
#include "layout/gui_class.h"
#include "layout/radio_group.h"
#include "menus/audio_manager.h"
#include "menus/credits.h"
#include "menus/help.h"
#include "menus/main_menu.h"
#include "menus/message_box.h"
#include "menus/message_dialog.h"
#include "menus/options_menu.h"
#include "menus/package_menu.h"
#include "platform/dummy/dummy_device.h"
#include "platform/gui/gui.h"
#include "platform/host.h"
#include "state/globals.h"
#include "support/headless_platform.h"

namespace menu_test {

// Wider than the game's 3:2, so the aspect-locked frame (1200 x 800) sits 150 pixels in and
// a rectangle placed inside it is somewhere else on the screen.
constexpr int kWidth = 1500;
constexpr int kHeight = 800;
constexpr int kPackages = 3;
constexpr int kCharactersPerPackage = 4;
constexpr int kSlots = 2;
// Package 1 is for sale from the start, package 2 locked.
constexpr int kPrice1 = 150;
constexpr int kPrice2 = 300;

inline GUIClass::Rectangle Pixels(float left, float top, float width, float height,
                                  const char* style = "Button") {
  GUIClass::Rectangle rect;
  rect.left = left;
  rect.top = top;
  rect.width = width;
  rect.height = height;
  rect.style = style;
  return rect;
}

inline GUIClass::Rectangle WholeParent() {
  GUIClass::Rectangle rect;
  rect.sizeMode = GUIClass::ModeType::PERCENT;
  rect.width = 100;
  rect.height = 100;
  return rect;
}

// The screen point at the middle of `rect`, laid out inside a group at `origin`.
inline Vec2 CentreOn(const GUIClass::Rectangle& rect, Vec2 origin = {}) {
  return rect.Center() + origin;
}

inline Vec2 OriginOf(const GUIClass::Rectangle& rect) {
  return {static_cast<float>(rect.realLeft), static_cast<float>(rect.realTop)};
}

// The whole hub wired by hand as the scene wires it, on the headless platform, driven frame by
// frame by the real host through a touch tracker. Every player-visible call lands in `trace`.
class Hub : public test_support::HeadlessPlatform {
 public:
  // The order in which the host runs the Tick hooks: the help's first or last.
  enum class TickOrder { HelpFirst, HelpLast };

  explicit Hub(TickOrder order = TickOrder::HelpLast) : HeadlessPlatform(kWidth, kHeight) {
    wasActive_ = GUIClass::active;
    platform::DummyDevice::Config config;
    config.width = kWidth;
    config.height = kHeight;
    config.language = platform::SystemLanguage::English;
    device = std::make_unique<platform::DummyDevice>(config, &trace);
    InstallWith(*device);
    FillAssets();
    AddComponents(order);
  }
  ~Hub() override { GUIClass::active = wasActive_; }

  // The Init hooks, the main menu's last, then one frame so that a repaint exists.
  void Start() {
    host.InitAll();
    Frame();
  }
  void Frame() {
    input.BeginFrame(kHeight);
    host.RunFrame();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // A press and its release at `point` (screen pixels), then one frame more, so that the
  // last repaint shows what the tap did.
  void TapAt(Vec2 point) {
    input.PointerDown(point);
    input.PointerUp(point);
    Settle();
  }
  // Frames until the tracker has handed out every queued input, then one more.
  void Settle() {
    do {
      Frame();
    } while (input.HasPendingInput());
    Frame();
  }
  void Tap(const GUIClass::Rectangle& rect, Vec2 origin = {}) { TapAt(CentreOn(rect, origin)); }
  // Rectangles placed inside the main menu's frames.
  void TapInFrame(const GUIClass::Rectangle& rect) { Tap(rect, OriginOf(mainMenu->aspectRect)); }
  void TapInBackground(const GUIClass::Rectangle& rect) {
    Tap(rect, OriginOf(mainMenu->background));
  }
  void TapDialog(int button) {
    Tap(messageDialog->button[static_cast<std::size_t>(button)], OriginOf(messageDialog->window));
  }
  void TapBoxButton() { Tap(messageBox->button, OriginOf(messageBox->window)); }
  void TapHelpButton() { Tap(help->helpButton); }
  // The back key goes down in the next frame.
  void Back() {
    input.KeyDown("escape");
    Settle();
  }

  // The "effect N" lines from `mark` on.
  std::vector<int> EffectsSince(std::size_t mark) const {
    std::vector<int> clips;
    for (const std::string& line : TraceSince(mark)) {
      if (line.rfind("effect ", 0) == 0) clips.push_back(std::stoi(line.substr(7)));
    }
    return clips;
  }
  // The "music ..." lines from `mark` on.
  std::vector<std::string> MusicSince(std::size_t mark) const {
    std::vector<std::string> music;
    for (const std::string& line : TraceSince(mark)) {
      if (line.rfind("music", 0) == 0) music.push_back(line);
    }
    return music;
  }
  bool QuitSince(std::size_t mark) const {
    const std::vector<std::string> lines = TraceSince(mark);
    return std::find(lines.begin(), lines.end(), "quit") != lines.end();
  }

  // The texts of the last repaint.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const platform::DrawnText& drawn : gui.LastRepaintTexts()) texts.push_back(drawn.text);
    return texts;
  }
  bool Shows(const std::string& text) const {
    const std::vector<std::string> texts = Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // The style a text of the last repaint was drawn in, or "" when it was not drawn.
  std::string StyleOf(const std::string& text) const {
    for (const platform::DrawnText& drawn : gui.LastRepaintTexts()) {
      if (drawn.text == text) return drawn.style;
    }
    return "";
  }
  // The draws of `texture` in the last repaint.
  std::vector<platform::RecordedDraw> DrawsOf(const platform::TexturePtr& texture) const {
    std::vector<platform::RecordedDraw> draws;
    for (const platform::RecordedDraw& draw : renderer.Draws()) {
      if (draw.kind == platform::RecordedDraw::Kind::Texture && draw.texture == texture.get()) {
        draws.push_back(draw);
      }
    }
    return draws;
  }
  bool Draws(const platform::TexturePtr& texture) const { return !DrawsOf(texture).empty(); }

  // A game saved at `level` with the package `selectedPackage` (-1: all), to be found by
  // Start. Its stored arrangement deals two characters, so that it can be resumed.
  void SeedSavedGame(int level, int selectedPackage) {
    memoryStore.SetInt("savedLevel", level);
    memoryStore.SetInt("selectedPackage", selectedPackage);
    for (int c = 0; c < 4; ++c) {
      memoryStore.SetInt(std::to_string(c) + "Head", c % 2);
      memoryStore.SetInt(std::to_string(c) + "Body", (c + 1) % 2);
    }
  }
  bool MenuShown() const { return mainMenu->state == MainMenu::MenuState::VISIBLE; }
  bool ShopShown() const { return packageMenu->state == MainMenu::MenuState::VISIBLE; }
  bool OptionsShown() const { return optionsMenu->state == MainMenu::MenuState::VISIBLE; }
  bool GameShown() const { return gameplay->gameState != GameplayClass::GameState::HIDDEN; }

  std::unique_ptr<platform::DummyDevice> device;
  platform::Host host{gui, input, renderer};

  std::shared_ptr<MainMenu> mainMenu = std::make_shared<MainMenu>();
  std::shared_ptr<Gameplay> gameplay = std::make_shared<Gameplay>();
  std::shared_ptr<PackageMenu> packageMenu = std::make_shared<PackageMenu>();
  std::shared_ptr<OptionsMenu> optionsMenu = std::make_shared<OptionsMenu>();
  std::shared_ptr<HelpClass> help = std::make_shared<HelpClass>();
  std::shared_ptr<Credits> credits = std::make_shared<Credits>();
  std::shared_ptr<MessageBox> messageBox = std::make_shared<MessageBox>();
  std::shared_ptr<MessageDialog> messageDialog = std::make_shared<MessageDialog>();
  std::shared_ptr<AudioManager> audioManager = std::make_shared<AudioManager>();

  // The help button's look: drawn exactly when the button is.
  platform::TexturePtr helpButtonPicture;
  // One picture per character: normal heads and bodies, told apart by address.
  std::vector<platform::TexturePtr> heads;
  std::vector<platform::TexturePtr> bodies;

 private:
  platform::TexturePtr Picture() {
    return renderer.CreateTexture(1, 1, platform::PixelFormat::RGBA8, platform::FilterMode::Point);
  }

  void FillSkin() {
    skin.font = platform::RecordingRenderer::MakeFont("text", 10);
    for (const char* name : {"ButtonDisabled", "TabHover", "Tab", "RadioOn", "RadioOff", "Title",
                             "HelpText", "Panel"}) {
      platform::Style style;
      style.name = name;
      skin.customStyles.push_back(style);
    }
    helpButtonPicture = Picture();
    platform::Style helpStyle;
    helpStyle.name = "HelpButton";
    helpStyle.normal.background = helpButtonPicture;
    skin.customStyles.push_back(helpStyle);
  }

  void FillAssets() {
    FillSkin();
    for (int i = 0; i < 7; ++i) {
      audioManager->audioClip.push_back(
          std::make_shared<platform::SilentClip>("clip" + std::to_string(i), i));
    }
    FillMainMenu();
    FillGameplay();
    FillShop();
    FillOptions();
    FillHelp();
    FillModalWindows();
    credits->creditLabel = Pixels(1150, 20, 120, 40, "Label");
    credits->recordLabel = Pixels(1150, 70, 120, 40, "Label");
    credits->speed = 30.0f;
    credits->mainMenu = mainMenu.get();
  }

  void FillMainMenu() {
    MainMenu& m = *mainMenu;
    m.audioManager = audioManager.get();
    m.gameplay = gameplay.get();
    m.packageMenu = packageMenu.get();
    m.optionsMenu = optionsMenu.get();
    m.help = help.get();
    m.credits = credits.get();
    m.messageBox = messageBox.get();
    m.messageDialog = messageDialog.get();
    m.guiSkin = &skin;
    m.background = WholeParent();
    m.backgroundImage = {Picture(), Picture()};
    m.aspectRect = WholeParent();
    m.aspectRect.positionMode = GUIClass::ModeType::PERCENT;
    m.aspectRect.horizontalAlignment = GUIClass::HorizontalAlignmentType::CENTER;
    m.aspectRect.left = 50;
    m.newGameButton = Pixels(100, 100, 300, 60);
    m.resumeButton = Pixels(100, 180, 300, 60);
    m.packageButton = Pixels(100, 260, 300, 60);
    m.optionsButton = Pixels(100, 340, 300, 60);
    m.creditsButton = Pixels(100, 420, 300, 60);
    m.titleButton = Pixels(500, 20, 500, 60, "Title");
  }

  void FillGameplay() {
    Gameplay& g = *gameplay;
    g.mainMenu = mainMenu.get();
    g.backgroundRect = WholeParent();
    g.backgroundImage = {Picture()};
    g.lineDrawnHeader.resize(4);
    for (int c = 0; c < 4; ++c) {
      const float centre = 300.0f + 250.0f * static_cast<float>(c);
      GameplayClass::LineDrawnHeader& column = g.lineDrawnHeader[static_cast<std::size_t>(c)];
      column.line = Pixels(centre - 10, 150, 20, 450, "Label");
      column.head.position = Pixels(centre - 40, 40, 80, 80, "Label");
      column.body.position = Pixels(centre - 40, 620, 80, 120, "Label");
    }
    g.lineTexture = Picture();
    g.lineHeaderTexture = Picture();
    g.menuButton = Pixels(20, 700, 80, 80);
    g.playButton = Pixels(1380, 700, 80, 80);
    g.levelLabel = Pixels(20, 20, 100, 40, "Label");
    for (int c = 0; c < kPackages * kCharactersPerPackage; ++c) {
      GameplayClass::Character character;
      character.normalHead = Picture();
      character.correctHead = Picture();
      character.wrongHead = Picture();
      character.body = Picture();
      heads.push_back(character.normalHead);
      bodies.push_back(character.body);
      g.character.push_back(character);
    }
  }

  void FillShop() {
    PackageMenu& s = *packageMenu;
    s.mainMenu = mainMenu.get();
    const int prices[kPackages] = {0, kPrice1, kPrice2};
    for (int p = 0; p < kPackages; ++p) {
      Package package;
      package.price = prices[p];
      for (int k = 0; k < kCharactersPerPackage; ++k) {
        package.character.push_back(kCharactersPerPackage * p + k);
      }
      package.button = Pixels(50.0f + 110.0f * static_cast<float>(p), 120, 100, 50, "Tab");
      s.package.push_back(package);
    }
    for (int k = 0; k < kSlots; ++k) {
      PackageMenu::CharImage slot;
      const float left = 120.0f + 200.0f * static_cast<float>(k);
      slot.head = Pixels(left, 250, 100, 100, "Label");
      slot.body = Pixels(left, 350, 100, 150, "Label");
      s.character.push_back(slot);
    }
    s.packagePanelRect = Pixels(80, 230, 500, 300, "Label");
    s.packagePanelImage = Picture();
    s.priceLabel = Pixels(650, 600, 200, 50, "Label");
    s.blockedLabel = Pixels(100, 250, 400, 250, "Label");
    s.blockedImage = Picture();
    s.playButton = Pixels(900, 600, 200, 80);
    s.buyButton = Pixels(900, 700, 200, 80);
  }

  void FillOptions() {
    OptionsMenu& o = *optionsMenu;
    o.mainMenu = mainMenu.get();
    GUIClass::RadioGroup* groups[] = {&o.language, &o.sound, &o.music, &o.vibration};
    for (int i = 0; i < 4; ++i) {
      GUIClass::RadioGroup& group = *groups[i];
      const float top = 100.0f + 150.0f * static_cast<float>(i);
      group.label = Pixels(100, top, 300, 50, "Label");
      group.button = {Pixels(450, top, 200, 60), Pixels(700, top, 200, 60)};
      group.trueStyle = {"RadioOn", "RadioOn"};
      group.falseStyle = {"RadioOff", "RadioOff"};
      group.audioIndex = 1;
    }
  }

  void FillHelp() {
    HelpClass& h = *help;
    h.mainMenu = mainMenu.get();
    h.helpButton = Pixels(1400, 20, 60, 60, "HelpButton");
    h.window = Pixels(100, 100, 1000, 560, "Panel");
    h.textRect = Pixels(50, 50, 900, 400, "HelpText");
    h.closeButton = Pixels(900, 470, 80, 60);
    h.backgroundImage = Picture();
  }

  void FillModalWindows() {
    for (platform::Skin** windowSkin : {&messageBox->guiSkin, &messageDialog->guiSkin}) {
      *windowSkin = &skin;
    }
    messageBox->window = Pixels(400, 200, 700, 400, "Box");
    messageBox->messageRect = Pixels(0, 0, 700, 250, "Label");
    messageBox->button = Pixels(250, 300, 200, 80);
    messageDialog->window = Pixels(400, 200, 700, 400, "Box");
    messageDialog->messageRect = Pixels(0, 0, 700, 250, "Label");
    messageDialog->button = {Pixels(50, 300, 200, 80), Pixels(450, 300, 200, 80)};
  }

  // The host ticks in the order components are added: every screen and the main menu either
  // before or after the help.
  void AddComponents(TickOrder order) {
    std::vector<std::shared_ptr<platform::Component>> components{
        audioManager, mainMenu, gameplay,   packageMenu,
        optionsMenu,  credits,  messageBox, messageDialog};
    if (order == TickOrder::HelpFirst) {
      components.insert(components.begin(), help);
    } else {
      components.push_back(help);
    }
    for (const auto& component : components) host.Add(component, component == mainMenu);
    host.SetDrawOrder({mainMenu.get(), gameplay.get(), packageMenu.get(), optionsMenu.get(),
                       help.get(), credits.get(), messageBox.get(), messageDialog.get()});
  }

  bool wasActive_ = false;
};

// A test with one hub, not yet started.
class HubTest : public ::testing::Test, public Hub {};

}  // namespace menu_test
