// The placed devices of the current place. The dialog edits the place's table in the
// module buffer; a snapshot taken before it tells OK what changed, so that only a real
// change writes the table, and only a changed strip device its apparatus record.
#include "placed_devices.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/ell.h"
#include "fittingplans/fitting_plans.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "list_control.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/list_editors.h"
#include "pointfiles/field_settings.h"
#include "pointfiles/placed_device_order.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "qualified_db.h"
#include "segbase.h"
#include "spin_buttons.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "vizazave_frame.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int kList = 1651, kPositionButton = 1512, kWidthSwitch = 1513, kSortButton = 1514, kHelp = 2082;
constexpr int kDefaultWidths = 1006, kSpecialRow = 32000;
constexpr int kRailList = 10207, kBeginning = 500, kEnd = 501, kTerminal = 502, kNumber = 503, kUp = 504,
              kDown = 505, kFirstNumber = 506, kMirror = 1108;
constexpr int kKeyFirst = 32101, kKeyLast = 32105, kAscending = 32107, kDescending = 32108;
constexpr int kRangeMessage = 442, kMirrorTip = 912, kDeviceRecordsNotStored = 317;
constexpr int kListHelp = 101, kSortHelp = 109, kPositionHelp = 110;
constexpr int kSwitchWord = 230;
constexpr int kColumns = 11;
constexpr int32_t kWidths[kColumns] = {80, 110, 120, 120, 70, 70, 70, 96, 86, 190, 90};
constexpr int kOptionAt = 325 - 303;  // the option byte inside the entry's values at 303
constexpr int16_t kAtEnd = 9999;
constexpr int kStripMost = 62, kPositionMost = 1022;

struct StateTexts {
  char existing[15], used[19], dismantle[17], replace[19], cablable[16];
};

struct Snapshot {
  int16_t apparatus;
  int16_t position;
  uint8_t strip;
  uint8_t option;
  uint8_t newPage;
};

struct Dialogs {
  ListControlDesc list = ListCtrlRecordMake("SetFitApList", kColumns, 20411, kList, kWidths);
  ListControlDesc sortList = ListCtrlRecordMake("SetFitApSortList", kColumns, 20411, kList, kWidths);
  int32_t defaults[kColumns] = {};
  bool defaultsTaken = false;
  bool textsLoaded = false;
  StateTexts texts{};
  HWND listWindow = nullptr;
  HWND sortWindow = nullptr;
  bool changed = false;
  bool dragging = false;
  int selected = 0;
  std::vector<PlaceAparatEntry> sortCopy;
  bool sortChanged = false;
  int sortSelected = 0;
  int sortKey = kKeyFirst, sortDirection = kAscending;
  int16_t terminalCounts[kStripMost] = {};
  int countsPlace = -1;
  DevicePosition position;
  int32_t numberingOffset = 0;
  bool stripChangeAllowed = true;
  int32_t typed = -1;
  ToolTipList tips{};
};
Dialogs& D() {
  static Dialogs dialogs;
  return dialogs;
}

PlaceAparatTable& Table() { return PlaceAparats(); }
int DeviceCount() { return std::max(Table().count - 1, 0); }
PlaceAparatEntry* Devices() { return Table().entries + 1; }

const PlaceRecord* CurrentPlace() { return CurrentFittingPlace(); }

std::string Fixed(const char* bytes, size_t size) { return std::string(bytes, strnlen(bytes, size)); }

uint8_t& EntryOption(PlaceAparatEntry& e) { return e.values303[kOptionAt]; }

int32_t NumberingOffset(int strip) {
  const PlaceRecord* p = CurrentPlace();
  return p && strip >= 1 && strip <= kStripMost ? p->railValue[strip - 1] : 0;
}

void TextLoad(char* buffer, int size, const char* text, int id, bool electrical) {
  std::snprintf(buffer, static_cast<size_t>(size), "%s", cp1250::FromUtf8(text).c_str());
  if (electrical) {
    ElSysString(id, buffer, size);
  } else {
    char loaded[64] = "";
    if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), loaded, size) > 0)
      std::snprintf(buffer, static_cast<size_t>(size), "%s", loaded);
  }
}

