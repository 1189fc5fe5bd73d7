#include "map/counter_drawing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "data/messages.h"
#include "data/model.h"
#include "map/geometry.h"

namespace veldor {

namespace {

inline constexpr double kStackOffsetLeft = 78.5;
inline constexpr double kStackOffsetTop = 137.5;

bool IsCounterId(int id) { return id >= 1 && id <= kMaxCounter; }

// Looked at for every counter of a game start: two bytes read straight from
// the file, without a stream's set-up. Only a regular file is a picture:
// anything else in its place (a FIFO, a folder, a device) is never read. It
// is opened without waiting, since opening a FIFO waits for a writer that
// may never come, and its type is looked at on the descriptor that is then
// read, so the two bytes come from the very file whose type was looked at.
// The painting opens the file again by its name: this check tells what stood
// there at the game start, not what may stand there later.
bool IsBitmapFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  char magic[2] = {0, 0};
  ssize_t got = 0;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    while (got < 2) {
      const ssize_t n = ::read(fd, magic + got, sizeof magic - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += n;
    }
  }
  ::close(fd);
  return got == 2 && magic[0] == 'B' && magic[1] == 'M';
}

// Puts a marker over a counter's picture, in front.
void MarkerOverPicture(Game& game, Marker& marker, const CounterPicture& picture) {
  marker.Left = picture.Left;
  marker.Top = picture.Top;
  BringToFront(game, marker);
}

// Creates a marker afresh over counter id's picture, in front and visible.
void MarkerCreate(Game& game, Marker& marker, int id) {
  marker = Marker{};
  marker.exists = true;
  MarkerOverPicture(game, marker, game.Main.Cnt[id]);
  marker.Visible = true;
}

}  // namespace

void BringToFront(Game& game, Placement& placement) { placement.z = ++game.Main.zFront; }

void SendToBack(Game& game, Placement& placement) { placement.z = --game.Main.zBack; }

std::string CounterBitmapFile(const Game& game, int id, int step) {
  const std::string& ownName = IsCounterId(id) ? game.Counters[id].OwnName : std::string();
  return game.ImagesFolder + ownName + std::to_string(id) + "-" + std::to_string(step) + ".bmp";
}

void CounterLoadPicture(Game& game, int id, int step) {
  if (!IsCounterId(id)) return;
  const std::string file = CounterBitmapFile(game, id, step);
  if (IsBitmapFile(file)) {
    game.Main.Cnt[id].bitmap = file;
    return;
  }
  // The game goes on with the placeholder; one box per game is enough to
  // tell the player that the images folder is incomplete.
  game.Main.Cnt[id].bitmap.clear();
  if (!game.CounterPictureFailureShown) {
    game.CounterPictureFailureShown = true;
    MessageCritical(game, "Cannot load counter picture " + file);
  }
}

void HexDisplay(Game& game) {
  HexComputePosition(game, game.CurCol, game.CurRow);
  HexRecord& hex = CurrentHex(game);
  int level = 0;
  for (int j = hex.StackCount; j >= 1; --j) {
    const int id = hex.Stack[j];
    if (!IsCounterId(id)) continue;
    CounterPicture& picture = game.Main.Cnt[id];
    picture.Left = game.PosLeft - kStackOffsetLeft * level;
    picture.Top = game.PosTop - kStackOffsetTop * level;
    BringToFront(game, picture);
    const CounterRecord& counter = game.Counters[id];
    if (counter.Moved) {
      MarkerOverPicture(game, game.Main.IsMoved[id], picture);
      game.Main.IsMoved[id].Visible = true;
    }
    if (counter.CombatGrid != kBlank) {
      MarkerOverPicture(game, game.Main.IsCombat[id], picture);
      game.Main.IsCombat[id].Visible = true;
    }
    ++level;
  }
  if (game.CounterSelected && hex.Stack[1] == game.SelCounter && IsCounterId(game.SelCounter)) {
    MarkerOverPicture(game, game.Main.IsSelect, game.Main.Cnt[game.SelCounter]);
  }
}

void SelectMarkerOver(Game& game, int id) {
  if (!IsCounterId(id)) return;
  const CounterPicture& picture = game.Main.Cnt[id];
  Marker& marker = game.Main.IsSelect;
  marker.exists = true;
  marker.container = picture.container;
  marker.side = picture.side;
  MarkerOverPicture(game, marker, picture);
  marker.Visible = true;
}

void CounterSelectTrue(Game& game) {
  SelectMarkerOver(game, game.SelCounter);
  game.CounterSelected = true;
}

void CounterSelectFalse(Game& game) {
  game.Main.IsSelect.Visible = false;
  game.CounterSelected = false;
}

void CounterMoveTrue(Game& game) {
  const int id = game.SelCounter;
  if (!IsCounterId(id)) return;
  MarkerCreate(game, game.Main.IsMoved[id], id);
  game.Counters[id].Moved = true;
}

void CounterMoveFalse(Game& game) {
  const int id = game.SelCounter;
  if (!IsCounterId(id)) return;
  game.Main.IsMoved[id] = Marker{};
  CounterRecord& counter = game.Counters[id];
  counter.Moved = false;
  counter.Grid = counter.StartGrid;
}

void CombatMarkerCreate(Game& game, int id) {
  if (IsCounterId(id)) MarkerCreate(game, game.Main.IsCombat[id], id);
}

void CombatMarkerShow(Game& game, int id) {
  if (IsCounterId(id)) game.Main.IsCombat[id].Visible = true;
}

void CombatMarkerHide(Game& game, int id) {
  if (IsCounterId(id)) game.Main.IsCombat[id].Visible = false;
}

void CombatMarkerDestroy(Game& game, int id) {
  if (IsCounterId(id)) game.Main.IsCombat[id] = Marker{};
}

}  // namespace veldor
