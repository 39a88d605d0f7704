// The paste buffer: elements taken from the drawing into it relative to a reference
// point, the database element group copied into it and deleted from the drawing, the
// paste buffer turned in place, previewed and placed back into the drawing. Every loop
// here switches the current record buffer; the drawing buffer is current again when a
// loop ends.
#include "render_hooks.h"
#include "paste_buffer.h"

#include <cmath>
#include <cstring>

#include "coordinates.h"
#include "db_elem.h"
#include "drawing_scale.h"
#include "identify.h"
#include "../base/base_messages.h"
#include "../base/context.h"
#include "../database/database.h"
#include "record_api.h"
#include "record_render.h"
#include "render_internal.h"
#include "render_state.h"
#include "shape_draw.h"
#include "undo.h"
#include "user_transform.h"
#include "window_cut.h"
#include "window_redraw.h"
#include "work_area.h"
#include "render.h"


namespace drawrender {
namespace {

using drawbase::Host;
using drawbase::Live;
using drawbase::State;

// Bits of CaptureListBits that let elements drawn in copy or erase mode feed the
// capture index; the collecting and deleting loops draw without them.
constexpr int32_t kCaptureFeedBits = 0x02 | 0x08 | 0x10;

int32_t g_GroupTake = 0;  // 0 none, 2 a group start just written, 1 its members follow
int32_t g_EnterPending = 0;
int32_t g_EnterSaved = 0;
int32_t g_LayerSummary = -2;
int32_t g_CopiedMark = 0;
double g_CopiedRect[6] = {};
double g_CopiedFrame[8] = {};

// Everything one MadePaste call hands its per-record step.
struct TakeWindow {
  const double *x1, *y1, *x2, *y2;
  double refX, refY;
  int32_t mode;  // as given
  int32_t m;     // reduced
  int32_t target;
};

class CaptureBitsOff {
 public:
  CaptureBitsOff() : saved_(Host()->CaptureListBits) { Host()->CaptureListBits = saved_ & ~kCaptureFeedBits; }
  ~CaptureBitsOff() { Host()->CaptureListBits = saved_; }

