// The marks of the log viewer's findings on the modules' pages: the exports the modules
// call back when they show a finding, draw their page or rest the mouse, and the
// requests that the viewer sends them.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base_state.h"
#include "coordinates.h"
#include "host_base_state.h"
#include "log_marks.h"
#include "log_internal.h"
#include "stores/project_records.h"
#include "context/running_module.h"
#include "records/records.h"
#include "context/shell_context.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr int32_t kEndModule = 21004;
constexpr int32_t kViewerRequest = 2051;
constexpr int32_t kDefaultAperture = 9;

ToolTipList g_tips;
bool g_tipRegistered = false;
// The request text travels by address in the posted message: it must outlive the post.
char g_requestText[16];

struct MarkerBitmaps {
  bool loaded = false;
  HBITMAP current = nullptr;  // "Marker_First"
  HBITMAP other = nullptr;    // "Marker_Second"
  DWORD rop = SRCAND;
};
MarkerBitmaps g_markers;

LogViewArea VisibleArea() {
  ApplDllVezMu* host = ShellHost();
  if (!HostBaseState(host)) return {0, 0, 0, 0};
  const BaseState* state = HostBaseState(host);
  return {state->ViewRect[0], state->ViewRect[1], state->ViewRect[2], state->ViewRect[3]};
}

// White pixels take the drawing window's background, so that the marker sits on it.
void MarkerRecolour(HBITMAP bitmap, COLORREF background) {
  if (!bitmap) return;
  BITMAP info{};
  if (!GetObjectA(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (int32_t y = 0; y < info.bmHeight; ++y)
    for (int32_t x = 0; x < info.bmWidth; ++x)
      if ((GetPixel(dc, x, y) & 0xFFFFFF) == RGB(255, 255, 255)) SetPixel(dc, x, y, background);
  SelectObject(dc, old);
  DeleteDC(dc);
}

void MarkersLoad() {
  if (g_markers.loaded) return;
  g_markers.loaded = true;
  g_markers.current = LoadBitmapA(ShellResources(), "Marker_First");
  g_markers.other = LoadBitmapA(ShellResources(), "Marker_Second");
  const COLORREF background = GetSysColor(COLOR_WINDOW);
  MarkerRecolour(g_markers.current, background);
  MarkerRecolour(g_markers.other, background);
  const bool dark = GetRValue(background) < 128 || GetGValue(background) < 128 || GetBValue(background) < 128;
  g_markers.rop = dark ? SRCPAINT : SRCAND;
}

// The running module's plan: its kind, the current field and the sheet (kinds 4-6).
LogPlace RunningPlace() {
  LogPlace place;
  place.kind = LogPlanKindOfModule(ActiveModuleCommand());
  if (place.kind == 0) return place;
  place.field = CurrentFieldNumber();
  if (const uint8_t* record = EllRecord().PageFieldRecord) {
    const auto* state = reinterpret_cast<const FieldStateRecord*>(record);
    place.page = state->pageNumber;
    if (place.kind >= 4) place.sheet = state->pageKind;
  }
  return place;
}

void TipWindowDestroy() {
  if (g_tips.TipWindow) DestroyWindow(g_tips.TipWindow);
  g_tips.TipWindow = nullptr;
}

}  // namespace

void LogTipDestroy() { TipWindowDestroy(); }

HWND LogDrawingWindow() {
  ApplDllVezMu* host = ShellHost();
  if (!host) return nullptr;
  if (host->ActiveWindowRef && *host->ActiveWindowRef) return *host->ActiveWindowRef;
  return host->MainWindowHandle;
}

void LogViewerRequest(int32_t element, char letter) {
  LogViewerList& list = ViewerList();
  LogRequestContext context;
  context.project = LastProjectName();
  context.runningModule = ActiveModuleCommand();
  context.fieldLoaded = EllRecord().PageFlags[0] != 0;
  context.currentField = CurrentFieldNumber();
  const LogRequestPlan plan = LogRequestPlanFor(list, element, letter, context);
  if (plan.outcome == LogRequestPlan::kBeep) {
    MessageBeep(MB_OK);
    return;
  }
  if (plan.outcome == LogRequestPlan::kOtherProject) {
    VolmarkBoxQuestion(LogViewerWindow() ? LogViewerWindow() : ShellMainWindow(), ShellResources(), 52,
                       list.project.c_str(), 16, 0);
    return;
  }
  if (ROUTEWISE_Funkcion_Check()) return;  // it shows its own message
  if (plan.beepAfterCheck) {
    MessageBeep(MB_OK);
    return;
  }
  if (plan.newField) {
    MainSettingsRecord()[kSettingsCurrentField] = static_cast<uint8_t>(plan.newField);
    MainSettingsRecord()[0] = 1;
  }
  HWND main = ShellMainWindow();
  if (plan.endRunning) PostMessageA(main, WM_COMMAND, kEndModule, 0);
  if (plan.startModule) PostMessageA(main, WM_COMMAND, static_cast<WPARAM>(plan.startModule), 0);
  std::snprintf(g_requestText, sizeof g_requestText, "Viewer %c", letter);
  PostMessageA(LogDrawingWindow(), WM_COMMAND, kViewerRequest, reinterpret_cast<LPARAM>(g_requestText));
}

}  // namespace volmark

