// The Boolean element writer of the cover pages (IEC 61850 entity model layer).
#include "iec/boolean_element_writer.h"

#include <cstddef>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "db_elem_group.h"
#include "frame/module_shell.h"
#include "frame/paste_scale.h"
#include "grafik_record.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "record_render.h"
#include "user_transform.h"

using namespace modulekit;

namespace modulelib {

namespace {
constexpr char kBooleanGroupName[] = "Boolean";
}  // namespace

double BooleanPinElementDraw(const BooleanPieceBlocks& blocks, bool input, int32_t source, int32_t fill) {
  using Draw = void (*)(const BooleanPieceBlocks&, int32_t);
  const Draw inputs[3] = {BooleanPhysicalInputDraw, BooleanGooseInputDraw, BooleanBoardInputDraw};
  const Draw outputs[3] = {BooleanPhysicalOutputDraw, BooleanGooseOutputDraw, BooleanBoardOutputDraw};
  if (source < 0 || source > 2) return 0;
  (input ? inputs : outputs)[source](blocks, fill);
  const BooleanPieceFrame& frame = BooleanLastPiece().frame;
  return input ? frame.left : frame.right;
}

void BooleanPinBlocksAppend(const BooleanPieceBlocks& b, int32_t source) {
  JellDataAppend("Boolean", b.boolean, sizeof b.boolean);
  JellDataAppend("Attrib", b.attrib, sizeof b.attrib);
  if (source == 0) JellDataAppend("Physical", b.physical, sizeof b.physical);
  else if (source == 1) JellDataAppend("Goose", b.goose, sizeof b.goose);
  else JellDataAppend("InBoard", b.inBoard, sizeof b.inBoard);
  // The Connect block: its link state word at 14, the target's field and page at 18 and 24.
  int32_t state = 0;
  int16_t field = 0, page = 0;
  std::memcpy(&state, b.connect + 14, sizeof state);
  std::memcpy(&field, b.connect + 18, sizeof field);
  std::memcpy(&page, b.connect + 24, sizeof page);
  if (state != 0 || (field > 0 && page > 0)) JellDataAppend("Connect", b.connect, sizeof b.connect);
}

void BooleanElementGroupClose(int32_t elementId, int32_t targetElementId) {
  double extent[4] = {};
  if (BaseState* base = ModuleBaseState()) std::memcpy(extent, base->PasteFrame, sizeof extent);
  const double reference[3] = {0, 0, 0};
  DbElemFrameSet(extent, reference);
  DbElemNamesSet(kBooleanGroupName, "", "");
  RecordsToDbElem(kBooleanElementGroupType);
  // The numbers are binary: they go into the formed group's header, not through the names.
  const int32_t target = targetElementId > 0 ? targetElementId : 0;
  rewind_record();
  while (uint8_t record = next_record(254, 1)) {
    if (record != REC_GROUP_START) continue;
    const int32_t address = get_record_adress(1002);
    if (uint8_t* head = address < 0 ? nullptr : set_record_adress(address)) {
      std::memcpy(head + offsetof(DbElemHeader, code2), &elementId, sizeof elementId);
      std::memcpy(head + offsetof(DbElemHeader, code2) + 4, &target, sizeof target);
    }
    break;
  }
}

void PasteBufferPlace(int32_t layer, double x, double y, double angle, int32_t screen) {
  PasteBufferPlaceAs(kBooleanElementGroupType, layer, x, y, angle, screen);
}

void PasteBufferPlaceAs(int32_t graphicType, int32_t layer, double x, double y, double angle, int32_t screen) {
  const PasteScaleKept scales(1.0);
  SetWriteGrafikType(graphicType);
  // The placement puts every record on the active layer: the given layer is the active
  // one while the records go in, so that a group drawn anew stays on its own layer;
  // afterwards new records go on the active layer again, as they did before.
  const int32_t active = ActiveLayerGet();
  SetActiveWriteLayer(layer);
  DrawingDataAdress(0);
  set_draw_maszk(1);
  SetTranszform(0, &x, &y, &angle);
  SetScreenDrawFlag(screen ? 1 : 0);
  if (screen) {
    ScreenON();
    PastePlaceDraw(1, 1, 1);
    ScreenOFF();
    VirtON();
    DrawingDataAdress(0);
    PastePlaceDraw(1, 1, 0);
  } else {
    PastePlaceDraw(1, 1, 1);
  }
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  SetActiveWriteLayer(active);
  DrawingDataAdress(1);
}

}  // namespace modulelib