void StateTextsLoad() {
  Dialogs& d = D();
  if (d.textsLoaded) return;
  StateTexts& t = d.texts;
  TextLoad(t.existing, sizeof t.existing, "Meglévő.......", 140, true);
  TextLoad(t.used, sizeof t.used, "Felhasznált.......", 141, true);
  TextLoad(t.dismantle, sizeof t.dismantle, "Bontandó........", 255, true);
  TextLoad(t.replace, sizeof t.replace, "Cserélendő........", 519, true);
  TextLoad(t.cablable, sizeof t.cablable, "Kábelezhető....", 20409, false);
  d.textsLoaded = true;
}

// The terminals of every strip of the place, counted from its connection points.
void TerminalCountsTake() {
  Dialogs& d = D();
  const int place = fittingplans::FittingGeneration().currentPlace;
  if (d.countsPlace == place && !fittingplans::FittingGeneration().connectionReread) return;
  d.countsPlace = place;
  PlaceStripTerminalCounts(d.terminalCounts);
}

std::string PositionText(const PlaceAparatEntry& e) {
  const fittingplans::FittingTexts& t = FittingModule().texts;
  const PlaceRecord* p = CurrentPlace();
  std::string text;
  if (e.railPosition < 0) {
    if (p && e.railNumber >= 1 && e.railNumber <= kStripMost)
      text = std::string(t.panelTitle) + " " + Fixed(p->railName[e.railNumber - 1], 17) + " ";
    return text;
  }
  text = t.stripTitle;
  if (p && e.railNumber >= 1 && e.railNumber <= kStripMost) text += Fixed(p->stripName[e.railNumber - 1], 17);
  text += "/";
  if (e.railPosition == 0) {
    text += t.beginning;
  } else if (e.railPosition == kAtEnd) {
    text += t.end;
    if (e.flags & 1) text += "*";
  } else {
    char number[16];
    std::snprintf(number, sizeof number, "%4i.", static_cast<int>(NumberingOffset(e.railNumber) + e.railPosition));
    text += number;
  }
  return text;
}

std::string CellText(const PlaceAparatEntry& e, int column) {
  const StateTexts& t = D().texts;
  switch (column) {
    case 0: {
      char text[40] = "";
      AppendDevicePrefix(text);
      return text + Fixed(e.designation, sizeof e.designation);
    }
    case 1: {
      ManufacturerReference reference{};
      std::memcpy(&reference, e.manufacturer, sizeof reference);
      char name[64] = "";
      GetManufacturerNameText(reference, 1, name, sizeof name);
      return name;
    }
    case 2: return Fixed(e.typeText, sizeof e.typeText);
    case 3: return Fixed(e.name, sizeof e.name);
    case 4: case 5: case 6: {
      char nominal[sizeof e.nominalText + 1] = "";
      std::memcpy(nominal, e.nominalText, strnlen(e.nominalText, sizeof e.nominalText));
      char parts[3][64] = {};
      TabTextSplit3(nominal, parts[0], parts[1], parts[2]);
      const std::string part = parts[column - 4];
      return part == "?" ? "" : part;
    }
    case 7: {
      const char* states[] = {t.existing, t.used, t.dismantle, t.replace};
      return e.state >= 1 && e.state <= 4 ? states[e.state - 1] : "";
    }
    case 8: return e.cablable > 0 ? t.cablable : "";
    case 9: return PositionText(e);
    case 10:
      return e.railPosition < 0 && e.value7 == 2 ? std::string(" ->") + FittingModule().texts.newPage : "";
    default: return "";
  }
}

// --- the strip position dialog ------------------------------------------------------