using namespace volmark;

TARVO_EXPORT int32_t ViewerAddSerchElem(int32_t letter, int32_t kind, int32_t field, int32_t sheet, int32_t page) {
  bool redraw = false;
  const int32_t result =
      LogMarksApply(ViewerList(), static_cast<char>(letter), kind, field, sheet, page, VisibleArea(), &redraw);
  if (redraw) LogViewerRowsRedraw();
  return result;
}

TARVO_EXPORT int32_t LogViewerGetPosition(int32_t* kind, int32_t* field, int32_t* sheet, int32_t* page, double* x,
                                          double* y) {
  const LogViewerList& list = ViewerList();
  if (!LogElementHasPosition(list, list.selected)) return 0;
  const LogViewerElement& e = list.log.elements[static_cast<size_t>(list.selected)];
  if (kind) *kind = e.planKind;
  if (field) *field = e.field;
  if (sheet) *sheet = e.sheet;
  if (page) *page = e.page;
  if (x) *x = e.x;
  if (y) *y = e.y;
  return 1;
}

TARVO_EXPORT void LogViewerDrawLogElem(HDC dc, int32_t field, int32_t sheet, int32_t page) {
  const LogViewerList& list = ViewerList();
  if (!dc || list.marks.empty()) return;
  ApplDllVezMu* host = ShellHost();
  const LogViewArea area = VisibleArea();
  HDC memory = nullptr;
  for (const LogMark& m : list.marks) {
    if (!LogElementValid(list, m.element)) continue;
    const LogViewerElement& e = list.log.elements[static_cast<size_t>(m.element)];
    if (e.field != field || e.sheet != sheet || e.page != page) continue;
    MarkersLoad();
    if (LogDrawSkipped(e.x, e.y, area)) continue;
    int32_t px = 0, py = 0;
    PointFromUserToSreen(&e.x, &e.y, &px, &py);
    HBITMAP bitmap = m.current ? g_markers.current : g_markers.other;
    BITMAP info{};
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) continue;
    double ratio = 1.0;
    if (HostBaseState(host)) {
      const BaseState& s = *HostBaseState(host);
      const double whole = s.DrawingExtent[2] - s.DrawingExtent[0];
      if (whole > 0) ratio = (area.maxX - area.minX) / whole;
    }
    ratio = ratio < 0.5 ? 0.5 : ratio > 4 ? 4 : ratio;
    const int32_t w = static_cast<int32_t>(info.bmWidth / (2 * ratio));
    const int32_t h = static_cast<int32_t>(info.bmHeight / (2 * ratio));
    if (!memory) memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    StretchBlt(dc, px, py - h, w, h, memory, 0, 0, info.bmWidth, info.bmHeight, g_markers.rop);
    SelectObject(memory, old);
  }
  if (memory) DeleteDC(memory);
}

TARVO_EXPORT void LogViewerClearDrawLogElem(void) {
  ViewerList().marks.clear();
  LogViewerRowsRedraw();
  TipWindowDestroy();
}

TARVO_EXPORT int32_t LogViewerErrorToolTip(int32_t sheet, int32_t page) {
  const LogViewerList& list = ViewerList();
  if (list.marks.empty() || !LogViewerWindow()) return 0;
  TipWindowDestroy();
  HWND drawing = LogDrawingWindow();
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(drawing, &cursor);
  double x = 0, y = 0;
  PointFromSreenToUser(cursor.x, cursor.y, &x, &y, 0);
  double perPixel = 1.0;
  if (BaseState* base = HostBaseState(ShellHost())) perPixel = base->XScale;
  const std::string text = LogFindingTexts(list, sheet, page, x, y, kDefaultAperture * perPixel);
  if (text.empty()) return 0;
  SetToolTipText(text.c_str());
  if (!g_tipRegistered) {
    g_tipRegistered = true;
    g_tips.Current = 1;
    SetToolTipWindow(&g_tips, nullptr, 0, 0, 3);
  }
  CallTimerToolTipWindow(&g_tips, ShellMainWindow());
  return 1;
}

TARVO_EXPORT int32_t LogViewerPageHasElem(int32_t page) {
  const LogPlace place = RunningPlace();
  if (place.kind == 0) return 0;
  return LogPlanPageHasElement(ViewerList(), place.kind, place.field, place.sheet, page) ? 1 : 0;
}

namespace volmark {

LogMarkMenu LogMarkMenuState() { return LogMarkMenuCompute(ViewerList(), RunningPlace()); }

}  // namespace volmark
