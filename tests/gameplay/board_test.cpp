/*
 * Exercises one board column on its own, with no platform services installed and no game running.
 * Percent rectangles go through Start, which fills the real pixel fields that the layout tests
 * compare; Set is then expected to undo what a descent does to the head. The other tests cover the
 * rung list, the scratch point and the values that new objects start with. Columns are built
 * afresh in each test, so nothing is shared between them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/gameplay_class.h"

namespace {

using Column = GameplayClass::LineDrawnHeader;
using Mode = GUIClass::ModeType;

// A column laid out in percent of its parent, so that wrong parent sizes show.
Column PercentColumn() {
  Column column;
  for (GUIClass::Rectangle* r : {&column.head.position, &column.line, &column.body.position}) {
    r->positionMode = Mode::PERCENT;
    r->sizeMode = Mode::PERCENT;
    r->width = 10;
    r->height = 10;
  }
  column.head.position.left = 20;
  column.head.position.top = 5;
  column.line.left = 24;
  column.line.top = 15;
  column.line.width = 1;
  column.line.height = 70;
  column.body.position.left = 20;
  column.body.position.top = 85;
  return column;
}

struct Computed {
  int left, top, width, height;
  friend bool operator==(const Computed&, const Computed&) = default;
};

Computed Of(const GUIClass::Rectangle& r) {
  return {r.realLeft, r.realTop, r.realWidth, r.realHeight};
}

TEST(BoardTest, StartLaysOutHeadLineAndBodyAgainstTheSameParent) {
  Column column = PercentColumn();
  column.Start(1000, 600);
  // 20 % of 1000 is 200 and 5 % of 600 is 30. The parent is not square, so swapped axes would
  // show, and the body's top is 85 % of the same 600 rather than of the head or the line.
  EXPECT_EQ(Of(column.head.position), (Computed{200, 30, 100, 60}));
  EXPECT_EQ(Of(column.line), (Computed{240, 90, 10, 420}));
  EXPECT_EQ(Of(column.body.position), (Computed{200, 510, 100, 60}));
}

TEST(BoardTest, SetPutsAMovedHeadBackHome) {
  Column column = PercentColumn();
  column.Start(1000, 600);
  // Taken as a copy before the move, since Of reads the rectangle's present fields.
  const Computed home = Of(column.head.position);

  // As a descent leaves it: elsewhere, on another column, judged.
  column.head.position.SetCenter({731, 402});
  column.head.line = 2;
  column.head.state = GameplayClass::HeadState::WRONG;

  column.Set(0, 3, 5, 1000, 600);
  EXPECT_EQ(Of(column.head.position), home);
  EXPECT_EQ(column.head.line, 0);
  EXPECT_EQ(column.head.character, 3);
  EXPECT_EQ(column.head.state, GameplayClass::HeadState::NORMAL);
  EXPECT_EQ(column.body.character, 5);
}

TEST(BoardTest, ClearingOneColumnLeavesTheMirrorEntries) {
  std::vector<Column> columns(4);
  columns[1].lineDrawn.emplace_back(Vec2{200, 100}, Vec2{300, 140}, true);
  columns[2].lineDrawn.emplace_back(Vec2{300, 140}, Vec2{200, 100}, false);
  // The two entries are the ends of one rung, stored once per column with the points swapped.
  // Clear empties its own column's list, so clearing a rung away completely takes a call on both
  // columns.
  columns[1].Clear();
  EXPECT_TRUE(columns[1].lineDrawn.empty());
  ASSERT_EQ(columns[2].lineDrawn.size(), 1u);
  EXPECT_EQ(columns[2].lineDrawn[0].lineIni, (Vec2{300, 140}));
  EXPECT_FALSE(columns[2].lineDrawn[0].left);
}

TEST(BoardTest, TempIsTheColumnCentreAtTheScratchHeight) {
  Column column;
  column.line.Set({95, 50, 11, 500});  // centre 95 + 11 div 2
  EXPECT_EQ(column.Temp(), (Vec2{100, 0}));
  column.temp = 123.5f;
  EXPECT_EQ(column.Temp(), (Vec2{100, 123.5f}));
}

TEST(BoardTest, NewHeadAndCharacterDefaults) {
  const GameplayClass::Head head;
  EXPECT_EQ(head.state, GameplayClass::HeadState::NORMAL);
  const GameplayClass::Character character;
  EXPECT_EQ(character.state, PackageState::LOCKED);
  EXPECT_EQ(character.correctHead, nullptr);
  EXPECT_TRUE(Column{}.lineDrawn.empty());
}

}  // namespace
