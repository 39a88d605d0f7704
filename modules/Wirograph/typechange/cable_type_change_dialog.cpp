// The cable type change dialog "AllCableTypeModificBox": the From type of the current
// cable, the To type picked in the catalogue, the cables of the From type with their
// marks, the check state, and the run from the cable list editor.
#include <cstdio>
#include <cstring>
#include <string>

#include "cables/cable_edit_table.h"
#include "cables/cable_data.h"
#include "cp1250.h"
#include "moduleentry/dialog_tips.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "list_control.h"
#include "qualified_db.h"
#include "stores/cable_end_text.h"
#include "stores/field_unit.h"
#include "typechange/cable_type_change.h"
#include "typechange/catalogue_select_call.h"
#include "typechange/type_change_tables.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kSettings[] = "AllCableType";
constexpr int32_t kColumns = 18;
constexpr int32_t kWidths[kColumns] = {44, 35, 15, 68, 110, 110, 15, 95, 90, 100, 178, 54, 48, 52, 120, 108, 54, 33};
constexpr int32_t kHelpTopic = 256;

constexpr int32_t kCableKind = 6;  // the qualified databases of cables

enum : int32_t {
  kFromType = 1690, kFromConstruct = 10501, kFromCores = 10502, kFromOptical = 10503, kFromMaker = 4102, kFromLogo = 4104, kFromSheet = 4103,
  kToType = 32111, kToConstruct = 32101, kToCores = 32102, kToOptical = 32103, kToMaker = 4107, kToLogo = 4109, kToSheet = 4108,
  kMaxCores = 32203, kCoreListButton = 32104, kProjectSelect = 32112, kPartNumber0 = 32114, kPartNumber2 = 32116, kPick = 1722,
  kList = 1651, kStateBox = 1723, kHelp = 2082, kMarkSelected = kChangeMenuMark, kUnmarkSelected = kChangeMenuUnmark,
  kMarkAll = kChangeMenuMarkAll,
};

constexpr int32_t kSheetTip = 1673;  // the data sheet buttons' tooltip

struct DialogState {
  HWND list = nullptr;
  ListControlDesc record{};
  ToolTipList tips{};
  bool recordMade = false;
};
DialogState& Box() {
  static DialogState state;
  return state;
}

std::string FibreText(int32_t fiber, int32_t wave) {
  char nature[64] = "", size[64] = "", length[64] = "";
  GetOpticalFiberText(fiber, wave, 0, 0, nature, sizeof nature, size, sizeof size, length, sizeof length);
  return std::string(nature) + " | " + size + "[µm]"_cp.c_str() + " | " + length + "[nm]";
}

std::string OpticalText(const CableTypeChangeSide& side) {
  if (!(side.opticalFlags & 1) && !IsThisCableOptical(side.optical.FiberCode, side.optical.WaveCode)) return " -";
  return FibreText(side.optical.FiberCode, side.optical.WaveCode);
}

// The type and nature of the jack at one end of a cable.
std::string JackText(const CableEndBlock& end) {
  int32_t code = 0;
  std::memcpy(&code, end.value0, sizeof code);
  char type[64] = "", nature[64] = "";
  GetOpticalJackTypeText(code, 0, 0, type, sizeof type, nature, sizeof nature);
  return std::string(type) + "/" + nature;
}

void SideShow(HWND dialog, const CableTypeChangeSide& side, int32_t type, int32_t construct, int32_t cores,
              int32_t optical, int32_t maker, int32_t logo, int32_t sheet) {
  SetDlgItemTextA(dialog, type, side.typeText);
  SetDlgItemTextA(dialog, construct, side.constructionText);
  char count[16] = " -";
  if (side.coreCount >= 1) std::snprintf(count, sizeof count, "%i", side.coreCount);
  SetDlgItemTextA(dialog, cores, count);
  SetDlgItemTextA(dialog, optical, OpticalText(side).c_str());
  char name[64] = "";
  GetManufacturerNameText(side.manufacturer, side.typeId, name, sizeof name);
  SetDlgItemTextA(dialog, maker, name);
  // A manufacturer's catalogue brings its logo and its data sheet; the general one neither.
  const bool manufacturer = side.manufacturer.Name[0] != 0;
  EnableWindow(GetDlgItem(dialog, logo), manufacturer);
  EnableWindow(GetDlgItem(dialog, sheet), manufacturer);
  InvalidateRect(GetDlgItem(dialog, logo), nullptr, TRUE);
}

