// The multi fill (19090): boundary pieces (polylines, arcs, circles) picked one after the
// other are collected as copies in the paste buffer, joined into one outline at their
// nearest ends and shown filled; a piece picked again leaves the outline, the menu's
// delete takes the last one back, and the end writes the filled outline.
#include <cstring>

#include "construction_commands.h"
#include "construction_solvers.h"
#include "db_elem_group.h"
#include "dimens_module.h"
#include "drawing_settings_record.h"
#include "identify.h"
#include "point_input.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "shape_draw.h"
#include "toolbar_state.h"
#include "undo.h"
#include "work_area.h"

using namespace qvdimens;

namespace {

constexpr int32_t kOutlineLimit = 255;

struct MultiFillState {
  Pt outline[256];
  int32_t count = 0;
};

MultiFillState g_Fill;

// The collected pieces: live records of the paste buffer, walked from its start.
template <typename Visit>
void WalkPieces(Visit visit) {
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t != REC_POLYLINE && t != REC_ARC) continue;
    if (!visit(t, get_record_adress(1002))) return;
  }
}

void MultiFillBuildOutline() {
  MultiFillState& f = g_Fill;
  f.count = 0;
  const double scale = Module().host->DrawingSettingsRecord ? Module().host->DrawingSettingsRecord->DrawingScale : 1;
  WalkPieces([&](uint8_t type, int32_t address) {
    set_record_adress(address);
    record_data_read(type);
    static Pt piece[MAX_WORK_POINTS];
    int32_t n = 0;
    LineAttrib a{};
    if (type == REC_POLYLINE) {
      static double xy[2 * MAX_WORK_POINTS];
      GetLine(&a, &n, xy);
      for (int32_t i = 0; i < n && i < MAX_WORK_POINTS; ++i) piece[i] = Pt{xy[2 * i], xy[2 * i + 1]};
    } else {
      double arc8[8];
      GetArc(&a, arc8);
      n = MultiFillArcPoints(arc8, scale, piece);
    }
    // A piece that would make the outline too long stays collected but out of it.
    if (n > 0 && !MultiFillJoin(f.outline, &f.count, piece, n)) MessageBeep(MB_OK);
    return true;
  });
}

// The picked element's copy taken out of the collection, or put in.
void MultiFillToggleElem(uint8_t type) {
  const int32_t index = GetIndentElem();
  LineAttrib attrib{};
  double arc8[8];
  static double xy[2 * MAX_WORK_POINTS];
  int32_t n = 0;
  if (type == REC_POLYLINE) GetLine(&attrib, &n, xy);
  else GetArc(&attrib, arc8);
  DrawingDataAdress(0);
  bool removed = false;
  WalkPieces([&](uint8_t, int32_t address) {
    set_record_adress(address);
    if (GetGrafikType() != index) return true;
    set_record_sign(0, address);
    removed = true;
    return false;
  });
  if (!removed) {
    if (type == REC_POLYLINE) SetLine(&attrib, n, xy);
    else SetArc(&attrib, arc8);
    const int32_t kept = SetWriteGrafikType(index);
    SetWriteLayer(ActiveLayerGet());
    record_write(type);
    SetWriteGrafikType(kept);
  }
}

void MultiFillDeleteLast() {
  int32_t last = -1;
  WalkPieces([&](uint8_t, int32_t address) {
    last = address;
    return true;
  });
  if (last >= 0) set_record_sign(0, last);
}

void OutlineIntoWorkArea() {
  static double xy[2 * 256];
  for (int32_t i = 0; i < g_Fill.count; ++i) {
    xy[2 * i] = g_Fill.outline[i].x;
    xy[2 * i + 1] = g_Fill.outline[i].y;
  }
  const LineAttrib a = State().LineAttribSetting;
  SetLine(&a, g_Fill.count, xy);
  const BrushAttrib b = State().BrushAttribSetting;
  SetBrush(&b);
}

int32_t PickSteps() {
  uint32_t bits = 0x4;
  if (g_Fill.count >= 2) bits |= 0x40000000u | 0x100;
  PressedToolBar(19090);
  ProcessItem(Point, MultiFillRubber, 55, Module().resources, 11);
  ProcessItem(MultiFill, nullptr, 0, nullptr, 0);
  CommandBits(bits);
  return CommandProcessing();
}

}  // namespace

TARVO_EXPORT int32_t MultiFillIni(void) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  DrawingDataAdress(1);
  g_Fill.count = 0;
  ProcessClear();
  return PickSteps();
}

TARVO_EXPORT int32_t MultiFill(void) {
  const uint8_t state = ReadPoint();
  ProcessClear();
  if (state == 1) {
    uint8_t type = 0;
    if (SearchExistItem(REC_POLYLINE)) type = REC_POLYLINE;
    else if (SearchExistItem(REC_ARC)) type = REC_ARC;
    if (type == 0) {
      MessageBeep(MB_OK);
    } else {
      MultiFillToggleElem(type);
      MultiFillBuildOutline();
      DrawingDataAdress(1);
    }
    return PickSteps();
  }
  if (state == 101) {
    DrawingDataAdress(0);
    MultiFillDeleteLast();
    MultiFillBuildOutline();
    DrawingDataAdress(1);
    return PickSteps();
  }
  if (state == 2 && g_Fill.count > 2) {
    OutlineIntoWorkArea();
    SetWriteLayer(ActiveLayerGet());
    set_draw_maszk(1);
    CommandTypeChange();
    record_write(REC_FILLED_POLYLINE);
    FillLineDraw(3);
  }
  ProcessItem(FunctionEnd, nullptr, 114, nullptr, 0);
  DimensModulExit();
  return CommandProcessing();
}

TARVO_EXPORT void MultiFillRubber(int32_t flags) {
  if (g_Fill.count < 3 || (flags & 6) == 6 || (flags & 6) == 0) return;
  OutlineIntoWorkArea();
  if (flags & 2) rubber_no(flags);
  FillLineDraw(1);
}
