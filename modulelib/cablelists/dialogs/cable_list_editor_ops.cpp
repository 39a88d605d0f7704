// The cable list editor's operations that open another dialog or library: the type and
// material changes through the catalogue selection library, the new rows, the popup
// menu, another list file and the reorder dialog.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cablelists/cable_list.h"
#include "cablelists/cable_list_dialogs.h"
#include "cablelists/cable_list_editor.h"
#include "catpicker.h"
#include "frame/ell.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "moduleentry/catalogue_loaders.h"
#include "moduleentry/list_editors.h"
#include "paths.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace cablelists {

using namespace cable_editor;

namespace {

constexpr int32_t kLibraryMissing = 11, kSaveQuestion = 751, kStopIcon = 16;
constexpr int32_t kCableKind = 6, kMaterialKind = 8;
constexpr char kUserListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";

using SetTorzsMainProc = decltype(&SetTorzsMain);
using SetKabelTipusProc = decltype(&SetKabelTipus);

bool CurrentProject() {
  const Ell* ell = ModuleEll();
  return ell && ell->ProjectDataVersion == 39;
}

bool RowValid() {
  const int32_t row = CableList().currentRow;
  return CableListCount() > 0 && row >= 0 && row < CableListCount();
}

void Missing(HWND window, const char* what) {
  VolmarkBoxQuestion(window, ModuleResourceInstance(), kLibraryMissing, what, kStopIcon, 0);
}

void Fill(char* field, size_t width, const char* text, size_t taken) {
  std::memset(field, 0, width);
  std::memcpy(field, text, std::min({std::strlen(text), taken, width - 1}));
}

std::vector<int16_t> Selected(HWND dialog) {
  std::vector<int16_t> rows(static_cast<size_t>(std::min(CableListCount(), 32767)));
  rows.resize(static_cast<size_t>(CableListSelectedRows(dialog, rows.data(), static_cast<int32_t>(rows.size()))));
  return rows;
}

void TypeInto(CableListRecord& r, HWND dialog, int32_t number, const char* type, const char* construction) {
  std::memset(&r.catalogue, 0, sizeof r.catalogue);
  if (number > 0) GetSelectedQualifiedDataBase_ManufacturerData(dialog, kCableKind, &r.catalogue);
  Fill(r.type, sizeof r.type, type, 24);
  Fill(r.construction, sizeof r.construction, construction, 27);
  r.catalogueEntry = static_cast<int16_t>(number > 0 ? number : 0);
}

struct MaterialChoice {
  RowMaterialValues values;
};
MaterialChoice& Choice() {
  static MaterialChoice c;
  return c;
}

}  // namespace

int32_t CatalogueCableTypePick(HWND window, int32_t* number, char* type, char* construction,
                               ManufacturerReference* reference) {
  char path[260] = {};
  InsertDriveName("\\TarvoWin32\\Volmark\\Catpicker.dll", path, sizeof path);
  HMODULE library = LoadLibraryA(path);
  if (!library) {
    Missing(window, "Catpicker.Dll");
    return 1;
  }
  int32_t result = 1;
  auto start = reinterpret_cast<SetTorzsMainProc>(GetProcAddress(library, "SetTorzsMain"));
  if (!start) {
    Missing(window, "Proc: SetTorzsMain");
  } else if (start(ModuleHost(), ModuleEll()) != 0) {
    auto choose = reinterpret_cast<SetKabelTipusProc>(GetProcAddress(library, "SetKabelTipus"));
    if (!choose) {
      Missing(window, "Proc: SetKabelTipus");
    } else {
      int32_t first = 0, third = 0;
      // The picker reads the reference's manufacturer database name.
      if (choose(window, &first, number, &third, type, construction, nullptr, nullptr, 34,
                 reference ? reference->Name : nullptr) != 0)
        result = *number > 0 ? 0 : 1;
    }
  }
  FreeLibrary(library);
  return result;
}

