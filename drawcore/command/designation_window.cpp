// The idle-mode selection: picking elements by click and by a dragged window, the
// reference point of a pick, the highlighted redraw of the selection with its grips,
// the double-click actions, the refresh of the window and the text search mark, and
// the frame every module's command passes through (DesignationWindowClear).
#include <cmath>
#include <cstring>

#include "base_command_ids.h"
#include "coordinates.h"
#include "output_targets.h"
#include "window_cut.h"
#include "db_elem.h"
#include "designation.h"
#include "highlight.h"
#include "identify.h"
#include "line_draw.h"
#include "message_box.h"
#include "point_input.h"
#include "point_state_seam.h"
#include "record_api.h"
#include "record_render.h"
#include "selection_lists.h"
#include "shape_draw.h"
#include "status_line.h"
#include "toolbar_state.h"
#include "undo.h"
#include "window_redraw.h"
#include "user_transform.h"
#include "work_area.h"
#include "../base/context.h"
#include "../render/render.h"
#include "../render/render_state.h"
#include "command.h"
#include "command_upper_hooks.h"
#include "designation_internal.h"

using drawbase::Host;
using drawbase::State;

namespace drawcmd {
namespace {

constexpr double kClickDistance = 1.1920928955078125e-6;
constexpr double kEpsilon = 1.1920928955078125e-07;
constexpr int32_t kSelectionDisplayOffBit = 0x2;
constexpr int32_t kLockedBit = 0x1;
constexpr int32_t kDoubleClickReleaseBits = 0x40 | 0x4000;
constexpr int32_t kEmptyDoubleClickCommand = IDM_BASE_PROJECT_TREE;

enum HookOperation : int32_t {
  kHookIdentify = 1,
  kHookItemAdded = 2,
  kHookReference = 3,
  kHookDraw = 4,
  kHookWindowEnded = 5,
  kHookDoubleClick = 6,
  kHookCommand = 7,
  kHookGripClicked = 8,
};

DesignationState g_Designation;
FloatingCursorState g_Cursor;

bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool IsApplicationKind(uint8_t kind) { return kind >= 101 && kind <= 199; }

double Distance(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

bool InsideDrawingArea(int32_t x, int32_t y) {
  const RECT& r = Host()->WorkAreaRect;
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The nearest of the element's listed grips to the point; false when it has none.
bool NearestGrip(int32_t address, double x, double y, double* out, int32_t* kind) {
  double points[2 * 256];
  int32_t indices[256];
  double main[2];
  GetElemDesignationPoints(address, points, indices, 256, main);
  double best = Distance(x, y, main[0], main[1]);
  out[0] = main[0];
  out[1] = main[1];
  *kind = 0;
  bool found = GetAdressIndentPoint(address, 0, main) != 0;
  for (int32_t i = 0; i < 256 && indices[i] >= 0; ++i) {
    const double d = Distance(x, y, points[2 * i], points[2 * i + 1]);
    if (found && d >= best) continue;
    found = true;
    best = d;
    out[0] = points[2 * i];
    out[1] = points[2 * i + 1];
    *kind = indices[i];
  }
  return found;
}

void PolylineReference(double cx, double cy) {
  const BaseState& s = State();
  int32_t seg = GetIndentPont();
  if (seg < 0) seg = 0;
  if (s.PointCount < 1) {
    SetDesignationReference(cx, cy, 0);
    return;
  }
  if (seg > s.PointCount - 1) seg = s.PointCount - 1;
  const int32_t next = seg + 1 < s.PointCount ? seg + 1 : seg;
  const double d0 = Distance(cx, cy, s.PointList[seg][0], s.PointList[seg][1]);
  const double d1 = Distance(cx, cy, s.PointList[next][0], s.PointList[next][1]);
  const int32_t i = d0 < d1 ? seg : next;
  SetDesignationReference(s.PointList[i][0], s.PointList[i][1], i);
}

void GroupReference(double cx, double cy) {
  double frame[4] = {}, reference[3] = {}, corners[8] = {};
  DbElemFrameGet(frame, reference);
  DbElemCornersGet(corners);
  double best[2] = {reference[0], reference[1]};
  int32_t index = 0;
  if (Distance(cx, cy, reference[0], reference[1]) > kEpsilon) {
    double bestD = Distance(cx, cy, reference[0], reference[1]);
    for (int k = 0; k < 4; ++k) {
      const double d = Distance(cx, cy, corners[2 * k], corners[2 * k + 1]);
      if (d >= bestD) continue;
      bestD = d;
      best[0] = corners[2 * k];
      best[1] = corners[2 * k + 1];
    }
    // A member's own point that lies nearer the click than the frame's.
    const int32_t member = GetIndentJelInDb();
    const uint8_t type = member > 0 ? get_record_type(member) : 0;
    const int32_t groupAddress = get_record_adress(1002);
    if (type == REC_POLYLINE || type == REC_FILLED_POLYLINE || type == REC_TEXT) {
      set_record_adress(member);
      record_data_read(type);
      const BaseState& s = State();
      if (type == REC_TEXT) {
        double p[2];
        int32_t k = 0;
        TextGrips(0, 0, p, &k);
        if (Distance(cx, cy, p[0], p[1]) < bestD) {
          best[0] = p[0];
          best[1] = p[1];
          index = -1;
        }
      } else {
        for (int32_t i = 0; i < s.PointCount; ++i) {
          const double d = Distance(cx, cy, s.PointList[i][0], s.PointList[i][1]);
          if (d >= bestD) continue;
          bestD = d;
          best[0] = s.PointList[i][0];
          best[1] = s.PointList[i][1];
          index = -1;
        }
      }
      set_record_adress(groupAddress);
      record_data_read(REC_GROUP_START);
    }
  }
  SetDesignationReference(best[0], best[1], index);
}

// Space on the grip of a symbol or a group opens the element's dialog; an element it
// rewrote (at the drawing's end) takes the old one's place in the selection.
void GripDialog(uint8_t kind, int32_t address) {
  ReadRecordAdress(address);
  SetIndentJel(address);
  ElementDialogAsk(ElementDialogOrigin::kGrip, kind, address);
}

// The grip under the click starts a move or copy of the selection, or with Space
// the edit of the grip's element.
void GripClicked(int32_t index, int32_t address, bool shift, bool space) {
  if (!space) {
    if (shift) CopySelectionCommand(1);
    else MoveSelectionCommand();
    if (IsPointInputFlag()) GripDragArm();
    return;
  }
  if (index < 0) {
    WarningBeep();
    return;
  }
  switch (get_record_type(address)) {
    case REC_POLYLINE:
      PolylineVertexDrag(address, index, 1);
      break;
    case REC_FILLED_POLYLINE:
      PolylineVertexDrag(address, index, 0);
      break;
    case REC_TEXT:
      TextAnchor(address, index);
      break;
    case REC_ARC:
      ArcGripDrag(address, index, 1);
      break;
    case REC_FILLED_ARC:
      ArcGripDrag(address, index, 0);
      break;
    case REC_ELLIPSE:
      EllipseGripDrag(address, index, 1);
      break;
    case REC_FILLED_ELLIPSE:
      EllipseGripDrag(address, index, 0);
      break;
    case REC_PICTURE:
      PictureCornerDrag(address, index);
      break;
    case REC_GROUP_START: {
      ReadRecordAdress(address);
      if (GetGrafikType() == kDimensionBlockGraphicType) {
        DimensionCommand(8216);
        break;
      }
      if (GetGrafikType() == kTextBlockGraphicType && index == 6) {
        UpperHooks().textBlockFrameDrag(address);
        break;
      }
      GripDialog(REC_GROUP_START, address);
      break;
    }
    case REC_POINT_SYMBOL:
    case REC_SYMBOL:
      GripDialog(get_record_type(address), address);
      break;
    default:
      break;
  }
}

bool HasAttribute(uint8_t kind) {
  switch (kind) {
    case REC_POINT_SYMBOL:
    case REC_SYMBOL:
    case REC_POLYLINE:
    case REC_ARC:
    case REC_ELLIPSE:
    case REC_TEXT:
    case REC_FILLED_POLYLINE:
    case REC_FILLED_ARC:
    case REC_FILLED_ELLIPSE:
      return true;
    default:
      return false;
  }
}

// Space+double click applies the current attribute of the element's kind to it; the
// new record is written before the old one is deleted.
void ApplyCurrentAttribute(uint8_t kind, int32_t address) {
  if (!HasAttribute(kind)) return;
  ReadRecordAdress(address);
  CurrentAttributeToElement(kind);
  if (kind == REC_POINT_SYMBOL || kind == REC_SYMBOL) {
    const double zero = 0.0;
    SetTranszform(0, &zero, &zero, &zero);
  }
  CommandTypeChange();
  set_draw_maszk(1);
  if (record_write(kind) <= 0) {
    WarningBeep();
    return;
  }
  set_record_sign(0, address);
  set_command_arrow();
  WindowRedraw();
}

// Shift+double click takes the element's attribute as the current one.
void TakeOverAttribute(uint8_t kind, int32_t address) {
  if (!HasAttribute(kind)) return;
  ReadRecordAdress(address);
  ElementAttributeToCurrent(kind);
}

}  // namespace

DesignationState& Designation() { return g_Designation; }
FloatingCursorState& FloatingCursor() { return g_Cursor; }
int32_t& FloatingCursorShown() { return g_Cursor.Shown; }

void FloatingCursorUserPoint(double* x, double* y) {
  *x = g_Cursor.UserPos[0];
  *y = g_Cursor.UserPos[1];
}

int32_t SelectionSnapMode() {
  const int32_t mode = State().PointMod;
  if (mode == 4) return 1;
  if (mode == 3) return 0;
  return mode;
}

void WarningBeep() { MessageBeep(MB_ICONEXCLAMATION); }
void DefaultBeep() { MessageBeep(MB_OK); }

void SelectionResetNotify() {
  DesignationElemListaReset();
  SelectionChangedNotify(0);
}

int32_t DrawingEndAddress() {
  DrawingDataAdress(1);
  return get_record_adress(1001);
}

// The points may be the packed base state's point list: they are copied.
bool PolylineClosed(const double (*points)[2], int32_t count) {
  if (count < 2) return false;
  double first[2], last[2];
  std::memcpy(first, points[0], sizeof first);
  std::memcpy(last, points[count - 1], sizeof last);
  return std::fabs(first[0] - last[0]) <= 0.01 && std::fabs(first[1] - last[1]) <= 0.01;
}

void EndSelection() {
  if (IsPointInputFlag()) CommandInProgressEnd();
  DesignationElemListaReset();
  EnabledToolBarAll();
  RefreshScreenGrafiks();
  set_draw_maszk(1);
  DrawFloatingDesignationCursor(g_Cursor.ScreenPos[0], g_Cursor.ScreenPos[1], -1);
}

void GripDialogAfter(uint8_t kind, int32_t address, int32_t end, bool changed, bool selectionEnds) {
  if (!changed) return;
  if (kind == REC_GROUP_START && selectionEnds) {
    SelectionResetNotify();
    RefreshScreenGrafiks();
    return;
  }
  if (get_record_type(end) == kind) ReplaceSelected(kind, address, kind, end);
  RefreshScreenGrafiks();
  DesignationWindowRedraw();
}

void DoubleClickEnd() {
  SelectionResetNotify();
  EnabledToolBarAll();
  RefreshScreenGrafiks();
}

void ReplaceSelected(uint8_t oldKind, int32_t oldAddress, uint8_t newKind, int32_t newAddress) {
  DesignationElemListaDelete(static_cast<int8_t>(oldKind), oldAddress);
  if (newAddress < 0 || get_record_type(newAddress) != newKind) return;
  set_record_adress(newAddress);
  record_data_read(newKind);
  DesignationElemListaAdd(static_cast<int8_t>(newKind), newAddress, 0);
  MadeDesignationElemPoints(newKind);
}

}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT int32_t EditLockCheck(void) {
  const ApplDllVezMu* host = Host();
  if ((host->SystemOptionBits & kLockedBit) && host->EditAllowed == 0) {
    WarningBeep();
    return 1;
  }
  return 0;
}

TARVO_EXPORT int32_t DoubleClickLockCheck(void) {
  if (Host()->SystemOptionBits & kDoubleClickReleaseBits) return 0;
  return EditLockCheck();
}

TARVO_EXPORT void SetSearchMark(int32_t address, const double* corners8) {
  g_Designation.SearchMarkOn = address > 0 && corners8 ? 1 : 0;
  g_Designation.SearchMarkAddress = address;
  if (corners8) std::memcpy(g_Designation.SearchMarkCorners, corners8, sizeof g_Designation.SearchMarkCorners);
}

namespace drawcmd {
void SearchMarkClear() { g_Designation.SearchMarkOn = 0; }
}  // namespace drawcmd

TARVO_EXPORT void DrawSearchMark(void) {
  if (!g_Designation.SearchMarkOn) return;
  const double* c = g_Designation.SearchMarkCorners;
  const double box[10] = {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[0], c[1]};
  LineAttrib line{};
  GetLineAttrib(&line);
  SetLine(&line, 5, box);
  BrushAttrib fill{};
  GetBrushAttrib(&fill);
  fill.kind = 0;
  fill.color = 6;
  SetBrush(&fill);
  ScreenON();
  FillLineDrawScreen();
  SetHighLight();
  const int32_t address = g_Designation.SearchMarkAddress;
  const uint8_t type = address > 0 ? get_record_type(address) : 0;
  if (type == REC_GROUP_START) {
    set_record_adress(address);
    SetIndentJel(address);
    DataBaseElemWiew(0);
  } else if (type != REC_TERMINATOR && type != REC_EMPTY) {
    ReadRecordAdress(address);
    State().ElementTextAttrib.opaque = 0;
    record_wiew(type);
  }
  SetDrawLight();
  ScreenOFF();
}

TARVO_EXPORT void DesignationWindowRedraw(void) {
  ApplDllVezMu* host = Host();
  if (g_Designation.RedrawSuppress || (host->MouseModeBits & kSelectionDisplayOffBit)) return;
  if (GetDesignationElemNumber() > 0) {
    SetHighLight();
    ScreenON();
    const int32_t captureBits = host->CaptureListBits;
    host->CaptureListBits &= ~(0x2 | 0x8 | 0x10);
    uint8_t kind = 0;
    int32_t address = 0;
    while (GetNextDesignationElem(&kind, &address)) {
      if (kind == 0) continue;
      if (kind == REC_GROUP_START) {
        DrawSelectedGroup(address);
      } else if (IsApplicationKind(kind)) {
        uint8_t k = kind;
        int32_t a = address;
        CallApplicationHook(kHookDraw, reinterpret_cast<intptr_t>(&k), reinterpret_cast<intptr_t>(&a), 0);
      } else if (address >= 0 && get_record_type(address) == kind) {
        ReadRecordAdress(address);
        DrawSelectedElem(kind, 1);
      }
    }
    double reference[2];
    int32_t index = -1;
    if (GetDesignationReference(reference, &index)) DrawDesignationPoint(reference[0], reference[1], index, 2);
    host->CaptureListBits = (host->CaptureListBits & ~(0x2 | 0x8 | 0x10)) | (captureBits & (0x2 | 0x8 | 0x10));
    ScreenOFF();
    SetDrawLight();
  }
  DrawSearchMark();
}

TARVO_EXPORT void RefreshScreenGrafiks(void) {
  if (WorkAreaIsMain()) {
    RajzFrissitVirtKeprol();
    return;
  }
  g_Designation.RefreshInProgress = 1;
  set_draw_maszk(1);
  ScreenON();
  drawrender::WindowRedrawBody();
  ScreenOFF();
  g_Cursor.Shown = 0;
  if (!IsPointInputFlag() && WheelOption() && FloatingOption()) {
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(WorkAreaWindow(), &p);
    DrawFloatingDesignationCursor(p.x, p.y, -1);
  }
  g_Designation.RefreshInProgress = 0;
}

TARVO_EXPORT void SetReferenceNearPoint(uint8_t kind) {
  const BaseState& s = State();
  const double cx = s.PointHistory[0], cy = s.PointHistory[1];
  switch (kind) {
    case REC_POINT_SYMBOL:
    case REC_SYMBOL:
      SetDesignationReference(s.SymbolPosition[0], s.SymbolPosition[1], 0);
      return;
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE:
      PolylineReference(cx, cy);
      return;
    case REC_ARC:
    case REC_FILLED_ARC:
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE:
    case REC_PICTURE: {
      double p[2];
      int32_t k = 0;
      int32_t address = 0;
      GetDesignationElemNumber();
      uint8_t each = 0;
      int32_t a = 0;
      while (GetNextDesignationElem(&each, &a)) address = a;
      if (NearestGrip(address, cx, cy, p, &k)) SetDesignationReference(p[0], p[1], k);
      else SetDesignationReference(cx, cy, 0);
      return;
    }
    case REC_TEXT: {
      double p[2];
      int32_t k = 0;
      TextGrips(0, 0, p, &k);
      SetDesignationReference(p[0], p[1], k);
      return;
    }
    case REC_GROUP_START:
      if (GetGrafikType() == kDimensionBlockGraphicType) return;
      GroupReference(cx, cy);
      return;
    default:
      break;
  }
  if (kind >= 101 && kind <= 199) {
    uint8_t k = kind;
    CallApplicationHook(kHookReference, reinterpret_cast<intptr_t>(&k), 0, 0);
    return;
  }
  SetDesignationReference(cx, cy, 0);
}

TARVO_EXPORT void DesignationClick(int32_t position) {
  ApplDllVezMu* host = Host();
  BaseState& s = State();
  const bool shift = KeyHeld(VK_SHIFT), ctrl = KeyHeld(VK_CONTROL), space = KeyHeld(VK_SPACE);
  const int32_t x = static_cast<int16_t>(position & 0xFFFF), y = static_cast<int16_t>((position >> 16) & 0xFFFF);
  if (!host->DrawingPositionRecord) return;
  if (host->MouseModeBits & kSelectionDisplayOffBit) {
    SelectionResetNotify();
    return;
  }
  if (GetDesignationElemNumber() > 0) RefreshScreenGrafiks();
  else DeleteFloatingDesignationCursor();
  if (!InsideDrawingArea(x, y)) {
    if (!shift && !ctrl) SelectionResetNotify();
    EnabledToolBarAll();
    return;
  }
  PointFromSreenToUser(x, y, &s.PointHistory[0], &s.PointHistory[1], SelectionSnapMode());
  if (!ctrl) {
    double gx = s.PointHistory[0], gy = s.PointHistory[1];
    int32_t index = -1, address = -1;
    if (IsNearDesignationPoint(&gx, &gy, host->TrackSize * s.XScale, host->TrackSize * s.YScale, &index, &address)) {
      s.PointHistory[0] = gx;
      s.PointHistory[1] = gy;
      SetDesignationReference(gx, gy, index);
      DesignationWindowRedraw();
      DrawFloatingDesignationCursor(x, y, -1);
      KillTimer(host->MainWindowHandle, kHoverTimer);
      if (EditLockCheck()) return;
      int32_t a = address;
      if (CallApplicationHook(kHookGripClicked, 0, reinterpret_cast<intptr_t>(&a), index) == 1) return;
      GripClicked(index, address, shift, space);
      EnabledToolBarAll();
      return;
    }
  }
  if (!ctrl) drawrender::SetIdentExcludeSelected(1);
  uint8_t kind = 0;
  int32_t address = 0;
  if (CallApplicationHook(kHookIdentify, reinterpret_cast<intptr_t>(&kind), reinterpret_cast<intptr_t>(&address), 0) == 0) {
    kind = IdSearchExistItem();
    address = kind ? GetIndentJel() : 0;
  }
  drawrender::SetIdentExcludeSelected(0);
  if (kind >= 1 && kind <= 249) {
    if (!shift && !ctrl) SelectionResetNotify();
    const int32_t added = DesignationElemListaAdd(static_cast<int8_t>(kind), address, ctrl ? 1 : 0);
    if (added) {
      if (IsApplicationKind(kind)) {
        uint8_t k = kind;
        int32_t a = address;
        CallApplicationHook(kHookItemAdded, reinterpret_cast<intptr_t>(&k), reinterpret_cast<intptr_t>(&a), 0);
      } else {
        MadeDesignationElemPoints(kind);
      }
    }
    if (!ctrl) {
      SetReferenceNearPoint(kind);
    } else {
      double reference[2];
      int32_t index = -1;
      if (GetDesignationReference(reference, &index)) SetDesignationReference(reference[0], reference[1], -1);
    }
    if (ctrl) RefreshScreenGrafiks();
    DesignationWindowRedraw();
  } else if (shift || ctrl || space) {
    WarningBeep();
    DesignationWindowRedraw();
  } else {
    SelectionResetNotify();
  }
  DrawFloatingDesignationCursor(x, y, -1);
  EnabledToolBarAll();
}

TARVO_EXPORT void DesignationDoubleClick(uint32_t keys, int32_t position) {
  (void)position;
  ApplDllVezMu* host = Host();
  g_Designation.SelectionChanged = 1;
  const int32_t count = GetDesignationElemNumber();
  if (count == 0) {
    if (host->ApplicationHook) DefaultBeep();
    else SendMessageA(WorkAreaWindow(), WM_COMMAND, kEmptyDoubleClickCommand, 0);
    return;
  }
  if (count > 1) {
    WarningBeep();
    return;
  }
  const bool shift = (keys & MK_SHIFT) != 0;
  uint8_t kind = 0;
  int32_t address = 0;
  GetNextDesignationElem(&kind, &address);
  if (!shift && DoubleClickLockCheck()) return;
  uint8_t k = kind;
  int32_t a = address;
  const intptr_t answer =
      CallApplicationHook(kHookDoubleClick, reinterpret_cast<intptr_t>(&k), reinterpret_cast<intptr_t>(&a), 0);
  if (answer == 1) return;
  if (answer != -1 && !IsApplicationKind(kind)) {
    const bool space = KeyHeld(VK_SPACE);
    ReadRecordAdress(address);
    SetIndentJel(address);
    if (kind == REC_GROUP_START) {
      // Rebuilding a block belongs to the text services and the dimensioning module;
      // taking a dimension block's style over is the selection's own.
      const bool dimension = GetGrafikType() == kDimensionBlockGraphicType;
      const bool block = dimension || GetGrafikType() == kTextBlockGraphicType;
      if (dimension && shift && !space) {
        DimensionBlockStyleTakeOver();
      } else if (block && (space || shift)) {
        return;
      } else {
        ElementDialogAsk(ElementDialogOrigin::kDoubleClick, kind, address);
        return;
      }
    } else if (kind == REC_PICTURE || (!space && !shift)) {
      ElementDialogAsk(ElementDialogOrigin::kDoubleClick, kind, address);
      return;
    } else if (space) {
      ApplyCurrentAttribute(kind, address);
    } else {
      TakeOverAttribute(kind, address);
    }
  }
  DoubleClickEnd();
}

TARVO_EXPORT void WindowSelectElement(uint8_t kind, const double* c1, const double* c2) {
  const BaseState& s = State();
  auto inside = [&](double x, double y) { return AskPoint(&x, &y, &c1[0], &c1[1], &c2[0], &c2[1]) == 0; };
  bool in = true;
  switch (kind) {
    case REC_POINT_SYMBOL:
    case REC_SYMBOL:
      in = inside(s.SymbolPosition[0], s.SymbolPosition[1]);
      break;
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE:
      for (int32_t i = 0; i < s.PointCount && in; ++i) in = inside(s.PointList[i][0], s.PointList[i][1]);
      break;
    case REC_ARC: {
      double x1 = c1[0], y1 = c1[1], x2 = c2[0], y2 = c2[1];
      in = ArcInWindow(&x1, &y1, &x2, &y2) != 0;
      break;
    }
    case REC_FILLED_ARC: {
      const ArcBlock& a = s.Arc;
      const double cx = (a.x1 + a.x2) / 2, cy = (a.y1 + a.y2) / 2, r = std::fabs(a.x2 - a.x1) / 2;
      in = inside(cx - r, cy - r) && inside(cx + r, cy + r);
      break;
    }
    case REC_TEXT:
      in = inside(s.TextPosition[0], s.TextPosition[1]);
      break;
    case REC_PICTURE:
      in = inside(s.Picture.refX, s.Picture.refY);
      break;
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE: {
      // The outline's vertices, tested on a copy so that the element stays as read.
      BaseState& w = State();
      const int32_t savedCount = w.PointCount;
      MadeLineFromEllipse(0, kind == REC_FILLED_ELLIPSE ? 1 : 0);
      for (int32_t i = 0; i < w.PointCount && in; ++i) in = inside(w.PointList[i][0], w.PointList[i][1]);
      w.PointCount = savedCount;
      break;
    }
    case REC_GROUP_START: {
      double corners[8] = {};
      DbElemCornersGet(corners);
      for (int k = 0; k < 4 && in; ++k) in = inside(corners[2 * k], corners[2 * k + 1]);
      break;
    }
    default:
      return;
  }
  if (!in) return;
  const int32_t address = get_record_adress(1002);
  if (DesignationElemListaAdd(static_cast<int8_t>(kind), address, 0)) MadeDesignationElemPoints(kind);
}

TARVO_EXPORT void DesignationWindowSelect(double x, double y) {
  ApplDllVezMu* host = Host();
  BaseState& s = State();
  const double first[2] = {s.PointHistory[0], s.PointHistory[1]};
  s.PointHistory[0] = x;
  s.PointHistory[1] = y;
  const double second[2] = {x, y};
  if (Distance(first[0], first[1], x, y) <= kClickDistance) return;
  const int32_t skipMode = host->GroupSkipMode;
  host->GroupSkipMode = 2;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t type = next_record(251, 1); type != REC_TERMINATOR; type = next_record(251, 1)) {
    if (type == REC_EMPTY || type == REC_GROUP_END || type == REC_CHARACTERISTIC) continue;
    const int32_t current = get_record_adress(1002);
    record_data_read(type);
    WindowSelectElement(type, first, second);
    set_record_adress(current);
  }
  CallApplicationHook(kHookWindowEnded, 0, 0, 0);
  host->GroupSkipMode = skipMode;
  SetDesignationReference(x, y, -1);
  RefreshScreenGrafiks();
  DesignationWindowRedraw();
  DrawFloatingDesignationCursor(g_Cursor.ScreenPos[0], g_Cursor.ScreenPos[1], -1);
  EnabledToolBarAll();
}
