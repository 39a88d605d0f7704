// The materials linked to a device.
#include "plans/linked_materials.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "moduleentry/catalogue_loaders.h"
#include "moduleentry/module_entry.h"
#include "list_control.h"
#include "qualified_db.h"
#include "spin_buttons.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "volmarkmain.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"
#include "win32_user_menus.h"

using namespace modulekit;

namespace modulelib {

static_assert(offsetof(ApparatusRecord, extraValue) == kApparatusMaterialOffset);

namespace {

constexpr int kNewRow = -1;
constexpr int kInsertedRow = -2;
constexpr int kCodeEdit = 1221;
constexpr int kNameEdit = 1315;
constexpr int kQuantityEdit = 1907;
constexpr int kPlus = 1908;
constexpr int kMinus = 1909;
constexpr int kManufacturerName = 1819;
constexpr int kCatalogueButton = 1316;
constexpr int kDataSheet = 4103;
constexpr int kCommandNew = 1315;
constexpr int kCommandModify = 1316;
constexpr int kCommandDelete = 1318;
constexpr int kCommandInsert = 1319;
constexpr int kMessageUnknownCode = 386;
constexpr int kManufacturerShown = 2;
constexpr int kDataSheetKind = 8;

ListControlDesc& ListDesc() {
  static ListControlDesc desc = [] {
    ListControlDesc d{};
    std::snprintf(d.name, sizeof d.name, "%s", "ApparetMaterialTab");
    d.columnCount = 4;
    d.currentRow = -1;
    d.titleId = 24001;
    d.controlId = kMaterialListId;
    const int32_t widths[4] = {96, 86, 168, 64};
    for (int i = 0; i < 4; ++i) d.storedWidths[i] = d.currentWidths[i] = widths[i];
    return d;
  }();
  return desc;
}

const char* ListIni() { return "TarvoWin32\\UserSettings\\UserList.ini"; }

ManufacturerReference Reference(const uint8_t* bytes) {
  ManufacturerReference reference{};
  std::memcpy(&reference, bytes, sizeof reference);
  return reference;
}

std::string ManufacturerName(const uint8_t* bytes) {
  char name[64] = {};
  if (bytes[0] != 0) GetManufacturerNameText(Reference(bytes), kManufacturerShown, name, sizeof name);
  return name;
}

void RowClear(ApparatusMaterialTable& t, int row) {
  t.quantity[row] = 0;
  std::memset(t.code[row], 0, sizeof t.code[row]);
  std::memset(t.name[row], 0, sizeof t.name[row]);
  t.element[row] = 0;
  std::memset(t.manufacturer[row], 0, sizeof t.manufacturer[row]);
}

void RowCopy(ApparatusMaterialTable& t, int to, int from) {
  t.quantity[to] = t.quantity[from];
  std::memcpy(t.code[to], t.code[from], sizeof t.code[to]);
  std::memcpy(t.name[to], t.name[from], sizeof t.name[to]);
  t.element[to] = t.element[from];
  std::memcpy(t.manufacturer[to], t.manufacturer[from], sizeof t.manufacturer[to]);
}

void RowFromEntry(int row) {
  MaterialEditor& e = MaterialEdit();
  ApparatusMaterialTable& t = e.table;
  t.quantity[row] = e.quantity;
  std::snprintf(t.code[row], sizeof t.code[row], "%.14s", e.code);
  std::snprintf(t.name[row], sizeof t.name[row], "%.40s", e.name);
  t.element[row] = e.element;
  std::memcpy(t.manufacturer[row], e.manufacturer, sizeof e.manufacturer);
}

// The texts of the list's context menu, loaded once.
struct MenuTexts {
  char newText[7];
  char insert[13];
  char modify[14];
  char remove[11];
  char hint[9];
};
const MenuTexts& Menu() {
  static MenuTexts texts = [] {
    MenuTexts t{};
    // Each text is cut to its field, as the string table's texts are; the built-in ones fit.
    const auto put = [](auto& field, const char* text) {
      std::snprintf(field, sizeof field, "%.*s", static_cast<int>(sizeof field - 1), text);
    };
    put(t.newText, "Új...."_cp);
    put(t.insert, "Beszúrás...."_cp);
    put(t.modify, "Módosítás...."_cp);
    put(t.remove, "Törlés...."_cp);
    put(t.hint, "Dupla...");
    ElSysString(254, t.newText, sizeof t.newText);
    ElSysString(1555, t.insert, sizeof t.insert);
    ElSysString(1554, t.modify, sizeof t.modify);
    ElSysString(30, t.remove, sizeof t.remove);
    const ApplDllVezMu* host = ModuleHost();
    if (host && host->BaseResourceInstance) {
      char hint[sizeof t.hint] = {};
      if (LoadStringA(host->BaseResourceInstance, 208, hint, sizeof hint) > 0) std::memcpy(t.hint, hint, sizeof hint);
    }
    return t;
  }();
  return texts;
}

void QuantityShow(HWND box, double quantity) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", quantity);
  SetDlgItemTextA(box, kQuantityEdit, text);
}

double QuantityRead(HWND box) {
  char text[10] = {};
  GetDlgItemTextA(box, kQuantityEdit, text, sizeof text);
  return std::atof(text);
}

// Code and name are the catalogue's while a manufacturer's database gave them.
void ReferenceControlsSet(HWND box) {
  const MaterialEditor& e = MaterialEdit();
  const bool referenced = e.manufacturer[0] != 0;
  EnableWindow(GetDlgItem(box, kCodeEdit), !referenced);
  EnableWindow(GetDlgItem(box, kNameEdit), !referenced);
  EnableWindow(GetDlgItem(box, kDataSheet), referenced);
  SetDlgItemTextA(box, kManufacturerName, ManufacturerName(e.manufacturer).c_str());
}

ToolTipList& BoxTips() {
  static ToolTipList tips{};
  return tips;
}

}  // namespace

