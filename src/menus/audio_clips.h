#pragma once

#include <cstddef>

// The fixed indices of AudioManager::audioClip: the scene lists the clips in this order.
inline constexpr int kMusicMenu = 0;
inline constexpr int kClipClick = 1;
inline constexpr int kClipQuestion = 2;  // a question opens, or the level is lost
inline constexpr int kClipRung = 3;
inline constexpr int kClipWon = 4;
inline constexpr int kClipNoCoins = 4;  // the same clip as a won level
inline constexpr int kClipWonPackage = 5;
inline constexpr int kMusicDescent = 6;
inline constexpr std::size_t kClipCount = 7;
