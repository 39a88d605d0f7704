// The plan type order of the documentation output and its two dialogs.
#include "docoutput/plan_type_sort.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "moduleentry/module_entry.h"
#include "frame/user_settings.h"
#include "moduleframe/module_frame.h"
#include "stores/field_database.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace docoutput {

namespace {

constexpr char kSection[] = "PlansLists";
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int kListId = 1651;
constexpr int kFirstNameId = 841;

const char* BuiltInName(int code) {
  static const char* const names[kPlanTypeCount] = {
      "Tervjegyzék"_cp, "Áramutas"_cp,   "Szekrényelrendezési"_cp, "Szerelési"_cp,
      "Egyvonalas"_cp,  "Általános"_cp,  "Kábellista"_cp,  "Anyaglista"_cp};
  return names[code];
}

ListControlDesc& SortListRecord() {
  static ListControlDesc record = [] {
    ListControlDesc r{};
    std::snprintf(r.name, sizeof r.name, "%s", "PlanTypeSortList");
    r.columnCount = 2;
    r.currentRow = -1;
    r.titleId = 20221;
    r.controlId = kListId;
    r.alignment[0] = 1;
    r.storedWidths[0] = r.currentWidths[0] = 50;
    r.storedWidths[1] = r.currentWidths[1] = 264;
    return r;
  }();
  return record;
}
int32_t g_initialWidths[2] = {50, 264};
HWND g_list = nullptr;
int32_t g_dragging = 0;

std::string ProjectSettingsPath() {
  const FieldProjectState& project = FieldProject();
  if (!project.projectName[0]) return "";
  return std::string(project.projectFolder) + project.projectName + ".All\\UserSettings.ini";
}

// Every plan type exactly once: a stored order that names one twice (or a value outside
// 0-7) would output some pages twice and others never, so it gives way to the default.
bool IsPermutation(const int32_t* codes) {
  bool seen[kPlanTypeCount] = {};
  for (int i = 0; i < kPlanTypeCount; ++i) {
    if (codes[i] < 0 || codes[i] >= kPlanTypeCount || seen[codes[i]]) return false;
    seen[codes[i]] = true;
  }
  return true;
}

void ReadFromCurrentFile(int32_t* sw, int32_t* codes) {
  int32_t kept = *sw;
  SettingIntRead(kSection, "DuvezidoSzerel", sw, &kept, 0, 1);
  int32_t read[kPlanTypeCount];
  for (int i = 0; i < kPlanTypeCount; ++i) {
    char key[24];
    std::snprintf(key, sizeof key, "PlanTypeSort%i", i + 1);
    int32_t keptCode = codes[i];
    read[i] = codes[i];
    SettingIntRead(kSection, key, &read[i], &keptCode, 0, 8);
  }
  if (IsPermutation(read)) std::memcpy(codes, read, sizeof read);
}

void WriteToCurrentFile(const int32_t* savedCodes, int32_t savedSwitch) {
  const PlanTypeSortRecord& r = PlanTypeSort().record;
  SettingIntWrite(kSection, "DuvezidoSzerel", savedSwitch, r.layoutWithFitting);
  for (int i = 0; i < kPlanTypeCount; ++i) {
    char key[24];
    std::snprintf(key, sizeof key, "PlanTypeSort%i", i + 1);
    SettingIntWrite(kSection, key, savedCodes[i], r.slots[i].code);
  }
}

void RowsFill() {
  if (!g_list) return;
  PlanTypeSortState& s = PlanTypeSort();
  ListCtrlRowsReset(g_list, &SortListRecord(), kPlanTypeCount, s.selected);
  for (int row = 0; row < kPlanTypeCount; ++row) {
    char number[8];
    std::snprintf(number, sizeof number, "%i.", row + 1);
    const int32_t code = PlanTypeAt(row);
    const char* texts[2] = {number, s.record.slots[code].name};
    for (int column = 0; column < 2; ++column) {
      LVITEMA item{};
      item.iSubItem = column;
      item.pszText = const_cast<char*>(texts[column]);
      SendMessageA(g_list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
  }
  ListCtrlSelectionShow(g_list, &SortListRecord());
}

void ListCreate(HWND dialog) {
  g_list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &SortListRecord(), kUserList);
  RowsFill();
}

void ListDestroy() { ListCtrlColumnWidthsSave(&g_list, &SortListRecord(), kUserList); }

// The row under a point of the list's client area; -1 outside the rows.
int RowAt(LPARAM point) {
  LVHITTESTINFO hit{};
  hit.pt.x = static_cast<int16_t>(LOWORD(point));
  hit.pt.y = static_cast<int16_t>(HIWORD(point));
  const LRESULT row = SendMessageA(g_list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  return static_cast<int>(row);
}

// A click on a row: the sort dialog selects it, the move dialog moves the selected code
// there. Positions outside the list beep.
void RowClicked(int row, bool move) {
  if (row < 0 || row >= kPlanTypeCount) {
    MessageBeep(0);
    return;
  }
  if (move) {
    if (PlanTypeMove(row) != 0) MessageBeep(0);
  } else {
    PlanTypeSort().selected = row;
  }
  RowsFill();
}

// The list's notifications common to both dialogs; true when the click was on a row.
bool ListNotify(HWND dialog, const NMHDR* n, bool move) {
  if (n->idFrom != UINT_PTR(kListId)) return false;
  if (n->code == NM_CLICK) {
    const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(n);
    RowClicked(item->iItem, move);
    g_dragging = move ? 0 : 1;
    return true;
  }
  if (n->code == NM_DBLCLK && !move) {
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return true;
  }
  return false;
}

bool CommonMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool move) {
  switch (message) {
    case WM_DRAWITEM:
      ListCtrlRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), g_list, &SortListRecord(), 1);
      return true;
    case WM_NOTIFY: return ListNotify(dialog, reinterpret_cast<const NMHDR*>(lParam), move);
    case WM_SYSCOMMAND:
      if (wParam == 1006) {
        ListCtrlColumnWidthsSet(g_list, g_initialWidths, 2);
        return true;
      }
      return false;
    case WM_HELP:
      if (move) ModuleHelpShow();
      else HtmlHelpA(dialog, ModuleFrame().helpFile, HH_HELP_CONTEXT, 206);
      return true;
    default: return false;
  }
}

}  // namespace