void ShowCableTypeFrom(HWND dialog) {
  SideShow(dialog, CableChangeFrom(), kFromType, kFromConstruct, kFromCores, kFromOptical, kFromMaker, kFromLogo,
           kFromSheet);
}
void ShowCableTypeTo(HWND dialog) {
  SideShow(dialog, CableChangeTo(), kToType, kToConstruct, kToCores, kToOptical, kToMaker, kToLogo, kToSheet);
}

void ShowCableMaxCores(HWND dialog) {
  const int32_t highest = CableMaxUsedCores();
  char text[16] = "-";
  if (highest > 0) std::snprintf(text, sizeof text, "%i", highest);
  SetDlgItemTextA(dialog, kMaxCores, text);
}

void CheckCableChange(HWND dialog, bool withMessages) {
  std::string message;
  const int32_t state = CableTypeChangeEvaluate(withMessages ? &message : nullptr);
  if (!message.empty()) MessageBoxA(dialog, message.c_str(), nullptr, MB_OK | MB_ICONSTOP);
  InvalidateRect(GetDlgItem(dialog, kStateBox), nullptr, TRUE);
  EnableWindow(GetDlgItem(dialog, IDOK), state == 1 || state == 3);
  ListCtrlRedrawVisible(Box().list);
}

void CableChangeListFill(HWND dialog) {
  DialogState& box = Box();
  const auto& list = CableChangeList();
  SendMessageA(box.list, LVM_DELETEALLITEMS, 0, 0);
  box.record.rowCount = 0;
  box.record.currentRow = -1;
  const int32_t current = TypeChangeStateOf().fromDevice;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].cableIndex == current) box.record.currentRow = box.record.rowCount;
    ListCtrlRowAppend(box.list, &box.record, static_cast<LPARAM>(i));
  }
  if (box.record.currentRow >= 0) ListSelectCurrent(box.list, &box.record);
  ListCtrlSelectionShow(box.list, &box.record);
  CheckCableChange(dialog, false);
}

const CableChangeEntry* EntryOf(LPARAM data) {
  const auto& list = CableChangeList();
  if (data < 0 || static_cast<size_t>(data) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(data)];
}

const char* const kStates[4] = {"Meglévő.......", "Felhasznált.......", "Bontandó........", "Cserélendő........"};

}  // namespace

void CableChangeRowTexts(const CableChangeEntry& entry, std::string* cells) {
  for (int32_t c = 0; c < kColumns; ++c) cells[c].clear();
  const CableEditEntry& e = CableEdits().entries[entry.cableIndex];
  const CableRecord& r = e.current;
  cells[1] = std::to_string(CableEntryNumber(e)) + ".";
  if (e.listMark) cells[2] = "R";
  cells[3] = std::string(r.fieldText, strnlen(r.fieldText, sizeof r.fieldText));
  cells[10] = std::string(r.name, strnlen(r.name, sizeof r.name));
  const int32_t field = FieldUnit().currentField;
  const bool swapped = e.endsSwapped != 0;
  cells[4] = CableEndSignText(r, field, swapped ? e.secondPlace : e.firstPlace,
                              swapped ? e.secondPosition : e.firstPosition, 0);
  cells[5] = CableEndSignTextReversed(r, field, swapped ? e.firstPlace : e.secondPlace,
                                      swapped ? e.firstPosition : e.secondPosition, 0);
  if (e.sign >= 1) cells[6] = CableSignLetter(e.sign, e.signFixed ? 1 : 0);
  if (r.flags & 1) {
    const CableFibreCode code = CableFibreCodeOf(r.optical);
    cells[14] = FibreText(code.fiber, code.wave);
  }
  if (r.flags & 2) cells[15] = JackText(r.end[0]) + " | " + JackText(r.end[1]);
  char maker[64] = "";
  GetManufacturerNameText(CableManufacturer(r), r.typeLevel1, maker, sizeof maker);
  cells[7] = maker;
  cells[8] = std::string(r.groupName, strnlen(r.groupName, sizeof r.groupName));
  cells[9] = std::string(r.typeName, strnlen(r.typeName, sizeof r.typeName));
  if (r.zero78 >= 1 && r.zero78 <= 4) cells[11] = cp1250::FromUtf8(kStates[r.zero78 - 1]);
  char text[48];
  std::snprintf(text, sizeof text, "%s%8.2f m", (r.lengthSource & 1) ? "*" : "",
                (r.lengthSource & 1) ? r.measuredLength : r.length);
  cells[12] = text;
  cells[13] = std::to_string(r.spareCores) + "." + "ér......."_cp.c_str();
  cells[17] = std::to_string(entry.usedCores);
}




