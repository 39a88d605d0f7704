// The element tool window: the hover timer, the search thread, the modeless dialog
// "ElemToolDlg" with its two lists, the popup "TarvoWorkAreaTool" for several selected
// elements and the layout of tool dialogs. The search walks a copy of the drawing
// taken on the window thread and hands its result back by a posted WM_TIMER, so the
// window thread's record walk and element work area are never shared with it.
#include "element_tool.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../command/command.h"
#include "../database/database.h"
#include "../render/render.h"
#include "attribute_lists.h"
#include "coordinates.h"
#include "message_box.h"
#include "attribute_rows.h"
#include "designation.h"
#include "dialog_place.h"
#include "element_tool_search.h"
#include "shell.h"
#include "highlight.h"
#include "identify.h"
#include "output_targets.h"
#include "record_api.h"
#include "record_render.h"
#include "selection_lists.h"
#include "text_draw.h"
#include "text_services.h"
#include "toolbar_state.h"
#include "work_area_window.h"

using drawbase::Host;
using drawbase::State;

namespace drawshell {
namespace {

constexpr int32_t kFloatingMenuBit = 0x1;
constexpr int32_t kFindToolBit = 0x40;
constexpr int32_t kDesignationToolBit = 0x80;
constexpr int32_t kToolOffBit = 0x100;
constexpr int32_t kAttributeList = 14001;
constexpr int32_t kSecondList = 14011;
constexpr int32_t kRowHeight = 18;
constexpr int32_t kVisibleRows = 30;
constexpr int32_t kSecondListRows = 14;
constexpr int32_t kHookShowOwnTool = 9;
constexpr int32_t kHookShowSelectedTool = 10;
constexpr int32_t kHookSearch = 11;
constexpr int32_t kPopupText = 210;
constexpr char kPopupClass[] = "TarvoWorkAreaTool";

enum SearchState : int32_t { kIdle = 0, kSearching = 1, kFound = 2 };

// One search: what it reads, when it may go on, and what it found. The window thread
// and the search thread each hold it; the thread writes only `found` and `done`.
struct SearchJob {
  ElemToolSnapshot snapshot;
  std::atomic<int32_t> keepGoing{1};
  std::atomic<int32_t> done{0};
  int32_t generation = 0;
  ElemToolFound found;
  GrafikRecord header{};   // the found record's header as the copy had it
  HWND mainWindow = nullptr;
};

struct ElemToolState {
  int32_t hoverX = 0, hoverY = 0;
  int32_t classPending = 1;
  uint8_t kind = 0;
  int32_t highlightedByHover = 0;
  int32_t clearSelectionOnClose = 0;
  HBRUSH brush = nullptr;
  HWND attributeList = nullptr;
  HWND secondList = nullptr;
  ListControlDesc* second = nullptr;
  int32_t generation = 0;
  std::shared_ptr<SearchJob> job;
  HANDLE thread = nullptr;   // the last search's thread, until the next one starts
};

ElemToolState g;
std::mutex g_JobMutex;  // guards g.job between the window thread and the search's end

ListControlDesc g_Attributs = {"AttributsTools", 0, 2, 0, -1, 14001, kAttributeList, {}, {80, 174}, {80, 174}};
ListControlDesc g_Geometria = {"GeometriaTools", 0, 2, 0, -1, 14021, kSecondList, {}, {94, 160}, {94, 160}};
ListControlDesc g_Points = {"PointsTools", 0, 7, 0, -1, 14011, kSecondList, {},
                            {22, 44, 44, 50, 38, 38, 40}, {22, 44, 44, 50, 38, 38, 40}};

int32_t Options() { return Host()->MouseModeBits; }
bool ToolOff() { return (Options() & kToolOffBit) != 0; }
bool MenuMode() { return Host()->GorgetoKerekZoom != 0 && (Options() & kFloatingMenuBit) != 0; }

// The host record holds the one tool window, so that a module's tool window shown in
// the base's place goes the same way as the base's own.
HWND ToolWindow() { return Host()->ElementToolWindow; }
void ToolWindowSet(HWND window) { Host()->ElementToolWindow = window; }
void ToolWindowForget(HWND window) {
  if (ToolWindow() == window) ToolWindowSet(nullptr);
}
void ToolWindowDestroy() {
  HWND window = ToolWindow();
  if (window && IsWindow(window)) DestroyWindow(window);
  // A window that was gone already, or whose procedure keeps the slot, is forgotten too.
  ToolWindowForget(window);
}

void SearchStateSet(int32_t state) { __atomic_store_n(&Host()->ElementToolSearchState, state, __ATOMIC_RELAXED); }
int32_t SearchStateGet() { return __atomic_load_n(&Host()->ElementToolSearchState, __ATOMIC_RELAXED); }

// The running search, if any, stops at its next record and its result is not taken.
void SearchStop() {
  std::lock_guard<std::mutex> lock(g_JobMutex);
  if (g.job) g.job->keepGoing.store(0);
  g.job.reset();
  ++g.generation;
}

// String 60 is the status line's "last point" label, which the base text table also
// carries; the symbol of kind 1 has a title of its own.
constexpr int32_t kPointSymbolTitle = 19185;

int32_t TitleId(uint8_t kind) {
  switch (kind) {
    case REC_POINT_SYMBOL: return kPointSymbolTitle;
    case REC_POLYLINE: return 329;
    case REC_ARC: return 330;
    case REC_SYMBOL: return 332;
    case REC_TEXT: return 331;
    case REC_FILLED_POLYLINE: return 333;
    case REC_FILLED_ARC: return 334;
    case REC_PICTURE: return 335;
    case REC_ELLIPSE: return 336;
    case REC_FILLED_ELLIPSE: return 337;
    case REC_GROUP_START: return 338;
    default: return 0;
  }
}

DWORD WINAPI ElemToolSearchThreadProc(LPVOID argument) {
  auto* held = static_cast<std::shared_ptr<SearchJob>*>(argument);
  std::shared_ptr<SearchJob> job = *held;
  delete held;
  job->found = ElemToolSearchRecords(job->snapshot, job->keepGoing);
  if (job->found.address > 0)
    std::memcpy(&job->header, job->snapshot.records.data() + job->found.address, sizeof job->header);
  job->snapshot.records.clear();
  job->snapshot.records.shrink_to_fit();
  job->done.store(1);
  if (job->keepGoing.load() != 0) PostMessageA(job->mainWindow, WM_TIMER, WORK_AREA_ELEMENT_TOOL_TIMER, 0);
  return 0;
}

// The copy the search walks, taken here on the window thread.
std::shared_ptr<SearchJob> SearchJobMake() {
  auto job = std::make_shared<SearchJob>();
  ElemToolSnapshot& s = job->snapshot;
  if (!drawdb::DrawingRecordsCopy(s.records)) return nullptr;
  for (int32_t layer = 0; layer < 256; ++layer) s.layerState[layer] = drawdb::LayerState(layer);
  const BaseState& st = State();
  if (MenuMode()) {
    // The floating selection cursor stands where the mouse rests and has converted that
    // pixel already; the last entered point lies wherever the last click was.
    drawcmd::FloatingCursorUserPoint(&s.point[0], &s.point[1]);
  } else {
    PointFromSreenToUser(g.hoverX, g.hoverY, &s.point[0], &s.point[1], 0);
  }
  s.tolerance = drawrender::IdentCaptureDistance();
  s.pixel = std::fabs(double{st.XScale});
  s.drawingScale = drawbase::Settings().DrawingScale;
  s.viewTurn = st.OrthoOn && st.OrthoViewTurned ? st.OrthoAngle : 0.0;
  // The texts are measured by the font tables, which are filled here and only read
  // by the search.
  double w = 0, h = 0;
  for (int32_t slot = 0; slot < 8; ++slot) TxtBefMeretKiszamol(nullptr, 1.0, 0.0, &w, &h, "A", 1, 0, slot);
  job->mainWindow = Host()->MainWindowHandle;
  return job;
}

void SearchStart() {
  std::shared_ptr<SearchJob> job = SearchJobMake();
  if (!job) return;
  {
    std::lock_guard<std::mutex> lock(g_JobMutex);
    job->generation = ++g.generation;
    g.job = job;
  }
  SearchStateSet(kSearching);
  auto* held = new std::shared_ptr<SearchJob>(job);
  HANDLE thread = TextServiceThreadStart(ElemToolSearchThreadProc, held);
  if (!thread) {
    delete held;
    SearchStop();
    SearchStateSet(kIdle);
    return;
  }
  if (g.thread) CloseHandle(g.thread);
  g.thread = thread;
}

// The search's result, taken when it belongs to the search still wanted and the
// record still is what the copy held: the record made current and read into the
// work area; its type, 0 when there is nothing to show.
uint8_t SearchResultTake() {
  std::shared_ptr<SearchJob> job;
  {
    std::lock_guard<std::mutex> lock(g_JobMutex);
    job = g.job;
    if (!job || !job->done.load() || job->generation != g.generation) return 0;
    g.job.reset();
  }
  const ElemToolFound& f = job->found;
  if (f.address <= 0 || f.address >= get_record_adress(1001)) return 0;
  if (get_record_type(f.address) != job->header.type || get_record_sign(f.address) != job->header.live)
    return 0;
  drawrender::SetIdentifiedFound(f.address, f.inGroup, f.segment);
  ReadRecordAdress(f.address);
  return f.type;
}

HWND ToolDialogCreate() {
  ApplDllVezMu* host = Host();
  HWND dialog = CreateDialogParamA(host->BaseResourceInstance, "ElemToolDlg", drawcmd::WorkAreaWindow(),
                                   ElemToolDlgProc, 0);
  ToolWindowSet(dialog);
  return dialog;
}

void FoundShow() {
  const int32_t address = GetIndentJel();
  const int32_t segment = GetIndentPont();
  const int32_t inGroup = GetIndentJelInDb();
  // A group is drawn with all its members; the walk over them leaves the found record
  // to be made current and read again for the lists.
  SetHighLight();
  ScreenON();
  DrawRecordOnTargets(0, address);
  ScreenOFF();
  SetDrawLight();
  drawrender::SetIdentifiedFound(address, inGroup, segment);
  ReadRecordAdress(address);
  if (CallApplicationHook(kHookShowOwnTool, g.kind, 0, 0) == 1) return;
  g.highlightedByHover = 1;
  ToolDialogCreate();
}

void SelectionToolShow();

void ListFill(HWND dialog, uint8_t kind) {
  ApplDllVezMu* host = Host();
  g.attributeList = ListColumnsCreate(dialog, host->BaseResourceInstance, &g_Attributs, LIST_COLUMNS_INI);
  ListView_SetBkColor(g.attributeList, host->FindToolBrush);
  SetAtribbListItems(g.attributeList, &g_Attributs);
  g.second = nullptr;
  g.secondList = nullptr;
  switch (kind) {
    case REC_POINT_SYMBOL:
    case REC_SYMBOL: g.second = &g_Geometria; break;
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE: g.second = &g_Points; break;
    case REC_ARC:
    case REC_FILLED_ARC:
    case REC_TEXT:
    case REC_PICTURE:
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE:
    case REC_GROUP_START: g.second = &g_Geometria; break;
    default: break;
  }
  if (!g.second) return;
  g.secondList = ListColumnsCreate(dialog, host->BaseResourceInstance, g.second, LIST_COLUMNS_INI);
  ListView_SetBkColor(g.secondList, host->FindToolBrush);
  switch (kind) {
    case REC_POINT_SYMBOL:
    case REC_SYMBOL: SetSymbolReferenciaListItems(g.secondList, g.second); break;
    case REC_POLYLINE:
    case REC_FILLED_POLYLINE: SetLinePointsListItems(g.secondList, g.second); break;
    case REC_ARC:
    case REC_FILLED_ARC: SetCircGeometriaListItems(g.secondList, g.second); break;
    case REC_TEXT: SetTextReferenciaListItems(g.secondList, g.second); break;
    case REC_PICTURE: SetBMPReferenciaListItems(g.secondList, g.second); break;
    case REC_ELLIPSE:
    case REC_FILLED_ELLIPSE: SetEllipseGeometriaListItems(g.secondList, g.second); break;
    case REC_GROUP_START: SetGroupReferenciaListItems(g.secondList, g.second, 0); break;
    default: break;
  }
}

void DialogInit(HWND dialog) {
  g.brush = CreateSolidBrush(Host()->FindToolBrush);
  const uint8_t kind = g.kind;
  ListFill(dialog, kind);
  if (const int32_t title = TitleId(kind)) SetWindowTextA(dialog, drawbase::BaseString(title));
  ToolDialogBoxMeretreIgazit(dialog, g.attributeList, &g_Attributs, g.secondList, g.second);
  ToolDialogShowAtCursor(dialog);
}

void DialogDestroyed(HWND dialog) {
  ToolWindowForget(dialog);
  if (g.brush) DeleteObject(g.brush);
  g.brush = nullptr;
  if (g.attributeList) ListColumnWidthsSave(g.attributeList, &g_Attributs, LIST_COLUMNS_INI);
  if (g.secondList && g.second) ListColumnWidthsSave(g.secondList, g.second, LIST_COLUMNS_INI);
  g.attributeList = g.secondList = nullptr;
  if (g.highlightedByHover) {
    g.highlightedByHover = 0;
    RefreshScreenGrafiks();
    DesignationWindowRedraw();
  } else if (g.clearSelectionOnClose) {
    g.clearSelectionOnClose = 0;
    DesignationElemListaReset();
    RefreshScreenGrafiks();
  }
}

bool PopupClassRegister() {
  if (!g.classPending) return true;
  WNDCLASSA wc{};
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_SAVEBITS;
  wc.lpfnWndProc = WorkAreaToolWndProc;
  wc.hInstance = nullptr;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
  wc.lpszClassName = kPopupClass;
  if (!RegisterClassA(&wc)) {
    UnregisterClassA(kPopupClass, nullptr);
    if (!RegisterClassA(&wc)) {
      BaseMessageBox(Host()->MainWindowHandle, "Window create ERROR!!!", "Create TarvoWorkAreaTool", 16);
      return false;
    }
  }
  g.classPending = 0;
  return true;
}

void WorkAreaToolShow() {
  if (!PopupClassRegister()) return;
  ToolWindowDestroy();
  ApplDllVezMu* host = Host();
  HWND popup = CreateWindowExA(0, kPopupClass, "", WS_POPUP | WS_BORDER, 0, 0, 0, 0, drawcmd::WorkAreaWindow(),
                               nullptr, nullptr, nullptr);
  ToolWindowSet(popup);
  if (!popup) return;
  RECT text{0, 0, 0, 0};
  HDC dc = GetDC(popup);
  HGDIOBJ previous = SelectObject(dc, Host()->DialogFont);
  DrawTextA(dc, drawbase::BaseString(kPopupText), -1, &text, DT_CALCRECT);
  SelectObject(dc, previous);
  ReleaseDC(popup, dc);
  int32_t width = text.right - text.left + 12, height = text.bottom - text.top + 10;
  POINT at{g.hoverX, g.hoverY};
  ClientToScreen(host->MainWindowHandle, &at);
  int32_t x = at.x - 4, y = at.y - 4;
  MoveDialogBoxToPoint(&x, &y, width, height);
  MoveWindow(popup, x, y, width, height, FALSE);
  ShowWindow(popup, SW_SHOWNOACTIVATE);
}

void SelectionToolShow() {
  const int32_t count = GetDesignationElemNumber();
  if (count == 1) {
    uint8_t kind = 0;
    int32_t address = 0;
    if (!GetNextDesignationElem(&kind, &address)) {
      MessageBeep(MB_ICONWARNING);
      return;
    }
    if (kind < 101 || kind > 199) ReadRecordAdress(address);
    if (CallApplicationHook(kHookShowSelectedTool, kind, address, 0) == 1) return;
    if (SearchStateGet() == 3) g.clearSelectionOnClose = 1;
    SearchStateSet(kIdle);
    g.kind = kind;
    ToolDialogCreate();
    return;
  }
  WorkAreaToolShow();
}

}  // namespace

void ElemToolSearchEnd() {
  SearchStop();
  if (!g.thread) return;
  // The search stops at its next record; it is waited for so that nothing of the base
  // is read by it once the base has shut down.
  WaitForSingleObject(g.thread, 2000);
  CloseHandle(g.thread);
  g.thread = nullptr;
}

}  // namespace drawshell

