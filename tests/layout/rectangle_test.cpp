/*
 * Checks the arithmetic that turns a rectangle's authored fields into whole-pixel edges. Rounding
 * is tested alone first, since sizes, positions and minimums all pass through it. The layout tests
 * then follow the order the code needs: the size is computed and raised to its minimum, and the
 * position uses that size for its alignment offset. The rest covers the edges derived from the
 * computed values, and inputs so large that plain integer arithmetic would overflow.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "layout/gui_class.h"
#include "layout/rounding.h"

namespace {

using Rect = GUIClass::Rectangle;
using Mode = GUIClass::ModeType;
using HAlign = GUIClass::HorizontalAlignmentType;
using VAlign = GUIClass::VerticalAlignmentType;

struct Computed {
  int left, top, width, height;
  friend bool operator==(const Computed&, const Computed&) = default;
};

Computed Of(const Rect& r) {
  return {r.realLeft, r.realTop, r.realWidth, r.realHeight};
}

// GoogleTest finds this operator by argument-dependent lookup, as it shares a namespace with
// Computed; without it a mismatch would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const Computed& c) {
  return out << "(" << c.left << ", " << c.top << ", " << c.width << ", " << c.height << ")";
}

TEST(RoundingTest, HalvesGoToEvenAndOutOfRangeSaturates) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float x;
    int32_t expected;
  };
  // Ties go to the even neighbour, so 1.5 and 2.5 both give 2. At 8388609, which is 2^23 + 1,
  // floats are a whole unit apart: adding 0.5 there would itself round up to 8388610. Values
  // beyond the limit, infinities included, stop at plus or minus kPixelLimit, and NaN becomes 0.
  const Case cases[] = {
      {0.5f, 0},
      {1.5f, 2},
      {2.5f, 2},
      {-2.5f, -2},
      {-0.5f, 0},
      {-1.5f, -2},
      {540.5f, 540},
      {541.5f, 542},
      // Just below a half: adding 0.5 in float would round this up to 1.
      {0.49999997f, 0},
      {-0.49999997f, 0},
      {2.5000002f, 3},
      {8388609.0f, 8388609},
      {1e20f, layout::kPixelLimit},
      {-1e20f, -layout::kPixelLimit},
      {inf, layout::kPixelLimit},
      {-inf, -layout::kPixelLimit},
      {nan, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layout::Round(c.x), c.expected) << c.x;
  }
}

TEST(RectangleTest, ConstructorDefaults) {
  const Rect r;
  EXPECT_EQ(r.style, "Label");
  EXPECT_EQ(r.positionMode, Mode::PIXELS);
  EXPECT_EQ(r.sizeMode, Mode::PIXELS);
  EXPECT_EQ(r.horizontalAlignment, HAlign::LEFT);
  EXPECT_EQ(r.verticalAlignment, VAlign::TOP);
  EXPECT_EQ(Of(r), (Computed{0, 0, 0, 0}));
}

TEST(RectangleTest, WorkedExamples) {
  Rect bar;
  bar.sizeMode = Mode::PERCENT;
  bar.width = 80;
  bar.height = 10;
  bar.positionMode = Mode::PERCENT;
  bar.left = 50;
  bar.top = 5;
  bar.horizontalAlignment = HAlign::CENTER;
  bar.verticalAlignment = VAlign::BOTTOM;
  bar.invertedY = true;
  // Width is 80% of 1080 = 864 and height 10% of 1920 = 192. Centred on 540, the left edge is 540
  // - 432 = 108. Inverted, the vertical anchor is 1920 - 96 = 1824, and bottom alignment puts the
  // top at 1824 - 192 = 1632.
  bar.Calculate(1080, 1920);
  EXPECT_EQ(Of(bar), (Computed{108, 1632, 864, 192}));
  EXPECT_EQ(bar.Bottom(), 1920 - 96);

  // Sized against the aspect-locked width, placed against the real one.
  Rect wide;
  wide.sizeMode = Mode::PERCENT;
  wide.width = 50;
  wide.height = 10;
  wide.positionMode = Mode::PERCENT;
  wide.left = 50;
  wide.horizontalAlignment = HAlign::CENTER;
  // The size sees a parent width of 1620 and gives 810; the position sees 1920 and gives 960 - 405
  // = 555. Calling the two steps separately is what allows different parents.
  wide.CalculateSize(layout::Round(1.5f * 1080.0f), 1080);
  wide.CalculatePosition(1920, 1080);
  EXPECT_EQ(wide.realWidth, 810);
  EXPECT_EQ(wide.realLeft, 555);
}

// One axis-placement case: the fields that differ from the defaults, and the result.
struct LayoutCase {
  std::string name;
  Rect rect;
  int parentWidth;
  int parentHeight;
  Computed expected;
};

// Alignment, inversion and minimums keep their defaults, so a case sets only the ones it is about.
Rect Make(Mode position, float left, float top, Mode size, float width, float height) {
  Rect r;
  r.positionMode = position;
  r.left = left;
  r.top = top;
  r.sizeMode = size;
  r.width = width;
  r.height = height;
  return r;
}

std::vector<LayoutCase> LayoutCases() {
  std::vector<LayoutCase> cases;
  // Takes the rectangle by value, so r can be reused; each case assigns r afresh from Make, which
  // keeps flags from leaking into the next one.
  auto add = [&](std::string name, Rect r, int pw, int ph, Computed expected) {
    cases.push_back({std::move(name), std::move(r), pw, ph, expected});
  };

  Rect r = Make(Mode::PIXELS, 10, 10, Mode::PIXELS, 5, 5);
  r.horizontalAlignment = HAlign::CENTER;
  r.verticalAlignment = VAlign::CENTER;
  // Half of 5 is taken as an integer, 2, so the edge lands on 10 - 2 = 8.
  add("centre of an odd size is its integer half", r, 100, 100, {8, 8, 5, 5});

  add("percent position 540.5 rounds to even", Make(Mode::PERCENT, 50, 50, Mode::PIXELS, 0, 0),
      1081, 1081, {540, 540, 0, 0});
  add("percent position 541.5 rounds to even", Make(Mode::PERCENT, 50, 50, Mode::PIXELS, 0, 0),
      1083, 1083, {542, 542, 0, 0});
  // Half of 1081 is 540.5 and a tenth of 25 is 2.5; both are ties and go down to the even 540 and
  // 2.
  add("percent size rounds to even", Make(Mode::PIXELS, 0, 0, Mode::PERCENT, 50, 10), 1081, 25,
      {0, 0, 540, 2});
  add("pixel sizes and edges round to even",
      Make(Mode::PIXELS, 2.5f, -2.5f, Mode::PIXELS, 2.5f, 3.5f), 100, 100, {2, -2, 2, 4});

  r = Make(Mode::PIXELS, 30, 20, Mode::PIXELS, 100, 50);
  r.invertedX = true;
  r.invertedY = true;
  r.horizontalAlignment = HAlign::RIGHT;
  r.verticalAlignment = VAlign::BOTTOM;
  add("inverted, far-aligned: edges measured from the far sides", r, 400, 300,
      {400 - 30 - 100, 300 - 20 - 50, 100, 50});

  r = Make(Mode::PIXELS, 30, 20, Mode::PIXELS, 100, 50);
  r.invertedX = true;
  r.invertedY = true;
  // The near edge sits at 400 - 30 = 370 and the width of 100 carries the rectangle to 470, beyond
  // the parent's 400; nothing clamps it.
  add("inverted, near-aligned: may extend past the parent", r, 400, 300, {370, 280, 100, 50});

  r = Make(Mode::PERCENT, 10, 10, Mode::PIXELS, 7, 7);
  r.invertedX = true;
  r.horizontalAlignment = HAlign::CENTER;
  // Inversion turns 10% of 1000 into 900, then the integer half of 7 is taken off, giving 897. The
  // vertical axis is not inverted and stays at 100.
  add("inverted percent, centred", r, 1000, 1000, {900 - 3, 100, 7, 7});

  r = Make(Mode::PIXELS, 100, 100, Mode::PIXELS, 10, 10);
  r.horizontalAlignment = HAlign::RIGHT;
  r.minWidth = 40;
  // The offset uses the raised width: 100 - 40 = 60. Aligning before applying the minimum would
  // give 90.
  add("minimum raises the width before a right alignment", r, 200, 200, {60, 100, 40, 10});

  r = Make(Mode::PIXELS, 100, 100, Mode::PIXELS, 10, 10);
  r.horizontalAlignment = HAlign::CENTER;
  r.verticalAlignment = VAlign::CENTER;
  r.minWidth = 41;
  r.minHeight = 2.5f;
  // The width becomes 41 with an integer half of 20, so left is 80. The height of 10 already
  // exceeds its minimum, so top is 100 - 5 = 95.
  add("minimum shifts a centred rectangle by the change of its half", r, 200, 200,
      {80, 95, 41, 10});

  r = Make(Mode::PIXELS, 0, 0, Mode::PIXELS, 0, 0);
  r.minHeight = 2.5f;
  add("a minimum itself is rounded", r, 200, 200, {0, 0, 0, 2});

  r = Make(Mode::PIXELS, 0, 0, Mode::PIXELS, -10, 5);
  add("a zero minimum raises a negative size to zero", r, 200, 200, {0, 0, 0, 5});
  return cases;
}

TEST(RectangleTest, CalculatePlacesEachAxis) {
  for (LayoutCase& c : LayoutCases()) {
    c.rect.Calculate(c.parentWidth, c.parentHeight);
    EXPECT_EQ(Of(c.rect), c.expected) << c.name;
  }
}

TEST(RectangleTest, PositionUsesTheSizeAlreadyComputed) {
  Rect r = Make(Mode::PIXELS, 100, 0, Mode::PIXELS, 10, 10);
  r.horizontalAlignment = HAlign::RIGHT;
  // CalculatePosition does not compute a size itself; it reads realWidth, still 0 here, so right
  // alignment shifts nothing until CalculateSize has run.
  r.CalculatePosition(200, 200);
  EXPECT_EQ(r.realLeft, 100);  // not sized yet: no offset
  r.CalculateSize(200, 200);
  r.CalculatePosition(200, 200);
  EXPECT_EQ(r.realLeft, 90);
}

TEST(RectangleTest, MovingOperations) {
  Rect r;
  r.realHeight = 101;
  r.SetRatioByHeight(1.5f);
  EXPECT_EQ(r.realWidth, 152);  // 151.5
  r.realHeight = 99;
  r.SetRatioByHeight(1.5f);
  EXPECT_EQ(r.realWidth, 148);  // 148.5

  r.realWidth = 50;
  r.realHeight = 101;
  // Horizontally (101 - 50) / 2 = 25. Vertically the rectangle is one pixel taller than its
  // parent, and the integer division of -1 by 2 yields 0 and not -1.
  r.Centralize(101, 100);
  EXPECT_EQ(r.realLeft, 25);
  EXPECT_EQ(r.realTop, 0);  // -1 div 2 truncates toward zero

  r.realWidth = 5;
  r.realHeight = 4;
  // The integer halves 2 and 2 are subtracted before rounding. The centre read back is 8 + 2 = 10
  // and not the 10.5 asked for, so setting and reading a centre need not round-trip.
  r.SetCenter({10.5f, 20.0f});
  EXPECT_EQ(r.realLeft, 8);  // round(8.5)
  EXPECT_EQ(r.realTop, 18);
  EXPECT_EQ(r.Center(), (Vec2{10.0f, 20.0f}));
}

TEST(RectangleTest, SetRoundsAndRaisesToTheMinimums) {
  Rect r;
  r.minWidth = 10;
  r.minHeight = 20;
  // The position has ties, 1.5 and 2.5, and both go to 2. The width of 3 is raised to its minimum
  // of 10; the height of 40 is above its own and stays.
  r.Set({1.5f, 2.5f, 3.0f, 40.4f});
  EXPECT_EQ(Of(r), (Computed{2, 2, 10, 40}));
  EXPECT_EQ(r.Get(), (RectF{2, 2, 10, 40}));
}

TEST(RectangleTest, DerivedEdgesAndCentre) {
  Rect r;
  r.Set({-5, 100, 5, 200});
  EXPECT_EQ(r.Right(), 0);
  EXPECT_EQ(r.Bottom(), 300);
  EXPECT_EQ(r.CenterX(), -3.0f);  // -5 + (5 div 2)
  EXPECT_EQ(r.CenterY(), 200.0f);

  struct Case {
    float perc;
    float y;
  };
  // The percentage runs down from the top edge: 25 gives 100 + 0.25 * 200 = 150, and 100 gives the
  // bottom edge.
  for (const Case& c : {Case{0, 100}, Case{25, 150}, Case{50, 200}, Case{100, 300}}) {
    EXPECT_EQ(r.GetYPerc(c.perc), c.y) << c.perc;
  }
}

// Asset values far out of range must give a usable rectangle, not undefined arithmetic.
TEST(RectangleTest, HugeValuesSaturateInsteadOfOverflowing) {
  Rect r = Make(Mode::PERCENT, 1e30f, -1e30f, Mode::PIXELS, 1e30f, 1e30f);
  r.horizontalAlignment = HAlign::RIGHT;
  r.Calculate(INT_MAX, INT_MAX);
  EXPECT_EQ(r.realWidth, layout::kPixelLimit);
  EXPECT_GT(r.Right(), 0);
  EXPECT_GT(r.CenterX(), 0.0f);

  // Left plus width would overflow an int here, which is undefined behaviour in C++, so the sum
  // must be formed in a way that can saturate.
  r.realLeft = INT_MAX;
  r.realWidth = INT_MAX;
  EXPECT_EQ(r.Right(), layout::kPixelLimit);
  // Equal widths cancel to 0, while INT_MIN minus a positive height does not fit in an int.
  r.Centralize(INT_MAX, INT_MIN);
  EXPECT_EQ(r.realLeft, 0);

  // NaN reaches the size through rounding, which maps it to 0, and the default minimum leaves that
  // unchanged.
  r.width = std::numeric_limits<float>::quiet_NaN();
  r.sizeMode = Mode::PIXELS;
  r.CalculateSize(100, 100);
  EXPECT_EQ(r.realWidth, 0);
}

}  // namespace