// The check state as a square of its colour.
void ChangeStatusIconDraw(const DRAWITEMSTRUCT* item) {
  static const COLORREF kColours[4] = {RGB(192, 192, 192), RGB(0, 164, 0), RGB(200, 0, 0), RGB(230, 180, 0)};
  const int32_t state = TypeChangeStateOf().checkState;
  HBRUSH brush = CreateSolidBrush(kColours[state >= 0 && state <= 3 ? state : 0]);
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
}

void ChangeRowBackground(const DRAWITEMSTRUCT* item, COLORREF back, COLORREF fore) {
  if (item->itemState & ODS_SELECTED) {
    back = RGB(0, 0, 127);
    fore = RGB(255, 255, 255);
  } else if (item->itemState & ODS_FOCUS) {
    back = RGB(127, 127, 127);
    fore = RGB(0, 0, 0);
  }
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(item->hDC, TRANSPARENT);
  SetTextColor(item->hDC, fore);
}

int32_t ChangeListMarkMenu(HWND dialog, bool allMarked, bool selectedUnmarked, bool selectedMarked) {
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING | (allMarked ? MF_GRAYED : 0), kChangeMenuMarkAll,
              "Valamennyi megjelölése végrehajtásra!"_cp.c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING | (selectedUnmarked ? 0 : MF_GRAYED), kChangeMenuMark,
              "A kijelöltek megjelölése végrehajtásra\t  /Dupla, Insert"_cp.c_str());
  AppendMenuA(menu, MF_STRING | (selectedMarked ? 0 : MF_GRAYED), kChangeMenuUnmark,
              "A kijelöltek megjelölésének visszavonása\t  /Dupla, Delete"_cp.c_str());
  POINT at{};
  GetCursorPos(&at);
  const int32_t chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
  return chosen;
}

