/*
 * Sets up a Combat-phase game in its Declare step with side 1 to move, and drives it as a player
 * would. Each map action goes through Click, which stores the hex as the cursor and hands control
 * to PhaseCombatControl. Declare and Roll are built from Click. Roll queues its die and an OK
 * answer before clicking, so the question and the roll that the click raises find them waiting.
 */
#include "combat_fixture.h"

#include "data/text_fields.h"
#include "rules/combat/declaration.h"
#include "rules/combat/execution.h"

namespace veldor::combat_test {

CombatTest::CombatTest() {
  veldor::testing::FillSmallMap(game, 1);
  game.ImagesFolder = veldor::testing::StubPicturesFolder();
  game.Owner = 1;
  game.Phase = "Combat";
  game.CombatStep = "Declare";
}

void CombatTest::MakeRussian(Hex hex) {
  At(hex).Owner = 2;
  At(hex).OwnName = "Ru";
}

int CombatTest::German(int id, Hex hex, const std::string& combat, int step, int type) {
  return veldor::testing::AddCounter(game, id, 1, type, MakeGrid(hex.col, hex.row), combat, "04 04", step, 2);
}

int CombatTest::Russian(int id, Hex hex, const std::string& combat, int step, int type) {
  MakeRussian(hex);
  return veldor::testing::AddCounter(game, id, 2, type, MakeGrid(hex.col, hex.row), combat, "04 04", step, 2);
}

void CombatTest::Click(Hex hex) {
  game.CurCol = hex.col;
  game.CurRow = hex.row;
  PhaseCombatControl(game);
}

void CombatTest::Declare(Hex defender, std::vector<Hex> attackers) {
  Click(defender);
  for (Hex attacker : attackers) Click(attacker);
  Click(defender);
}

void CombatTest::StartExecution() {
  game.CombatStep = "Execute";
  CombatExecuteInit(game);
}

void CombatTest::FillResults(const std::string& code) {
  for (int odd = 1; odd <= 6; ++odd) {
    // Only odds 1 to 6 and dice 1 to 6 are set; index 0 of either stays as it was.
    for (int die = 1; die <= 6; ++die) game.CombatResults[odd][die] = code;
  }
}

void CombatTest::Roll(Hex defender, int die) {
  t.dice.PushDie(die);
  t.ui.Answer({kAnswerOk});
  Click(defender);
}

}  // namespace veldor::combat_test
