// The shared windows of the copy-area dialogs.
#include "copyarea/area_preview.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "copyarea/area_page_load.h"
#include "copyarea/area_pages.h"
#include "copyarea/area_place.h"
#include "copyarea/area_refresh.h"
#include "copyarea/area_refresh_worker.h"
#include "copyarea/area_settings.h"
#include "dialog_place.h"
#include "drawing_settings_record.h"
#include "drawing_scale.h"
#include "floating_menus.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/previews.h"
#include "highlight.h"
#include "layer_dialogs.h"
#include "layers.h"
#include "list_control.h"
#include "plans/page_list_dialog.h"
#include "plans/plan_preview.h"
#include "shape_draw.h"
#include "view.h"
#include "work_area.h"
#include "base_command_ids.h"

using namespace modulekit;
using namespace modulelib;

namespace {

AreaPreviewState g_preview;

constexpr int32_t kToolbarHeight = 28;
constexpr int32_t kExampleDrawingBit = 0x100;
constexpr int32_t kRefreshButtons = 14;
constexpr int32_t kRectangleTool = 23651, kPolygonTool = 23652, kReferenceTool = 23653, kDiscard = 23654;
constexpr int32_t kLayerDialogButton = 1007, kPreviousPage = 13004, kNextPage = 13005;
constexpr int32_t kLog = 2049, kHelp = 2082, kColumnMinimum = 32109;
constexpr int32_t kPageListFrame = 32102, kCoverListFrame = 32103, kAreaListFrame = 32104;
constexpr int32_t kPageList = 1651, kCoverList = 1828, kAreaList = 1823;
constexpr int32_t kSizeMinimum = 10000, kSizeMaximum = 90000;
constexpr char kSizingClass[] = "TarvoSizeingWnd";

constexpr int32_t kLayerList = 32030, kLayerListTitle = 644;
constexpr int32_t kPageListTitle = 734, kCoverListTitle = 735;

// The page lists' records, kept from one dialog to the next as their columns are.
struct AreaPageListRecord {
  ListControlDesc record{};
  bool made = false;
  HWND list = nullptr;
};
AreaPageListRecord g_singleLinePages, g_coverPages;

struct ToolButton {
  int32_t command, resource, tip;
};
// The preview's tool bar (0: a separator); the refresh dialog has the first 14.
constexpr ToolButton kToolButtons[] = {
    {kPreviousPage, 1106, 1106}, {kNextPage, 1107, 1107}, {0, 0, 0}, {kLayerDialogButton, 1108, 1108},
    {0, 0, 0}, {IDM_VIEW_WHOLE_PAGE, 701, 701}, {0, 0, 0}, {IDM_VIEW_ZOOM_IN, 704, 704},
    {IDM_VIEW_ZOOM_OUT, 705, 705}, {0, 0, 0}, {29252, 712, 712}, {29250, 710, 710},
    {29256, 715, 715}, {29254, 713, 713}, {0, 0, 0}, {0, 0, 0},
    {kRectangleTool, 602, 618}, {kPolygonTool, 603, 619}, {0, 0, 0}, {kReferenceTool, 604, 620},
    {0, 0, 0}, {kDiscard, 605, 621},
};

bool RefreshMode() { return CopyAreaSettingsRecord().refreshMode != 0; }
bool ShowsCover() { return RefreshMode() && CopyAreaSettingsRecord().previewShowsCover; }
int32_t ButtonCount() {
  return RefreshMode() ? kRefreshButtons : static_cast<int32_t>(sizeof kToolButtons / sizeof kToolButtons[0]);
}

// The shown kind's page and count.
void ShownPage(int32_t* page, int32_t* count) {
  if (ShowsCover()) {
    *count = CopyAreaCoverPageCount();
    *page = ShownCoverPage() ? ShownCoverPage() : AreaPages().currentCoverPage;
  } else {
    *count = CopyAreaSingleLinePageCount();
    *page = ShownSingleLinePage();
  }
}

void ToolbarFill(HWND window) {
  const int32_t n = ButtonCount();
  TBBUTTON buttons[32] = {};
  int32_t image = 0;
  for (int32_t i = 0; i < n; ++i) {
    buttons[i].idCommand = kToolButtons[i].command;
    buttons[i].fsState = TBSTATE_ENABLED;
    buttons[i].fsStyle = kToolButtons[i].command ? TBSTYLE_BUTTON : TBSTYLE_SEP;
    buttons[i].iBitmap = kToolButtons[i].command ? image++ : 0;
  }
  g_preview.toolbar = CreateToolbarEx(window, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, kPreviewToolbarId, 0, nullptr,
                                      0, buttons, n, 16, 16, 16, 16, sizeof(TBBUTTON));
  if (!g_preview.toolbar) return;
  for (int32_t i = 0; i < n; ++i) {
    if (!kToolButtons[i].command) continue;
    TBADDBITMAP bitmap{ModuleResourceInstance(), static_cast<UINT_PTR>(kToolButtons[i].resource)};
    SendMessageA(g_preview.toolbar, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&bitmap));
  }
}