PlanTypeSortState& PlanTypeSort() {
  static PlanTypeSortState state;
  return state;
}

void PlanTypeSortDefaults(PlanTypeSortRecord& record) {
  std::memset(&record, 0, sizeof record);
  record.layoutWithFitting = 1;
  for (int k = 0; k < kPlanTypeCount; ++k) {
    std::snprintf(record.slots[k].name, sizeof record.slots[k].name, "%s", BuiltInName(k));
    if (ModuleResourceInstance()) {
      char text[64] = {};
      if (LoadStringA(ModuleResourceInstance(), UINT(kFirstNameId + k), text, sizeof text) > 0)
        std::snprintf(record.slots[k].name, sizeof record.slots[k].name, "%.20s", text);
    }
    record.slots[k].code = k;
  }
}

void PlanTypeSortLoad() {
  PlanTypeSortState& s = PlanTypeSort();
  if (s.loaded) return;
  PlanTypeSortDefaults(s.record);
  int32_t sw = s.record.layoutWithFitting;
  int32_t codes[kPlanTypeCount];
  for (int i = 0; i < kPlanTypeCount; ++i) codes[i] = s.record.slots[i].code;
  SettingsFileSet("");
  ReadFromCurrentFile(&sw, codes);
  s.userSwitch = sw;
  std::memcpy(s.userCodes, codes, sizeof codes);
  const std::string project = ProjectSettingsPath();
  if (!project.empty()) {
    SettingsFileSet(project.c_str());
    ReadFromCurrentFile(&sw, codes);
    SettingsFileSet("");
  }
  s.record.layoutWithFitting = sw;
  for (int i = 0; i < kPlanTypeCount; ++i) s.record.slots[i].code = codes[i];
  s.loaded = 1;
}

