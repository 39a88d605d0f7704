// The layer dialogs: the rows of the three layer lists painted with their state and
// mark pictures, the layer choice dialog ("BoxSetLayer") and the layer delete dialog
// ("DeleteLayerDlg"), and the list set-up the layer lists share.
#include <cstdio>
#include <cstring>

#include "../database/database.h"
#include "dialog_place.h"
#include "layers.h"
#include "layer_lists.h"
#include "list_control.h"
#include "message_box.h"
#include "paths.h"
#include "toolbar_state.h"
#include "../base/base_messages.h"
#include "../base/context.h"
#include "base_state.h"
#include "view.h"
#include "window_redraw.h"
#include "record_api.h"
#include "layer_dialogs.h"

using drawdb::LayerActiveText;
using drawdb::LayerEmptyRowText;
using drawdb::LayerRecordsMove;
using drawdb::LayerStateText;
using drawdb::UsedLayerMark;

using drawbase::HelpTopicShow;
using drawbase::Host;
using drawbase::State;

namespace drawcmd {
namespace {

constexpr int32_t kLayerListId = 32015;
constexpr const char* kListIni = "TarvoWin32\\UserSettings\\BaseUserList.ini";
constexpr int32_t kIconSize = 14;
constexpr int32_t kPlaceholderRow = 256000;

// Left edges of the pictures in the "LayerSet" bitmap.
enum : int32_t {
  kIconHidden = 0,
  kIconBackground = 14,
  kIconShown = 28,
  kIconActive = 42,
  kIconHolds = 70,
  kIconActiveHolds = 84,
  kIconReserved = 98,
  kIconReservedHolds = 112,
};

HINSTANCE Resources() { return Host()->BaseResourceInstance; }

// --- list set-up shared by the layer dialogs ---------------------------------------

// The list's columns when the list utilities are not there.
// A cell's text, shortened to fit its rectangle.
void CellText(HDC dc, const char* text, RECT rect) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s", text);
  const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  DrawTextEllipsis(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &rect,
                   format);
}

void Picture(HDC dc, HDC pictures, int32_t left, const RECT& cell) {
  if (!pictures) return;
  const int32_t top = cell.top + (cell.bottom - cell.top - kIconSize) / 2;
  BitBlt(dc, cell.left + 1, top, kIconSize, kIconSize, pictures, left, 0, SRCCOPY);
}

// The selection callback handed to the list utilities: their rows carry the row index.
LayerRowCallback g_SelectTarget = nullptr;
void SelectForward(HWND dialog, intptr_t row) {
  if (g_SelectTarget) g_SelectTarget(dialog, static_cast<int32_t>(row));
}

}  // namespace

LayerListDesc LayerListDescMake(const char* section) {
  LayerListDesc d{};
  std::snprintf(d.name, sizeof d.name, "%s", section);
  d.columnCount = 3;
  d.titleId = 19017;
  d.controlId = kLayerListId;
  d.storedWidths[0] = 76;
  d.storedWidths[1] = 70;
  d.storedWidths[2] = 140;
  return d;
}

LayerListWindow LayerListWindowMake(const char* section) {
  LayerListWindow w;
  w.desc = LayerListDescMake(section);
  return w;
}

void LayerListWindowOpen(HWND dialog, LayerListWindow& window) {
  LayerListDesc& desc = window.desc;
  window.pictures = LoadBitmapA(Resources(), "LayerSet");
  window.list = ListColumnsCreate(dialog, Resources(), &desc, kListIni);
  LayerListRefill(window.list, desc);
}

bool LayerListWindowDraw(WPARAM id, LPARAM item, LayerListWindow& window) {
  if (id != static_cast<WPARAM>(window.desc.controlId)) return false;
  DrawLayerListItem(reinterpret_cast<const DRAWITEMSTRUCT*>(item), window.list, &window.desc,
                    window.pictures);
  return true;
}

void LayerListWindowClose(LayerListWindow& window) {
  if (window.list) ListColumnWidthsSave(window.list, &window.desc, kListIni);
  if (window.pictures) DeleteObject(window.pictures);
  window.pictures = nullptr;
  window.list = nullptr;
}

void LayerListRefill(HWND list, LayerListDesc& desc) {
  if (!list) return;
  const LayerWorkingCopy& w = LayerWorking();
  ListViewClearAndFill(list, &desc, w.count, w.current);
  InvalidateRect(list, nullptr, TRUE);
}