void CableTypeChange(HWND dialog) {
  if (!RowValid()) return;
  CableListRecord& r = CableListRow(CableList().currentRow);
  if (IsOtherMaterialRow(r)) return;
  int32_t number = r.catalogueEntry;
  char type[28] = {}, construction[32] = {};
  std::memcpy(type, r.type, sizeof r.type);
  std::memcpy(construction, r.construction, sizeof r.construction);
  ManufacturerReference reference = r.catalogue;
  if (CatalogueCableTypePick(dialog, &number, type, construction, &reference) != 0) return;
  type[24] = 0;
  construction[27] = 0;
  SetDlgItemTextA(dialog, kType, type);
  SetDlgItemTextA(dialog, kConstruction, construction);
  TypeInto(r, dialog, number, type, construction);
  for (int16_t row : Selected(dialog)) {
    if (row == CableList().currentRow || IsOtherMaterialRow(CableListRow(row))) continue;
    TypeInto(CableListRow(row), dialog, number, type, construction);
    CableListRowRedraw(dialog, row);
  }
  CableList().changed = 1;
  CableListRowRedraw(dialog, CableList().currentRow);
}

void CableRowNew(HWND dialog) {
  if (CableListEnsureCapacity() != 0) return;
  int32_t number = -1;
  char type[28] = {}, construction[32] = {};
  if (CatalogueCableTypePick(dialog, &number, type, construction, nullptr) != 0) return;
  type[24] = 0;
  construction[27] = 0;
  CableListEditsCommit(dialog, 1);
  const int32_t n = CableListCount();
  CableListRecord& r = CableListRow(n);
  std::memset(&r, 0, sizeof r);
  Fill(r.unit, sizeof r.unit, "m", 1);
  r.length = 1.0;
  r.serial = static_cast<int16_t>(n + 1);
  Fill(r.type, sizeof r.type, type, 24);
  Fill(r.construction, sizeof r.construction, construction, 27);
  const ProjectSettingsRecord& settings = CurrentProjectSettings();
  Fill(r.designation, sizeof r.designation, std::string(settings.generalFieldText,
                                                        strnlen(settings.generalFieldText, 16)).c_str(), 16);
  for (CableEnd* e : {&r.endA, &r.endB}) {
    Fill(e->endText, sizeof e->endText, "?", 1);
    Fill(e->placeText, sizeof e->placeText, "?", 1);
    Fill(e->fieldText, sizeof e->fieldText, "?", 1);
  }
  Fill(r.fieldText, sizeof r.fieldText, "?", 1);
  r.signCode = 1;
  r.catalogueEntry = static_cast<int16_t>(number);
  GetSelectedQualifiedDataBase_ManufacturerData(dialog, kCableKind, &r.catalogue);
  ++CableList().header.count;
  CableList().changed = 1;
  CableList().currentRow = n;
  CableListEditorRefresh(dialog);
}

void MaterialRowNew(HWND dialog) {
  RowMaterialValues v;
  v.subgroup = -1;
  if (SelectMaterialFromCatalogue(dialog, &v.subgroup, &v.material, v.subgroupName, v.materialName, v.code,
                                  v.costUnit, 1, &v.manufacturer, 0, 0) != 1 ||
      v.subgroup <= 0)
    return;
  CableListEditsCommit(dialog, 1);
  if (CableListEnsureCapacity() != 0) return;
  const int32_t n = CableListCount();
  CableListRecord& r = CableListRow(n);
  std::memset(&r, 0, sizeof r);
  Fill(r.fieldText, sizeof r.fieldText, OtherMaterialMarker(), 17);
  // The type text runs on into the designation, the name into the cable name.
  char* type = r.type;
  char* name = r.construction;
  std::memcpy(type, v.subgroupName, std::min<size_t>(std::strlen(v.subgroupName), 40));
  std::memcpy(name, v.materialName, std::min<size_t>(std::strlen(v.materialName), 40));
  r.length = 1.0;
  r.catalogueEntry = static_cast<int16_t>(v.subgroup);
  std::memcpy(r.unit, v.costUnit, sizeof r.unit);
  GetSelectedQualifiedDataBase_ManufacturerData(dialog, kMaterialKind, &r.catalogue);
  ++CableList().header.count;
  CableList().changed = 1;
  CableList().currentRow = n;
  CableListEditorRefresh(dialog);
}