MaterialEditor& MaterialEdit() {
  static MaterialEditor editor;
  return editor;
}

void MaterialTableGet(const ApparatusRecord& record, ApparatusMaterialTable* table) {
  std::memcpy(table, reinterpret_cast<const uint8_t*>(&record) + kApparatusMaterialOffset, sizeof *table);
}

void MaterialTableSet(ApparatusRecord& record, const ApparatusMaterialTable& table) {
  std::memcpy(reinterpret_cast<uint8_t*>(&record) + kApparatusMaterialOffset, &table, sizeof table);
}

int MaterialRowCount(const ApparatusMaterialTable& table) {
  int count = 0;
  while (count < kMaterialRows && table.quantity[count] > 0) ++count;
  return count;
}

void MaterialListColumnsCreate(HWND dialog) {
  ListControlDesc& d = ListDesc();
  d.rowCount = 0;
  d.currentRow = -1;
  ListColumnsCreate(dialog, ModuleResourceInstance(), &d, ListIni());
}

void MaterialListColumnsSave(HWND dialog) {
  ListColumnWidthsSave(GetDlgItem(dialog, kMaterialListId), &ListDesc(), ListIni());
}

void MaterialListFill(HWND dialog, int row) {
  MaterialEditor& e = MaterialEdit();
  e.current = row;
  HWND list = dialog ? GetDlgItem(dialog, kMaterialListId) : nullptr;
  if (list == nullptr) {
    e.count = 0;
    return;
  }
  e.count = MaterialRowCount(e.table);
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const ApparatusMaterialTable& t = e.table;
  for (int r = 0; r < e.count; ++r) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = r;
    std::string manufacturer = ManufacturerName(t.manufacturer[r]);
    item.pszText = manufacturer.data();
    item.lParam = r;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    char quantity[48];
    std::snprintf(quantity, sizeof quantity, "%.2f%s", t.quantity[r], t.element[r] >= 1 ? " *" : "  ");
    std::string code(t.code[r], strnlen(t.code[r], sizeof t.code[r]));
    std::string name(t.name[r], strnlen(t.name[r], sizeof t.name[r]));
    char* texts[3] = {code.data(), name.data(), quantity};
    for (int c = 1; c <= 3; ++c) {
      LVITEMA sub{};
      sub.iSubItem = c;
      sub.pszText = texts[c - 1];
      SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&sub));
    }
  }
  ListControlDesc& d = ListDesc();
  d.rowCount = e.count;
  d.currentRow = row;
  if (row >= 0 && row < e.count) {
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
    ListEnsureVisible(list, &d);
  }
  EnableWindow(GetDlgItem(dialog, kCommandNew), e.count < kMaterialRows);
  EnableWindow(GetDlgItem(dialog, kCommandModify), e.count > 0);
  EnableWindow(GetDlgItem(dialog, kCommandDelete), e.count > 0);
}