void ToolTip(NMHDR* notification) {
  if (!notification || notification->code != TTN_NEEDTEXT) return;
  auto* info = reinterpret_cast<NMTTDISPINFOA*>(notification);
  static char text[144];
  int32_t id = 2201;
  for (const ToolButton& b : kToolButtons)
    if (b.command && static_cast<UINT_PTR>(b.command) == notification->idFrom) id = b.tip;
  text[0] = 0;
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text);
  info->lpszText = text;
}

void PageStep(int32_t command) {
  int32_t page = 0, count = 0;
  ShownPage(&page, &count);
  const int32_t next = page + (command == kNextPage ? 1 : -1);
  if (next < 1 || next > count) {
    MessageBeep(0);
    return;
  }
  if (g_preview.pageSelect) g_preview.pageSelect(ShowsCover() ? 1 : 6, next);
}

void ToolbarCommand(int32_t command) {
  switch (command) {
    case kRectangleTool:
    case kPolygonTool:
    case kReferenceTool:
    case kDiscard:
      // The area tools keep their button pressed while they run.
      if (!RefreshMode() && g_preview.tool) g_preview.tool(command);
      return;
    case kPreviousPage:
    case kNextPage: PageStep(command); return;
    case kLayerDialogButton: PreviewLayerDlgOpen(g_preview.toolWindow); return;
    case IDM_VIEW_WHOLE_PAGE: DrawingSizeApply(); break;
    default: ZoomPanPreviewView(command); break;
  }
  ApplyPreviewView();
  PreviewRedraw();
}

int32_t FrameWidth() { return GetSystemMetrics(SM_CXDLGFRAME); }
int32_t FrameHeight() { return GetSystemMetrics(SM_CYDLGFRAME); }

RECT ControlRect(HWND dialog, int32_t id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void Place(HWND dialog, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (HWND c = GetDlgItem(dialog, id)) MoveWindow(c, x, y, std::max(w, 0), std::max(h, 0), TRUE);
}

// The preview and its tool bar inside the frame, as at their creation.
void PreviewPlace(HWND dialog, int32_t frameControl, bool create) {
  const RECT frame = ControlRect(dialog, frameControl);
  const int32_t w = FrameWidth(), h = FrameHeight();
  const int32_t top = frame.top + 6 * h, bottom = frame.bottom - 7 * h - kToolbarHeight;
  const int32_t width = frame.right - frame.left - 2 * w;
  if (create) {
    g_preview.preview = ExampleWindowCreate(dialog, frame.left + w, top, width, bottom - top);
    const RECT ok = ControlRect(dialog, IDOK);
    PreviewHooks().toolbarFill = ToolbarFill;
    PreviewHooks().toolbarProc = DialogToolbarWndProc;
    g_preview.toolWindow =
        CreateDialogToolbarWindow(dialog, frame.left + w, bottom, width - 2 * (ok.right - ok.left), kToolbarHeight);
    return;
  }
  if (g_preview.preview) MoveWindow(g_preview.preview, frame.left + w, top, width, std::max(bottom - top, 0), TRUE);
  if (g_preview.toolWindow) {
    const RECT ok = ControlRect(dialog, IDOK);
    MoveWindow(g_preview.toolWindow, frame.left + w, bottom, std::max(width - 2 * (ok.right - ok.left), 0),
               kToolbarHeight, TRUE);
  }
}

void PreviewShowCallback() {
  if (g_preview.show) g_preview.show();
}

COLORREF SquareColour(int32_t which) {
  const CopyAreaStoredSettings& c = CopyAreaSettingsRecord().current;
  switch (which) {
    case 0: return static_cast<COLORREF>(c.BlokkColor);
    case 1: return static_cast<COLORREF>(c.ThisColor);
    case 2: return static_cast<COLORREF>(c.PageColor);
    default: return static_cast<COLORREF>(c.FieldColor);
  }
}

const char* HostString(int32_t id, const char* fallback, char* buffer, int32_t size) {
  const ApplDllVezMu* host = ModuleHost();
  if (!host || LoadStringA(host->BaseResourceInstance, static_cast<UINT>(id), buffer, size) <= 0)
    std::snprintf(buffer, static_cast<size_t>(size), "%s", fallback);
  return buffer;
}

}  // namespace

AreaPreviewState& AreaPreview() { return g_preview; }

