/*
 * Holds an open SDL_ttf face and lists it in the shared context until Release, run by the
 * renderer's teardown or the destructor, whichever comes first.
 */
#include "platform/sdl/render/sdl_font.h"

#include <algorithm>
#include <utility>

namespace platform::sdl {

SdlFont::SdlFont(std::shared_ptr<SdlContext> context, TTF_Font* font, std::string name,
                 int pixelSize, std::uint64_t id)
    : context_(std::move(context)),
      font_(font),
      name_(std::move(name)),
      pixelSize_(pixelSize),
      lineHeight_(std::max(TTF_FontLineSkip(font), 1)),
      id_(id) {
  context_->fonts.insert(this);
}

SdlFont::~SdlFont() {
  Release();
}

void SdlFont::Release() {
  // Already released: the destructor still calls this after the renderer's teardown has closed the
  // face.
  if (!font_) return;
  context_->fonts.erase(this);
  TTF_CloseFont(font_);
  font_ = nullptr;
}

int SdlFont::LineWidth(std::string_view text) const {
  if (!font_ || text.empty()) return 0;
  // SDL_ttf reads up to a terminating zero, which a string_view need not have.
  const std::string line(text);
  int width = 0;
  if (TTF_SizeUTF8(font_, line.c_str(), &width, nullptr) != 0) return 0;
  return width;
}

}  // namespace platform::sdl