void PositionNumberShow(HWND dialog) {
  const Dialogs& d = D();
  const int32_t position = d.position.position;
  char text[32] = "";
  if (position == 0) std::snprintf(text, sizeof text, "%s", FittingModule().texts.beginning);
  else if (position == kAtEnd) std::snprintf(text, sizeof text, "%s", FittingModule().texts.end);
  else std::snprintf(text, sizeof text, "%i", static_cast<int>(d.numberingOffset + position));
  SetDlgItemTextA(dialog, kNumber, text);
  std::snprintf(text, sizeof text, "%i.", static_cast<int>(d.numberingOffset + 1));
  SetDlgItemTextA(dialog, kFirstNumber, text);
  const int radio = position == 0 ? kBeginning : position == kAtEnd ? kEnd : kTerminal;
  CheckRadioButton(dialog, kBeginning, kTerminal, radio);
  EnableWindow(GetDlgItem(dialog, kNumber), radio == kTerminal ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, kUp), position != kAtEnd ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, kDown), position != 0 ? TRUE : FALSE);
  CheckDlgButton(dialog, kMirror, (d.position.option & 1) ? BST_CHECKED : BST_UNCHECKED);
}

void RailListFill(HWND dialog) {
  const Dialogs& d = D();
  const PlaceRecord* p = CurrentPlace();
  const FieldSettingsRecord& settings = CurrentFieldSettings();
  const fittingplans::FittingTexts& t = FittingModule().texts;
  SendDlgItemMessageA(dialog, kRailList, LB_RESETCONTENT, 0, 0);
  for (int strip = 1; strip <= kStripMost; ++strip) {
    char line[160];
    int used = std::snprintf(line, sizeof line, "%-2i.%s:  %s", strip, t.rail,
                             p ? Fixed(p->stripName[strip - 1], 17).c_str() : "");
    const int count = d.terminalCounts[strip - 1];
    if (count < 1) std::snprintf(line + used, sizeof line - static_cast<size_t>(used), "  -");
    else
      std::snprintf(line + used, sizeof line - static_cast<size_t>(used), " (%i+(%i) %s)", count,
                    static_cast<int>(settings.pageValue16[2][strip - 1]), t.quantity);
    SendDlgItemMessageA(dialog, kRailList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  }
  SendDlgItemMessageA(dialog, kRailList, LB_SETCURSEL, static_cast<WPARAM>(d.position.strip - 1), 0);
  EnableWindow(GetDlgItem(dialog, kRailList), d.stripChangeAllowed ? TRUE : FALSE);
}

void NumberTyped(HWND dialog) {
  char text[16] = "";
  GetDlgItemTextA(dialog, kNumber, text, sizeof text);
  const int32_t position = TypedDevicePosition(text, D().numberingOffset);
  D().typed = position;
  if (position < 0) {
    MessageBeep(0);
    return;
  }
  if (position >= 1 && position <= kPositionMost) D().position.position = position;
}

// A typed number that leaves the strip is shown with its range and then taken as the
// beginning (below) or the end (above).
void NumberLeft(HWND dialog) {
  Dialogs& d = D();
  char text[16] = "";
  GetDlgItemTextA(dialog, kNumber, text, sizeof text);
  if (TypedDevicePosition(text, d.numberingOffset) >= 0) {
    d.position.position = TypedDevicePosition(text, d.numberingOffset);
    PositionNumberShow(dialog);
    return;
  }
  const int32_t typed = std::atoi(text) - d.numberingOffset;
  char range[64];
  std::snprintf(range, sizeof range, "%i -%i- %i", static_cast<int>(d.numberingOffset + 1), static_cast<int>(typed),
                static_cast<int>(d.numberingOffset + kPositionMost));
  VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kRangeMessage, range, MB_ICONEXCLAMATION, 0);
  d.position.position = typed < 1 ? 0 : kAtEnd;
  PositionNumberShow(dialog);
}

