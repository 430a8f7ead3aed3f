#pragma once
// The effect slots of the sound table (app/sound_table.h): the number by
// which Sound::PlayEffect plays each sound. Slots 14 to 20 hold no sound.
#include <cstdint>

namespace kirrik {

inline constexpr int16_t kEffectButton = 0;  // any push button released
// Slots 1 to 4: a group of that colour pops (groupEffect).
inline constexpr int16_t kEffectShortChain = 5;    // a lone bomb or a chain of fewer than 6
inline constexpr int16_t kEffectBoardCleared = 6;  // YouWin
inline constexpr int16_t kEffectGameOver = 7;      // a game over without a new ranking entry
inline constexpr int16_t kEffectNewRecord = 8;     // a game over with a new ranking entry
inline constexpr int16_t kEffectChain = 9;         // a chain of 6 to 12 bombs
inline constexpr int16_t kEffectDealPass = 10;     // after each pass of the deal rodA
inline constexpr int16_t kEffectBigChain = 11;     // a chain of 13 bombs or more
inline constexpr int16_t kEffectHandOver = 12;     // the title screen hands over to the game
inline constexpr int16_t kEffectNextBoard = 13;    // the next board starts
// Slots 21 to 25: a click on a bubble of that code without partner
// (noPartnerEffect).
inline constexpr int16_t kEffectNoPartnerBase = 20;

// The pop of a group of colour `code` (1 to 4).
constexpr int16_t groupEffect(int16_t code) { return code; }

// A click on cell code `code` that has no partner: 21 to 25 for the codes 1
// to 5; an empty cell, which the game never lets a click reach, gives the
// silent slot 20.
constexpr int16_t noPartnerEffect(int16_t code) {
  return static_cast<int16_t>(kEffectNoPartnerBase + code);
}

}  // namespace kirrik
