// The multi-field and mounting-place selection dialogs.
#include "field_select.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/analysis_state.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/list_ctrl.h"
#include "marked_plans.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "moduleentry/dialog_tips.h"
#include "moduleframe/module_frame.h"
#include "runs/multi_field_run.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "plans/page_context.h"
#include "stores/field_database.h"
#include "docfiles/plan_kinds.h"
#include "plandata/plan_data.h"
#include "stores/designations.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "runs/total_generation.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kFieldList = 1819;
constexpr int kFieldColumns = 6;
constexpr int kPlaceList = 2030;
constexpr int kMarkOffset = 6646;
constexpr int kAllMarkedOffset = 3842;
constexpr int kRestoreColumns = 1006;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

struct OptionBox {
  int control;
  int word;
  int32_t bit;       // 0: the whole word toggles
  bool inverted;
};
const OptionBox kOptions[] = {
    {1713, 3830, 0, false},  {1715, 3834, 0, false},  {1721, 3838, 0, false},  {1717, 8992, 0, false},
    {10610, 3822, 0, false}, {10611, 3826, 0, false}, {10616, 3901, 0, false}, {10617, 6490, 0, false},
    {32122, 9188, 0, false}, {32102, 6486, 4, false}, {32107, 6486, 8, true},  {32103, 6630, INT32_MIN, false},
    {32104, 6642, 1, false}, {32105, 6642, 2, false}, {32106, 6642, 4, false}};

ListControlDesc& FieldSelectRecord() {
  static const int32_t widths[kFieldColumns] = {38, 59, 225, 225, 62, 50};
  static ListControlDesc record = ListCtrlRecordMake("FieldSelect", kFieldColumns, 20001, kFieldList, widths);
  return record;
}

ListControlDesc& PlaceCheckRecord() {
  static const int32_t widths[4] = {110, 180, 70, 50};
  static ListControlDesc record = ListCtrlRecordMake("MultiPlaceListCheck", 4, 4960, kPlaceList, widths);
  return record;
}

struct FieldBoxState {
  HWND list = nullptr;
  int rowHeight = 18;
  int32_t defaults[kFieldColumns] = {};
  bool defaultsTaken = false;
  ToolTipList tips{};
};
FieldBoxState g_box;

bool OptionOn(const OptionBox& o) {
  const int32_t w = SettingsWord(o.word);
  const bool on = o.bit ? (w & o.bit) != 0 : w != 0;
  return o.inverted ? !on : on;
}

void OptionsShow(HWND dialog) {
  const bool labels = SettingsWord(3826) != 0;
  for (const OptionBox& o : kOptions) {
    bool on = OptionOn(o);
    if ((o.control == 10616 || o.control == 10617) && !labels) on = false;
    CheckDlgButton(dialog, o.control, on ? BST_CHECKED : BST_UNCHECKED);
  }
  EnableWindow(GetDlgItem(dialog, 10616), labels);
  EnableWindow(GetDlgItem(dialog, 10617), labels);
  EnableWindow(GetDlgItem(dialog, 1717), SettingsFlagTest(CurrentProjectSettings(), 0) ? TRUE : FALSE);
}

void OptionToggle(HWND dialog, const OptionBox& o) {
  const int32_t w = SettingsWord(o.word);
  SettingsWordSet(o.word, o.bit ? (w ^ o.bit) : (w ? 0 : 1));
  OptionsShow(dialog);
}

void ListRefill() {
  if (g_box.list) FieldListFill(g_box.list, &FieldSelectRecord(), 0, CurrentProjectSettings().currentField);
}

void FieldGroupChangedOnFieldSelect(int, int) { ListRefill(); }

void FieldBoxInit(HWND dialog) {
  FieldListBoxWithGroupsCreate(dialog);
  OptionsShow(dialog);
  g_box.tips = ToolTipList{};
  SetModulRc(ModuleResourceInstance());
  const int tips[][2] = {{1712, 4516}, {1714, 4517}, {1720, 4518}, {32204, 4519},
                         {32205, 4520}, {32206, 4521}, {1716, 2011}, {32305, 550}};
  for (const auto& t : tips) SetToolTipWindow(&g_box.tips, dialog, t[0], t[1], 0);
  if (HWND group = FieldGroupWindow()) FieldGroupDlgPlace(dialog, kFieldList, group);
}