void MaterialChangeCommit(HWND dialog) {
  CableListEditorState& s = CableListEditorKept();
  if (!s.materialPending || !RowValid()) return;
  char type[48] = {}, name[48] = {};
  GetDlgItemTextA(dialog, kMaterialType, type, 41);
  GetDlgItemTextA(dialog, kMaterialName, name, 41);
  const auto into = [&](CableListRecord& r) {
    std::memset(&r.catalogue, 0, sizeof r.catalogue);
    if (s.materialNumber > 0) GetSelectedQualifiedDataBase_ManufacturerData(dialog, kMaterialKind, &r.catalogue);
    char* typeText = r.type;
    char* nameText = r.construction;
    std::memset(typeText, 0, 42);
    std::memcpy(typeText, type, std::strlen(type));
    std::memset(nameText, 0, 59);
    std::memcpy(nameText, name, std::strlen(name));
    r.catalogueEntry = static_cast<int16_t>(s.materialNumber > 0 ? s.materialNumber : 0);
    std::memcpy(r.unit, s.unit, sizeof r.unit);
  };
  const int32_t current = CableList().currentRow;
  into(CableListRow(current));
  s.materialPending = 0;
  for (int16_t row : Selected(dialog)) {
    if (row == current || !IsOtherMaterialRow(CableListRow(row))) continue;
    into(CableListRow(row));
    CableListRowRedraw(dialog, row);
  }
  CableList().changed = 1;
  CableListRowRedraw(dialog, current);
}

void MaterialChange(HWND dialog) {
  if (!RowValid() || !IsOtherMaterialRow(CableListRow(CableList().currentRow))) return;
  const CableListRecord& r = CableListRow(CableList().currentRow);
  RowMaterialValues& v = Choice().values;
  v = RowMaterialValues{};
  v.subgroup = r.catalogueEntry;
  v.manufacturer = r.catalogue;
  RowMaterialPick(dialog, &v);
  if (!v.picked) return;
  CableListEditorState& s = CableListEditorKept();
  std::memcpy(s.unit, v.costUnit, sizeof s.unit);
  s.materialPending = 1;
  s.materialNumber = v.subgroup;
  MaterialChangeCommit(dialog);
}

