// The copy dialog, its area tools and the placement of the new block.
#include "copyarea/area_copy_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "menu/frontleaf_command_ids.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "cp1250.h"
#include "copyarea/area_copy.h"
#include "copyarea/area_dialogs.h"
#include "copyarea/area_page_load.h"
#include "copyarea/area_pages.h"
#include "copyarea/area_place.h"
#include "copyarea/area_preview.h"
#include "copyarea/area_refresh.h"
#include "copyarea/area_settings.h"
#include "designation.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "frame/previews.h"
#include "line_draw.h"
#include "output_targets.h"
#include "record_render.h"
#include "message_box.h"
#include "moduleentry/dialog_tips.h"
#include "plans/page_memory.h"
#include "view.h"
#include "volmarkmain.h"
#include "plans/plan_preview.h"
#include "point_input.h"
#include "measurement.h"
#include "point_mouse.h"
#include "record_api.h"
#include "rubber_bands.h"
#include "rubber_tool.h"
#include "spin_buttons.h"
#include "symbols/symbol_position_box.h"
#include "toolbar_state.h"
#include "window_redraw.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kTemplate[] = "IEC_61850_Blokk_Box";
constexpr int32_t kCommand = IDM_FRONTLEAF_AREA_COPY;
constexpr int32_t kPageList = 1651, kPreviewFrame = 32101;
constexpr int32_t kDistortionX = 1002, kDistortionY = 1005, kScaleBox = 32014, kAngleBox = 10324;
constexpr int32_t kRectangleTool = 23651, kPolygonTool = 23652, kReferenceTool = 23653, kDiscard = 23654;
constexpr int32_t kFirstCornerPrompt = 37, kSecondCornerPrompt = 38, kPointPrompt = 27, kCommandEnded = 114;
constexpr int32_t kPolygonFirstPrompt = 606, kPolygonNextPrompt = 607;
constexpr int32_t kPlacementBit = 0x80, kSupportBit = 0x1000;
// The polygon's point input: its line is given point after point (bit 31) with the line
// menu (bit 0).
constexpr uint32_t kPolygonMenuBits = 0x80000000u | 0x1u;
constexpr int32_t kHelpTopic = 302;
// The host's mark that a module dialog takes the point input into its preview.
constexpr int32_t kDialogPointInputBit = 0x2;
// The tips of the four rotation buttons and of the angle measure, among the module
// library's texts in the module's resources.
constexpr int32_t kRotationTipFirst = 4501, kMeasureButton = 10327, kMeasureTip = 4505;
constexpr int32_t kModuleTexts = 0;
constexpr double kDistortionMinimum = 0.1, kDistortionMaximum = 5, kStep = 0.5;

struct DialogState {
  HWND dialog = nullptr;
  int32_t shownPage = 1;
  int32_t tool = 0;
  AreaPoint firstCorner{};
  // The point input's line attribute while the polygon tool has it.
  LineAttrib keptLine{};
  bool lineTaken = false;
  // The main window's view as the dialog found it; the preview takes the view over.
  ViewStateKept mainView;
};
DialogState g_dialog;
ToolTipList g_tips;

ApplDllVezMu* Host() { return ModuleHost(); }

HINSTANCE BaseTexts() {
  const ApplDllVezMu* host = Host();
  return host ? host->BaseResourceInstance : nullptr;
}

void TextOf(int32_t control, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%-.4f", value);
  SetDlgItemTextA(g_dialog.dialog, control, text);
}

HWND g_angleDialog = nullptr;  // the dialog whose angle box shows the angle

void AngleShow() {
  AngleTextShow(g_angleDialog, MarkedArea().angle);
}

void AngleSet(double angle) {
  while (angle < 0) angle += 360;
  while (angle > 360) angle -= 360;
  MarkedArea().angle = angle;
  AngleShow();
}

