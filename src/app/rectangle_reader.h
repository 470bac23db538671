#pragma once

#include "app/json_reader.h"
#include "layout/gui_class.h"
#include "platform/gui/style.h"

namespace app {

// The layout parameters of a rectangle; absent keys keep the constructor's defaults. The
// style must be one of `skin`, so that a misspelt name shows here and not as a magenta label.
void ReadRectangle(const JsonNode& node, const platform::Skin& skin, GUIClass::Rectangle& out);

// A style name that `skin` answers.
std::string ReadStyleName(const JsonNode& node, const platform::Skin& skin);

}  // namespace app
