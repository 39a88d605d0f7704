// Vertex edits of existing polylines: move, insert and delete a vertex, continue a
// polyline from its last point; and the regular polygon of the polygon dialog, placed
// by its centre one per click. Every edit is one undo step and writes the changed
// polyline before the old one goes, so a full buffer loses nothing.
#include "polyline_edit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "designation.h"
#include "../base/context.h"
#include "attribute_dialogs.h"
#include "fill_dialogs.h"
#include "base_utils.h"
#include "construction_common.h"
#include "db_elem.h"
#include "drawing_commands.h"
#include "highlight.h"
#include "identify.h"
#include "line_draw.h"
#include "measurement.h"
#include "message_box.h"
#include "output_targets.h"
#include "point_input.h"
#include "point_mouse.h"
#include "record_api.h"
#include "record_render.h"
#include "rubber_bands.h"
#include "shape_builders.h"
#include "shape_draw.h"
#include "spin_buttons.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "work_area.h"
#include "command.h"

using drawbase::Host;
using drawbase::State;
using namespace drawcmd;

namespace {

constexpr int32_t kPickFlag = 11;
constexpr int32_t kMoveId = 503, kInsertId = 504, kContinueId = 505, kDeleteId = 506, kFreeId = 509;
constexpr int32_t kPolygonId = 513;

int32_t g_Record = 0;       // the picked polyline
int32_t g_Vertex = 0;       // the vertex or segment index
char g_VertexKind = 0;      // 'A'..'D' of a move
int32_t g_InitialCount = 0; // the picked polyline's count when 505 started
double g_Neighbours[2][2] = {};
int32_t g_NeighbourCount = 0;
double g_RubberOld[2] = {};

const double* Entered() { return &State().PointHistory[0]; }

void Restart(int32_t commandId);

// The common pick: a polyline at the entered point, else a beep and a new pick.
bool PickPolyline(int32_t commandId, PolyPoints* line) {
  if (!PointStatusGiven()) {
    ProcessClear();
    return false;
  }
  if (!SearchExistItem(REC_POLYLINE)) {
    MessageBeep(MB_OK);
    Restart(commandId);
    return false;
  }
  g_Record = GetIndentJel();
  *line = ReadPolyline(g_Record);
  return true;
}

// The picked polyline highlighted on the window only: the virtual display keeps its
// own colours for the redraw that ends the edit.
void Highlight(const PolyPoints& line) {
  SetLine(&line.attrib, line.Count(), line.xy.data());
  SetHighLight();
  LineDraw(1);
  SetDrawLight();
}

bool Replace(const PolyPoints& line) {
  EditPart part;
  part.line = line;
  return ReplaceRecords({g_Record}, {part});
}

void ArmPick(int32_t commandId, int32_t prompt) {
  ProcessClear();
  PressedToolBar(commandId);
  ProcessItem(Point, nullptr, prompt, nullptr, kPickFlag);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
}

int32_t MovePick();
int32_t MoveDone();
int32_t InsertPick();
int32_t InsertDone();
int32_t DeleteDone();
int32_t FreeDone();
int32_t ContinuePick();
int32_t ContinueLoop();

void SetUp(int32_t commandId) {
  switch (commandId) {
    case kMoveId:
      ArmPick(commandId, 108);
      ProcessItem(MovePick, nullptr, 0, nullptr, 0);
      ProcessItem(Point, RubberTwoSegments, 109, nullptr, 0);
      ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
      ProcessItem(MoveDone, nullptr, 0, nullptr, 0);
      Host()->CommandMenuBits |= 1;
      break;
    case kInsertId:
      ArmPick(commandId, 96);
      ProcessItem(InsertPick, nullptr, 0, nullptr, 0);
      ProcessItem(Point, RubberTwoSegments, 97, nullptr, 0);
      ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
      ProcessItem(InsertDone, nullptr, 0, nullptr, 0);
      Host()->CommandMenuBits |= 1;
      break;
    case kDeleteId:
      ArmPick(commandId, 107);
      ProcessItem(DeleteDone, nullptr, 0, nullptr, 0);
      break;
    case kFreeId:
      ProcessClear();
      PressedToolBar(commandId);
      ProcessItem(Point, nullptr, 102, nullptr, 0);
      ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
      ProcessItem(FreeDone, nullptr, 0, nullptr, 0);
      break;
    case kContinueId:
      ArmPick(commandId, 120);
      ProcessItem(ContinuePick, nullptr, 0, nullptr, 0);
      break;
    default:
      break;
  }
}

void Restart(int32_t commandId) {
  SetUp(commandId);
  CommandProcessing();
}

int32_t MovePick() {
  PolyPoints line;
  if (!PickPolyline(kMoveId, &line)) return 0;
  const int32_t n = line.Count();
  const int32_t c = NearestVertex(line, Entered());
  g_Vertex = c;
  const bool closed = PolylineClosed(line);
  g_NeighbourCount = 0;
  auto neighbour = [&](int32_t k) {
    std::memcpy(g_Neighbours[g_NeighbourCount++], line.At(k), 16);
  };
  if (c > 0 && c < n - 1) {
    g_VertexKind = 'A';
    neighbour(c - 1), neighbour(c + 1);
  } else if (closed && n > 2) {
    g_VertexKind = 'B';
    neighbour(1), neighbour(n - 2);
  } else if (c == 0) {
    g_VertexKind = 'C';
    neighbour(1);
  } else {
    g_VertexKind = 'D';
    neighbour(n - 2);
  }
  Highlight(line);
  return CommandProcessing();
}

int32_t MoveDone() {
  if (!PointStatusGiven() || EditLockCheck()) return ProcessClear();
  PolyPoints line = ReadPolyline(g_Record);
  const int32_t n = line.Count();
  const double* p = Entered();
  switch (g_VertexKind) {
    case 'A': case 'C': case 'D':
      if (g_Vertex < n) std::memcpy(&line.xy[2 * g_Vertex], p, 16);
      break;
    case 'B':
      std::memcpy(&line.xy[0], p, 16);
      std::memcpy(&line.xy[2 * (n - 1)], p, 16);
      break;
    default:
      MessageBeep(MB_OK);
      Restart(kMoveId);
      return 0;
  }
  Replace(line);
  Restart(kMoveId);
  return 0;
}

int32_t InsertPick() {
  PolyPoints line;
  if (!PickPolyline(kInsertId, &line)) return 0;
  int32_t segment = GetIndentPont();
  if (segment < 0 || segment >= line.Count() - 1) segment = 0;
  g_Vertex = segment;
  g_NeighbourCount = 0;
  std::memcpy(g_Neighbours[g_NeighbourCount++], line.At(segment), 16);
  std::memcpy(g_Neighbours[g_NeighbourCount++], line.At(segment + 1), 16);
  Highlight(line);
  return CommandProcessing();
}

int32_t InsertDone() {
  if (!PointStatusGiven() || EditLockCheck()) return ProcessClear();
  PolyPoints line = ReadPolyline(g_Record);
  // One more point than a record holds would wrap its count byte: refused.
  if (line.Count() >= kRecordPointLimit) {
    MessageBeep(MB_ICONEXCLAMATION);
    Restart(kInsertId);
    return 0;
  }
  const double* p = Entered();
  line.xy.insert(line.xy.begin() + 2 * (g_Vertex + 1), p, p + 2);
  Replace(line);
  Restart(kInsertId);
  return 0;
}

int32_t DeleteDone() {
  PolyPoints line;
  if (!PickPolyline(kDeleteId, &line)) return 0;
  if (EditLockCheck()) return ProcessClear();
  const bool closed = PolylineClosed(line);
  const int32_t c = NearestVertex(line, Entered());
  line.xy.erase(line.xy.begin() + 2 * c, line.xy.begin() + 2 * c + 2);
  const int32_t n = line.Count();
  if (closed && n >= 2) std::memcpy(&line.xy[2 * (n - 1)], line.At(0), 16);
  Replace(line);
  Restart(kDeleteId);
  return 0;
}

int32_t FreeDone() {
  if (!PointStatusGiven()) return ProcessClear();
  Restart(kFreeId);
  return 0;
}

// --- command 505 ---

void ContinueArmLoop() {
  ProcessClear();
  PressedToolBar(kContinueId);
  const bool empty = State().InputPointCount <= 0;
  ProcessItem(Point, empty ? nullptr : rubber_single_line, empty ? 3 : 4, nullptr, 0);
  ProcessItem(ContinueLoop, nullptr, 0, nullptr, 0);
  ApplDllVezMu* host = Host();
  host->CommandMenuBits |= static_cast<int32_t>(0x80000001u);
  if (!empty) host->InteractionBits |= 0x10;
}

int32_t ContinuePick() {
  PolyPoints line;
  if (!PickPolyline(kContinueId, &line)) return 0;
  BaseState& s = State();
  const int32_t n = std::min(line.Count(), MAX_WORK_POINTS);
  std::memcpy(s.InputPointList, line.xy.data(), static_cast<size_t>(n) * 16);
  s.InputPointCount = n;
  g_InitialCount = n;
  s.LineAttribSetting = line.attrib;
  std::memcpy(&s.PointHistory[0], line.At(n - 1), 16);
  Highlight(line);
  ContinueArmLoop();
  return CommandProcessing();
}

// The list as the changed polyline: written before the old record goes.
void ContinueFinish() {
  BaseState& s = State();
  const int32_t n = std::clamp(+s.InputPointCount, 0, kRecordPointLimit);
  SetWriteLayer(ActiveLayerGet());
  // A list of one point leaves no polyline: the old one goes.
  if (!EditLockCheck()) {
    EditPart part;
    part.line.attrib = s.LineAttribSetting;
    part.line.xy.assign(&s.InputPointList[0][0], &s.InputPointList[0][0] + 2 * n);
    ReplaceRecords({g_Record}, {part});
  }
  ClearInputPointList();
  Restart(kContinueId);
}

void ContinueAbandon() {
  // The old record stays; it is drawn again over the unfinished line.
  ClearInputPointList();
  RajzFrissitVirtKeprol();
}

void ContinueCancel() {
  ContinueAbandon();
  BoxMessage(114);
  ProcessClear();
}

void CloseList() {
  BaseState& s = State();
  const int32_t n = s.InputPointCount;
  if (n < 2 || n >= MAX_WORK_POINTS) return;
  s.InputPointList[n][0] = s.InputPointList[0][0];
  s.InputPointList[n][1] = s.InputPointList[0][1];
  s.InputPointCount = n + 1;
}

// "BoxLineEnd" of the continued polyline: the last point removed or given back (up to
// the picked polyline's own points), the line attribute changed, or how to go on.
constexpr int32_t kRemoveLast = 1005, kRestoreLast = 1006, kLineAttrib = 2100;
POINT g_EndBoxAt{};
bool g_EndBoxPlaced = false;

void ContinueRedraw() {
  RajzFrissitVirtKeprol();
  BaseState& s = State();
  if (s.InputPointCount < 2) return;
  SetLine(&s.LineAttribSetting, s.InputPointCount, &s.InputPointList[0][0]);
  set_draw_maszk(1);
  LineDraw(1);
}

void EndBoxButtons(HWND d) {
  const int32_t n = State().InputPointCount;
  EnableWindow(GetDlgItem(d, 1102), n > 2);
  EnableWindow(GetDlgItem(d, 1104), n > 2);
  EnableWindow(GetDlgItem(d, 1105), n > 1);
  EnableWindow(GetDlgItem(d, kRemoveLast), n > 2);
  EnableWindow(GetDlgItem(d, kRestoreLast), n < g_InitialCount);
}

INT_PTR CALLBACK ContinueEndBoxProc(HWND d, UINT message, WPARAM wParam, LPARAM) {
  BaseState& s = State();
  switch (message) {
    case WM_INITDIALOG:
      PointDialogPlace(d, g_EndBoxPlaced, g_EndBoxAt, 8, POINT{0, 0}, IDCANCEL);
      EndBoxButtons(d);
      return TRUE;
    case WM_HELP:
      ConstructionHelp(201);
      return TRUE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      switch (id) {
        case kRemoveLast:
          if (s.InputPointCount > 2) --s.InputPointCount;
          ContinueRedraw();
          EndBoxButtons(d);
          return TRUE;
        case kRestoreLast:
          // The points past the count are still the picked polyline's own.
          if (s.InputPointCount < g_InitialCount) ++s.InputPointCount;
          ContinueRedraw();
          EndBoxButtons(d);
          return TRUE;
        case kLineAttrib:
          if (SetLineAttrib(d) == 1) ContinueRedraw();
          return TRUE;
        case IDOK: case 1102: case 1104: case 1105: case 1107: case IDCANCEL: {
          RECT r{};
          GetWindowRect(d, &r);
          g_EndBoxAt = POINT{r.left, r.top};
          g_EndBoxPlaced = true;
          EndDialog(d, id == IDCANCEL ? 0 : id);
          return TRUE;
        }
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

int32_t ContinueEndBox() {
  const INT_PTR answer = DialogBoxParamA(Host()->BaseResourceInstance, "BoxLineEnd", Host()->MainWindowHandle,
                                         ContinueEndBoxProc, 0);
  return answer < 0 ? 0 : static_cast<int32_t>(answer);
}

int32_t ContinueLoop() {
  BaseState& s = State();
  const int32_t status = s.PointStatus;
  if (status == 1) {
    const int32_t n = s.InputPointCount;
    double p[2];  // a copy of the packed base state's point
    std::memcpy(p, Entered(), sizeof p);
    if (n > 0 && s.InputPointList[n - 1][0] == p[0] && s.InputPointList[n - 1][1] == p[1]) {
      ContinueFinish();
      return 0;
    }
    if (n < MAX_WORK_POINTS) {
      s.InputPointList[n][0] = p[0];
      s.InputPointList[n][1] = p[1];
      s.InputPointCount = n + 1;
    }
    // A record holds 255 points: the polyline ends when it has them.
    if (s.InputPointCount >= kRecordPointLimit) {
      ContinueFinish();
      return 0;
    }
    if (s.InputPointCount >= 2) {
      const int32_t k = s.InputPointCount;
      ResetWorkLine();
      TwoPointWorkLine(&s.InputPointList[k - 2][0], &s.InputPointList[k - 2][1], &s.InputPointList[k - 1][0],
                       &s.InputPointList[k - 1][1]);
      set_draw_maszk(1);
      LineDraw(3);
    }
    ContinueArmLoop();
    return CommandProcessing();
  }
  if (status == 2) {
    ContinueFinish();
    return 0;
  }
  int32_t answer = status;
  if (!FloatingOption()) {
    if (s.InputPointCount < 2) {
      ContinueCancel();
      return 0;
    }
    switch (ContinueEndBox()) {
      case 1102: answer = 102; break;
      case 1104: answer = 104; break;
      case 1105: answer = 105; break;
      case 1107: answer = 106; break;
      case 1: ContinueArmLoop(); return CommandProcessing();
      default: answer = 3; break;
    }
  }
  switch (answer) {
    case 101:
      if (s.InputPointCount > 0) --s.InputPointCount;
      RajzFrissitVirtKeprol();
      if (s.InputPointCount <= 0) {
        Restart(kContinueId);
        return 0;
      }
      std::memcpy(&s.PointHistory[0], s.InputPointList[s.InputPointCount - 1], 16);
      ContinueArmLoop();
      return CommandProcessing();
    case 102:
      CloseList();
      ContinueArmLoop();
      return CommandProcessing();
    case 103: case 104:
      CloseList();
      ContinueFinish();
      return 0;
    case 105:
      ContinueFinish();
      return 0;
    case 106:
      ContinueAbandon();
      Restart(kContinueId);
      return 0;
    default:
      ContinueCancel();
      return 0;
  }
}

// --- the polygon dialog ---

constexpr int32_t kRadiusEdit = 32001, kRadiusUp = 32002, kRadiusDown = 32003, kRadiusMeasure = 32004;
constexpr int32_t kDiameterEdit = 32005, kDiameterUp = 32006, kDiameterDown = 32007, kDiameterMeasure = 32008;
constexpr int32_t kSidesEdit = 32009, kSidesUp = 32000, kSidesDown = 32011;
constexpr int32_t kRadiusList = 32019, kDiameterList = 32020, kTwoPoint = 32021;
constexpr int32_t kOutlineCheck = 16023, kFillCheck = 16024, kInner = 16025, kOuter = 16026;
constexpr int32_t kOrientFirst = 16027;
constexpr int32_t kLineButton = 2100, kFillButton = 3111, kHelpButton = 2082;
constexpr int32_t kTwoPointBit = 1, kOutlineBit = 2, kFillBit = 4, kInnerBit = 8;
constexpr int32_t kOrientBits = 0x10 | 0x20 | 0x40 | 0x80 | 0x100 | 0x200;

double g_R = 10.0;
double g_EditR = 10.0;
int32_t g_Sides = 6;
int32_t g_EditSides = 6;
int32_t g_Bits = kOutlineBit | 0x10;
int32_t g_EditBits = kOutlineBit | 0x10;
int32_t g_PolygonOpen = 0;
int32_t g_Guard = 1;
double g_PolygonRubber[2] = {};

void ShowLengths(HWND d, int32_t except) {
  g_Guard = 0;
  if (except != kRadiusEdit) LengthFieldShow(d, kRadiusEdit, g_EditR);
  if (except != kDiameterEdit) LengthFieldShow(d, kDiameterEdit, 2 * g_EditR);
  g_Guard = 1;
}

void ShowSides(HWND d) {
  char text[16];
  std::snprintf(text, sizeof text, "%3i", g_EditSides);
  g_Guard = 0;
  SetDlgItemTextA(d, kSidesEdit, text);
  g_Guard = 1;
}

void ShowPolygonBits(HWND d) {
  CheckDlgButton(d, kTwoPoint, (g_EditBits & kTwoPointBit) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, kOutlineCheck, (g_EditBits & kOutlineBit) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, kFillCheck, (g_EditBits & kFillBit) ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(d, kLineButton), (g_EditBits & kOutlineBit) != 0);
  EnableWindow(GetDlgItem(d, kFillButton), (g_EditBits & kFillBit) != 0);
  CheckDlgButton(d, kInner, (g_EditBits & kInnerBit) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, kOuter, (g_EditBits & kInnerBit) ? BST_UNCHECKED : BST_CHECKED);
  for (int32_t k = 0; k < 6; ++k)
    CheckDlgButton(d, kOrientFirst + k, (g_EditBits & (0x10 << k)) ? BST_CHECKED : BST_UNCHECKED);
}

void PolygonInit(HWND d) {
  g_EditR = g_R;
  g_EditSides = g_Sides;
  g_EditBits = g_Bits;
  if (!(g_EditBits & (kOutlineBit | kFillBit))) g_EditBits |= kOutlineBit;
  if (!(g_EditBits & kOrientBits)) g_EditBits |= 0x10;
  MeasuredField = 0;
  ShowLengths(d, 0);
  ShowSides(d);
  ShowPolygonBits(d);
}

void ToggleShape(HWND d, int32_t bit) {
  g_EditBits ^= bit;
  if (!(g_EditBits & (kOutlineBit | kFillBit))) g_EditBits |= bit == kOutlineBit ? kFillBit : kOutlineBit;
  ShowPolygonBits(d);
}

bool PolygonCommandMessage(HWND d, int32_t id, int32_t code) {
  switch (id) {
    case kRadiusEdit: case kDiameterEdit: {
      if (code != EN_CHANGE || !g_Guard) return true;
      const double v = FieldNumber(d, id);
      if (id == kRadiusEdit && v >= 0.001) g_EditR = v;
      else if (id == kDiameterEdit && v >= 0.002) g_EditR = v / 2;
      else return true;
      ShowLengths(d, id);
      return true;
    }
    case kSidesEdit: {
      if (code != EN_CHANGE || !g_Guard) return true;
      const int32_t v = static_cast<int32_t>(FieldNumber(d, id));
      if (v <= 0) return true;
      g_EditSides = std::min(v, 255);
      if (v > 255) ShowSides(d);
      return true;
    }
    case kRadiusUp: g_EditR += 0.5; ShowLengths(d, 0); return true;
    case kRadiusDown: if (g_EditR >= 0.501) g_EditR -= 0.5; ShowLengths(d, 0); return true;
    case kDiameterUp: g_EditR += 0.25; ShowLengths(d, 0); return true;
    case kDiameterDown: if (g_EditR >= 0.501) g_EditR -= 0.25; ShowLengths(d, 0); return true;
    case kSidesUp: if (g_EditSides < 255) ++g_EditSides; ShowSides(d); return true;
    case kSidesDown: if (g_EditSides > 3) --g_EditSides; ShowSides(d); return true;
    case kRadiusList: case kDiameterList: {
      double v = 0;
      if (!MeresBufferLekerdezes(d, 1, &v, id)) return true;
      g_EditR = id == kRadiusList ? v : v / 2;
      ShowLengths(d, 0);
      return true;
    }
    case kRadiusMeasure: case kDiameterMeasure:
      MeasuredField = id == kRadiusMeasure ? 1 : 2;
      EndDialog(d, 2);
      return true;
    case kTwoPoint: g_EditBits ^= kTwoPointBit; ShowPolygonBits(d); return true;
    case kOutlineCheck: ToggleShape(d, kOutlineBit); return true;
    case kFillCheck: ToggleShape(d, kFillBit); return true;
    case kInner: g_EditBits |= kInnerBit; ShowPolygonBits(d); return true;
    case kOuter: g_EditBits &= ~kInnerBit; ShowPolygonBits(d); return true;
    case kLineButton: SetLineAttrib(d); return true;
    case kFillButton: SetFilling(d); return true;
    case kHelpButton: ConstructionHelp(238); return true;
    case IDOK: {
      g_R = g_EditR;
      g_Sides = g_EditSides;
      g_Bits = g_EditBits;
      BaseState& s = State();
      s.PolygonSides = g_Sides;
      s.ConstructionFlags = g_Bits;
      s.CurrentDistance = g_R;
      EndDialog(d, 1);
      return true;
    }
    case IDCANCEL: EndDialog(d, 0); return true;
    default:
      if (id >= kOrientFirst && id < kOrientFirst + 6) {
        g_EditBits = (g_EditBits & ~kOrientBits) | (0x10 << (id - kOrientFirst));
        ShowPolygonBits(d);
        return true;
      }
      return false;
  }
}

void PolygonPlaceSetUp() {
  ProcessClear();
  ProcessParam(g_Sides);
  PressedToolBar(kPolygonId);
  ProcessItem(Point, PolygonRubber, 28, nullptr, 0);
  ProcessItem(EscapeCommandProcessing, nullptr, 0, nullptr, 0);
  ProcessItem(PolygonPlaceStep, nullptr, 0, nullptr, 0);
  ApplDllVezMu* host = Host();
  int32_t menu = 0x40 | 0x200 | 0x400;
  if (g_Bits & kOutlineBit) menu |= 1;
  if (g_Bits & kFillBit) menu |= 4;
  host->CommandMenuBits = menu;
  host->CommandMenuId = kPolygonId;
}

}  // namespace

TARVO_EXPORT int32_t ZartAVonalLanc(void) { return PolylineClosed(WorkPolyline()) ? 1 : 0; }

TARVO_EXPORT void PolylineEditCommand(int32_t commandId) {
  if (commandId != kFreeId && EditLockCheck()) {
    ProcessClear();
    return;
  }
  SetUp(commandId);
  // The dispatcher runs 505 itself.
  if (commandId != kContinueId) CommandProcessing();
}

TARVO_EXPORT void RubberTwoSegments(int32_t flags) {
  if (!(flags & 6)) return;
  auto figure = [](const double* at) {
    for (int32_t k = 0; k < g_NeighbourCount; ++k) {
      ResetWorkLine();
      TwoPointWorkLine(&g_Neighbours[k][0], &g_Neighbours[k][1], &at[0], &at[1]);
      LineDrawScreen();
    }
  };
  ScreenON();
  if (flags & 4) figure(g_RubberOld);
  if (flags & 2) {
    rubber_no(2);
    GetRubOldPoint(g_RubberOld);
    figure(g_RubberOld);
  }
  ScreenOFF();
}

TARVO_EXPORT INT_PTR CALLBACK BoxSokszogSzerkesztes(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static const int32_t up[] = {kRadiusUp, kDiameterUp, kSidesUp};
  static const int32_t down[] = {kRadiusDown, kDiameterDown, kSidesDown};
  if (PointDialogSpinMessage(dialog, message, lParam, up, 3, down, 3)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: PolygonInit(dialog); return TRUE;
    case WM_HELP: ConstructionHelp(238); return TRUE;
    case WM_COMMAND: return PolygonCommandMessage(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

TARVO_EXPORT int32_t PolygonCommand(HWND owner) {
  if (g_PolygonOpen) {
    BoxMessage(121);
    return 0;
  }
  if (EditLockCheck()) return 0;
  PressedToolBar(kPolygonId);
  BaseState& s = State();
  if (MeasuredField == 1) {
    g_R = s.CurrentDistance;
  } else if (MeasuredField == 2) {
    g_R = s.CurrentDistance / 2;
  } else {
    if (s.PolygonSides >= 3) g_Sides = std::min(+s.PolygonSides, 255);
    g_Bits = s.ConstructionFlags;
    if (s.CurrentDistance > 0) g_R = s.CurrentDistance;
  }
  g_PolygonOpen = 1;
  const INT_PTR result =
      DialogBoxParamA(Host()->BaseResourceInstance, "BoxSokszogSzerkesztes", owner, BoxSokszogSzerkesztes, 0);
  g_PolygonOpen = 0;
  if (result == 1) {
    if (g_Bits & kTwoPointBit) {
      RegularPolygonFromDialog(g_Sides);
    } else {
      PolygonPlaceSetUp();
    }
    CommandProcessing();
    return 1;
  }
  if (result == 2) {
    ReturnToolbarId = kPolygonId;
    StartDialogDistance(ReopenPolygonDialog);
    return 2;
  }
  EnabledToolBarExact(kPolygonId);
  return 0;
}

TARVO_EXPORT int32_t ReopenPolygonDialog(void) { return PolygonCommand(Host()->MainWindowHandle); }

TARVO_EXPORT int32_t PolygonPlaceStep(void) {
  if (!PointStatusGiven() || EditLockCheck()) return ProcessClear();
  SetWriteLayer(ActiveLayerGet());
  set_draw_maszk(1);
  CommandTypeChange();
  PolygonAtPoint(3, State().PointHistory[0], State().PointHistory[1]);
  PolygonPlaceSetUp();
  Host()->InteractionBits |= 0x10;
  return CommandProcessing();
}

TARVO_EXPORT void PolygonRubber(int32_t flags) {
  PlacementRubber(flags, "Dia.002", g_PolygonRubber, PolygonAtPoint);
}

TARVO_EXPORT void PolygonAtPoint(int32_t target, double x, double y) {
  const double zero = 0, r = g_R;
  RegularPolygonLine(&zero, &zero, &r, &zero);
  const double angle = 0;
  SetTranszform(0, &x, &y, &angle);
  LineTranszformacio();
  BaseState& s = State();
  // A polygon whose closing point would not fit in a record is not written.
  if (target == 3 && s.PointCount > kRecordPointLimit) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  const int8_t t = static_cast<int8_t>(target);
  if (s.ConstructionFlags & kFillBit) {
    if (target == 3) record_write(REC_FILLED_POLYLINE);
    FillLineDraw(t);
  }
  if (s.ConstructionFlags & kOutlineBit) {
    if (target == 3) record_write(REC_POLYLINE);
    LineDraw(t);
  }
}
