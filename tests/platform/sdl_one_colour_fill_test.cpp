// A large stretch of texels of one colour is drawn as a fill of that colour: it must leave the
// pixels the stretch leaves, whatever the colour, its alpha, the tint and what lies beneath,
// and a fill of one opaque colour must hide what it covers as an opaque picture does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/render/sdl_renderer.h"
#include "platform/sdl/render/sdl_texture.h"
#include "platform/sdl/render/software_screen.h"

namespace platform::sdl {
namespace {

// Wider and higher than the stretches that are looked at for one colour.
constexpr int kWide = 700;
constexpr int kHigh = 300;
constexpr RectF kUnbounded{-1.0e6f, -1.0e6f, 2.0e6f, 2.0e6f};
constexpr RectF kWhole{0.0f, 0.0f, 1.0f, 1.0f};

std::uint32_t Stripes(int x, int y) {
  const auto ux = static_cast<std::uint32_t>(x);
  const auto uy = static_cast<std::uint32_t>(y);
  return 0xFF000000u | ((ux * 37u & 0xFFu) << 16) | ((uy * 53u & 0xFFu) << 8) |
         ((ux + uy) * 11u & 0xFFu);
}

// Where two screens differ: how many pixels, and by how many levels at most in a channel.
struct Difference {
  int pixels = 0;
  int levels = 0;
};

Difference Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  Difference d;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i] == b[i]) continue;
    ++d.pixels;
    for (int shift = 0; shift < 32; shift += 8) {
      const int ca = static_cast<int>((a[i] >> shift) & 0xFFu);
      const int cb = static_cast<int>((b[i] >> shift) & 0xFFu);
      d.levels = std::max(d.levels, std::abs(ca - cb));
    }
  }
  return d;
}

class OneColourFillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    screen_ = SoftwareScreen::Open(kWide, kHigh, {}, &error);
    ASSERT_TRUE(screen_) << error;
    backdrop_ = Picture(7, 3, PixelFormat::RGB8, FilterMode::Bilinear,
                        [](int x, int y) { return Stripes(x * 30, y * 40); });
  }

  SdlRenderer& renderer() { return screen_->Renderer(); }

  TexturePtr Picture(int width, int height, PixelFormat format, FilterMode filter,
                     const std::function<std::uint32_t(int, int)>& pixel) {
    TexturePtr picture = renderer().CreateTexture(width, height, format, filter);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) picture->SetPixel(x, y, UnpackArgb(pixel(x, y)));
    }
    picture->Apply();
    return picture;
  }

  // A panel: a border of stripes with see-through corners around a middle of one colour.
  TexturePtr Panel(std::uint32_t middle, FilterMode filter = FilterMode::Bilinear) {
    return Picture(24, 24, PixelFormat::RGBA8, filter, [middle](int x, int y) {
      const bool corner = (x < 4 || x >= 20) && (y < 4 || y >= 20);
      if (corner) return 0x00000000u;
      if (x >= 8 && x < 16 && y >= 8 && y < 16) return middle;
      return Stripes(x * 9, y * 7);
    });
  }

  // One frame over the backdrop, drawn whole, with or without fills of one colour.
  std::vector<std::uint32_t> Frame(const std::function<void()>& draws, bool fill,
                                   bool leaveOutCovered = true) {
    renderer().SetFillOneColour(fill);
    renderer().SetLeaveOutCovered(leaveOutCovered);
    renderer().RedrawNextFrame();
    renderer().BeginFrame();
    Draw(*backdrop_, {0, 0, kWide, kHigh});
    draws();
    renderer().EndFrame();
    return renderer().ReadScreenPixels();
  }

  void Draw(const Texture& picture, const RectF& dest, ColorRGBA tint = {},
            const RectF& uv = kWhole) {
    renderer().DrawTexture(picture, dest, uv, Affine{}, tint, kUnbounded);
  }

  std::unique_ptr<SoftwareScreen> screen_;
  TexturePtr backdrop_;
};

// A colour of a channel, 0-255, out of ARGB.
int Channel(std::uint32_t pixel, int shift) {
  return static_cast<int>((pixel >> shift) & 0xFFu);
}

