#include "combat_fixture.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "data/text_fields.h"
#include "rules/combat/declaration.h"
#include "rules/combat/execution.h"

namespace veldor::combat_test {

namespace {

// Two-byte "bitmaps" for every counter and step used here, so that a loaded
// picture can be told from the placeholder.
std::string ImagesFolder() {
  static const std::string folder = [] {
    // One folder per process: the test cases run as parallel processes.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("veldor-combat-images-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const char* side : {"Ge", "Ru"}) {
      for (int id = 1; id <= kMaxCounter; ++id) {
        for (int step = 1; step <= 4; ++step) {
          std::ofstream(dir / (side + std::to_string(id) + "-" + std::to_string(step) + ".bmp")) << "BM";
        }
      }
    }
    return dir.string() + "/";
  }();
  return folder;
}

}  // namespace

CombatTest::CombatTest() {
  veldor::testing::FillSmallMap(game, 1);
  game.ImagesFolder = ImagesFolder();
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
    for (int die = 1; die <= 6; ++die) game.CombatResults[odd][die] = code;
  }
}

void CombatTest::Roll(Hex defender, int die) {
  t.dice.PushDie(die);
  t.ui.Answer({kAnswerOk});
  Click(defender);
}

}  // namespace veldor::combat_test