void PlanTypeSortForget() { PlanTypeSort().loaded = 0; }

void PlanTypeSortSave() {
  PlanTypeSortState& s = PlanTypeSort();
  SettingsFileSet("");
  WriteToCurrentFile(s.userCodes, s.userSwitch);
  s.userSwitch = s.record.layoutWithFitting;
  for (int i = 0; i < kPlanTypeCount; ++i) s.userCodes[i] = s.record.slots[i].code;
  const std::string project = ProjectSettingsPath();
  if (project.empty()) return;
  // The project's file gets every value: the settings writer is forced for it.
  SettingsFileSet(project.c_str());
  WriteToCurrentFile(s.userCodes, s.userSwitch);
  SettingsFileSet("");
}

int32_t PlanTypeAt(int position) {
  if (position < 0 || position >= kPlanTypeCount) return -1;
  return PlanTypeSort().record.slots[position].code;
}

int32_t PlanTypeMove(int position) {
  PlanTypeSortState& s = PlanTypeSort();
  const int from = s.selected;
  if (position < 0 || position >= kPlanTypeCount || from < 0 || from >= kPlanTypeCount) return 1;
  PlanTypeSlot* slots = s.record.slots;
  const int32_t moving = slots[from].code;
  if (position < from)
    for (int i = from; i > position; --i) slots[i].code = slots[i - 1].code;
  else
    for (int i = from; i < position; ++i) slots[i].code = slots[i + 1].code;
  slots[position].code = moving;
  s.selected = position;
  return 0;
}

void PlanTypeSortCommand(HWND parent) {
  PlanTypeSortLoad();
  PlanTypeSortState& s = PlanTypeSort();
  const PlanTypeSortRecord kept = s.record;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "TypeSortBox", parent, PlanTypeSortDlgProc, 0);
  if (std::memcmp(&kept, &s.record, sizeof kept) == 0) return;
  if (result == IDOK) PlanTypeSortSave();
  else s.record = kept;
}

INT_PTR CALLBACK PlanTypeSortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  PlanTypeSortState& s = PlanTypeSort();
  if (CommonMessage(dialog, message, wParam, lParam, false)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(dialog);
      CheckDlgButton(dialog, 32101, s.record.layoutWithFitting ? BST_CHECKED : BST_UNCHECKED);
      ListCreate(dialog);
      return TRUE;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      if (!g_dragging || !g_list) return FALSE;
      g_dragging = 0;
      POINT p{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
      ClientToScreen(dialog, &p);
      ScreenToClient(g_list, &p);
      const int row = RowAt(MAKELPARAM(p.x, p.y));
      if (row >= 0 && row != s.selected) RowClicked(row, true);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
          ListDestroy();
          EndDialog(dialog, LOWORD(wParam));
          return TRUE;
        case 2082: HtmlHelpA(dialog, ModuleFrame().helpFile, HH_HELP_CONTEXT, 206); return TRUE;
        case 32101:
          s.record.layoutWithFitting = !s.record.layoutWithFitting;
          CheckDlgButton(dialog, 32101, s.record.layoutWithFitting ? BST_CHECKED : BST_UNCHECKED);
          return TRUE;
        case 32102: {
          const PlanTypeSortRecord kept = s.record;
          const int32_t selected = s.selected;
          HWND list = g_list;
          g_list = nullptr;
          const INT_PTR r =
              DialogBoxParamA(ModuleResourceInstance(), "TypeSortingBox", dialog, PlanTypeMoveDlgProc, 0);
          g_list = list;
          if (r != IDOK) {
            s.record = kept;
            s.selected = selected;
          }
          RowsFill();
          return TRUE;
        }
        case 32103:
          for (int i = 0; i < kPlanTypeCount; ++i) s.record.slots[i].code = i;
          RowsFill();
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

INT_PTR CALLBACK PlanTypeMoveDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (CommonMessage(dialog, message, wParam, lParam, true)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: ListCreate(dialog); return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        ListDestroy();
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      if (LOWORD(wParam) == 2082) {
        ModuleHelpShow();
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace docoutput