void PreviewWindowsCreate(HWND dialog, int32_t frameControl) {
  g_preview.dialog = dialog;
  // No area tool of the graphic base runs into the preview; the host draws in the
  // example mode while the preview is its drawing window.
  ModuleShell().clearGrafikAreaTools();
  if (ApplDllVezMu* host = ModuleHost()) host->MouseModeBits |= kExampleDrawingBit;
  ExamplePreview().show = PreviewShowCallback;
  ExamplePreview().viewStep = ZoomPanPreviewView;
  ExamplePreview().command = g_preview.tool;
  ExamplePreview().floatingMenu = PreviewFloatingMenuShow;
  PreviewPlace(dialog, frameControl, true);
  if (!g_preview.preview) return;
  SetWindowLongPtrA(g_preview.preview, GWLP_ID, kAreaPreviewWindow);
  ShowWindow(GetDlgItem(dialog, kLog), SW_HIDE);
  DrawingSizeApply();
}

void ClosePreviewWindows() {
  if (!g_preview.preview) return;
  if (g_preview.toolWindow) DestroyWindow(g_preview.toolWindow);
  DestroyWindow(g_preview.preview);
  PreviewHooks() = PreviewViewHooks{};
  ExamplePreview() = ExamplePreviewProcs{};
  g_preview.toolWindow = g_preview.preview = g_preview.toolbar = nullptr;
  SetDrawLight();
  // The host's view is set for its own window again; the preview's view stays the
  // preview's (the dialog gives the designer's view back as it ends).
  ViewSet();
}

void PreviewRedraw() {
  if (g_preview.preview) InvalidateRect(g_preview.preview, nullptr, FALSE);
}

LRESULT CALLBACK DialogToolbarWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      if (g_preview.toolbar) DestroyWindow(g_preview.toolbar);
      g_preview.toolbar = nullptr;
      return 0;
    case WM_NOTIFY:
      ToolTip(reinterpret_cast<NMHDR*>(lParam));
      return 0;
    case WM_COMMAND: {
      const int32_t command = LOWORD(wParam);
      DialogToolbarButtonHeld(g_preview.toolbar, command, true);
      ToolbarCommand(command);
      if (command < kRectangleTool || command > kReferenceTool || RefreshMode())
        DialogToolbarButtonHeld(g_preview.toolbar, command, false);
      return 0;
    }
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

void SetAreaToolbarButtonEnabled(int32_t command, int32_t disable) {
  if (!g_preview.toolbar) return;
  LRESULT state = SendMessageA(g_preview.toolbar, TB_GETSTATE, static_cast<WPARAM>(command), 0);
  if (state < 0) return;
  state = disable ? (state & ~TBSTATE_ENABLED) : (state | TBSTATE_ENABLED);
  SendMessageA(g_preview.toolbar, TB_SETSTATE, static_cast<WPARAM>(command), MAKELPARAM(state, 0));
}

void SelectedPageTextShow() {
  HWND d = g_preview.dialog;
  int32_t page = 0, count = 0;
  ShownPage(&page, &count);
  SetAreaToolbarButtonEnabled(kRectangleTool, count < 1);
  SetAreaToolbarButtonEnabled(kPolygonTool, count < 1);
  SetAreaToolbarButtonEnabled(kLayerDialogButton, count < 1);
  SetAreaToolbarButtonEnabled(kPreviousPage, page <= 1);
  SetAreaToolbarButtonEnabled(kNextPage, page >= count);
  static char caption[29] = "";
  if (!caption[0] && GetDlgItemTextA(d, kAreaPageText, caption, sizeof caption) <= 0)
    std::snprintf(caption, sizeof caption, "%s", "A kijel\xF6lt tervlap:........");
  const char* plan = ShowsCover() ? "Fed\xF5lap" : "Egyvonalas terv";
  char text[160];
  std::snprintf(text, sizeof text, "%s %s: %i./(%i) %s", caption, plan, static_cast<int>(page),
                static_cast<int>(count), AreaPageWord());
  SetDlgItemTextA(d, kAreaPageText, text);
  if (RefreshMode()) return;
  const bool marked = MarkedArea().page > 0;
  SetAreaToolbarButtonEnabled(kReferenceTool, !marked);
  SetAreaToolbarButtonEnabled(kDiscard, !marked);
  EnableWindow(GetDlgItem(d, IDOK), marked ? TRUE : FALSE);
}

int32_t SplitterPositionFromCursor(int32_t cursorX, int32_t left, int32_t width, int32_t frame, bool* stop) {
  const int32_t span = std::max(width - 2 * frame, 1);
  const int32_t p = static_cast<int32_t>(static_cast<double>(cursorX - 2 * frame - left) / span * 100000.0);
  if (stop) *stop = false;
  if (p <= 8999) {
    if (stop) *stop = true;
    return kSizeMinimum;
  }
  if (p >= 91001) {
    if (stop) *stop = true;
    return kSizeMaximum;
  }
  return std::clamp(p, kSizeMinimum, kSizeMaximum);
}

