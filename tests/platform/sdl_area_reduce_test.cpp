// Pictures drawn far smaller than their texels: the area reduction against a plain reference
// written the obvious way, and a character drawn at its size on the smallest screens (480x320
// and 800x480) on the software renderer and on a GL one, against the reference reduction.

#include "platform/sdl/render/area_reduce.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/gui/gui.h"
#include "platform/sdl/render/picture_file.h"
#include "platform/sdl/render/sdl_renderer.h"
#include "platform/sdl/render/software_screen.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform::sdl {
namespace {

using Pixels = std::vector<std::uint32_t>;

int Channel(std::uint32_t p, int shift) {
  return static_cast<int>((p >> shift) & 0xFF);
}

// Every output pixel integrated over its footprint, one input pixel at a time, in doubles.
Pixels PlainReduce(const Pixels& in, int width, int height, int outWidth, int outHeight) {
  Pixels out(static_cast<std::size_t>(outWidth * outHeight));
  const double sx = static_cast<double>(width) / outWidth;
  const double sy = static_cast<double>(height) / outHeight;
  for (int oy = 0; oy < outHeight; ++oy) {
    for (int ox = 0; ox < outWidth; ++ox) {
      double sum[4] = {0, 0, 0, 0};
      for (int y = 0; y < height; ++y) {
        const double down = std::min((oy + 1) * sy, y + 1.0) - std::max(oy * sy, 1.0 * y);
        if (down <= 0) continue;
        for (int x = 0; x < width; ++x) {
          const double across = std::min((ox + 1) * sx, x + 1.0) - std::max(ox * sx, 1.0 * x);
          if (across <= 0) continue;
          const std::uint32_t p = in[static_cast<std::size_t>(y * width + x)];
          const double share = across * down / (sx * sy) * Channel(p, 24) / 255.0;
          sum[0] += share * Channel(p, 16);
          sum[1] += share * Channel(p, 8);
          sum[2] += share * Channel(p, 0);
          sum[3] += share;
        }
      }
      if (sum[3] <= 0) continue;
      auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v)); };
      out[static_cast<std::size_t>(oy * outWidth + ox)] =
          byte(sum[3] * 255) << 24 | byte(sum[0] / sum[3]) << 16 | byte(sum[1] / sum[3]) << 8 |
          byte(sum[2] / sum[3]);
    }
  }
  return out;
}

// The largest difference of a channel, where either pixel has any alpha.
int LargestDifference(const Pixels& a, const Pixels& b) {
  int largest = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if ((a[i] >> 24) == 0 && (b[i] >> 24) == 0) continue;
    for (int shift : {0, 8, 16, 24}) {
      largest = std::max(largest, std::abs(Channel(a[i], shift) - Channel(b[i], shift)));
    }
  }
  return largest;
}

Pixels Noise(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  Pixels pixels(static_cast<std::size_t>(width * height));
  for (std::uint32_t& p : pixels) {
    p = static_cast<std::uint32_t>(random());
    if (random() % 4 == 0) p &= 0x00FFFFFFu;  // some fully transparent
  }
  return pixels;
}

std::string CharacterPath(const char* name) {
  return std::string(RUNGS_TEST_SOURCE_DIR) + "/assets/characters/" + name;
}

// The picture file's pixels, rows packed.
Pixels FilePixels(const std::string& path, int* width, int* height) {
  std::vector<std::uint8_t> file;
  std::string problem;
  const SurfacePtr surface = ReadPictureFile(path, &file, &problem);
  EXPECT_NE(surface, nullptr) << problem;
  if (!surface) return {};
  *width = surface->w;
  *height = surface->h;
  Pixels pixels(static_cast<std::size_t>(surface->w * surface->h));
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
    std::copy_n(row, surface->w, &pixels[static_cast<std::size_t>(y * surface->w)]);
  }
  return pixels;
}

struct Reduction {
  int width, height, outWidth, outHeight;
};

TEST(AreaReduce, MatchesThePlainIntegralAtEveryRatio) {
  const Reduction cases[] = {
      {256, 256, 50, 54},  // a head at 480x320
      {256, 256, 84, 82},  // at 800x480
      {256, 256, 128, 128}, {7, 5, 3, 2}, {1, 9, 1, 4},
      {9, 1, 2, 1},         {5, 5, 5, 5},  // no reduction: the pixels as they are
  };
  for (const Reduction& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " to " +
                 std::to_string(c.outWidth) + "x" + std::to_string(c.outHeight));
    const Pixels in = Noise(c.width, c.height, static_cast<unsigned>(c.width * 31 + c.outWidth));
    const Pixels reduced =
        AreaReduce(in.data(), c.width, c.height, c.width, c.outWidth, c.outHeight);
    ASSERT_EQ(reduced.size(), static_cast<std::size_t>(c.outWidth * c.outHeight));
    EXPECT_LE(
        LargestDifference(reduced, PlainReduce(in, c.width, c.height, c.outWidth, c.outHeight)), 1);
  }
}

