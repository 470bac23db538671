// The shop's price of a package on sale: its caption is the price and three blanks, drawn in
// the price badge, and the digits stand clear of the coin at the badge's left on every screen
// shape, measured in the pixels of the repaint.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "layout_session.h"
#include "menus/package_menu.h"
#include "platform/sdl/render/sdl_renderer.h"

namespace {

constexpr std::size_t kOnSale = 1;  // package 2 is for sale from the first start

struct Pixel {
  int r, g, b;
};

Pixel At(const std::vector<std::uint32_t>& argb, int width, int x, int y) {
  const std::uint32_t p = argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)];
  return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
          static_cast<int>(p & 0xff)};
}

// The texts' dark brown (#4a2a10) where a glyph covers the pixel whole. The rims of the badge
// and of the coin are a cool dark, and their blend with the coin's gold is lighter.
bool Ink(Pixel p) {
  auto near = [](int value, int target) { return value >= target - 12 && value <= target + 12; };
  return near(p.r, 0x4a) && near(p.g, 0x2a) && near(p.b, 0x10);
}

// The coin's golds.
bool Gold(Pixel p) {
  return p.r > 200 && p.g > 130 && p.b < 150;
}

// The columns of the badge's middle half of rows, inside its rim, that hold a pixel of a kind.
struct Columns {
  int first = -1;
  int last = -1;
};

template <typename Kind>
Columns ColumnsOf(const std::vector<std::uint32_t>& argb, int width, const RectF& badge,
                  Kind kind) {
  // The rim is a few pixels thick at the middle rows, a tenth of the badge's height at most.
  const int rim = static_cast<int>(badge.height / 10.0f) + 2;
  const int left = static_cast<int>(badge.x) + rim;
  const int right = static_cast<int>(badge.x + badge.width) - rim;
  const int top = static_cast<int>(badge.y + badge.height / 4.0f);
  const int bottom = static_cast<int>(badge.y + badge.height * 3.0f / 4.0f);
  Columns found;
  for (int x = left; x < right; ++x) {
    for (int y = top; y < bottom; ++y) {
      if (!kind(At(argb, width, x, y))) continue;
      if (found.first < 0) found.first = x;
      found.last = x;
      break;
    }
  }
  return found;
}

class PriceBadgeTest : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(PriceBadgeTest, TheCaptionIsThePriceAndThreeBlanksWithTheDigitsClearOfTheCoin) {
  std::string error;
  auto laid = LaidOutScene::Open(GetParam().width, GetParam().height, &error);
  ASSERT_TRUE(laid) << error;
  laid->RunFrames(2);
  laid->Tap("mainMenu.packageButton");
  laid->Tap("packageMenu.package[" + std::to_string(kOnSale) + "].button");
  laid->RunFrames(2);

  const std::string caption =
      std::to_string(laid->Scene().packageMenu->package[kOnSale].price) + "   ";
  const auto texts = laid->Texts();
  const auto drawn = std::find_if(texts.begin(), texts.end(),
                                  [](const platform::DrawnText& t) { return t.style == "Price"; });
  ASSERT_NE(drawn, texts.end()) << "no price drawn";
  EXPECT_EQ(drawn->text, caption);
  const RectF badge = laid->Screen("packageMenu.priceLabel");
  EXPECT_EQ(drawn->rect.x, badge.x);
  EXPECT_EQ(drawn->rect.width, badge.width);

  auto& renderer = dynamic_cast<platform::sdl::SdlRenderer&>(laid->Renderer());
  const std::vector<std::uint32_t> pixels = renderer.ReadScreenPixels();
  ASSERT_EQ(pixels.size(),
            static_cast<std::size_t>(laid->Width()) * static_cast<std::size_t>(laid->Height()));
  const Columns coin = ColumnsOf(pixels, laid->Width(), badge, Gold);
  const Columns digits = ColumnsOf(pixels, laid->Width(), badge, Ink);
  ASSERT_GE(coin.first, 0) << "no coin in the badge";
  ASSERT_GE(digits.first, 0) << "no digits in the badge";
  // Past the coin's rim (3 of the picture's 64 rows), a pixel of clear cream and the glyph's
  // smoothed edge.
  const int coinRim = static_cast<int>(std::ceil(3.0f * badge.height / 64.0f));
  EXPECT_GT(digits.first, coin.last + coinRim + 2)
      << "the digits start at x " << digits.first << ", the coin ends at x " << coin.last;
  EXPECT_LT(digits.last, static_cast<int>(badge.x + badge.width)) << "the digits leave the badge";
}

INSTANTIATE_TEST_SUITE_P(Screens, PriceBadgeTest, ::testing::ValuesIn(WalkSizes()), SizeName);

}  // namespace