int MaterialEntryPrepare(int row) {
  MaterialEditor& e = MaterialEdit();
  e.quantity = 1.0;
  e.element = 0;
  e.code[0] = 0;
  e.name[0] = 0;
  std::memset(e.manufacturer, 0, sizeof e.manufacturer);
  e.count = MaterialRowCount(e.table);
  if (row == kNewRow || row == kInsertedRow) {
    if (e.count >= kMaterialRows) return 1;
    std::strcpy(e.code, "?");
    std::memset(e.table.code[e.count], 0, sizeof e.table.code[e.count]);
    std::memset(e.table.manufacturer[e.count], 0, sizeof e.table.manufacturer[e.count]);
    return 0;
  }
  if (row < 0 || row >= kMaterialRows) {
    MessageBeep(MB_OK);
    return 1;
  }
  const ApparatusMaterialTable& t = e.table;
  e.quantity = t.quantity[row];
  e.element = t.element[row];
  std::snprintf(e.code, sizeof e.code, "%.14s", t.code[row]);
  std::snprintf(e.name, sizeof e.name, "%.40s", t.name[row]);
  std::memcpy(e.manufacturer, t.manufacturer[row], sizeof e.manufacturer);
  return 0;
}

int MaterialEntryCommit(int row) {
  MaterialEditor& e = MaterialEdit();
  if (e.code[0] == 0 || e.code[0] == '?' || !(e.quantity > 0)) return 1;
  ApparatusMaterialTable& t = e.table;
  e.count = MaterialRowCount(t);
  if (row == kNewRow) {
    if (e.count >= kMaterialRows) return 1;
    RowFromEntry(e.count);
    e.current = e.count;
    ++e.count;
    return 0;
  }
  if (row == kInsertedRow) {
    if (e.count >= kMaterialRows) return 1;
    const int at = e.current >= 0 && e.current <= e.count ? e.current : e.count;
    for (int r = e.count - 1; r >= at; --r) RowCopy(t, r + 1, r);
    RowFromEntry(at);
    e.current = at;
    ++e.count;
    return 0;
  }
  if (row < 0 || row >= kMaterialRows) return 1;
  // A changed element number or manufacturer alone is no change of the row.
  if (std::strncmp(t.code[row], e.code, sizeof t.code[row]) == 0 &&
      std::strncmp(t.name[row], e.name, sizeof t.name[row]) == 0 && t.quantity[row] == e.quantity)
    return 1;
  RowFromEntry(row);
  return 0;
}

int MaterialRowEdit(HWND dialog, int row) {
  if (MaterialEntryPrepare(row) != 0) return 1;
  if (DialogBoxParamA(ModuleResourceInstance(), "KapcsoltMegadasBox", dialog, LinkedMaterialDlgProc, 0) != IDOK)
    return 1;
  return MaterialEntryCommit(row);
}

void MaterialRowDelete() {
  MaterialEditor& e = MaterialEdit();
  ApparatusMaterialTable& t = e.table;
  const int count = MaterialRowCount(t);
  if (e.current < 0 || e.current >= count) return;
  for (int r = e.current; r + 1 < count; ++r) RowCopy(t, r, r + 1);
  for (int r = count - 1; r < kMaterialRows; ++r) RowClear(t, r);
  if (e.current == count - 1 && e.current > 0) --e.current;
  e.count = count - 1;
}