void LayerListNotify(HWND dialog, const NMHDR* notice, LayerListDesc& desc,
                     LayerRowCallback onSelect) {
  LayerListCallbacks callbacks{};
  callbacks.select = onSelect;
  LayerListNotifyAll(dialog, notice, desc, callbacks);
}

void LayerListNotifyAll(HWND dialog, const NMHDR* notice, LayerListDesc& desc,
                        const LayerListCallbacks& callbacks) {
  if (!notice || static_cast<int32_t>(notice->idFrom) != desc.controlId) return;
  g_SelectTarget = callbacks.select;
  ListControlNotify(dialog, desc.controlId, notice, &desc, SelectForward, callbacks.remove, callbacks.insert,
                    callbacks.doubleClick, callbacks.rightClick, callbacks.dragAllowed);
  g_SelectTarget = nullptr;
}

void LayerListSelectRow(HWND list, LayerListDesc& desc, int32_t row) {
  if (!list || row < 0 || row >= desc.rowCount) return;
  ListRowSelect(list, &desc, row);
}

void LayerViewRefresh() {
  ViewSet();
  SetSrollButtom();
  ApplDllVezMu* host = Host();
  const bool mainWindow = !host->ActiveWindowRef || !*host->ActiveWindowRef ||
                          *host->ActiveWindowRef == host->MainWindowHandle;
  if (mainWindow) WindowRedraw();
  else WindowRedrawExt();
}

}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT void DrawLayerListItem(const DRAWITEMSTRUCT* item, HWND, void* listDesc,
                                    HBITMAP pictures) {
  auto* desc = static_cast<LayerListDesc*>(listDesc);
  if (!item || !desc || item->CtlType != ODT_LISTVIEW ||
      static_cast<int32_t>(item->CtlID) != desc->controlId || !(item->itemAction & ODA_DRAWENTIRE))
    return;
  const LayerWorkingCopy& w = LayerWorking();
  const int32_t row = static_cast<int32_t>(item->itemData);
  const bool real = row >= 0 && row < w.count && row < LAYER_COUNT && row != kPlaceholderRow;
  const uint8_t state = real ? w.rows[row].state : kLayerEmptyRow;
  const bool active = real && row == w.active;
  const bool emptyRow = state == kLayerEmptyRow;

  COLORREF text = 0, back = GetSysColor(COLOR_WINDOW);
  if (item->itemState & ODS_SELECTED) {
    text = active ? 0x7F7FFF : 0xFFFFFF;
    back = row == desc->currentRow ? 0x7F0000 : (active ? 0x7F7F7F : 0xC40000);
  } else if (item->itemState & ODS_FOCUS) {
    back = 0x7F7F7F;
  } else if (active) {
    back = 0xD7D7FF;
  } else if (emptyRow) {
    back = 0xC4C4C4;
  }
  HDC dc = item->hDC;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  if (!real) return;

  ListColumnWidthsGet(item, desc);
  HDC memory = pictures ? CreateCompatibleDC(dc) : nullptr;
  HGDIOBJ oldPicture = memory ? SelectObject(memory, pictures) : nullptr;
  const COLORREF oldText = SetTextColor(dc, text);
  const int oldMode = SetBkMode(dc, TRANSPARENT);

  RECT cell = item->rcItem;
  auto nextCell = [&](int32_t column) {
    cell.left = column == 0 ? item->rcItem.left : cell.right;
    cell.right = cell.left + desc->currentWidths[column];
  };
  RECT textCell;

  // Column 1: the state.
  nextCell(0);
  const int32_t stateIcon = active ? kIconActive
                            : state == 1 ? kIconShown
                            : state == 2 ? kIconBackground
                                         : kIconHidden;
  Picture(dc, memory, stateIcon, cell);
  textCell = cell;
  textCell.left += kIconSize + 3;
  CellText(dc, LayerStateText(state), textCell);

  // Column 2: the active layer, or whether the layer holds elements or is reserved.
  nextCell(1);
  const int32_t mark = UsedLayerMark(row + 1);
  if (active) {
    Picture(dc, memory, (mark & 1) ? kIconActiveHolds : kIconActive, cell);
    textCell = cell;
    textCell.left += kIconSize + 3;
    CellText(dc, LayerActiveText(), textCell);
  } else if (mark >= 1 && mark <= 3) {
    static const int32_t kMarkIcons[4] = {0, kIconHolds, kIconReserved, kIconReservedHolds};
    Picture(dc, memory, kMarkIcons[mark], cell);
  }

  // Column 3: the name.
  nextCell(2);
  textCell = cell;
  textCell.left += 2;
  char name[48];
  if (w.rows[row].name[0]) std::snprintf(name, sizeof name, "%.31s", w.rows[row].name);
  else if (emptyRow && row == w.count - 1) std::snprintf(name, sizeof name, "%s", LayerEmptyRowText());
  else std::snprintf(name, sizeof name, "(%i.) ???", row + 1);
  CellText(dc, name, textCell);

  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldText);
  if (memory) {
    SelectObject(memory, oldPicture);
    DeleteDC(memory);
  }
}