void HelpTopic(HWND owner, int topic) {
  HtmlHelpA(owner, FittingModule().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

// --- the device list ---------------------------------------------------------------

void PositionButtonCaption(HWND dialog) {
  const int row = D().selected;
  if (row < 0 || row >= DeviceCount()) return;
  const fittingplans::FittingTexts& t = FittingModule().texts;
  SetDlgItemTextA(dialog, kPositionButton, Devices()[row].railPosition >= 0 ? t.terminalPosition : t.newPage);
}

void RowsShow(HWND dialog) {
  Dialogs& d = D();
  if (d.selected >= DeviceCount()) d.selected = std::max(DeviceCount() - 1, 0);
  ListCtrlRowsReset(GetDlgItem(dialog, kList), &d.list, DeviceCount(), d.selected);
  EnableWindow(GetDlgItem(dialog, kPositionButton), DeviceCount() >= 1 ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, kSortButton), DeviceCount() >= 2 ? TRUE : FALSE);
  PositionButtonCaption(dialog);
}

void EditDevicePosition(HWND dialog) {
  Dialogs& d = D();
  const int row = d.selected;
  if (row < 0 || row >= DeviceCount()) {
    MessageBeep(0);
    return;
  }
  PlaceAparatEntry& e = Devices()[row];
  if (e.railPosition < 0) {
    e.value7 = e.value7 == 2 ? 0 : 2;
  } else {
    d.position = DevicePosition{std::clamp<int32_t>(e.railNumber, 1, kStripMost), e.railPosition, EntryOption(e)};
    d.numberingOffset = NumberingOffset(d.position.strip);
    const PlaceRecord* p = CurrentPlace();
    d.stripChangeAllowed = !p || p->kind == 0;
    TerminalCountsTake();
    const DevicePosition before = d.position;
    if (DialogBoxParamA(ModuleResourceInstance(), "VizazaveSorkapocsKeszBox", dialog, DevicePositionDlgProc, 0) == 1 &&
        (before.strip != d.position.strip || before.position != d.position.position ||
         before.option != d.position.option)) {
      e.railNumber = static_cast<uint8_t>(d.position.strip);
      e.railPosition = static_cast<int16_t>(d.position.position);
      EntryOption(e) = d.position.option;
      e.flags &= static_cast<uint8_t>(~1u);
    }
  }
  d.changed = true;
  ListCtrlRedrawVisible(GetDlgItem(dialog, kList));
  PositionButtonCaption(dialog);
}

void Selected(HWND dialog, intptr_t row) {
  if (row < 0 || row >= DeviceCount()) {
    MessageBeep(0);
    return;
  }
  D().selected = static_cast<int>(row);
  PositionButtonCaption(dialog);
}

void DoubleClicked(HWND dialog) { EditDevicePosition(dialog); }

bool DragAllowed() {
  const Ell* ell = ModuleEll();
  return ell && ell->FieldDataWritable != 0;
}

void SortSelected(HWND dialog, intptr_t row) {
  Dialogs& d = D();
  if (row < 0 || row >= static_cast<int>(d.sortCopy.size())) {
    MessageBeep(0);
    return;
  }
  d.sortSelected = static_cast<int>(row);
  ListCtrlRedrawVisible(GetDlgItem(dialog, kList));
}

INT_PTR CALLBACK AbcDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  static int key = kKeyFirst, direction = kAscending;
  Dialogs& d = D();
  if (message == WM_INITDIALOG) {
    key = d.sortKey;
    direction = d.sortDirection;
    CheckRadioButton(dialog, kKeyFirst, kKeyLast, key);
    CheckRadioButton(dialog, kAscending, kDescending, direction);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  if (id >= kKeyFirst && id <= kKeyLast) key = id;
  else if (id == kAscending || id == kDescending) direction = id;
  else if (id == IDOK) {
    d.sortKey = key;
    d.sortDirection = direction;
    if (PlacedDevicesSort(d.sortCopy.data(), static_cast<int>(d.sortCopy.size()), key - kKeyFirst,
                          direction == kDescending))
      d.sortChanged = true;
    EndDialog(dialog, 1);
  } else if (id == IDCANCEL) {
    EndDialog(dialog, 0);
  } else {
    return FALSE;
  }
  return TRUE;
}

void SortPlacedDevicesDialog(HWND dialog) {
  Dialogs& d = D();
  try {
    d.sortCopy.assign(Devices(), Devices() + DeviceCount());
  } catch (const std::bad_alloc&) {
    // No copy to sort: the order stays as it is.
    d.sortCopy.clear();
    MessageBeep(MB_ICONWARNING);
    return;
  }
  d.sortChanged = false;
  d.sortSelected = d.selected;
  if (DialogBoxParamA(ModuleResourceInstance(), "VizazaveRendezKeszBox", dialog, SortListDlgProc, 0) == 1 &&
      d.sortChanged) {
    std::copy(d.sortCopy.begin(), d.sortCopy.end(), Devices());
    d.selected = d.sortSelected;
    d.changed = true;
    RowsShow(dialog);
  }
  d.sortCopy.clear();
}

void ListInit(HWND dialog, ListControlDesc& record, HWND& window) {
  Dialogs& d = D();
  SetDlgSysMenu(dialog);
  window = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &record, kUserList);
  if (!d.defaultsTaken) {
    std::copy(std::begin(kWidths), std::end(kWidths), d.defaults);
    d.defaultsTaken = true;
  }
  ListDragCursorsLoad();
}

