/*
 * Pins Affine's composition order: (1, 1) doubled then moved gives (12, 7), moved then doubled
 * (22, 12).
 */
#include <gtest/gtest.h>

#include "platform/types.h"

TEST(Affine, ComposeAppliesFirstThenSecond) {
  Affine scale{2, 0, 0, 2, 0, 0};
  Affine move = Affine::Translation(10, 5);
  Vec2 p = Affine::Compose(scale, move).Apply({1, 1});
  EXPECT_EQ(p, (Vec2{12, 7}));
  Vec2 q = Affine::Compose(move, scale).Apply({1, 1});
  EXPECT_EQ(q, (Vec2{22, 12}));
}
