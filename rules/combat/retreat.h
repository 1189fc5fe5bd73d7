// One click of a defender's retreat: choosing the counter, then each hex.
#pragma once

namespace veldor {

struct Game;

void CombatRetreatClick(Game& game);

}  // namespace veldor
