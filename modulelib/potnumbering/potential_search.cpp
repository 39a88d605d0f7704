// The potential search dialog: its settings, layout, prefix commands and result list.
#include "potnumbering/potential_search.h"
#include "packed_field.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "raster/base/module_run.h"
#include "frame/combo_history.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "potnumbering/potential_listing.h"
#include "potential_names.h"
#include "potnumbering/potential_result_list.h"
#include "potnumbering/potential_sign_record.h"
#include "potnumbering/sign_dialog.h"
#include "sign_pages.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "volmarkmain.h"
#include "raster/wires/marks.h"

using namespace modulekit;
using namespace modulelib;

namespace potnumbering {

namespace {

constexpr char kSection[] = "PotencialSearch";
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kPotentialIni[] = "Potential.Ini";
constexpr char kPrefixSection[] = "Prefix";
constexpr int32_t kTab = 1651, kShowAllBox = 32101, kPrefixCombo = 105, kPrefixField = 1616, kHelp = 2082;
constexpr int32_t kClearMarks = 26018, kListFrame = 1670, kRestore = 397, kSeparatorId = 13;
constexpr int32_t kHelpContext = 234, kRequestSearchClosed = 0x200;

PotentialSearchWindow g_window;
ToolTipList g_tips;

// The values of the integer and text keys as read, so that only changes are written.
struct StoredValues {
  int32_t x = kPositionUnset, y = kPositionUnset, width = kPositionUnset, height = kPositionUnset;
  int32_t mainGroup = 0, groupA = 0, groupB = 0, subGroupA = 0, subGroupB = 0, numberA = 0, numberB = 0, alfaA = 0;
  char busWire[32] = "", unique[32] = "";
};
StoredValues g_stored;

struct FlagKey {
  const char* key;
  uint32_t bit;
  char fallback;
};
constexpr FlagKey kFlagKeys[] = {
    {"AC-Group-All", kAcGroupAll, '-'},   {"AC-SubGroup-All", kAcSubGroupAll, '-'}, {"AC-Alfa-All", kAcAlfaAll, '-'},
    {"AC-Number-All", kAcNumberAll, '+'}, {"DC-Group-All", kDcGroupAll, '-'},       {"DC-SubGroup-All", kDcSubGroupAll, '-'},
    {"DC-Number-All", kDcNumberAll, '+'}, {"BusWire-All", kBusWireAll, '-'},        {"Unique-All", kUniqueAll, '-'},
};

bool ShowAll() { return (PotentialSearchFlags() & kShowAll) != 0; }

// The prefix controls (R1) and the result list refiltered (R2); no new query.
void PrefixShow(HWND dialog) { PrefixControlsShow(dialog, SearchPotentialSign(), !ShowAll()); }
void ListRefilter() {
  if (g_window.list) FillPotentialList(g_window.list, &PotentialSearchListRecord(), SearchPotentialSign(), ShowAll());
}

bool OwnTextPrefix() { return (SearchPotentialSign().prefixCode & 8) != 0; }

void PrefixTextTake(HWND dialog, bool fromList) {
  logical::PotentialDisplayRecord& record = SearchPotentialSign();
  char text[16] = "";
  HWND combo = GetDlgItem(dialog, kPrefixCombo);
  if (fromList) {
    const LRESULT at = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (at < 0) return;
    char chosen[64] = "";
    if (SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0) >= static_cast<LRESULT>(sizeof chosen)) return;
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(chosen));
    std::snprintf(text, sizeof text, "%s", chosen);
  } else {
    GetWindowTextA(combo, text, sizeof text);
  }
  if (std::strncmp(text, record.prefix, sizeof record.prefix) == 0) return;
  std::memset(record.prefix, 0, sizeof record.prefix);
  std::memcpy(record.prefix, text, std::strlen(text));
  if (fromList) BuildPotentialNames(record);
  ListRefilter();
}

void PrefixCode(HWND dialog, int16_t set, int16_t clear) {
  logical::PotentialDisplayRecord& record = SearchPotentialSign();
  record.prefixCode = static_cast<int16_t>((record.prefixCode | set) & ~clear);
  PrefixShow(dialog);
  ListRefilter();
}

