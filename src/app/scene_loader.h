#pragma once

// The scene file (assets/scene.json): every component of the game and all its asset fields.
//
// The top level is one object. "skin" is the skin all screens draw with; every other member
// is one component, and the order of the components in the file is the order in which they
// are created (the main menu's Init runs last wherever it stands). All ten components are
// required: fontAdjust, audioManager, mainMenu, gameplay, packageMenu, optionsMenu, help,
// credits, messageBox, messageDialog. A member whose key starts with "//" is a comment,
// anywhere in the file; any other key that is not listed below is an error.
//
// Value types used below:
//   picture    string: a PNG file name inside the assets folder ("menu/background.png");
//              no absolute paths and no "..". The same name loads once and is shared.
//   clip       string: a WAV or OGG file name inside the assets folder, likewise.
//   font       object {"font": "button" | "text", "fontSize": int 1..512}; "button" is
//              DejaVu Sans Bold, "text" DejaVu Sans, both from the system font folder.
//   colour     "#rrggbb", "#rrggbbaa", or [r, g, b] / [r, g, b, a] with numbers 0..1.
//   rectangle  object, every key optional with the constructor's default:
//                positionMode "PIXELS" | "PERCENT"         default "PIXELS"
//                horizontalAlignment "LEFT" | "CENTER" | "RIGHT"   default "LEFT"
//                verticalAlignment "TOP" | "CENTER" | "BOTTOM"     default "TOP"
//                left, top            number               default 0
//                sizeMode "PIXELS" | "PERCENT"             default "PIXELS"
//                width, height        number               default 0
//                invertedX, invertedY bool                 default false
//                style                string, a style of the skin   default "Label"
//                minWidth, minHeight  number               default 0
//              Numbers lie from -100000 to 100000. A rectangle member itself is required.
//   style      object:
//                name         string, required for custom styles (unique, not a built-in name)
//                font, fontSize   as in a font, both or neither; neither: the skin's
//                             default font
//                normal, hover, active   object {"background": picture, "textColor": colour},
//                             both optional (no picture; black text)
//                border, padding  object {"left", "right", "top", "bottom": int >= 0}, each 0
//                alignment    "UpperLeft" | "UpperCenter" | "UpperRight" | "MiddleLeft" |
//                             "MiddleCenter" | "MiddleRight" | "LowerLeft" | "LowerCenter" |
//                             "LowerRight"      default: "UpperLeft"; the built-in button
//                             "MiddleCenter", box "UpperCenter"
//                wordWrap     bool                         default false
//                fixedWidth, fixedHeight   number >= 0     default 0 (none)
//                stretchWidth bool default true; stretchHeight bool default false
//                scaleBorder  bool default false: border and padding are authored for the
//                             normal picture's height and drawn scaled to the drawn height
//
// "skin": {"font": "button" | "text", "fontSize": int   the default font of every style
//                                                       without one (both or neither),
//          "label", "button", "box": style (optional; the built-in styles keep their names
//                                   "Label", "Button", "Box"),
//          "customStyles": [style, ...] (optional, default none)}
//          The skin must have the styles "ButtonDisabled" and "TabHover", which the game
//          draws with by name; "LeftLabel" and "RightLabel" get the text font when present.
//
// Components (every member required unless a default is given):
//   fontAdjust    {buttonFont, buttonMediumFont, buttonSmallFont, textFont, textMediumFont,
//                  textSmallFont: font}
//   audioManager  {audioClip: [clip, ...] at least 7, by index (0 menu music, 1 click,
//                  2 question or lost, 3 rung, 4 won or coins missing, 5 won with a package,
//                  6 descent music); musicLoop: bool default true; musicVolume,
//                  effectsVolume: number 0..1 default 1}
//   mainMenu      {background, newGameButton, resumeButton, packageButton, optionsButton,
//                  creditsButton, titleButton, aspectRect: rectangle;
//                  backgroundImage: [picture, picture] (menu; shop and options), at least 2;
//                  decor: [{picture: picture, position: rectangle}, ...] optional, pictures
//                  drawn scaled to fit their rectangle over the menu's background}
//   gameplay      {lineWidth: int 1..256; speed: number above 0, at most 100000 (both for
//                  the reference height, scaled to the screen by the game); headOffset: number;
//                  character: [{normalHead, body: picture; correctHead, wrongHead: picture,
//                              optional}, ...] at least 4;
//                  backgroundImage: [picture, ...] at least 1;
//                  backgroundRect, menuButton, playButton, levelLabel: rectangle;
//                  lineDrawnHeader: exactly 4 of {head: {position: rectangle},
//                                                 line: rectangle, body: {position: rectangle}};
//                  lineTexture, lineHeaderTexture: picture;
//                  columnTexture: [picture, ...] optional, the columns' tile, one for each
//                  background in turn (none: the columns are not drawn)}
//   packageMenu   {package: at least 5 of {price: int >= 0, character: [int, ...],
//                                          button: rectangle};
//                  character: [{head, body: rectangle}, ...] (the picture slots);
//                  packagePanelRect, priceLabel, blockedLabel, playButton, buyButton: rectangle;
//                  packagePanelImage, blockedImage: picture}
//                  Every package lists at least 4 characters and at least as many as there
//                  are slots, each an index of gameplay.character, no character twice in the
//                  game (so every pool of characters stays large enough to deal a level).
//   optionsMenu   {language, sound, music, vibration: radio group}
//                  radio group: {label: rectangle; button: exactly 2 rectangles;
//                                trueStyle, falseStyle: [style name, ...] at least as many
//                                as buttons; audioIndex: int, an index of audioClip}
//   help          {helpButton, window, textRect, closeButton: rectangle;
//                  backgroundImage: picture}
//   credits       {creditLabel, recordLabel: rectangle; speed: number > 0, default 1}
//   messageBox    {window, messageRect, button: rectangle; optional together:
//                  resultWindow, resultMessageRect, resultButton: rectangle, where a level's
//                  result stands (none: in window)}
//   messageDialog {window, messageRect: rectangle; button: exactly 2 rectangles; optional
//                  together: resultWindow, resultMessageRect: rectangle, resultButton:
//                  exactly 2 rectangles}
//
// Every rectangle is named by its path in the file ("mainMenu.newGameButton",
// "gameplay.lineDrawnHeader[2].line", "optionsMenu.sound.button[1]"). Some are drawn inside a
// group, so their computed position is relative to its corner: mainMenu's five buttons inside
// mainMenu.background; every rectangle of packageMenu and optionsMenu, and help.window,
// inside mainMenu.aspectRect; help.textRect and help.closeButton inside help.window; the
// messageRect and the buttons of messageBox and messageDialog inside their window, and the
// result ones inside resultWindow. All
// others are drawn in screen coordinates.