void CreateSizingBarWindow(HWND dialog, HWND* bar) {
  static bool registered = false;
  if (bar) *bar = nullptr;
  if (!registered) {
    WNDCLASSA wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_SAVEBITS;
    wc.lpfnWndProc = SizingBarWndProc;
    wc.hInstance = ModuleResourceInstance();
    wc.hCursor = LoadCursorA(nullptr, IDC_SIZEWE);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_3DFACE + 1));
    wc.lpszClassName = kSizingClass;
    if (!RegisterClassA(&wc)) {
      UnregisterClassA(kSizingClass, wc.hInstance);
      if (!RegisterClassA(&wc)) {
        MessageBoxA(dialog, "Dlg ERROR!!!", "Create SizeIngWindow", MB_OK | MB_ICONHAND);
        return;
      }
    }
    registered = true;
  }
  HWND made = CreateWindowExA(0, kSizingClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, dialog, nullptr,
                              ModuleResourceInstance(), nullptr);
  if (bar) *bar = made;
}

LRESULT CALLBACK SizingBarWndProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      g_preview.dragging = true;
      SetCapture(bar);
      return 0;
    case WM_MOUSEMOVE:
      if (!(wParam & MK_LBUTTON)) g_preview.dragging = false;
      if (g_preview.dragging) AreaDialogSetCursor(GetParent(bar));
      return 0;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
      g_preview.dragging = false;
      ReleaseCapture();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(bar, &ps);
      RECT r{};
      GetClientRect(bar, &r);
      const int32_t h = FrameHeight(), w = FrameWidth();
      RECT fill{r.left, r.top + 2 * h, r.right, r.bottom - h};
      HBRUSH brush = CreateSolidBrush(0xA4A4A4);
      FillRect(dc, &fill, brush);
      DeleteObject(brush);
      const int32_t x = r.left + w / 2;
      HPEN black = CreatePen(PS_SOLID, 1, 0);
      HGDIOBJ kept = SelectObject(dc, black);
      MoveToEx(dc, x, r.top + 3 * h, nullptr);
      LineTo(dc, x, r.bottom - 2 * h);
      HPEN light = CreatePen(PS_SOLID, 1, 0xD4D4D4);
      SelectObject(dc, light);
      MoveToEx(dc, x + 1, r.top + 3 * h, nullptr);
      LineTo(dc, x + 1, r.bottom - 2 * h);
      SelectObject(dc, kept);
      DeleteObject(black);
      DeleteObject(light);
      EndPaint(bar, &ps);
      return 0;
    }
    default: return DefWindowProcA(bar, message, wParam, lParam);
  }
}

bool AreaDialogSetCursor(HWND dialog) {
  if (!g_preview.dragging) return false;
  if (!(GetKeyState(VK_LBUTTON) & 0x8000)) {
    g_preview.dragging = false;
    return false;
  }
  POINT cursor{};
  GetCursorPos(&cursor);
  RECT window{};
  GetWindowRect(dialog, &window);
  bool stop = false;
  CopyAreaStoredSettings& c = CopyAreaSettingsRecord().current;
  c.Size = SplitterPositionFromCursor(cursor.x, window.left, window.right - window.left, FrameWidth(), &stop);
  if (stop) {
    g_preview.dragging = false;
    ReleaseCapture();
  }
  AreaDialogLayout(dialog, c.PointX, c.PointY, c.SizeX, c.SizeY, c.Size);
  return true;
}

