/*
 * Turns the text of a scene file into a complete Scene, or into one line that says what is wrong
 * with it. Text is parsed to JSON, the skin is read first because rectangles and style names are
 * resolved against it, then the components are read in file order and linked to each other. Each
 * rectangle read on the way is registered under its JSON path by address, so the lists that hold
 * rectangles get their final size before they are filled. Indices into the clip and character
 * lists are collected during reading and checked at the end, since those lists may stand later in
 * the file. Problems travel as exceptions and become an error text at the outermost function,
 * which hands out a scene only when all steps have passed.
 */
#include "app/scene_loader.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "app/rectangle_reader.h"
#include "app/scene_assets.h"
#include "app/skin_reader.h"
#include "menus/audio_clips.h"
#include "menus/scene_links.h"

namespace app {

const char* const kSystemFontDir = "/usr/share/fonts/truetype/dejavu";

namespace {

constexpr std::size_t kColumnCount = 4;   // the board
constexpr std::size_t kPackageCount = 5;  // packages 0 and 1 at start-up, 2 to 4 by level
// Both the smallest gameplay.character list and the least number of characters a package may list,
// however few slots the package menu has.
constexpr std::size_t kDealtCharacters = 4;
constexpr std::size_t kDialogButtons = 2;  // every caller passes two captions
constexpr std::size_t kRadioOptions = 2;   // every group has two captions
// The message in ReadGameplay spells this number out, as it does the one for kMaxSpeed, so a new
// limit has to be changed there too.
constexpr int kMaxLineWidth = 256;
constexpr float kMaxSpeed = 100000.0f;
// Styles the game draws with by name.
const char* const kRequiredStyles[] = {"ButtonDisabled", "TabHover"};

// Reads one scene file into a Scene; every problem is a SceneError.
class SceneReader {
 public:
  SceneReader(Scene& scene, SceneAssets& assets) : scene_(scene), assets_(assets) {}

  void Read(const JsonNode& root);

 private:
  void ReadComponents(JsonObject& root);
  void CheckSkinStyles(const JsonNode& skinNode) const;

  void ReadFontAdjust(JsonObject& o);
  void ReadAudioManager(JsonObject& o);
  void ReadMainMenu(JsonObject& o);
  void ReadGameplay(JsonObject& o);
  void ReadCharacter(const JsonNode& node, GameplayClass::Character& out);
  void ReadColumn(const JsonNode& node, GameplayClass::LineDrawnHeader& out);
  void ReadPackageMenu(JsonObject& o);
  void ReadPackages(const JsonNode& node, std::size_t slots);
  void ReadOptionsMenu(JsonObject& o);
  void ReadRadioGroup(const JsonNode& node, GUIClass::RadioGroup& out);
  void ReadHelp(JsonObject& o);
  void ReadCredits(JsonObject& o);
  void ReadMessageBox(JsonObject& o);
  void ReadMessageDialog(JsonObject& o);

  // A required rectangle member, registered under its path.
  void Rect(JsonObject& o, const char* key, GUIClass::Rectangle& out,
            const std::string& group = {});
  void Rect(const JsonNode& node, GUIClass::Rectangle& out, const std::string& group = {});
  // A required array of rectangles with a size the caller checks first.
  std::vector<JsonNode> Elements(const JsonNode& node, std::size_t min, std::size_t max);
  platform::TexturePtr Picture(JsonObject& o, const char* key) {
    return assets_.Picture(o.Require(key));
  }
  std::vector<platform::TexturePtr> Pictures(JsonObject& o, const char* key, std::size_t min);
  platform::FontPtr Font(JsonObject& o, const char* key);

