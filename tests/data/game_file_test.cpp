/*
 * Checks how a game file is read into the model: DatabaseOpen reads and checks every table into
 * GameDb, GameInit copies the tables into the game state, and DatabaseClose drops GameDb again,
 * always in that order. One test reads the small game and checks each table, one loads a smaller
 * second game over a played one and expects nothing of the first to remain, and one accepts edge
 * values the model can hold. A table of damaged files expects each one refused with a single
 * critical message, while a text fingerprint of the model shows the running game unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/game_file.h"
#include "data/model.h"
#include "support/fixture.h"
#include "support/game_file_fixture.h"
#include "support/small_game_folder.h"

namespace veldor {
namespace {

using testing::TempProgramFolder;
using testing::TestGame;

// Everything of the model that a game load writes or clears, as one text.
std::string Fingerprint(const Game& g) {
  // Values are streamed in a fixed order, so two states give the same text exactly when every
  // listed field matches; a refusal that clears or half-loads anything changes the text.
  std::ostringstream out;
  out << g.Turn << '|' << g.Owner << '|' << g.Weather << '|' << g.VeldorIsGerman << '|' << g.SelCounter << '|'
      << g.CounterSelected << g.CombatBuilding << g.CombatResolving << '|' << g.CombatCount << '\n';
  // Side 0 is included too, so a load that writes it would show.
  for (int s = 0; s <= 2; ++s) {
    out << g.Sides[s].ShortName << ',' << g.Sides[s].Name << ',' << g.ValRep[s] << ',' << g.DestroyedUnits[s] << ','
        << g.RepPoints[s] << ',' << g.RnfDue[s] << ',' << g.RnfBoxCount[s] << ',' << g.RepBoxCount[s] << ','
        << g.RnfBoxSlot[s] << ',' << g.RepBoxSlot[s];
    // Box slots run from 0 up to kBoxSlots inclusive, each printed as reinforcement/replacement.
    for (int k = 0; k <= kBoxSlots; ++k) out << ',' << g.RnfBoxList[s][k] << '/' << g.RepBoxList[s][k];
    out << '\n';
  }
  // Every counter record is written, not only the ones a file names, so leftovers of a played game
  // show.
  for (const CounterRecord& c : g.Counters) {
    out << c.Value << c.Name << c.Type << c.OwnName << c.Owner << c.Grid << c.Combat << c.Movement << c.Step
        << c.MaxStep << c.Reinforcement << c.StartGrid << c.CombatGrid << c.Moved << c.InAttack << '\n';
  }
  // Hexes are walked column by column, taking in the unused column 0 and row 0.
  for (const auto& column : g.Hexes) {
    for (const HexRecord& h : column) {
      out << h.Grid << h.OwnName << h.Owner << h.MainTerrain << h.SecondTerrain << h.StackCount << h.Stack[1]
          << h.CombatDeclared;
      for (const std::string& side : h.Side) out << side;
      out << '\n';
    }
  }
  for (const TerrainRecord& t : g.Terrains) out << t.Name << '/' << t.Type << ';';
  for (const auto& bySide : g.TerrainEffects) {
    for (const auto& byType : bySide) {
      for (const TerrainEffect& e : byType) out << e.Mvt << '/' << e.Cbt << ';';
    }
  }
  for (const auto& byOdd : g.CombatResults) {
    for (const std::string& cell : byOdd) out << cell << ';';
  }
  for (const TurnRecord& t : g.TurnChart) out << t.Weather << t.Rep[1] << t.Rep[2] << t.Rnf[1] << t.Rnf[2] << ';';
  return out.str();
}

class GameFileLoad : public testing::SmallGameFolderTest {
 protected:
  // What the game start does with the file, less the counters' pictures.
  bool Load(const std::string& name) {
    // On a refused file GameInit is skipped and nothing is left to close.
    if (!DatabaseOpen(t.game, name)) return false;
    // GameInit reads from GameDb, so it must run before DatabaseClose, which sets GameDb back to
    // null.
    GameInit(t.game);
    DatabaseClose(t.game);
    return true;
  }

  // Counters, boxes, combats and selection as play leaves them.
  void PlaySomething() {
    // Sets one value in each group of play state that a load must reset, so that
    // SecondGameKeepsNothingOfTheFirst can check each one back to empty and the fingerprint of the
    // bad-file test covers played state.
    Game& g = t.game;
    g.Counters[3].Value = 3;
    g.Counters[3].Grid = "10,05";
    g.Counters[3].Path[1] = "10,04";
    g.Counters[3].CombatGrid = "11,05";
    g.Hexes[10][5].Stack[1] = 3;
    g.Hexes[10][5].StackCount = 1;
    g.Hexes[11][5].CombatDeclared = true;
    g.RnfBoxList[2][1] = 4;
    g.RnfBoxCount[2] = 1;
    g.RepBoxList[1][1] = 2;
    g.RepBoxCount[1] = 1;
    g.RepBoxSlot[1] = 1;
    g.RepPoints[1] = 3;
    g.RnfDue[2] = "Y";
    g.CombatCount = 1;
    g.Combats[1].Defender.Grid = "11,05";
    g.SelCounter = 3;
    g.CounterSelected = true;
    g.CombatBuilding = true;
    g.CombatResolving = true;
  }
};

TEST_F(GameFileLoad, ReadsEveryTableOfTheSmallGame) {
  ASSERT_TRUE(DatabaseOpen(t.game, "small.mdb"));
  // A good file shows no message at all.
  EXPECT_TRUE(t.ui.shown.empty());
  ASSERT_NE(t.game.GameDb, nullptr);
  GameInit(t.game);
  const Game& g = t.game;

  // The second Parameters row wins.
  EXPECT_EQ(g.Turn, 3);
  EXPECT_EQ(g.Owner, 2);
  EXPECT_EQ(g.Weather, "Snow");
  EXPECT_TRUE(g.VeldorIsGerman);
  EXPECT_EQ(g.ValRep[1], -1);
  EXPECT_EQ(g.ValRep[2], 2);
  EXPECT_EQ(g.DestroyedUnits[1], 3);
  EXPECT_EQ(g.DestroyedUnits[2], 12);

  // Side 0 is left blank; only sides 1 and 2 get names.
  EXPECT_EQ(g.Sides[0].ShortName, "");
  EXPECT_EQ(g.Sides[0].Name, "");
  EXPECT_EQ(g.Sides[1].ShortName, "Ge");
  EXPECT_EQ(g.Sides[1].Name, "German");
  EXPECT_EQ(g.Sides[2].ShortName, "Ru");
  EXPECT_EQ(g.Sides[2].Name, "Russian");

  const HexRecord& city = g.Hexes[10][5];
  EXPECT_EQ(city.Grid, "10,05");
  EXPECT_EQ(city.Owner, 2);
  EXPECT_EQ(city.OwnName, "Ru");
  EXPECT_EQ(city.MainTerrain, 4);
  EXPECT_EQ(g.Hexes[7][5].Owner, 0);
  EXPECT_EQ(g.Hexes[7][5].OwnName, "");
  EXPECT_EQ(g.Hexes[3][4].SecondTerrain, 11);
  const std::string side = testing::SmallGameSide(4, 4);
  // Side holds six 11-character entries separated by one character, so entry k starts at 12*(k-1):
  // entry 1 at 0, entry 6 at 60, and the whole text is 6*11+5 = 71 characters.
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(g.Hexes[4][4].Side[k], side.substr(12 * (k - 1), 11)) << k;
  EXPECT_EQ(g.Hexes[4][4].Side[1], "04,03:10:02");
  // Hex (2,3) has a Null Side in the file, and each of its six entries reads as a blank entry
  // instead.
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(g.Hexes[2][3].Side[k], "00,00:00:00") << "Null Side, entry " << k;
  // Hex (0,0) is not on the map and keeps its empty record.
  EXPECT_EQ(g.Hexes[0][0].Grid, "");
  EXPECT_EQ(g.Hexes[0][0].Owner, 0);

  EXPECT_EQ(g.Terrains[0].Name, "Plain");
  EXPECT_EQ(g.Terrains[4].Name, "Veldor");  // the repeated key overwrites
  EXPECT_EQ(g.Terrains[4].Type, "City");
  EXPECT_EQ(g.TerrainEffects[2][2][4].Mvt, 2.5f);
  EXPECT_EQ(g.TerrainEffects[2][2][4].Cbt, 1.0f);
  EXPECT_EQ(g.TerrainEffects[1][2][4].Mvt, 0.0f);  // no row
  EXPECT_EQ(g.TerrainEffects[1][2][4].Cbt, 0.0f);
  EXPECT_EQ(g.TerrainEffects[1][2][1].Mvt, 1.0f);

  for (int odd = 1; odd <= 6; ++odd) {
    // The small game's results follow kSmallResults by (odd + die) mod 6, so every one of the 36
    // cells is checked.
    for (int die = 1; die <= 6; ++die) EXPECT_EQ(g.CombatResults[odd][die], testing::kSmallResults[(odd + die) % 6]);
  }

  EXPECT_EQ(g.TurnChart[3].Weather, "Mud");
  EXPECT_EQ(g.TurnChart[3].Rep[1], 2);
  EXPECT_EQ(g.TurnChart[3].Rep[2], 1);
  EXPECT_EQ(g.TurnChart[2].Rnf[1], "N");
  EXPECT_EQ(g.TurnChart[2].Rnf[2], "Y");
  EXPECT_EQ(g.TurnChart[5].Rnf[1], "Y");
  EXPECT_EQ(g.TurnChart[5].Rnf[2], "");  // one-character Rnf: no Russian flag

  // Counters are left to the game start, in the file's order.
  for (int id = 0; id <= kMaxCounter; ++id) EXPECT_EQ(g.Counters[id].Value, 0);
  EXPECT_EQ(g.Counters[1].Path[1], " ");
  const auto& rows = g.GameDb->Counters;
  ASSERT_EQ(rows.size(), 6u);
  // Rows keep the file's order, which is not sorted by Value: counter 3 comes first.
  EXPECT_EQ(rows[0].Value, 3);
  const CounterRow& armour = rows[1];
  EXPECT_EQ(armour.Value, 1);
  EXPECT_EQ(armour.Name, "Ge 1st Pz");
  EXPECT_EQ(armour.Type, 2);
  EXPECT_EQ(armour.OwnName, "Ge");
  EXPECT_EQ(armour.Owner, 1);
  EXPECT_EQ(armour.Grid, "03,04");
  EXPECT_EQ(armour.Combat, "08 06 04");
  EXPECT_EQ(armour.Movement, "06 06 06");
  EXPECT_EQ(armour.Step, 3);
  EXPECT_EQ(armour.MaxStep, 3);
  EXPECT_EQ(armour.Reinforcement, 0);
  // The fourth row is a counter still to come, waiting in "Rnf".
  EXPECT_EQ(rows[3].Grid, "Rnf");

  DatabaseClose(t.game);
  EXPECT_EQ(t.game.GameDb, nullptr);
}

TEST_F(GameFileLoad, SecondGameKeepsNothingOfTheFirst) {
  ASSERT_TRUE(Load("small.mdb"));
  PlaySomething();
  // A smaller second game, whose one Parameters row is the first one above.
  // Every hex and turn keeps its row: a file without one is refused.
  testing::WriteSmallGameFile(Path("second.mdb"));
  // Drops the later Parameters row, terrain 4's effects, terrain 11, and counters 3 to 6, and
  // changes the weather of turns 6 on.
  testing::RunSql(Path("second.mdb"),
                  "DELETE FROM Parameters WHERE Turn = 3; DELETE FROM TerrainEffects WHERE Terrain = 4;"
                  "DELETE FROM Terrains WHERE Value = 11; UPDATE TurnChart SET Weather = 'Dry' WHERE Turn > 5;"
                  "DELETE FROM Counters WHERE Value > 2;");

  ASSERT_TRUE(DatabaseOpen(t.game, "second.mdb"));
  GameInit(t.game);
  const Game& g = t.game;
  // The remaining Parameters row gives turn 0, German to move, rain and the other values below.
  EXPECT_EQ(g.Turn, 0);
  EXPECT_EQ(g.Owner, 1);
  EXPECT_EQ(g.Weather, "Rain");
  EXPECT_FALSE(g.VeldorIsGerman);
  EXPECT_EQ(g.ValRep[1], 1);
  EXPECT_EQ(g.ValRep[2], 0);
  EXPECT_EQ(g.DestroyedUnits[1], 0);
  EXPECT_EQ(g.DestroyedUnits[2], 0);
  // Values missing from the second file fall back to zero or empty instead of keeping the first
  // game's.
  EXPECT_EQ(g.TerrainEffects[2][2][4].Mvt, 0.0f);
  EXPECT_EQ(g.Terrains[11].Name, "");
  EXPECT_EQ(g.TurnChart[10].Weather, "Dry");
  EXPECT_EQ(g.Hexes[10][5].StackCount, 0);
  EXPECT_EQ(g.Hexes[10][5].Stack[1], 0);
  EXPECT_FALSE(g.Hexes[11][5].CombatDeclared);
  // A reset counter has an empty Grid but a single space in Path[1] and CombatGrid, as a fresh
  // load leaves them.
  EXPECT_EQ(g.Counters[3].Value, 0);
  EXPECT_EQ(g.Counters[3].Grid, "");
  EXPECT_EQ(g.Counters[3].Path[1], " ");
  EXPECT_EQ(g.Counters[3].CombatGrid, " ");
  EXPECT_EQ(g.RnfBoxList[2][1], 0);
  EXPECT_EQ(g.RnfBoxCount[2], 0);
  EXPECT_EQ(g.RepBoxList[1][1], 0);
  EXPECT_EQ(g.RepBoxCount[1], 0);
  EXPECT_EQ(g.RepBoxSlot[1], 0);
  EXPECT_EQ(g.RepPoints[1], 0);
  EXPECT_EQ(g.RnfDue[2], "");
  EXPECT_EQ(g.CombatCount, 0);
  EXPECT_EQ(g.Combats[1].Defender.Grid, "");
  EXPECT_EQ(g.SelCounter, 0);
  EXPECT_FALSE(g.CounterSelected);
  EXPECT_FALSE(g.CombatBuilding);
  EXPECT_FALSE(g.CombatResolving);
  // Only the two counters left in the second file are read.
  EXPECT_EQ(g.GameDb->Counters.size(), 2u);
  DatabaseClose(t.game);
}

TEST_F(GameFileLoad, AcceptsWhatTheModelCanHold) {
  const char* const variations[] = {
      // 22 German counters, every one in the Replacement Box.
      "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 28)"
      " INSERT INTO Counters SELECT i, 'Ge extra', 1, 'Ge', 1, 'Rep', '04', '04', 1, 1, 0 FROM n",
      // Whole numbers stored as text or as whole reals, and an extra column.
      "UPDATE Counters SET Step = '2', MaxStep = 3.0 WHERE Value = 1; ALTER TABLE Hexes ADD COLUMN Note TEXT",
      // A counter not yet arrived may name a hex that another counter holds.
      "UPDATE Counters SET Grid = '03,04', Reinforcement = 4 WHERE Value = 6",
  };
  for (const char* sqlText : variations) {
    testing::WriteSmallGameFile(Path("ok.mdb"));
    testing::RunSql(Path("ok.mdb"), sqlText);
    EXPECT_TRUE(Load("ok.mdb")) << sqlText << "\n" << t.ui.LastText();
  }
}

// Every damaged file is refused whole: one critical box naming the file and
// the reason, and the running game stays as it was.
struct BadFile {
  const char* damage;  // SQL run on a good file; "missing", "text" or "empty" for the file itself
  const char* reason;
};

// The Side cases rely on the 12-character spacing of entries: characters 19 and 20 are the middle
// field of entry 2, and character 70 falls inside entry 6. Rep needs digits at characters 1 and 3,
// so "2" fails on character 3.
const BadFile kBadFiles[] = {
    {"missing", "no such file"},
    {"text", "not a SQLite database"},
    {"empty", "table Counters is missing"},
    {"DROP TABLE TurnChart", "table TurnChart is missing"},
    {"ALTER TABLE Hexes DROP COLUMN Side", "table Hexes has no column Side"},
    {"ALTER TABLE Counters DROP COLUMN Reinforcement", "table Counters has no column Reinforcement"},
    {"UPDATE Hexes SET Owner = NULL WHERE Grid = '05,05'", "table Hexes row 45: Owner is Null"},
    {"UPDATE Counters SET Name = NULL WHERE Value = 3", "table Counters row 1: Name is Null"},
    {"UPDATE Counters SET Step = 'two' WHERE Value = 1", "table Counters row 2: Step is not a whole number"},
    {"UPDATE Counters SET Step = 1.5 WHERE Value = 1", "table Counters row 2: Step is not a whole number"},
    {"UPDATE TerrainEffects SET Mvt = 'fast' WHERE rowid = 1", "table TerrainEffects row 1: Mvt is not a number"},
    {"UPDATE Parameters SET VeldorIsGerman = 'yes' WHERE Turn = 3",
     "table Parameters row 2: VeldorIsGerman is not a yes/no value"},
    {"UPDATE TurnChart SET Weather = x'00' WHERE Turn = 0", "table TurnChart row 1: Weather is not a text"},
    // Hexes
    {"UPDATE Hexes SET Grid = '15,01' WHERE Grid = '14,01'", "table Hexes row 131: Grid \"15,01\" is not a hex of the map"},
    {"UPDATE Hexes SET Grid = '01,11' WHERE Grid = '01,10'", "table Hexes row 10: Grid \"01,11\" is not a hex of the map"},
    {"UPDATE Hexes SET Grid = '00,05' WHERE Grid = '01,05'", "table Hexes row 5: Grid \"00,05\" is not a hex of the map"},
    {"UPDATE Hexes SET Owner = 3 WHERE Grid = '01,01'", "table Hexes row 1: Owner 3 is outside 0..2"},
    {"UPDATE Hexes SET MainTerrain = 23 WHERE Grid = '01,01'", "table Hexes row 1: MainTerrain 23 is outside 0..22"},
    {"UPDATE Hexes SET SecondTerrain = -1 WHERE Grid = '01,01'", "table Hexes row 1: SecondTerrain -1 is outside 0..22"},
    {"UPDATE Hexes SET Side = substr(Side, 1, 70) WHERE Grid = '05,05'",
     "table Hexes row 45: Side is shorter than 71 characters"},
    {"UPDATE Hexes SET Side = 'xx' || substr(Side, 3) WHERE Grid = '05,05'",
     "table Hexes row 45: Side entry 1 \"xx,04:00:00\" is not a neighbour entry"},
    {"UPDATE Hexes SET Side = '15' || substr(Side, 3) WHERE Grid = '05,05'",
     "table Hexes row 45: Side entry 1 \"15,04:00:00\" is not a neighbour entry"},
    {"UPDATE Hexes SET Side = substr(Side, 1, 18) || '23' || substr(Side, 21) WHERE Grid = '05,05'",
     "table Hexes row 45: Side entry 2 \"06,04:23:00\" is not a neighbour entry"},
    {"UPDATE Hexes SET Side = substr(Side, 1, 69) || 'x' || substr(Side, 71) WHERE Grid = '05,05'",
     "table Hexes row 45: Side entry 6 \"04,04:00:x0\" is not a neighbour entry"},
    // Terrains, effects, results, turn chart
    {"UPDATE Terrains SET Value = 23 WHERE Value = 11", "table Terrains row 4: Value 23 is outside 0..22"},
    {"UPDATE TerrainEffects SET Terrain = 23 WHERE rowid = 1", "table TerrainEffects row 1: Terrain 23 is outside 0..22"},
    {"UPDATE TerrainEffects SET Owner = 3 WHERE rowid = 1", "table TerrainEffects row 1: Owner 3 is outside 0..2"},
    {"UPDATE TerrainEffects SET Unit = -1 WHERE rowid = 2", "table TerrainEffects row 2: Unit -1 is outside 0..2"},
    {"UPDATE CombatResults SET Odd = 7 WHERE rowid = 1", "table CombatResults row 1: Odd 7 is outside 1..6"},
    {"UPDATE CombatResults SET Die = 0 WHERE rowid = 36", "table CombatResults row 36: Die 0 is outside 1..6"},
    {"UPDATE CombatResults SET Result = 'XX' WHERE rowid = 1",
     "table CombatResults row 1: Result \"XX\" is not a combat result"},
    {"UPDATE TurnChart SET Turn = 15 WHERE Turn = 14", "table TurnChart row 15: Turn 15 is outside 0..14"},
    {"UPDATE TurnChart SET Rep = 'x 1' WHERE Turn = 4", "table TurnChart row 5: Rep \"x 1\" has no digit in character 1"},
    {"UPDATE TurnChart SET Rep = '2' WHERE Turn = 4", "table TurnChart row 5: Rep \"2\" has no digit in character 3"},
    // Parameters
    {"DELETE FROM Parameters", "table Parameters has no row"},
    {"UPDATE Parameters SET Owner = 3 WHERE Turn = 3", "table Parameters row 2: Owner 3 is outside 1..2"},
    {"UPDATE Parameters SET Turn = 15 WHERE Turn = 3", "table Parameters row 2: Turn 15 is outside 0..14"},
    {"UPDATE Parameters SET ValRep = '1;2' WHERE Turn = 3", "table Parameters row 2: ValRep \"1;2\" is not two numbers"},
    {"UPDATE Parameters SET DestroyedUnits = '03' WHERE Turn = 0",
     "table Parameters row 1: DestroyedUnits \"03\" is not two numbers"},
    // Counters
    {"UPDATE Counters SET Value = 40 WHERE Value = 6", "table Counters row 6: Value 40 is outside 1..39"},
    {"UPDATE Counters SET Value = 0 WHERE Value = 6", "table Counters row 6: Value 0 is outside 1..39"},
    {"UPDATE Counters SET Owner = 3 WHERE Value = 3", "table Counters row 1: Owner 3 is outside 1..2"},
    {"UPDATE Counters SET Type = 3 WHERE Value = 3", "table Counters row 1: Type 3 is outside 1..2"},
    {"UPDATE Counters SET OwnName = '../Ge' WHERE Value = 3",
     "table Counters row 1: OwnName \"../Ge\" is neither Ge nor Ru"},
    {"UPDATE Counters SET Step = 0 WHERE Value = 3", "table Counters row 1: Step 0 is outside 1..2"},
    {"UPDATE Counters SET Step = 3 WHERE Value = 3", "table Counters row 1: Step 3 is outside 1..2"},
    {"UPDATE Counters SET MaxStep = 0 WHERE Value = 3", "table Counters row 1: MaxStep 0 is outside 1..2"},
    {"UPDATE Counters SET MaxStep = 2 WHERE Value = 6", "table Counters row 6: MaxStep 2 is outside 1..1"},
    {"UPDATE Counters SET Grid = 'Box' WHERE Value = 3",
     "table Counters row 1: Grid \"Box\" is neither a hex of the map nor Rep nor Rnf"},
    {"UPDATE Counters SET Grid = '15,01' WHERE Value = 3",
     "table Counters row 1: Grid \"15,01\" is neither a hex of the map nor Rep nor Rnf"},
    {"UPDATE Counters SET Reinforcement = 15 WHERE Value = 3", "table Counters row 1: Reinforcement 15 is outside 0..14"},
    {"UPDATE Counters SET Value = 3 WHERE Value = 4", "table Counters row 4: Value 3 repeats row 1"},
    {"WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 29)"
     " INSERT INTO Counters SELECT i, 'Ge extra', 1, 'Ge', 1, 'Rep', '04', '04', 1, 1, 0 FROM n",
     "table Counters: side 1 has more than 22 counters"},
    {"UPDATE Counters SET Grid = '10,05' WHERE Value = 1",
     "table Counters: counters 3 and 1 stand on the same hex 10,05"},
    {"UPDATE Counters SET Grid = '03,04', Reinforcement = 3 WHERE Value = 6",
     "table Counters: counters 1 and 6 stand on the same hex 03,04"},
};

TEST_F(GameFileLoad, BadFilesAreRefusedWholeAndChangeNothing) {
  ASSERT_TRUE(Load("small.mdb"));
  PlaySomething();
  // The fingerprint is taken after play-like changes, so a refusal that resets, reads part of a
  // file or keeps any of it would differ from it.
  const std::string before = Fingerprint(t.game);
  const std::string bad = Path("bad.mdb");
  testing::WriteSmallGameFile(Path("good.mdb"));
  for (const BadFile& c : kBadFiles) {
    SCOPED_TRACE(c.damage);
    // The file from the last case is removed, so the "missing" case finds no file and copy_file,
    // which fails on an existing target by default, can write a new one.
    std::filesystem::remove(bad);
    const std::string damage = c.damage;
    if (damage == "text") {
      // Text that is not a database is refused as such.
      std::ofstream(bad) << "Standard Jet DB: this is a text file and no database at all.\n";
    } else if (damage == "empty") {
      // A file of zero bytes opens in SQLite as an empty database, so it is refused for its first
      // missing table and not as damaged.
      std::ofstream{bad};
    } else if (damage != "missing") {
      std::filesystem::copy_file(Path("good.mdb"), bad);
      testing::RunSql(bad, damage);
    }
    t.ui.Clear();
    EXPECT_FALSE(DatabaseOpen(t.game, "bad.mdb"));
    // EXPECT and not ASSERT, so one failing case does not stop the loop; the check below keeps
    // shown[0] from being read when there is no message.
    EXPECT_EQ(t.ui.shown.size(), 1u);
    if (!t.ui.shown.empty()) {
      EXPECT_EQ(t.ui.shown[0].kind, MessageKind::Critical);
      EXPECT_EQ(t.ui.shown[0].text, std::string("Cannot open game file save/bad.mdb: ") + c.reason);
    }
    // A refused file leaves no open database behind.
    EXPECT_EQ(t.game.GameDb, nullptr);
    EXPECT_EQ(Fingerprint(t.game), before);
  }
}

}  // namespace
}  // namespace veldor