// The mark of a row centred between left and right: a box, ticked when marked.
void ListMarkBitmapDraw(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, bool ticked) {
  const int32_t x = left + (right - left - 11) / 2, y = top + (bottom - top - 11) / 2;
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  RECT box{x, y, x + 11, y + 11};
  FillRect(dc, &box, white);
  DeleteObject(white);
  MoveToEx(dc, x, y, nullptr);
  LineTo(dc, x + 10, y);
  LineTo(dc, x + 10, y + 10);
  LineTo(dc, x, y + 10);
  LineTo(dc, x, y);
  if (ticked) {
    MoveToEx(dc, x + 2, y + 5, nullptr);
    LineTo(dc, x + 4, y + 8);
    LineTo(dc, x + 9, y + 2);
  }
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

namespace {


// Whether a text takes exactly a name and then a number, so that it can format the
// heading safely.
bool NameNumberFormat(const char* text) {
  const char expected[2] = {'s', 'i'};
  int32_t seen = 0;
  for (const char* p = std::strchr(text, '%'); p; p = std::strchr(p + 2, '%')) {
    if (seen >= 2 || p[1] != expected[seen]) return false;
    ++seen;
  }
  return seen == 2;
}

// The heading of a field's cables: the shell's text when it has a usable one.
const std::string& SeparatorFormat() {
  static std::string format;
  if (format.empty()) {
    char text[73] = "";
    ElSysString(253, text, sizeof text);
    format = NameNumberFormat(text) ? text
                                    : "  --->  A(z) =%s [%i.] mezőhöz rendelt kábelek adatai következnek!!!...."_cp.c_str();
  }
  return format;
}

constexpr int32_t kOpticalMarkColumn = 16;
constexpr uint8_t kOpticalMarkFlags = 0x0B;

void CableChangeListDrawItem(const DRAWITEMSTRUCT* item) {
  DialogState& box = Box();
  if (item->CtlType != ODT_LISTVIEW || item->CtlID != static_cast<UINT>(kList)) return;
  ListColumnWidthsGet(item, &box.record);
  HDC dc = item->hDC;
  RECT band = item->rcItem;
  const LPARAM data = static_cast<LPARAM>(item->itemData);
  const CableChangeEntry* entry = EntryOf(data);
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = RGB(0, 0, 0);
  bool heading = false;
  if (!entry) {
    back = RGB(192, 192, 192);
    fore = RGB(255, 0, 0);
  } else {
    heading = CableEdits().entries[entry->cableIndex].entryState != kEntryCable;
    const bool fine = !entry->mark || (entry->state & 1);
    if (heading) {
      back = RGB(198, 204, 254);
      fore = RGB(255, 0, 0);
    } else if (entry->cableIndex == TypeChangeStateOf().fromDevice) {
      back = fine ? RGB(210, 255, 166) : RGB(255, 210, 166);
    } else if (!fine) {
      back = RGB(255, 230, 186);
    }
  }
  ChangeRowBackground(item, back, fore);
  if (!entry || heading) {
    char text[300] = "";
    if (entry) {
      const int32_t field = CableEdits().entries[entry->cableIndex].fieldIndex + 1;
      std::snprintf(text, sizeof text, SeparatorFormat().c_str(), CableFieldName(field).c_str(), field);
    } else {
      std::snprintf(text, sizeof text, "%s", "Nincs megjeleníthető elem!"_cp.c_str());
    }
    DrawTextA(dc, text, -1, &band, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    return;
  }
  std::string cells[kColumns];
  CableChangeRowTexts(*entry, cells);
  int32_t left = band.left;
  for (int32_t c = 0; c < kColumns; ++c) {
    const int32_t width = box.record.currentWidths[c];
    RECT cell{left, band.top, left + width, band.bottom};
    if (c == 0) {
      ListMarkBitmapDraw(dc, left, band.top, left + width, band.bottom, entry->mark != 0);
    } else if (c == kOpticalMarkColumn) {
      const uint8_t flags = CableEdits().entries[entry->cableIndex].current.flags;
      if ((flags & kOpticalMarkFlags) == kOpticalMarkFlags)
        ListMarkBitmapDraw(dc, left, band.top, left + width, band.bottom, true);
    } else if (!cells[c].empty()) {
      char text[256];
      std::snprintf(text, sizeof text, "%s", cells[c].c_str());
      const int32_t align = box.record.alignment[c];
      const UINT horizontal = align == 1 ? DT_CENTER : align == 2 ? DT_RIGHT : DT_LEFT;
      TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &cell,
                     horizontal | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    left += width;
  }
}

struct CoreBox {
  HWND list = nullptr;
  HWND anchor = nullptr;
  ListControlDesc record{};
  bool recordMade = false;
};
CoreBox& Cores() {
  static CoreBox box;
  return box;
}
constexpr int32_t kCoreList = 22026;
constexpr int32_t kCoreWidths[2] = {52, 124};

void CoreRowDraw(const DRAWITEMSTRUCT* item) {
  CoreBox& box = Cores();
  ListColumnWidthsGet(item, &box.record);
  HDC dc = item->hDC;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  HBRUSH brush = CreateSolidBrush(selected ? RGB(0, 0, 127) : GetSysColor(COLOR_WINDOW));
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
  const LPARAM row = static_cast<LPARAM>(item->itemData);
  if (row < 0 || row >= kTypeChangeCores) return;
  char number[16], name[33] = "";
  std::snprintf(number, sizeof number, "%i.", static_cast<int>(row) + 1);
  std::memcpy(name, CableChangeTo().coreNames[row], 32);
  RECT cell = item->rcItem;
  cell.right = cell.left + box.record.currentWidths[0];
  TextDrawFitted(dc, number, static_cast<int32_t>(std::strlen(number)), sizeof number, &cell,
                 DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  cell.left = cell.right + 4;
  cell.right = item->rcItem.right;
  TextDrawFitted(dc, name, static_cast<int32_t>(std::strlen(name)), sizeof name, &cell,
                 DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void MarksChanged(HWND dialog) {
  ShowCableMaxCores(dialog);
  CheckCableChange(dialog, false);
}

void CableListSetSelectedMarks(bool unmark, HWND dialog) {
  DialogState& box = Box();
  for (int32_t row = -1; (row = ListView_GetNextItem(box.list, row, LVNI_SELECTED)) >= 0;) {
    const LPARAM data = ListRowData(box.list, row);
    if (data >= 0 && static_cast<size_t>(data) < CableChangeList().size())
      CableChangeList()[static_cast<size_t>(data)].mark = unmark ? 0 : 1;
  }
  MarksChanged(dialog);
}

void CableListMarkAll(HWND dialog) {
  bool changed = false;
  for (CableChangeEntry& entry : CableChangeList()) {
    if (!entry.mark) changed = true;
    entry.mark = 1;
  }
  if (changed) MarksChanged(dialog);
}

void CableListToggleMark(HWND dialog) {
  DialogState& box = Box();
  const int32_t row = ListView_GetNextItem(box.list, -1, LVNI_FOCUSED);
  const LPARAM data = row >= 0 ? ListRowData(box.list, row) : -1;
  if (data < 0 || static_cast<size_t>(data) >= CableChangeList().size()) return;
  CableChangeEntry& entry = CableChangeList()[static_cast<size_t>(data)];
  entry.mark = entry.mark ? 0 : 1;
  MarksChanged(dialog);
}

void CableListContextMenu(HWND dialog) {
  DialogState& box = Box();
  bool allMarked = true, selectedUnmarked = false, selectedMarked = false;
  for (const CableChangeEntry& entry : CableChangeList())
    if (!entry.mark) allMarked = false;
  for (int32_t row = -1; (row = ListView_GetNextItem(box.list, row, LVNI_SELECTED)) >= 0;) {
    const CableChangeEntry* entry = EntryOf(ListRowData(box.list, row));
    if (!entry) continue;
    (entry->mark ? selectedMarked : selectedUnmarked) = true;
  }
  const int32_t chosen = ChangeListMarkMenu(dialog, allMarked, selectedUnmarked, selectedMarked);
  if (chosen == kMarkAll) CableListMarkAll(dialog);
  else if (chosen == kMarkSelected) CableListSetSelectedMarks(false, dialog);
  else if (chosen == kUnmarkSelected) CableListSetSelectedMarks(true, dialog);
}

int32_t SelectCableTypeTo(HWND dialog) {
  const CableTypeChangeSide& from = CableChangeFrom();
  TypeChangeState& state = TypeChangeStateOf();
  int32_t mode = state.partNumber == 0 ? 32 : 1056;
  if (state.projectSelect) mode += 2;
  ManufacturerReference maker = from.manufacturer;
  int32_t type = from.typeId, construction = from.constructionId;
  int32_t cores = state.partNumber == 2 ? state.highestSymbol : from.coreCount;
  char typeText[25] = "", constructionText[28] = "";
  static char names[kTypeChangeCores * 32];
  std::memset(names, 0, sizeof names);
  if (!CallCatalogueSelect(dialog, mode, &maker, &type, &construction, &cores, typeText, constructionText, names) ||
      type <= 0)
    return 0;
  ManufacturerReference selected{};
  if (GetSelectedQualifiedDataBase_ManufacturerUnit(dialog, 6, &selected) < 12) return 0;
  CableTypeChangeSide& to = CableChangeTo();
  std::memset(&to, 0, sizeof to);
  to.typeId = static_cast<int16_t>(type);
  to.constructionId = static_cast<int16_t>(construction);
  to.coreCount = cores < 0 ? 0 : (cores > kTypeChangeCores ? kTypeChangeCores : cores);
  to.manufacturer = selected.Name[0] ? selected : maker;
  std::memcpy(to.typeText, typeText, sizeof to.typeText - 1);
  std::memcpy(to.constructionText, constructionText, sizeof to.constructionText - 1);
  to.optical = CatalogueChosenOptical();
  to.opticalFlags = CatalogueChosenIsOptical() ? 1 : 0;
  std::memcpy(to.coreNames, names, sizeof to.coreNames);
  ShowCableTypeTo(dialog);
  CheckCableChange(dialog, true);
  return 1;
}

void OptionsShow(HWND dialog) {
  const TypeChangeState& state = TypeChangeStateOf();
  CheckDlgButton(dialog, kProjectSelect, state.projectSelect ? BST_CHECKED : BST_UNCHECKED);
  CheckRadioButton(dialog, kPartNumber0, kPartNumber2, kPartNumber0 + state.partNumber);
}

void Init(HWND dialog) {
  DialogState& box = Box();
  box.tips = ToolTipList{};
  SetModulRc(ModuleResourceInstance());
  for (int32_t sheet : {4103, 4108}) SetToolTipWindow(&box.tips, dialog, sheet, kSheetTip, 0);
  if (!box.recordMade) {
    box.record = ListCtrlRecordMake("AllCableData", kColumns, 20000, kList, kWidths);
    box.recordMade = true;
  }
  SetDlgSysMenu(dialog);
  ShowCableTypeFrom(dialog);
  ShowCableTypeTo(dialog);
  ShowCableMaxCores(dialog);
  OptionsShow(dialog);
  box.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &box.record, kUserList);
  if (box.list) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT;
    std::string last("Ér"_cp.c_str());
    column.pszText = last.data();
    ListView_SetColumn(box.list, kColumns - 1, &column);
  }
  CableChangeListFill(dialog);
}

bool Notify(HWND dialog, const NMHDR* n) {
  if (n->idFrom != static_cast<UINT_PTR>(kList)) return false;
  DialogState& box = Box();
  if (n->code == LVN_KEYDOWN) {
    const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(n);
    if (ListCtrlSelectAllKey(kList, key, box.list, &box.record, 1)) return true;
    if (key->wVKey == VK_DELETE) CableListSetSelectedMarks(true, dialog);
    else if (key->wVKey == VK_INSERT) CableListSetSelectedMarks(false, dialog);
    return true;
  }
  if (n->code == NM_DBLCLK) CableListToggleMark(dialog);
  else if (n->code == NM_RCLICK) CableListContextMenu(dialog);
  return true;
}

}  // namespace

void CoreNameListFill(HWND list, ListControlDesc* record, int32_t count, int32_t currentRow) {
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = -1;
  for (int32_t i = 0; i < count && i < kTypeChangeCores; ++i) ListCtrlRowAppend(list, record, i);
  if (currentRow >= 0 && currentRow < record->rowCount) {
    record->currentRow = currentRow;
    ListSelectCurrent(list, record);
  }
  ListCtrlSelectionShow(list, record);
}

INT_PTR CALLBACK CableCoresDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  CoreBox& box = Cores();
  switch (message) {
    case WM_INITDIALOG: {
      if (box.anchor) {
        RECT under{};
        GetWindowRect(box.anchor, &under);
        SetWindowPos(dialog, nullptr, under.left, under.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      }
      if (!box.recordMade) {
        box.record = ListCtrlRecordMake("CableCores", 2, 22531, kCoreList, kCoreWidths);
        box.recordMade = true;
      }
      SetDlgSysMenu(dialog);
      box.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &box.record, kUserList);
      CoreNameListFill(box.list, &box.record, CableChangeTo().coreCount, 0);
      return TRUE;
    }
    case WM_DRAWITEM: CoreRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_NOTIFY:
      if (reinterpret_cast<const NMHDR*>(lParam)->code == NM_DBLCLK) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return TRUE;
    case WM_SYSCOMMAND:
      if (wParam == 1006) {
        ListCtrlColumnWidthsSet(box.list, kCoreWidths, 2);
        return TRUE;
      }
      return FALSE;
    case WM_HELP: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL: EndDialog(dialog, LOWORD(wParam)); return TRUE;
        case kHelp: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY: ListCtrlColumnWidthsSave(&box.list, &box.record, kUserList); return FALSE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK CableDataListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&Box().tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == static_cast<UINT>(kStateBox)) ChangeStatusIconDraw(item);
      else if (item->CtlID == static_cast<UINT>(kFromLogo))
        DrawManufacturerLogoButton(dialog, kFromLogo, CableChangeFrom().manufacturer, kCableKind,
                                   CableChangeFrom().typeId);
      else if (item->CtlID == static_cast<UINT>(kToLogo))
        DrawManufacturerLogoButton(dialog, kToLogo, CableChangeTo().manufacturer, kCableKind, CableChangeTo().typeId);
      else CableChangeListDrawItem(item);
      return TRUE;
    }
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam)) ? TRUE : FALSE;
    case WM_SYSCOMMAND:
      if (wParam == 1006) {
        ListCtrlColumnWidthsSet(Box().list, kWidths, kColumns);
        return TRUE;
      }
      return FALSE;
    case WM_HELP: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      TypeChangeState& state = TypeChangeStateOf();
      switch (id) {
        case IDOK: EndDialog(dialog, IDOK); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case kMarkSelected: CableListSetSelectedMarks(false, dialog); return TRUE;
        case kUnmarkSelected: CableListSetSelectedMarks(true, dialog); return TRUE;
        case kPick: SelectCableTypeTo(dialog); return TRUE;
        case kFromSheet:
          GetQualifiedDataBase_Property(dialog, CableChangeFrom().manufacturer, kCableKind, kFromSheet);
          return TRUE;
        case kToSheet:
          GetQualifiedDataBase_Property(dialog, CableChangeTo().manufacturer, kCableKind, kToSheet);
          return TRUE;
        case kCoreListButton:
          Cores().anchor = GetDlgItem(dialog, kCoreListButton);
          DialogBoxParamA(ModuleResourceInstance(), "CableCoreBox", dialog, CableCoresDlgProc, 0);
          return TRUE;
        case kHelp: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
        case kProjectSelect:
          state.projectSelect = state.projectSelect ? 0 : 1;
          OptionsShow(dialog);
          return TRUE;
        default: break;
      }
      if (id >= kPartNumber0 && id <= kPartNumber2 && state.partNumber != id - kPartNumber0) {
        state.partNumber = id - kPartNumber0;
        OptionsShow(dialog);
        ShowCableMaxCores(dialog);
        CableChangeListFill(dialog);
        return TRUE;
      }
      return FALSE;
    }
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&Box().list, &Box().record, kUserList);
      return FALSE;
    default: return FALSE;
  }
}