// --- the layer choice dialog --------------------------------------------------------

namespace drawcmd {
namespace {

constexpr int32_t kChoiceHelpTopic = 228;
constexpr int kEndButton = 7;

struct Choice {
  bool running = false;          // ChooseLayer is on screen
  bool boxOpen = false;          // "BoxSetLayer" is on screen, whoever opened it
  int32_t startRow = 0;
  int32_t chosen = 0;
  int32_t helpTopic = kChoiceHelpTopic;
  bool endButton = false;
  LayerListWindow layers = LayerListWindowMake("DrawLayerSet");
};
Choice g_Choice;

void ChoiceRowSelected(HWND dialog, int32_t row) {
  LayerWorkingCopy& w = LayerWorking();
  if (row < 0 || row >= w.count) {
    MessageBeep(MB_OK);
    return;
  }
  w.current = row;
  EnableWindow(GetDlgItem(dialog, IDOK), row != g_Choice.startRow ? TRUE : FALSE);
}

// Beside the remembered point of the main window's client area, on the screen.
void ChoicePlace(HWND dialog) {
  const BaseState& s = State();
  POINT at{s.LayerDialogPosition[0], s.LayerDialogPosition[1]};
  if (HWND main = Host()->MainWindowHandle) ClientToScreen(main, &at);
  RECT r{};
  GetWindowRect(dialog, &r);
  int32_t x = at.x, y = at.y;
  MoveDialogBoxToPoint(&x, &y, r.right - r.left, r.bottom - r.top);
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ChoicePositionStore(HWND dialog) {
  // The place a dialog's frame is given while it is made, before its controls, is not
  // one to keep.
  if (!GetWindow(dialog, GW_CHILD)) return;
  RECT r{};
  GetWindowRect(dialog, &r);
  POINT at{r.left, r.top};
  if (HWND main = Host()->MainWindowHandle) ScreenToClient(main, &at);
  BaseState& s = State();
  s.LayerDialogPosition[0] = at.x;
  s.LayerDialogPosition[1] = at.y;
}

void ChoiceInit(HWND dialog) {
  Choice& c = g_Choice;
  c.boxOpen = true;
  ChoicePlace(dialog);
  LatszikBufBeallit();
  IniUresRtgFl();
  SetLayerDlgList(&c.layers.desc, 0);
  LayerWorkingCopy& w = LayerWorking();
  if (c.startRow >= 0 && c.startRow < w.count) w.current = c.startRow;
  LayerListWindowOpen(dialog, c.layers);
  ShowWindow(GetDlgItem(dialog, kEndButton), c.endButton ? SW_SHOW : SW_HIDE);
}

}  // namespace

void LayerChoiceSetUp(int32_t startLayer, int32_t helpTopic, bool endButton) {
  g_Choice.startRow = startLayer - 1;
  g_Choice.chosen = 0;
  g_Choice.helpTopic = helpTopic;
  g_Choice.endButton = endButton;
}

int32_t LayerChoiceChosen() { return g_Choice.chosen; }

INT_PTR CALLBACK BoxSetLayerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Choice& c = g_Choice;
  switch (message) {
    case WM_INITDIALOG:
      ChoiceInit(dialog);
      return TRUE;
    case WM_MOVE:
      ChoicePositionStore(dialog);
      return FALSE;
    case WM_DRAWITEM:
      return LayerListWindowDraw(wParam, lParam, c.layers) ? TRUE : FALSE;
    case WM_NOTIFY:
      LayerListNotify(dialog, reinterpret_cast<const NMHDR*>(lParam), c.layers.desc,
                      ChoiceRowSelected);
      return FALSE;
    case WM_HELP:
      HelpTopicShow("ReveRozara", c.helpTopic);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          c.chosen = LayerWorking().current + 1;
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case kEndButton:
          c.chosen = c.startRow + 1;
          EndDialog(dialog, 2);
          return TRUE;
        case 2082:
          HelpTopicShow("ReveRozara", c.helpTopic);
          return TRUE;
        default:
          return FALSE;
      }
    case WM_DESTROY:
      LayerListWindowClose(c.layers);
      c.boxOpen = false;
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace drawcmd

TARVO_EXPORT int32_t ChooseLayer(HWND dialog, int32_t buttonId, int32_t* layer) {
  Choice& c = g_Choice;
  HWND button = GetDlgItem(dialog, buttonId);
  if (button) SendMessageA(button, BM_SETSTATE, TRUE, 0);
  auto release = [&] {
    if (button) SendMessageA(button, BM_SETSTATE, FALSE, 0);
  };
  if (c.running || !layer) {
    release();
    return 0;
  }
  if (c.boxOpen) {
    BoxMessageHwnd(dialog, 121);
    release();
    return 0;
  }
  c.running = true;
  LayerChoiceSetUp(*layer, kChoiceHelpTopic, c.endButton);
  // The choice opens two thirds across the button and 140 pixels above it; the place
  // it was dragged to is forgotten afterwards.
  BaseState& s = State();
  const int32_t remembered[2] = {s.LayerDialogPosition[0], s.LayerDialogPosition[1]};
  RECT r{};
  if (button) GetWindowRect(button, &r);
  POINT at{r.left + (r.right - r.left) * 2 / 3, r.top - 140};
  if (HWND main = Host()->MainWindowHandle) ScreenToClient(main, &at);
  s.LayerDialogPosition[0] = at.x;
  s.LayerDialogPosition[1] = at.y;
  const INT_PTR result = DialogBoxParamA(Resources(), "BoxSetLayer", dialog, BoxSetLayerProc, 0);
  int32_t chosen = 0;
  if (result > 0 && c.chosen > 0) {
    *layer = c.chosen;
    chosen = 1;
  }
  s.LayerDialogPosition[0] = remembered[0];
  s.LayerDialogPosition[1] = remembered[1];
  release();
  c.running = false;
  return chosen;
}

// --- the layer delete dialog --------------------------------------------------------

namespace drawcmd {
namespace {

enum : int {
  kClearLayer = 32025,
  kDeleteLayer = 32026,
  kSelectActive = 32027,
  kMoveRecords = 32043,
};
constexpr int32_t kDeleteHelpTopic = 102;
constexpr int32_t kDeleteToolbarButton = 339;

struct Deleting {
  bool open = false;
  LayerListWindow layers = LayerListWindowMake("DrawLayerDel");
};
Deleting g_Delete;

void DeleteButtonsEnable(HWND dialog) {
  const LayerWorkingCopy& w = LayerWorking();
  const int32_t row = w.current;
  const bool real = row >= 0 && row < w.count;
  const int32_t mark = real ? UsedLayerMark(row + 1) : 0;
  auto enable = [&](int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); };
  enable(kClearLayer, real && mark != 0);
  enable(kMoveRecords, real && mark != 0);
  enable(kDeleteLayer, real && mark < 2 && Host()->LayerDeletionSwitch != 0);
  enable(kSelectActive, real && row != w.active);
}

void DeleteRowSelected(HWND dialog, int32_t row) {
  LayerWorkingCopy& w = LayerWorking();
  if (row < 0 || row >= w.count) {
    MessageBeep(MB_OK);
    return;
  }
  w.current = row;
  DeleteButtonsEnable(dialog);
}

// The rows and marks read again from the drawing, the current row kept within them.
void DeleteRowsRebuild(HWND dialog) {
  LayerWorkingCopy& w = LayerWorking();
  const int32_t current = w.current;
  IniUresRtgFl();
  SetLayerDlgList(&g_Delete.layers.desc, 0);
  w.current = current < w.count ? current : w.count - 1;
  if (w.current < 0) w.current = 0;
  LayerListRefill(g_Delete.layers.list, g_Delete.layers.desc);
  DeleteButtonsEnable(dialog);
}

// Question 46 and, on Yes, the layer's records deleted and the view refreshed: 0 when
// cleared.
int32_t LayerClear(HWND dialog, int32_t layer) {
  DrawingDataAdress(1);
  return LayerClearAsk(dialog, layer);
}

void ClearCommand(HWND dialog) {
  const int32_t row = LayerWorking().current;
  if (LayerWorking().rows[row].state != 1) {
    BoxMessageHwnd(dialog, 130);
    return;
  }
  // The marks are read again rather than zeroed: a module's reserved layer stays
  // reserved, and so undeletable, after it was emptied.
  if (LayerClear(dialog, row + 1) == 0) DeleteRowsRebuild(dialog);
}

// Question 128 and, on Yes, the layer removed with the layers above it moved down: 0
// when deleted.
int32_t LayerClearConfirm(HWND owner, int32_t row) {
  if (BoxQuestionHwnd(owner, 128, LayerWorking().rows[row].name, MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return 1;
  DrawingDataAdress(1);
  grafik_layer_clear_completely(row + 1, 1);
  LayerViewRefresh();
  return 0;
}

void DeleteCommand(HWND dialog) {
  const int32_t row = LayerWorking().current;
  if (UsedLayerMark(row + 1) >= 2 || Host()->LayerDeletionSwitch == 0) {
    MessageBeep(MB_OK);
    return;
  }
  if (LayerClearConfirm(dialog, row) != 0) return;
  DeleteRowsRebuild(dialog);
}

void MoveCommand(HWND dialog) {
  LayerWorkingCopy& w = LayerWorking();
  const int32_t row = w.current;
  if (w.rows[row].state != 1) {
    BoxMessageHwnd(dialog, 130);
    return;
  }
  int32_t target = row + 1;
  // The choice fills the working copy for itself; this dialog's rows come back after.
  const int32_t chosen = ChooseLayer(dialog, kMoveRecords, &target);
  if (chosen && target - 1 != row) LayerRecordsMove(row, target - 1);
  w.current = row;
  DeleteRowsRebuild(dialog);
  LayerListSelectRow(g_Delete.layers.list, g_Delete.layers.desc, row);
}

void DeleteInit(HWND dialog) {
  Deleting& d = g_Delete;
  LatszikBufBeallit();
  IniUresRtgFl();
  SetLayerDlgList(&d.layers.desc, 0);
  LayerListWindowOpen(dialog, d.layers);
  DialogBoxKozepre(Host()->MainWindowHandle, dialog);
  DeleteButtonsEnable(dialog);
}

INT_PTR CALLBACK DeleteLayerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Deleting& d = g_Delete;
  switch (message) {
    case WM_INITDIALOG:
      DeleteInit(dialog);
      return TRUE;
    case WM_DRAWITEM:
      return LayerListWindowDraw(wParam, lParam, d.layers) ? TRUE : FALSE;
    case WM_NOTIFY:
      LayerListNotify(dialog, reinterpret_cast<const NMHDR*>(lParam), d.layers.desc,
                      DeleteRowSelected);
      return FALSE;
    case WM_HELP:
      HelpTopicShow("ReveRozara", kDeleteHelpTopic);
      return TRUE;
    case WM_COMMAND: {
      const LayerWorkingCopy& w = LayerWorking();
      const bool rowOk = w.current >= 0 && w.current < w.count;
      switch (LOWORD(wParam)) {
        case kClearLayer:
          if (rowOk) ClearCommand(dialog);
          return TRUE;
        case kDeleteLayer:
          if (rowOk) DeleteCommand(dialog);
          return TRUE;
        case kSelectActive:
          LayerListSelectRow(d.layers.list, d.layers.desc, w.active);
          DeleteRowSelected(dialog, w.active);
          return TRUE;
        case kMoveRecords:
          if (rowOk) MoveCommand(dialog);
          return TRUE;
        case 2082:
          HelpTopicShow("ReveRozara", kDeleteHelpTopic);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case WM_DESTROY:
      LayerListWindowClose(d.layers);
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace
}  // namespace drawcmd

TARVO_EXPORT void DeleteLayerBox(void) {
  Deleting& d = g_Delete;
  if (d.open) {
    BoxMessage(121);
    return;
  }
  d.open = true;
  PressedToolBar(kDeleteToolbarButton);
  DialogBoxParamA(Resources(), "DeleteLayerDlg", Host()->MainWindowHandle, DeleteLayerDlgProc, 0);
  EnabledToolBarExact(kDeleteToolbarButton);
  d.open = false;
}

TARVO_EXPORT int32_t LayerClearAsk(HWND owner, int32_t layer) {
  if (layer < 1 || layer > LAYER_COUNT) return 1;
  const DrawingSettings* settings = Host()->DrawingSettingsRecord;
  char name[LAYER_NAME_SIZE + 1] = {};
  if (settings) std::memcpy(name, settings->Layers.Names[layer - 1], LAYER_NAME_SIZE);
  if (BoxQuestionHwnd(owner, 46, name, MB_YESNO) != IDYES) return 1;
  grafik_layer_clear(layer, 1);
  LayerViewRefresh();
  return 0;
}
