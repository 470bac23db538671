/*
 * Checks how textures reach the screen: scaling, tint, rotation, clipping, wrapping, blank and
 * unusable pictures, and redrawing after a change. The drawing tests fill a small texture, draw it
 * inside Repaint and probe single pixels on both sides of an expected edge. Some go through the
 * GUI, others call the renderer directly to pass their own uv, transform and clip. The last two
 * tests need no screen and check ClipQuad and WrapPieces on plain rectangles. Texture rows count
 * from the bottom, screen rows from the top.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/sdl/render/quad.h"
#include "sdl_renderer_screen_test.h"

namespace platform::sdl {
namespace {

// The result maps x to c*x - s*y + tx and y to s*x + c*y + ty, with the last two fields chosen so
// that the pivot maps to itself. As screen y grows downwards, a positive angle turns clockwise.
Affine Rotation(float degrees, Vec2 pivot) {
  const float r = degrees * 3.14159265f / 180.0f;
  const float c = std::cos(r);
  const float s = std::sin(r);
  // Turn about the pivot: translate it to the origin, rotate, move it back.
  return {c, s, -s, c, pivot.x - c * pivot.x + s * pivot.y, pivot.y - s * pivot.x - c * pivot.y};
}

using TextureDrawTest = ScreenTest;

TEST_F(TextureDrawTest, StretchedTextureFillsItsRectangleWithEachTexelInPlace) {
  // Row 0 is the bottom row of the picture.
  TexturePtr texture = renderer().CreateTexture(2, 2, PixelFormat::RGBA8, FilterMode::Point);
  texture->SetPixel(0, 0, {1, 0, 0, 1});
  texture->SetPixel(1, 0, {0, 1, 0, 1});
  texture->SetPixel(0, 1, {0, 0, 1, 1});
  texture->SetPixel(1, 1, {1, 1, 1, 1});
  texture->Apply();
  Repaint([&] { gui().DrawTexture({10, 10, 40, 20}, *texture, ScaleMode::StretchToFill); });

  // Each texel covers 20 x 10 pixels, so colours change between x 29 and 30 and between y 19 and
  // 20. The black probes lie just outside the rectangle 10..49 by 10..29.
  struct Case {
    int x, y;
    std::uint32_t expected;
  } cases[] = {
      {10, 20, kRed},  {29, 29, kRed},   {30, 20, kGreen}, {49, 29, kGreen},
      {10, 10, kBlue}, {29, 19, kBlue},  {30, 10, kWhite}, {49, 19, kWhite},
      {9, 15, kBlack}, {50, 15, kBlack}, {20, 9, kBlack},  {20, 30, kBlack},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pixel(c.x, c.y), c.expected) << "at " << c.x << "," << c.y;
  }
}

TEST_F(TextureDrawTest, TintMultipliesOnBothTheCopyAndTheGeometryPath) {
  TexturePtr white = Solid({1, 1, 1, 1});
  Repaint([&] {
    gui().SetColor({1, 0, 0, 1});
    gui().DrawTexture({0, 0, 10, 10}, *white);
    gui().SetColor({0, 1, 0, 1});
    // The turn makes the second square oblique, so it cannot be drawn as a plain rectangle copy.
    // Its pivot is the square's centre, which keeps (40, 20) covered at any angle.
    gui().RotateAroundPivot(30.0f, {40, 20});
    gui().DrawTexture({30, 10, 20, 20}, *white);
  });
  EXPECT_EQ(Pixel(5, 5), kRed);
  EXPECT_EQ(Pixel(40, 20), kGreen);
}

TEST_F(TextureDrawTest, RotatedQuadCoversTheTurnedBandOnly) {
  TexturePtr white = Solid({1, 1, 1, 1});
  // A band 40 long and 6 thick from (10, 10), turned 45 degrees clockwise about its start.
  Repaint([&] {
    gui().RotateAroundPivot(45.0f, {10, 10});
    gui().DrawTexture({10, 7, 40, 6}, *white);
  });
  // At 45 degrees a point d along the band lies about 0.707 * d from (10, 10) on both axes: 20
  // along gives 24.1. The probe (30, 20) is about 7 off the centre line, more than half the
  // thickness of 3.
  EXPECT_EQ(Pixel(24, 24), kWhite);  // 20 along the band
  EXPECT_EQ(Pixel(34, 34), kWhite);  // 34 along
  EXPECT_EQ(Pixel(30, 10), kBlack);  // where the band lay before turning
  EXPECT_EQ(Pixel(45, 45), kBlack);  // 49 along: past its end
  EXPECT_EQ(Pixel(30, 20), kBlack);  // beside it
}

TEST_F(TextureDrawTest, RightAngledTurnsAndMirrorsPutEveryCornerInPlace) {
  // Picture rows count from the bottom: the top row is red, green; the bottom blue, white.
  TexturePtr texture = renderer().CreateTexture(2, 2, PixelFormat::RGBA8, FilterMode::Point);
  texture->SetPixel(0, 1, {1, 0, 0, 1});
  texture->SetPixel(1, 1, {0, 1, 0, 1});
  texture->SetPixel(0, 0, {0, 0, 1, 1});
  texture->SetPixel(1, 0, {1, 1, 1, 1});
  texture->Apply();
  // The corner colours are those expected on the screen. For "quarter clockwise", x' = 30 - y and
  // y' = 10 + x, so the local top-left (0, 0) goes to (30, 10), the top right, which is why red is
  // expected there. The last case mirrors through a negative uv width instead of the transform.
  struct Case {
    const char* name;
    Affine transform;  // maps the square (0, 0, 20, 20) onto (10, 10, 20, 20)
    RectF uv;
    std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
  } cases[] = {
      {"upright", {1, 0, 0, 1, 10, 10}, {0, 0, 1, 1}, kRed, kGreen, kBlue, kWhite},
      {"mirrored across", {-1, 0, 0, 1, 30, 10}, {0, 0, 1, 1}, kGreen, kRed, kWhite, kBlue},
      {"mirrored upside down", {1, 0, 0, -1, 10, 30}, {0, 0, 1, 1}, kBlue, kWhite, kRed, kGreen},
      {"half turn", {-1, 0, 0, -1, 30, 30}, {0, 0, 1, 1}, kWhite, kBlue, kGreen, kRed},
      {"quarter clockwise", {0, 1, -1, 0, 30, 10}, {0, 0, 1, 1}, kBlue, kRed, kWhite, kGreen},
      {"quarter anticlockwise", {0, -1, 1, 0, 10, 30}, {0, 0, 1, 1}, kGreen, kWhite, kRed, kBlue},
      {"transposed", {0, 1, 1, 0, 10, 10}, {0, 0, 1, 1}, kRed, kBlue, kGreen, kWhite},
      {"transposed the other way",
       {0, -1, -1, 0, 30, 30},
       {0, 0, 1, 1},
       kWhite,
       kGreen,
       kBlue,
       kRed},
      {"mirrored uv", {1, 0, 0, 1, 10, 10}, {1, 0, -1, 1}, kGreen, kRed, kWhite, kBlue},
  };
  for (const Case& c : cases) {
    Repaint([&] {
      // The clip is given in coordinates before the transform, so it only has to contain the
      // square (0, 0, 20, 20) and cuts nothing here.
      renderer().DrawTexture(*texture, {0, 0, 20, 20}, c.uv, c.transform, {1, 1, 1, 1},
                             {-100, -100, 200, 200});
    });
    // The four probes are the middles of the 10 x 10 quarters; the two black ones lie just past
    // the left and right edges.
    EXPECT_EQ(Pixel(15, 15), c.topLeft) << c.name;
    EXPECT_EQ(Pixel(25, 15), c.topRight) << c.name;
    EXPECT_EQ(Pixel(15, 25), c.bottomLeft) << c.name;
    EXPECT_EQ(Pixel(25, 25), c.bottomRight) << c.name;
    EXPECT_EQ(Pixel(9, 15), kBlack) << c.name;
    EXPECT_EQ(Pixel(30, 25), kBlack) << c.name;
  }
}

TEST_F(TextureDrawTest, GroupClipsEverythingBeyondIt) {
  TexturePtr white = Solid({1, 1, 1, 1});
  Repaint([&] {
    gui().BeginGroup({10, 10, 30, 20});
    // The texture is larger than the screen on all sides, so any black pixel is the work of the
    // group's clip.
    gui().DrawTexture({-20, -20, 100, 100}, *white);
    gui().EndGroup();
  });
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool inside = x >= 10 && x < 40 && y >= 10 && y < 30;
      ASSERT_EQ(Pixel(x, y), inside ? kWhite : kBlack) << "at " << x << "," << y;
    }
  }
}

TEST_F(TextureDrawTest, QuarterTurnKeepsTheTexelOrderAndClipsAlongLocalEdges) {
  TexturePtr texture = renderer().CreateTexture(4, 1, PixelFormat::RGBA8, FilterMode::Point);
  const ColorRGBA colours[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
  for (int x = 0; x < 4; ++x) texture->SetPixel(x, 0, colours[x]);
  texture->Apply();
  // A band 40 long, turned a quarter clockwise about (30, 4): it runs down from y 4. The local
  // clip keeps its first half, which still shows the picture's first two texels.
  Repaint([&] {
    // The turn sends local x to y = x - 26, so the band covers y 4..44 with 10 pixels per texel:
    // red 4..14, green 14..24. The clip ends at local x 50, which is y 24, and so (30, 25) and
    // (30, 40) are black although blue and white would lie there.
    renderer().DrawTexture(*texture, {30, 0, 40, 8}, {0, 0, 1, 1}, Rotation(90.0f, {30, 4}),
                           {1, 1, 1, 1}, {30, 0, 20, 8});
  });
  EXPECT_EQ(Pixel(30, 8), kRed);
  EXPECT_EQ(Pixel(30, 18), kGreen);
  EXPECT_EQ(Pixel(30, 25), kBlack);
  EXPECT_EQ(Pixel(30, 40), kBlack);
  EXPECT_EQ(Pixel(25, 8), kBlack);
}

TEST_F(TextureDrawTest, ClipCutsAnObliqueQuadAlongItsOwnEdges) {
  TexturePtr white = Solid({1, 1, 1, 1});
  // A band 40 long and 6 thick from (10, 10), turned 45 degrees; the clip keeps the first half
  // of its length and the half of its thickness above the centre line.
  Repaint([&] {
    // The clip spans 20 along the band and local y 7..10, where 10 is the centre line. Turned, the
    // kept side lies up and to the right: (18, 16) is kept, while its mirror image (16, 18) is
    // cut.
    renderer().DrawTexture(*white, {10, 7, 40, 6}, {0, 0, 1, 1}, Rotation(45.0f, {10, 10}),
                           {1, 1, 1, 1}, {10, 7, 20, 3});
  });
  EXPECT_EQ(Pixel(18, 16), kWhite);  // 10 along, kept side
  EXPECT_EQ(Pixel(21, 19), kWhite);  // 15 along, kept side
  EXPECT_EQ(Pixel(16, 18), kBlack);  // 10 along, cut side
  EXPECT_EQ(Pixel(28, 26), kBlack);  // 25 along: past the clip
}

TEST_F(TextureDrawTest, RepeatWrapTilesThePictureAndClampStretchesItsEdge) {
  TexturePtr texture = renderer().CreateTexture(2, 1, PixelFormat::RGBA8, FilterMode::Point);
  texture->SetPixel(0, 0, {1, 0, 0, 1});
  texture->SetPixel(1, 0, {0, 1, 0, 1});
  texture->Apply();
  texture->SetWrapMode(WrapMode::Repeat);
  Repaint([&] {
    // A uv width of 2 over 40 pixels gives 20 pixels per repetition and 10 per texel, so the
    // probes at 5, 15, 25 and 35 are the middles of the four texels shown.
    renderer().DrawTexture(*texture, {0, 0, 40, 4}, {0, 0, 2, 1}, {}, {1, 1, 1, 1}, {0, 0, 64, 48});
  });
  const std::uint32_t repeated[4] = {Pixel(5, 1), Pixel(15, 1), Pixel(25, 1), Pixel(35, 1)};
  EXPECT_EQ(repeated[0], kRed);
  EXPECT_EQ(repeated[1], kGreen);
  EXPECT_EQ(repeated[2], kRed);
  EXPECT_EQ(repeated[3], kGreen);

  // From x 20 on, u is past 1 and the last texel, green, is stretched to the end.
  texture->SetWrapMode(WrapMode::Clamp);
  Repaint([&] {
    renderer().DrawTexture(*texture, {0, 0, 40, 4}, {0, 0, 2, 1}, {}, {1, 1, 1, 1}, {0, 0, 64, 48});
  });
  EXPECT_EQ(Pixel(5, 1), kRed);
  EXPECT_EQ(Pixel(15, 1), kGreen);
  EXPECT_EQ(Pixel(35, 1), kGreen);
}

TEST_F(TextureDrawTest, NonsenseGeometryDrawsNothingAndAnAbsurdUvIsClamped) {
  TexturePtr white = Solid({1, 1, 1, 1});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const RectF all{0, 0, 64, 48};
  const ColorRGBA tint{1, 1, 1, 1};
  // Five draws are unusable: NaN in the rectangle, the transform or the clip, an infinite width
  // and a zero width. They share the frame with one drawable square, so any stray mark fails the
  // scan below.
  Repaint([&] {
    renderer().DrawTexture(*white, {nan, 0, 10, 10}, {0, 0, 1, 1}, {}, tint, all);
    renderer().DrawTexture(*white, {0, 0, inf, 10}, {0, 0, 1, 1}, {}, tint, all);
    renderer().DrawTexture(*white, {0, 0, 10, 10}, {0, 0, 1, 1}, {nan, 0, 0, 1, 0, 0}, tint, all);
    renderer().DrawTexture(*white, {0, 0, 10, 10}, {0, 0, 1, 1}, {}, tint, {0, 0, nan, 10});
    renderer().DrawTexture(*white, {0, 0, 0, 10}, {0, 0, 1, 1}, {}, tint, all);
    // A million repetitions are not drawn one by one.
    renderer().DrawTexture(*white, {20, 20, 10, 10}, {0, 0, 1e30f, 1}, {}, tint, all);
  });
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool inside = x >= 20 && x < 30 && y >= 20 && y < 30;
      ASSERT_EQ(Pixel(x, y), inside ? kWhite : kBlack) << "at " << x << "," << y;
    }
  }
}

// A new picture is blank until changed, whether it is first drawn, read or filled from the
// screen: transparent with alpha, opaque black without.
TEST_F(TextureDrawTest, ANewPictureIsBlankHoweverItIsFirstUsed) {
  TexturePtr red = Solid({1, 0, 0, 1});
  for (PixelFormat format : {PixelFormat::RGBA8, PixelFormat::RGB8}) {
    const bool opaque = format == PixelFormat::RGB8;
    TexturePtr drawn = renderer().CreateTexture(4, 4, format, FilterMode::Point);
    Repaint([&] {
      gui().DrawTexture({0, 0, 64, 48}, *red);
      gui().DrawTexture({10, 10, 20, 20}, *drawn);
    });
    // Over the red background a blank RGBA8 picture leaves red showing, while a blank RGB8 one
    // covers it with black.
    EXPECT_EQ(Pixel(15, 15), opaque ? kBlack : kRed);
    EXPECT_EQ(Pixel(40, 15), kRed);

    TexturePtr read = renderer().CreateTexture(4, 4, format, FilterMode::Point);
    const ColorRGBA texel = read->GetPixel(1, 1);
    EXPECT_EQ(texel.a, opaque ? 1.0f : 0.0f);
    EXPECT_EQ(texel.r + texel.g + texel.b, 0.0f);

    // Only the area read is taken from the screen; the rest stays blank.
    TexturePtr filled = renderer().CreateTexture(4, 4, format, FilterMode::Point);
    // Called between frames, this reads the finished frame. Rows 20 and 21 from the bottom are
    // screen rows 27 and 26, at x 40 and 41, where the red background is uncovered.
    filled->ReadScreen({40, 20, 2, 2}, 0, 0);
    EXPECT_EQ(filled->GetPixel(0, 0).r, 1.0f);
    EXPECT_EQ(filled->GetPixel(3, 3).a, opaque ? 1.0f : 0.0f);
    EXPECT_EQ(filled->GetPixel(3, 3).r, 0.0f);
  }
}

// Two frames of the same draws are one drawing only while every picture in them is unchanged:
// a picture changed between them, by its pixels or from the screen, must be drawn again.
TEST_F(TextureDrawTest, APictureChangedBetweenFramesOfTheSameDrawsShowsItsChange) {
  TexturePtr red = Solid({1, 0, 0, 1});
  const struct Case {
    const char* change;
    void (*apply)(Texture& picture);
  } cases[] = {
      {"pixels set and applied",
       [](Texture& picture) {
         for (int y = 0; y < 4; ++y) {
           for (int x = 0; x < 4; ++x) picture.SetPixel(x, y, {1, 0, 0, 1});
         }
         picture.Apply();
       }},
      {"read from the screen",
       [](Texture& picture) {
         // Takes the bottom-left corner of the last frame, which is red because the frame draws a
         // red square there before the picture.
         picture.ReadScreen({0, 0, 4, 4}, 0, 0);
       }},
  };
  for (const Case& c : cases) {
    TexturePtr picture = renderer().CreateTexture(4, 4, PixelFormat::RGB8, FilterMode::Point);
    // Both frames run this same lambda, so the draws match exactly and the picture's content is
    // the one difference between them.
    const auto frame = [&] {
      gui().DrawTexture({0, 38, 10, 10}, *red);
      gui().DrawTexture({30, 10, 20, 20}, *picture);
    };
    Repaint(frame);
    ASSERT_EQ(Pixel(40, 20), kBlack) << c.change;
    c.apply(*picture);
    Repaint(frame);
    EXPECT_EQ(Pixel(40, 20), kRed) << c.change;
  }
}

TEST_F(TextureDrawTest, TexturesOfUnusableSizesExistButDrawNothing) {
  // The sizes are zero, negative, and so large that width times height, 2 to the power 40, does
  // not fit in 32 bits. CreateTexture must still return an object, whose calls do no harm.
  // GetPixel then gives alpha 0 even for RGB8, unlike a usable blank RGB8 picture, which gives 1.
  for (auto [w, h] : {std::pair{0, 5}, std::pair{-3, 4}, std::pair{1 << 20, 1 << 20}}) {
    TexturePtr texture = renderer().CreateTexture(w, h, PixelFormat::RGB8, FilterMode::Point);
    ASSERT_TRUE(texture);
    texture->SetPixel(0, 0, {1, 1, 1, 1});
    texture->Apply();
    texture->ReadScreen({0, 0, 10, 10}, 0, 0);
    EXPECT_EQ(texture->GetPixel(0, 0).a, 0.0f);
    Repaint([&] { gui().DrawTexture({0, 0, 10, 10}, *texture); });
    EXPECT_EQ(Pixel(5, 5), kBlack);
  }
}

TEST(ClipQuadTest, CutsTheUvByTheSameFractionsAsTheRectangle) {
  struct Case {
    const char* name;
    Quad quad;
    RectF clip;
    bool visible;
    Quad expected;
  } cases[] = {
      {"inside",
       {{10, 10, 20, 20}, {0, 0, 1, 1}},
       {0, 0, 100, 100},
       true,
       {{10, 10, 20, 20}, {0, 0, 1, 1}}},
      {"left half",
       {{10, 10, 20, 20}, {0, 0, 1, 1}},
       {0, 0, 20, 100},
       true,
       {{10, 10, 10, 20}, {0, 0, 0.5f, 1}}},
      {"bottom quarter of a sub-picture",
       {{0, 0, 10, 40}, {0.5f, 0, 0.5f, 1}},
       {0, 30, 10, 10},
       true,
       {{0, 30, 10, 10}, {0.5f, 0.75f, 0.5f, 0.25f}}},
      {"mirrored uv",
       {{0, 0, 10, 10}, {1, 0, -1, 1}},
       {5, 0, 5, 10},
       true,
       {{5, 0, 5, 10}, {0.5f, 0, -0.5f, 1}}},
      {"touching edge", {{0, 0, 10, 10}, {0, 0, 1, 1}}, {10, 0, 5, 5}, false, {}},
      {"empty clip", {{0, 0, 10, 10}, {0, 0, 1, 1}}, {2, 2, 0, 0}, false, {}},
  };
  for (const Case& c : cases) {
    Quad quad = c.quad;
    ASSERT_EQ(ClipQuad(c.clip, &quad), c.visible) << c.name;
    if (!c.visible) continue;
    // Exact comparison works because the fractions used, such as 0.5 and 0.75, have exact float
    // values.
    EXPECT_EQ(quad.dest, c.expected.dest) << c.name;
    EXPECT_EQ(quad.uv, c.expected.uv) << c.name;
  }
}

TEST(WrapPiecesTest, SplitsAtEveryRepetitionAndFoldsIntoThePicture) {
  // Two repetitions over 40 pixels: the cut at u = 1 falls at x 20, and the second piece's u 1..2
  // folds back to 0..1.
  const Quad twice{{0, 0, 40, 10}, {0, 0, 2, 1}};
  const std::vector<Quad> repeated = WrapPieces(twice, WrapMode::Repeat, 64);
  ASSERT_EQ(repeated.size(), 2u);
  EXPECT_EQ(repeated[0].dest, (RectF{0, 0, 20, 10}));
  EXPECT_EQ(repeated[1].dest, (RectF{20, 0, 20, 10}));
  for (const Quad& q : repeated) EXPECT_EQ(q.uv, (RectF{0, 0, 1, 1}));

  // Clamped, the part past the picture shows its last column stretched.
  const std::vector<Quad> clamped = WrapPieces(twice, WrapMode::Clamp, 64);
  ASSERT_EQ(clamped.size(), 2u);
  // A uv width of 0 keeps u at the picture's right edge across the whole piece.
  EXPECT_EQ(clamped[1].uv, (RectF{1, 0, 0, 1}));

  // A start inside a repetition.
  const std::vector<Quad> shifted =
      WrapPieces({{0, 0, 10, 10}, {0.5f, 0, 1, 1}}, WrapMode::Repeat, 64);
  // Here u runs from 0.5 to 1.5 over 10 pixels. It reaches 1 at x 5, and the rest, 1..1.5, folds
  // to 0..0.5.
  ASSERT_EQ(shifted.size(), 2u);
  EXPECT_EQ(shifted[0].uv, (RectF{0.5f, 0, 0.5f, 1}));
  EXPECT_EQ(shifted[1].uv, (RectF{0, 0, 0.5f, 1}));
  EXPECT_EQ(shifted[1].dest, (RectF{5, 0, 5, 10}));

  // Too many repetitions: one clamped quad instead.
  const std::vector<Quad> flood =
      WrapPieces({{0, 0, 10, 10}, {0, 0, 1e6f, 1}}, WrapMode::Repeat, 64);
  // A million repetitions far exceed the 64 passed in, so the whole rectangle shows the picture
  // once.
  ASSERT_EQ(flood.size(), 1u);
  EXPECT_EQ(flood[0].uv, (RectF{0, 0, 1, 1}));
}

}  // namespace
}  // namespace platform::sdl