int32_t AllCableTypeChange(HWND owner, int32_t current) {
  CableCurrentIndex() = current;
  return CableTypeChangeDlg(owner);
}

int32_t& CableCurrentIndex() {
  static int32_t current = -1;
  return current;
}

int32_t CableTypeChangeDlg(HWND owner) {
  const CableEditTable& table = CableEdits();
  const int32_t current = CableCurrentIndex();
  if (!table.loaded || table.entries.empty() || current < 0 || static_cast<size_t>(current) >= table.entries.size() ||
      table.entries[static_cast<size_t>(current)].entryState != kEntryCable)
    return 2;
  TypeChangeReset();
  TypeChangeState& state = TypeChangeStateOf();
  CableSideFromRecord(table.entries[static_cast<size_t>(current)].current, CableChangeFrom());
  state.fromDevice = static_cast<int16_t>(current);
  int32_t projectSelect = 0, partNumber = 1;
  state.projectSelect = 0;
  state.partNumber = 1;
  SettingIntRead(kSettings, "ProjectSelect", &state.projectSelect, &projectSelect, 0, 1);
  SettingIntRead(kSettings, "PartNumber", &state.partNumber, &partNumber, 0, 2);
  state.highestSymbol = 0;
  LoadTargetCableType(owner);
  CollectCablesOfType();
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "AllCableTypeModificBox", owner, CableDataListDlgProc, 0);
  SettingIntWrite(kSettings, "ProjectSelect", projectSelect, state.projectSelect);
  SettingIntWrite(kSettings, "PartNumber", partNumber, state.partNumber);
  if (result == IDOK) {
    CableTypeChangeApply();
    StoreCableTypeChange();
  }
  CableChangeList().clear();
  return static_cast<int32_t>(result);
}

}  // namespace circuit
