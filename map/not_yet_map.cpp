// Placeholders for procedures not written yet; each is removed as soon as
// its real definition exists. Delete this file when it is empty.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <cstdio>
#include <cstdlib>
#include "map/geometry.h"
#include "map/neighbours.h"
#include "map/stacks.h"
#include "map/counter_drawing.h"
#include "map/hex_info.h"
#include "map/side_panel.h"
#include "map/ownership_overlay.h"
#include "rules/reinforcement/box_strips.h"

namespace veldor {

// Writes the procedure's name to standard error and ends the program at once with abort, so no
// caller ever gets control back. Because it is [[noreturn]], the definitions below that return
// bool, int or std::string can end without a return statement.
[[noreturn]] static void NotYet(const char* name) {
  std::fprintf(stderr, "not written yet: %s\n", name);
  std::abort();
}

// Each definition has the signature its header declares and passes NotYet its own name, so the
// message shows which procedure was entered. The parameters are never read, which is why the
// unused-parameter warning is switched off at the top.
void HexComputePosition(Game& game, int col, int row) { NotYet("HexComputePosition"); }
void HexFindFromPoint(Game& game, double x, double y) { NotYet("HexFindFromPoint"); }
void HexFindAdjacent(Game& game, const std::string& OldGrid, int NewCol, int NewRow) { NotYet("HexFindAdjacent"); }
void HexFindZOC(Game& game, int NewCol, int NewRow) { NotYet("HexFindZOC"); }
void HexUpdateNew(Game& game, int NewCol, int NewRow) { NotYet("HexUpdateNew"); }
void HexUpdateOld(Game& game, int LastCol, int LastRow) { NotYet("HexUpdateOld"); }
bool HexControlStackNext(Game& game) { NotYet("HexControlStackNext"); }
int HexControlStackEnd(Game& game) { NotYet("HexControlStackEnd"); }
void BringToFront(Game& game, Placement& placement) { NotYet("BringToFront"); }
void SendToBack(Game& game, Placement& placement) { NotYet("SendToBack"); }
std::string CounterBitmapFile(const Game& game, int id, int step) { NotYet("CounterBitmapFile"); }
void CounterLoadPicture(Game& game, int id, int step) { NotYet("CounterLoadPicture"); }
void HexDisplay(Game& game) { NotYet("HexDisplay"); }
void CounterSelectTrue(Game& game) { NotYet("CounterSelectTrue"); }
void CounterSelectFalse(Game& game) { NotYet("CounterSelectFalse"); }
void CounterMoveTrue(Game& game) { NotYet("CounterMoveTrue"); }
void CounterMoveFalse(Game& game) { NotYet("CounterMoveFalse"); }
void CombatMarkerCreate(Game& game, int id) { NotYet("CombatMarkerCreate"); }
void CombatMarkerShow(Game& game, int id) { NotYet("CombatMarkerShow"); }
void CombatMarkerHide(Game& game, int id) { NotYet("CombatMarkerHide"); }
void CombatMarkerDestroy(Game& game, int id) { NotYet("CombatMarkerDestroy"); }
void SelectMarkerOver(Game& game, int id) { NotYet("SelectMarkerOver"); }
// MapWidget tracks the mouse and calls this on every pointer move, so with this definition the
// first move over the map ends the program.
void MapMouseMove(Game& game, int button, int shift, double x, double y) { NotYet("MapMouseMove"); }
void HexInfo(Game& game) { NotYet("HexInfo"); }
void CounterInfo(Game& game) { NotYet("CounterInfo"); }
void FrameDisplay(Game& game) { NotYet("FrameDisplay"); }
// The box procedures come in pairs, one for Rnf and one for Rep. Here s is the side, 1 or 2, since
// InfoPanel builds one box window per side and BoxWindow passes its side here.
void HSRnfBoxComputeMax(Game& game) { NotYet("HSRnfBoxComputeMax"); }
void HSRepBoxComputeMax(Game& game) { NotYet("HSRepBoxComputeMax"); }
void HSRnfBoxChange(Game& game, int s) { NotYet("HSRnfBoxChange"); }
void HSRepBoxChange(Game& game, int s) { NotYet("HSRepBoxChange"); }
void HSRnfBoxSetValue(Game& game, int s, int value) { NotYet("HSRnfBoxSetValue"); }
void HSRepBoxSetValue(Game& game, int s, int value) { NotYet("HSRepBoxSetValue"); }
void HexOwnerDisplay(Game& game) { NotYet("HexOwnerDisplay"); }
// Reached from BoxStrip::mousePressEvent with the button code, the Shift/Ctrl/Alt code and the
// click position in twips within the strip.
void RnfBoxMouseDown(Game& game, int s, int button, int shift, double x, double y) { NotYet("RnfBoxMouseDown"); }
void RepBoxMouseDown(Game& game, int s, int button, int shift, double x, double y) { NotYet("RepBoxMouseDown"); }
void BoxAppend(Game& game, Box box, int side, int id) { NotYet("BoxAppend"); }
void BoxTakeOut(Game& game, Box box, int side, int slot) { NotYet("BoxTakeOut"); }
void RepAvailDisplay(Game& game) { NotYet("RepAvailDisplay"); }

}  // namespace veldor