// The drag messages of a list over `devices`: true when the drop moved the selected row.
bool DragMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, PlaceAparatEntry* devices, int count,
                 int& selected) {
  int32_t drop = -1;
  if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 0, &drop)) return false;
  D().dragging = false;
  if (drop < 0 || drop >= count) return false;
  if (!PlacedDeviceMove(devices, count, selected, drop)) return false;
  selected = drop;
  return true;
}

}  // namespace

int32_t& PlacedDevicesChanged() {
  static int32_t changed = 0;
  return changed;
}

int32_t TypedDevicePosition(const char* text, int32_t offset) {
  const fittingplans::FittingTexts& t = FittingModule().texts;
  if (!text) return -1;
  if (std::strcmp(text, t.beginning) == 0) return 0;
  if (std::strcmp(text, t.end) == 0) return kAtEnd;
  char* end = nullptr;
  const long number = std::strtol(text, &end, 10);
  if (end == text || *end != 0) return -1;
  const long position = number - offset;
  return position >= 1 && position <= kPositionMost ? static_cast<int32_t>(position) : -1;
}

int32_t SteppedDevicePosition(int32_t position, int32_t step) {
  if (step > 0) {
    if (position == kAtEnd) return position;
    if (position == 0) return 1;
    return position >= kPositionMost ? kAtEnd : position + 1;
  }
  if (position == 0) return position;
  if (position == kAtEnd) return kPositionMost;
  return position <= 1 ? 0 : position - 1;
}

