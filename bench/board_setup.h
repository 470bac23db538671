#pragma once

#include <optional>

#include "bench_game.h"
#include "gameplay/gameplay.h"
#include "platform/types.h"

namespace bench {

// Replaces the rungs on the board with `count` level rungs spread evenly down the column
// strips, the three pairs of columns in turn. A large count packs them closer than a player
// may draw them; the board picture does not care.
void SpreadRungs(Gameplay& gameplay, int count);

// Takes out the rung of the pair of columns `left`, `left` + 1 nearest the middle of the board.
void TakeOutMiddleRung(Gameplay& gameplay, int left);

// Makes the next repaint draw the board from its lists and capture the whole picture again.
void RecaptureBoard(Gameplay& gameplay);

// Makes the next repaint draw `rung` live over the picture and capture its strip.
void RecaptureStrip(Gameplay& gameplay, const GameplayClass::LineDrawn& rung);

// The game screen of a new game at level 1, its first repaint done (the picture captured).
void ShowNewGame(BenchGame& game);
// The main menu, with the game screen hidden.
void ShowMainMenu(BenchGame& game);

// A point on the centre line of `column` where a drag may start: no rung end lies within the
// placement gap. None when the column is full.
std::optional<Vec2> FreeSpot(const Gameplay& gameplay, int column);

// Sends the heads down from wherever the board stands (STOPPED).
void PressPlay(Gameplay& gameplay);

// From wherever the game screen stands to a new level with `rungs` rungs on the board,
// captured, and the heads sent down.
void RestartDescent(BenchGame& game, int rungs);

}  // namespace bench
