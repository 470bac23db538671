#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/font.h"
#include "platform/sdl/sdl_context.h"

namespace platform::sdl {

// A TrueType face at one pixel size.
class SdlFont final : public Font {
 public:
  // Takes ownership of `font`, which must not be null.
  SdlFont(std::shared_ptr<SdlContext> context, TTF_Font* font, std::string name, int pixelSize,
          std::uint64_t id);
  ~SdlFont() override;
  SdlFont(const SdlFont&) = delete;
  SdlFont& operator=(const SdlFont&) = delete;

  int PixelSize() const override { return pixelSize_; }
  const std::string& Name() const override { return name_; }
  int LineHeight() const override { return lineHeight_; }

  // Width in pixels of one line of UTF-8 text; 0 once the renderer has gone.
  int LineWidth(std::string_view text) const;
  // Null once the renderer has gone.
  TTF_Font* Handle() const { return font_; }
  // Unique for the run, unlike the address, which a later font may reuse.
  std::uint64_t Id() const { return id_; }
  void Release();

 private:
  std::shared_ptr<SdlContext> context_;
  TTF_Font* font_;
  std::string name_;
  int pixelSize_;
  int lineHeight_;
  std::uint64_t id_;
};

}  // namespace platform::sdl