 private:
  int32_t saved_;
};

bool ViewTurned() {
  const BaseState& s = State();
  return s.OrthoOn && s.OrthoViewTurned;
}

void SetLevel0(double x, double y, double angle) { SetTranszform(0, &x, &y, &angle); }

void AddToCurrentLevelAngle(double delta) {
  BaseState& s = State();
  UserTransform t = s.Transform;
  const int32_t level = t.level < 0 ? 0 : (t.level > 3 ? 3 : t.level);
  t.entries[level].angle += delta;
  s.Transform = t;
}

DbElemHeader HeaderGet() { return drawdb::GroupHeaderGet(); }
void HeaderPut(const DbElemHeader& h) { drawdb::GroupHeaderPut(h); }

int32_t Identified() { return GetIndentJel(); }

void MakeIdentified(int32_t address) {
  drawdb::SetIdentified(address, 0);
  SetIndentJel(address);
}

void DeleteIdentified(int32_t address) {
  MakeIdentified(address);
  DeleteNextRecord();
}

bool Inside(double x, double y, const TakeWindow& w) { return AskPoint(&x, &y, w.x1, w.y1, w.x2, w.y2) == 0; }

bool WorkPolylineInside(const TakeWindow& w, bool anyVertex) {
  const BaseState& s = State();
  const int32_t stored = s.PointCount;
  const int32_t n = stored < 0 ? 0 : (stored > MAX_WORK_POINTS ? MAX_WORK_POINTS : stored);
  if (n == 0) return false;
  for (int32_t i = 0; i < n; ++i) {
    const bool in = Inside(s.PointList[i][0], s.PointList[i][1], w);
    if (anyVertex && in) return true;
    if (!anyVertex && !in) return false;
  }
  return !anyVertex;
}

bool GroupFrameInside(const double corners[8], const TakeWindow& w) {
  for (int i = 0; i < 4; ++i)
    if (!Inside(corners[2 * i], corners[2 * i + 1], w)) return false;
  return true;
}

bool ProtectedGraphicType(int32_t graphicType) {
  return graphicType == 640000 || graphicType == 641000 || graphicType == 900000;
}

// The walk passes over the group at its current position once; the saved group entry
// word comes back before the following record.
void GroupEnterSetUp() {
  if (!g_EnterPending) g_EnterSaved = Host()->GroupSkipMode;
  g_EnterPending = 1;
  Host()->GroupSkipMode = 2;
}
void GroupEnterUndo() {
  if (!g_EnterPending) return;
  Host()->GroupSkipMode = g_EnterSaved;
  g_EnterPending = 0;
}

uint8_t g_EraseType = 0;
void EraseBody() { record_wiew(g_EraseType); }

bool TakeTest(uint8_t t, const TakeWindow& w) {
  BaseState& s = State();
  switch (t) {
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE:
      if (w.mode == 26) LineTranszformacio();
      return WorkPolylineInside(w, w.m == 6 || w.mode > 10);
    case REC_ARC: {
      double x1 = *w.x1, y1 = *w.y1, x2 = *w.x2, y2 = *w.y2;
      return ArcInWindow(&x1, &y1, &x2, &y2) == 1;
    }
    case REC_FILLED_ARC: {
      const ArcBlock a = s.Arc;
      return Inside(a.x1, a.y1, w) && Inside(a.x2, a.y2, w);
    }
    case REC_POINT_SYMBOL:
    case REC_SYMBOL:
      return Inside(s.SymbolPosition[0], s.SymbolPosition[1], w);
    case REC_TEXT:
      return Inside(s.TextPosition[0], s.TextPosition[1], w);
    case REC_PICTURE: {
      const PictureBlock p = s.Picture;
      return Inside(p.refX, p.refY, w);
    }
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE: {
      const BrushAttrib brush = s.ElementBrushAttrib;
      MadeLineFromEllipse(0, t == REC_FILLED_ELLIPSE ? brush.arcFillMode : 0);
      return WorkPolylineInside(w, false);
    }
    case REC_GROUP_START: {
      const DbElemHeader h = HeaderGet();
      double corners[8];
      std::memcpy(corners, h.corners, sizeof corners);
      if (GroupFrameInside(corners, w)) return true;
      GroupEnterSetUp();
      return false;
    }
    case REC_GROUP_END:
      return g_GroupTake != 0;
    default:
      return false;
  }
}

// One drawing record, read into the work area, taken into the paste buffer when it
// lies in the window; 1 for a taken record (a group end gives 0).
int32_t PasteTakeRecord(uint8_t t, int32_t address, const TakeWindow& w) {
  SetLevel0(-w.refX, -w.refY, 0.0);
  const bool member = Host()->InGroupFlag && t != REC_GROUP_START && t != REC_GROUP_END;
  const bool taken = member ? g_GroupTake != 0 : TakeTest(t, w);
  if (!taken) {
    set_record_adress(address);
    return 0;
  }
  if (w.m == 4 || w.mode == 16) {
    // The symbol is drawn where it lies: under an identity transformation.
    if (t == REC_POINT_SYMBOL || t == REC_SYMBOL) SetLevel0(0.0, 0.0, 0.0);
    g_EraseType = t;
    DrawOnTarget(static_cast<int8_t>(w.target), EraseBody, TargetRule::Plain);
    SetLevel0(-w.refX, -w.refY, 0.0);
    set_record_sign(0, address);
    set_command_arrow();
  }
  if (t == REC_POLYLINE || t == REC_FILLED_POLYLINE) {
    if (w.m < 6) LineTranszformacio();
  } else if (t == REC_GROUP_START) {
    if (w.m < 7) DbReferenciaEsKeretTranszform();
  } else if (w.m < 7) {
    drawdb::TransformWorkAreaByType(t);
  }
  set_record_adress(address);
  PasteLayerSummaryAdd(get_record_layer());
  DrawingDataAdress(0);
  if (w.mode == 0 && ViewTurned() && t != REC_GROUP_START && t != REC_GROUP_END) {
    SetLevel0(0.0, 0.0, State().OrthoAngle);
    drawdb::TransformWorkAreaByType(t);
    record_write(t);
    SetLevel0(-w.refX, -w.refY, 0.0);
  } else {
    record_write(t);
  }
  DrawingDataAdress(1);
  if (t == REC_GROUP_START) g_GroupTake = 2;
  if (t == REC_GROUP_END) g_GroupTake = 0;
  set_record_adress(address);
  return t == REC_GROUP_END ? 0 : 1;
}

using CutRoutine = void (*)(int32_t, double*, double*, double*, double*, double*, double*);

CutRoutine CutRoutineOf(uint8_t t) {
  switch (t) {
    case REC_POLYLINE: return CutPolyline;
    case REC_FILLED_POLYLINE: return CutFilledPolyline;
    case REC_ARC: return CutArc;
    case REC_FILLED_ARC: return CutFilledArc;
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE: return CutEllipse;
    case REC_TEXT: return CutText;
    case REC_POINT_SYMBOL:
    case REC_SYMBOL: return CutSymbol;
    case REC_PICTURE: return CutPicture;
    default: return nullptr;
  }
}

// One drawing record handed to the cutting routine of its type.
void PasteCutRecord(uint8_t t, double* x1, double* y1, double* x2, double* y2, double* refX, double* refY) {
  SetLevel0(-*refX, -*refY, 0.0);
  const int32_t type = t;
  switch (t) {
    case REC_GROUP_END:
      if (!drawdb::CutGroupTaken()) return;
      PasteLayerSummaryAdd(get_record_layer());
      DrawingDataAdress(0);
      record_write(REC_GROUP_END);
      DrawingDataAdress(1);
      drawdb::CutGroupEnd();
      return;
    case REC_GROUP_START:
      if (drawdb::CutGroupTaken()) drawdb::CutGroupEnd();
      CutGroupStart(type, x1, y1, x2, y2, refX, refY);
      return;
    default:
      break;
  }
  if (const CutRoutine cut = CutRoutineOf(t)) {
    cut(type, x1, y1, x2, y2, refX, refY);
    return;
  }
  // Characteristic records of a taken group go with it, so that the group keeps its
  // length.
  if (drawdb::CutGroupTaken()) drawdb::CutWriteWhole(t, *refX, *refY);
}

// Walks the current buffer from its start with the kind until the record at the
// address is current; false when the walk ends first.
bool WalkTo(int32_t kind, int32_t address) {
  rewind_record();
  for (uint8_t t = next_record(kind, 1); t != REC_TERMINATOR; t = next_record(kind, 1))
    if (get_record_adress(1002) == address) return true;
  return false;
}

void ShowRecord(uint8_t t, int32_t mode) {
  if (t == REC_GROUP_START || t == REC_GROUP_END || t == REC_CHARACTERISTIC) return;
  const bool polyline = t == REC_POLYLINE || t == REC_FILLED_POLYLINE;
  if (mode == 1 || mode == 10) {
    RecordPlaceView(t, 1, 0);
  } else if (polyline && mode == 6) {
    RecordPlaceView(t, 6, 0);
  } else if (polyline && mode > 5) {
    record_wiew(t);
  } else {
    RecordPlaceView(t, 2, 0);
  }
}

// The preview of one paste record: placed like RecordPlaceView without writing, and
// drawn whatever the screen-draw flag says.
void PasteRecordView(uint8_t t, int32_t mode) {
  const int32_t savedFlag = g_ScreenDrawFlag;
  g_ScreenDrawFlag = 1;
  ShowRecord(t, mode);
  g_ScreenDrawFlag = savedFlag;
}

int32_t PlaceLoop(int32_t mask, int32_t mode, int32_t write, bool keepLayer) {
  set_draw_maszk(mask);
  DrawingDataAdress(0);
  const int32_t placeMode = keepLayer ? mode : (mode == 20 ? 1 : (mode == 12 ? 2 : mode));
  const bool turnBack = keepLayer ? (mode == 1 && write) : ((mode == 1 || mode == 20) && write);
  if (turnBack && ViewTurned()) AddToCurrentLevelAngle(-State().OrthoAngle);
  const int32_t active = ActiveLayerGet();
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != REC_TERMINATOR; t = next_record(252, 1)) {
    if (t == REC_EMPTY) continue;
    record_data_read(t);
    if (!keepLayer) {
      if (mode == 1) SetWriteLayer(active);
      else if (mode == 20 || mode == 12) SetWriteLayer_KeepGType(active);
    }
    const int32_t refused = RecordPlaceView(t, placeMode, write);
    if (refused) return refused;
  }
  return 0;
}

}  // namespace