  Scene& scene_;
  SceneAssets& assets_;
  std::size_t clipCount_ = 0;                           // known once audioManager is read
  std::vector<std::pair<JsonNode, int>> audioIndices_;  // checked against clipCount_
  // Set by ReadGameplay and read only at the end of Read; until then it is 0 and would refuse
  // every index.
  std::size_t characterCount_ = 0;
  std::vector<std::pair<JsonNode, int>> characterIndices_;  // checked against characterCount_
};

// The order matters: the skin must be in place before ReadComponents, whose rectangles and radio
// styles are looked up in it, and Finish comes after both have asked for their keys. By the time
// the indices are checked both counts are set, because ReadComponents refuses a scene without
// audioManager or gameplay.
void SceneReader::Read(const JsonNode& rootNode) {
  JsonObject root(rootNode);
  JsonNode skinNode = root.Require("skin");
  scene_.skin = ReadSkin(skinNode, assets_);
  CheckSkinStyles(skinNode);
  ReadComponents(root);
  root.Finish();
  // Indices into lists that may stand later in the file are checked once all is read.
  for (const auto& [node, index] : audioIndices_) {
    if (index < 0 || static_cast<std::size_t>(index) >= clipCount_)
      node.Fail(std::to_string(index) + " is not an index of audioManager.audioClip (0 to " +
                std::to_string(clipCount_ - 1) + ")");
  }
  // With 4 characters, index 3 passes and index 4 fails with "4 is not an index of
  // gameplay.character (0 to 3)". ReadGameplay demands at least kDealtCharacters entries, so the
  // subtraction in the message cannot wrap below zero.
  for (const auto& [node, index] : characterIndices_) {
    if (index < 0 || static_cast<std::size_t>(index) >= characterCount_)
      node.Fail(std::to_string(index) + " is not an index of gameplay.character (0 to " +
                std::to_string(characterCount_ - 1) + ")");
  }
}

// Looks for these styles at load time, because no scene rectangle needs to name them and their
// absence would otherwise show only when the game draws. The failure is reported at the skin's own
// path.
void SceneReader::CheckSkinStyles(const JsonNode& skinNode) const {
  for (const char* name : kRequiredStyles) {
    if (!scene_.skin->TryFind(name))
      skinNode.Fail(std::string("the skin lacks the style '") + name +
                    "' that the game draws with");
  }
}

// Works in three passes: check that each component is present, read them in file order, then link
// them and work out the draw order. Linking comes last so that it sees components whose own data
// is already filled in.
void SceneReader::ReadComponents(JsonObject& root) {
  // Created before reading, so that the hub's references can be wired in any file order.
  scene_.fontAdjust = std::make_shared<FontAdjust>();
  scene_.audioManager = std::make_shared<AudioManager>();
  scene_.mainMenu = std::make_shared<MainMenu>();
  scene_.gameplay = std::make_shared<Gameplay>();
  scene_.packageMenu = std::make_shared<PackageMenu>();
  scene_.optionsMenu = std::make_shared<OptionsMenu>();
  scene_.help = std::make_shared<HelpClass>();
  scene_.credits = std::make_shared<Credits>();
  scene_.messageBox = std::make_shared<MessageBox>();
  scene_.messageDialog = std::make_shared<MessageDialog>();

  // Pairs a component with the function that fills it. The component pointer shares ownership with
  // the Scene's member, so reading through the member and appending this pointer to creationOrder
  // concern the same object.
  struct Reader {
    std::shared_ptr<platform::Component> component;
    std::function<void(JsonObject&)> read;
  };
  const std::map<std::string, Reader, std::less<>> readers = {
      {"fontAdjust", {scene_.fontAdjust, [this](JsonObject& o) { ReadFontAdjust(o); }}},
      {"audioManager", {scene_.audioManager, [this](JsonObject& o) { ReadAudioManager(o); }}},
      {"mainMenu", {scene_.mainMenu, [this](JsonObject& o) { ReadMainMenu(o); }}},
      {"gameplay", {scene_.gameplay, [this](JsonObject& o) { ReadGameplay(o); }}},
      {"packageMenu", {scene_.packageMenu, [this](JsonObject& o) { ReadPackageMenu(o); }}},
      {"optionsMenu", {scene_.optionsMenu, [this](JsonObject& o) { ReadOptionsMenu(o); }}},
      {"help", {scene_.help, [this](JsonObject& o) { ReadHelp(o); }}},
      {"credits", {scene_.credits, [this](JsonObject& o) { ReadCredits(o); }}},
      {"messageBox", {scene_.messageBox, [this](JsonObject& o) { ReadMessageBox(o); }}},
      {"messageDialog", {scene_.messageDialog, [this](JsonObject& o) { ReadMessageDialog(o); }}},
  };
  // The reading loop below walks the keys that the file has and would pass over an absent
  // component without a word, hence this check beforehand. The map is sorted by name, so a file
  // lacking both help and credits is told about credits.
  for (const auto& [key, reader] : readers) {
    if (!root.Has(key)) root.Require(key);  // reports the missing component
  }
  // In file order, which is the order of creation; unknown keys are left to Finish.
  for (const auto& item : root.Node().Value().items()) {
    auto reader = readers.find(item.key());
    if (reader == readers.end()) continue;
    JsonObject object(root.Require(item.key()));
    reader->second.read(object);
    object.Finish();
    scene_.creationOrder.push_back(reader->second.component);
  }

  // These are borrowed pointers; ownership stays with the Scene's smart pointers. A new component
  // needs a place here as well as in the readers map, or it is read but neither linked nor given
  // to DrawOrder.
  const SceneComponents components{
      scene_.skin.get(),
      scene_.fontAdjust.get(),
      scene_.mainMenu.get(),
      {scene_.audioManager.get(), scene_.gameplay.get(), scene_.packageMenu.get(),
       scene_.optionsMenu.get(), scene_.help.get(), scene_.credits.get(), scene_.messageBox.get(),
       scene_.messageDialog.get()}};
  LinkScene(components);
  // Worked out from the components themselves, so it is separate from creationOrder, which follows
  // the file.
  scene_.drawOrder = DrawOrder(components);
}

// Registers the address of out, not a copy, so out must not move afterwards: callers resize a
// vector once and only then read rectangles into its elements. The group is the path of another
// rectangle as registered here, such as "help.window", so renaming a JSON key means changing the
// group strings that name it.
void SceneReader::Rect(const JsonNode& node, GUIClass::Rectangle& out, const std::string& group) {
  ReadRectangle(node, *scene_.skin, out);
  scene_.rectangles.Add(node.Path(), &out, group);
}

void SceneReader::Rect(JsonObject& o, const char* key, GUIClass::Rectangle& out,
                       const std::string& group) {
  Rect(o.Require(key), out, group);
}

// Returns the entries in file order, after checking their number. SIZE_MAX as max means no upper
// limit and equal bounds mean an exact count: three entries where min and max are 4 give "has 3
// entries, expected exactly 4", and one entry with min 2 and no limit gives "has 1 entry, expected
// at least 2".
std::vector<JsonNode> SceneReader::Elements(const JsonNode& node, std::size_t min,
                                            std::size_t max) {
  std::vector<JsonNode> elements = node.AsArray();
  if (elements.size() < min || elements.size() > max) {
    std::string wanted = min == max        ? "exactly " + std::to_string(min)
                         : max == SIZE_MAX ? "at least " + std::to_string(min)
                                           : std::to_string(min) + " to " + std::to_string(max);
    node.Fail("has " + std::to_string(elements.size()) +
              (elements.size() == 1 ? " entry" : " entries") + ", expected " + wanted);
  }
  return elements;
}

// There is only a lower limit; a min of 0 accepts an empty array. The result keeps the file's
// order, so a picture's index is its place in the JSON list.
std::vector<platform::TexturePtr> SceneReader::Pictures(JsonObject& o, const char* key,
                                                        std::size_t min) {
  std::vector<platform::TexturePtr> pictures;
  for (const JsonNode& element : Elements(o.Require(key), min, SIZE_MAX))
    pictures.push_back(assets_.Picture(element));
  return pictures;
}

// The value is an object of its own with two required members, so it gets its own Finish to deal
// with keys that nobody asked for.
platform::FontPtr SceneReader::Font(JsonObject& o, const char* key) {
  JsonObject font(o.Require(key));
  platform::FontPtr result = assets_.Font(font.Require("font"), font.Require("fontSize"));
  font.Finish();
  return result;
}

void SceneReader::ReadFontAdjust(JsonObject& o) {
  FontAdjust& f = *scene_.fontAdjust;
  f.buttonFont = Font(o, "buttonFont");
  f.buttonMediumFont = Font(o, "buttonMediumFont");
  f.buttonSmallFont = Font(o, "buttonSmallFont");
  f.textFont = Font(o, "textFont");
  f.textMediumFont = Font(o, "textMediumFont");
  f.textSmallFont = Font(o, "textSmallFont");
}

// The key is optional and full volume stands in for it. Both ends are allowed: 0 and 1 pass, while
// 1.5 fails at the path of the value.
float ReadVolume(JsonObject& o, const char* key) {
  float volume = 1.0f;
  if (auto node = o.Find(key)) {
    volume = node->AsFloat();
    if (volume < 0.0f || volume > 1.0f) node->Fail("must be from 0 to 1");
  }
  return volume;
}

// Clips are appended in file order because the game finds them by index, and at least kClipCount
// are needed. The count is kept for the audioIndex values of the option groups, which may have
// been read earlier.
void SceneReader::ReadAudioManager(JsonObject& o) {
  AudioManager& a = *scene_.audioManager;
  for (const JsonNode& element : Elements(o.Require("audioClip"), kClipCount, SIZE_MAX))
    a.audioClip.push_back(assets_.Clip(element));
  clipCount_ = a.audioClip.size();
  bool loop = true;
  o.Read("musicLoop", &loop);
  float musicVolume = ReadVolume(o, "musicVolume");
  float effectsVolume = ReadVolume(o, "effectsVolume");
  // Null players mean the platform's own, whose settings are asset data too.
  platform::Audio& audio = assets_.AudioService();
  // These settings go straight to the shared audio service and not into AudioManager, so they take
  // effect during reading, even if a later part of the scene is then refused. Looping of effects
  // is fixed to off and has no key in the scene.
  audio.Music().SetLoop(loop);
  audio.Music().SetVolume(musicVolume);
  audio.Effects().SetLoop(false);
  audio.Effects().SetVolume(effectsVolume);
}

void SceneReader::ReadMainMenu(JsonObject& o) {
  MainMenu& m = *scene_.mainMenu;
  Rect(o, "background", m.background);
  m.backgroundImage = Pictures(o, "backgroundImage", 2);
  // The buttons are drawn in a group opened on the background.
  for (auto [key, rect] :
       {std::pair{"newGameButton", &m.newGameButton}, std::pair{"resumeButton", &m.resumeButton},
        std::pair{"packageButton", &m.packageButton}, std::pair{"optionsButton", &m.optionsButton},
        std::pair{"creditsButton", &m.creditsButton}}) {
    Rect(o, key, *rect, "mainMenu.background");
  }
  Rect(o, "titleButton", m.titleButton);
  Rect(o, "aspectRect", m.aspectRect);
  // The decor is optional, and the early return leaves the function, so a member that must be read
  // in any case belongs above this line.
  if (!o.Find("decor")) return;
  std::vector<JsonNode> decor = Elements(o.Require("decor"), 0, SIZE_MAX);
  // Sized once before the loop, because Rect registers the address of each position and growing
  // the vector later would leave those addresses dangling.
  m.decor.resize(decor.size());
  for (std::size_t i = 0; i < decor.size(); ++i) {
    JsonObject d(decor[i]);
    m.decor[i].picture = Picture(d, "picture");
    Rect(d, "position", m.decor[i].position);
    d.Finish();
  }
}

// The normal head and the body are required. The other two heads are optional and keep their
// initial value when the key is absent.
void SceneReader::ReadCharacter(const JsonNode& node, GameplayClass::Character& out) {
  JsonObject c(node);
  out.normalHead = Picture(c, "normalHead");
  out.body = Picture(c, "body");
  if (auto head = c.Find("correctHead")) out.correctHead = assets_.Picture(*head);
  if (auto head = c.Find("wrongHead")) out.wrongHead = assets_.Picture(*head);
  c.Finish();
}

// Head and body are nested objects with a single member each, while the line is a rectangle
// directly. Every nested object is finished separately, so a stray key is found at the level where
// it stands.
void SceneReader::ReadColumn(const JsonNode& node, GameplayClass::LineDrawnHeader& out) {
  JsonObject column(node);
  JsonObject head(column.Require("head"));
  Rect(head, "position", out.head.position);
  head.Finish();
  Rect(column, "line", out.line);
  JsonObject body(column.Require("body"));
  Rect(body, "position", out.body.position);
  body.Finish();
}

void SceneReader::ReadGameplay(JsonObject& o) {
  Gameplay& g = *scene_.gameplay;
  JsonNode lineWidth = o.Require("lineWidth");
  g.lineWidth = lineWidth.AsInt();
  // Bounded so that the scaled rungs and the board picture stay of a sensible size.
  if (g.lineWidth < 1 || g.lineWidth > kMaxLineWidth) lineWidth.Fail("must be from 1 to 256");
  JsonNode speed = o.Require("speed");
  g.speed = speed.AsFloat();
  if (g.speed <= 0.0f || g.speed > kMaxSpeed) speed.Fail("must be above 0 and at most 100000");
  g.headOffset = o.Require("headOffset").AsFloat();

  std::vector<JsonNode> characters = Elements(o.Require("character"), kDealtCharacters, SIZE_MAX);
  g.character.resize(characters.size());
  for (std::size_t i = 0; i < characters.size(); ++i) ReadCharacter(characters[i], g.character[i]);
  // Kept for the check at the end of Read: packageMenu may come before gameplay in the file, so
  // its character indices cannot be judged while it is being read.
  characterCount_ = g.character.size();

  g.backgroundImage = Pictures(o, "backgroundImage", 1);
  Rect(o, "backgroundRect", g.backgroundRect);
  std::vector<JsonNode> columns =
      Elements(o.Require("lineDrawnHeader"), kColumnCount, kColumnCount);
  // The columns contain registered rectangles, so the vector has its final size before ReadColumn
  // sees any element.
  g.lineDrawnHeader.resize(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) ReadColumn(columns[i], g.lineDrawnHeader[i]);
  g.lineTexture = Picture(o, "lineTexture");
  g.lineHeaderTexture = Picture(o, "lineHeaderTexture");
  // May be absent or of any length, including empty; its length is not tied to the number of
  // columns here.
  if (o.Find("columnTexture")) g.columnTexture = Pictures(o, "columnTexture", 0);
  Rect(o, "menuButton", g.menuButton);
  Rect(o, "playButton", g.playButton);
  Rect(o, "levelLabel", g.levelLabel);
}

// Every package must list enough characters to fill the menu's slots and also enough to deal a
// board. A price of 0 is accepted and only a negative one is refused.
void SceneReader::ReadPackages(const JsonNode& node, std::size_t slots) {
  std::vector<JsonNode> packages = Elements(node, kPackageCount, SIZE_MAX);
  PackageMenu& p = *scene_.packageMenu;
  p.package.resize(packages.size());
  std::map<int, std::string> listedBy;  // character -> path of the entry that lists it
  // With 6 slots each package needs at least 6 characters; with 2 slots, or none, it still needs
  // 4.
  std::size_t needed = std::max(slots, kDealtCharacters);
  for (std::size_t i = 0; i < packages.size(); ++i) {
    JsonObject package(packages[i]);
    JsonNode price = package.Require("price");
    p.package[i].price = price.AsInt();
    if (p.package[i].price < 0) price.Fail("must not be negative");
    JsonNode list = package.Require("character");
    for (const JsonNode& entry : Elements(list, needed, SIZE_MAX)) {
      // The map spans all packages, so a repeat is caught within one list as well as between two.
      // If package 0 lists character 7 and package 2 lists it again, emplace keeps the first
      // entry, fresh is false, and the message at the second place names the path of the first.
      int index = entry.AsInt();
      // Shared characters would make a pool too small to deal once a package is locked.
      if (auto [it, fresh] = listedBy.emplace(index, entry.Path()); !fresh)
        entry.Fail("character " + std::to_string(index) + " is already listed at " + it->second);
      // Only noted here; whether the index exists is decided at the end of Read, when the number
      // of characters is known.
      characterIndices_.emplace_back(entry, index);
      p.package[i].character.push_back(index);
    }
    Rect(package, "button", p.package[i].button, "mainMenu.aspectRect");
    package.Finish();
  }
}

void SceneReader::ReadPackageMenu(JsonObject& o) {
  PackageMenu& p = *scene_.packageMenu;
  // Just a path at this point, so mainMenu itself may stand later in the file than packageMenu.
  const std::string group = "mainMenu.aspectRect";
  // The slots first: every package must fill them.
  std::vector<JsonNode> slots = Elements(o.Require("character"), 0, SIZE_MAX);
  p.character.resize(slots.size());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    JsonObject slot(slots[i]);
    Rect(slot, "head", p.character[i].head, group);
    Rect(slot, "body", p.character[i].body, group);
    slot.Finish();
  }
  ReadPackages(o.Require("package"), slots.size());
  Rect(o, "packagePanelRect", p.packagePanelRect, group);
  p.packagePanelImage = Picture(o, "packagePanelImage");
  Rect(o, "priceLabel", p.priceLabel, group);
  Rect(o, "blockedLabel", p.blockedLabel, group);
  p.blockedImage = Picture(o, "blockedImage");
  Rect(o, "playButton", p.playButton, group);
  Rect(o, "buyButton", p.buyButton, group);
}

// The skin must already be read, since the style names are resolved against it. Each of the two
// style lists needs at least one style per button, here two, and may hold more.
void SceneReader::ReadRadioGroup(const JsonNode& node, GUIClass::RadioGroup& out) {
  JsonObject r(node);
  const std::string group = "mainMenu.aspectRect";
  Rect(r, "label", out.label, group);
  std::vector<JsonNode> buttons = Elements(r.Require("button"), kRadioOptions, kRadioOptions);
  out.button.resize(buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) Rect(buttons[i], out.button[i], group);
  for (auto [key, styles] :
       {std::pair{"trueStyle", &out.trueStyle}, std::pair{"falseStyle", &out.falseStyle}}) {
    for (const JsonNode& name : Elements(r.Require(key), buttons.size(), SIZE_MAX))
      styles->push_back(ReadStyleName(name, *scene_.skin));
  }
  JsonNode audioIndex = r.Require("audioIndex");
  out.audioIndex = audioIndex.AsInt();
  // Deferred like the character indices, because audioManager may come after optionsMenu in the
  // file.
  audioIndices_.emplace_back(audioIndex, out.audioIndex);
  r.Finish();
}

void SceneReader::ReadOptionsMenu(JsonObject& o) {
  OptionsMenu& m = *scene_.optionsMenu;
  ReadRadioGroup(o.Require("language"), m.language);
  ReadRadioGroup(o.Require("sound"), m.sound);
  ReadRadioGroup(o.Require("music"), m.music);
  ReadRadioGroup(o.Require("vibration"), m.vibration);
}

// The groups nest: the text and the close button lie in the help window, which itself lies in the
// main menu's aspect rectangle, so their place on the screen depends on both. The help button has
// no group and is in screen coordinates.
void SceneReader::ReadHelp(JsonObject& o) {
  HelpClass& h = *scene_.help;
  Rect(o, "helpButton", h.helpButton);
  Rect(o, "window", h.window, "mainMenu.aspectRect");
  Rect(o, "textRect", h.textRect, "help.window");
  Rect(o, "closeButton", h.closeButton, "help.window");
  h.backgroundImage = Picture(o, "backgroundImage");
}

void SceneReader::ReadCredits(JsonObject& o) {
  Credits& c = *scene_.credits;
  Rect(o, "creditLabel", c.creditLabel);
  Rect(o, "recordLabel", c.recordLabel);
  // Optional, keeping the component's initial speed when absent. It must be above 0 but, unlike
  // the gameplay speed, has no upper limit.
  if (auto speed = o.Find("speed")) {
    c.speed = speed->AsFloat();
    if (c.speed <= 0.0f) speed->Fail("must be above 0");
  }
}

void SceneReader::ReadMessageBox(JsonObject& o) {
  MessageBox& b = *scene_.messageBox;
  Rect(o, "window", b.window);
  Rect(o, "messageRect", b.messageRect, "messageBox.window");
  Rect(o, "button", b.button, "messageBox.window");
  // The result window is optional, but once present it makes its message rectangle and button
  // required. Without it those two keys are never asked for, so a file that has only them leaves
  // them to Finish. Members needed in any case must be read above this return.
  if (!o.Find("resultWindow")) return;
  Rect(o, "resultWindow", b.resultWindow);
  Rect(o, "resultMessageRect", b.resultMessageRect, "messageBox.resultWindow");
  Rect(o, "resultButton", b.resultButton, "messageBox.resultWindow");
}

void SceneReader::ReadMessageDialog(JsonObject& o) {
  MessageDialog& d = *scene_.messageDialog;
  Rect(o, "window", d.window);
  Rect(o, "messageRect", d.messageRect, "messageDialog.window");
  std::vector<JsonNode> buttons = Elements(o.Require("button"), kDialogButtons, kDialogButtons);
  d.button.resize(buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i)
    Rect(buttons[i], d.button[i], "messageDialog.window");
  // The same rule as in the message box: resultWindow decides whether the other two result members
  // are required or not asked for at all.
  if (!o.Find("resultWindow")) return;
  Rect(o, "resultWindow", d.resultWindow);
  Rect(o, "resultMessageRect", d.resultMessageRect, "messageDialog.resultWindow");
  std::vector<JsonNode> results =
      Elements(o.Require("resultButton"), kDialogButtons, kDialogButtons);
  d.resultButton.resize(results.size());
  for (std::size_t i = 0; i < results.size(); ++i)
    Rect(results[i], d.resultButton[i], "messageDialog.resultWindow");
}

// No scene comes near this; a bigger file is not one.
constexpr std::uintmax_t kMaxSceneBytes = 16u * 1024 * 1024;

// Fills text and returns true, or sets error to a short reason and leaves text alone. When the
// status query itself fails, as for a missing file, the checks on kind and size are skipped and
// the attempt to open the file supplies the reason.
bool ReadFile(const std::string& path, std::string* text, std::string* error) {
  std::error_code status;
  const std::filesystem::file_status kind = std::filesystem::status(path, status);
  if (!status && std::filesystem::is_directory(kind)) {
    *error = "a folder, not a file";
    return false;
  }
  if (!status && !std::filesystem::is_regular_file(kind)) {
    *error = "not a regular file";
    return false;
  }
  // The second look at status is needed because file_size returns the largest possible value on
  // failure, which would otherwise pass for a file that is too big. A file of exactly 16,777,216
  // bytes is still accepted.
  if (!status && std::filesystem::file_size(path, status) > kMaxSceneBytes && !status) {
    *error = "larger than 16 MB";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = std::strerror(errno);
    return false;
  }
  std::ostringstream content;
  // For an empty file this sets the fail bit of content, which is not tested, so the function
  // succeeds with empty text and leaves the verdict to the JSON parser.
  content << in.rdbuf();
  if (in.bad()) {
    *error = "read error";
    return false;
  }
  *text = content.str();
  return true;
}

}  // namespace

