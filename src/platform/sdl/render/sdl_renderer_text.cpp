/*
 * Draws and measures text, each result kept under a key of font id, text, wrap width and
 * alignment. DrawText looks for a finished texture in textCache_, has RenderText make one on a
 * miss, and hands it to DrawTexture placed by its anchor. MeasureText only breaks the lines,
 * without making a texture, and keeps the sizes in measured_. drawKey_ and measureKey_ are members
 * filled anew at each call, so the two paths do not overwrite each other's key.
 */
#include "platform/sdl/render/sdl_renderer.h"

#include "platform/sdl/render/sdl_font.h"
#include "platform/sdl/render/sdl_surface.h"
#include "platform/sdl/render/sdl_texture.h"
#include "platform/sdl/render/text_block.h"
#include "platform/sdl/render/text_layout.h"

namespace platform::sdl {

namespace {

// Measured texts kept for the layout events; cleared wholesale when full.
constexpr std::size_t kMeasureEntries = 2048;

// Anchors count along rows of three: a value of 5 gives column 5 % 3 = 2 and, in AnchorRow, row 5
// / 3 = 1.
int AnchorColumn(TextAnchor anchor) {
  return static_cast<int>(anchor) % 3;
}

int AnchorRow(TextAnchor anchor) {
  return static_cast<int>(anchor) / 3;
}

}  // namespace

TexturePtr SdlRenderer::RenderText(const SdlFont& font, std::string_view text, float wrapWidth,
                                   int alignment) {
  SurfacePtr block = RenderTextBlock(font, text, wrapWidth, alignment);
  if (!block) return nullptr;
  SDL_Texture* texture = MakeTargetTexture(block->w, block->h);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, block->pixels, block->pitch);
  return Wrap(texture, PixelFormat::RGBA8, FilterMode::Bilinear);
}

void SdlRenderer::DrawText(const Font& font, std::string_view text, const RectF& rect,
                           TextAnchor anchor, bool wordWrap, ColorRGBA color,
                           const Affine& transform, const RectF& clip) {
  const auto* face = dynamic_cast<const SdlFont*>(&font);
  if (!face || !face->Handle() || text.empty()) return;
  // Without wrapping, or in a rect with no width, the key holds 0, so such draws of one text share
  // a texture whatever their rects.
  const float wrapWidth = wordWrap && rect.width > 0.0f ? rect.width : 0.0f;
  TextKey& key = drawKey_;
  key.font = face->Id();
  key.text.assign(text);
  key.wrapWidth = wrapWidth;
  key.alignment = AnchorColumn(anchor);
  TexturePtr texture = textCache_.Find(key);
  if (!texture) {
    texture = RenderText(*face, text, wrapWidth, key.alignment);
    if (!texture) return;
    textCache_.Insert(key, texture);
  }
  const float w = static_cast<float>(texture->Width());
  const float h = static_cast<float>(texture->Height());
  const RectF placed{rect.x + AlignOffset(AnchorColumn(anchor), rect.width, w),
                     rect.y + AlignOffset(AnchorRow(anchor), rect.height, h), w, h};
  DrawTexture(*texture, placed, {0.0f, 0.0f, 1.0f, 1.0f}, transform, color, clip);
}

Vec2 SdlRenderer::MeasureText(const Font& font, std::string_view text, float wrapWidth) {
  const auto* face = dynamic_cast<const SdlFont*>(&font);
  if (!face || !face->Handle()) return {};
  TextKey& key = measureKey_;
  key.font = face->Id();
  key.text.assign(text);
  key.wrapWidth = wrapWidth > 0.0f ? wrapWidth : 0.0f;
  // The size does not depend on alignment, so one entry serves them all.
  key.alignment = 0;
  if (auto found = measured_.find(key); found != measured_.end()) return found->second;
  const TextLines lines = BreakLines(
      text, key.wrapWidth, [face](std::string_view line) { return face->LineWidth(line); });
  const Vec2 size{static_cast<float>(lines.width),
                  static_cast<float>(face->LineHeight() * static_cast<int>(lines.lines.size()))};
  // Clearing before the insert keeps the map at 2048 entries or fewer.
  if (measured_.size() >= kMeasureEntries) measured_.clear();
  measured_.emplace(key, size);
  return size;
}

}  // namespace platform::sdl