int32_t PasteLayerSummary() { return g_LayerSummary; }

void PasteLayerSummaryAdd(int32_t layer) {
  if (g_LayerSummary == -2) g_LayerSummary = layer;
  else if (g_LayerSummary != layer) g_LayerSummary = -1;
}

int32_t CopiedGroupMark() { return g_CopiedMark; }
void CopiedGroupMarkClear() { g_CopiedMark = 0; }
void CopiedGroupRect(double out6[6]) { std::memcpy(out6, g_CopiedRect, sizeof g_CopiedRect); }
void CopiedGroupFrame(double out8[8]) { std::memcpy(out8, g_CopiedFrame, sizeof g_CopiedFrame); }

}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT void MadePaste(double* x1, double* y1, double* x2, double* y2, double* ref_x, double* ref_y,
                            int32_t mode, int32_t target) {
  int32_t m = mode > 10 ? mode - 10 : mode;
  if (mode == 26) m = 6;
  const TakeWindow w{x1, y1, x2, y2, *ref_x, *ref_y, mode, m, target};
  {
    CaptureBitsOff bits;
    drawrender::UpperHooks().modificationListReset();
    g_GroupTake = 0;
    g_LayerSummary = -2;
    const int32_t kind = mode <= 10 ? 251 : 252;
    bool beeped = false;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(kind, 1); t != REC_TERMINATOR; t = next_record(kind, 1)) {
      GroupEnterUndo();
      if (t == REC_EMPTY) continue;
      const int32_t address = get_record_adress(1002);
      if (t == REC_GROUP_START && Host()->InGroupFlag > 1) {
        GroupEnterSetUp();
        continue;
      }
      record_data_read(t);
      set_record_adress(address);
      if (m == 4 && ProtectedGraphicType(GetGrafikType())) {
        if (t == REC_GROUP_START) {
          const DbElemHeader h = HeaderGet();
          double corners[8];
          std::memcpy(corners, h.corners, sizeof corners);
          if (!beeped && GroupFrameInside(corners, w)) {
            MessageBeep(0);
            beeped = true;
          }
          // Its members are protected with it: the walk passes over the whole group.
          GroupEnterSetUp();
        }
        continue;
      }
      const bool member = g_GroupTake == 1 && t != REC_GROUP_START;
      const int32_t taken = PasteTakeRecord(t, address, w);
      if (taken && !member) {
        if (m == 0 || m == 2) drawrender::UpperHooks().modificationMark(address, 0, 0, 0);
        else if (m == 3 || m == 5 || m == 6) drawrender::UpperHooks().modificationMark(address, 2, 0, 0);
      }
      if (g_GroupTake == 2) g_GroupTake = 1;
    }
    GroupEnterUndo();
  }
  PtEkpWindowRedraw();
}

