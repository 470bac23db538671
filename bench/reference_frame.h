#pragma once

#include <string>
#include <vector>

#include "bench_game.h"
#include "platform/font.h"
#include "platform/gui/style.h"
#include "platform/renderer.h"
#include "platform/texture.h"
#include "platform/types.h"

namespace bench {

// The draws the game screen cannot do without, made straight through the renderer: the
// background, the board picture, the four heads, the level label (its panel and number) and
// the two buttons, with the game screen's own pictures and rectangles. What the game screen
// costs beyond this frame is the price of its GUI and game logic.
class ReferenceFrame {
 public:
  // Takes the pictures and places of the game screen as it stands (its board captured).
  explicit ReferenceFrame(BenchGame& game);

  void Draw();

  struct Picture {
    platform::TexturePtr texture;
    RectF dest;
    RectF uv{0.0f, 0.0f, 1.0f, 1.0f};
  };
  // In draw order: the background, the board picture, the heads, the panels.
  const std::vector<Picture>& Pictures() const { return pictures_; }
  const platform::FontPtr& Font() const { return font_; }
  const std::string& LevelText() const { return levelText_; }
  const RectF& TextRect() const { return textRect_; }
  ColorRGBA TextColor() const { return textColor_; }

 private:
  void AddPicture(const platform::TexturePtr& texture, const RectF& rect, bool fit);
  void AddPanel(const platform::TexturePtr& texture, const RectF& rect,
                const platform::RectOffset& border);

  platform::Renderer& renderer_;
  RectF clip_;
  std::vector<Picture> pictures_;
  platform::FontPtr font_;
  std::string levelText_;
  RectF textRect_;
  platform::TextAnchor anchor_ = platform::TextAnchor::MiddleCenter;
  ColorRGBA textColor_;
};

}  // namespace bench