void AreaDialogLayout(HWND dialog, int32_t x, int32_t y, int32_t width, int32_t height, int32_t barPosition) {
  if (x == kCopyAreaUnset || y == kCopyAreaUnset || width == kCopyAreaUnset || height == kCopyAreaUnset) return;
  // Moving the dialog sizes it again: the inner call has nothing to add.
  static bool busy = false;
  if (busy) return;
  busy = true;
  struct Done {
    ~Done() { busy = false; }
  } done;
  int32_t placement[4] = {x, y, width, height};
  MoveDialogBoxToPoint_EX(placement);
  MoveWindow(dialog, placement[0], placement[1], placement[2], placement[3], TRUE);
  RECT client{};
  GetClientRect(dialog, &client);
  const int32_t fw = FrameWidth(), fh = FrameHeight();
  const RECT ok = ControlRect(dialog, IDOK);
  const RECT previewFrame = ControlRect(dialog, kAreaPreviewFrame);
  const RECT group = ControlRect(dialog, kColumnMinimum);
  const int32_t bh = ok.bottom - ok.top;
  const int32_t buttonTop = client.bottom - bh - fh;
  // The bottom row follows the dialog's lower edge; the settings below the lists follow
  // it as a block.
  int32_t blockBottom = group.bottom;
  std::vector<HWND> row, block;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (c == g_preview.sizingBar || c == g_preview.preview || c == g_preview.toolWindow) continue;
    RECT r{};
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    if (r.top >= ok.top - 2) {
      row.push_back(c);
    } else if (r.top >= group.top && r.right <= previewFrame.left) {
      block.push_back(c);
      blockBottom = std::max(blockBottom, static_cast<int32_t>(r.bottom));
    }
  }
  for (HWND c : row) {
    RECT r{};
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    int32_t x = r.left;
    if (c == GetDlgItem(dialog, IDOK)) x = client.right - (r.right - r.left) - fw;
    if (c == GetDlgItem(dialog, IDCANCEL)) x = client.right - 2 * (r.right - r.left) - 2 * fw;
    if (c == GetDlgItem(dialog, kHelp)) x = fw;
    MoveWindow(c, x, buttonTop, r.right - r.left, r.bottom - r.top, TRUE);
  }
  const int32_t blockHeight = blockBottom - group.top;
  const int32_t text = ControlRect(dialog, kAreaPageText).bottom;
  const int32_t top = text + fh;
  const int32_t blockTop = std::max(buttonTop - fh - blockHeight, top + 60);
  const int32_t dy = blockTop - group.top;
  for (HWND c : block) {
    RECT r{};
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    MoveWindow(c, r.left, r.top + dy, r.right - r.left, r.bottom - r.top, TRUE);
  }
  const int32_t column = std::max(
      static_cast<int32_t>(static_cast<double>(client.right - fw) * barPosition / 100000.0) - fw / 2,
      static_cast<int32_t>(group.right - group.left));
  const int32_t columnHeight = blockTop - fh - top;
  struct Frame {
    int32_t frame, list, share;
  };
  if (RefreshMode()) {
    const bool tall = columnHeight > 460;
    const Frame frames[3] = {{kPageListFrame, kPageList, 1}, {kCoverListFrame, kCoverList, tall ? 2 : 1},
                             {kAreaListFrame, kAreaList, tall ? 3 : 1}};
    const int32_t parts = tall ? 6 : 3;
    int32_t at = top;
    for (const Frame& f : frames) {
      const int32_t h = columnHeight * f.share / parts;
      Place(dialog, f.frame, fw, at, column, h);
      Place(dialog, f.list, 2 * fw, at + 4 * fh, column - 2 * fw, h - 5 * fh);
      at += h;
    }
  } else {
    Place(dialog, kPageListFrame, fw, top, column, columnHeight);
    Place(dialog, kPageList, 2 * fw, top + 4 * fh, column - 2 * fw, columnHeight - 5 * fh);
  }
  if (g_preview.sizingBar) MoveWindow(g_preview.sizingBar, fw + column, top, fw, buttonTop - fh - top, TRUE);
  const int32_t previewLeft = 2 * fw + column + fw;
  Place(dialog, kAreaPreviewFrame, previewLeft, top, client.right - previewLeft - fw, buttonTop - fh - top);
  if (g_preview.preview) {
    ShowWindow(GetDlgItem(dialog, kLog), SW_HIDE);
    PreviewPlace(dialog, kAreaPreviewFrame, false);
  }
}

bool AreaDialogFrameMessage(HWND dialog, UINT message) {
  if (message == WM_SETCURSOR) {
    if (!AreaDialogSetCursor(dialog)) return false;
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
    return true;
  }
  if (!g_preview.preview) return false;
  AreaDialogGeometryKeep(dialog);
  if (message == WM_SIZE) AreaDialogPlace(dialog);
  return true;
}

void AreaDialogPlace(HWND dialog) {
  const CopyAreaStoredSettings& c = CopyAreaSettingsRecord().current;
  AreaDialogLayout(dialog, c.PointX, c.PointY, c.SizeX, c.SizeY, c.Size);
}

void AreaDialogGeometryKeep(HWND dialog) {
  RECT r{};
  if (!GetWindowRect(dialog, &r)) return;
  CopyAreaStoredSettings& c = CopyAreaSettingsRecord().current;
  c.PointX = r.left;
  c.PointY = r.top;
  c.SizeX = r.right - r.left;
  c.SizeY = r.bottom - r.top;
}

HWND AreaPageListCreate(HWND dialog, int32_t kind) {
  const bool cover = kind == 1;
  AreaPageListRecord& list = cover ? g_coverPages : g_singleLinePages;
  if (!list.made) {
    const int32_t widths[1] = {120};
    list.record = cover ? ListCtrlRecordMake("SetOwnPageListS", 1, kCoverListTitle, kCoverList, widths)
                        : ListCtrlRecordMake("SetPageListS", 1, kPageListTitle, kPageList, widths);
    list.made = true;
  }
  list.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &list.record, kUserListIni);
  return list.list;
}

void AreaPageListsWidthsSave() {
  for (AreaPageListRecord* list : {&g_singleLinePages, &g_coverPages}) {
    if (list->list) ListCtrlColumnWidthsSave(&list->list, &list->record, kUserListIni);
    list->list = nullptr;
  }
}

void AreaPageListFill(HWND list, int32_t count, int32_t selected) {
  if (!list) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  // The rows carry their page's index, as the page list painter reads them.
  for (int32_t page = 1; page <= count; ++page) {
    char text[32];
    std::snprintf(text, sizeof text, "%i. %s", static_cast<int>(page), AreaPageWord());
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = page - 1;
    item.pszText = text;
    item.lParam = page - 1;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  AreaPageListSelect(list, selected);
}

void AreaPageListSelect(HWND list, int32_t page) {
  if (!list || page < 1) return;
  LVITEMA state{};
  state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(page - 1), reinterpret_cast<LPARAM>(&state));
  SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(page - 1), FALSE);
}

