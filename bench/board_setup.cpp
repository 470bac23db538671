/*
 * Puts the board and the screens into known states for measuring, by writing the column lists and
 * the capture flags directly. A rung is kept as two mirrored ends, one in each of two neighbouring
 * columns. Changing the lists leaves the capture flags alone, so RecaptureBoard and a frame have
 * to follow.
 */
#include "board_setup.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "gameplay_test_peer.h"

namespace bench {

namespace {

using Column = GameplayClass::LineDrawnHeader;
using Rung = GameplayClass::LineDrawn;
using Peer = GameplayTestPeer;

constexpr int kPairs = 3;

void AddRung(std::vector<Column>& columns, std::size_t left, float y) {
  const Vec2 a{columns[left].line.CenterX(), y};
  const Vec2 b{columns[left + 1].line.CenterX(), y};
  columns[left].lineDrawn.emplace_back(a, b, true);
  columns[left + 1].lineDrawn.emplace_back(b, a, false);
}

}  // namespace

// With 3 rungs on a strip of top 100 and height 400 the step is 100, so they lie at 200, 300 and
// 400 on pairs 0, 1 and 2. Clearing comes before the check, so a count of 0 leaves an empty board.
void SpreadRungs(Gameplay& gameplay, int count) {
  std::vector<Column>& columns = gameplay.lineDrawnHeader;
  for (Column& column : columns) column.Clear();
  if (columns.size() < kPairs + 1 || count <= 0) return;
  const GUIClass::Rectangle& strip = columns[0].line;
  const float step = static_cast<float>(strip.realHeight) / static_cast<float>(count + 1);
  // Heights rise with k, so every list is filled in its sorted order.
  for (int k = 0; k < count; ++k) {
    const float y = static_cast<float>(strip.realTop) + step * static_cast<float>(k + 1);
    AddRung(columns, static_cast<std::size_t>(k % kPairs), std::round(y));
  }
}

void TakeOutMiddleRung(Gameplay& gameplay, int left) {
  std::vector<Column>& columns = gameplay.lineDrawnHeader;
  const auto l = static_cast<std::size_t>(left);
  if (l + 1 >= columns.size() || columns[l].lineDrawn.empty()) return;
  std::vector<Rung>& ends = columns[l].lineDrawn;
  // A copy, because the erase moves the later ends down and a reference would then name another
  // rung.
  const Rung middle = ends[ends.size() / 2];
  ends.erase(ends.begin() + static_cast<std::ptrdiff_t>(ends.size() / 2));
  // Exact comparison works because AddRung stores the same two points, swapped, in both columns.
  std::erase_if(columns[l + 1].lineDrawn, [&middle](const Rung& end) {
    return end.lineIni == middle.lineEnd && end.lineEnd == middle.lineIni;
  });
}

void RecaptureBoard(Gameplay& gameplay) {
  Peer::LastLineDrawn(gameplay).reset();
  Peer::Saved(gameplay) = false;
  Peer::CanSave(gameplay) = true;
}

void RecaptureStrip(Gameplay& gameplay, const GameplayClass::LineDrawn& rung) {
  Peer::LastLineDrawn(gameplay) = rung;
  Peer::CanSave(gameplay) = true;
}

void ShowNewGame(BenchGame& game) {
  game.Menu().Hide();
  game.Game().Show(false, -1);
  game.Frames(2);
}

void ShowMainMenu(BenchGame& game) {
  game.Game().Hide();
  game.Menu().Show();
  game.Frames(2);
}

// Takes the first whole height, from the top, that keeps the gap to every end. A lineWidth of 5
// gives a gap of 8 (7.5 rounded up); with the strip's top at 100 and an end at 112, heights 108 to
// 119 are refused and 120 is taken.
std::optional<Vec2> FreeSpot(const Gameplay& gameplay, int column) {
  const Column& c = gameplay.lineDrawnHeader.at(static_cast<std::size_t>(column));
  const float gap = std::ceil(1.5f * static_cast<float>(gameplay.lineWidth));
  const int top = c.line.realTop + static_cast<int>(gap);
  const int bottom = c.line.realTop + c.line.realHeight - static_cast<int>(gap);
  for (int y = top; y < bottom; ++y) {
    bool clear = true;
    for (const Rung& end : c.lineDrawn) {
      if (std::fabs(end.lineIni.y - static_cast<float>(y)) < gap) clear = false;
    }
    if (clear) return Vec2{c.line.CenterX(), static_cast<float>(y)};
  }
  return std::nullopt;
}

void PressPlay(Gameplay& gameplay) {
  Peer::PressPlay(gameplay);
}

void RestartDescent(BenchGame& game, int rungs) {
  // Back to the menu and into a new game, as the pause question's yes and NEW GAME do.
  ShowMainMenu(game);
  ShowNewGame(game);
  Gameplay& gameplay = game.Game();
  // ShowNewGame ran its frames before these rungs existed, so the board is captured again, and
  // before the heads start.
  SpreadRungs(gameplay, rungs);
  RecaptureBoard(gameplay);
  game.Frame();
  PressPlay(gameplay);
}

}  // namespace bench