// The angle controls both dialogs share: the box, the half-degree steps, the measure
// and the four rotation buttons; true when the command was one of them.
bool AngleCommand(HWND d, int32_t id, int32_t code) {
  switch (id) {
    case kAngleBox: {
      if (code != CBN_SELCHANGE && code != CBN_KILLFOCUS) return true;
      char text[48] = "";
      const LRESULT row = SendDlgItemMessageA(d, kAngleBox, CB_GETCURSEL, 0, 0);
      if (code == CBN_SELCHANGE && row >= 0)
        SendDlgItemMessageA(d, kAngleBox, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
      else
        GetDlgItemTextA(d, kAngleBox, text, sizeof text);
      AngleSet(AngleFromNumber(std::atof(text)));
      return true;
    }
    case 10325: AngleSet(MarkedArea().angle - 0.5); return true;
    case 10326: AngleSet(MarkedArea().angle + 0.5); return true;
    case 10327: {
      double measured = 0;
      if (MeresBufferLekerdezes(d, 1, &measured, kAngleBox)) AngleSet(AngleFromNumber(measured));
      return true;
    }
    default: {
      // The four rotation buttons: 0, 270, 180 and 90 degrees.
      constexpr double kRotations[kRotationButtons] = {0, 270, 180, 90};
      if (id < kPositionRotationFirst || id >= kPositionRotationFirst + kRotationButtons) return false;
      AngleSet(kRotations[id - kPositionRotationFirst]);
      return true;
    }
  }
}

void AngleControlsStart(HWND d) {
  g_angleDialog = d;
  AngleComboFill(GetDlgItem(d, kAngleBox));
  AngleShow();
}

// The owner-drawn half-degree steps of the angle.
bool AngleItemDraw(HWND d, const DRAWITEMSTRUCT* item) {
  if (!item) return false;
  const int32_t id = static_cast<int32_t>(item->CtlID);
  if (id != 10325 && id != 10326) return false;
  CheckIncrementButton(item, id == 10326 ? 1 : 2, d);
  return true;
}

void PageTextShow() { SelectedPageTextShow(); }

// The polygon's points are the point input's line, so that its menu (take the last
// point back, end the line, start it again) and its rubber band work on them.
int32_t PolygonCount() {
  const BaseState* s = ModuleBaseState();
  return s ? std::clamp(s->InputPointCount, 0, static_cast<int32_t>(MAX_WORK_POINTS)) : 0;
}

AreaPoint PolygonPoint(int32_t i) {
  const BaseState& s = *ModuleBaseState();
  return {s.InputPointList[i][0], s.InputPointList[i][1]};
}

void PolygonCountSet(int32_t n) {
  if (BaseState* s = ModuleBaseState()) s->InputPointCount = n;
}

}  // namespace

void LineSegmentRubber(int32_t flags) {
  BaseState* s = ModuleBaseState();
  const int32_t n = PolygonCount();
  if (!(flags & 6) || !s || n < 1) return;
  const AreaPoint last = PolygonPoint(n - 1);
  double moving[2] = {};
  const auto side = [&] {
    GetRubOldPoint(moving);
    const double points[4] = {last.x, last.y, moving[0], moving[1]};
    SetLine(&s->LineAttribSetting, 2, points);
    LineDrawScreen();
  };
  ScreenON();
  // Drawn again over itself the side shown before goes; then the new one is drawn.
  if (flags & 4) side();
  if (flags & 2) {
    rubber_no(2);
    side();
  }
  ScreenOFF();
  if (flags & 2) SetPointDeltaRubberToolText(last.x, last.y, moving[0], moving[1]);
}

