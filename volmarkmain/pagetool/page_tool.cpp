// The page tool: a strip 17 pixels high under the drawing area with one tab per page of
// the current plan kind, the project pages button and four scroll buttons, and its
// tip. The modules tell it their pages with `ApplPageToolSet`; the graphic base creates,
// places and repaints it through the callback in the host record.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base_command_ids.h"
#include "cp1250.h"
#include "dialog_tooltips.h"
#include "log/log.h"
#include "markers/marker_state.h"
#include "menus/volmarkmain_menus.h"
#include "context/running_module.h"
#include "pagetool_internal.h"
#include "records/records.h"
#include "records/title_pool.h"
#include "services/services.h"
#include "context/shell_context.h"
#include "message_box.h"
#include "page_tool_layout.h"
#include "page_tool_tip_text.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr char kClass[] = "TarvoPageTool";
constexpr char kTipClass[] = "TarvoPageToolTipWnd";
constexpr UINT_PTR kTipTimer = 32300;
constexpr int32_t kGoToPage = 8801;
constexpr int32_t kProjectPages = IDM_BASE_PROJECT_TREE;
constexpr int32_t kProjectPagesOfModule = 8804;
constexpr int32_t kButtonSize = 17;
constexpr int32_t kLastPageWithState = 2048;
constexpr int32_t kPageChangedFlags = ELL_DIFFERENCE_PAGE_FLAGS;

// Option word bits of the host record.
constexpr int32_t kShown = 0x4;
constexpr int32_t kNoGap = 0x8;
constexpr int32_t kLocked = 0x10;

struct TipText {
  int32_t id;
  int32_t size;
  const char* fallback;
  char text[80];
};

TipText g_TipTexts[] = {
    {259, 67, "A létesítmény valamennyi tervlapjának listázása...................", {}},
    {260, 65, "A létesítmény kijelölt tervlapjának betöltése...................", {}},
    {261, 65, "Bármely mező bármely meglévő tervlapjára ugrás..................", {}},
    {262, 42, "Erre a gombra kattintva..................", {}},
    {263, 75, "Menüről a 'Létesítmény valamennyi tervlapja...' menüpont..................", {}},
    {264, 68, "Nincs tervtípus kijelölve!!!\nTervtípus kijelölés:..................", {}},
    {265, 61, "Az 'VOLMARK' menüről tervtípus kijelölése...................", {}},
    {266, 65, "A szerszámoson a tervtípus gomb megnyomásával...................", {}},
    {267, 78, "Jobb oldali egérgomb megnyomására megjelenő lebegő menűvel...................", {}},
    {268, 71, "A létesítmény valamennyi tervlapjának megjelenítése:..................", {}},
    {269, 41, "Erre a fülre kattintva..................", {}},
    {270, 64, "Dupla egérkattintás a grafikus munkaterületre..................", {}},
    {271, 63, "A tervtípusnak nincs szerkesztett tervlapja!..................", {}},
    {272, 49, "Nincs a lapon tartalomjegyzék!..................", {}},
    {273, 51, "A lapon eltérés bejegyzés van!!!..................", {}},
    {274, 44, "Lap művelet tíltás van!!!..................", {}},
    {1576, 40, "A lapon hiba van!!!  ..................", {}},
};

struct PageToolState {
  HWND window = nullptr;
  HWND buttons[5] = {};  // 8802, 256, 259, 258, 257
  PageStrip strip;
  int32_t clicked = 0;
  int32_t prohibit = 0;
  bool classPending = true;
  bool labelsLoaded = false;
  char noKind[32] = {};    // text 275
  char noPage[22] = {};    // text 276
  char pageWord[15] = {};  // text 277
  // The tip.
  int32_t hovered = 0;
  HWND tip = nullptr;
  bool tipClassPending = true;
  bool tipTextsLoaded = false;
  bool menuOpen = false;
  char tipText[kPageTipSize] = {};
};
PageToolState g;

constexpr int32_t kButtonIds[5] = {kProjectPages, kPageDown, kTabBack, kTabForward, kPageUp};
constexpr const char* kButtonIcons[5] = {"ProjectPages", "PageDownIco", "PageMinusIco", "PagePlusIco",
                                         "PageUpIco"};

