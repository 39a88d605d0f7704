// The shared parts of the block paste's list dialogs.
#include "blocks/block_list_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "blocks/block_symbols.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "moduleentry/preview_view.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "symbols/symbol_graphics.h"
#include "user_transform.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kDefaultSize = 397;
constexpr int32_t kLineHeight = 14;
constexpr int kRedirect = 1616, kSwitchOff = 1615, kRemoveAll = 1513, kHelp = 2082;

}  // namespace

void BlockListDialogInit(BlockListDialog& box, HWND dialog) {
  ListControlDesc& record = *box.record;
  if (!box.defaultsKept) {
    box.defaultsKept = true;
    std::memcpy(box.defaults, record.storedWidths, sizeof box.defaults);
  }
  box.listMargins = BlockListMargins(dialog);
  box.position->window = dialog;
  BlockListDialogLayout(dialog, *box.position, box.listMargins);
  if (HMENU menu = GetSystemMenu(dialog, FALSE)) {
    char text[64] = {};
    std::snprintf(text, sizeof text, "%s", static_cast<const char*>("Alapméret"_cp));
    ElSysString(1536, text, sizeof text);
    InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, kDefaultSize, text);
    InsertMenuA(menu, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  }
  box.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &record, kUserList);
  ListView_DeleteAllItems(box.list);
  if (!box.select) box.select = LoadBitmapA(ModuleResourceInstance(), "Select");
}

bool BlockListDialogMessage(BlockListDialog& box, HWND dialog, UINT message, WPARAM wParam) {
  BlockDialogPosition& p = *box.position;
  switch (message) {
    case WM_MOVE:
    case WM_SIZE:
      if (!box.laying && IsWindowVisible(dialog)) {
        box.laying = true;
        BlockDialogPositionTake(dialog, p);
        BlockListDialogLayout(dialog, p, box.listMargins);
        box.laying = false;
      }
      return false;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != static_cast<WPARAM>(kDefaultSize)) return false;
      box.laying = true;
      BlockDialogPositionTake(dialog, p);
      BlockListDialogLayout(dialog, p, box.listMargins);
      p.left = p.top = p.width = p.height = -16384;
      ListCtrlColumnWidthsSet(box.list, box.defaults, box.record->columnCount);
      box.laying = false;
      return true;
    default:
      return false;
  }
}

void BlockListDialogDestroy(BlockListDialog& box) {
  box.position->window = nullptr;
  if (box.select) DeleteObject(box.select);
  box.select = nullptr;
  ListCtrlColumnWidthsSave(&box.list, box.record, kUserList);
}