namespace {

// The page text of a row as the page list painter words it, and the squares of the areas
// its page holds right of it.
void RowMarksDraw(HDC dc, const RECT* rect, int32_t index, int32_t kind) {
  if (!dc || !rect) return;
  const RECT row = *rect;
  char text[64] = "";
  PageRowTexts(index, text, sizeof text, nullptr, 0);
  RECT r = row;
  r.left += 2;
  DrawTextA(dc, text, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  const int32_t page = index + 1;
  if (page < 1 || page > kAreaPages) return;
  // The squares stand right to left in a quarter of the row height less 3 pixels each.
  const int32_t height = row.bottom - row.top;
  const int32_t side = std::max(height / 4 * 4 - 3 - 4, 4);
  bool squares[4] = {};
  const CopyAreaStoredSettings& c = CopyAreaSettingsRecord().current;
  if (kind == 1) {
    squares[1] = AreaPages().cover[page - 1].ofThisCover > 0;
  } else {
    const AreaPageBlock& b = AreaPages().singleLine[page - 1];
    squares[0] = !RefreshMode() && MarkedArea().page == page;
    squares[1] = c.ThisColorOn && b.ofThisCover > 0;
    squares[2] = c.PageColorOn && b.ofOtherCover > 0;
    squares[3] = c.FieldColorOn && b.ofOtherField > 0;
  }
  int32_t right = row.right - 2;
  for (int32_t i = 3; i >= 0; --i) {
    if (!squares[i]) continue;
    RECT square{right - side, row.top + (height - side) / 2, right, row.top + (height - side) / 2 + side};
    HBRUSH brush = CreateSolidBrush(SquareColour(i));
    FillRect(dc, &square, brush);
    DeleteObject(brush);
    FrameRect(dc, &square, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    right -= side + 3;
  }
}

void SingleLineRowMarks(HDC dc, const RECT* rect, int32_t index) { RowMarksDraw(dc, rect, index, 6); }
void CoverRowMarks(HDC dc, const RECT* rect, int32_t index) { RowMarksDraw(dc, rect, index, 1); }

}  // namespace

void AreaPageRowDraw(const DRAWITEMSTRUCT* item, int32_t kind) {
  if (!item) return;
  // The refresh worker switches the page lists while it stores the pages: meanwhile a
  // row shows its number only.
  if (AreaRefreshRun().busy) {
    FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_WINDOW));
    char text[32];
    std::snprintf(text, sizeof text, "%3i. %s", static_cast<int>(item->itemData) + 1, AreaPageWord());
    RECT r = item->rcItem;
    r.left += 2;
    DrawTextA(item->hDC, text, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  if (kind == 1) {
    DrawPageListRow(item, &g_coverPages.record, CoverRowMarks, 0);
    return;
  }
  // The single-line pages' own list and numbers, not the cover pages' that stand now.
  const SingleLinePageData pages;
  DrawPageListRow(item, &g_singleLinePages.record, SingleLineRowMarks, 0);
}

const char* PaperSizeName(int32_t width, int32_t height, const char* other) {
  struct Size {
    int32_t width, height;
    const char* name;
  };
  static const Size kSizes[] = {{297, 210, "A4 297x210mm"},   {210, 297, "A4 210x297mm"},  {420, 297, "A3 420x297mm"},
                                {297, 420, "A3 297x420mm"},   {594, 420, "A2 594x420mm"},  {420, 594, "A2 420x594mm"},
                                {594, 840, "A1 594x840mm"},   {840, 594, "A1 840x594mm"},  {1188, 840, "A0 1188x840mm"},
                                {840, 1188, "A0 840x1188mm"}};
  for (const Size& s : kSizes)
    if (s.width == width && s.height == height) return s.name;
  return other;
}

void PreviewLayerDlgOpen(HWND toolWindow) {
  if (g_preview.preview) EnableWindow(g_preview.preview, FALSE);
  DialogBoxParamA(ModuleResourceInstance(), "BoxSetDrawing", toolWindow ? toolWindow : g_preview.dialog,
                  PreviewLayerDlgProc, 0);
  if (g_preview.preview) EnableWindow(g_preview.preview, TRUE);
}

namespace {

struct LayerDialogState {
  ListControlDesc record{};
  bool recordMade = false;
  HWND list = nullptr;
  HBITMAP pictures = nullptr;
};
LayerDialogState g_layers;

void LayerRowSelected(HWND, intptr_t row) { g_layers.record.currentRow = static_cast<int32_t>(row); }

void LayerDialogStart(HWND dialog) {
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* s = host ? host->DrawingSettingsRecord : nullptr;
  if (!s) return;
  char text[64];
  std::snprintf(text, sizeof text, "%i mm", static_cast<int>(s->PaperWidth));
  SetDlgItemTextA(dialog, 32001, text);
  std::snprintf(text, sizeof text, "%i mm", static_cast<int>(s->PaperHeight));
  SetDlgItemTextA(dialog, 32002, text);
  static char other[64] = "";
  if (!other[0]) HostString(80, ".............", other, sizeof other);
  SetDlgItemTextA(dialog, 32021, PaperSizeName(s->PaperWidth, s->PaperHeight, other));
  const bool paper = s->OriginType == 2;
  CheckRadioButton(dialog, 32023, 32024, paper ? 32023 : 32024);
  const double ox = paper ? -s->OriginX * s->DrawingScale : s->OriginX;
  const double oy = paper ? -s->OriginY * s->DrawingScale : s->OriginY;
  std::snprintf(text, sizeof text, "%12.3f", ox);
  SetDlgItemTextA(dialog, 32007, text);
  std::snprintf(text, sizeof text, "%12.3f", oy);
  SetDlgItemTextA(dialog, 32008, text);
  const auto bounded = [&](int32_t control, const char* field, size_t size) {
    std::string value(field, strnlen(field, size));
    SetDlgItemTextA(dialog, control, value.c_str());
  };
  bounded(32013, s->UnitText, sizeof s->UnitText);
  bounded(32014, s->ScaleText, sizeof s->ScaleText);
  bounded(32016, s->Title, sizeof s->Title);
  g_layers.pictures = LoadBitmapA(ModuleResourceInstance(), "LayerSet");
  // The host's layer list: its visibility buffer, drawing mode 3 and the empty-layer
  // flags, then its rows with the page's current layer chosen.
  LatszikBufBeallit();
  SetDrawingMod(3);
  IniUresRtgFl();
  if (!g_layers.recordMade) {
    const int32_t widths[3] = {84, 50, 190};
    g_layers.record = ListCtrlRecordMake("GetLayerFirstpage", 3, kLayerListTitle, kLayerList, widths);
    g_layers.recordMade = true;
  }
  SetLayerDlgList(&g_layers.record, 0);
  g_layers.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_layers.record, kUserListIni);
  if (g_layers.list) ListCtrlRowsReset(g_layers.list, &g_layers.record, g_layers.record.rowCount, s->ActiveLayer - 1);
}

void LayerDialogClose() {
  if (g_layers.list) ListCtrlColumnWidthsSave(&g_layers.list, &g_layers.record, kUserListIni);
  if (g_layers.pictures) DeleteObject(g_layers.pictures);
  g_layers.pictures = nullptr;
  g_layers.list = nullptr;
}

}  // namespace

INT_PTR CALLBACK PreviewLayerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: LayerDialogStart(dialog); return TRUE;
    case WM_DRAWITEM:
      if (wParam != kLayerList) return FALSE;
      DrawLayerListItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), g_layers.list, &g_layers.record,
                        g_layers.pictures);
      return TRUE;
    case WM_NOTIFY:
      ListControlNotify(dialog, kLayerList, reinterpret_cast<const NMHDR*>(lParam), &g_layers.record,
                        LayerRowSelected, nullptr, nullptr, nullptr, nullptr, 0);
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
      return TRUE;
    case WM_DESTROY: LayerDialogClose(); return TRUE;
    default: return FALSE;
  }
}

