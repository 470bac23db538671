/*
 * Drives app::LoadScene with real files and checks its two outcomes: a filled scene with an empty
 * error, or a null scene with a one-line error. The fixture supplies a recording renderer and
 * silent audio, and keeps the small scene's folder as the source of assets even when the scene
 * file comes from elsewhere. The table-driven tests use this: they parse the good scene.json,
 * change one value, write the result to a test directory and load that copy. The remaining tests
 * check the names, groups and screen positions of the rectangle registry, and failures of the
 * scene file or the font.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/json_reader.h"
#include "app/scene_loader.h"
#include "param_name.h"
#include "platform/dummy/silent_audio.h"
#include "support/recording_renderer.h"
#include "test_dir.h"

namespace {

// Serves both as the home of scene.json and as the assets folder handed to every load.
const std::string kSmallScene = std::string(RUNGS_TEST_SOURCE_DIR) + "/tests/app/scenes/small";

// A file that cannot be opened gives an empty string and no error here. The JSON parser then
// throws on the empty text, so a missing scene still fails the test that reads it.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class SceneLoaderTest : public testing::Test {
 protected:
  // Only the scene file and the font folder vary. The assets folder stays the small scene's, so an
  // edited scene.json in a test directory still finds its pictures and clips.
  app::LoadedScene Load(const std::string& sceneFile,
                        const std::string& fontDir = app::kSystemFontDir) {
    return app::LoadScene({sceneFile, kSmallScene, fontDir}, renderer_, audio_);
  }

  // The fixture outlives the locals of a test body, so a loaded scene is destroyed before the
  // renderer and the audio it was loaded with. Keep loaded scenes local to the test to preserve
  // that order.
  platform::RecordingRenderer renderer_{960, 640};
  platform::SilentAudio audio_{nullptr};
};

TEST_F(SceneLoaderTest, SmallSceneFillsEveryComponent) {
  app::LoadedScene loaded = Load(kSmallScene + "/scene.json");
  // Has to be an ASSERT: a failed load leaves the scene null, and the next line dereferences it.
  ASSERT_EQ(loaded.error, "");
  const app::Scene& s = *loaded.scene;

  // The hub and the back references.
  EXPECT_EQ(s.mainMenu->gameplay, s.gameplay.get());
  // These checks compare addresses, so each reference must lead to the very object the scene owns;
  // an equal copy would fail.
  EXPECT_EQ(s.mainMenu->messageDialog, s.messageDialog.get());
  EXPECT_EQ(s.mainMenu->guiSkin, s.skin.get());
  EXPECT_EQ(s.gameplay->mainMenu, s.mainMenu.get());
  EXPECT_EQ(s.help->mainMenu, s.mainMenu.get());
  EXPECT_EQ(s.messageBox->guiSkin, s.skin.get());
  EXPECT_EQ(s.fontAdjust->guiSkin, s.skin.get());

  // Creation follows the file: fontAdjust first, mainMenu last in the small scene.
  ASSERT_EQ(s.creationOrder.size(), 10u);
  EXPECT_EQ(s.creationOrder.front().get(), s.fontAdjust.get());
  // A position in the middle is checked too, because a mix-up between the two ends would leave
  // both end checks passing.
  EXPECT_EQ(s.creationOrder[2].get(), s.credits.get());
  EXPECT_EQ(s.creationOrder.back().get(), s.mainMenu.get());
  // Drawing: screens, help, coin counter, box, dialog last.
  EXPECT_EQ(s.drawOrder.back(), s.messageDialog.get());
  // Counted from the end, so the check holds however many screens are drawn before it. It needs at
  // least two entries, since the unsigned subtraction would wrap on a shorter list.
  EXPECT_EQ(s.drawOrder[s.drawOrder.size() - 2], s.messageBox.get());

  // A rectangle with its authored values and the constructor's defaults for the rest.
  const GUIClass::Rectangle& newGame = s.mainMenu->newGameButton;
  EXPECT_EQ(newGame.positionMode, GUIClass::ModeType::PERCENT);
  EXPECT_EQ(newGame.horizontalAlignment, GUIClass::HorizontalAlignmentType::CENTER);
  EXPECT_FLOAT_EQ(newGame.width, 30.0f);
  EXPECT_EQ(newGame.style, "Button");
  EXPECT_FLOAT_EQ(newGame.minWidth, 0.0f);
  EXPECT_FALSE(newGame.invertedY);
  EXPECT_TRUE(s.help->helpButton.invertedX);
  EXPECT_EQ(s.gameplay->lineDrawnHeader[0].line.style, "Label");

  // Scalars, lists and pictures.
  EXPECT_EQ(s.gameplay->lineWidth, 4);
  EXPECT_FLOAT_EQ(s.gameplay->speed, 400.0f);
  EXPECT_FLOAT_EQ(s.gameplay->headOffset, 0.25f);
  EXPECT_FLOAT_EQ(s.credits->speed, 20.0f);
  ASSERT_EQ(s.gameplay->character.size(), 20u);
  EXPECT_NE(s.gameplay->character[0].correctHead, nullptr);
  EXPECT_EQ(s.gameplay->character[3].correctHead, nullptr);  // optional, absent
  // One file, one picture.
  EXPECT_EQ(s.gameplay->character[0].normalHead, s.gameplay->character[2].normalHead);
  // The equality above would also hold if every character shared one picture or had none at all;
  // this inequality rules both out.
  EXPECT_NE(s.gameplay->character[0].normalHead, s.gameplay->character[1].normalHead);
  EXPECT_EQ(s.gameplay->backgroundImage.size(), 3u);
  ASSERT_EQ(s.packageMenu->package.size(), 5u);
  EXPECT_EQ(s.packageMenu->package[2].price, 100);
  // The numbers are indices into gameplay.character, whose 20 entries allow 0 to 19. A character
  // may belong to one package only, so the lists must not overlap.
  EXPECT_EQ(s.packageMenu->package[2].character, (std::vector<int32_t>{8, 9, 10, 11}));
  EXPECT_EQ(s.optionsMenu->sound.trueStyle, (std::vector<std::string>{"TabHover", "TabHover"}));
  EXPECT_EQ(s.optionsMenu->sound.audioIndex, 1);
  ASSERT_EQ(s.messageDialog->button.size(), 2u);

  // Clips in index order, and the music player's settings.
  ASSERT_EQ(s.audioManager->audioClip.size(), 7u);
  // The cast is unchecked and is valid only because the clips come from the fixture's SilentAudio.
  // With another audio backend it would be undefined behaviour.
  EXPECT_EQ(static_cast<platform::SilentClip&>(*s.audioManager->audioClip[6]).Index(), 6);
  // Read back from the audio object and not from the scene, which shows that loading has already
  // applied the settings to the player.
  EXPECT_TRUE(audio_.Music().Loop());
  EXPECT_FLOAT_EQ(audio_.Music().Volume(), 0.8f);

  // The skin: built-in styles, custom styles with fonts and colours.
  const platform::Style* tab = s.skin->TryFind("TabHover");
  // Both pointers are asserted before use: a missing style and a style without a font of its own
  // are each reported as null.
  ASSERT_NE(tab, nullptr);
  ASSERT_NE(tab->font, nullptr);
  EXPECT_EQ(tab->font->PixelSize(), 18);
  EXPECT_EQ(tab->alignment, platform::TextAnchor::MiddleCenter);
  EXPECT_EQ(s.skin->button.border.left, 2);
  EXPECT_NE(s.skin->button.active.background, nullptr);
  const platform::Style* disabled = s.skin->TryFind("ButtonDisabled");
  ASSERT_NE(disabled, nullptr);
  EXPECT_EQ(disabled->normal.textColor, (ColorRGBA{0.5f, 0.5f, 0.5f, 1.0f}));
  EXPECT_EQ(s.skin->label.normal.textColor, (ColorRGBA{1, 1, 1, 1}));
  EXPECT_TRUE(s.skin->TryFind("Message")->wordWrap);
  EXPECT_NE(s.fontAdjust->textSmallFont, nullptr);
  EXPECT_EQ(s.fontAdjust->buttonFont->PixelSize(), 32);
}

// A group is the registered name of the rectangle that encloses another one; an empty group means
// the rectangle is placed directly on the screen.
TEST_F(SceneLoaderTest, RegistryNamesEveryRectangleWithItsGroup) {
  app::LoadedScene loaded = Load(kSmallScene + "/scene.json");
  ASSERT_EQ(loaded.error, "");
  const app::RectangleRegistry& registry = loaded.scene->rectangles;
  struct Expected {
    const char* path;
    const char* group;
  };
  // The rows mix plain members, array elements and members nested inside array elements. A group
  // may belong to another component: rectangles of packageMenu and optionsMenu sit in
  // mainMenu.aspectRect.
  for (Expected e : {Expected{"mainMenu.background", ""},
                     Expected{"mainMenu.newGameButton", "mainMenu.background"},
                     Expected{"gameplay.lineDrawnHeader[2].line", ""},
                     Expected{"gameplay.lineDrawnHeader[3].head.position", ""},
                     Expected{"packageMenu.package[4].button", "mainMenu.aspectRect"},
                     Expected{"packageMenu.character[1].body", "mainMenu.aspectRect"},
                     Expected{"optionsMenu.vibration.button[1]", "mainMenu.aspectRect"},
                     Expected{"help.closeButton", "help.window"},
                     Expected{"messageDialog.button[0]", "messageDialog.window"}}) {
    const app::RectangleRegistry::Entry* entry = registry.Find(e.path);
    // Ends the whole test at the first path that is not found, because the next line reads the
    // entry. The streamed path tells which row failed.
    ASSERT_NE(entry, nullptr) << e.path;
    EXPECT_EQ(entry->group, e.group) << e.path;
  }
  // The list has four headers, 0 to 3, so index 4 is one past the end and must give null, not a
  // neighbouring entry.
  EXPECT_EQ(registry.Find("gameplay.lineDrawnHeader[4].line"), nullptr);
  // The entry must point at the scene's own rectangle, so that whoever looks it up sees the live
  // values and not a copy.
  EXPECT_EQ(registry.Find("gameplay.lineDrawnHeader[2].line")->rectangle,
            &loaded.scene->gameplay->lineDrawnHeader[2].line);
}

TEST(RectangleRegistry, ScreenRectAddsTheCornersOfNestedGroups) {
  GUIClass::Rectangle outer, inner, leaf;
  outer.Set({100, 50, 500, 400});
  inner.Set({20, 10, 200, 100});
  leaf.Set({5, 6, 30, 40});
  // The registry is given addresses, so the rectangles have to outlive it; declaring them first
  // ensures that. Groups are linked by name, and here each one is added before its members.
  app::RectangleRegistry registry;
  registry.Add("outer", &outer);
  registry.Add("inner", &inner, "outer");
  registry.Add("leaf", &leaf, "inner");
  // The leaf's corner is 100 + 20 + 5 = 125 across and 50 + 10 + 6 = 66 down. Width and height
  // stay the leaf's own, without clipping to the groups. The outer rectangle has no group, so it
  // comes back unchanged.
  EXPECT_EQ(registry.ScreenRect(*registry.Find("leaf")), (RectF{125, 66, 30, 40}));
  EXPECT_EQ(registry.ScreenRect(*registry.Find("outer")), (RectF{100, 50, 500, 400}));
}

// One change to the small scene and the one line it must give.
struct BrokenScene {
  const char* pointer;  // JSON pointer of the changed value
  const char* value;    // new value as JSON; null removes the member
  const char* error;    // the whole line after "scene.json: "
  bool prefix = false;  // the line starts with `error` (the rest is the renderer's words)
};

// GoogleTest finds this overload by argument lookup and uses it to print a failing row; otherwise
// it would dump the bytes of the struct. A null value gets its own word because streaming a null
// char pointer is undefined.
void PrintTo(const BrokenScene& c, std::ostream* os) {
  *os << c.pointer << " = " << (c.value ? c.value : "(removed)");
}

// Takes WithParamInterface and not TestWithParam, since the fixture already derives from
// testing::Test and a second copy of that base would be ambiguous.
class BrokenSceneTest : public SceneLoaderTest, public testing::WithParamInterface<BrokenScene> {};

TEST_P(BrokenSceneTest, IsReportedInOneLine) {
  const BrokenScene& broken = GetParam();
  app::Json scene = app::Json::parse(ReadText(kSmallScene + "/scene.json"));
  // Each step of the pointer is a key or a zero-based array index: "/gameplay/character/5/body" is
  // what the loader reports as gameplay.character[5].body.
  app::Json::json_pointer pointer(broken.pointer);
  if (broken.value) {
    // Indexing with a pointer overwrites an existing value or creates a missing member, which is
    // how the unknown-key rows such as "/shop" get their extra key. The text is parsed as JSON, so
    // a string value needs its own inner quotes.
    scene[pointer] = app::Json::parse(broken.value);
  } else {
    // Erasing works on the container, so the last step is split off: for
    // "/gameplay/character/5/body" the parent is character[5] and the key is "body".
    app::Json& parent = scene[pointer.parent_pointer()];
    if (parent.is_array()) {
      // An array erases by number, and erasing by key would throw, so the last step is converted.
      // Later elements move down one place: without customStyles[1], the former [2] becomes [1].
      parent.erase(std::stoul(pointer.back()));
    } else {
      parent.erase(pointer.back());
    }
  }
  TestDir dir;
  std::string file = dir.Write("scene.json", scene.dump(1));

  app::LoadedScene loaded = Load(file);
  EXPECT_EQ(loaded.scene, nullptr);
  // The message starts with the path exactly as passed to Load. That path is known only at run
  // time, so the table holds just the part after it.
  std::string expected = file + ": " + broken.error;
  if (broken.prefix) {
    // substr cuts to what is there, so an error shorter than expected compares unequal and does
    // not throw. The full error is streamed because the comparison shows only the cut part.
    EXPECT_EQ(loaded.error.substr(0, expected.size()), expected) << loaded.error;
  } else {
    EXPECT_EQ(loaded.error, expected);
  }
  // Matters for the prefix rows, whose tail is not compared and could otherwise carry a line break
  // from the renderer or the audio.
  EXPECT_EQ(loaded.error.find('\n'), std::string::npos);
}

// Each row breaks one rule, so the expected error is the only one that can be reported. Ranges are
// probed just outside their limits: lineWidth allows 1 to 256, and the rows try 0 and 257. The
// value 1e39 fits a double but exceeds the largest float, about 3.4e38, so it fails as out of
// range before the speed limit is considered. Some rows depend on the small scene's contents:
// customStyles[1] is TabHover, so giving [2] that name makes a duplicate, and removing [1] leaves
// a required style missing.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenSceneTest,
    testing::Values(
        // Wrong types.
        BrokenScene{"/gameplay/lineWidth", "\"4\"",
                    "gameplay.lineWidth: expected a whole number, found a string"},
        BrokenScene{"/gameplay/lineWidth", "4.5",
                    "gameplay.lineWidth: expected a whole number, found 4.5"},
        BrokenScene{"/gameplay/speed", "true",
                    "gameplay.speed: expected a number, found true or false"},
        BrokenScene{"/mainMenu/newGameButton", "[]",
                    "mainMenu.newGameButton: expected an object, found an array"},
        BrokenScene{"/mainMenu/newGameButton/invertedX", "1",
                    "mainMenu.newGameButton.invertedX: expected true or false, found a number"},
        BrokenScene{"/mainMenu/newGameButton/left", "1e300",
                    "mainMenu.newGameButton.left: the number is out of range"},
        BrokenScene{"/credits/speed", "1e39", "credits.speed: the number is out of range"},
        BrokenScene{"/gameplay/character", "{}",
                    "gameplay.character: expected an array, found an object"},
        BrokenScene{"/mainMenu/newGameButton/sizeMode", "\"PERCENTS\"",
                    "mainMenu.newGameButton.sizeMode: 'PERCENTS' is not one of PIXELS, PERCENT"},
        BrokenScene{"/skin/button/alignment", "\"Middle\"",
                    "skin.button.alignment: 'Middle' is not one of UpperLeft, UpperCenter, "
                    "UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, "
                    "LowerRight"},
        // Missing and unknown members.
        BrokenScene{"/help", nullptr, "help: missing"},
        BrokenScene{"/mainMenu/newGameButton", nullptr, "mainMenu.newGameButton: missing"},
        BrokenScene{"/gameplay/lineDrawnHeader/1/body", nullptr,
                    "gameplay.lineDrawnHeader[1].body: missing"},
        BrokenScene{"/gameplay/character/5/body", nullptr, "gameplay.character[5].body: missing"},
        BrokenScene{"/skin/customStyles/3/name", nullptr, "skin.customStyles[3].name: missing"},
        BrokenScene{"/mainMenu/newGameButton/widht", "3",
                    "mainMenu.newGameButton.widht: unknown key"},
        BrokenScene{"/gameplay/colour", "3", "gameplay.colour: unknown key"},
        BrokenScene{"/shop", "{}", "shop: unknown key"},
        BrokenScene{"/fontAdjust/textFont/fontSize", nullptr,
                    "fontAdjust.textFont.fontSize: missing"},
        // Values out of range.
        BrokenScene{"/gameplay/lineWidth", "0", "gameplay.lineWidth: must be from 1 to 256"},
        BrokenScene{"/gameplay/lineWidth", "257", "gameplay.lineWidth: must be from 1 to 256"},
        BrokenScene{"/gameplay/speed", "0", "gameplay.speed: must be above 0 and at most 100000"},
        BrokenScene{"/gameplay/lineDrawnHeader/0/line/width", "1e6",
                    "gameplay.lineDrawnHeader[0].line.width: must be from -100000 to 100000"},
        BrokenScene{"/credits/speed", "-1", "credits.speed: must be above 0"},
        BrokenScene{"/packageMenu/package/1/price", "-5",
                    "packageMenu.package[1].price: must not be negative"},
        BrokenScene{"/audioManager/musicVolume", "1.5",
                    "audioManager.musicVolume: must be from 0 to 1"},
        BrokenScene{"/skin/label/normal/textColor", "\"#12345\"",
                    "skin.label.normal.textColor: '#12345' is not a colour #rrggbb or #rrggbbaa"},
        BrokenScene{"/skin/label/normal/textColor", "\"#1234zz\"",
                    "skin.label.normal.textColor: '#1234zz' is not a colour #rrggbb or #rrggbbaa"},
        BrokenScene{"/skin/customStyles/0/normal/textColor", "[1, 2, 0]",
                    "skin.customStyles[0].normal.textColor[1]: must be from 0 to 1"},
        BrokenScene{"/skin/button/padding/left", "-1",
                    "skin.button.padding.left: must not be negative"},
        BrokenScene{"/fontAdjust/textFont/font", "\"italic\"",
                    "fontAdjust.textFont.font: 'italic' is not one of button, text"},
        BrokenScene{"/fontAdjust/textFont/fontSize", "0",
                    "fontAdjust.textFont.fontSize: 0 is not a font size from 1 to 512"},
        // Indices and list sizes.
        BrokenScene{
            "/optionsMenu/sound/audioIndex", "7",
            "optionsMenu.sound.audioIndex: 7 is not an index of audioManager.audioClip (0 to 6)"},
        BrokenScene{
            "/optionsMenu/music/audioIndex", "-1",
            "optionsMenu.music.audioIndex: -1 is not an index of audioManager.audioClip (0 to 6)"},
        BrokenScene{"/packageMenu/package/2/character/1", "20",
                    "packageMenu.package[2].character[1]: 20 is not an index of gameplay.character "
                    "(0 to 19)"},
        BrokenScene{"/packageMenu/package/1/character/0", "0",
                    "packageMenu.package[1].character[0]: character 0 is already listed at "
                    "packageMenu.package[0].character[0]"},
        BrokenScene{"/packageMenu/package/4/character/3", nullptr,
                    "packageMenu.package[4].character: has 3 entries, expected at least 4"},
        BrokenScene{"/packageMenu/package/4", nullptr,
                    "packageMenu.package: has 4 entries, expected at least 5"},
        BrokenScene{"/gameplay/lineDrawnHeader/3", nullptr,
                    "gameplay.lineDrawnHeader: has 3 entries, expected exactly 4"},
        BrokenScene{"/gameplay/backgroundImage", "[]",
                    "gameplay.backgroundImage: has 0 entries, expected at least 1"},
        BrokenScene{"/audioManager/audioClip/6", nullptr,
                    "audioManager.audioClip: has 6 entries, expected at least 7"},
        BrokenScene{"/messageDialog/button/1", nullptr,
                    "messageDialog.button: has 1 entry, expected exactly 2"},
        BrokenScene{"/optionsMenu/language/trueStyle/1", nullptr,
                    "optionsMenu.language.trueStyle: has 1 entry, expected at least 2"},
        // Styles.
        BrokenScene{"/gameplay/menuButton/style", "\"Buton\"",
                    "gameplay.menuButton.style: the skin has no style named 'Buton'"},
        BrokenScene{"/optionsMenu/sound/falseStyle/0", "\"Tab\"",
                    "optionsMenu.sound.falseStyle[0]: the skin has no style named 'Tab'"},
        BrokenScene{"/skin/customStyles/2/name", "\"TabHover\"",
                    "skin.customStyles[2].name: the skin already has a style named 'TabHover'"},
        BrokenScene{"/skin/customStyles/2/name", "\"Label\"",
                    "skin.customStyles[2].name: the skin already has a style named 'Label'"},
        BrokenScene{"/skin/customStyles/1", nullptr,
                    "skin: the skin lacks the style 'TabHover' that the game draws with"},
        // Files.
        BrokenScene{"/gameplay/lineTexture", "\"nope.png\"",
                    "gameplay.lineTexture: picture 'nope.png' does not load: ", true},
        BrokenScene{"/audioManager/audioClip/3", "\"none.wav\"",
                    "audioManager.audioClip[3]: clip 'none.wav' does not load: ", true},
        BrokenScene{"/help/backgroundImage", "\"../small/help.png\"",
                    "help.backgroundImage: '../small/help.png' must be a file name inside the "
                    "assets folder"},
        BrokenScene{"/help/backgroundImage", "\"/etc/passwd\"",
                    "help.backgroundImage: '/etc/passwd' must be a file name inside the assets "
                    "folder"},
        BrokenScene{"/help/backgroundImage", "\"\"",
                    "help.backgroundImage: expected a non-empty string"}),
    [](const testing::TestParamInfo<BrokenScene>& caseInfo) {
      // Several rows share a pointer, "/gameplay/lineWidth" for one, and GoogleTest rejects
      // duplicate test names, so the row's index goes in as well.
      return ParamName(caseInfo.index, caseInfo.param.pointer);
    });

// These failures concern the file as a whole, so the error has no member path between the file
// name and the reason.
TEST_F(SceneLoaderTest, FileProblemsAreOneLine) {
  TestDir dir;
  struct Case {
    std::string text;
    std::string error;
  };
  // The first text is nine characters long, so the parser meets the end of input at column 10; the
  // empty text ends at column 1. The number 1e999 is well-formed JSON but exceeds the largest
  // double, about 1.8e308.
  for (const Case& c :
       {Case{"{\"skin\": ", "invalid JSON: parse error at line 1, column 10"},
        Case{"[]", "expected an object, found an array"},
        Case{"", "invalid JSON: parse error at line 1, column 1"},
        // Numbers beyond a double: the library's other kind of error.
        Case{"{\"credits\": {\"speed\": 1e999}}", "invalid JSON: number overflow parsing '1e999'"},
        Case{"[-1e400]", "invalid JSON: number overflow parsing '-1e400'"}}) {
    std::string file = dir.Write("scene.json", c.text);
    app::LoadedScene loaded = Load(file);
    EXPECT_EQ(loaded.scene, nullptr);
    std::string expected = file + ": " + c.error;
    // Only the start is compared, because the JSON library adds its own details after the
    // position.
    EXPECT_EQ(loaded.error.substr(0, expected.size()), expected) << loaded.error;
    EXPECT_EQ(loaded.error.find('\n'), std::string::npos) << loaded.error;
  }
  // The folder's name ends like a scene file's, so only its kind is wrong. On Linux a folder can
  // be opened for reading and fails only when read, which is why it has a message of its own.
  std::filesystem::create_directory(dir.Path() + "/folder.json");
  EXPECT_EQ(Load(dir.Path() + "/folder.json").error,
            dir.Path() + "/folder.json: cannot be read: a folder, not a file");
  app::LoadedScene missing = Load(dir.Path() + "/absent.json");
  // The reason is the system's text for a file that does not exist, so this wording is tied to the
  // platform's C library.
  EXPECT_EQ(missing.error, dir.Path() + "/absent.json: cannot be read: No such file or directory");
}

// The scene itself is the good one and the font folder is an empty test directory, so the font is
// the only thing that can fail.
TEST_F(SceneLoaderTest, MissingSystemFontNamesTheFontFile) {
  TestDir fonts;
  app::LoadedScene loaded = Load(kSmallScene + "/scene.json", fonts.Path());
  EXPECT_EQ(loaded.scene, nullptr);
  std::string expected =
      fonts.Path() + "/DejaVuSans.ttf: the font does not load (fonts-dejavu-core provides it): ";
  // What follows the last colon is the reason the font did not load, which is left out of the
  // comparison.
  EXPECT_EQ(loaded.error.substr(0, expected.size()), expected) << loaded.error;
}

}  // namespace
