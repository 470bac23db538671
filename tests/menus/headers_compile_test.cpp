// Every component header compiles on its own; this file includes them all together.
#include "gameplay/gameplay.h"
#include "layout/drawing.h"
#include "layout/font_adjust.h"
#include "layout/gui_helper.h"
#include "layout/radio_group.h"
#include "menus/audio_manager.h"
#include "menus/credits.h"
#include "menus/help.h"
#include "menus/main_menu.h"
#include "menus/message_box.h"
#include "menus/message_dialog.h"
#include "menus/options_menu.h"
#include "menus/package_menu.h"

#include <gtest/gtest.h>

#include <type_traits>

// The host drives every component through the one base class.
TEST(ComponentHeaders, EveryComponentIsHostable) {
  // The ten checks need complete types, because is_base_of_v cannot answer for a class that is
  // only forward-declared, so each header must bring in the full definition. The extra parentheses
  // keep the comma between the template arguments from splitting the macro call into two
  // arguments. EXPECT_TRUE goes on after a failure, so one run names every class that lost its
  // base, where a static_assert would stop the build.
  EXPECT_TRUE((std::is_base_of_v<platform::Component, MainMenu>));
  EXPECT_TRUE((std::is_base_of_v<platform::Component, Gameplay>));
  EXPECT_TRUE((std::is_base_of_v<platform::Component, PackageMenu>));
  EXPECT_TRUE((std::is_base_of_v<platform::Component, OptionsMenu>));
  EXPECT_TRUE((std::is_base_of_v<platform::Component, HelpClass>));
  EXPECT_TRUE((std::is_base_of_v<platform::Component, Credits>));
  EXPECT_TRUE((std::is_base_of_v<platform::Component, MessageBox>));
  EXPECT_TRUE((std::is_base_of_v<platform::Component, MessageDialog>));
  EXPECT_TRUE((std::is_base_of_v<platform::Component, AudioManager>));
  EXPECT_TRUE((std::is_base_of_v<platform::Component, FontAdjust>));
}