// `colour` tinted and blended over an opaque `under` by the exact formula, rounded.
std::uint32_t ExactBlend(std::uint32_t colour, ColorRGBA tint, std::uint32_t under) {
  const double alpha = Channel(colour, 24) / 255.0 * tint.a;
  const float tints[3] = {tint.b, tint.g, tint.r};
  std::uint32_t out = 0xFF000000u;
  for (int i = 0; i < 3; ++i) {
    const double over = Channel(colour, 8 * i) * static_cast<double>(tints[i]);
    const double mixed = over * alpha + Channel(under, 8 * i) * (1.0 - alpha);
    out |= static_cast<std::uint32_t>(std::lround(mixed)) << (8 * i);
  }
  return out;
}

// The most levels a screen is from the exact blend of `colour` over `under`, in `box`.
int LevelsFromExact(const std::vector<std::uint32_t>& screen,
                    const std::vector<std::uint32_t>& under, std::uint32_t colour, ColorRGBA tint,
                    int x0, int y0, int x1, int y1) {
  int worst = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * kWide + static_cast<std::size_t>(x);
      const std::uint32_t exact = ExactBlend(colour, tint, under[i]);
      for (int shift = 0; shift < 24; shift += 8) {
        worst = std::max(worst, std::abs(Channel(screen[i], shift) - Channel(exact, shift)));
      }
    }
  }
  return worst;
}

// SDL rounds a blended fill and a blended copy each its own way: the fill truncates where the
// copy of a picture with alpha of its own and no tint shifts by 8. Each is within 2 levels of
// the exact blend, and so the two are within 4 of each other (a tinted copy rounds as the
// fill does, to the pixel).
constexpr int kFromExact = 2;
constexpr int kFromStretch = 2 * kFromExact;

// Every case drawn as a fill and as a stretch: as near the exact blend, and near each other.
TEST_F(OneColourFillTest, AFillBlendsAsNearTheExactBlendAsTheStretch) {
  struct Case {
    const char* name;
    std::uint32_t colour;
    ColorRGBA tint;
  };
  const Case cases[] = {
      {"the dimming", 0xA8100C1Cu, {1, 1, 1, 1}},
      {"the dimming, tinted", 0xA8100C1Cu, {1, 0.5f, 1, 0.7f}},
      {"opaque", 0xFFFFF8E8u, {1, 1, 1, 1}},
      {"opaque, tinted in colour", 0xFFFFF8E8u, {0.3f, 0.9f, 0.6f, 1}},
      {"opaque, tinted half away", 0xFFFFF8E8u, {1, 1, 1, 0.5f}},
      {"all but transparent", 0x01FF00FFu, {1, 1, 1, 1}},
      {"transparent", 0x00FFFFFFu, {1, 1, 1, 1}},
      {"tinted to nothing", 0xA8100C1Cu, {1, 1, 1, 0.001f}},
      {"white, half", 0x80FFFFFFu, {1, 1, 1, 1}},
  };
  const std::vector<std::uint32_t> under = Frame([] {}, true);
  for (const Case& c : cases) {
    TexturePtr whole = Picture(16, 16, PixelFormat::RGBA8, FilterMode::Bilinear,
                               [&c](int, int) { return c.colour; });
    TexturePtr point =
        Picture(1, 1, PixelFormat::RGBA8, FilterMode::Point, [&c](int, int) { return c.colour; });
    TexturePtr panel = Panel(c.colour);
    const RectF middle{8.0f / 24, 8.0f / 24, 8.0f / 24, 8.0f / 24};
    // Past the screen's edges; a part of it, by the nearest texel; a panel's middle.
    const auto draws = [&] {
      Draw(*whole, {-3, 5, kWide + 10, kHigh - 20}, c.tint);
      Draw(*point, {40, 30, 300, 200}, c.tint);
      Draw(*panel, {350, 20, 320, 260}, c.tint, middle);
    };
    const auto over = [&] { Draw(*whole, {-3, 5, kWide + 10, kHigh - 20}, c.tint); };
    for (const bool fill : {false, true}) {
      EXPECT_LE(
          LevelsFromExact(Frame(over, fill), under, c.colour, c.tint, 0, 5, kWide, kHigh - 15),
          kFromExact)
          << c.name << (fill ? ", filled" : ", stretched");
    }
    const Difference d = Compare(Frame(draws, false), Frame(draws, true));
    EXPECT_LE(d.levels, kFromStretch) << c.name << ": " << d.pixels << " pixels differ";
  }
}