void MaterialRowMove(HWND dialog, int target) {
  MaterialEditor& e = MaterialEdit();
  ApparatusMaterialTable& t = e.table;
  const int count = MaterialRowCount(t);
  if (target < 0 || target >= count || e.current < 0 || e.current >= count) {
    MessageBeep(MB_OK);
    return;
  }
  if (target == e.current) return;
  ApparatusMaterialTable moved{};
  RowClear(moved, 0);
  moved.quantity[0] = t.quantity[e.current];
  std::memcpy(moved.code[0], t.code[e.current], sizeof moved.code[0]);
  std::memcpy(moved.name[0], t.name[e.current], sizeof moved.name[0]);
  moved.element[0] = t.element[e.current];
  std::memcpy(moved.manufacturer[0], t.manufacturer[e.current], sizeof moved.manufacturer[0]);
  if (target > e.current) {
    for (int r = e.current; r < target; ++r) RowCopy(t, r, r + 1);
  } else {
    for (int r = e.current; r > target; --r) RowCopy(t, r, r - 1);
  }
  t.quantity[target] = moved.quantity[0];
  std::memcpy(t.code[target], moved.code[0], sizeof moved.code[0]);
  std::memcpy(t.name[target], moved.name[0], sizeof moved.name[0]);
  t.element[target] = moved.element[0];
  std::memcpy(t.manufacturer[target], moved.manufacturer[0], sizeof moved.manufacturer[0]);
  MaterialListFill(dialog, e.current);
}

double MaterialQuantityStep(double quantity, int direction) {
  if (direction == 1) return quantity < 1.0 ? 1.0 : quantity + 1.0;
  if (quantity == 1.0) {
    MessageBeep(MB_OK);
    return quantity;
  }
  if (quantity < 1.0) {
    MessageBeep(MB_OK);
    return 1.0;
  }
  return quantity - 1.0;
}

void LinkedMaterialFromCatalogue(HWND box) {
  MaterialEditor& e = MaterialEdit();
  ManufacturerReference reference{};
  char shown[24] = {};
  GetDlgItemTextA(box, kManufacturerName, shown, sizeof shown);
  std::memcpy(reference.Name, shown, sizeof shown);
  int32_t subgroup = -1;
  int32_t element = e.element;
  char subgroupName[41] = {}, name[41] = {}, code[15] = {}, unit[12] = {};
  if (SelectMaterialFromCatalogue(box, &subgroup, &element, subgroupName, name, code, unit, 0, &reference, 34, 0) == 0 ||
      element <= 0)
    return;
  e.element = element;
  SetDlgItemTextA(box, kNameEdit, name);
  SetDlgItemTextA(box, kCodeEdit, code);
  static_assert(sizeof e.manufacturer == sizeof reference);
  std::memcpy(e.manufacturer, &reference, sizeof e.manufacturer);
  ReferenceControlsSet(box);
}