void DrawFitApListItem(const DRAWITEMSTRUCT* item, ListControlDesc* record, const PlaceAparatEntry* devices,
                       int32_t deviceCount) {
  if (!item || !record || item->itemID == static_cast<UINT>(-1)) return;
  HDC dc = item->hDC;
  const int row = static_cast<int>(item->itemData);
  const bool special = row == kSpecialRow || row < 0 || row >= deviceCount;
  const PlaceAparatEntry* e = special ? nullptr : &devices[row];
  COLORREF back = GetSysColor(COLOR_WINDOW), text = RGB(0, 0, 0);
  if (special) {
    back = RGB(192, 192, 192);
    text = RGB(255, 0, 0);
  } else if (item->itemState & ODS_SELECTED) {
    back = RGB(0, 0, 127);
    text = RGB(255, 255, 255);
  } else if (item->itemState & ODS_FOCUS) {
    back = RGB(127, 127, 127);
  } else if (e->railPosition >= 0) {
    back = (e->flags & 1) ? RGB(255, 107, 127) : RGB(214, 214, 255);
  }
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  RECT cell = item->rcItem;
  if (special) {
    char line[128] = "";
    ElSysString(142, line, sizeof line);
    DrawTextA(dc, line, -1, &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    return;
  }
  for (int column = 0; column < record->columnCount && column < kColumns; ++column) {
    cell.right = cell.left + (record->currentWidths[column] & 0xFFFF);
    char buffer[160] = "";
    std::snprintf(buffer, sizeof buffer, "%s", CellText(*e, column).c_str());
    RECT inner{cell.left + 2, cell.top, cell.right - 2, cell.bottom};
    TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &inner,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    cell.left = cell.right;
  }
}

INT_PTR CALLBACK PlacedDevicesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Dialogs& d = D();
  switch (message) {
    case WM_INITDIALOG:
      d.changed = false;
      d.dragging = false;
      d.selected = 0;
      ListInit(dialog, d.list, d.listWindow);
      CheckDlgButton(dialog, kWidthSwitch, FittingSettingsWord(kSwitchWord) ? BST_CHECKED : BST_UNCHECKED);
      RowsShow(dialog);
      return TRUE;
    case WM_DRAWITEM:
      DrawFitApListItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &d.list, Devices(), DeviceCount());
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || n->idFrom != static_cast<UINT_PTR>(kList)) return FALSE;
      if (n->code == LVN_BEGINDRAG) {
        if (DragAllowed() && DeviceCount() >= 2) {
          d.dragging = true;
          ListDragBegin(dialog, n->hwndFrom);
        }
        return TRUE;
      }
      ListControlNotify(dialog, kList, n, &d.list, Selected, nullptr, nullptr, DoubleClicked, nullptr, 0);
      return TRUE;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if (!d.dragging) return FALSE;
      if (DragMessage(dialog, message, wParam, lParam, Devices(), DeviceCount(), d.selected)) {
        d.changed = true;
        RowsShow(dialog);
      }
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != static_cast<WPARAM>(kDefaultWidths)) return FALSE;
      ListCtrlColumnWidthsSet(d.listWindow, d.defaults, kColumns);
      return TRUE;
    case WM_HELP: HelpTopic(dialog, kListHelp); return TRUE;
    case WM_DESTROY: ListCtrlColumnWidthsSave(&d.listWindow, &d.list, kUserList); return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kPositionButton: EditDevicePosition(dialog); return TRUE;
        case kWidthSwitch:
          FittingSettingsWordSet(kSwitchWord, FittingSettingsWord(kSwitchWord) ? 0 : 1);
          CheckDlgButton(dialog, kWidthSwitch, FittingSettingsWord(kSwitchWord) ? BST_CHECKED : BST_UNCHECKED);
          return TRUE;
        case kSortButton: SortPlacedDevicesDialog(dialog); return TRUE;
        case kHelp: HelpTopic(dialog, kListHelp); return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

INT_PTR CALLBACK SortListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Dialogs& d = D();
  const int count = static_cast<int>(d.sortCopy.size());
  switch (message) {
    case WM_INITDIALOG:
      d.dragging = false;
      ListInit(dialog, d.sortList, d.sortWindow);
      ListCtrlRowsReset(d.sortWindow, &d.sortList, count, d.sortSelected);
      return TRUE;
    case WM_DRAWITEM:
      DrawFitApListItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &d.sortList, d.sortCopy.data(), count);
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || n->idFrom != static_cast<UINT_PTR>(kList)) return FALSE;
      if (n->code == LVN_BEGINDRAG) {
        if (DragAllowed() && count >= 2) {
          d.dragging = true;
          ListDragBegin(dialog, n->hwndFrom);
        }
        return TRUE;
      }
      ListControlNotify(dialog, kList, n, &d.sortList, SortSelected, nullptr, nullptr, nullptr, nullptr, 0);
      return TRUE;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if (!d.dragging) return FALSE;
      if (DragMessage(dialog, message, wParam, lParam, d.sortCopy.data(), count, d.sortSelected)) {
        d.sortChanged = true;
        ListCtrlRowsReset(d.sortWindow, &d.sortList, count, d.sortSelected);
      }
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != static_cast<WPARAM>(kDefaultWidths)) return FALSE;
      ListCtrlColumnWidthsSet(d.sortWindow, d.defaults, kColumns);
      return TRUE;
    case WM_HELP: HelpTopic(dialog, kSortHelp); return TRUE;
    case WM_DESTROY: ListCtrlColumnWidthsSave(&d.sortWindow, &d.sortList, kUserList); return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kSortButton:
          if (DialogBoxParamA(ModuleResourceInstance(), "RendezABCBox", dialog, AbcDlgProc, 0) == 1)
            ListCtrlRowsReset(d.sortWindow, &d.sortList, count, d.sortSelected);
          return TRUE;
        case kHelp: HelpTopic(dialog, kSortHelp); return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

