// A test over a temporary program folder whose save folder holds the small
// game as "small.mdb", and a game that uses that folder.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/fixture.h"
#include "support/game_file_fixture.h"

namespace veldor::testing {

class SmallGameFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseFolders(t.game, folder.path);
    WriteSmallGameFile(Path("small.mdb"));
  }

  std::string Path(const std::string& name) const { return folder.save() + name; }

  TempProgramFolder folder;
  TestGame t;
};

}  // namespace veldor::testing