using namespace drawshell;

TARVO_EXPORT void ClearGrafikAreaTools(void) {
  if (ToolOff()) return;
  SearchStateSet(kIdle);
  SearchStop();
  g.hoverX = g.hoverY = 0;
  ToolWindowDestroy();
  KillTimer(Host()->MainWindowHandle, WORK_AREA_ELEMENT_TOOL_TIMER);
}

TARVO_EXPORT void ElemToolTimerArm(LPARAM lParam) {
  if (ToolOff()) return;
  const int32_t x = static_cast<int16_t>(LOWORD(lParam));
  const int32_t y = static_cast<int16_t>(HIWORD(lParam));
  if (x == g.hoverX && y == g.hoverY) return;
  ClearGrafikAreaTools();
  ApplDllVezMu* host = Host();
  if (!(Options() & (kFindToolBit | kDesignationToolBit))) return;
  if (State().PointInputRunning) return;
  const RECT& area = host->WorkAreaRect;
  if (x < area.left || x > area.right || y < area.top || y > area.bottom) return;
  g.hoverX = x;
  g.hoverY = y;
  SetTimer(host->MainWindowHandle, WORK_AREA_ELEMENT_TOOL_TIMER, static_cast<UINT>(host->FindToolDelay), nullptr);
}

TARVO_EXPORT void ElemToolTimer(void) {
  if (ToolOff()) return;
  ApplDllVezMu* host = Host();
  KillTimer(host->MainWindowHandle, WORK_AREA_ELEMENT_TOOL_TIMER);
  const int32_t options = Options();
  if (!(options & (kFindToolBit | kDesignationToolBit))) return;
  if (State().PointInputRunning) {
    ClearGrafikAreaTools();
    return;
  }
  g.highlightedByHover = 0;
  g.clearSelectionOnClose = 0;
  if ((options & kFindToolBit) && SearchStateGet() == kSearching) {
    const uint8_t kind = SearchResultTake();
    if (kind) {
      SearchStateSet(kFound);
      g.kind = kind;
      FoundShow();
    } else if (!g.job) {
      SearchStateSet(kIdle);
    }
    return;
  }
  if (MenuMode()) {
    const int32_t count = GetDesignationElemNumber();
    if (count > 0) {
      if (options & kDesignationToolBit) SelectionToolShow();
      return;
    }
  }
  if ((options & kFindToolBit) && CallApplicationHook(kHookSearch, 0, 0, 0) != 1) SearchStart();
}

