#pragma once

#include <string>
#include <vector>

#include "layout/gui_class.h"
#include "platform/gui/style.h"

// What the message box and the dialog share: where the window stands, how it opens and
// closes the input gate, and the frame and centred message around their buttons.
namespace modal_window {

// Sizes the window against the aspect-locked screen width and places it on the screen; the
// rectangles inside it are laid out against the window.
void LayOut(GUIClass::Rectangle& window, const std::vector<GUIClass::Rectangle*>& inside);

// A window that the scene gives no size stands nowhere; the caller then uses its other place.
bool HasRoom(const GUIClass::Rectangle& window);

// Whether the message, in the style the area names, fits the area: a result that the place
// over the board cannot hold is shown in the middle instead. A skin without that style or
// font cannot measure, and then the message is taken to fit.
bool MessageFits(const platform::Skin* skin, const GUIClass::Rectangle& area,
                 const std::string& message);

// Opening closes the input gate for the screens behind the window; closing opens it again.
void CloseGate();
void OpenGate();

// The skin made current, the dim over the screen unless the board behind is to stay in
// sight, the window's frame, and a group opened on the window for its buttons.
void BeginDraw(platform::Skin* skin, const GUIClass::Rectangle& window, bool dim);
// The message centred both ways in its area, in the style the area names; closes the group.
void EndDraw(const GUIClass::Rectangle& messageRect, const std::string& message);

}  // namespace modal_window
