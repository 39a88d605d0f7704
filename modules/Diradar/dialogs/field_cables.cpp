// The cable identifiers of the fields.
#include "field_cables.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/analysis_state.h"
#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "moduleframe/module_frame.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "stores/designations.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kList = 2025;
constexpr int kIdentifierEdit = 15050;
constexpr int kFieldIdentifier = 3884, kIdentifiers = 9327;
constexpr int kFields = 255, kEntry = 17, kColumns = 6, kIdentifierColumn = 5;
constexpr int kRestoreColumns = 1006;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";

ListControlDesc& Record() {
  static const int32_t widths[kColumns] = {40, 90, 150, 150, 80, 120};
  static ListControlDesc record = ListCtrlRecordMake("SetFieldCableList", kColumns, 4953, kList, widths);
  return record;
}

struct Box {
  char work[kFields][kEntry] = {};
  int32_t field = 0;             // the dialog's current field, 0 none
  HWND list = nullptr;
  int32_t defaults[kColumns] = {};
  bool defaultsTaken = false;
  bool showing = false;
};
Box g_box;

void IdentifierColumn(HDC dc, const RECT* cell, int fieldIndex, int) {
  char text[kEntry + 1] = "?????...";
  if (fieldIndex >= 0 && fieldIndex < kFields) std::memcpy(text, g_box.work[fieldIndex], kEntry - 1);
  text[kEntry] = 0;
  RECT r = *cell;
  r.left += 3;
  DrawTextA(dc, text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
}

void ListFill() {
  if (g_box.list) FieldListViewFill(g_box.list, &Record(), g_box.field);
}

void GroupChanged(int, int) { ListFill(); }

void ShowFieldCableIdEntry(HWND dialog) {
  const int32_t f = g_box.field;
  const bool known = f >= 1 && f <= kFields;
  char text[64] = "";
  if (known) std::snprintf(text, sizeof text, "%2i.", f);
  else std::snprintf(text, sizeof text, "?");
  SetDlgItemTextA(dialog, 2021, text);
  const std::string none = cp1250::FromUtf8("Nincs");
  SetDlgItemTextA(dialog, 2022, known ? std::string(ProjectFieldTitles().title[f - 1], strnlen(ProjectFieldTitles().title[f - 1], 36)).c_str() : none.c_str());
  SetDlgItemTextA(dialog, 2023, known ? std::string(ProjectFieldTitles().title2[f - 1], strnlen(ProjectFieldTitles().title2[f - 1], 36)).c_str() : none.c_str());
  char designation[40] = "";
  if (known) {
    AppendFieldPrefix(designation);
    std::strncat(designation, ProjectFieldNames().designation[f - 1], 16);
  } else {
    std::snprintf(designation, sizeof designation, "ME??");
  }
  SetDlgItemTextA(dialog, 2032, designation);
  const int state = known ? ProjectFieldTitles().flag[f - 1] : 0;
  SetDlgItemTextA(dialog, 2024, cp1250::FromUtf8(state == 2 ? "Használatban" : state == 1 ? "Lezárt" : "Üres").c_str());
  g_box.showing = true;
  SetDlgItemTextA(dialog, kIdentifierEdit, known ? std::string(g_box.work[f - 1], strnlen(g_box.work[f - 1], 16)).c_str() : "");
  g_box.showing = false;
  EnableWindow(GetDlgItem(dialog, kIdentifierEdit), known ? TRUE : FALSE);
}

int32_t RowField(HWND list, int row) {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (row < 0 || !SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return 0;
  const intptr_t index = static_cast<intptr_t>(item.lParam);
  return index >= 0 && index < kFields ? static_cast<int32_t>(index) + 1 : 0;
}

void IdentifierStore(int32_t field, const char* text) {
  if (field < 1 || field > kFields) return;
  std::memset(g_box.work[field - 1], 0, kEntry);
  std::memcpy(g_box.work[field - 1], text, strnlen(text, kEntry - 1));
  if (g_box.list) InvalidateRect(g_box.list, nullptr, FALSE);
}

// A click in the identifier column opens the editor on that cell.
void FieldCableListClick(HWND dialog, const NMITEMACTIVATE* a) {
  const int32_t field = RowField(a->hdr.hwndFrom, a->iItem);
  if (field == 0) return;
  int left = 0;
  for (int c = 0; c < kIdentifierColumn; ++c)
    left += static_cast<int>(SendMessageA(a->hdr.hwndFrom, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
  if (a->ptAction.x < left) return;
  char text[kEntry] = "";
  std::memcpy(text, g_box.work[field - 1], kEntry - 1);
  int32_t key = 0;
  ListCellEditOpen(dialog, a->hdr.hwndFrom, &Record(), kIdentifierColumn, text, kEntry - 1, 0, &key, 1, nullptr);
  IdentifierStore(field, text);
  if (field == g_box.field) ShowFieldCableIdEntry(dialog);
}

BOOL Notify(HWND dialog, const NMHDR* n) {
  if (!n || n->idFrom != static_cast<UINT_PTR>(kList)) return FALSE;
  if (n->code == LVN_ITEMCHANGED) {
    const auto* v = reinterpret_cast<const NMLISTVIEW*>(n);
    if ((v->uNewState & LVIS_SELECTED) && !(v->uOldState & LVIS_SELECTED)) {
      const int32_t field = RowField(n->hwndFrom, v->iItem);
      if (field) {
        g_box.field = field;
        ShowFieldCableIdEntry(dialog);
      }
    }
    return TRUE;
  }
  if (n->code == NM_CLICK) {
    FieldCableListClick(dialog, reinterpret_cast<const NMITEMACTIVATE*>(n));
    return TRUE;
  }
  return FALSE;
}

void Init(HWND dialog) {
  ListControlDesc& record = Record();
  if (!g_box.defaultsTaken) {
    std::memcpy(g_box.defaults, record.storedWidths, sizeof g_box.defaults);
    g_box.defaultsTaken = true;
  }
  SetDlgSysMenu(dialog);
  g_box.field = CurrentProjectSettings().currentField;
  if (const uint8_t* s = ModuleSettingsRecord())
    for (int f = 1; f <= kFields; ++f) std::memcpy(g_box.work[f - 1], s + kIdentifiers + kEntry * f, kEntry);
  FieldGroupDlgShow(dialog, GroupChanged);
  SendDlgItemMessageA(dialog, kIdentifierEdit, EM_LIMITTEXT, kEntry, 0);
  g_box.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &record, kUserList);
  ShowFieldCableIdEntry(dialog);
  ListFill();
  if (HWND group = FieldGroupWindow()) FieldGroupDlgPlace(dialog, kList, group);
}

void Ok(HWND dialog) {
  if (uint8_t* s = ModuleSettingsRecord()) {
    for (int f = 1; f <= kFields; ++f) std::memcpy(s + kIdentifiers + kEntry * f, g_box.work[f - 1], kEntry);
    const int current = CurrentProjectSettings().currentField;
    if (current >= 1 && current <= kFields) std::memcpy(s + kFieldIdentifier, g_box.work[current - 1], kEntry);
    s[0] = 1;
  }
  EndDialog(dialog, 1);
}

}  // namespace

char* FieldCableIdEntry(int32_t field) { return field >= 1 && field <= kFields ? g_box.work[field - 1] : nullptr; }

INT_PTR CALLBACK FieldCableListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_HELP: ModuleHelpTopicShow(dialog, 109); return TRUE;
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM:
      FieldListItemDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &Record(), 0, 0, IdentifierColumn);
      return TRUE;
    case WM_MOVE:
      if (HWND group = FieldGroupWindow()) FieldGroupDlgPlace(dialog, kList, group);
      return FALSE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kRestoreColumns || wParam == static_cast<WPARAM>(kRestoreColumns)) {
        if (g_box.list) ListCtrlColumnWidthsSet(g_box.list, g_box.defaults, kColumns);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      FieldGroupDlgClose();
      if (g_box.list) ListCtrlColumnWidthsSave(&g_box.list, &Record(), kUserList);
      g_box.list = nullptr;
      return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      switch (id) {
        case kIdentifierEdit:
          if (code == EN_CHANGE && !g_box.showing) {
            char text[kEntry + 1] = "";
            GetDlgItemTextA(dialog, kIdentifierEdit, text, sizeof text);
            IdentifierStore(g_box.field, text);
          }
          return TRUE;
        case IDOK: Ok(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case 2082: ModuleHelpTopicShow(dialog, 109); return TRUE;
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}

int32_t OpenFieldCableList(HWND owner) {
  g_box.list = nullptr;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "CabelAlfanumericIndentificBox", owner, FieldCableListDlgProc, 0);
  return result == 1 ? 1 : 0;
}