int32_t Options() { return ShellHost() ? ShellHost()->SystemOptionBits : 0; }
bool Locked() { return (Options() & kLocked) != 0; }
bool PageOperationsProhibited() { return ShellHost() && (ShellHost()->CommandMenuBits & 0x100); }
HFONT HostFont() { return ShellHost() ? ShellHost()->DialogFont : nullptr; }

// A text of the resource library into its buffer; a missing one keeps the default.
template <size_t N>
void LabelLoad(int32_t id, char (&field)[N]) {
  char text[N] = {};
  if (LoadStringA(ShellResources(), static_cast<UINT>(id), text, N) > 0) std::memcpy(field, text, N);
}

void LabelsLoad() {
  if (g.labelsLoaded) return;
  g.labelsLoaded = true;
  std::snprintf(g.noKind, sizeof g.noKind, "%s", "Nincs tervtípus kijelölve!"_cp.c_str());
  std::snprintf(g.noPage, sizeof g.noPage, "%s", "Nincs tervlap!"_cp.c_str());
  std::snprintf(g.pageWord, sizeof g.pageWord, "%s", " lap"_cp.c_str());
  if (!ShellResources()) return;
  LabelLoad(275, g.noKind);
  LabelLoad(276, g.noPage);
  LabelLoad(277, g.pageWord);
}

void Label(int32_t index, char* out, size_t size) {
  const PageStrip& s = g.strip;
  if (s.count >= 50) std::snprintf(out, size, "%i.", s.offset + index + 1);
  else if (s.count >= 1) std::snprintf(out, size, "%i.%s", s.offset + index + 1, g.pageWord);
  else std::snprintf(out, size, "%s", s.count < 0 ? g.noKind : g.noPage);
}

int32_t LabelWidth(int32_t index, void* context) {
  HDC dc = static_cast<HDC>(context);
  char label[64];
  Label(index, label, sizeof label);
  SIZE size{};
  GetTextExtentPoint32A(dc, label, static_cast<int>(std::strlen(label)), &size);
  return size.cx;
}

void Relayout() {
  HDC dc = GetDC(g.window);
  HDC measure = dc ? dc : CreateCompatibleDC(nullptr);
  HGDIOBJ old = HostFont() ? SelectObject(measure, HostFont()) : nullptr;
  PageStripLayout(g.strip, LabelWidth, measure);
  if (old) SelectObject(measure, old);
  if (dc) ReleaseDC(g.window, dc);
  else DeleteDC(measure);
}

// The page state of `Ell` while no plan kind is selected: no titles and no markers.
void PageStateClear() {
  Ell& ell = EllRecord();
  for (int i = 0; i < ELL_PAGE_TITLES; ++i) ell.PageTitleStart[i] = -1;
  ell.PageTitleLength = 0;
  std::memset(ell.PageTitleText, 0, sizeof ell.PageTitleText);
  std::memset(ell.PageMarkerWords, 0, sizeof ell.PageMarkerWords);
}

bool PageChanged(int32_t page) {
  const uint8_t* block = EllRecord().DifferenceBlock;
  return block && page >= 1 && page <= kLastPageWithState && IsDiffrent(4) && block[kPageChangedFlags + page];
}

int32_t MarkerWord(int32_t page) {
  if (page < 1 || page > kLastPageWithState || !(DifferenceWord() & 0x10000)) return 0;
  return EllRecord().PageMarkerWords[page - 1];
}

COLORREF TabColour(int32_t page, bool current) {
  const bool changed = PageChanged(page);
  const COLORREF base = current ? (changed ? RGB(255, 0, 0) : RGB(255, 255, 255))
                                : (changed ? RGB(255, 180, 180) : GetSysColor(COLOR_SCROLLBAR));
  if (LogViewerPageHasElem(page)) return current ? RGB(255, 0, 0) : RGB(255, 180, 180);
  const int32_t m = MarkerWord(page);
  if (m & 0x5) return current ? RGB(255, 200, 200) : RGB(255, 128, 128);
  if (m & 0xA) return current ? RGB(200, 255, 200) : RGB(128, 255, 128);
  if (m != 0) return current ? RGB(255, 255, 158) : RGB(255, 255, 64);
  return base;
}

