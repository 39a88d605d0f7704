// Command 14646 and the modification of one GOOSE element.
#include "goosemodify/goose_modify_command.h"

#include <algorithm>
#include <cstring>

#include "menu/frontleaf_command_ids.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "coordinates.h"
#include "db_elem_group.h"
#include "frame/dialog_pos.h"
#include "frame/module_shell.h"
#include "iec/goose_graphics.h"
#include "goose/goose_groups.h"
#include "iec/goose_records.h"
#include "goosemodify/modify_area.h"
#include "goosemodify/goose_modify_dialogs.h"
#include "goosemodify/modify_hit.h"
#include "goosemodify/modify_update.h"
#include "highlight.h"
#include "identify.h"
#include "line_draw.h"
#include "message_box.h"
#include "paste_buffer.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kModifyCommand = IDM_FRONTLEAF_GOOSE_MODIFY;
constexpr int32_t kPointPrompt = 2012;
constexpr int kViewAndScreen = 3;

// Where the element stands: origin, angle, layer, and for a bus wire the left and right
// end of its frame in the element's units.
void SessionOfIdentified(int32_t kind) {
  GooseModifySession& s = GooseModifyCurrent();
  s = GooseModifySession{};
  s.kind = kind;
  // The element callback may have walked on into the group.
  DbElemReadAt(GetIndentJel());
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  s.originX = reference[0];
  s.originY = reference[1];
  s.angle = reference[2];
  s.layer = get_record_layer();
  // The frame is kept in the group's own units.
  s.busWireLeft = std::min(frame[0], frame[2]);
  s.busWireRight = std::max(frame[0], frame[2]);
}

void GroupShow(bool highlighted) {
  set_draw_maszk(1);
  if (highlighted) SetHighLight();
  DataBaseElemWiew(kViewAndScreen);
  if (highlighted) SetDrawLight();
}

// The column the user pointed at, marked on the screen.
void SelectedColumnMark(int32_t kind) {
  const int32_t row = GooseModifySelectedRow();
  if (row < 0 || row >= kGooseMaxEntries) return;
  const GooseGraphicsState& g = GooseGraphics();
  const GooseDataSource& source =
      kind == 2 ? g.publisherData.entries[row].source : g.inputData.entries[row].source;
  double width = 0, halfStep = 0;
  GooseEntryColumnWidth(source.dataName, source.attributeName, &width, &halfStep);
  const ModifyRow& r = GooseModify().rows[row];
  if (kind == 2) GoosePublisherEntryMarkDraw(row, r.x, r.y, (width + 2) / 2);
  else GooseInputEntryMarkDraw(row, r.x, r.y, (width + 2) / 2);
}

// What the check found missing is drawn crossed out: the element, its rows.
void InvalidPartsMark(int32_t kind) {
  GooseGraphicsState& g = GooseGraphics();
  const GooseModifyArea& m = GooseModify();
  const bool elementMissing = (m.ModifyStatus & kModifyObjectMissing) != 0;
  if (kind == 4) {
    if (elementMissing || (m.rows[0].flags & kModifyRowLocked)) g.busWire.flags |= kGooseBusWireGrey;
    return;
  }
  if (elementMissing && kind == 2) g.publisher.flags |= kGooseElementCrossed;
  if (elementMissing && kind == 3) g.input.flags |= kGooseElementCrossed;
  const int32_t count = GooseModifyEntryCount(kind == 2 ? g.publisher.entryCount : g.input.entryCount);
  for (int32_t i = 0; i < count; ++i) {
    if (!(m.rows[i].flags & kModifyRowLocked)) continue;
    if (kind == 2) g.publisherData.entries[i].flags |= kGooseEntryCrossed;
    else g.inputData.entries[i].flags |= kGooseEntryCrossed;
  }
}