BOOL FieldBoxNotify(const NMHDR* n) {
  return FieldListRowClick(n, kFieldList);
}

int ListCurrentField() {
  if (!g_box.list) return CurrentProjectSettings().currentField;
  const int row = static_cast<int>(SendMessageA(g_box.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  if (row < 0) return CurrentProjectSettings().currentField;
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  SendMessageA(g_box.list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  return static_cast<int>(item.lParam) + 1;
}

}  // namespace

int32_t MultiFieldModeOf(int control) {
  switch (control) {
    case IDOK: return 14;
    case 1712: return 15;
    case 1714: return 16;
    case 1720: return 17;
    case 32204: return 18;
    case 32205: return 19;
    case 32206: return 20;
    case 1716: return 21;
    default: return 0;
  }
}

INT_PTR CALLBACK FieldSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g_box.tips, dialog, message, wParam, lParam)) return FALSE;
  if (message != WM_INITDIALOG && FieldListBoxGroupMessage(dialog, message, wParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: FieldBoxInit(dialog); return TRUE;
    case WM_HELP: ModuleHelpTopicShow(dialog, 103); return TRUE;
    case WM_NOTIFY: return FieldBoxNotify(reinterpret_cast<const NMHDR*>(lParam));
    case WM_MEASUREITEM:
      if (auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)) item->itemHeight = static_cast<UINT>(g_box.rowHeight);
      return TRUE;
    case WM_DRAWITEM:
      FieldListItemDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &FieldSelectRecord(), 1, 0, nullptr);
      return TRUE;
    case WM_DESTROY:
      if (g_box.list) ListCtrlColumnWidthsSave(&g_box.list, &FieldSelectRecord(), kUserList);
      g_box.list = nullptr;
      return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      for (const OptionBox& o : kOptions)
        if (o.control == id) {
          OptionToggle(dialog, o);
          return TRUE;
        }
      switch (id) {
        case 2061:
        case 2062:
        case 2063:
          FieldMarksSet(0, id == 2061 ? 2061 : id == 2062 ? 2064 : 2065);
          ListRefill();
          return TRUE;
        case 32305: {
          HWND group = FieldGroupWindow();
          if (group) EnableWindow(group, FALSE);
          OpenMultiPlaceCheck(dialog, ListCurrentField());
          if (group) EnableWindow(group, TRUE);
          return TRUE;
        }
        case 2082: ModuleHelpTopicShow(dialog, 103); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: {
          const int32_t mode = MultiFieldModeOf(id);
          if (mode) EndDialog(dialog, mode);
          return mode ? TRUE : FALSE;
        }
      }
    }
    default: return FALSE;
  }
}

HBITMAP FieldMarksTake(const uint8_t* settings) {
  HBITMAP picture = LoadBitmapA(ModuleResourceInstance(), "TervLap");
  if (picture) {
    BITMAP info{};
    if (GetObjectA(picture, sizeof info, &info)) g_box.rowHeight = info.bmHeight + 2;
  }
  FieldGroupState& groups = FieldGroups();
  for (int f = 0; f < 255; ++f) groups.marks[f] = settings[kMarkOffset + f] ? 1 : 0;
  groups.allMarked = settings[kAllMarkedOffset];
  VacantFieldMarksClear();
  return picture;
}

void FieldMarksGiveBack(uint8_t* settings, HBITMAP picture) {
  if (picture) DeleteObject(picture);
  FieldMarksCheckAll();
  const FieldGroupState& groups = FieldGroups();
  bool changed = false;
  for (int f = 0; f < 255; ++f) {
    const uint8_t mark = groups.marks[f] ? 1 : 0;
    if (settings[kMarkOffset + f] != mark) {
      settings[kMarkOffset + f] = mark;
      changed = true;
    }
  }
  if (settings[kAllMarkedOffset] != static_cast<uint8_t>(groups.allMarked)) {
    settings[kAllMarkedOffset] = static_cast<uint8_t>(groups.allMarked);
    changed = true;
  }
  if (changed) settings[0] = 1;
}

void FieldListBoxCreate(HWND dialog) {
  g_box.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &FieldSelectRecord(), kUserList);
  ListRefill();
}

