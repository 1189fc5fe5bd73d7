/*
 * Tests how counter pictures and their markers are placed on the map and in the box strips, and
 * how the front and back z counters order them. It also tests how a counter's bitmap file is named
 * and checked. HexDisplay redraws the stack of the hex named by CurCol and CurRow, which the Drawn
 * fixture sets before each redraw. The moved, combat and select markers follow their counter's
 * picture in a fixed front-to-back order. The picture tests build real files, FIFOs and terminals
 * in a temporary folder and require that anything but a regular file counts as missing, with the
 * failure reported once per game.
 */
#include <fcntl.h>
#include <stdlib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "map/counter_drawing.h"
#include "map/stacks.h"
#include "support/files.h"
#include "support/fixture.h"

namespace veldor {
namespace {

using testing::AddCounter;
using testing::FillSmallMap;
using testing::ReleaseReaderOf;
using testing::TestGame;

struct Drawn : TestGame {
  Drawn() { FillSmallMap(game); }
  // HexDisplay reads the hex from CurCol and CurRow, so each redraw sets them first.
  void Redraw(int col, int row) {
    game.CurCol = col;
    game.CurRow = row;
    HexDisplay(game);
  }
  const CounterPicture& Pic(int id) const { return game.Main.Cnt[id]; }
};

TEST(HexDisplay, StackOfTwoOnHex21WithTopCounterInFront) {
  Drawn d;
  AddCounter(d.game, 1, 1, 1, "02,01");
  d.Redraw(2, 1);
  // The bottom counter sits at the hex's base place, the same 944, 568 that HexComputePosition
  // gives for (2,1).
  EXPECT_DOUBLE_EQ(d.Pic(1).Left, 944.0);
  EXPECT_DOUBLE_EQ(d.Pic(1).Top, 568.0);

  AddCounter(d.game, 2, 1, 1, "02,01");  // on top
  d.Redraw(2, 1);
  EXPECT_DOUBLE_EQ(d.Pic(1).Left, 944.0);
  EXPECT_DOUBLE_EQ(d.Pic(1).Top, 568.0);
  // The counter above it is drawn 78.5 left and 137.5 up from the base place, and it is brought in
  // front.
  EXPECT_DOUBLE_EQ(d.Pic(2).Left, 865.5);
  EXPECT_DOUBLE_EQ(d.Pic(2).Top, 430.5);
  EXPECT_GT(d.Pic(2).z, d.Pic(1).z);

  // The right-button turn swaps the stack; the redraw swaps the positions.
  std::swap(d.game.Hexes[2][1].Stack[1], d.game.Hexes[2][1].Stack[2]);
  // Places follow the stack order, not the counter ids: after the swap counter 2 takes the base
  // and counter 1 the upper place, in front.
  d.Redraw(2, 1);
  EXPECT_DOUBLE_EQ(d.Pic(2).Left, 944.0);
  EXPECT_DOUBLE_EQ(d.Pic(1).Left, 865.5);
  EXPECT_DOUBLE_EQ(d.Pic(1).Top, 430.5);
  EXPECT_GT(d.Pic(1).z, d.Pic(2).z);
}

TEST(HexDisplay, RedrawingAnEmptyHexChangesNothing) {
  Drawn d;
  AddCounter(d.game, 1, 1, 1, "02,01");
  // zFront rises on every bring to front, so an unchanged value shows that redrawing (3,3), which
  // holds no counter, and (0,0) brought nothing forward.
  const long zFront = d.game.Main.zFront;
  const CounterPicture before = d.Pic(1);
  d.Redraw(3, 3);
  d.Redraw(0, 0);
  EXPECT_EQ(d.game.Main.zFront, zFront);
  EXPECT_EQ(d.Pic(1).Left, before.Left);
  EXPECT_EQ(d.Pic(1).z, before.z);
}

TEST(HexDisplay, MarkersFollowTheirCountersInFrontToBackOrder) {
  Drawn d;
  AddCounter(d.game, 1, 1, 1, "05,05");
  AddCounter(d.game, 2, 1, 1, "05,05");  // top
  // Both counters get a moved marker and a combat marker, and their combat grid is set to another
  // hex.
  for (int id : {1, 2}) {
    d.game.SelCounter = id;
    CounterMoveTrue(d.game);
    CombatMarkerCreate(d.game, id);
    d.game.Counters[id].CombatGrid = "05,06";
  }
  d.game.SelCounter = 2;
  CounterSelectTrue(d.game);
  // Move the top counter to another hex: its markers and the selection follow.
  HexUpdateOld(d.game, 5, 5);
  HexUpdateNew(d.game, 6, 5);
  d.Redraw(6, 5);
  const Marker& moved = d.game.Main.IsMoved[2];
  const Marker& combat = d.game.Main.IsCombat[2];
  const Marker& select = d.game.Main.IsSelect;
  for (const Marker* m : {&moved, &combat, &select}) {
    EXPECT_DOUBLE_EQ(m->Left, d.Pic(2).Left);
    EXPECT_DOUBLE_EQ(m->Top, d.Pic(2).Top);
    EXPECT_TRUE(m->Visible);
  }
  // Alone on (6,5), counter 2 takes the base place: 4452 - 247.33 - 292.5 rounds to 3912, which is
  // 742 * 6 - 540.
  EXPECT_DOUBLE_EQ(d.Pic(2).Left, 742 * 6 - 540);

  // Both back on (5,5): select > top combat > top moved > top > bottom markers > bottom.
  HexUpdateOld(d.game, 6, 5);
  HexUpdateNew(d.game, 5, 5);
  d.Redraw(5, 5);
  const MainWindowView& v = d.game.Main;
  // Each entry must lie in front of the next one.
  const long order[] = {v.IsSelect.z, v.IsCombat[2].z, v.IsMoved[2].z, v.Cnt[2].z,
                        v.IsCombat[1].z, v.IsMoved[1].z, v.Cnt[1].z};
  for (size_t i = 1; i < std::size(order); ++i) EXPECT_GT(order[i - 1], order[i]) << i;
  // Counter 1, at the bottom, takes the base place of column 5: 3710 - 247.33 - 292.5 rounds to
  // 3170.
  EXPECT_DOUBLE_EQ(v.IsMoved[1].Left, 202 + 742 * 4);
  EXPECT_DOUBLE_EQ(v.IsCombat[2].Left, v.Cnt[2].Left);
}

// Adding counter 2 on top of the selected counter's hex neither moves the select marker nor brings
// it forward.
TEST(HexDisplay, SelectionMarkerStaysWhenTheSelectedCounterIsNotOnTop) {
  Drawn d;
  AddCounter(d.game, 1, 1, 1, "05,05");
  d.game.SelCounter = 1;
  CounterSelectTrue(d.game);
  const Marker before = d.game.Main.IsSelect;
  AddCounter(d.game, 2, 1, 1, "05,05");
  EXPECT_EQ(d.game.Main.IsSelect.Left, before.Left);
  EXPECT_EQ(d.game.Main.IsSelect.z, before.z);
}

// A selected picture in a strip takes the marker into that strip and side at the picture's place;
// deselecting hides the marker but leaves it there.
TEST(CounterSelect, MarkerGoesIntoTheStripAndStaysThereHidden) {
  Drawn d;
  CounterPicture& pic = d.game.Main.Cnt[4];
  pic.exists = true;
  pic.container = Container::RnfBox;
  pic.side = 2;
  pic.Left = 1170;
  pic.Top = 0;
  d.game.SelCounter = 4;
  CounterSelectTrue(d.game);
  const Marker& m = d.game.Main.IsSelect;
  EXPECT_TRUE(d.game.CounterSelected);
  EXPECT_EQ(m.container, Container::RnfBox);
  EXPECT_EQ(m.side, 2);
  EXPECT_DOUBLE_EQ(m.Left, 1170);
  EXPECT_TRUE(m.Visible);
  EXPECT_GT(m.z, pic.z);

  CounterSelectFalse(d.game);
  EXPECT_FALSE(d.game.CounterSelected);
  EXPECT_FALSE(m.Visible);
  EXPECT_EQ(m.container, Container::RnfBox);
  EXPECT_DOUBLE_EQ(m.Left, 1170);
}

// CounterMoveTrue marks the selected counter as moved and makes its marker on the map.
// CounterMoveFalse destroys the marker, clears the flag and sets the grid back to 04,04, while the
// picture stays where the last redraw put it.
TEST(CounterMove, FalseDestroysTheMarkerAndRestoresGridButLeavesThePicture) {
  Drawn d;
  AddCounter(d.game, 3, 1, 1, "04,04");
  d.game.SelCounter = 3;
  d.game.Counters[3].Grid = "04,05";
  HexUpdateOld(d.game, 4, 4);
  HexUpdateNew(d.game, 4, 5);
  d.Redraw(4, 5);
  CounterMoveTrue(d.game);
  const Marker& m = d.game.Main.IsMoved[3];
  EXPECT_TRUE(m.exists);
  EXPECT_TRUE(m.Visible);
  EXPECT_EQ(m.container, Container::Map);
  EXPECT_DOUBLE_EQ(m.Top, d.Pic(3).Top);
  EXPECT_TRUE(d.game.Counters[3].Moved);

  const double left = d.Pic(3).Left;
  CounterMoveFalse(d.game);
  EXPECT_FALSE(m.exists);
  EXPECT_FALSE(m.Visible);
  EXPECT_FALSE(d.game.Counters[3].Moved);
  EXPECT_EQ(d.game.Counters[3].Grid, "04,04");
  EXPECT_DOUBLE_EQ(d.Pic(3).Left, left);
}

// Hide and show change only visibility; destroy also clears existence.
TEST(CombatMarker, CreateHideShowDestroy) {
  Drawn d;
  AddCounter(d.game, 5, 2, 1, "08,03");
  Marker& m = d.game.Main.IsCombat[5];
  CombatMarkerCreate(d.game, 5);
  EXPECT_TRUE(m.exists);
  EXPECT_TRUE(m.Visible);
  EXPECT_DOUBLE_EQ(m.Left, d.Pic(5).Left);
  EXPECT_DOUBLE_EQ(m.Top, d.Pic(5).Top);
  EXPECT_GT(m.z, d.Pic(5).z);
  CombatMarkerHide(d.game, 5);
  EXPECT_TRUE(m.exists);
  EXPECT_FALSE(m.Visible);
  CombatMarkerShow(d.game, 5);
  EXPECT_TRUE(m.Visible);
  CombatMarkerDestroy(d.game, 5);
  EXPECT_FALSE(m.exists);
  EXPECT_FALSE(m.Visible);
}

// The select marker is shown in front of counter 6 while CounterSelected stays false.
TEST(SelectMarkerOver, MarksACounterWithoutSelectingIt) {
  Drawn d;
  AddCounter(d.game, 6, 2, 1, "08,03");
  SelectMarkerOver(d.game, 6);
  EXPECT_FALSE(d.game.CounterSelected);
  EXPECT_TRUE(d.game.Main.IsSelect.Visible);
  EXPECT_EQ(d.game.Main.IsSelect.container, Container::Map);
  EXPECT_DOUBLE_EQ(d.game.Main.IsSelect.Left, d.Pic(6).Left);
  EXPECT_GT(d.game.Main.IsSelect.z, d.Pic(6).z);
}

// In a fresh game both counters start at 0, so fronts take 1 and then 2 and a back takes -1; a
// picture sent back therefore lies behind every picture brought forward.
TEST(ZOrder, FrontAndBackCountAwayFromEachOther) {
  TestGame t;
  Placement a, b, c;
  BringToFront(t.game, a);
  BringToFront(t.game, b);
  SendToBack(t.game, c);
  EXPECT_EQ(a.z, 1);
  EXPECT_EQ(b.z, 2);
  EXPECT_EQ(c.z, -1);
  EXPECT_EQ(t.game.Main.zFront, 2);
  EXPECT_EQ(t.game.Main.zBack, -1);
}

// The path is the folder, the owner name, the counter id, a dash, the step and .bmp.
TEST(CounterBitmapFile, FolderOwnNameIdStep) {
  TestGame t;
  t.game.ImagesFolder = "/veldor/images/";
  t.game.Counters[5].OwnName = "Ge";
  t.game.Counters[27].OwnName = "Ru";
  EXPECT_EQ(CounterBitmapFile(t.game, 5, 2), "/veldor/images/Ge5-2.bmp");
  EXPECT_EQ(CounterBitmapFile(t.game, 27, 1), "/veldor/images/Ru27-1.bmp");
}

// Ge1-2.bmp begins with BM and loads, GIF89a does not begin so, and a single B is shorter than
// that start; a failed load clears the old bitmap to an empty name.
TEST(CounterLoadPicture, LoadsAGoodBitmapAndReportsTheFirstBadOneOnce) {
  namespace fs = std::filesystem;
  const testing::TempFolder temp;
  const fs::path folder = temp.path;
  std::ofstream(folder / "Ge1-2.bmp", std::ios::binary) << "BM\x36\x00";
  std::ofstream(folder / "Ge1-1.bmp", std::ios::binary) << "GIF89a";
  std::ofstream(folder / "Ge2-1.bmp", std::ios::binary) << "B";

  TestGame t;
  t.game.ImagesFolder = folder.string() + "/";
  for (int id : {1, 2, 3}) {
    t.game.Counters[id].OwnName = "Ge";
    t.game.Main.Cnt[id].bitmap = "old";
  }
  CounterLoadPicture(t.game, 1, 2);
  EXPECT_EQ(t.game.Main.Cnt[1].bitmap, (folder / "Ge1-2.bmp").string());
  EXPECT_TRUE(t.ui.shown.empty());

  // Counter 3 has no file: its bitmap is cleared and one critical message names the path that was
  // looked for.
  CounterLoadPicture(t.game, 3, 1);  // missing
  EXPECT_EQ(t.game.Main.Cnt[3].bitmap, "");
  ASSERT_EQ(t.ui.shown.size(), 1u);
  EXPECT_EQ(t.ui.shown[0].kind, MessageKind::Critical);
  EXPECT_EQ(t.ui.shown[0].text, "Cannot load counter picture " + (folder / "Ge3-1.bmp").string());

  // The first failure set CounterPictureFailureShown, so these two failures clear their bitmaps
  // without a further message.
  CounterLoadPicture(t.game, 1, 1);  // not a bitmap
  CounterLoadPicture(t.game, 2, 1);  // too short
  EXPECT_EQ(t.game.Main.Cnt[1].bitmap, "");
  EXPECT_EQ(t.game.Main.Cnt[2].bitmap, "");
  EXPECT_EQ(t.ui.shown.size(), 1u) << "reported once per game";

  // Clearing the flag is what lets the next failure be reported again.
  t.game.CounterPictureFailureShown = false;  // a new game
  CounterLoadPicture(t.game, 3, 1);
  EXPECT_EQ(t.ui.shown.size(), 2u);
}

// What stands in a picture's place instead of a file. `fifo` is the FIFO
// that a check which wrongly waits on it would wait for.
struct PicturePlaceCase {
  const char* name;
  // make builds the thing at picture; only the link case uses the fifo path, as the link's target.
  std::function<void(const std::filesystem::path& picture, const std::filesystem::path& fifo)> make;
};

const PicturePlaceCase kPicturePlaceCases[] = {
    {"FIFO", [](const auto& picture, const auto&) { ASSERT_EQ(mkfifo(picture.c_str(), 0600), 0); }},
    {"folder", [](const auto& picture, const auto&) { std::filesystem::create_directory(picture); }},
    {"link to a FIFO",
     [](const auto& picture, const auto& fifo) {
       ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
       std::filesystem::create_symlink(fifo, picture);
     }},
};

// Anything but a regular file in a picture's place is a missing picture,
// and the check neither waits on a FIFO nor reads a folder. The check runs
// beside the test, so that a check that waits fails the test instead of
// holding it for ever.
TEST(CounterLoadPicture, AnythingButAFileIsAMissingPictureAndNothingWaits) {
  namespace fs = std::filesystem;
  for (const PicturePlaceCase& c : kPicturePlaceCases) {
    SCOPED_TRACE(c.name);
    const testing::TempFolder temp;
    const fs::path folder = temp.path;
    const fs::path picture = folder / "Ge1-1.bmp";
    const fs::path fifo = folder / "elsewhere";
    // An ASSERT_EQ inside make returns only from the lambda, so a failed mkfifo leaves the test
    // running with nothing at picture, and the check below catches that.
    c.make(picture, fifo);
    // Ge2-1.bmp holds just BM and must still load after the failed check, so one bad picture does
    // not spoil the folder.
    std::ofstream(folder / "Ge2-1.bmp", std::ios::binary) << "BM";
    // symlink_status does not follow links, so in the link case the recorded type is the link
    // itself, and the later comparison shows it was neither replaced nor removed.
    const fs::file_type before = fs::symlink_status(picture).type();
    // A make whose check failed ends there, and its case has nothing to test.
    if (before == fs::file_type::not_found) {
      ADD_FAILURE() << "nothing stands in the picture's place";
      continue;
    }

    TestGame t;
    t.game.ImagesFolder = folder.string() + "/";
    for (int id : {1, 2}) {
      t.game.Counters[id].OwnName = "Ge";
      t.game.Main.Cnt[id].bitmap = "old";
    }
    // The load runs on its own thread. If it is not finished within 5 seconds, the test fails and
    // ReleaseReaderOf is called on the picture path so that get can return instead of blocking.
    std::future<void> loading = std::async(std::launch::async, [&t] { CounterLoadPicture(t.game, 1, 1); });
    if (loading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << "the picture check waits";
      ReleaseReaderOf(picture.string());
    }
    loading.get();

    EXPECT_EQ(t.game.Main.Cnt[1].bitmap, "");
    // Each case has a fresh game with the once-per-game flag clear, so exactly one critical
    // message naming the path is expected.
    EXPECT_EQ(t.ui.shown.size(), 1u);
    if (!t.ui.shown.empty()) {
      EXPECT_EQ(t.ui.shown[0].kind, MessageKind::Critical);
      EXPECT_EQ(t.ui.shown[0].text, "Cannot load counter picture " + picture.string());
    }
    // The thing itself is left as it was, and the pictures beside it load.
    EXPECT_EQ(fs::symlink_status(picture).type(), before);
    CounterLoadPicture(t.game, 2, 1);
    EXPECT_EQ(t.game.Main.Cnt[2].bitmap, (folder / "Ge2-1.bmp").string());
  }
}

// Things that give "BM" to a reader at once, though no file stands there:
// a FIFO whose writer has already written it, and a terminal (a character
// device) with it waiting to be read. Each is a missing picture all the
// same. `make` returns the descriptors that keep them so while the check
// runs, or none when the thing cannot be made here.
struct ReadsLikeABitmapCase {
  const char* name;
  std::function<std::vector<int>(const std::filesystem::path& picture)> make;
};

const ReadsLikeABitmapCase kReadsLikeABitmapCases[] = {
    {"FIFO whose writer has written BM",
     [](const std::filesystem::path& picture) -> std::vector<int> {
       if (mkfifo(picture.c_str(), 0600) != 0) return {};
       // Open for reading and writing, it never waits, and keeps what it
       // holds until a reader takes it.
       const int fd = ::open(picture.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
       // A failed open or a short write returns no descriptors, and the case is then counted as
       // not made here.
       if (fd < 0 || ::write(fd, "BM", 2) != 2) return {};
       return {fd};
     }},
    {"link to a terminal with BM typed into it",
     [](const std::filesystem::path& picture) -> std::vector<int> {
       // This opens the master side of a new pseudo-terminal, and the link points to the slave
       // side named by ptsname. What is written to the master waits on the slave as typed input,
       // and the newline ends the line.
       const int typist = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
       if (typist < 0 || ::grantpt(typist) != 0 || ::unlockpt(typist) != 0) return {};
       std::filesystem::create_symlink(::ptsname(typist), picture);
       if (::write(typist, "BM\n", 3) != 3) return {};
       return {typist};
     }},
};

TEST(CounterLoadPicture, WhatReadsLikeABitmapWithoutBeingAFileIsAMissingPicture) {
  namespace fs = std::filesystem;
  // Collects the cases that could not be built, so the others still run and these are reported as
  // skipped at the end.
  std::string notMadeHere;
  for (const ReadsLikeABitmapCase& c : kReadsLikeABitmapCases) {
    SCOPED_TRACE(c.name);
    const testing::TempFolder folder;
    const fs::path picture = folder / "Ge1-1.bmp";
    const std::vector<int> held = c.make(picture);
    if (held.empty()) {
      notMadeHere += (notMadeHere.empty() ? "" : ", ") + std::string(c.name);
      continue;
    }

    TestGame t;
    t.game.ImagesFolder = folder.path + "/";
    t.game.Counters[1].OwnName = "Ge";
    t.game.Main.Cnt[1].bitmap = "old";
    // The check runs on the test's own thread, since each thing already holds BM ready to read;
    // the descriptors that keep it so are closed only afterwards.
    CounterLoadPicture(t.game, 1, 1);
    for (int fd : held) ::close(fd);

    EXPECT_EQ(t.game.Main.Cnt[1].bitmap, "");
    EXPECT_EQ(t.ui.shown.size(), 1u);
    if (t.ui.shown.empty()) continue;
    EXPECT_EQ(t.ui.shown[0].text, "Cannot load counter picture " + picture.string());
  }
  if (!notMadeHere.empty()) GTEST_SKIP() << notMadeHere << " cannot be made here";
}

}  // namespace
}  // namespace veldor