// The group replaced by one built from its blocks, at the same origin, angle and layer.
void ElementRedraw(int32_t kind) {
  const GooseModifySession& s = GooseModifyCurrent();
  GooseGraphicsState& g = GooseGraphics();
  const GooseGroupSpot spot{s.originX, s.originY, s.angle, s.layer};
  GooseGroupReplace(spot, [kind] { InvalidPartsMark(kind); },
                    [&] {
                      double size[2] = {0, 0};
                      if (kind == 2) GoosePublisherElementCreate(size, false, false);
                      else if (kind == 3) GooseInputElementCreate(g.input, &g.inputData, size, 0, true, false);
                      else GooseBusWireElementWrite(g.busWire, s.busWireRight, s.busWireLeft);
                    });
}

// The bus wire's single entry, as the dialog left it, back into its block.
void BusWireTakesEntry() {
  GooseGraphicsState& g = GooseGraphics();
  const GooseDataSource& e = g.publisherData.entries[0].source;
  GooseBusWireRecord& w = g.busWire;
  w.dataId = e.dataId;
  std::memcpy(w.dataName, e.dataName, sizeof w.dataName);
  std::memcpy(w.dataDescription, e.dataDescription, sizeof w.dataDescription);
  w.controlBlockNodeId = e.controlBlockNodeId;
  w.attributeId = e.attributeId;
  std::memcpy(w.attributeName, e.attributeName, sizeof w.attributeName);
}

// The right end of the element for placing its dialog.
double ElementRight(const GooseModifySession& s) {
  const GooseGraphicsState& g = GooseGraphics();
  if (s.kind == 2) return s.originX + g.publisher.width;
  if (s.kind == 3) return s.originX + g.input.width;
  return s.originX + s.busWireRight;
}

}  // namespace

int32_t ModifyGooseCommandStart() { return GoosePickCommandStart(kModifyCommand, kPointPrompt, ModifyGooseCommandStep); }

int32_t ModifyGooseCommandStep() {
  double point[2] = {};
  int kind = 0;
  if (!GoosePickedElement(kModifyCommand, point, &kind)) return 0;
  if (kind >= 2 && kind <= 4) {
    GooseModifyPoint() = {point[0], point[1]};
    ModifyGooseMessage(ModuleMainWindow(), kind);
    return ModifyGooseCommandStart();
  }
  if (!GoosePickNothingGoesOn()) return 0;
  return ModifyGooseCommandStart();
}

int32_t ModifyGooseMessage(HWND window, int32_t kind) {
  if (kind == 1) {
    set_draw_maszk(1);
    SetHighLight();
    LineDraw(kViewAndScreen);
    SetDrawLight();
    return 0;
  }
  if (kind < 2 || kind > 4) return 0;
  SessionOfIdentified(kind);
  GooseModifyAreaClear();
  const GooseModifySession& s = GooseModifyCurrent();
  const GooseModifyPointAt at = GooseModifyPoint();
  if (kind != 4) GooseModifyColumnsPlace(kind, s.originX, s.originY, at.x, at.y);
  GroupShow(true);
  if (kind != 4) SelectedColumnMark(kind);
  const INT_PTR result = GooseModifyDialogRun(window, kind);
  if (result != IDOK) {
    GroupShow(false);
    return 0;
  }
  if (kind == 3) {
    GooseModifyDatabaseUpdate(window, kind);
    ElementRedraw(kind);
    return static_cast<int32_t>(result);
  }
  if (kind == 4) BusWireTakesEntry();
  ElementRedraw(kind);
  GooseModifyDatabaseUpdate(window, kind);
  return static_cast<int32_t>(result);
}

void GooseModifyDialogPlace(HWND dialog, int32_t dy) {
  const GooseModifySession& s = GooseModifyCurrent();
  double x = std::clamp(GooseModifyPoint().x, s.originX, std::max(s.originX, ElementRight(s)));
  double y = s.originY;
  int32_t px = 0, py = 0;
  PointFromUserToSreen(&x, &y, &px, &py);
  POINT screen{px, py};
  ClientToScreen(ModuleMainWindow(), &screen);
  DialogPlaceNearPoint(dialog, 0, dy, screen.x, screen.y, 0, 0);
}