TARVO_EXPORT void ToolDialogShowAtCursor(HWND dialog) {
  POINT cursor{};
  GetCursorPos(&cursor);
  const POINT at{cursor.x + 4, cursor.y + 4};
  const POINT corner{0, 0};
  const RECT area = Host()->WorkAreaRect;
  DialogBoxPontraIgazit(dialog, &corner, &at, &area);
  ShowWindow(dialog, SW_SHOWNORMAL);
}

TARVO_EXPORT void ToolDialogBoxMeretreIgazit(HWND dialog, HWND list1, ListControlDesc* desc1,
                                            HWND list2, ListControlDesc* desc2) {
  if (!list1 || !desc1) return;
  const ApplDllVezMu* host = Host();
  const int32_t frame = GetSystemMetrics(SM_CXDLGFRAME);
  int32_t width1 = 0;
  for (int32_t i = 0; i < desc1->columnCount && i < LIST_CONTROL_MAX_COLUMNS; ++i)
    width1 += ListView_GetColumnWidth(list1, i);
  RECT row{};
  row.left = LVIR_LABEL;
  SendMessageA(list1, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  const int32_t rowHeight = row.bottom - row.top > 0 ? row.bottom - row.top : kRowHeight;
  const int32_t leftOffset = row.left > 0 ? row.left : 0;
  const int32_t margin = 2 * leftOffset;
  RECT header{};
  if (HWND h = ListView_GetHeader(list1)) GetWindowRect(h, &header);
  // A header not laid out yet has no height: the first row then starts below it.
  const int32_t headerHeight = header.bottom > header.top ? header.bottom - header.top : std::max<int32_t>(row.top, 0);
  int32_t limit = kVisibleRows;
  const int32_t areaHeight = host->WorkAreaRect.bottom - host->WorkAreaRect.top;
  if (rowHeight >= 19 && areaHeight > 0) limit = areaHeight / rowHeight;
  int32_t shown = desc1->rowCount;
  int32_t scroll = 0;
  if (shown > limit) {
    shown = limit;
    scroll = GetSystemMetrics(SM_CXVSCROLL);
  }
  const int32_t height1 = rowHeight * shown + margin + headerHeight;
  const int32_t listWidth = width1 + margin + scroll;
  MoveWindow(list1, frame, frame, listWidth, height1, TRUE);
  int32_t total = frame + height1 + frame;
  HWND second = list2 ? list2 : GetDlgItem(dialog, 14011);
  if (list2 && desc2) {
    int32_t height2;
    if (desc2->rowCount > kSecondListRows) {
      height2 = headerHeight + kSecondListRows * rowHeight + margin + GetSystemMetrics(SM_CXHSCROLL);
    } else {
      int32_t width2 = 0;
      for (int32_t i = 0; i < desc2->columnCount && i < LIST_CONTROL_MAX_COLUMNS; ++i)
        width2 += ListView_GetColumnWidth(list2, i);
      height2 = headerHeight + desc2->rowCount * rowHeight + 1;
      if (width2 > listWidth - margin) height2 += GetSystemMetrics(SM_CYHSCROLL);
    }
    MoveWindow(list2, frame, height1 + 2 * frame, listWidth, height2, TRUE);
    total += height2 + frame;
  } else if (second) {
    ShowWindow(second, SW_HIDE);
  }
  RECT outer{};
  GetWindowRect(dialog, &outer);
  POINT corner{outer.left, outer.top};
  if (HWND parent = GetParent(dialog)) ScreenToClient(parent, &corner);
  MoveWindow(dialog, corner.x, corner.y, host->DialogFrameExtraWidth + 3 * frame + listWidth,
             total + host->DialogFrameExtraHeight, TRUE);
}

TARVO_EXPORT INT_PTR CALLBACK ElemToolDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      DialogInit(dialog);
      return 1;
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kRowHeight;
      return 1;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == kAttributeList) DrawAttribEntireItem(item, g.attributeList, &g_Attributs);
      else if (item->CtlID == kSecondList && g.second) DrawAttribEntireItem(item, g.secondList, g.second);
      return 1;
    }
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE || wParam == VK_F1 || wParam == VK_F2 || wParam == VK_END) DestroyWindow(dialog);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) DestroyWindow(dialog);
      return 0;
    case WM_CTLCOLORDLG:
      SetBkColor(reinterpret_cast<HDC>(wParam), Host()->FindToolBrush);
      return reinterpret_cast<INT_PTR>(g.brush);
    case WM_DESTROY:
      DialogDestroyed(dialog);
      return 0;
    default:
      return 0;
  }
}