void LineDraw(HDC dc, COLORREF colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// A trapezoid hanging from the top edge, its label centred inside the margins.
void TabDraw(HDC dc, int32_t x, int32_t w, COLORREF colour, bool current, const char* label, int32_t margin) {
  const POINT corners[4] = {{x - 5, 0}, {x + 3, 15}, {x + w - 3, 15}, {x + w + 5, 0}};
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Polygon(dc, corners, 4);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc, black);
  Polyline(dc, corners, 4);
  SelectObject(dc, old);
  DeleteObject(black);
  LineDraw(dc, RGB(255, 255, 255), x - 4, 0, x + 4, 15);
  LineDraw(dc, RGB(127, 127, 127), x + w + 4, 0, x + w - 4, 15);
  if (current) LineDraw(dc, RGB(255, 255, 255), x - 5, 0, x + w + 5, 0);
  RECT text{x + margin / 2, 1, x + w - margin / 2, 15};
  SetBkColor(dc, colour);
  SetBkMode(dc, OPAQUE);
  DrawTextA(dc, label, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void StripDraw(HDC dc) {
  const PageStrip& s = g.strip;
  RECT strip{kStripLeft, 0, kStripLeft + s.width, kStripHeight};
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, strip.left, strip.top, strip.right, strip.bottom);
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_SCROLLBAR));
  FillRect(dc, &strip, face);
  DeleteObject(face);
  SetTextColor(dc, RGB(0, 0, 0));
  if (HostFont()) SelectObject(dc, HostFont());
  char label[64];
  if (s.count > 0 && s.tabs > 0) {
    const int32_t current = s.current - 1;
    for (int32_t i = std::min(s.last, s.tabs - 1); i >= std::max(s.first, 0); --i) {
      if (i == current) continue;
      Label(i, label, sizeof label);
      TabDraw(dc, PageStripTabX(s, i), s.widths[i], TabColour(i + 1, false), false, label, s.margin);
    }
    if (current >= s.first && current <= s.last && current < s.tabs) {
      Label(current, label, sizeof label);
      TabDraw(dc, PageStripTabX(s, current), s.widths[current], TabColour(current + 1, true), true, label,
              s.margin);
    }
  } else {
    Label(0, label, sizeof label);
    SIZE size{};
    GetTextExtentPoint32A(dc, label, static_cast<int>(std::strlen(label)), &size);
    TabDraw(dc, kStripLeft + 16, size.cx + PageStripMargin(s.count), RGB(180, 180, 180), false, label,
            PageStripMargin(s.count));
  }
  RestoreDC(dc, saved);
}

void Redraw() {
  if (!g.window || !(Options() & kShown)) return;
  HDC dc = GetDC(g.window);
  if (!dc) return;
  StripDraw(dc);
  ReleaseDC(g.window, dc);
}

HWND Button(int32_t id) {
  for (int i = 0; i < 5; ++i)
    if (kButtonIds[i] == id) return g.buttons[i];
  return nullptr;
}

void ButtonsSet() {
  const bool back = PageStripBackEnabled(g.strip), forward = PageStripForwardEnabled(g.strip);
  EnableWindow(Button(kPageDown), back);
  EnableWindow(Button(kTabBack), back);
  EnableWindow(Button(kTabForward), forward);
  EnableWindow(Button(kPageUp), forward);
  PageToolTipHide();
}

void ScrollButton(int32_t id) {
  if (Locked() || !PageStripScroll(g.strip, id)) {
    MessageBeep(MB_OK);
    return;
  }
  Redraw();
  ButtonsSet();
}

void ProjectPagesButton() {
  if (g.prohibit) {
    MessageBeep(MB_OK);
    return;
  }
  // Only a running module holds the databases the tree could borrow: the library of one
  // that has ended stays loaded until the next start, with the database manager stopped.
  SendMessageA(LogDrawingWindow(), WM_COMMAND, ModuleRunning() ? kProjectPagesOfModule : kProjectPages, 0);
}

void LeftButtonDown(int32_t x, int32_t y) {
  const int32_t page = PageStripHitTest(g.strip, x, y);
  if (Locked()) {
    MessageBeep(MB_OK);
    return;
  }
  if (g.strip.count < 0) {
    SendMessageA(LogDrawingWindow(), WM_COMMAND, kProjectPages, 0);
    return;
  }
  if (g.strip.count == 0 || PageOperationsProhibited()) {
    MessageBeep(MB_OK);
    return;
  }
  g.clicked = page;
  SendMessageA(LogDrawingWindow(), WM_COMMAND, kGoToPage, page > 0 ? page : 0);
}