#include <memory>
#include <string>
#include <vector>

#include "app/rectangle_registry.h"
#include "gameplay/gameplay.h"
#include "layout/font_adjust.h"
#include "menus/audio_manager.h"
#include "menus/credits.h"
#include "menus/help.h"
#include "menus/main_menu.h"
#include "menus/message_box.h"
#include "menus/message_dialog.h"
#include "menus/options_menu.h"
#include "menus/package_menu.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/gui/style.h"
#include "platform/renderer.h"

namespace app {

// Every component of the game, wired to each other, with its asset fields filled.
struct Scene {
  std::unique_ptr<platform::Skin> skin;
  std::shared_ptr<FontAdjust> fontAdjust;
  std::shared_ptr<AudioManager> audioManager;
  std::shared_ptr<MainMenu> mainMenu;
  std::shared_ptr<Gameplay> gameplay;
  std::shared_ptr<PackageMenu> packageMenu;
  std::shared_ptr<OptionsMenu> optionsMenu;
  std::shared_ptr<HelpClass> help;
  std::shared_ptr<Credits> credits;
  std::shared_ptr<MessageBox> messageBox;
  std::shared_ptr<MessageDialog> messageDialog;

  // In the order of the scene file.
  std::vector<std::shared_ptr<platform::Component>> creationOrder;
  // The screens, then the coin counter, the help, the message box and the dialog last.
  std::vector<platform::Component*> drawOrder;
  RectangleRegistry rectangles;
};

// Where the loader finds what the scene names.
struct SceneSources {
  std::string sceneFile;
  std::string assetsDir;
  std::string fontDir;  // the folder of the DejaVu fonts
};

// Either the scene or the one line that says what is wrong: "FILE: JSON PATH: what".
struct LoadedScene {
  std::unique_ptr<Scene> scene;
  std::string error;
};

// The system's DejaVu folder.
extern const char* const kSystemFontDir;

LoadedScene LoadScene(const SceneSources& sources, platform::Renderer& renderer,
                      platform::Audio& audio);
// The same from the scene file's text, already read; `sources.sceneFile` names it in errors.
LoadedScene LoadSceneText(const std::string& text, const SceneSources& sources,
                          platform::Renderer& renderer, platform::Audio& audio);

}  // namespace app