TARVO_EXPORT void MadePasteCut(double* x1, double* y1, double* x2, double* y2, double* ref_x, double* ref_y) {
  {
    CaptureBitsOff bits;
    drawdb::CutWindowSet(*x1, *y1, *x2, *y2, *ref_x, *ref_y);
    drawdb::CutGroupStateReset();
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(251, 1); t != REC_TERMINATOR; t = next_record(251, 1)) {
      if (drawdb::CutGroupSkipped()) drawdb::CutGroupEnd();
      if (t == REC_EMPTY) continue;
      const int32_t address = get_record_adress(1002);
      record_data_read(t);
      set_record_adress(address);
      PasteCutRecord(t, x1, y1, x2, y2, ref_x, ref_y);
      DrawingDataAdress(1);
      set_record_adress(address);
    }
    if (drawdb::CutGroupSkipped() || drawdb::CutGroupTaken()) drawdb::CutGroupEnd();
  }
  PtEkpWindowRedraw();
}

TARVO_EXPORT void DrawFromDrawToPaste(void) {
  rewind_record();
  for (uint8_t t = next_record(251, 1); t != REC_TERMINATOR; t = next_record(251, 1)) {
    if (t == REC_EMPTY) continue;
    const int32_t address = get_record_adress(1002);
    record_data_read(t);
    drawdb::TransformWorkAreaByType(t);
    PasteRecordAppend(t);
    DrawingDataAdress(1);
    set_record_adress(address);
  }
  DrawingDataAdress(1);
}

