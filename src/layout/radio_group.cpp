#include "layout/radio_group.h"

#include <cstddef>

#include "menus/audio_manager.h"

namespace {

// Entry `i` of a per-option list of asset data, or `fallback` when the list is too short.
const std::string& EntryOr(const std::vector<std::string>& list, std::size_t i,
                           const std::string& fallback) {
  return i < list.size() ? list[i] : fallback;
}

}  // namespace

void GUIClass::RadioGroup::Calculate(int width, int height) {
  label.Calculate(width, height);
  for (GUIClass::Rectangle& option : button) option.Calculate(width, height);
}

int GUIClass::RadioGroup::Draw(const std::string& title, int selected,
                               const std::vector<std::string>& caption,
                               AudioManager& audioManager) {
  label.DrawLabel(title);
  const std::string none;
  int result = selected;
  for (std::size_t i = 0; i < button.size(); ++i) {
    const GUIClass::Rectangle& option = button[i];
    const std::string& text = EntryOr(caption, i, none);
    if (static_cast<int>(i) == selected) {
      // The chosen option is a label, so pressing it again does nothing.
      option.DrawLabel(text, EntryOr(trueStyle, i, option.style));
    } else if (option.DrawButton(text, EntryOr(falseStyle, i, option.style))) {
      audioManager.PlayAudio(audioIndex);
      result = static_cast<int>(i);
    }
  }
  return result;
}
