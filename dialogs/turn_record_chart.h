// The turn record chart as the game's designer printed it: the weather of
// every turn, the turns whose box carries a red star, and the notes under
// the picture. The drawing tool and the chart window show these; play reads
// the TurnChart table of the game file, and the scenario tests hold that
// table and the order of battle to what the chart announces.
#pragma once

#include "data/model.h"

namespace veldor {

// Turn 0 is never played and has no box.
inline constexpr const char* kTurnRecordWeather[kLastTurn + 1] = {
    "",                                                           // 0
    "Clear", "Clear", "Mud",  "Mud",  "Clear", "Clear", "Clear",  // 1 to 7
    "Snow",  "Snow",  "Snow", "Snow", "Snow",  "Clear", "Clear",  // 8 to 14
};

// The boxes with a red star: a Russian reinforcement.
inline constexpr int kTurnRecordStarTurns[] = {4, 13};

inline constexpr const char kTurnRecordStarNote[] = "A red star indicates a Russian reinforcement :";
inline constexpr const char kTurnRecordArrivalNote[] =
    "On turn 4, add the 10-4 shock army, on turn 13 replace 1 Inf by 1 Arm.";
inline constexpr const char kTurnRecordMudNote[] =
    "Mud weather = 1 hex max in movement, half combat value in attack.";
inline constexpr const char kTurnRecordSnowNote[] =
    "Snow weather = -1 MP for Inf, -2 MP's for Arm. Attrition die roll.";

}  // namespace veldor