namespace {

// The polygon's points from `first` on, in the point input's line, over the page.
void PolygonLineDraw(int32_t first = 0) {
  BaseState* s = ModuleBaseState();
  const int32_t n = PolygonCount() - first;
  if (g_dialog.tool != kPolygonTool || !s || first < 0 || n < 2) return;
  SetLine(&s->LineAttribSetting, n, &s->InputPointList[first][0]);
  ScreenON();
  set_draw_maszk(1);
  LineDraw(1);
  ScreenOFF();
}

// The page shown in the preview: its drawing current, drawn there with the marked area.
void PreviewShow() {
  ApplDllVezMu* host = Host();
  if (!host || !AreaPreview().preview) return;
  HWND kept = host->ActiveWindowRef ? *host->ActiveWindowRef : nullptr;
  if (host->ActiveWindowRef) *host->ActiveWindowRef = AreaPreview().preview;
  // The page's redraw brings the area fills before its records and the marked area's
  // copy over them (the copy areas' redraw hooks); the polygon's points come last.
  ApplyPreviewView();
  WindowRedrawExt();
  PolygonLineDraw();
  if (host->ActiveWindowRef) *host->ActiveWindowRef = kept;
}

void PageShow(int32_t page) {
  if (page < 1) page = 1;
  if (!ShowSingleLinePageFromMemory(page)) return;
  g_dialog.shownPage = page;
  DrawingSizeApply();
  PageTextShow();
  PreviewRedraw();
}

void PageSelect(int32_t, int32_t page) {
  AreaToolEnd();
  AreaPageListSelect(AreaPreview().pageList, page);
  PageShow(page);
}

void PreviewCreate() {
  AreaPreviewState& p = AreaPreview();
  p.show = PreviewShow;
  p.pageSelect = PageSelect;
  p.tool = AreaToolCommand;
  PreviewWindowsCreate(g_dialog.dialog, kPreviewFrame);
  if (p.preview) SetPtEkpInWindow(p.preview);
}

void PreviewClose() {
  SetPtEkpInWindow(nullptr);
  ClosePreviewWindows();
  if (AreaPreview().sizingBar) DestroyWindow(AreaPreview().sizingBar);
  AreaPreview() = AreaPreviewState{};
}

void DistortionsShow(bool typed) {
  const CopyAreaStoredSettings& c = CopyAreaSettingsRecord().current;
  if (!typed) {
    TextOf(kDistortionX, c.DistortionX);
    TextOf(kDistortionY, c.DistortionY);
  }
  DistortionButtonsUpdate(g_dialog.dialog, 1, c.DistortionX, c.DistortionY);
}

// A distortion typed, stepped or set; outside 0.1 .. 5 it beeps and stays.
void DistortionSet(double* distortion, double value, bool typed) {
  if (value < kDistortionMinimum || value > kDistortionMaximum) {
    MessageBeep(0);
    return;
  }
  *distortion = value;
  DistortionsShow(typed);
}

double ControlReal(int32_t control) {
  char text[64] = "";
  GetDlgItemTextA(g_dialog.dialog, control, text, sizeof text);
  for (char& c : text)
    if (c == ',') c = '.';
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  return end == text ? -1 : value;
}

void DialogStart(HWND d) {
  g_dialog = DialogState{};
  g_dialog.dialog = d;
  AreaPreview() = AreaPreviewState{};
  AreaPreview().dialog = d;
  AreaPreview().pageList = AreaPageListCreate(d, 6);
  if (ApplDllVezMu* host = Host()) host->MouseModeBits |= kDialogPointInputBit;
  CopyAreaSettingsLoad();
  CopyAreaStoredSettings& c = CopyAreaSettingsRecord().current;
  CopyAreaSettingsRecord().pointInputAsked = 0;
  std::memset(&g_tips, 0, sizeof g_tips);
  SetModulRc(ModuleResourceInstance());
  for (int32_t i = 0; i < kRotationButtons; ++i)
    SetToolTipWindow(&g_tips, d, kPositionRotationFirst + i, kRotationTipFirst + i, kModuleTexts);
  SetToolTipWindow(&g_tips, d, kMeasureButton, kMeasureTip, kModuleTexts);
  MarkedArea() = MarkedCopyArea{};
  AngleControlsStart(d);
  for (int32_t i = 0; i < kAreaScaleEntries; ++i)
    SendDlgItemMessageA(d, kScaleBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AreaScaleTable()[i].name));
  DistortionsShow(false);
  CheckDlgButton(d, 32202, c.ThisColorOn ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, 32203, c.PageColorOn ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(d, 32204, c.FieldColorOn ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(d, 32302), c.ThisColorOn ? TRUE : FALSE);
  EnableWindow(GetDlgItem(d, 32303), c.PageColorOn ? TRUE : FALSE);
  EnableWindow(GetDlgItem(d, 32304), c.FieldColorOn ? TRUE : FALSE);
  CheckDlgButton(d, 32207, c.Support ? BST_CHECKED : BST_UNCHECKED);
  CheckRadioButton(d, 32105, 32106, c.KeepColor ? 32106 : 32105);
  EnableWindow(GetDlgItem(d, 32305), c.KeepColor ? TRUE : FALSE);
  if (CopyAreaPagesLoad(d) != 1) {
    PageTextShow();
    return;
  }
  // The single-line page worked on last comes first.
  g_dialog.shownPage = ShownSingleLinePage();
  CreateSizingBarWindow(d, &AreaPreview().sizingBar);
  PreviewCreate();
  AreaPageListFill(AreaPreview().pageList, CopyAreaSingleLinePageCount(), g_dialog.shownPage);
  AreaDialogPlace(d);
  PageShow(g_dialog.shownPage);
}

void Accept(HWND d) {
  AreaToolEnd();
  if (MarkedArea().page < 1) return;
  if (MarkedArea().page != g_dialog.shownPage) PageShow(MarkedArea().page);
  ShowSingleLinePageFromMemory(MarkedArea().page);
  AreaCopyAccept();
  ShowCurrentCoverPage();
  CopyAreaSettingsRecord().pointInputAsked = 1;
  EndDialog(d, 1);
}

// The marked area cut again from the page it lies on, which need not be the one shown;
// the page shown stays.
void MarkedAreaClipAgain() {
  const int32_t page = MarkedArea().page, shown = ShownSingleLinePage();
  if (page < 1) return;
  if (page != shown) ShowSingleLinePageFromMemory(page);
  MarkedAreaClip();
  if (page != shown) ShowSingleLinePageFromMemory(shown);
}

int32_t* ColourOfButton(int32_t button) {
  CopyAreaStoredSettings& c = CopyAreaSettingsRecord().current;
  int32_t* colours[] = {&c.BlokkColor, &c.ThisColor, &c.PageColor, &c.FieldColor, &c.ChangeColor, &c.RefresColor};
  return button >= 32301 && button <= 32306 ? colours[button - 32301] : nullptr;
}

bool ColourButtonDraw(const DRAWITEMSTRUCT* item) {
  const int32_t* colour = item ? ColourOfButton(static_cast<int32_t>(item->CtlID)) : nullptr;
  if (!colour) return false;
  AreaColourButtonPaint(item, *colour);
  return true;
}

void Command(HWND d, int32_t id, int32_t code) {
  CopyAreaStoredSettings& c = CopyAreaSettingsRecord().current;
  if (AngleCommand(d, id, code)) return;
  switch (id) {
    case IDOK: Accept(d); return;
    case IDCANCEL:
      if (g_dialog.tool) AreaToolEnd();
      else EndDialog(d, 0);
      return;
    case kDistortionX:
    case kDistortionY:
      if (code == EN_KILLFOCUS) DistortionSet(id == kDistortionX ? &c.DistortionX : &c.DistortionY, ControlReal(id), true);
      return;
    case 1003: DistortionSet(&c.DistortionX, c.DistortionX + kStep, false); return;
    case 1004: DistortionSet(&c.DistortionX, c.DistortionX - kStep, false); return;
    case 1006: DistortionSet(&c.DistortionY, c.DistortionY + kStep, false); return;
    case 1007: DistortionSet(&c.DistortionY, c.DistortionY - kStep, false); return;
    case 1104: DistortionSet(&c.DistortionX, 1.0, false); return;
    case 1107: DistortionSet(&c.DistortionY, 1.0, false); return;
    case kScaleBox: {
      if (code != CBN_SELCHANGE) return;
      const LRESULT row = SendDlgItemMessageA(d, kScaleBox, CB_GETCURSEL, 0, 0);
      if (row <= 0 || row >= kAreaScaleEntries) {
        MessageBeep(0);
        return;
      }
      c.DistortionX = c.DistortionY = AreaScaleTable()[row].distortion;
      DistortionsShow(false);
      return;
    }
    case 32105:
    case 32106:
      c.KeepColor = id == 32106 ? 1 : 0;
      EnableWindow(GetDlgItem(d, 32305), c.KeepColor ? TRUE : FALSE);
      return;
    case 32110: {
      CopyAreaCuts cuts = CopyAreaCurrentCuts();
      if (AreaCutDialogRun(d, &cuts) != 1) return;
      c.LineCut = cuts.line;
      c.TextCut = cuts.text;
      c.SymbolCut = cuts.symbol;
      c.GroupCut = cuts.group;
      CopyAreaSettingsRecord().pictureCut = cuts.picture;
      MarkedAreaClipAgain();
      PreviewRedraw();
      return;
    }
    case 32202: c.ThisColorOn = !c.ThisColorOn; EnableWindow(GetDlgItem(d, 32302), c.ThisColorOn); PreviewRedraw(); return;
    case 32203: c.PageColorOn = !c.PageColorOn; EnableWindow(GetDlgItem(d, 32303), c.PageColorOn); PreviewRedraw(); return;
    case 32204: c.FieldColorOn = !c.FieldColorOn; EnableWindow(GetDlgItem(d, 32304), c.FieldColorOn); PreviewRedraw(); return;
    case 32207: PlacementSupportSet(c.Support ? 0 : 1); return;
    case 32301: case 32302: case 32303: case 32304: case 32305: case 32306:
      if (code == 0 && AreaColourButtonClick(d, id, ColourOfButton(id))) {
        InvalidateRect(GetDlgItem(d, id), nullptr, FALSE);
        PreviewRedraw();
        // The page list's rows show the areas in these colours too.
        if (AreaPreview().pageList) InvalidateRect(AreaPreview().pageList, nullptr, FALSE);
      }
      return;
    case 2082: AreaHelpShow(d, kHelpTopic); return;
    default: return;
  }
}

void PageListNotify(const NMHDR* notification) {
  if (notification->code != LVN_ITEMCHANGED) return;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(notification);
  if (!(change->uNewState & LVIS_SELECTED) || change->iItem < 0) return;
  const int32_t page = change->iItem + 1;
  if (page == g_dialog.shownPage) return;
  AreaToolEnd();
  PageShow(page);
}

// The tool's steps: the points it was given end it with the area marked.
int32_t RectangleAreaSecondPointStep();
int32_t RectangleFirstCornerStep() {
  double point[8] = {};
  if (GetPoint(point) != 1) {
    AreaToolEnd();
    return 0;
  }
  g_dialog.firstCorner = {point[0], point[1]};
  ProcessClear();
  ProcessParam(1);
  ProcessItem(Point, rubber_rectangle, kSecondCornerPrompt, BaseTexts(), 0);
  ProcessItem(RectangleAreaSecondPointStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
  return 1;
}

// The page list's row of the page, whose area squares changed.
void PageRowRedraw(int32_t page) {
  if (AreaPreview().pageList && page >= 1)
    SendMessageA(AreaPreview().pageList, LVM_REDRAWITEMS, static_cast<WPARAM>(page - 1), page - 1);
}

void AreaMarkedShow() {
  AreaToolEnd();
  PageTextShow();
  PageRowRedraw(MarkedArea().page);
  PreviewRedraw();
}

int32_t RectangleAreaSecondPointStep() {
  double point[8] = {};
  if (GetPoint(point) == 1) {
    RectangleAreaOutline(g_dialog.firstCorner.x, g_dialog.firstCorner.y, point[0], point[1], g_dialog.shownPage);
    MarkedAreaClip();
  }
  AreaMarkedShow();
  return 0;
}

// The polygon's points go into the point input's line in the outline's attributes, which
// the tool's end gives back.
void PolygonLineTake() {
  BaseState* state = ModuleBaseState();
  if (!state || g_dialog.lineTaken) return;
  g_dialog.keptLine = state->LineAttribSetting;
  state->LineAttribSetting = CopyAreaSettingsRecord().current.Outline;
  g_dialog.lineTaken = true;
}

void PolygonLineGiveBack() {
  ApplDllVezMu* host = Host();
  BaseState* state = ModuleBaseState();
  if (state && g_dialog.lineTaken) state->LineAttribSetting = g_dialog.keptLine;
  g_dialog.lineTaken = false;
  if (host) host->CommandMenuBits &= ~static_cast<int32_t>(kPolygonMenuBits);
}

int32_t PolygonAreaPointStep();
void PolygonInputStart() {
  ProcessClear();
  const bool points = PolygonCount() > 0;
  ProcessItem(Point, points ? LineSegmentRubber : nullptr, points ? kPolygonNextPrompt : kPolygonFirstPrompt,
              ModuleResourceInstance(), 0);
  ProcessItem(PolygonAreaPointStep, nullptr, 0, nullptr, 0);
  if (ApplDllVezMu* host = Host()) host->CommandMenuBits |= static_cast<int32_t>(kPolygonMenuBits);
  CommandProcessing();
}

void PolygonFinish() {
  AreaPoint points[kAreaOutlinePoints] = {};
  const int32_t n = std::min(PolygonCount(), kAreaOutlinePoints);
  for (int32_t i = 0; i < n; ++i) points[i] = PolygonPoint(i);
  if (PolygonAreaFinish(points, n, g_dialog.shownPage)) MarkedAreaClip();
  AreaMarkedShow();
}

int32_t PolygonAreaPointStep() {
  double point[8] = {};
  const uint8_t result = GetPoint(point);
  BaseState* line = ModuleBaseState();
  if (!line) {
    AreaToolEnd();
    return 0;
  }
  int32_t n = PolygonCount();
  if (result == 1) {
    if (n >= MAX_WORK_POINTS) n = MAX_WORK_POINTS - 1;
    line->InputPointList[n][0] = point[0];
    line->InputPointList[n][1] = point[1];
    PolygonCountSet(++n);
    if (n >= kAreaOutlinePoints - 1) {
      PolygonFinish();
      return 1;
    }
    // A click on the point before (a double click) or, from the fifth point on, on the
    // first point closes the outline without the point.
    if (PolygonClosingPoint(PolygonPoint(0), PolygonPoint(n > 1 ? n - 2 : 0), PolygonPoint(n - 1), n)) {
      PolygonCountSet(--n);
      if (n > 3) PolygonFinish();
      else PolygonInputStart();
      return 0;
    }
    // The new side stays drawn; the rubber band goes on from its end.
    PolygonLineDraw(n - 2);
    PolygonInputStart();
    return 1;
  }
  if (result == 2) {
    PolygonFinish();
  } else if (result == 101) {
    // With fewer than two points left the outline starts again.
    PolygonCountSet(n > 2 ? n - 1 : 0);
    // The rubber band goes on from the point now last.
    if (PolygonCount() > 0) {
      line->PointHistory[0] = line->InputPointList[PolygonCount() - 1][0];
      line->PointHistory[1] = line->InputPointList[PolygonCount() - 1][1];
    }
    PreviewRedraw();
    PolygonInputStart();
  } else if (result == 106) {
    PolygonCountSet(0);
    PreviewRedraw();
    PolygonInputStart();
  } else {
    AreaToolEnd();
  }
  return 0;
}

int32_t ReferencePointStep() {
  double point[8] = {};
  if (GetPoint(point) == 1) {
    MarkedArea().reference = {point[0], point[1]};
    MarkedAreaClipAgain();
  }
  AreaMarkedShow();
  return 0;
}

// Where the position dialog goes: beside the corners, in the main window's pixels, of
// the square of 15 drawing units around the point entered; and where it was moved to.
struct PositionDialogPlace {
  POINT first{};   // right and below the point
  POINT second{};  // left and above it
  POINT moved{};
};
PositionDialogPlace g_positionPlace;

void PositionCornersSet(double x, double y) {
  constexpr double kBeside = 15;
  int32_t column = 0, row = 0;
  DrawingToWindowPoint(x + kBeside, y - kBeside, &column, &row);
  g_positionPlace.first = {column, row};
  DrawingToWindowPoint(x - kBeside, y + kBeside, &column, &row);
  g_positionPlace.second = {column, row};
}

void PositionControlMove(HWND d, int32_t id, int x, int y, int w, int h) {
  if (HWND control = GetDlgItem(d, id)) MoveWindow(control, x, y, w, h, TRUE);
}

// The angle row, the "again" button and Cancel / OK under each other; the dialog right
// of and below the first corner where it fits into the main window, else left of and
// above the second, and the cursor on OK.
void PositionDialogLayout(HWND d) {
  constexpr int kComboListHeight = 192;
  const int icon = GetSystemMetrics(SM_CXICON), row = GetSystemMetrics(SM_CYICON), half = row / 2;
  const int width = kRotationButtons * icon;
  const int dialogWidth = width + 2 * GetSystemMetrics(SM_CXDLGFRAME);
  const int dialogHeight = 3 * row + 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION);
  PositionControlMove(d, kMeasureButton, width - row, 0, row, row);
  PositionControlMove(d, 10325, width - row - half, 0, half, half);
  PositionControlMove(d, 10326, width - row - half, half, half, half);
  PositionControlMove(d, kAngleBox, 0, 0, width - row - half, kComboListHeight);
  PositionControlMove(d, 1503, 0, row, width, row);
  PositionControlMove(d, IDCANCEL, 0, 2 * row, width / 2, row);
  PositionControlMove(d, IDOK, width / 2, 2 * row, width - width / 2, row);

  RECT client{0, 0, 0, 0};
  HWND main = ModuleMainWindow();
  if (main) GetClientRect(main, &client);
  const PositionDialogPlace& at = g_positionPlace;
  POINT corner = at.first;
  if (corner.x + dialogWidth > client.right || corner.y + dialogHeight > client.bottom) {
    corner.x = std::max<LONG>(client.left, at.second.x - dialogWidth);
    corner.y = std::max<LONG>(client.top, at.second.y - dialogHeight);
  }
  if (main) ClientToScreen(main, &corner);
  MoveWindow(d, corner.x, corner.y, dialogWidth, dialogHeight, TRUE);
  RECT ok{};
  if (GetWindowRect(GetDlgItem(d, IDOK), &ok)) SetCursorPos((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
}

// The position dialog of the placement help over the main window: the angle of the
// block, each change shown by the rubber band at once; 2 place, 1 enter the point
// again, 0 cancelled.
INT_PTR CALLBACK PlacementPositionDlgProc(HWND d, UINT message, WPARAM wParam, LPARAM lParam) {
  constexpr int32_t kPositionHelpTopic = 305;
  switch (message) {
    case WM_INITDIALOG: {
      for (int32_t id : {1106, 10323, 10328, 10329, 10330, 10332, 10333}) ShowWindow(GetDlgItem(d, id), SW_HIDE);
      AngleControlsStart(d);
      PositionDialogLayout(d);
      return TRUE;
    }
    case WM_MOVE: {
      // The place the frame is given while it is made, before its controls, is not kept.
      if (!GetWindow(d, GW_CHILD)) return FALSE;
      RECT r{};
      GetWindowRect(d, &r);
      g_positionPlace.moved = {r.left, r.top};
      return FALSE;
    }
    case WM_DRAWITEM:
      return AngleItemDraw(d, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, d);
      return TRUE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      if (id == IDOK) EndDialog(d, 2);
      else if (id == 1503) EndDialog(d, 1);
      else if (id == IDCANCEL) EndDialog(d, 0);
      else if (id == 2082) AreaHelpShow(d, kPositionHelpTopic);
      else if (AngleCommand(d, id, HIWORD(wParam))) AreaPlacementRubber(6);
      return TRUE;
    }
    case WM_DESTROY:
      KillTimer(d, INCREMENT_BUTTON_TIMER);
      g_angleDialog = nullptr;
      return TRUE;
    default:
      return FALSE;
  }
}

// The placement again from its first step, as the command starts it.
void PlacementStart() {
  ApplDllVezMu* host = Host();
  ProcessClear();
  ProcessParam(1);
  ProcessItem(Point, AreaPlacementRubber, kPointPrompt, BaseTexts(), 0);
  ProcessItem(AreaPlacementStep, nullptr, 0, nullptr, 0);
  if (host) {
    host->CommandMenuBits |= kPlacementBit;
    if (CopyAreaSettingsRecord().current.Support) host->CommandMenuBits |= kSupportBit;
    host->CommandMenuId = kCommand;
  }
  CommandProcessing();
}

// The copy that could not be made whole, told over the main window.
void CopyNotDoneBox(const char* utf8Format, int32_t page) {
  char text[512];
  std::snprintf(text, sizeof text, cp1250::FromUtf8(utf8Format).c_str(), static_cast<int>(page));
  MessageBoxA(ModuleMainWindow(), text, "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
}

void PlacementEnd() {
  ApplDllVezMu* host = Host();
  if (host) host->CommandMenuBits &= ~(kPlacementBit | kSupportBit);
  CopyAreaPagesRelease();
  CopyAreaSettingsSave();
  EnabledToolBarAll();
  RajzFrissitVirtKeprol();
}

}  // namespace

void AreaToolEnd() {
  if (!g_dialog.tool) return;
  if (IsPointInputFlag()) PointInputClose();
  ProcessClear();
  DialogToolbarButtonHeld(AreaPreview().toolbar, g_dialog.tool, false);
  // The rubber line of the polygon's points goes with them.
  const bool lineShown = g_dialog.tool == kPolygonTool && PolygonCount() > 1;
  if (g_dialog.tool == kPolygonTool) PolygonCountSet(0);
  g_dialog.tool = 0;
  PolygonLineGiveBack();
  if (lineShown) PreviewRedraw();
  MessageLine(kCommandEnded, BaseTexts());
  PressedToolBar(kCommand);
}

void RectangleAreaToolStart() {
  AreaToolEnd();
  g_dialog.tool = kRectangleTool;
  ProcessClear();
  ProcessParam(1);
  ProcessItem(Point, nullptr, kFirstCornerPrompt, BaseTexts(), 0);
  ProcessItem(RectangleFirstCornerStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

void PolygonAreaToolStart() {
  AreaToolEnd();
  g_dialog.tool = kPolygonTool;
  PolygonCountSet(0);
  PolygonLineTake();
  PolygonInputStart();
}

void ReferencePointToolStart() {
  AreaToolEnd();
  if (MarkedArea().page < 1) {
    MessageBeep(0);
    return;
  }
  g_dialog.tool = kReferenceTool;
  ProcessClear();
  ProcessItem(Point, nullptr, kPointPrompt, BaseTexts(), 0);
  ProcessItem(ReferencePointStep, nullptr, 0, nullptr, 0);
  CommandProcessing();
}

void DiscardMarkedArea() {
  AreaToolEnd();
  MarkedCopyArea& area = MarkedArea();
  if (area.page < 1) {
    MessageBeep(0);
    return;
  }
  const int32_t page = area.page;
  area.page = 0;
  area.count = 0;
  DialogToolbarButtonHeld(AreaPreview().toolbar, kDiscard, false);
  PageTextShow();
  // The page's row loses its area mark wherever the area lay; the preview only shows it
  // on its own page.
  PageRowRedraw(page);
  if (page == g_dialog.shownPage) PreviewRedraw();
}

void AreaToolCommand(int32_t command) {
  switch (command) {
    case kRectangleTool: RectangleAreaToolStart(); return;
    case kPolygonTool: PolygonAreaToolStart(); return;
    case kReferenceTool: ReferencePointToolStart(); return;
    case kDiscard: DiscardMarkedArea(); return;
    default: return;
  }
}

int32_t AreaPlacementStep() {
  double point[8] = {};
  const uint8_t status = GetPoint(point);
  ProcessClear();
  MessageLine(kCommandEnded, BaseTexts());
  if (status != 1) {
    PlacementEnd();
    return 0;
  }
  PressedToolBar(kCommand);
  if (CopyAreaSettingsRecord().current.Support) {
    AreaPlacementRubber(2);
    PositionCornersSet(point[0], point[1]);
    const INT_PTR state =
        DialogBoxParamA(ModuleResourceInstance(), "SzimbolPozicioBox", ModuleMainWindow(), PlacementPositionDlgProc, 0);
    RefreshScreenGrafiks();
    if (state == 1) {
      PlacementStart();
      return 0;
    }
    if (state != 2) {
      PlacementEnd();
      return 0;
    }
  }
  NewAreaPlacement placement;
  placement.insertion = {point[0], point[1]};
  placement.coverPage = AreaPages().currentCoverPage;
  placement.field = AreaPages().currentField;
  ShowSingleLinePageFromMemory(MarkedArea().page);
  ApplDllVezMu* host = Host();
  DrawingSettings source = host && host->DrawingSettingsRecord ? *host->DrawingSettingsRecord : DrawingSettings{};
  ShowCurrentCoverPage();
  placement.source = &source;
  // The page's colours the block takes change what stands on it already.
  int32_t colours[32] = {};
  int16_t modified = 0;
  if (host && host->DrawingSettingsRecord) {
    std::memcpy(colours, host->DrawingSettingsRecord->Colors, sizeof colours);
    modified = host->DrawingSettingsRecord->Modified;
  }
  const int32_t identifier = NewAreaIdentifier();
  const int32_t page = MarkedArea().page;
  const int32_t refused = PlaceNewAreaBlock(placement);
  const bool recoloured =
      host && host->DrawingSettingsRecord && std::memcmp(colours, host->DrawingSettingsRecord->Colors, sizeof colours) != 0;
  // A block the drawing took only in part, or one whose marker does not reach the
  // single-line page's file, could never be refreshed: it is taken off the cover page.
  bool done = refused == 0;
  if (!done) {
    DeleteAreaBlock(identifier, 1);
    CopyNotDoneBox("A másolat nem került a címlapra: a rajz nem tudta teljesen felvenni a blokkot (a rajzterület "
                   "megtelt), ezért a(z) %i. egyvonalas lapra jelölő sem került.",
                   page);
  } else {
    ShowSingleLinePageFromMemory(page);
    done = WriteNewAreaMarker(placement) == 0;
    if (!done) DeleteAreaMarker(identifier);
    // A page that cannot be stored has been named by the box of its writer.
    if (done) done = SingleLinePageStore(page, ModuleMainWindow()) >= 0;
    ShowCurrentCoverPage();
    if (!done) {
      DeleteAreaBlock(identifier, 1);
      CopyNotDoneBox("A másolat nem készült el: a blokk jelölője nem tárolható a(z) %i. egyvonalas lapon, ezért a "
                     "blokkot a program levette a címlapról. Szüntesse meg az írás akadályát, majd másolja újra a "
                     "területet.",
                     page);
    }
  }
  // What stood on the page before keeps its colours.
  if (!done && recoloured) AreaColoursRestore(colours, modified);
  CurrentCoverPageTitleBlockStore();
  PlacementEnd();
  if (recoloured || !done) WindowRedraw();
  return 0;
}

INT_PTR CALLBACK AreaCopyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      DialogStart(dialog);
      return TRUE;
    case WM_COMMAND:
      Command(dialog, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && item->CtlID == kPageList) {
        AreaPageRowDraw(item, 6);
        return TRUE;
      }
      return ColourButtonDraw(item) || AngleItemDraw(dialog, item) ? TRUE : FALSE;
    }
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_NOTIFY: {
      const auto* notification = reinterpret_cast<const NMHDR*>(lParam);
      if (notification && notification->idFrom == kPageList) PageListNotify(notification);
      return TRUE;
    }
    case WM_SIZE:
    case WM_MOVE:
    case WM_SETCURSOR:
      return AreaDialogFrameMessage(dialog, message) ? TRUE : FALSE;
    case WM_DESTROY:
      AreaToolEnd();
      AreaPageListsWidthsSave();
      PreviewClose();
      // The placement asked for keeps only the pages until its end.
      if (CopyAreaSettingsRecord().pointInputAsked) CopyAreaPagesStateRestore();
      else CopyAreaPagesRelease();
      if (ApplDllVezMu* host = Host()) host->MouseModeBits &= ~kDialogPointInputBit;
      // The main window's view, which the preview took over, as the designer had it.
      g_dialog.mainView.Restore();
      ViewSet();
      return TRUE;
    default:
      return FALSE;
  }
}

void AreaCopyCommand(HWND main) {
  CopyAreaSettingsRecord().pointInputAsked = 0;
  DialogBoxParamA(ModuleResourceInstance(), kTemplate, main, AreaCopyDlgProc, 0);
  if (CopyAreaSettingsRecord().pointInputAsked) {
    PlacementStart();
    return;
  }
  CopyAreaSettingsSave();
  EnabledToolBarAll();
  RajzFrissitVirtKeprol();
}