// Adds only the reading of the file; everything after that is LoadSceneText, which can be called
// directly with text from elsewhere.
LoadedScene LoadScene(const SceneSources& sources, platform::Renderer& renderer,
                      platform::Audio& audio) {
  LoadedScene result;
  std::string text;
  std::string error;
  if (!ReadFile(sources.sceneFile, &text, &error)) {
    result.error = sources.sceneFile + ": cannot be read: " + error;
    return result;
  }
  return LoadSceneText(text, sources, renderer, audio);
}

// Uses sources.sceneFile only as the name in messages and does not open it. Exceptions of the
// three kinds caught below end here as result.error, with result.scene left unset.
LoadedScene LoadSceneText(const std::string& text, const SceneSources& sources,
                          platform::Renderer& renderer, platform::Audio& audio) {
  LoadedScene result;
  // Held locally until everything has passed, so a scene that fails halfway is destroyed here and
  // never reaches the caller.
  auto scene = std::make_unique<Scene>();
  SceneAssets assets(renderer, audio, sources.assetsDir, sources.fontDir);
  try {
    Json json = ParseJson(text);
    SceneReader(*scene, assets).Read(JsonNode(json, ""));
  } catch (const SceneError& e) {
    // A bad speed reads as the scene file's name, then "gameplay.speed: must be above 0 and at
    // most 100000". The root has an empty path, and the path part is then left out together with
    // its colon.
    result.error = sources.sceneFile + ": " + (e.Path().empty() ? "" : e.Path() + ": ") + e.what();
    return result;
  } catch (const SystemFileError& e) {
    // No scene file name in front, because the file at fault belongs to the machine and not to the
    // scene.
    result.error = e.what();
    return result;
  } catch (const nlohmann::json::exception& e) {
    // Reading a value the checks above let through; one line all the same.
    result.error = sources.sceneFile + ": invalid JSON: " + e.what();
    return result;
  }
  // Moving the pointer does not move the Scene or its components, so the rectangle addresses
  // registered during reading stay valid for the caller.
  result.scene = std::move(scene);
  return result;
}

}  // namespace app