INT_PTR CALLBACK DevicePositionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Dialogs& d = D();
  if (message != WM_INITDIALOG && DialogToolTipMessage(&d.tips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      SendDlgItemMessageA(dialog, kNumber, EM_LIMITTEXT, 5, 0);
      RailListFill(dialog);
      PositionNumberShow(dialog);
      SetModulRc(ModuleResourceInstance());
      d.tips = ToolTipList{};
      SetToolTipWindow(&d.tips, dialog, kMirror, kMirrorTip, 0);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      if (item->CtlID == static_cast<UINT>(kUp)) CheckIncrementButton(item, 1, dialog);
      else if (item->CtlID == static_cast<UINT>(kDown)) CheckIncrementButton(item, 2, dialog);
      else return FALSE;
      return TRUE;
    }
    case WM_TIMER:
      if (wParam != INCREMENT_BUTTON_TIMER) return FALSE;
      IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_DESTROY: KillTimer(dialog, INCREMENT_BUTTON_TIMER); return FALSE;
    case WM_HELP: HelpTopic(dialog, kPositionHelp); return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      switch (id) {
        case kRailList:
          if (code == LBN_SELCHANGE) {
            const int row = static_cast<int>(SendDlgItemMessageA(dialog, kRailList, LB_GETCURSEL, 0, 0));
            if (row >= 0 && row < kStripMost) {
              d.position.strip = row + 1;
              d.numberingOffset = NumberingOffset(d.position.strip);
              PositionNumberShow(dialog);
            }
          } else if (code == LBN_DBLCLK) {
            EndDialog(dialog, 1);
          }
          return TRUE;
        case kBeginning: d.position.position = 0; PositionNumberShow(dialog); return TRUE;
        case kEnd: d.position.position = kAtEnd; PositionNumberShow(dialog); return TRUE;
        case kTerminal:
          d.position.position = std::clamp<int32_t>(d.position.position, 1, kPositionMost);
          PositionNumberShow(dialog);
          return TRUE;
        case kNumber:
          if (code == EN_CHANGE && GetFocus() == GetDlgItem(dialog, kNumber)) NumberTyped(dialog);
          else if (code == EN_KILLFOCUS) NumberLeft(dialog);
          return TRUE;
        case kUp: case kDown: {
          const int32_t next = SteppedDevicePosition(d.position.position, id == kUp ? 1 : -1);
          if (next == d.position.position) MessageBeep(0);
          d.position.position = next;
          PositionNumberShow(dialog);
          return TRUE;
        }
        case kMirror:
          d.position.option ^= 1;
          CheckDlgButton(dialog, kMirror, (d.position.option & 1) ? BST_CHECKED : BST_UNCHECKED);
          return TRUE;
        case kHelp: HelpTopic(dialog, kPositionHelp); return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}

const PlaceRecord* CurrentFittingPlace() {
  const int place = fittingplans::FittingGeneration().currentPlace;
  const PlaceStore& places = Places();
  if (place < 1 || static_cast<size_t>(place) > places.records.size()) return nullptr;
  return &places.records[static_cast<size_t>(place - 1)];
}

void PlaceStripTerminalCounts(int16_t (&counts)[kPlaceStrips]) {
  std::fill(std::begin(counts), std::end(counts), 0);
  const int place = fittingplans::FittingGeneration().currentPlace;
  if (place < 1 || OpenConnectionPointsFile(kConnectionPointsUnit, 0, 1) != -1) return;
  for (int strip = 1; strip <= kPlaceStrips; ++strip) {
    ReadFieldConnectionPoints(kConnectionPointsUnit, place, strip);
    counts[strip - 1] = std::max<int16_t>(ConnectionPoints().count, 0);
  }
  DataBaseUnitClose(kConnectionPointsUnit);
}

void EditPlacedDevicesDialog(HWND owner) {
  const int place = fittingplans::FittingGeneration().currentPlace;
  if (place < 1 || OpenPlaceAparatsFile(0) != -1) return;
  StateTextsLoad();
  ReadFieldPlaceAparats(place, 0, 1);
  LoadFieldSettingsRecord(place);
  const int count = DeviceCount();
  // Without memory for the snapshot the dialog's own changed flag decides, and every
  // strip device's record takes the dialog's values.
  std::vector<Snapshot> snapshot;
  try {
    snapshot.resize(static_cast<size_t>(count));
  } catch (const std::bad_alloc&) {
    snapshot.clear();
  }
  const bool compared = snapshot.size() == static_cast<size_t>(count);
  for (int i = 0; i < count; ++i) {
    PlaceAparatEntry& e = Devices()[i];
    // The snapshot is the table as stored, so that an entry the record corrects below
    // counts as changed and the table is written with the record's values.
    if (compared) snapshot[static_cast<size_t>(i)] = {e.deviceNumber, e.railPosition, e.railNumber, EntryOption(e), e.value7};
    // The apparatus record is the authority on a strip device's place and option.
    if (e.deviceNumber >= 1 && e.railPosition >= 0 && ApparatusRecordRead(FieldUnit().unit, e.deviceNumber, 0, 0) >= 0 &&
        Apparatus().number == e.deviceNumber) {
      const ApparatusRecord& r = Apparatus().record;
      e.railPosition = r.railPosition;
      e.railNumber = r.railNumber;
      EntryOption(e) = r.oppositeSide;
    }
  }
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "VizazaveBeallitKeszBox", owner ? owner : ModuleMainWindow(),
                      PlacedDevicesDlgProc, 0);
  bool changed = false;
  bool recordsStored = true;
  if (result == 1) {
    changed = !compared && D().changed;
    // A drag or a sort moves entries, so each one is compared with the snapshot taken of
    // that same device: a position edited after a move must still reach its record.
    std::vector<bool> matched(compared ? static_cast<size_t>(count) : 0, false);
    const auto ownSnapshot = [&](int16_t apparatus, int at) -> const Snapshot* {
      for (int k = -1; k < count; ++k) {
        const size_t j = static_cast<size_t>(k < 0 ? at : k);
        if (matched[j] || snapshot[j].apparatus != apparatus) continue;
        matched[j] = true;
        return &snapshot[j];
      }
      return nullptr;
    };
    for (int i = 0; i < DeviceCount() && i < count; ++i) {
      PlaceAparatEntry& e = Devices()[i];
      const bool onStrip = e.deviceNumber >= 1 && e.railPosition >= 0;
      if (compared) {
        // Another device at this index means the order changed.
        if (e.deviceNumber != snapshot[static_cast<size_t>(i)].apparatus) changed = true;
        const Snapshot* s = ownSnapshot(e.deviceNumber, i);
        if (!onStrip) {
          changed = changed || !s || e.value7 != s->newPage;
          continue;
        }
        if (s && e.railPosition == s->position && e.railNumber == s->strip && EntryOption(e) == s->option) continue;
        changed = true;
      } else if (!onStrip) {
        continue;
      }
      if (ApparatusRecordRead(FieldUnit().unit, e.deviceNumber, 0, 0) >= 0 && Apparatus().number == e.deviceNumber) {
        ApparatusRecord& r = Apparatus().record;
        r.railPosition = e.railPosition;
        r.railNumber = e.railNumber;
        r.oppositeSide = EntryOption(e);
        if (ApparatusRecordWrite(FieldUnit().unit, e.deviceNumber, 1, 0, 0) != 0) recordsStored = false;
      }
      EntryOption(e) = 0;
    }
    const HWND box = owner ? owner : ModuleMainWindow();
    if (!recordsStored) {
      char path[MAX_PATH] = "";
      FieldFilePathMake("Mezo", ".Dat", path);
      VolmarkBoxQuestion(box, ModuleResourceInstance(), kDeviceRecordsNotStored, path, MB_ICONSTOP, 0);
    }
    if (changed) {
      PlaceAparatsChangedSet();
      // Only what was stored whole is a change the next generation builds on.
      if (PlaceAparatsStoreTold(box, place, 1) && recordsStored) PlacedDevicesChanged() = 1;
    }
  }
  DataBaseUnitClose(kPlaceAparatsUnit);
}