void RightButtonUp() {
  PageToolTipHide();
  if (g.strip.count >= 0) {
    MessageBeep(MB_OK);
    return;
  }
  HMENU popup = CreatePopupMenu();
  ShellRootFloatingMenu(popup);
  POINT cursor{};
  GetCursorPos(&cursor);
  g.menuOpen = true;
  TrackPopupMenu(popup, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, LogDrawingWindow(), nullptr);
  g.menuOpen = false;
  DestroyMenu(popup);
}

LRESULT CALLBACK PageToolWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return 0;
    case WM_LBUTTONDOWN:
      LeftButtonDown(static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
      return 0;
    case WM_RBUTTONUP:
      RightButtonUp();
      return 0;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      if (id >= kPageDown && id <= kTabBack) ScrollButton(id);
      else if (id == kProjectPages) ProjectPagesButton();
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      Redraw();
      return 0;
    }
    case WM_SETCURSOR:
      PageToolHover(window, reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_TIMER:
      if (wParam == kTipTimer) PageToolTip(window);
      return 0;
    case WM_DESTROY:
    case WM_MOUSEACTIVATE:
      PageToolTipHide();
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

bool ClassRegister(const char* name, WNDPROC procedure, HBRUSH background, bool* pending) {
  if (!*pending) return true;
  WNDCLASSA wc{};
  wc.style = CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = procedure;
  wc.hInstance = ShellResources();
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  if (!RegisterClassA(&wc)) {
    UnregisterClassA(name, ShellResources());
    if (!RegisterClassA(&wc)) return false;
  }
  *pending = false;
  return true;
}

void MarksChanged() { ApplPageToolSet(-3, 0, 0); }

void Create() {
  LogViewerChangedHookSet(Redraw);
  MarkersChangedHookSet(MarksChanged);
  HWND drawing = LogDrawingWindow();
  if (g.classPending) {
    if (!ClassRegister(kClass, PageToolWndProc, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_SCROLLBAR + 1)),
                       &g.classPending)) {
      BaseMessageBox(drawing, "Window create ERROR!!!", "Create TarvoPageTool", MB_ICONSTOP);
      return;
    }
    LabelsLoad();
  }
  if (g.window) return;
  g.window = CreateWindowExA(0, kClass, "", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 200, kStripHeight, drawing, nullptr,
                             ShellResources(), nullptr);
  if (!g.window) return;
  const int32_t xs[5] = {0, kButtonSize, 2 * kButtonSize, 200 - 2 * kButtonSize, 200 - kButtonSize};
  for (int i = 0; i < 5; ++i) {
    g.buttons[i] = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_ICON, xs[i], 0,
                                   kButtonSize, kButtonSize, g.window,
                                   reinterpret_cast<HMENU>(static_cast<intptr_t>(kButtonIds[i])), ShellResources(),
                                   nullptr);
    if (HICON icon = ShellResources() ? LoadIconA(ShellResources(), kButtonIcons[i]) : nullptr)
      SendMessageA(g.buttons[i], BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  }
  EnableWindow(g.buttons[0], g.prohibit == 0);
}

void Place(const RECT* area) {
  if (!g.window || !area) return;
  if (!(Options() & kShown)) {
    ShowWindow(g.window, SW_HIDE);
    return;
  }
  const int32_t width = area->right - area->left;
  const int32_t y = area->bottom + ((Options() & kNoGap) ? 0 : 20);
  MoveWindow(g.window, area->left, y, width, kStripHeight, TRUE);
  MoveWindow(Button(kTabForward), width - 2 * kButtonSize, 0, kButtonSize, kButtonSize, TRUE);
  MoveWindow(Button(kPageUp), width - kButtonSize, 0, kButtonSize, kButtonSize, TRUE);
  ShowWindow(g.window, SW_SHOW);
  const int32_t strip = width - kStripLeft - kStripRightMargin;
  if (strip != g.strip.width) {
    g.strip.width = strip;
    PageStripScrollTo(g.strip, g.strip.current);
    ButtonsSet();
  }
  InvalidateRect(g.window, nullptr, TRUE);
}

// The tip.