namespace {

// The kinds of the copy areas by the colour they are filled with; a fill pass fills the
// areas of one kind.
enum AreaFillKind : int32_t { kOtherFieldArea = 1, kOtherPageArea = 2, kThisPageArea = 4, kSelectedArea = 8 };

// One pass over the copy areas of the page shown: the outlines of the areas of kind `kind`
// filled with `colour` through colour slot 31. Returns the kinds met.
int32_t AreaFillPass(int32_t kind, int32_t colour, int32_t selected, int32_t thisPage, BaseState& s) {
  const CopyAreaStoredSettings& c = CopyAreaSettingsRecord().current;
  const CopyAreaPages& pages = AreaPages();
  int32_t met = 0;
  std::vector<int32_t> filled;
  CopyAreasOfDrawing([&](const CopyAreaData& item, int32_t at) {
    const int32_t of = selected && item.identifier == selected ? kSelectedArea
                       : item.field != pages.currentField      ? kOtherFieldArea
                       : item.coverPage == thisPage            ? kThisPageArea
                                                               : kOtherPageArea;
    met |= of;
    if (of == kind) filled.push_back(at);
  });
  for (const int32_t at : filled) {
    int32_t count = 0;
    std::vector<AreaPoint> outline(kAreaOutlinePoints);
    if (!AreaGroupOutline(at, &count, outline.data())) continue;
    std::vector<double> flat(2 * static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      flat[2 * static_cast<size_t>(i)] = outline[static_cast<size_t>(i)].x;
      flat[2 * static_cast<size_t>(i) + 1] = outline[static_cast<size_t>(i)].y;
    }
    s.ColorsInUse[31] = static_cast<uint32_t>(colour);
    const BrushAttrib brush{0, 31, 0, 0};
    SetBrush(&brush);
    SetLine(&c.Outline, count, flat.data());
    FillLineDraw(0);
  }
  return met;
}

}  // namespace