void CableListPopup(HWND dialog) {
  const CableListEditorTexts& t = CableListEditorTextsGet();
  const ApplDllVezMu* host = ModuleHost();
  const bool write = host && host->EditAllowed;
  const bool valid = RowValid();
  const CableListRecord* current = valid ? &CableListRow(CableList().currentRow) : nullptr;
  const bool material = current && IsOtherMaterialRow(*current);
  const std::vector<int16_t> rows = Selected(dialog);
  const auto allHave = [&](int32_t code) {
    for (int16_t row : rows)
      if (CableListRow(row).costCode != code) return false;
    return true;
  };
  HMENU menu = CreatePopupMenu();
  const auto item = [&](const std::string& text, UINT id, bool grey, bool check) {
    AppendMenuA(menu, MF_STRING | (grey ? MF_GRAYED : 0) | (check ? MF_CHECKED : 0), id, text.c_str());
  };
  item(std::string(material ? t.materialChange : t.typeChange) + "\t (>>>)", material ? kMaterialChange : kTypeChange,
       !write, false);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  for (int32_t code = 0; code <= 4; ++code) {
    const std::string head = code == 0 ? std::string(t.costLabel) : std::string(" ");
    item(head + "\t ---> " + t.costLong[code], static_cast<UINT>(kCostFirst + code),
         (code < 4 && !write) || allHave(code), current && current->costCode == code);
  }
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  item(std::string(t.copyInFront) + "\t  /Insert", kCopyInFront, !write || material, false);
  item(std::string(t.copyToEnd) + "\t  (" + t.copyButton + ")", kCopyToEnd, !write || material, false);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  item(std::string(t.newCable) + "\t  (" + t.newCableButton + ")", kNewCable, !write, false);
  item(std::string(t.newMaterial) + "\t  (" + t.newMaterialButton + ")", kNewMaterial, !write, false);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  item(std::string(t.deleteItem) + "\t  /Delete", kDelete, !write, false);
  POINT p{};
  GetCursorPos(&p);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, p.x, p.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

namespace {

char g_openName[24];

bool HungarianHost() {
  const ApplDllVezMu* host = ModuleHost();
  if (!host) return true;
  return host->RcLanguageSuffix[0] == 0 || std::strncmp(host->RcLanguageSuffix, "HUN", 3) == 0;
}

}  // namespace

INT_PTR CALLBACK KabelFileOpenDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SendDlgItemMessageA(dialog, kKabNameEdit, EM_LIMITTEXT, 16, 0);
      EnableWindow(GetDlgItem(dialog, kKabNameEdit), CurrentProject());
      EnableWindow(GetDlgItem(dialog, kDelete), CurrentProject());
      SetDlgItemTextA(dialog, kKabNameEdit, g_openName);
      KabFileListFill(dialog, "*.Kab");
      return TRUE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      if (id == kKabFileList) {
        const LRESULT sel = SendDlgItemMessageA(dialog, kKabFileList, LB_GETCURSEL, 0, 0);
        if (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK) {
          if (sel < 0) return MessageBeep(MB_OK), TRUE;
          char text[260] = {};
          SendDlgItemMessageA(dialog, kKabFileList, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text));
          KabFileBaseName(text);
          SetDlgItemTextA(dialog, kKabNameEdit, text);
        }
        if (HIWORD(wParam) == LBN_DBLCLK) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      if (id == IDOK) {
        char text[260] = {};
        GetDlgItemTextA(dialog, kKabNameEdit, text, 17);
        if (HungarianHost()) OemToCharA(text, text);
        KabFileBaseName(text);
        BoundedStrCopy(g_openName, text, sizeof g_openName);
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (id == IDCANCEL) return EndDialog(dialog, 0), TRUE;
      if (id == kDelete) KabFilesDelete(dialog, "*.Kab", ".Txt", ".Kab");
      return TRUE;
    }
    case WM_HELP: SystemHelpShow(dialog, "CablePlan", 103); return TRUE;
    default: return FALSE;
  }
}

void CableListOpenOther(HWND dialog) {
  CableListStateRecord& state = CableListState();
  BoundedStrCopy(g_openName, std::string(state.listName, strnlen(state.listName, 20)).c_str(), sizeof g_openName);
  if (DialogBoxParamA(ModuleResourceInstance(), "KabelFileOpen", dialog, KabelFileOpenDlgProc, 0) != 1) return;
  if (std::strncmp(g_openName, state.listName, sizeof state.listName) != 0) {
    CableListEditsCommit(dialog, 1);
    if (CableList().changed && CurrentProject()) {
      const int32_t answer = VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kSaveQuestion, state.listName,
                                                kStopIcon, 3);
      if (answer == IDCANCEL) return;
      if (answer == IDYES) SaveKabFile(state.listName);
    }
    std::memset(state.listName, 0, sizeof state.listName);
    BoundedStrCopy(state.listName, g_openName, sizeof state.listName);
    state.state = 2;
  }
  SetDlgItemTextA(dialog, kListName, state.listName);
  LoadKabFile(state.listName);
  CableList().currentRow = 0;
  CableListEditorRefresh(dialog);
}

