// Placeholders for procedures not written yet; each is removed as soon as
// its real definition exists. Delete this file when it is empty.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <cstdio>
#include <cstdlib>
#include "data/sqlite_db.h"
#include "data/game_file.h"
#include "data/game_save.h"

namespace veldor {

[[noreturn]] static void NotYet(const char* name) {
  std::fprintf(stderr, "not written yet: %s\n", name);
  std::abort();
}

std::unique_ptr<GameDatabase> GameFileRead(const std::string& path, std::string& error) { NotYet("GameFileRead"); }
bool DatabaseOpen(Game& game, const std::string& name) { NotYet("DatabaseOpen"); }
void DatabaseClose(Game& game) { NotYet("DatabaseClose"); }
void GameInit(Game& game) { NotYet("GameInit"); }
void GameSave(Game& game) { NotYet("GameSave"); }
bool GameWrite(Game& game, const std::string& fileName, std::string& error) { NotYet("GameWrite"); }

}  // namespace veldor
