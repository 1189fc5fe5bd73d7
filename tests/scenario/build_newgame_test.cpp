// The scenario builder refuses inconsistent texts: it exits non-zero, says why
// on stderr, and leaves the previous game file untouched.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/sqlite_db.h"
#include "support/files.h"
#include "support/fixture.h"

namespace veldor {
namespace {

namespace fs = std::filesystem;
using testing::ReadWholeFile;

// Writes the text byte for byte, replacing any file already at the path. The stream is a
// temporary, so the file is flushed and closed before the function returns. Write errors are not
// reported.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// exitCode stays -1 unless the tool exited normally, so a run ended by a signal fails any
// comparison with 0.
struct ToolRun {
  int exitCode = -1;
  std::string errors;
};

// A copy of the scenario texts in a fresh folder, with the tool run on it.
class ScenarioCopy {
 public:
  // The tests edit and build from a copy of the scenario texts, so the texts in the source tree
  // stay untouched. root_ is built before this body runs, so the folder under it exists for the
  // copy.
  ScenarioCopy() { fs::copy(fs::path(testing::SourceFolder()) / "resources" / "scenario", folder()); }

  fs::path folder() const { return root_ / "scenario"; }
  // The tool writes here. Tests pre-fill this path with "previous build" to check whether a run
  // replaced it.
  fs::path output() const { return root_ / "Veldor.mdb"; }

  // Only the first occurrence of `from` is replaced. The ASSERT returns from this helper only, but
  // it marks the calling test failed, so a stale `from` shows up as a failure rather than an
  // unchanged text.
  void Replace(const std::string& file, const std::string& from, const std::string& to) {
    std::string text = ReadWholeFile(folder() / file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    WriteText(folder() / file, text.replace(at, from.size(), to));
  }

  // Runs the tool through the shell as `tool folder output 2>errors`, with each path in single
  // quotes so spaces pass through. The result pairs the exit code with everything the tool wrote
  // to stderr.
  ToolRun Build() const {
    const fs::path tool = fs::path(testing::BuildFolder()) / "build_newgame";
    const fs::path errors = root_ / "stderr.txt";
    const std::string command = "'" + tool.string() + "' '" + folder().string() + "' '" + output().string() + "' 2>'" +
                                errors.string() + "'";
    const int status = std::system(command.c_str());
    // WEXITSTATUS is meaningful only after a normal exit, so any other end is reported as -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(errors)};
  }

 private:
  // Everything the tests touch lives under this temporary folder, and its lifetime is the
  // ScenarioCopy's.
  testing::TempFolder root_;
};

// Success must replace the pre-written output with a database whose Hexes table has the expected
// row count. It must print nothing on stderr and leave no ".tmp" file beside the output.
TEST(BuildNewGame, UnchangedTextsBuildTheFile) {
  ScenarioCopy copy;
  WriteText(copy.output(), "previous build");
  const ToolRun run = copy.Build();
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  sql::Database db(copy.output().string(), sql::OpenMode::ReadOnly);
  auto hexes = db.Prepare("SELECT count(*) FROM Hexes");
  ASSERT_TRUE(hexes.Step());
  EXPECT_EQ(hexes.Int(0), 140);
  EXPECT_FALSE(fs::exists(copy.output().string() + ".tmp"));
}

struct BadText {
  const char* what;
  const char* file;
  // With an empty `from`, `to` plus a newline is appended to the end of the file.
  const char* from;  // replaced by `to`; empty: `to` is appended
  const char* to;
  const char* message;  // part of the message on stderr
};

class BuildNewGameRefuses : public ::testing::TestWithParam<BadText> {};

// Every refusal must do three things. It exits non-zero, names the problem on stderr, and leaves
// the earlier output byte for byte as it was, with no ".tmp" file left over.
TEST_P(BuildNewGameRefuses, WithAMessageAndNoNewFile) {
  const BadText& bad = GetParam();
  ScenarioCopy copy;
  if (std::string(bad.from).empty()) {
    WriteText(copy.folder() / bad.file, ReadWholeFile(copy.folder() / bad.file) + bad.to + "\n");
  } else {
    copy.Replace(bad.file, bad.from, bad.to);
  }
  WriteText(copy.output(), "previous build");

  const ToolRun run = copy.Build();
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.errors.find(bad.message), std::string::npos) << run.errors;
  EXPECT_EQ(ReadWholeFile(copy.output()), "previous build");
  EXPECT_FALSE(fs::exists(copy.output().string() + ".tmp"));
}

// Each entry breaks one rule with a single edit. Entries with an empty `from` add one new line to
// the file, and the others alter text that must exist in the copied scenario.
const BadText kBadTexts[] = {
    // The same river hexside seen from its other hex.
    {"RiverListedTwice", "map.txt", "", "river 05,01 SE", "river hexside 05,01-06,01 listed twice (first on line "},
    {"RiverOffTheMap", "map.txt", "", "river 01,01 N", "has no neighbour on the map"},
    {"UnknownDirection", "map.txt", "", "river 04,04 E", "\"E\" is not a direction"},
    {"RoadListedTwice", "map.txt", "", "road 10,04 10,05", "road hexside 10,04-10,05 listed twice"},
    {"RoadSkipsAHex", "map.txt", "", "road 01,01 01,03", "are not neighbours"},
    {"RoadOffTheMap", "map.txt", "", "road 14,10 15,10", "hex 15,10 is outside the map"},
    {"RowShort", "map.txt", "row 10   .g- ", "row 10   ", "row 10 has 13 hexes, not 14"},
    {"RowMissing", "map.txt", "row 04", "#ow 04", "row 04 is missing"},
    {"RowTwice", "map.txt", "row 04", "row 03", "row 03 given twice"},
    {"UnknownTerrain", "map.txt", "Fr-", "Qr-", "unknown main terrain 'Q'"},
    {"CityWithoutVictory", "map.txt", "Cr*", "Cr-", "victory hexes"},
    {"SecondVeldor", "map.txt", "Cr*", "Vr*", "exactly one Veldor hex, found 2"},
    {"UnknownLine", "map.txt", "", "bridge 05,04", "unknown line \"bridge\""},
    {"TwoCountersOnOneHex", "counters.sql", "", "INSERT INTO Counters VALUES (35, 'X', 1, 'Ge', 1, '03,02', '01', '01', 1, 1, 1);",
     "shares hex 03,02"},
    {"CounterOffTheMap", "counters.sql", "", "INSERT INTO Counters VALUES (35, 'X', 1, 'Ge', 1, '15,01', '01', '01', 1, 1, 1);",
     "no hex of the map"},
    {"CounterIdTwice", "counters.sql", "", "INSERT INTO Counters VALUES (34, 'X', 1, 'Ru', 2, 'Rnf', '01', '01', 1, 1, 4);",
     "id used twice"},
    {"StepWithoutValue", "counters.sql", "", "INSERT INTO Counters VALUES (35, 'X', 1, 'Ru', 2, 'Rnf', '01', '01', 2, 2, 4);",
     "a value is missing for a step"},
    {"SecondParametersRow", "parameters.sql", "", "INSERT INTO Parameters VALUES (0, 2, 'Clear', 0, '00,00', '00,00');",
     "exactly one row"},
    {"BrokenSql", "turn_chart.sql", "", "INSERT INTO Nowhere VALUES (1);", "turn_chart.sql: "},
};

// Test names come from `what`, so each entry's `what` must be unique and usable as a test name.
INSTANTIATE_TEST_SUITE_P(BadTexts, BuildNewGameRefuses, ::testing::ValuesIn(kBadTexts),
                         [](const ::testing::TestParamInfo<BadText>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace veldor