namespace {

struct Reorder {
  std::vector<CableListRecord> backup;
  int32_t current = 0;
  bool moved = false;
  HWND list = nullptr;
  std::vector<int16_t> selection;
  bool filling = false;  // rows put in or selected by the dialog itself move nothing
};
Reorder& R() {
  static Reorder r;
  return r;
}

void ReorderRefill(HWND dialog) {
  R().filling = true;
  ListCtrlRowsReset(GetDlgItem(dialog, kList), &CableListColumns(), CableListCount(), CableList().currentRow);
  R().filling = false;
}

void ReorderRowMove(HWND dialog, intptr_t item) {
  const int32_t row = static_cast<int32_t>(item);
  if (R().filling) return;
  if (row < 0 || row >= CableListCount()) return (void)MessageBeep(MB_OK);
  const int32_t from = CableList().currentRow;
  if (row == from) return;
  std::vector<CableListRecord> rows(CableList().rows, CableList().rows + CableListCount());
  const CableListRecord moving = rows[static_cast<size_t>(from)];
  rows.erase(rows.begin() + from);
  rows.insert(rows.begin() + row, moving);
  std::memcpy(CableList().rows, rows.data(), rows.size() * kCableListRecordSize);
  CableList().currentRow = row;
  R().moved = true;
  ReorderRefill(dialog);
}

// The dragged rows to the drop row, by the rules of the editor's own drop; they stay
// selected there when there are several.
void ReorderRowsDrop(HWND dialog, int32_t drop) {
  int32_t first = 0, m = 0;
  if (!CableListSelectionMove(dialog, drop, &first, &m)) return;
  R().moved = true;
  ReorderRefill(dialog);
  if (m < 2) return;
  std::vector<int16_t> rows;
  for (int32_t i = first; i < first + m; ++i) rows.push_back(static_cast<int16_t>(i));
  R().filling = true;
  CableListRowsSelect(GetDlgItem(dialog, kList), rows, CableList().currentRow);
  R().filling = false;
}

void ReorderDoubleClick(HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDOK, 0); }

}  // namespace

INT_PTR CALLBACK CableListReorderDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Reorder& r = R();
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(dialog);
      r.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &CableListColumns(), kUserListIni);
      ReorderRefill(dialog);
      r.filling = true;
      CableListRowsSelect(r.list, r.selection, CableList().currentRow);
      r.filling = false;
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n && static_cast<int32_t>(n->idFrom) == kList)
        ListControlNotify(dialog, kList, n, &CableListColumns(), ReorderRowMove, nullptr, nullptr, ReorderDoubleClick,
                          nullptr, CurrentProject() ? 1 : 0);
      return TRUE;
    }
    case WM_DRAWITEM:
      CableListRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &CableListColumns());
      return TRUE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 0, &drop)) return FALSE;
      if (drop >= 0) ReorderRowsDrop(dialog, drop);
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if (wParam == 1006) {
        ListCtrlColumnWidthsSet(r.list, CableListEditorKept().defaultWidths, CableListColumns().columnCount);
        return TRUE;
      }
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        if (LOWORD(wParam) == IDOK) r.selection = Selected(dialog);
        EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
      }
      return TRUE;
    case WM_DESTROY: ListCtrlColumnWidthsSave(&r.list, &CableListColumns(), kUserListIni); return FALSE;
    default: return FALSE;
  }
}

void CableListReorderDialog(HWND dialog) {
  Reorder& r = R();
  r.backup.assign(CableList().rows, CableList().rows + CableListCount());
  r.current = CableList().currentRow;
  r.moved = false;
  r.selection = Selected(dialog);
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "KabelListaRendez", dialog, CableListReorderDlgProc, 0);
  if (result == 1 && r.moved) {
    CableList().changed = 1;
    CableListEditorRefresh(dialog);
    CableListRowsSelect(GetDlgItem(dialog, kList), r.selection, CableList().currentRow);
  } else {
    std::memcpy(CableList().rows, r.backup.data(), r.backup.size() * kCableListRecordSize);
    CableList().currentRow = r.current;
    CableListEditorRefresh(dialog);
  }
  r.backup.clear();
  r.backup.shrink_to_fit();
}

}  // namespace cablelists