void AreaOutlinesFill(int32_t selected) {
  BaseState* s = ModuleBaseState();
  if (!s) return;
  const CopyAreaStoredSettings& c = CopyAreaSettingsRecord().current;
  // This page is the cover page the refresh shows (the one edited in the copy dialog).
  const int32_t shown = CoverPageShownLast();
  const int32_t thisPage = RefreshMode() && shown > 0 ? shown : AreaPages().currentCoverPage;
  const uint32_t kept = s->ColorsInUse[31];
  // The kinds in their order, each over the ones before; a pass whose kind a pass before
  // did not meet is left out.
  int32_t met = 0;
  if (c.FieldColorOn) met |= AreaFillPass(kOtherFieldArea, c.FieldColor, selected, thisPage, *s);
  if (c.PageColorOn && (!c.FieldColorOn || (met & kOtherPageArea)))
    met |= AreaFillPass(kOtherPageArea, c.PageColor, selected, thisPage, *s);
  if (c.ThisColorOn && (!c.FieldColorOn || !c.PageColorOn || (met & kThisPageArea)))
    AreaFillPass(kThisPageArea, c.ThisColor, selected, thisPage, *s);
  if (selected) AreaFillPass(kSelectedArea, c.SelectedColor, selected, thisPage, *s);
  s->ColorsInUse[31] = kept;
}

void AreaFloatingMenuAdd(HMENU menu) {
  const ApplDllVezMu* host = ModuleHost();
  const BaseState* s = ModuleBaseState();
  if (!menu || !host || !s) return;
  static char texts[6][48];
  static bool loaded = false;
  static const int32_t kIds[6] = {167, 169, 170, 173, 174, 175};
  static const char* const kDefaults[6] = {"Utols\xF3 pont t\xF6rl\xE9se   ", "Vonal V\xE9ge   ", "\xDAj vonal   ",
                                           "Lez\xE1r   ", "Eldob   ", "Kil\xE9p\xE9s   "};
  if (!loaded) {
    for (int32_t i = 0; i < 6; ++i) HostString(kIds[i], kDefaults[i], texts[i], sizeof texts[i]);
    loaded = true;
  }
  const uint32_t state = static_cast<uint32_t>(host->CommandMenuBits);
  if (state & 1) {
    AddBaseMenu(menu, 301, 1);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  }
  const bool pointInput = (state & 0x80000000u) != 0;
  if (!pointInput) {
    static bool registered = false;
    static const int32_t kTools[4] = {kRectangleTool, kPolygonTool, kReferenceTool, kDiscard};
    if (!registered) {
      for (int32_t i = 0; i < 4; ++i) {
        char text[96] = "";
        LoadStringA(ModuleResourceInstance(), static_cast<UINT>(618 + i), text, sizeof text);
        FloatingMenuEntryMake(-1, kTools[i], text);
      }
      registered = true;
    }
    const bool pages = host->ActiveWindowRef && *host->ActiveWindowRef && CopyAreaSingleLinePageCount() > 0;
    const bool marked = MarkedArea().page > 0;
    AddFloatingMenu(menu, kRectangleTool, pages);
    AddFloatingMenu(menu, kPolygonTool, pages);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AddFloatingMenu(menu, kReferenceTool, marked);
    AddFloatingMenu(menu, kDiscard, marked);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  }
  for (int32_t id : {1016, 1017, 32135, 32145, 32146}) AddBaseMenu(menu, id, 1);
  if (!(state & 0x80000000u)) return;
  const bool keys = (host->MouseModeBits & 0x10) != 0;
  const auto entry = [&](int32_t id, const std::string& text, const char* key, bool enabled) {
    std::string label = text;
    if (keys) label += std::string("\t") + key;
    AppendMenuA(menu, MF_STRING | (enabled ? 0 : MF_GRAYED), static_cast<UINT_PTR>(id), label.c_str());
  };
  // The polygon's points are the point input's line.
  const int32_t points = s->InputPointCount;
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  if (points > 1) entry(1101, texts[0], "Delete", true);
  entry(1106, std::string(texts[1]) + " + " + texts[5], "End", true);
  if (points > 0) entry(1107, std::string(texts[4]) + " + " + texts[2], "Home", true);
  entry(1108, texts[4], "Esc", true);
}

void PreviewFloatingMenuShow(HWND preview) {
  if (RefreshMode()) return;
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AreaFloatingMenuAdd(menu);
  POINT cursor{};
  GetCursorPos(&cursor);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, preview, nullptr);
  DestroyMenu(menu);
}