TARVO_EXPORT void DbEFromDrawToPaste(void) {
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  DrawingDataAdress(1);
  const int32_t start = Identified();
  if (get_record_type(start) != REC_GROUP_START) return;
  set_record_adress(start);
  record_data_read(REC_GROUP_START);
  DbElemHeader h = HeaderGet();
  SetLevel0(-h.reference[0], -h.reference[1], 0.0);
  for (int i = 0; i < 4; ++i) g_CopiedRect[i] = h.frame[i];
  g_CopiedRect[4] = g_CopiedRect[5] = 0.0;
  h.reference[0] = 0.0;
  h.reference[1] = 0.0;
  HeaderPut(h);
  DbKeretTranszform();
  DrawingDataAdress(0);
  record_write(REC_GROUP_START);
  DrawingDataAdress(1);
  g_CopiedMark = 1;
  h = HeaderGet();
  std::memcpy(g_CopiedFrame, h.corners, sizeof g_CopiedFrame);

  // The group is walked into, never passed over as a whole.
  const int32_t skipMode = Host()->GroupSkipMode;
  Host()->GroupSkipMode = 0;
  if (WalkTo(251, start)) {
    for (uint8_t t = next_record(251, 1); t != REC_TERMINATOR; t = next_record(251, 1)) {
      if (t == REC_EMPTY) continue;
      const int32_t address = get_record_adress(1002);
      record_data_read(t);
      drawdb::TransformWorkAreaByType(t);
      DrawingDataAdress(0);
      record_write(t);
      DrawingDataAdress(1);
      set_record_adress(address);
      if (t == REC_GROUP_END) break;
    }
  }
  Host()->GroupSkipMode = skipMode;
  Host()->PastePlaceState = 1;
}

TARVO_EXPORT void DbEDelFromDraw(int32_t kind) {
  DrawingDataAdress(1);
  const int32_t start = Identified();
  if (get_record_type(start) != REC_GROUP_START) return;
  const int32_t skipMode = Host()->GroupSkipMode;
  Host()->GroupSkipMode = 0;
  if (WalkTo(kind, start)) {
    CaptureBitsOff bits;
    DeleteIdentified(start);
    set_record_adress(start);
    for (uint8_t t = next_record(kind, 1); t != REC_TERMINATOR; t = next_record(kind, 1)) {
      if (t == REC_EMPTY) continue;
      const int32_t address = get_record_adress(1002);
      DeleteIdentified(address);
      DrawingDataAdress(1);
      set_record_adress(address);
      if (t == REC_GROUP_END) break;
    }
  }
  Host()->GroupSkipMode = skipMode;
  if (QueryCaptureRecordMode()) PtEkpWindowRedraw();
}

TARVO_EXPORT void PasteRotate(double x, double y, double angle) {
  DrawingDataAdress(0);
  SetLevel0(x, y, angle);
  const int32_t end = get_record_adress(1001);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != REC_TERMINATOR; t = next_record(252, 1)) {
    const int32_t address = get_record_adress(1002);
    if (address >= end) break;
    if (t == REC_EMPTY) continue;
    record_data_read(t);
    if (t == REC_GROUP_START) {
      DbKeretTranszform();
      DbElemHeader h = HeaderGet();
      h.reference[0] = x;
      h.reference[1] = y;
      h.angle = angle;
      HeaderPut(h);
    } else {
      drawdb::TransformWorkAreaByType(t);
    }
    record_write(t);
    set_record_sign(0, address);
    set_record_adress(address);
  }
  grafik_data_order();
  DrawingDataAdress(1);
}