void TipTextsLoad() {
  if (g.tipTextsLoaded) return;
  g.tipTextsLoaded = true;
  for (TipText& t : g_TipTexts) {
    std::snprintf(t.text, static_cast<size_t>(t.size), "%s", cp1250::FromUtf8(t.fallback).c_str());
    char loaded[80] = {};
    if (ShellResources() && LoadStringA(ShellResources(), static_cast<UINT>(t.id), loaded, t.size) > 0)
      std::snprintf(t.text, static_cast<size_t>(t.size), "%s", loaded);
  }
}

const char* TipTextOf(int32_t id) {
  for (const TipText& t : g_TipTexts)
    if (t.id == id) return t.text;
  // The marker words' texts are those of the electrical text block.
  const int32_t offset = TextBlockOffset(id);
  const uint8_t* block = EllRecord().TextBlock;
  return offset >= 0 && block ? reinterpret_cast<const char*>(block + offset) : "";
}

// The next marker kind of the page by its name in the field's marker set.
int32_t NextMarkerName(char* name, int32_t size, void*) {
  int32_t kind = 0;
  if (!NextMarkeredList(&kind) || kind < 0 || kind >= MARKER_KINDS) return 0;
  std::snprintf(name, static_cast<size_t>(size), "%.*s", MARKER_NAME_SIZE - 1, LiveMarkerState().Kinds[kind].Name);
  return 1;
}

void TipCompose() {
  PageTipInput in;
  in.item = g.hovered;
  in.count = g.strip.count;
  const int32_t page = g.hovered;
  if (page >= 1 && page <= kLastPageWithState) {
    const Ell& ell = EllRecord();
    const int32_t length = std::clamp(+ell.PageTitleLength, 0, ELL_PAGE_TITLE_POOL_SIZE);
    const int32_t start = PageTitleStartOf(ell.PageTitleText, length, ell.PageTitleStart, ELL_PAGE_TITLES, page);
    if (start >= 0 && start < length) {
      in.title = ell.PageTitleText + start;
      in.titleRoom = length - start;
    }
    in.changed = PageChanged(page);
    in.logElement = LogViewerPageHasElem(page) != 0;
    in.markerWord = MarkerWord(page);
    in.markerDisplay = in.markerWord != 0;
    if (in.markerDisplay) {
      if (RewindMarkeredList(static_cast<uint32_t>(in.markerWord))) in.nextMarkerName = NextMarkerName;
    }
  }
  in.prohibited = PageOperationsProhibited();
  PageTipCompose(in, TipTextOf, g.tipText);
}

LRESULT CALLBACK TipWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    int32_t mode[3] = {};
    GetToolTipMod(mode);
    ToolTipPaint(window, static_cast<COLORREF>(mode[0]), static_cast<COLORREF>(mode[1]), HostFont(), g.tipText, 0);
    return 0;
  }
  if (message == WM_DESTROY && g.tip == window) g.tip = nullptr;
  return DlgToolTipWindowMessage(window, message, wParam, lParam);
}

void TipWindowDestroy() {
  if (g.tip) DestroyWindow(g.tip);
  g.tip = nullptr;
}

void TipShow(HWND tool, POINT cursor) {
  TipWindowDestroy();
  if (!ClassRegister(kTipClass, TipWndProc, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)), &g.tipClassPending)) {
    BaseMessageBox(tool, "Window create ERROR!!!", "Create TarvoPageToolTipWnd", MB_ICONSTOP);
    return;
  }
  HDC dc = GetDC(tool);
  HGDIOBJ old = HostFont() ? SelectObject(dc, HostFont()) : nullptr;
  RECT text{0, 0, 0, 0};
  DrawTextA(dc, g.tipText, -1, &text, DT_CALCRECT | DT_NOPREFIX);
  if (old) SelectObject(dc, old);
  ReleaseDC(tool, dc);
  const int32_t width = text.right - text.left + 8, height = text.bottom - text.top + 6;
  POINT screen = cursor;
  ClientToScreen(tool, &screen);
  const int32_t maximum = GetSystemMetrics(SM_CXMAXTRACK);
  const int32_t x = screen.x + width > maximum ? maximum - width : screen.x;
  const int32_t y = screen.y - GetSystemMetrics(SM_CYCURSOR) / 2 - height;
  g.tip = CreateWindowExA(0, kTipClass, "", WS_POPUP | WS_BORDER, x, y, width, height, LogDrawingWindow(), nullptr,
                          ShellResources(), nullptr);
  if (g.tip) ShowWindow(g.tip, SW_SHOWNOACTIVATE);
}

}  // namespace