int32_t BlockListRowData(const BlockListDialog& box, int32_t row) {
  if (!box.list || row < 0) return -1;
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageA(box.list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return -1;
  return item.lParam >= 0 ? static_cast<int32_t>(item.lParam) : -1;
}

int32_t BlockListSelectedRow(const BlockListDialog& box) {
  return box.list ? ListView_GetNextItem(box.list, -1, LVNI_SELECTED) : -1;
}

int32_t BlockListColumnAt(const BlockListDialog& box, int32_t x) {
  const int32_t columns = box.record->columnCount;
  int32_t right = 0;
  for (int32_t c = 0; c < columns; ++c) {
    right += ListView_GetColumnWidth(box.list, c);
    if (x < right) return c;
  }
  return columns - 1;
}

void BlockListPopupMenu(HWND dialog, const std::string& redirectText, bool redirectOffered, bool undoOffered,
                        bool undoAllOffered) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  char undo[96] = {}, undoAll[96] = {};
  std::snprintf(undo, sizeof undo, "%s", static_cast<const char*>("Az átírányítás visszavonása!......."_cp));
  std::snprintf(undoAll, sizeof undoAll, "%s", static_cast<const char*>("Minden átírányítás visszavonása!......."_cp));
  LoadStringA(ModuleResourceInstance(), 4920, undo, sizeof undo);
  LoadStringA(ModuleResourceInstance(), 4919, undoAll, sizeof undoAll);
  const std::string undoText = std::string(undo) + "\t /Delete";
  AppendMenuA(menu, MF_STRING | (redirectOffered ? 0 : MF_GRAYED), kRedirect, redirectText.c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING | (undoOffered ? 0 : MF_GRAYED), kSwitchOff, undoText.c_str());
  AppendMenuA(menu, MF_STRING | (undoAllOffered ? 0 : MF_GRAYED), kRemoveAll, undoAll);
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

void BlockListNotify(HWND dialog, const NMHDR* n, int32_t listId, const BlockListNotifyActions& actions) {
  if (n->idFrom != static_cast<UINT_PTR>(listId)) return;
  switch (n->code) {
    case LVN_ITEMCHANGED: actions.changed(dialog); return;
    case NM_DBLCLK: actions.doubleClick(dialog, reinterpret_cast<const NMITEMACTIVATE*>(n)->ptAction.x); return;
    case NM_RCLICK: actions.menu(dialog); return;
    case LVN_KEYDOWN: {
      const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(n);
      if (key->wVKey == VK_INSERT) actions.insert(dialog);
      if (key->wVKey == VK_DELETE) actions.remove(dialog);
      return;
    }
    default: return;
  }
}

void BlockListCellLines(HDC dc, RECT cell, const std::vector<std::string>& lines) {
  const int32_t total = static_cast<int32_t>(lines.size()) * kLineHeight;
  int32_t y = cell.top + std::max<int32_t>((cell.bottom - cell.top - total) / 2, 0);
  for (const std::string& line : lines) {
    char text[128];
    std::snprintf(text, sizeof text, "%s", line.c_str());
    RECT r{cell.left + 2, y, cell.right - 2, y + kLineHeight};
    TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &r,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    y += kLineHeight;
  }
}

void BlockListCellLines(HDC dc, RECT cell, const std::vector<BlockListLine>& lines, HBITMAP icons) {
  const int32_t total = static_cast<int32_t>(lines.size()) * kLineHeight;
  int32_t y = cell.top + std::max<int32_t>((cell.bottom - cell.top - total) / 2, 0);
  BITMAP strip{};
  const bool haveIcons = icons && GetObjectA(icons, sizeof strip, &strip) && strip.bmHeight > 0;
  HDC source = haveIcons ? CreateCompatibleDC(dc) : nullptr;
  HGDIOBJ kept = source ? SelectObject(source, icons) : nullptr;
  for (const BlockListLine& line : lines) {
    int32_t x = cell.left + 2;
    // The icons are squares as high as the strip, picked by their place in it.
    if (source && line.icon >= 0 && (line.icon + 1) * strip.bmHeight <= strip.bmWidth) {
      StretchBlt(dc, x, y, kLineHeight, kLineHeight, source, line.icon * strip.bmHeight, 0, strip.bmHeight,
                 strip.bmHeight, SRCCOPY);
      x += kLineHeight + 2;
    }
    char text[128];
    std::snprintf(text, sizeof text, "%s", line.text.c_str());
    RECT r{x, y, cell.right - 2, y + kLineHeight};
    TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &r,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    y += kLineHeight;
  }
  if (source) {
    SelectObject(source, kept);
    DeleteDC(source);
  }
}

INT_PTR BlockListDialogProc(BlockListDialog& box, const BlockListActions& a, HWND dialog, UINT message,
                            WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: a.init(dialog); return TRUE;
    case WM_MEASUREITEM: reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(a.rowHeight); return TRUE;
    case WM_DRAWITEM: a.draw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_NOTIFY: a.notify(dialog, reinterpret_cast<const NMHDR*>(lParam)); return TRUE;
    case WM_MOVE:
    case WM_SIZE:
    case WM_SYSCOMMAND: return BlockListDialogMessage(box, dialog, message, wParam) ? TRUE : FALSE;
    case WM_HELP: LogicalHelpShow(dialog, a.helpTopic); return TRUE;
    case WM_GETMINMAXINFO: SetSizeableDlgMaxSize(dialog, reinterpret_cast<MINMAXINFO*>(lParam)); return TRUE;
    case WM_DESTROY: BlockListDialogDestroy(box); return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: a.ok(dialog); return TRUE;
        case IDCANCEL: a.cancel(dialog); return TRUE;
        case kRedirect: a.redirect(dialog); return TRUE;
        case kSwitchOff: a.switchOff(dialog); return TRUE;
        case kRemoveAll: a.removeAll(dialog); return TRUE;
        case kHelp: LogicalHelpShow(dialog, a.helpTopic); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

void BlockListRowSeparator(const DRAWITEMSTRUCT* item) {
  HPEN line = CreatePen(PS_SOLID, 2, 0xA4A4A4);
  HGDIOBJ old = SelectObject(item->hDC, line);
  MoveToEx(item->hDC, item->rcItem.left, item->rcItem.bottom - 1, nullptr);
  LineTo(item->hDC, item->rcItem.right, item->rcItem.bottom - 1);
  SelectObject(item->hDC, old);
  DeleteObject(line);
}

std::string BlockDialogText(int32_t id, const char* fallback) {
  char buffer[128];
  BlockTextLoad(id, fallback, buffer, sizeof buffer);
  return buffer;
}

std::string ElectricalText(int32_t id, const char* fallback) {
  char buffer[128] = "";
  ElSysString(id, buffer, sizeof buffer);
  return buffer[0] ? std::string(buffer) : std::string(fallback);
}

void BlockListSymbolPaint(HDC dc, const RECT& rect, const ApparatusRecord& record, const ApparatusSymbolRecord& symbol,
                          const double world[4], COLORREF background, BlockListUnderlay underlay,
                          const void* context) {
  if (!dc || rect.right <= rect.left || rect.bottom <= rect.top || symbol.symbolNumber <= 0) return;
  ApparatusStore& current = Apparatus();
  // The device being edited keeps its buffers: the painted symbol borrows them.
  static ApparatusRecord keptRecord;
  static ApparatusSymbolRecord keptSymbol;
  std::memcpy(&keptRecord, &current.record, sizeof keptRecord);
  keptSymbol = current.symbols.symbol[0];
  std::memcpy(&current.record, &record, sizeof record);
  current.record.symbolCount = 1;
  current.symbols.symbol[0] = symbol;
  ApparatusSymbolDraw(0, 0);
  PreviewViewKept kept;
  if (PreviewViewSet(dc, background, rect, world, 0.0, &kept)) {
    if (underlay) underlay(dc, context);
    const double zero = 0.0;
    SetTranszform(0, &zero, &zero, &zero);
    PasteRedraw(1, 2, 252);
    PreviewViewRestore(kept);
  }
  DrawingDataAdress(1);
  std::memcpy(&current.record, &keptRecord, sizeof keptRecord);
  current.symbols.symbol[0] = keptSymbol;
}

}  // namespace circuit