// The middle of one opaque colour hides the dimming drawn before it, as an opaque picture
// would; its border, see-through in places, hides nothing. Leaving out what it covers and
// filling it change no pixel.
TEST_F(OneColourFillTest, AnOpaqueFillHidesWhatItCoversAndNoMore) {
  TexturePtr dim =
      Picture(1, 1, PixelFormat::RGBA8, FilterMode::Bilinear, [](int, int) { return 0xA8100C1Cu; });
  TexturePtr panel = Panel(0xFFFFF8E8u);
  TexturePtr glass = Panel(0xC0FFF8E8u);
  const float third = 1.0f / 3.0f;
  const auto nineSliced = [&](const Texture& picture, const RectF& rect) {
    const float xs[4] = {rect.x, rect.x + 30, rect.xMax() - 30, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + 30, rect.yMax() - 30, rect.yMax()};
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) {
        Draw(picture, {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]}, {},
             {static_cast<float>(col) * third, static_cast<float>(row) * third, third, third});
      }
    }
  };
  struct Scene {
    const char* name;
    std::function<void()> draws;
  };
  const Scene scenes[] = {
      {"a panel over the dimming",
       [&] {
         Draw(*dim, {0, 0, kWide, kHigh});
         nineSliced(*panel, {60, 20, 580, 260});
       }},
      {"a translucent panel over the dimming",
       [&] {
         Draw(*dim, {0, 0, kWide, kHigh});
         nineSliced(*glass, {60, 20, 580, 260});
       }},
      {"the dimming over a panel",
       [&] {
         nineSliced(*panel, {60, 20, 580, 260});
         Draw(*dim, {0, 0, kWide, kHigh});
       }},
      {"an opaque picture over part of the dimming",
       [&] {
         Draw(*dim, {0, 0, kWide, kHigh});
         Draw(*backdrop_, {100, 40, 250, 200});
       }},
      {"two panels over the dimming, one faded",
       [&] {
         Draw(*dim, {-5, -5, kWide + 10, kHigh + 10});
         nineSliced(*panel, {10, 10, 400, 280});
         Draw(*panel, {300, 50, 380, 200}, {1, 1, 1, 0.5f}, {third, third, third, third});
       }},
  };
  for (const Scene& scene : scenes) {
    const std::vector<std::uint32_t> filled = Frame(scene.draws, true, false);
    const Difference leftOut = Compare(filled, Frame(scene.draws, true, true));
    EXPECT_EQ(leftOut.pixels, 0) << scene.name << ": leaving out what is covered changes "
                                 << leftOut.pixels << " pixels, by up to " << leftOut.levels;
    EXPECT_LE(Compare(filled, Frame(scene.draws, false, false)).levels, kFromStretch) << scene.name;
  }
}

// What is known of a picture's colours is of its pixels as they were: changed, it is drawn
// as it is now.
TEST_F(OneColourFillTest, APictureChangedAfterItsFillIsDrawnAsItIsNow) {
  TexturePtr panel = Panel(0xFFFFF8E8u);
  const RectF middle{8.0f / 24, 8.0f / 24, 8.0f / 24, 8.0f / 24};
  const auto draws = [&] { Draw(*panel, {40, 20, 600, 260}, {}, middle); };
  Frame(draws, true);
  panel->SetPixel(12, 12, UnpackArgb(0xFF0000FFu));
  panel->Apply();
  const std::vector<std::uint32_t> stretched = Frame(draws, false);
  const Difference d = Compare(stretched, Frame(draws, true));
  EXPECT_EQ(d.pixels, 0) << d.pixels << " pixels still show the colour the middle had";
  EXPECT_NE(stretched, Frame([] {}, true)) << "the panel shows";
}

}  // namespace
}  // namespace platform::sdl
