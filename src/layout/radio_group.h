#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "layout/gui_class.h"

class AudioManager;

// A titled row of mutually exclusive options; the choice lives with the caller.
class GUIClass::RadioGroup {
 public:
  // Per option, the style of the option while chosen (drawn as a label).
  std::vector<std::string> trueStyle;
  // Per option, the style of its button while not chosen.
  std::vector<std::string> falseStyle;
  GUIClass::Rectangle label;
  // One per option, in option order.
  std::vector<GUIClass::Rectangle> button;
  // The effect played when an option is pressed.
  int32_t audioIndex = 0;

  void Calculate(int width, int height);
  // Draws the group for one GUI event and returns the option chosen after it.
  int Draw(const std::string& title, int selected, const std::vector<std::string>& caption,
           AudioManager& audioManager);
};