INT_PTR CALLBACK LinkedMaterialDlgProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  MaterialEditor& e = MaterialEdit();
  switch (message) {
    case WM_INITDIALOG: {
      SendDlgItemMessageA(box, kCodeEdit, EM_LIMITTEXT, 14, 0);
      SendDlgItemMessageA(box, kNameEdit, EM_LIMITTEXT, 40, 0);
      SendDlgItemMessageA(box, kQuantityEdit, EM_LIMITTEXT, 9, 0);
      SetDlgItemTextA(box, kCodeEdit, e.code);
      SetDlgItemTextA(box, kNameEdit, e.name);
      QuantityShow(box, e.quantity);
      ReferenceControlsSet(box);
      SetModulRc(ModuleResourceInstance());
      BoxTips() = ToolTipList{};
      SetToolTipWindow(&BoxTips(), box, kCatalogueButton, 15010, 0);
      if (e.manufacturer[0] != 0) SetToolTipWindow(&BoxTips(), box, kDataSheet, 1673, 0);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && (item->CtlID == kPlus || item->CtlID == kMinus))
        CheckIncrementButton(item, item->CtlID == kPlus ? 1 : 2, box);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, box);
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&BoxTips(), box);
      return TRUE;
    case WM_SETCURSOR:
      CallToolTipWindow(&BoxTips(), box, wParam, lParam);
      return FALSE;
    case WM_MOUSEACTIVATE:
      CloseToolTipWindow(&BoxTips(), box);
      return FALSE;
    case WM_DESTROY:
      DestroyToolTipWindow(&BoxTips(), box);
      KillTimer(box, INCREMENT_BUTTON_TIMER);
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kPlus:
        case kMinus:
          QuantityShow(box, MaterialQuantityStep(QuantityRead(box), LOWORD(wParam) == kPlus ? 1 : 2));
          return TRUE;
        case kCatalogueButton:
          LinkedMaterialFromCatalogue(box);
          return TRUE;
        case kDataSheet:
          if (e.manufacturer[0] != 0)
            GetQualifiedDataBase_Property(box, Reference(e.manufacturer), kDataSheetKind, kDataSheet);
          return TRUE;
        case IDOK: {
          char code[15] = {};
          GetDlgItemTextA(box, kCodeEdit, code, sizeof code);
          int element = e.element;
          if (e.manufacturer[0] == 0 && MaterialIdResolve(code, &element) != 0) {
            // The first button drops the entry; the second lets the user correct it.
            if (VolmarkBoxQuestion(box, ModuleResourceInstance(), kMessageUnknownCode, code, 16, 1) == IDOK)
              EndDialog(box, IDCANCEL);
            return TRUE;
          }
          e.element = element;
          std::memcpy(e.code, code, sizeof e.code);
          GetDlgItemTextA(box, kNameEdit, e.name, sizeof e.name);
          e.quantity = QuantityRead(box);
          EndDialog(box, IDOK);
          return TRUE;
        }
        case IDCANCEL:
          EndDialog(box, IDCANCEL);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

void MaterialListRowSelected(HWND, intptr_t row) {
  MaterialEditor& e = MaterialEdit();
  if (row < 0 || row >= MaterialRowCount(e.table)) {
    MessageBeep(MB_OK);
    return;
  }
  e.current = static_cast<int>(row);
}

void MaterialListDeleteKey(HWND dialog) { PostMessageA(dialog, WM_COMMAND, kCommandDelete, 0); }
void MaterialListInsertKey(HWND dialog) { PostMessageA(dialog, WM_COMMAND, kCommandInsert, 0); }
void MaterialListDoubleClick(HWND dialog) { PostMessageA(dialog, WM_COMMAND, kCommandModify, 0); }

void MaterialListContextMenu(HWND dialog) {
  const MenuTexts& texts = Menu();
  const int count = MaterialRowCount(MaterialEdit().table);
  const UINT full = count >= kMaterialRows ? MF_GRAYED : 0;
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return;
  AppendMenuA(menu, MF_STRING | full, kCommandNew, texts.newText);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING | full, kCommandInsert, (std::string(texts.insert) + "\t" + " " + " /Insert").c_str());
  AppendMenuA(menu, MF_STRING, kCommandModify, (std::string(texts.modify) + "\t" + " " + " /" + texts.hint).c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING | (count == 0 ? MF_GRAYED : 0), kCommandDelete,
              (std::string(texts.remove) + "\t" + " " + " /Delete").c_str());
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

int32_t MaterialListNotify(HWND dialog, const NMHDR* notification, int32_t dragAllowed) {
  return ListControlNotify(dialog, kMaterialListId, notification, &ListDesc(), MaterialListRowSelected,
                           MaterialListDeleteKey, MaterialListInsertKey, MaterialListDoubleClick,
                           MaterialListContextMenu, dragAllowed);
}

}  // namespace modulelib