bool FieldListBoxCommonMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, ToolTipList* tips,
                               INT_PTR* result) {
  if (message == WM_INITDIALOG) return false;
  if (DialogToolTipMessage(tips, dialog, message, wParam, lParam)) {
    *result = FALSE;
    return true;
  }
  if (FieldListBoxMessage(dialog, message, wParam, lParam, result)) return true;
  if (message != WM_SYSCOMMAND ||
      ((wParam & 0xFFF0) != kRestoreColumns && wParam != static_cast<WPARAM>(kRestoreColumns)))
    return false;
  FieldListBoxColumnsSave();
  if (HWND main = ModuleMainWindow()) SendMessageA(main, WM_SYSCOMMAND, kRestoreColumns, 1);
  *result = TRUE;
  return true;
}

bool FieldListBoxMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) {
  *result = TRUE;
  switch (message) {
    case WM_NOTIFY: *result = FieldBoxNotify(reinterpret_cast<const NMHDR*>(lParam)); return true;
    case WM_MEASUREITEM:
      if (auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)) item->itemHeight = static_cast<UINT>(g_box.rowHeight);
      return true;
    case WM_DRAWITEM:
      FieldListItemDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &FieldSelectRecord(), 1, 0, nullptr);
      return true;
    case WM_DESTROY:
      if (g_box.list) ListCtrlColumnWidthsSave(&g_box.list, &FieldSelectRecord(), kUserList);
      g_box.list = nullptr;
      *result = FALSE;
      return true;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id != 2061 && id != 2062 && id != 2063) return false;
      FieldMarksSet(0, id == 2061 ? 2061 : id == 2062 ? 2064 : 2065);
      ListRefill();
      return true;
    }
    default: return false;
  }
}

int FieldListBoxCurrentField() { return ListCurrentField(); }

void FieldListBoxWithGroupsCreate(HWND dialog) {
  ListControlDesc& record = FieldSelectRecord();
  if (!g_box.defaultsTaken) {
    std::memcpy(g_box.defaults, record.storedWidths, sizeof g_box.defaults);
    g_box.defaultsTaken = true;
  }
  SetDlgSysMenu(dialog);
  FieldGroupDlgShow(dialog, FieldGroupChangedOnFieldSelect);
  g_box.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &record, kUserList);
  ListRefill();
}

bool FieldListBoxGroupMessage(HWND dialog, UINT message, WPARAM wParam) {
  switch (message) {
    case WM_MOVE:
      if (HWND group = FieldGroupWindow()) FieldGroupDlgPlace(dialog, kFieldList, group);
      return false;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) != kRestoreColumns && wParam != static_cast<WPARAM>(kRestoreColumns)) return false;
      if (g_box.list) ListCtrlColumnWidthsSet(g_box.list, g_box.defaults, kFieldColumns);
      if (HWND group = FieldGroupWindow()) SendMessageA(group, WM_SYSCOMMAND, kRestoreColumns, 0);
      return true;
    case WM_DESTROY: FieldGroupDlgClose(); return false;
    default: return false;
  }
}

void FieldListBoxColumnsSave() {
  if (g_box.list) ListCtrlColumnWidthsSave(&g_box.list, &FieldSelectRecord(), kUserList);
}

void FieldMarksForRun() {
  uint8_t* marks = AnalysisFieldMarks();
  const FieldGroupState& groups = FieldGroups();
  for (int f = 0; f < 254; ++f) marks[f] = groups.marks[f] ? 1 : 0;
  marks[254] = 0;
}

void OpenMultiFieldBox(HWND owner) {
  uint8_t* settings = ModuleSettingsRecord();
  if (!settings) return;
  HBITMAP picture = FieldMarksTake(settings);
  const INT_PTR mode = DialogBoxParamA(ModuleResourceInstance(), "MultiFieldBox", owner, FieldSelectDlgProc, 0);
  FieldMarksForRun();
  if (mode > 0) StartMultiFieldRun(owner, static_cast<int32_t>(mode));
  FieldMarksGiveBack(settings, picture);
}

