// The other program that the tests run beside the game is a tool of theirs:
// when it cannot do what a test asks, that test must fail at once with its
// reason, not wait for an answer that never comes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/game_file_fixture.h"
#include "support/other_program.h"
#include "support/temp_folder.h"

namespace veldor {
namespace {

using testing::OtherProgram;

TEST(OtherProgram, WhatItCannotDoFailsTheTestWithItsReason) {
  const testing::TempFolder folder;
  const std::string game = folder.path + "/game.mdb";
  testing::WriteSmallGameFile(game);
  const struct {
    const char* name;
    std::string path;
    const char* sqlText;
    const char* reason;
  } cases[] = {
      {"SQL that is not SQL", game, "THIS IS NOT SQL", "syntax error"},
      {"a file in a folder that is not there", folder.path + "/missing/game.mdb", "SELECT 1", "unable to open"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Started beside the test, so that one that waits fails the test instead
    // of holding it; one that waits for ever is left behind.
    auto started = std::make_shared<std::promise<std::string>>();
    std::future<std::string> reason = started->get_future();
    std::thread([started, path = c.path, sqlText = std::string(c.sqlText)] {
      try {
        OtherProgram other(path, sqlText);
        started->set_value("");
      } catch (const std::exception& error) {
        started->set_value(error.what());
      }
    }).detach();
    if (reason.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << "the test waits for an other program that has failed";
      continue;
    }
    EXPECT_THAT(reason.get(), ::testing::AllOf(::testing::HasSubstr("the other program failed on " + c.path),
                                               ::testing::HasSubstr(c.reason)));
  }
}

}  // namespace
}  // namespace veldor