void TipsCreate(HWND dialog) {
  SetModulRc(ModuleResourceInstance());
  SetToolTipWindow(&g_tips, dialog, kClearMarks, 4801, 0);
  SetToolTipWindow(&g_tips, dialog, kPotentialShowButton, 4825, 0);
}

void PageReplace(HWND dialog, int32_t index) {
  if (g_window.page) DestroyWindow(g_window.page);
  g_window.page = nullptr;
  g_window.tab = index;
  g_window.page = PotentialSearchPageCreate(GetDlgItem(dialog, kTab), index);
}

void DialogOpen(HWND dialog) {
  ListControlDesc& record = PotentialSearchListRecord();
  if (!g_window.defaultsTaken) {
    std::memcpy(g_window.defaults, record.storedWidths, sizeof g_window.defaults);
    g_window.defaultsTaken = true;
  }
  g_window.dialog = dialog;
  PotentialJumpClear();
  PotentialSearchSettingsRead();
  GetWindowRect(dialog, &g_window.created);
  PotentialSearchLayout(dialog, g_window.x, g_window.y, g_window.width, g_window.height);
  if (HMENU menu = GetSystemMenu(dialog, FALSE)) {
    char text[128] = "";
    ElSysString(1536, text, sizeof text);
    InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, kRestore, text[0] ? text : "Alapméret"_cp.c_str());
    InsertMenuA(menu, 1, MF_BYPOSITION | MF_SEPARATOR, kSeparatorId, nullptr);
  }
  CheckDlgButton(dialog, kShowAllBox, ShowAll() ? BST_CHECKED : BST_UNCHECKED);
  SendDlgItemMessageA(dialog, kPrefixCombo, CB_LIMITTEXT, 15, 0);
  ComboHistoryLoad(dialog, kPrefixCombo, kPrefixSection, kPotentialIni);
  PrefixShow(dialog);
  g_window.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &record, kUserList);
  ListCtrlRowsReset(g_window.list, &record, 0, -1);
  HWND tab = GetDlgItem(dialog, kTab);
  for (int32_t i = 0; i < 4; ++i) {
    char title[64] = "";
    LoadStringA(ModuleResourceInstance(), static_cast<UINT>(1100 + i), title, sizeof title);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = title;
    SendMessageA(tab, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  const int32_t index = std::clamp(SearchPotentialSign().mainGroup, 1, 4) - 1;
  SendMessageA(tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  PageReplace(dialog, index);
  TipsCreate(dialog);
}

void DialogClose(HWND dialog) {
  if (ApplDllVezMu* host = ModuleHost()) host->MouseModeBits |= kRequestSearchClosed;
  if (g_window.page) DestroyWindow(g_window.page);
  g_window.page = nullptr;
  ListCtrlColumnWidthsSave(&g_window.list, &PotentialSearchListRecord(), kUserList);
  PotentialSearchSettingsWrite();
  DestroyToolTipWindow(&g_tips, dialog);
  g_window.dialog = nullptr;
}

int32_t ItemDataOfRow(HWND list, int32_t row) {
  if (row < 0) return -1;
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return -1;
  return static_cast<int32_t>(item.lParam);
}

BOOL Notify(HWND dialog, const NMHDR* n) {
  if (!n) return FALSE;
  if (static_cast<int32_t>(n->idFrom) == kTab) {
    if (n->code == TCN_SELCHANGE) {
      PageReplace(dialog, static_cast<int32_t>(SendDlgItemMessageA(dialog, kTab, TCM_GETCURSEL, 0, 0)));
      return TRUE;
    }
    return FALSE;
  }
  ListControlDesc& record = PotentialSearchListRecord();
  if (static_cast<int32_t>(n->idFrom) != record.controlId) return FALSE;
  if (n->code == LVN_ITEMCHANGED) {
    const int row = static_cast<int>(SendMessageA(g_window.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    record.currentRow = row;
    PotentialListSelect(dialog, row >= 0 ? ItemDataOfRow(g_window.list, row) : -1);
    return TRUE;
  }
  if (n->code == NM_DBLCLK) {
    PotentialListDoubleClick(dialog);
    return TRUE;
  }
  if (n->code == NM_RCLICK) {
    PotentialListPopupMenu(dialog);
    return TRUE;
  }
  return FALSE;
}

bool Command(HWND dialog, int32_t id, int32_t code) {
  logical::PotentialDisplayRecord& record = SearchPotentialSign();
  switch (id) {
    case IDOK: EndDialog(dialog, 1); return true;
    case IDCANCEL:
      PotentialJumpClear();
      EndDialog(dialog, 2);
      return true;
    case kPrefixCombo:
      if (code != CBN_EDITCHANGE && code != CBN_SELCHANGE) return true;
      if (!OwnTextPrefix()) {
        MessageBeep(0);
        return true;
      }
      PrefixTextTake(dialog, code == CBN_SELCHANGE);
      return true;
    case kPrefixField: {
      if (OwnTextPrefix()) {
        MessageBeep(0);
        return true;
      }
      const int field = FieldSelectDlg(dialog, 2, 0, record.prefixField);
      if (field >= 1) {
        record.prefixField = static_cast<int16_t>(field);
        PrefixShow(dialog);
        ListRefilter();
      }
      return true;
    }
    case kHelp: HtmlHelpA(GetDesktopWindow(), raster::CircuitRun().helpFile, HH_HELP_CONTEXT, kHelpContext); return true;
    case kPotentialShowButton: PotentialTargetShow(); return true;
    case kClearMarks: raster::ClearMarksAndRedraw(1); return true;
    case kShowAllBox:
      PotentialSearchFlags() ^= kShowAll;
      CheckDlgButton(dialog, kShowAllBox, ShowAll() ? BST_CHECKED : BST_UNCHECKED);
      PrefixShow(dialog);
      ListRefilter();
      return true;
    case 32201:
    case 32301: {
      if (!OwnTextPrefix()) {
        MessageBeep(0);
        return true;
      }
      int changed = 0;
      if (id == 32301)
        ComboHistoryWrite(dialog, kPrefixCombo, kPrefixSection, kPotentialIni, 16, &changed);
      else
        ComboHistoryRemoveText(dialog, kPrefixCombo, kPrefixSection, kPotentialIni, 16, &changed);
      return true;
    }
    case 32521: PrefixCode(dialog, 0, 3); return true;
    case 32522: PrefixCode(dialog, 1, 2); return true;
    case 32523: PrefixCode(dialog, 2, 1); return true;
    case 32527: PrefixCode(dialog, 4, 8); return true;
    case 32528: PrefixCode(dialog, 8, 4); return true;
    default: return false;
  }
}

void Restore(HWND dialog) {
  const RECT& c = g_window.created;
  g_window.x = c.left, g_window.y = c.top, g_window.width = c.right - c.left, g_window.height = c.bottom - c.top;
  PotentialSearchLayout(dialog, g_window.x, g_window.y, g_window.width, g_window.height);
  ListCtrlColumnWidthsSet(g_window.list, g_window.defaults, PotentialSearchListRecord().columnCount);
}

}  // namespace

PotentialSearchWindow& PotentialSearchState() { return g_window; }

void PotentialSearchSettingsRead() {
  if (g_window.settingsRead) return;
  g_window.settingsRead = true;
  logical::PotentialDisplayRecord& r = SearchPotentialSign();
  const int32_t maxX = GetSystemMetrics(SM_CXMAXTRACK), maxY = GetSystemMetrics(SM_CYMAXTRACK);
  struct IntKey {
    const char* key;
    int32_t* value;
    int32_t* stored;
    int32_t minimum, maximum;
  } const keys[] = {
      {"Point.X", &g_window.x, &g_stored.x, kPositionUnset, maxX},
      {"Point.Y", &g_window.y, &g_stored.y, kPositionUnset, maxY},
      {"Size.X", &g_window.width, &g_stored.width, kPositionUnset, maxX},
      {"Size.Y", &g_window.height, &g_stored.height, kPositionUnset, maxY},
      {"MainGroup", &r.mainGroup, &g_stored.mainGroup, 1, 4},
      {"GroupA", &r.acGroupId, &g_stored.groupA, 0, 100},
      {"GroupB", &r.dcGroupId, &g_stored.groupB, 0, 100},
      {"SubGroupA", &r.acSubGroupId, &g_stored.subGroupA, 0, 1000},
      {"SubGroupB", &r.dcSubGroupId, &g_stored.subGroupB, 0, 1000},
      {"NumberA", &r.acNumberIndex, &g_stored.numberA, 0, 1000},
      {"NumberB", &r.dcNumberIndex, &g_stored.numberB, 0, 1000},
      {"AlfaA", &r.acAlphabeticId, &g_stored.alfaA, 0, 100},
  };
  for (const IntKey& k : keys) {
    *k.stored = PackedLoad(k.value);  // the value may be a field of the packed sign record
    SettingIntRead(kSection, k.key, k.value, k.stored, k.minimum, k.maximum);
  }
  for (int32_t* v : {&g_window.x, &g_window.y, &g_window.width, &g_window.height})
    if (*v < 0) *v = kPositionUnset;
  std::memcpy(g_stored.busWire, r.busName, sizeof g_stored.busWire);
  std::memcpy(g_stored.unique, r.uniqueName, sizeof g_stored.unique);
  SettingTextRead(kSection, "BusWire", r.busName, g_stored.busWire, 32);
  SettingTextRead(kSection, "Unique", r.uniqueName, g_stored.unique, 32);
  int32_t bits = static_cast<int32_t>(PotentialSearchFlags());
  for (const FlagKey& f : kFlagKeys) SettingFlagExchange(kSection, f.key, f.fallback, &bits, 0, static_cast<int32_t>(f.bit));
  PotentialSearchFlags() = static_cast<uint32_t>(bits);
}

void PotentialSearchSettingsWrite() {
  const logical::PotentialDisplayRecord& r = SearchPotentialSign();
  struct IntKey {
    const char* key;
    int32_t value;
    int32_t* stored;
  } const keys[] = {
      {"Point.X", g_window.x, &g_stored.x},          {"Point.Y", g_window.y, &g_stored.y},
      {"Size.X", g_window.width, &g_stored.width},   {"Size.Y", g_window.height, &g_stored.height},
      {"MainGroup", r.mainGroup, &g_stored.mainGroup}, {"GroupA", r.acGroupId, &g_stored.groupA},
      {"GroupB", r.dcGroupId, &g_stored.groupB},     {"SubGroupA", r.acSubGroupId, &g_stored.subGroupA},
      {"SubGroupB", r.dcSubGroupId, &g_stored.subGroupB}, {"NumberA", r.acNumberIndex, &g_stored.numberA},
      {"NumberB", r.dcNumberIndex, &g_stored.numberB}, {"AlfaA", r.acAlphabeticId, &g_stored.alfaA},
  };
  for (const IntKey& k : keys) {
    SettingIntWrite(kSection, k.key, *k.stored, k.value);
    *k.stored = k.value;
  }
  SettingTextWrite(kSection, "BusWire", g_stored.busWire, r.busName);
  SettingTextWrite(kSection, "Unique", g_stored.unique, r.uniqueName);
  int32_t bits = static_cast<int32_t>(PotentialSearchFlags());
  for (const FlagKey& f : kFlagKeys) SettingFlagExchange(kSection, f.key, f.fallback, &bits, 1, static_cast<int32_t>(f.bit));
}

void PotentialSearchLayout(HWND dialog, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (w == kPositionUnset || h == kPositionUnset) return;
  if (x == kPositionUnset || y == kPositionUnset) {
    RECT now{};
    GetWindowRect(dialog, &now);
    x = now.left, y = now.top;
  }
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int32_t maxX = GetSystemMetrics(SM_CXMAXTRACK), maxY = GetSystemMetrics(SM_CYMAXTRACK);
  if (x < left) x = left;
  else if (x + w > maxX) x = maxX - w;
  if (y < top) y = top;
  else if (y + h > maxY) y = maxY - h;
  MoveWindow(dialog, x, y, w, h, TRUE);

  const int32_t dx = GetSystemMetrics(SM_CXDLGFRAME), dy = GetSystemMetrics(SM_CYDLGFRAME);
  const int32_t fx = GetSystemMetrics(SM_CXSIZEFRAME), fy = GetSystemMetrics(SM_CYSIZEFRAME);
  const int32_t caption = GetSystemMetrics(SM_CYCAPTION);
  RECT ok{};
  GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
  const int32_t bw = ok.right - ok.left, bh = ok.bottom - ok.top;
  const int32_t rowTop = h - 4 * fy - bh - caption - dy;
  int32_t bx = w - 4 * fx - bw - dx;
  for (int32_t id : {static_cast<int32_t>(IDOK), kPotentialShowButton, static_cast<int32_t>(IDCANCEL), kClearMarks}) {
    MoveWindow(GetDlgItem(dialog, id), bx, rowTop, bw, bh, TRUE);
    bx -= bw + dx;
  }
  MoveWindow(GetDlgItem(dialog, kHelp), 2 * dx, rowTop, bw, bh, TRUE);

  RECT window{}, frame{}, list{};
  GetWindowRect(dialog, &window);
  HWND frameWindow = GetDlgItem(dialog, kListFrame);
  HWND listWindow = GetDlgItem(dialog, kPotentialListControl);
  GetWindowRect(frameWindow, &frame);
  GetWindowRect(listWindow, &list);
  POINT frameTop{frame.left, frame.top};
  ScreenToClient(dialog, &frameTop);
  const int32_t offsetX = frame.left - window.left, offsetY = frame.top - window.top;
  const int32_t frameWidth = w - offsetX - 2 * fx - dx;
  const int32_t frameHeight = h - offsetY - bh - 4 * fy;
  MoveWindow(frameWindow, frameTop.x, frameTop.y, frameWidth, frameHeight, TRUE);
  const int32_t listOffset = list.top - frame.top;
  MoveWindow(listWindow, frameTop.x + 2 * fx, frameTop.y + listOffset, frameWidth - 4 * fx,
             frameHeight - listOffset - 2 * fy, TRUE);
  InvalidateRect(dialog, nullptr, TRUE);
}

INT_PTR CALLBACK PotentialSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: DialogOpen(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (static_cast<int32_t>(wParam) != kPotentialListControl) return FALSE;
      PotentialListDrawItem(item, g_window.list, &PotentialSearchListRecord(), false);
      return TRUE;
    }
    case WM_HELP: HtmlHelpA(GetDesktopWindow(), raster::CircuitRun().helpFile, HH_HELP_CONTEXT, kHelpContext); return TRUE;
    case WM_MOVE: {
      if (!g_window.dialog) return FALSE;
      int32_t corner[2] = {};
      WindowTopLeftGet(dialog, corner);
      g_window.x = corner[0], g_window.y = corner[1];
      return FALSE;
    }
    case WM_SIZE: {
      if (!g_window.dialog) return FALSE;
      RECT r{};
      GetWindowRect(dialog, &r);
      const RECT& c = g_window.created;
      const int32_t w = std::max<int32_t>(r.right - r.left, c.right - c.left);
      const int32_t h = std::max<int32_t>(r.bottom - r.top, c.bottom - c.top);
      if (w == g_window.width && h == g_window.height && w == r.right - r.left && h == r.bottom - r.top) return FALSE;
      g_window.width = w, g_window.height = h;
      PotentialSearchLayout(dialog, g_window.x, g_window.y, w, h);
      return FALSE;
    }
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != static_cast<WPARAM>(kRestore)) return FALSE;
      Restore(dialog);
      return TRUE;
    case WM_SETCURSOR: CallToolTipWindow(&g_tips, dialog, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&g_tips, dialog); return FALSE;
    case WM_TIMER:
      if (wParam != TOOLTIP_TIMER) return FALSE;
      CallTimerToolTipWindow(&g_tips, dialog);
      return TRUE;
    case WM_DESTROY: DialogClose(dialog); return FALSE;
    default: return FALSE;
  }
}

void ShowPotentialSignSearchDlg() {
  if (SettingsFlagTest(CurrentProjectSettings(), 0) == 0) return;
  PressedToolBar(14658);
  raster::ClearMarksAndRedraw(0);
  logical::PotentialDisplayRecord& record = SearchPotentialSign();
  if (record.mainGroup < 1 || record.mainGroup > 4) {
    record.mainGroup = 1;
    record.acGroupId = 1;
    record.acSubGroupId = 1;
    record.acAlphabeticId = 1;
    record.acNumberIndex = 0;
  }
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "PotencialSignSearchDlg", ModuleMainWindow(), PotentialSearchDlgProc, 0);
  SignListsClear();
  EnabledToolBarAll();
  if (result == 1) PotentialTargetShow();
}

}  // namespace potnumbering