namespace {

// One row of the place list, filled the first time it is shown.
#pragma pack(push, 1)
struct [[gnu::packed]] PlaceDisplayEntry {
  uint8_t loaded;
  char firstText[25];
  char secondText[25];
  int16_t fittingPages;
  uint8_t mark;
  int32_t markerBits;
};
#pragma pack(pop)
static_assert(sizeof(PlaceDisplayEntry) == 58);
static_assert(offsetof(PlaceDisplayEntry, firstText) == 1);
static_assert(offsetof(PlaceDisplayEntry, secondText) == 26);
static_assert(offsetof(PlaceDisplayEntry, fittingPages) == 51);
static_assert(offsetof(PlaceDisplayEntry, mark) == 53);
static_assert(offsetof(PlaceDisplayEntry, markerBits) == 54);

constexpr int kPlaceEntries = 255;

struct PlaceCheckState {
  HWND list = nullptr;
  std::vector<PlaceDisplayEntry> entries;   // by record index
  int field = 0;
  char markedText[32] = "";
  char pageText[16] = "";
  int32_t defaults[4] = {};
  bool defaultsTaken = false;
};
PlaceCheckState g_places;

bool PlaceInUse(int index) {
  const PlaceStore& store = Places();
  return index >= 0 && index < store.count && store.records[static_cast<size_t>(index)].order > 0;
}

// The fitting plan of the place: its pages and the two texts of its plan data.
void LoadPlaceEntry(int index) {
  PlaceDisplayEntry& e = g_places.entries[static_cast<size_t>(index)];
  if (e.loaded) return;
  e.loaded = 1;
  const PlaceRecord& place = Places().records[static_cast<size_t>(index)];
  if (SelectFittingPlanPages(place.order) == 0) return;
  PageCountsLoad();
  e.fittingPages = static_cast<int16_t>(PageList().currentCount);
  // The marker bits of the place: the mark words of its fitting pages together.
  PageTitlesLoad();
  for (int page = 1; page <= e.fittingPages; ++page) e.markerBits |= PageMarkerWord(page);
  LoadPlanDataList();
  const uint8_t* record = reinterpret_cast<const uint8_t*>(&PlanData().record);
  std::memcpy(e.firstText, record + 10, sizeof e.firstText - 1);
  std::memcpy(e.secondText, record + 35, sizeof e.secondText - 1);
}

std::string PagesText(const PlaceDisplayEntry& e) {
  if (e.fittingPages <= 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%i.%s", e.fittingPages, g_places.pageText);
  return text;
}

int RowIndex(int row) {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!g_places.list || !SendMessageA(g_places.list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return -1;
  return static_cast<int>(item.lParam);
}

void RowTexts(int row, int index) {
  PlaceDisplayEntry& e = g_places.entries[static_cast<size_t>(index)];
  LoadPlaceEntry(index);
  const PlaceRecord& place = Places().records[static_cast<size_t>(index)];
  char description[34] = "";
  std::memcpy(description, place.description, 33);
  const std::string pages = PagesText(e);
  // The mark column is drawn: a check box and the place's marker status.
  const char* cells[2] = {description, pages.c_str()};
  for (int c = 0; c < 2; ++c) {
    LVITEMA sub{};
    sub.iSubItem = c + 1;
    sub.pszText = const_cast<char*>(cells[c]);
    SendMessageA(g_places.list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
  }
  InvalidateRect(g_places.list, nullptr, FALSE);
}

void PlaceRowsFill() {
  HWND list = g_places.list;
  if (!list) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const PlaceStore& store = Places();
  int row = 0;
  for (int order = 0; order < kPlaceMaximum; ++order) {
    const int index = store.order[order];
    if (index < 0 || index >= store.count) continue;
    const PlaceRecord& place = store.records[static_cast<size_t>(index)];
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    item.iItem = row;
    char name[18] = "";
    std::memcpy(name, place.name, 17);
    item.pszText = name;
    item.lParam = index;
    if (index == store.currentIndex) {
      item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    }
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    RowTexts(row, index);
    ++row;
  }
}

constexpr int kMarkerDescriptionLimit = 189;
// The electrical text block's names of the two built-in marker kinds and the closing word.
constexpr int kFieldMarkerText = 5960, kPageMarkerText = 5977, kMarkerClosingText = 6024;

// What the marker bits of a place mean: the built-in kinds and the marked names of the
// field's marker list in quotes, cut with ", ..." past 189 characters.
std::string MarkerDescription(int32_t bits) {
  std::string text;
  auto quoted = [&text](const std::string& name) {
    if (!text.empty()) text += ", ";
    text += "\"" + name + "\"";
  };
  if (bits & 0x5) quoted(ElectricalBlockText(kFieldMarkerText));
  if (bits & 0xA) quoted(ElectricalBlockText(kPageMarkerText));
  const Ell* ell = ModuleEll();
  const auto* markers = ell ? reinterpret_cast<const MarkerState*>(ell->MarkerState) : nullptr;
  int32_t kind = 0;
  if (markers && RewindMarkeredList(static_cast<uint32_t>(bits))) {
    while (NextMarkeredList(&kind)) {
      if (kind < 0 || kind >= MARKER_KINDS) continue;
      if (text.size() > kMarkerDescriptionLimit) {
        text += ", ...";
        break;
      }
      quoted(std::string(markers->Kinds[kind].Name, strnlen(markers->Kinds[kind].Name, MARKER_NAME_SIZE)));
    }
  }
  if (text.empty()) return "";
  return text + " " + ElectricalBlockText(kMarkerClosingText);
}

constexpr int kPlaceRowHeight = 18;

// One place row: its name, text and pages, the check box of its mark and, when the
// place's pages carry marks, the marker status.
void PlaceRowDraw(const DRAWITEMSTRUCT* item) {
  if (!item || item->CtlType != ODT_LISTVIEW) return;
  HDC dc = item->hDC;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  HBRUSH back = GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  FillRect(dc, &item->rcItem, back);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const int index = static_cast<int>(item->itemData);
  if (index < 0 || index >= static_cast<int>(g_places.entries.size()) || index >= Places().count) return;
  const PlaceDisplayEntry& e = g_places.entries[static_cast<size_t>(index)];
  const PlaceRecord& place = Places().records[static_cast<size_t>(index)];
  char name[18] = "", description[34] = "";
  std::memcpy(name, place.name, 17);
  std::memcpy(description, place.description, 33);
  const std::string pages = PagesText(e);
  const char* cells[3] = {name, description, pages.c_str()};
  int x = item->rcItem.left;
  for (int c = 0; c < 4; ++c) {
    int width = static_cast<int>(SendMessageA(item->hwndItem, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
    if (width <= 0) width = PlaceCheckRecord().currentWidths[c];
    RECT cell{x, item->rcItem.top, c == 3 ? item->rcItem.right : x + width, item->rcItem.bottom};
    if (c < 3) {
      RECT text = cell;
      text.left += 2;
      DrawTextA(dc, cells[c], -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    } else {
      FieldMarkIconDraw(dc, &cell, index, e.mark);
      if (e.markerBits) {
        const int box = cell.bottom - cell.top;
        RECT status{cell.left + box + 4, cell.top, cell.right, cell.bottom};
        MarkedListStatusDraw(dc, &status, e.markerBits, 0);
      }
    }
    x += width;
  }
}

void ShowPlaceEntryDetails(HWND dialog, int index) {
  if (index >= 0) {
    const PlaceDisplayEntry& e = g_places.entries[static_cast<size_t>(index)];
    char first[26] = "", second[26] = "";
    std::memcpy(first, e.firstText, 25);
    std::memcpy(second, e.secondText, 25);
    SetDlgItemTextA(dialog, 13107, first);
    SetDlgItemTextA(dialog, 13108, second);
    SetDlgItemTextA(dialog, 13109, PagesText(e).c_str());
    SetDlgItemTextA(dialog, 13110, e.mark && PlaceInUse(index) ? g_places.markedText : "-");
    SetDlgItemTextA(dialog, 13111, MarkerDescription(e.markerBits).c_str());
  }
  bool anyMarked = false, anyUnmarked = false;
  for (int i = 0; i < Places().count; ++i) {
    if (!PlaceInUse(i)) continue;
    (g_places.entries[static_cast<size_t>(i)].mark ? anyMarked : anyUnmarked) = true;
  }
  EnableWindow(GetDlgItem(dialog, 2063), anyMarked ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, 2061), anyUnmarked ? TRUE : FALSE);
}

int SelectedIndex() {
  if (!g_places.list) return -1;
  const int row = static_cast<int>(SendMessageA(g_places.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  return row < 0 ? -1 : RowIndex(row);
}

// mode 1 mark, 0 unmark, 2 invert; on the selected rows or, with `all` or none
// selected, every row; places not in use keep their marks.
void SetPlaceMarks(HWND dialog, int mode, bool all) {
  HWND list = g_places.list;
  if (!list) return;
  const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  const bool anySelected = SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0) > 0;
  for (int r = 0; r < rows; ++r) {
    if (!all && anySelected &&
        !(SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(r), LVIS_SELECTED) & LVIS_SELECTED))
      continue;
    const int index = RowIndex(r);
    if (!PlaceInUse(index)) continue;
    uint8_t& mark = g_places.entries[static_cast<size_t>(index)].mark;
    mark = static_cast<uint8_t>(mode == 2 ? !mark : mode);
    RowTexts(r, index);
  }
  ShowPlaceEntryDetails(dialog, SelectedIndex());
}

void ShowPlaceCheckFieldHeader(HWND dialog, int field) {
  char text[64];
  if (field < 1) std::snprintf(text, sizeof text, "?");
  else if (field == 255) std::snprintf(text, sizeof text, "-");
  else std::snprintf(text, sizeof text, "%i.", field);
  SetDlgItemTextA(dialog, 2021, text);
  char prefix[8] = "";
  AppendFieldPrefix(prefix);
  SetDlgItemTextA(dialog, 2033, prefix);
  if (field < 1 || field > 255) {
    SetDlgItemTextA(dialog, 2032, "ME???");
    return;
  }
  char designation[18] = "", name[38] = "", description[38] = "";
  std::memcpy(designation, ProjectFieldNames().designation[field - 1], 17);
  std::memcpy(name, ProjectFieldTitles().title[field - 1], 37);
  std::memcpy(description, ProjectFieldTitles().title2[field - 1], 37);
  SetDlgItemTextA(dialog, 2032, designation);
  SetDlgItemTextA(dialog, 2022, name);
  SetDlgItemTextA(dialog, 2023, description);
  const uint8_t state = ProjectFieldTitles().flag[field - 1];
  const std::string word = ModuleString(25 + (state <= 2 ? state : 0), "");
  SetDlgItemTextA(dialog, 2024, word.c_str());
  CheckDlgButton(dialog, 2024, state == 2 ? BST_CHECKED : BST_UNCHECKED);
  char extra[32] = " -";
  if (state == 2) std::memcpy(extra, ProjectFieldTitles().text3[field - 1], 31);
  SetDlgItemTextA(dialog, 2008, extra);
}

}  // namespace

INT_PTR CALLBACK MultiPlaceListCheckDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      ListControlDesc& record = PlaceCheckRecord();
      if (!g_places.defaultsTaken) {
        std::memcpy(g_places.defaults, record.storedWidths, sizeof g_places.defaults);
        g_places.defaultsTaken = true;
      }
      SetDlgSysMenu(dialog);
      ShowPlaceCheckFieldHeader(dialog, static_cast<int>(lParam));
      g_places.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &record, kUserList);
      PlaceRowsFill();
      ShowPlaceEntryDetails(dialog, SelectedIndex());
      return TRUE;
    }
    case WM_HELP: ModuleHelpTopicShow(dialog, 119); return TRUE;
    case WM_MEASUREITEM:
      if (auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)) item->itemHeight = kPlaceRowHeight;
      return TRUE;
    case WM_DRAWITEM:
      PlaceRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || n->idFrom != static_cast<UINT_PTR>(kPlaceList)) return FALSE;
      if (n->code == LVN_ITEMCHANGED) {
        const int index = SelectedIndex();
        if (index >= 0) Places().currentIndex = index;
        ShowPlaceEntryDetails(dialog, index);
        return TRUE;
      }
      if (n->code == NM_DBLCLK) {
        const auto* a = reinterpret_cast<const NMITEMACTIVATE*>(n);
        const int index = RowIndex(a->iItem);
        if (!PlaceInUse(index)) {
          MessageBeep(MB_OK);
          return TRUE;
        }
        uint8_t& mark = g_places.entries[static_cast<size_t>(index)].mark;
        mark = mark ? 0 : 1;
        RowTexts(a->iItem, index);
        ShowPlaceEntryDetails(dialog, index);
        return TRUE;
      }
      return FALSE;
    }
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kRestoreColumns || wParam == static_cast<WPARAM>(kRestoreColumns)) {
        if (g_places.list) ListCtrlColumnWidthsSet(g_places.list, g_places.defaults, 4);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      if (g_places.list) ListCtrlColumnWidthsSave(&g_places.list, &PlaceCheckRecord(), kUserList);
      g_places.list = nullptr;
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 2061: SetPlaceMarks(dialog, 1, false); return TRUE;
        case 2063: SetPlaceMarks(dialog, 0, false); return TRUE;
        case 10504: SetPlaceMarks(dialog, 2, false); return TRUE;
        case 32101:
          if (SendMessageA(g_places.list, LVM_GETSELECTEDCOUNT, 0, 0) > 0) SetPlaceMarks(dialog, 1, false);
          return TRUE;
        case 32102:
          if (SendMessageA(g_places.list, LVM_GETSELECTEDCOUNT, 0, 0) > 0) SetPlaceMarks(dialog, 0, false);
          return TRUE;
        case 32103: SetPlaceMarks(dialog, 2, true); return TRUE;
        case 32104: SetPlaceMarks(dialog, 1, true); return TRUE;
        case 32105: SetPlaceMarks(dialog, 0, true); return TRUE;
        case 2082: ModuleHelpTopicShow(dialog, 119); return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

int OpenMultiPlaceCheck(HWND owner, int field) {
  const int current = CurrentProjectSettings().currentField;
  if (field < 1 || field > 255) field = current;
  if (field < 1 || field > 255) return 0;
  const int keptPlace = Places().currentPlace;
  g_places.entries.assign(kPlaceEntries, PlaceDisplayEntry{});
  if (CurrentFieldState().pageKind != 2) SelectCircuitPlanPages(2);
  if (ProjectFieldTitles().flag[field - 1] != 2) {
    char designation[18] = "";
    std::memcpy(designation, ProjectFieldNames().designation[field - 1], 17);
    const std::string text = std::string(FieldProject().projectName) + " =" + designation;
    VolmarkBoxQuestion(owner, ModuleResourceInstance(), 54, text.c_str(), 16, 0);
    g_places.entries.clear();
    return 0;
  }
  // Another field's places are read from its data and the current field's come back.
  const bool other = field != current;
  if (other) {
    if (AnalysisFieldSwitch(owner, field) != 0 || PlacesRead(1, 0) < 0) {
      AnalysisFieldSwitch(owner, current);
      PlacesRead(keptPlace, 0);
      SelectCircuitPlanPages(2);
      g_places.entries.clear();
      return 0;
    }
  }
  PlaceOrderIndexBuild();
  PlaceStore& store = Places();
  if (store.count > kPlaceEntries) store.count = kPlaceEntries;
  for (int i = 0; i < store.count; ++i)
    if (PlaceInUse(i)) g_places.entries[static_cast<size_t>(i)].mark = store.records[static_cast<size_t>(i)].PlaceGenerationMark;
  ElSysString(196, g_places.markedText, sizeof g_places.markedText);
  if (!g_places.markedText[0]) std::snprintf(g_places.markedText, sizeof g_places.markedText, "%s", cp1250::FromUtf8("Kijelölt").c_str());
  ElSysString(101, g_places.pageText, sizeof g_places.pageText);
  if (!g_places.pageText[0]) std::snprintf(g_places.pageText, sizeof g_places.pageText, "lap");
  g_places.field = field;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "MultiSzerhelyBox", owner,
                                         MultiPlaceListCheckDlgProc, static_cast<LPARAM>(field));
  int changed = 0;
  if (result == 1) {
    for (int i = 0; i < store.count; ++i) {
      PlaceRecord& place = store.records[static_cast<size_t>(i)];
      if (place.order <= 0 || place.PlaceGenerationMark == g_places.entries[static_cast<size_t>(i)].mark) continue;
      place.PlaceGenerationMark = g_places.entries[static_cast<size_t>(i)].mark;
      changed = 1;
    }
    if (changed) PlacesWrite(-1);
  }
  if (other) {
    AnalysisFieldSwitch(owner, current);
    PlacesRead(keptPlace, 0);
  }
  Places().currentPlace = keptPlace;
  SelectCircuitPlanPages(2);
  g_places.entries.clear();
  return changed;
}