TARVO_EXPORT LRESULT CALLBACK WorkAreaToolWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      const ApplDllVezMu* host = Host();
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      RECT client{};
      GetClientRect(window, &client);
      HBRUSH back = CreateSolidBrush(host->FindToolBrush);
      FillRect(dc, &client, back);
      DeleteObject(back);
      HPEN pen = CreatePen(PS_SOLID, 2, host->ToolWindowTextColor);
      HGDIOBJ oldPen = SelectObject(dc, pen);
      HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
      Rectangle(dc, client.left, client.top, client.right, client.bottom);
      SelectObject(dc, oldBrush);
      SelectObject(dc, oldPen);
      DeleteObject(pen);
      HGDIOBJ oldFont = SelectObject(dc, Host()->DialogFont);
      SetTextColor(dc, host->ToolWindowTextColor);
      SetBkColor(dc, host->FindToolBrush);
      RECT text{client.left + 3, client.top + 2, client.right, client.bottom};
      DrawTextA(dc, drawbase::BaseString(kPopupText), -1, &text, DT_LEFT);
      SelectObject(dc, oldFont);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_MOUSEMOVE:
      SetCursor(LoadCursorA(nullptr, IDC_ARROW));
      return 0;
    case WM_DESTROY:
      ToolWindowForget(window);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}