void PageToolCallback(int32_t code, void* data) {
  switch (code) {
    case 1:
      Create();
      ApplPageToolSet(-1, 0, 0);
      break;
    case 2:
      Place(static_cast<const RECT*>(data));
      break;
    case 3:
      Redraw();
      break;
    case 4:
      PageToolTipHide();
      break;
  }
}

void PageToolDestroy() {
  PageToolTipHide();
  if (g.window) DestroyWindow(g.window);
  g.window = nullptr;
  std::memset(g.buttons, 0, sizeof g.buttons);
  if (ShellHost()) ShellHost()->PageToolHook = nullptr;
  // The classes name this library's procedures: a later load registers them again.
  if (!g.classPending) UnregisterClassA(kClass, ShellResources());
  if (!g.tipClassPending) UnregisterClassA(kTipClass, ShellResources());
  g.classPending = g.tipClassPending = true;
  g.strip = PageStrip{};
  g.clicked = 0;
}

void PageToolWindowRedraw() { Redraw(); }

HWND PageToolWindow() { return g.window; }

void PageToolHover(HWND tool, HWND under, int32_t hitTest, int32_t mouseMessage) {
  if (!GetToolTipState()) return;
  int32_t item = 0;
  if (under == tool && hitTest == HTCLIENT && mouseMessage == WM_MOUSEMOVE) {
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(tool, &cursor);
    item = Locked() ? 0 : PageStripHitTest(g.strip, cursor.x, cursor.y);
    const bool inStrip = cursor.x >= kStripLeft && cursor.x < kStripLeft + g.strip.width && cursor.y >= 0 &&
                         cursor.y < kStripHeight;
    if (Locked() || !inStrip || item == 0) {
      PageToolTipHide();
      return;
    }
  } else if (under && under == Button(kProjectPages) && !g.prohibit) {
    item = kPageTipButton;
  } else {
    PageToolTipHide();
    return;
  }
  if ((item == g.hovered && item >= 1) || g.hovered < 0) return;
  KillTimer(tool, kTipTimer);
  TipWindowDestroy();
  g.hovered = item;
  int32_t mode[3] = {};
  SetTimer(tool, kTipTimer, static_cast<UINT>(GetToolTipMod(mode)), nullptr);
}

void PageToolTip(HWND tool) {
  TipTextsLoad();
  if (!GetToolTipState()) return;
  KillTimer(tool, kTipTimer);
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(tool, &cursor);
  const bool inStrip = cursor.x >= kStripLeft && cursor.x < kStripLeft + g.strip.width && cursor.y >= 0 &&
                       cursor.y < kStripHeight;
  if ((inStrip && !g.menuOpen) || (g.hovered == kPageTipButton && cursor.x <= kButtonSize)) {
    TipCompose();
    TipShow(tool, cursor);
    return;
  }
  TipWindowDestroy();
  g.hovered = 0;
}

void PageToolTipHide() {
  if (g.window) KillTimer(g.window, kTipTimer);
  TipWindowDestroy();
  g.hovered = 0;
}

const char* PageToolTipText() { return g.tipText; }

}  // namespace volmark

TARVO_EXPORT void ApplPageToolSet(int32_t count, int32_t current, int32_t offset) {
  using namespace volmark;
  if (Locked()) return;
  PageStrip& s = g.strip;
  if (count != -3) {
    if (count == s.count && current == s.current && offset == s.offset) return;
    if (count > 0 && g.clicked > 0 && current == g.clicked) {
      s.current = current;
    } else {
      // The page being made after the last one is shown as a tab of its own; a reset
      // (-1) stays a reset.
      if (count >= 0 && current == count + 1) count = count + 1;
      if (count != s.count || offset != s.offset) {
        if (count < 0) PageStateClear();
        s.count = count;
        s.offset = offset;
        LabelsLoad();
        Relayout();
      }
      PageStripScrollTo(s, current);
    }
  }
  if (Options() & kShown) {
    Redraw();
    ButtonsSet();
    g.clicked = 0;
  }
}

TARVO_EXPORT int32_t SetProjectPagesProhibid(int32_t flag) {
  using namespace volmark;
  const int32_t before = g.prohibit != 0;
  g.prohibit = flag;
  if (HWND button = Button(kProjectPages)) EnableWindow(button, flag == 0);
  return before;
}