namespace drawrender {
namespace {

// The first group start of the current buffer, -1 when it holds none.
int32_t FirstGroupStart() {
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != REC_TERMINATOR; t = next_record(252, 1))
    if (t == REC_GROUP_START) return get_record_adress(1002);
  return -1;
}

}  // namespace
}  // namespace drawrender

// The elements of a group in the paste buffer were built again, turned or moved: the
// group record still holds the extent and length they had. The group is written again
// around them (the records are copied behind the new group start and the buffer
// compacted, as every rewrite of this buffer does), with its name, items, reference,
// graphic type and layer kept.
TARVO_EXPORT void GroupRecordRebuild(void) {
  DrawingDataAdress(0);
  ApplDllVezMu* host = Host();
  const int32_t skipMode = host->GroupSkipMode;
  host->GroupSkipMode = 0;
  const int32_t start = FirstGroupStart();
  if (start >= 0) {
    // The extent first: its walk reads every record, the group start into the header.
    double lo[2] = {}, hi[2] = {};
    const bool extent = drawdb::DrawingExtent(lo, hi, 10, nullptr) != 0;
    DrawingDataAdress(0);
    set_record_adress(start);
    record_data_read(REC_GROUP_START);
    const int32_t graphicType = GetGrafikType();
    const uint8_t layer = get_record_layer();
    if (extent) {
      const double frame[4] = {lo[0], lo[1], hi[0], hi[1]};
      DbElemFrameSet(frame, nullptr);
    }
    RecordsToDbElem(graphicType);
    // The new group start was written on the layer of the member read last.
    const int32_t rebuilt = FirstGroupStart();
    if (rebuilt >= 0) {
      set_record_adress(rebuilt);
      uint8_t renumbered[256] = {};
      renumbered[get_record_layer()] = layer;
      drawdb::CurrentRecordLayerRenumber(renumbered);
      rewind_record();
    }
  }
  host->GroupSkipMode = skipMode;
  host->InGroupFlag = 0;
  DrawingDataAdress(1);
}

TARVO_EXPORT void PasteRedraw(int32_t mask, int32_t mode, int32_t kind) {
  set_draw_maszk(mask);
  const bool turned = ViewTurned();
  const double viewAngle = State().OrthoAngle;
  if ((mode == 1 || mode == 10) && turned) AddToCurrentLevelAngle(-viewAngle);
  const bool pasteWasCurrent = DrawingDataAdressExt(nullptr, 0) == GetPasteDataAdress();
  DrawingDataAdress(0);
  rewind_record();
  for (uint8_t t = next_record(kind, 1); t != REC_TERMINATOR; t = next_record(kind, 1)) {
    if (t == REC_EMPTY) continue;
    const int32_t address = get_record_adress(1002);
    record_data_read(t);
    PasteRecordView(t, mode);
    DrawingDataAdress(0);
    set_record_adress(address);
  }
  if (!pasteWasCurrent) DrawingDataAdress(1);
  if (mode == 10 && turned) AddToCurrentLevelAngle(viewAngle);
}

TARVO_EXPORT int32_t PastePlaceDraw(int32_t mask, int32_t mode, int32_t write) {
  return PlaceLoop(mask, mode, write, false);
}

TARVO_EXPORT int32_t PastePlaceDraw_KeepLayer(int32_t mask, int32_t mode, int32_t write) {
  return PlaceLoop(mask, mode, write, true);
}

TARVO_EXPORT void BlockSaveWindowRefresh(void) {
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  DrawingDataAdress(1);
  double window[6];
  drawdb::CutWindowGet(window, nullptr);
  MadePasteCut(window, window + 1, window + 2, window + 3, window + 4, window + 5);
}