TEST(AreaReduce, TransparentPixelsLendNoColourAndRowsMayBePadded) {
  // Red beside transparent black: half-covered red, not dark red.
  const Pixels in = {0xFFFF0000u, 0x00000000u, 0xDEADBEEFu, 0xDEADBEEFu};
  const Pixels reduced = AreaReduce(in.data(), 2, 1, 4, 1, 1);
  ASSERT_EQ(reduced.size(), 1u);
  EXPECT_EQ(reduced[0], 0x80FF0000u);
}

TEST(AreaReduce, RefusesWhatItCannotReduce) {
  const Pixels in(16, 0xFF000000u);
  EXPECT_TRUE(AreaReduce(in.data(), 4, 4, 4, 5, 2).empty());  // larger
  EXPECT_TRUE(AreaReduce(in.data(), 4, 4, 4, 0, 2).empty());
  EXPECT_TRUE(AreaReduce(in.data(), 4, 4, 3, 2, 2).empty());  // rows shorter than a row
  EXPECT_TRUE(AreaReduce(nullptr, 4, 4, 4, 2, 2).empty());
  EXPECT_FALSE(WantsAreaReduction(256, 256, 128, 128));  // bilinear reads every texel still
  EXPECT_TRUE(WantsAreaReduction(256, 256, 127, 200));
  EXPECT_FALSE(WantsAreaReduction(256, 256, 50, 300));  // larger on one axis
  EXPECT_FALSE(WantsAreaReduction(256, 256, 0, 0));
}

// A character drawn at its sizes on the board of 480x320 and 800x480, over black, against the
// reference reduction of its file blended over black.
void ExpectCharactersDrawnLikeTheReference(SdlRenderer& renderer, int screenWidth) {
  Gui gui(renderer);
  const char* const names[] = {"cat_normal.png", "dog_body.png"};
  const Reduction sizes[] = {{0, 0, 50, 54}, {0, 0, 84, 82}, {0, 0, 53, 61}};
  for (const char* name : names) {
    std::string error;
    TexturePtr picture = renderer.LoadTexture(CharacterPath(name), &error);
    ASSERT_TRUE(picture) << error;
    int width = 0, height = 0;
    const Pixels file = FilePixels(CharacterPath(name), &width, &height);
    for (const Reduction& size : sizes) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(size.outWidth) + "x" +
                   std::to_string(size.outHeight));
      renderer.BeginFrame();
      gui.BeginEvent(GuiEventType::Repaint, {});
      gui.DrawTexture({0, 0, static_cast<float>(size.outWidth), static_cast<float>(size.outHeight)},
                      *picture);
      gui.EndEvent();
      renderer.EndFrame();
      const Pixels screen = renderer.ReadScreenPixels();
      ASSERT_FALSE(screen.empty());
      const Pixels reference = PlainReduce(file, width, height, size.outWidth, size.outHeight);
      int largest = 0;
      for (int y = 0; y < size.outHeight; ++y) {
        for (int x = 0; x < size.outWidth; ++x) {
          const std::uint32_t r = reference[static_cast<std::size_t>(y * size.outWidth + x)];
          const std::uint32_t s = screen[static_cast<std::size_t>(y * screenWidth + x)];
          for (int shift : {0, 8, 16}) {
            const int over =
                static_cast<int>(std::lround(Channel(r, shift) * Channel(r, 24) / 255.0));
            largest = std::max(largest, std::abs(Channel(s, shift) - over));
          }
        }
      }
      // Blending rounds; a sampled outline misses by far more.
      EXPECT_LE(largest, 4);
    }
  }
}

TEST(AreaReducedPictures, TheSoftwareRendererDrawsTheReference) {
  std::string error;
  auto screen = SoftwareScreen::Open(120, 100, {}, &error);
  ASSERT_TRUE(screen) << error;
  ExpectCharactersDrawnLikeTheReference(screen->Renderer(), 120);
}

// SDL's offscreen driver with Mesa's GL draws without a display, as a GPU renderer does.
TEST(AreaReducedPictures, AGlRendererDrawsTheReference) {
#if defined(__SANITIZE_ADDRESS__)
  // Mesa keeps allocations of its own until the process ends.
  __lsan::ScopedDisabler mesaKeepsItsOwn;
#endif
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengles2", SDL_HINT_OVERRIDE);
  const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  SDL_Window* window =
      video ? SDL_CreateWindow("test", 0, 0, 120, 100, SDL_WINDOW_HIDDEN) : nullptr;
  SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
  SDL_RendererInfo info{};
  if (sdl && SDL_GetRendererInfo(sdl, &info) == 0 && std::string(info.name) != "opengles2") {
    SDL_DestroyRenderer(sdl);
    sdl = nullptr;
  }
  if (sdl) {
    std::string error;
    auto renderer = SdlRenderer::Create(sdl, 120, 100, {}, &error);
    ASSERT_TRUE(renderer) << error;
    ExpectCharactersDrawnLikeTheReference(*renderer, 120);
    renderer.reset();
    SDL_DestroyRenderer(sdl);
  }
  if (window) SDL_DestroyWindow(window);
  if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  if (!sdl) GTEST_SKIP() << "no GL renderer without a display here";
}

}  // namespace
}  // namespace platform::sdl
