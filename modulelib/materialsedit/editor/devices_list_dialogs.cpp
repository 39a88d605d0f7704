// The device and terminal list dialogs and the sort dialog.
#include "devices_list_dialogs.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue_selection.h"
#include "materialsedit/devices_list_edit.h"
#include "materialsedit/devices_lists.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "materialsedit/materials_list_file.h"
#include "materialsedit/materials_list_unit.h"
#include "materialsedit/materials_work_data.h"
#include "moduleentry/catalogue_loaders.h"
#include "moduleentry/list_editors.h"
#include "paths.h"
#include "qualified_db.h"
#include "spin_buttons.h"
#include "stores/places.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace materialsedit {

namespace {

constexpr int kList = 1651;
constexpr int kType = 1690, kData1 = 29548, kData2 = 29549, kData3 = 29550;
constexpr int kQuantity = 29552, kQuantityUp = 29528, kQuantityDown = 29529, kStatus = 10410;
constexpr int kMakerName = 4102, kMakerLogo = 4104, kSheet = 4103, kSheetText = 4105;
constexpr int kPickType = 29547, kPickData = 29551;
constexpr int kOtherName = 1302, kOtherCode = 1221;
constexpr int kOtherQuantity = 1843, kOtherUp = 1844, kOtherDown = 1845, kOtherStatus = 29556;
constexpr int kOtherMakerName = 4107, kOtherLogo = 4109, kOtherSheet = 4108, kOtherSheetText = 4110;
constexpr int kPickMaterial = 1842;
constexpr int kAdd = 29553, kAddOther = 1836, kDelete = 1615, kDeleteAll = 29557, kSort = 10215, kRoom = 1835;
constexpr int kHelp = 2082;
constexpr int32_t kHelpTopic = 103;
constexpr int32_t kRestoreWidths = 1006;
constexpr int32_t kDeleteQuestion = 704, kDeleteAllQuestion = 705;
constexpr int32_t kQuestionIcon = 32, kYesNo = 4;
constexpr int32_t kDeviceKind = 5, kTerminalKind = 7, kMaterialKind = 8;
constexpr int kDeviceColumns = 9, kTerminalColumns = 7;
constexpr char kListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kAccessoryFirst = 2047;

ListControlDesc& DeviceRecord() {
  static const int32_t widths[kDeviceColumns] = {56, 78, 120, 160, 110, 110, 110, 94, 80};
  static ListControlDesc record = ListCtrlRecordMake("SetKeszList", kDeviceColumns, 20461, kList, widths);
  return record;
}

ListControlDesc& TerminalRecord() {
  static const int32_t widths[kTerminalColumns] = {80, 124, 140, 170, 170, 120, 114};
  static ListControlDesc record = ListCtrlRecordMake("SetSorkapList", kTerminalColumns, 20081, kList, widths);
  return record;
}

struct DialogState {
  ListControlDesc record{};   // the working copy of the mode's record
  HWND list = nullptr;
  ToolTipList tips{};
  // The kind whose titles the columns show (-1 none yet) and the kept titles of the
  // device or terminal rows.
  int titleKind = -1;
  bool titlesKept = false;
  char keptTitles[6][18] = {};
  HWND sortList = nullptr;
  bool sortMoved = false;
};
DialogState g_dialog;
// The editor's column titles while the sort dialog shows its own.
DialogState g_sortKept;

DevicesListEditing& E() { return DevicesListEdit(); }
MaterialsWorkData& W() { return MaterialsWork(); }
const MaterialsTexts& T() { return MaterialsWork().texts; }

bool IsOther(const DevicesListItem* item) { return item && ListItemKindOfItem(*item) == ListItemKind::kOther; }

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void ListRefill() {
  ListCtrlRowsReset(g_dialog.list, &g_dialog.record, W().itemCount, E().current);
}

void ColumnTitleSet(int column, const char* text) {
  LVCOLUMNA c{};
  c.mask = LVCF_TEXT;
  c.pszText = const_cast<char*>(text);
  ListView_SetColumn(g_dialog.list, column, &c);
}

// The titles of the columns for the kind of the current row: an other-material row has
// its own, a device or terminal row the titles the list was made with.
void SetItemListColumnTitles() {
  const DevicesListItem* item = CurrentListItem();
  const int kind = IsOther(item) ? 1 : 0;
  if (!g_dialog.list || kind == g_dialog.titleKind) return;
  if (!g_dialog.titlesKept) {
    for (int c = 0; c < 6; ++c) {
      LVCOLUMNA column{};
      column.mask = LVCF_TEXT;
      column.pszText = g_dialog.keptTitles[c];
      column.cchTextMax = sizeof g_dialog.keptTitles[c];
      ListView_GetColumn(g_dialog.list, c, &column);
    }
    g_dialog.titlesKept = true;
  }
  g_dialog.titleKind = kind;
  if (kind == 0) {
    for (int c = 0; c < 6; ++c) ColumnTitleSet(c, g_dialog.keptTitles[c]);
    return;
  }
  const int materialColumn = E().deviceMode ? 5 : 4;
  for (int c = 1; c < 6; ++c) {
    const std::string text = c == 1               ? ModuleString(20041, "Egyéb...")
                             : c == 2             ? std::string()
                             : c == 3             ? ModuleString(20042, "Csoport...")
                             : c == materialColumn ? ModuleString(20043, "Anyag...")
                                                  : std::string(" ");
    ColumnTitleSet(c, text.c_str());
  }
}

void LogoDraw(HWND dialog, int control, const DevicesListItem* item, int kind, bool wanted, int sheet, int sheetText) {
  ManufacturerReference maker{};
  if (item && wanted) maker = item->maker;
  const int drawn = DrawManufacturerLogoButton(dialog, control, maker, kind, item && wanted ? item->number2 : -1);
  Enable(dialog, sheet, drawn != 0 && wanted);
  Enable(dialog, sheetText, drawn != 0 && wanted);
}

// What the dialog shows of the current item and which controls it enables.
void ShowCurrentItem(HWND dialog) {
  const bool writable = DevicesListWritable();
  const int count = W().itemCount;
  const DevicesListItem* item = CurrentListItem();
  const bool other = IsOther(item);
  const bool own = item && !other;
  for (int id : {kDeleteAll, kDelete}) Enable(dialog, id, count > 0 && writable);
  Enable(dialog, kSort, count >= 2 && writable);
  Enable(dialog, kRoom, count < kListItemMost && writable);
  for (int id : {IDOK, kAdd, kAddOther}) Enable(dialog, id, writable);
  for (int id : {kPickType, kPickData, kQuantity, kStatus, kQuantityUp, kQuantityDown}) Enable(dialog, id, own && writable);
  for (int id : {kPickMaterial, kOtherQuantity, kOtherStatus, kOtherUp, kOtherDown}) Enable(dialog, id, other && writable);
  const int makerKind = item && ListItemKindOfItem(*item) == ListItemKind::kTerminal ? kTerminalKind : kDeviceKind;
  if (own) {
    SetDlgItemTextA(dialog, kType, Bounded(item->type, sizeof item->type).c_str());
    const bool device = ListItemKindOfItem(*item) == ListItemKind::kDevice;
    SetDlgItemTextA(dialog, kData1, device ? Bounded(item->data1, sizeof item->data1).c_str() : "");
    SetDlgItemTextA(dialog, kData2, Bounded(item->data2, sizeof item->data2).c_str());
    SetDlgItemTextA(dialog, kData3, device ? Bounded(item->data3, sizeof item->data3).c_str() : "");
    SetDlgItemTextA(dialog, kQuantity, QuantityText(item->quantity, Bounded(item->unit, sizeof item->unit).c_str()).c_str());
    SendDlgItemMessageA(dialog, kStatus, CB_SETCURSEL, item->status, 0);
    char name[64] = "";
    GetManufacturerNameText(item->maker, 1, name, sizeof name);
    SetDlgItemTextA(dialog, kMakerName, name);
  } else {
    for (int id : {kType, kData1, kData2, kData3, kQuantity, kMakerName}) SetDlgItemTextA(dialog, id, "-");
    SendDlgItemMessageA(dialog, kStatus, CB_SETCURSEL, 0, 0);
  }
  LogoDraw(dialog, kMakerLogo, item, makerKind, own, kSheet, kSheetText);
  if (other) {
    SetDlgItemTextA(dialog, kOtherName, Bounded(item->type, 41).c_str());
    SetDlgItemTextA(dialog, kOtherCode, Bounded(item->data2, 41).c_str());
    SetDlgItemTextA(dialog, kOtherQuantity,
                    QuantityText(item->quantity, Bounded(item->unit, sizeof item->unit).c_str()).c_str());
    SendDlgItemMessageA(dialog, kOtherStatus, CB_SETCURSEL, item->status, 0);
    char name[64] = "";
    GetManufacturerNameText(item->maker, 1, name, sizeof name);
    SetDlgItemTextA(dialog, kOtherMakerName, name);
  } else {
    for (int id : {kOtherName, kOtherCode, kOtherQuantity, kOtherMakerName}) SetDlgItemTextA(dialog, id, "-");
    SendDlgItemMessageA(dialog, kOtherStatus, CB_SETCURSEL, 0, 0);
  }
  LogoDraw(dialog, kOtherLogo, item, kMaterialKind, other, kOtherSheet, kOtherSheetText);
  PendingEditsTake();
}

void Refresh(HWND dialog) {
  ShowCurrentItem(dialog);
  ListRefill();
  SetItemListColumnTitles();
}

void RowRedraw() {
  const int32_t row = E().current;
  if (g_dialog.list) SendMessageA(g_dialog.list, LVM_REDRAWITEMS, row, row);
}

std::string DlgText(HWND dialog, int id, int most) {
  char text[64] = "";
  GetDlgItemTextA(dialog, id, text, most + 1);
  return text;
}

// The quantity from the edit of the current item's kind, then the pending status.
void QuantityAndStatusStore(HWND dialog) {
  const DevicesListItem* item = CurrentListItem();
  if (!item) return;
  ItemQuantityStore(QuantityOfText(DlgText(dialog, IsOther(item) ? kOtherQuantity : kQuantity, 20).c_str()));
  ItemStatusStore(E().status);
}

bool Refused() {
  if (DevicesListWritable()) return false;
  MessageBeep(0);
  return true;
}

ManufacturerReference SelectedMaker(HWND dialog, int32_t kind) {
  ManufacturerReference maker{};
  GetSelectedQualifiedDataBase_ManufacturerData(dialog, kind, &maker);
  return maker;
}

void Appended(HWND dialog, const DevicesListItem& item, int32_t kind) {
  DevicesListItem made = item;
  made.maker = SelectedMaker(dialog, kind);
  if (ListItemAppend(dialog, made) < 0) return;
  Refresh(dialog);
}

bool Full(HWND dialog) {
  if (W().itemCount < kListItemMost) return false;
  ListItemAppend(dialog, DevicesListItem{});  // the message of a full list
  return true;
}

void AddOtherMaterialItem(HWND dialog) {
  if (Refused() || Full(dialog)) return;
  int32_t subgroup = -1, material = -1;
  char group[41] = "", name[41] = "", code[16] = "", unit[kCostUnitSize] = "";
  ManufacturerReference maker{};
  if (!SelectMaterialFromCatalogue(dialog, &subgroup, &material, group, name, code, unit, 1, &maker, 34, 0) ||
      material <= 0)
    return;
  QuantityAndStatusStore(dialog);
  Appended(dialog, NewOtherItem(name, code, subgroup, material, unit), kMaterialKind);
}

void AddDeviceItem(HWND dialog) {
  if (Refused() || Full(dialog)) return;
  int32_t type = -1, data = -1;
  char typeText[37] = "", b[21] = "", c[21] = "", d[21] = "";
  if (!CatalogueDeviceTypeSelect(dialog, &type, &data, typeText, b, c, d, nullptr)) return;
  QuantityAndStatusStore(dialog);
  Appended(dialog, NewDeviceItem(W().itemCount + 1, typeText, b, c, d, type, data), kDeviceKind);
}

void AddTerminalItem(HWND dialog) {
  if (Refused() || Full(dialog)) return;
  int32_t a = -1, b = -1;
  char typeText[21] = "", data[21] = "", maker[24] = "";
  if (!CatalogueTerminalTypeSelect(dialog, &a, &b, typeText, data, maker) || b <= 0) return;
  QuantityAndStatusStore(dialog);
  Appended(dialog, NewTerminalItem(typeText, data, a, b), kTerminalKind);
}

void DeleteCurrentItem(HWND dialog, bool ask) {
  if (ask && VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kDeleteQuestion, "", kQuestionIcon, kYesNo) != IDYES)
    return;
  CurrentItemRemove();
  Refresh(dialog);
}

void DeleteAllItems(HWND dialog) {
  if (Refused()) return;
  if (VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kDeleteAllQuestion, "", kQuestionIcon, kYesNo) != IDYES)
    return;
  AllItemsRemove();
  Refresh(dialog);
}

// The item's catalogue references in the manufacturer reference's name, 24 characters.
void MakerName(const DevicesListItem& item, char (&name)[24]) {
  std::memset(name, 0, sizeof name);
  std::memcpy(name, item.maker.Name, strnlen(item.maker.Name, sizeof name - 1));
}

void PickDeviceType(HWND dialog) {
  DevicesListItem* item = CurrentListItem();
  if (Refused() || !item || IsOther(item)) return;
  DevicesListEditing& e = E();
  int32_t type = e.number1, data = e.number2;
  char typeText[37] = "", b[21] = "", c[21] = "", d[21] = "", maker[24];
  MakerName(*item, maker);
  if (!CatalogueDeviceTypeSelect(dialog, &type, &data, typeText, b, c, d, maker)) return;
  SetDlgItemTextA(dialog, kType, typeText);
  SetDlgItemTextA(dialog, kData1, b);
  SetDlgItemTextA(dialog, kData2, c);
  SetDlgItemTextA(dialog, kData3, d);
  e.number1 = type;
  e.number2 = data;
  e.devicePicked = 1;
}

void PickDeviceData(HWND dialog) {
  DevicesListItem* item = CurrentListItem();
  if (Refused() || !item || IsOther(item)) return;
  DevicesListEditing& e = E();
  int32_t data = e.number2;
  char b[21] = "", c[21] = "", d[21] = "", maker[24];
  MakerName(*item, maker);
  if (!CatalogueDeviceDataSelect(dialog, e.number1, &data, b, c, d, maker)) return;
  SetDlgItemTextA(dialog, kData1, b);
  SetDlgItemTextA(dialog, kData2, c);
  SetDlgItemTextA(dialog, kData3, d);
  e.number2 = data;
  e.devicePicked = 1;
}

void PickTerminalType(HWND dialog) {
  DevicesListItem* item = CurrentListItem();
  if (Refused() || !item || ListItemKindOfItem(*item) != ListItemKind::kTerminal) return;
  DevicesListEditing& e = E();
  int32_t a = e.number1, b = e.number2;
  char typeText[21] = "", data[21] = "", maker[24];
  MakerName(*item, maker);
  if (!CatalogueTerminalTypeSelect(dialog, &a, &b, typeText, data, maker)) return;
  SetDlgItemTextA(dialog, kType, typeText);
  SetDlgItemTextA(dialog, kData2, data);
  e.number1 = a;
  e.number2 = b;
  e.terminalPicked = 1;
}

void PickMaterial(HWND dialog) {
  DevicesListItem* item = CurrentListItem();
  if (Refused() || !IsOther(item)) return;
  DevicesListEditing& e = E();
  int32_t subgroup = -1, material = e.number2;
  char group[41] = "", name[41] = "", code[16] = "", unit[kCostUnitSize] = "";
  ManufacturerReference maker = item->maker;
  if (!SelectMaterialFromCatalogue(dialog, &subgroup, &material, group, name, code, unit, 1, &maker, 34, 0)) return;
  SetDlgItemTextA(dialog, kOtherName, name);
  SetDlgItemTextA(dialog, kOtherCode, code);
  e.number2 = material;
  std::snprintf(e.unit, sizeof e.unit, "%s", unit);
  e.materialPicked = 1;
}

// The picked texts and numbers into the current item; true when it changed.
bool StoreOtherItemEdits(HWND dialog) {
  DevicesListItem* item = CurrentListItem();
  DevicesListEditing& e = E();
  if (!IsOther(item) || !e.materialPicked) return false;
  const DevicesListItem before = *item;
  std::memset(item->type, 0, 58);
  const std::string name = DlgText(dialog, kOtherName, 40), code = DlgText(dialog, kOtherCode, 40);
  std::memcpy(item->type, name.data(), name.size());
  std::memset(item->data2, 0, 42);
  std::memcpy(item->data2, code.data(), code.size());
  item->number2 = static_cast<int16_t>(e.number2 > 0 ? e.number2 : 0);
  item->maker = SelectedMaker(dialog, kMaterialKind);
  std::memcpy(item->unit, e.unit, sizeof item->unit);
  const bool changed = std::memcmp(&before, item, sizeof before) != 0;
  if (changed) W().itemsModified = 1;
  return changed;
}

bool StoreCatalogueItemEdits(HWND dialog, bool terminal) {
  DevicesListItem* item = CurrentListItem();
  DevicesListEditing& e = E();
  if (!item || IsOther(item) || !(terminal ? e.terminalPicked : e.devicePicked)) return false;
  const DevicesListItem before = *item;
  const std::string type = DlgText(dialog, kType, terminal ? 20 : 36);
  std::memset(item->type, 0, sizeof item->type);
  std::memcpy(item->type, type.data(), type.size());
  auto put = [&](char (&field)[21], int id) {
    const std::string text = DlgText(dialog, id, 20);
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text.data(), text.size());
  };
  put(item->data2, kData2);
  if (terminal) {
    std::memset(item->data1, 0, sizeof item->data1);
    std::memset(item->data3, 0, sizeof item->data3);
  } else {
    put(item->data1, kData1);
    put(item->data3, kData3);
  }
  item->number1 = static_cast<int16_t>(e.number1 > 0 ? e.number1 : 0);
  item->number2 = static_cast<int16_t>(e.number2 > 0 ? e.number2 : 0);
  if (e.number1 > 0) item->maker = SelectedMaker(dialog, terminal ? kTerminalKind : kDeviceKind);
  const bool changed = std::memcmp(&before, item, sizeof before) != 0;
  if (changed) W().itemsModified = 1;
  return changed;
}

void QuantitySpin(HWND dialog, int edit, bool up) {
  const std::string text = QuantityStepped(DlgText(dialog, edit, 20).c_str(), up, E().unit);
  if (!text.empty()) SetDlgItemTextA(dialog, edit, text.c_str());
}

void StatusChosen(HWND dialog, int combo) {
  const LRESULT chosen = SendDlgItemMessageA(dialog, combo, CB_GETCURSEL, 0, 0);
  if (chosen < 0 || chosen >= kItemStatusCount) {
    MessageBeep(0);
    return;
  }
  E().status = static_cast<uint8_t>(chosen);
  if (ItemStatusStore(E().status)) RowRedraw();
}

int StatusColumn() { return E().deviceMode ? 7 : 5; }
int QuantityColumn() { return E().deviceMode ? 8 : 6; }

int32_t StatusEditorRun(HWND dialog) {
  const MaterialsTexts& t = T();
  int32_t move = 0;
  const uint8_t chosen =
      ListCtrlComboEditorRun(dialog, g_dialog.list, &g_dialog.record, StatusColumn(), E().status, t.statusLong[0],
                             t.statusLong[1], t.statusLong[2], t.statusLong[3], t.statusLong[4], &move);
  if (chosen >= kItemStatusCount) return move;
  const DevicesListItem* item = CurrentListItem();
  const int combo = IsOther(item) ? kOtherStatus : kStatus;
  SendDlgItemMessageA(dialog, combo, CB_SETCURSEL, chosen, 0);
  StatusChosen(dialog, combo);
  return move;
}

int32_t QuantityEditorRun(HWND dialog) {
  const DevicesListItem* item = CurrentListItem();
  if (!item) return 0;
  const int edit = IsOther(item) ? kOtherQuantity : kQuantity;
  char text[21] = "";
  GetDlgItemTextA(dialog, edit, text, sizeof text);
  int32_t move = 0;
  ListCtrlTextEditorRun(dialog, g_dialog.list, &g_dialog.record, QuantityColumn(), text, sizeof text, edit, 1, nullptr,
                        &move);
  if (ItemQuantityStore(QuantityOfText(text))) RowRedraw();
  return move;
}

// An editor ended by an arrow key is opened again on the row that key selects; the mark
// stays only while that key is on its way to the list, so a row chosen any other way opens
// no editor.
void InPlaceEditorRun(HWND dialog, int editor) {
  const int32_t move = editor == 1 ? StatusEditorRun(dialog) : QuantityEditorRun(dialog);
  E().lastEditor = move != 0 ? editor : 0;
}

void RowSelected(HWND dialog, intptr_t row) {
  const int editor = E().lastEditor;
  E().lastEditor = 0;
  const int32_t r = static_cast<int32_t>(row);
  if (r < 0 || r >= W().itemCount) {
    MessageBeep(0);
    return;
  }
  if (r == E().current) return;
  QuantityAndStatusStore(dialog);
  E().current = r;
  SetItemListColumnTitles();
  ShowCurrentItem(dialog);
  if (editor != 0) InPlaceEditorRun(dialog, editor);
}

// The column of the cursor in the list, -1 outside.
int CursorColumn() {
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(g_dialog.list, &at);
  int left = 0;
  for (int column = 0; column < g_dialog.record.columnCount; ++column) {
    const int width = static_cast<int>(SendMessageA(g_dialog.list, LVM_GETCOLUMNWIDTH, column, 0));
    if (at.x >= left && at.x < left + width) return column;
    left += width;
  }
  return -1;
}

void RowDoubleClicked(HWND dialog) {
  const DevicesListItem* item = CurrentListItem();
  if (!item) return;
  const int column = CursorColumn();
  const bool other = IsOther(item);
  if (column == StatusColumn()) return InPlaceEditorRun(dialog, 1);
  if (column == QuantityColumn()) return InPlaceEditorRun(dialog, 2);
  int command = 0;
  if (E().deviceMode) {
    if (other && column >= 1 && column <= 6) command = kPickMaterial;
    else if (!other && column >= 1 && column <= 3) command = kPickType;
    else if (!other && column >= 4 && column <= 6) command = kPickData;
  } else if (column >= 1 && column <= 4) {
    command = other ? kPickMaterial : kPickType;
  }
  if (command) PostMessageA(dialog, WM_COMMAND, command, 0);
}

void InsertKey(HWND dialog) {
  const DevicesListItem* item = CurrentListItem();
  if (!item || !DevicesListWritable()) {
    MessageBeep(0);
    return;
  }
  const int32_t after = E().current;
  const int32_t before = W().itemCount;
  if (IsOther(item)) AddOtherMaterialItem(dialog);
  else if (E().deviceMode) AddDeviceItem(dialog);
  else AddTerminalItem(dialog);
  if (W().itemCount == before) return;
  if (MoveCurrentItem(after + 1)) Refresh(dialog);
}

void DeleteKey(HWND dialog) {
  if (!CurrentListItem() || !DevicesListWritable()) {
    MessageBeep(0);
    return;
  }
  DeleteCurrentItem(dialog, false);
}

void SortItems(HWND dialog) {
  if (Refused()) return;
  std::vector<DevicesListItem> kept(W().items, W().items + W().itemCount);
  const int32_t current = E().current;
  const int32_t modified = W().itemsModified;
  g_dialog.sortMoved = false;
  const INT_PTR ended = DialogBoxParamA(ModuleResourceInstance(), "KeszulekListaRendez", dialog, ItemSortDlgProc, 0);
  if (ended == 1 && g_dialog.sortMoved) {
    W().itemsModified = 1;
  } else {
    std::memcpy(W().items, kept.data(), kept.size() * sizeof(DevicesListItem));
    E().current = current;
    W().itemsModified = modified;
  }
  Refresh(dialog);
}

void Help() {
  char help[260] = "";
  SetSystemHelpName("Material", help, sizeof help);
  HtmlHelpA(GetDesktopWindow(), help, HH_HELP_CONTEXT, kHelpTopic);
}

void InitDialog(HWND dialog, LPARAM title, bool deviceMode) {
  if (title) SetWindowTextA(dialog, reinterpret_cast<const char*>(title));
  for (int id : {kQuantity, kOtherQuantity}) SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, 20, 0);
  for (int combo : {kStatus, kOtherStatus}) {
    SendDlgItemMessageA(dialog, combo, CB_RESETCONTENT, 0, 0);
    for (const char* text : T().statusLong) SendDlgItemMessageA(dialog, combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  ListControlDesc& source = deviceMode ? DeviceRecord() : TerminalRecord();
  g_dialog.record = source;
  E().deviceMode = deviceMode ? 1 : 0;
  g_dialog.titleKind = -1;
  g_dialog.titlesKept = false;
  SetDlgSysMenu(dialog);
  E().current = 0;
  g_dialog.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_dialog.record, kListIni);
  ShowCurrentItem(dialog);
  ListRefill();
  SetItemListColumnTitles();
  SetModulRc(ModuleResourceInstance());
  g_dialog.tips = ToolTipList{};
  // The material pick's tip is the module's text, the others the electrical shell's.
  SetToolTipWindow(&g_dialog.tips, dialog, kPickMaterial, 15010, 0);
  SetToolTipWindow(&g_dialog.tips, dialog, kPickType, deviceMode ? 15011 : 15009, 1);
  if (deviceMode) SetToolTipWindow(&g_dialog.tips, dialog, kPickData, 15012, 1);
  SetToolTipWindow(&g_dialog.tips, dialog, kSheet, 1673, 1);
  SetToolTipWindow(&g_dialog.tips, dialog, kOtherSheet, 1673, 1);
}

bool Command(HWND dialog, WPARAM wParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  const DevicesListItem* item = CurrentListItem();
  switch (id) {
    case IDOK:
      QuantityAndStatusStore(dialog);
      ListCtrlColumnWidthsSave(&g_dialog.list, &g_dialog.record, kListIni);
      EndDialog(dialog, 1);
      return true;
    case IDCANCEL:
      ListCtrlColumnWidthsSave(&g_dialog.list, &g_dialog.record, kListIni);
      EndDialog(dialog, 0);
      return true;
    case kDelete:
      if (!Refused()) DeleteCurrentItem(dialog, true);
      return true;
    case kAddOther: AddOtherMaterialItem(dialog); return true;
    case kAdd:
      if (E().deviceMode) AddDeviceItem(dialog);
      else AddTerminalItem(dialog);
      return true;
    case kPickMaterial:
      PickMaterial(dialog);
      if (StoreOtherItemEdits(dialog)) RowRedraw();
      return true;
    case kPickType:
      if (E().deviceMode) PickDeviceType(dialog);
      else PickTerminalType(dialog);
      if (StoreCatalogueItemEdits(dialog, !E().deviceMode)) RowRedraw();
      return true;
    case kPickData:
      if (!E().deviceMode) return true;
      PickDeviceData(dialog);
      if (StoreCatalogueItemEdits(dialog, false)) RowRedraw();
      return true;
    case kQuantity:
    case kOtherQuantity:
      if (code == EN_CHANGE && item && IsOther(item) == (id == kOtherQuantity) &&
          ItemQuantityStore(QuantityOfText(DlgText(dialog, id, 20).c_str())))
        RowRedraw();
      return true;
    case kQuantityUp:
    case kQuantityDown:
      if (item && !IsOther(item)) QuantitySpin(dialog, kQuantity, id == kQuantityUp);
      return true;
    case kOtherUp:
    case kOtherDown:
      if (IsOther(item)) QuantitySpin(dialog, kOtherQuantity, id == kOtherUp);
      return true;
    case kStatus:
    case kOtherStatus:
      if (code == CBN_SELCHANGE) StatusChosen(dialog, id);
      return true;
    case kSheet:
    case kOtherSheet:
      if (item && IsOther(item) == (id == kOtherSheet))
        GetQualifiedDataBase_Property(dialog, item->maker, id == kSheet ? kDeviceKind : kMaterialKind, id);
      return true;
    case kDeleteAll: DeleteAllItems(dialog); return true;
    case kSort: SortItems(dialog); return true;
    case kHelp: Help(); return true;
    default: return false;
  }
}

INT_PTR DrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (!item) return FALSE;
  switch (static_cast<int>(item->CtlID)) {
    case kQuantityUp:
    case kOtherUp: CheckIncrementButton(item, 1, dialog); return TRUE;
    case kQuantityDown:
    case kOtherDown: CheckIncrementButton(item, 2, dialog); return TRUE;
    case kList: DrawDevicesListRow(item); return TRUE;
    case kMakerLogo:
    case kOtherLogo: {
      const DevicesListItem* current = CurrentListItem();
      const bool other = IsOther(current);
      const bool wanted = static_cast<int>(item->CtlID) == kMakerLogo ? current && !other : other;
      const int kind = static_cast<int>(item->CtlID) == kOtherLogo ? kMaterialKind
                       : current && ListItemKindOfItem(*current) == ListItemKind::kTerminal ? kTerminalKind
                                                                                           : kDeviceKind;
      ManufacturerReference maker{};
      if (wanted) maker = current->maker;
      DrawManufacturerLogoButton(dialog, static_cast<int>(item->CtlID), maker, kind, wanted ? current->number2 : -1);
      return TRUE;
    }
    default: return FALSE;
  }
}

void Selected(HWND dialog, intptr_t row) { RowSelected(dialog, row); }
void Removed(HWND dialog) { DeleteKey(dialog); }
void Inserted(HWND dialog) { InsertKey(dialog); }
void DoubleClicked(HWND dialog) { RowDoubleClicked(dialog); }

INT_PTR ListDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool deviceMode) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog, lParam, deviceMode); return TRUE;
    case WM_COMMAND: return Command(dialog, wParam) ? TRUE : FALSE;
    case WM_NOTIFY:
      ListControlNotify(dialog, kList, reinterpret_cast<const NMHDR*>(lParam), &g_dialog.record, Selected, Removed,
                        Inserted, DoubleClicked, nullptr, DevicesListWritable() ? 1 : 0);
      return TRUE;
    case WM_DRAWITEM: return DrawItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 1, &drop)) return FALSE;
      // Let go outside the rows, the current item goes without a question.
      if (drop < 0) CurrentItemRemove();
      else MoveCurrentItem(drop);
      Refresh(dialog);
      return TRUE;
    }
    case WM_HELP: Help(); return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kRestoreWidths || wParam == static_cast<WPARAM>(kRestoreWidths)) {
        ListCtrlColumnWidthsSet(g_dialog.list, g_dialog.record.storedWidths, g_dialog.record.columnCount);
        return TRUE;
      }
      return FALSE;
    case WM_SETCURSOR: CallToolTipWindow(&g_dialog.tips, dialog, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&g_dialog.tips, dialog); return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_dialog.tips, dialog);
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return FALSE;
    case WM_DESTROY:
      DestroyToolTipWindow(&g_dialog.tips, dialog);
      if (g_dialog.list) ListCtrlColumnWidthsSave(&g_dialog.list, &g_dialog.record, kListIni);
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      return FALSE;
    default: return FALSE;
  }
}

// The row colours: the selected and focused rows, else by the item's origin and kind,
// light red over all for an item without its catalogue record.
void RowColours(const DRAWITEMSTRUCT* row, const DevicesListItem& item, COLORREF& text, COLORREF& back) {
  text = RGB(0, 0, 0);
  if (row->itemState & ODS_SELECTED) {
    text = RGB(255, 255, 255);
    back = 0x7F0000;
    return;
  }
  if (row->itemState & ODS_FOCUS) {
    back = 0x7F7F7F;
    return;
  }
  back = item.origin == 0   ? (IsOther(&item) ? 0xFFD6D6 : 0xD6FFD6)
         : item.origin == 2 ? 0xECECE0
                            : GetSysColor(COLOR_WINDOW);
  if (item.number2 <= 0) back = 0x8080FF;
}

std::string Cell(const DevicesListItem& item, int index, int column, bool deviceMode) {
  const bool other = IsOther(&item);
  const ListItemKind kind = ListItemKindOfItem(item);
  char text[64] = "";
  switch (column) {
    case 0: std::snprintf(text, sizeof text, "%i.", index + 1); return text;
    case 1: {
      std::string mark = Bounded(item.kindMark, sizeof item.kindMark);
      if (kind == ListItemKind::kTerminal && (item.number1 > kAccessoryFirst || item.number2 > kAccessoryFirst))
        mark += "-tartozék";
      return mark;
    }
    case 3: return other ? Bounded(item.type, 41) : Bounded(item.type, sizeof item.type);
    default: break;
  }
  if (deviceMode) {
    switch (column) {
      case 4: return other ? "" : Bounded(item.data1, sizeof item.data1);
      case 5: return other ? Bounded(item.data2, 41) : Bounded(item.data2, sizeof item.data2);
      case 6: return other ? "" : Bounded(item.data3, sizeof item.data3);
      case 7: return T().statusShort[item.status < kItemStatusCount ? item.status : 0];
      case 8: return QuantityText(item.quantity, Bounded(item.unit, sizeof item.unit).c_str());
      default: return "";
    }
  }
  switch (column) {
    case 4: return other ? Bounded(item.data2, 41) : Bounded(item.data2, sizeof item.data2);
    case 5: return T().statusShort[item.status < kItemStatusCount ? item.status : 0];
    case 6: return QuantityText(item.quantity, Bounded(item.unit, sizeof item.unit).c_str());
    default: return "";
  }
}

}  // namespace

void DrawDevicesListRow(const DRAWITEMSTRUCT* row) {
  if (!row || static_cast<int>(row->CtlID) != g_dialog.record.controlId) return;
  HDC dc = row->hDC;
  RECT rect = row->rcItem;
  const int index = static_cast<int>(row->itemData);
  const ListControlDesc& record = g_dialog.record;
  if (index == LIST_MODULE_PLACEHOLDER_ROW || index < 0 || index >= W().itemCount) {
    HBRUSH grey = CreateSolidBrush(0xC0C0C0);
    FillRect(dc, &rect, grey);
    DeleteObject(grey);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0x0000FF);
    char text[sizeof T().emptyList];
    std::snprintf(text, sizeof text, "%s", T().emptyList);
    RECT cell = rect;
    cell.left += 4;
    TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  const DevicesListItem& item = W().items[index];
  COLORREF text = 0, back = 0;
  RowColours(row, item, text, back);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  const bool deviceMode = record.columnCount == kDeviceColumns;
  int left = rect.left;
  for (int column = 0; column < record.columnCount; ++column) {
    const int width = static_cast<int>(SendMessageA(row->hwndItem, LVM_GETCOLUMNWIDTH, column, 0));
    RECT cell{left + 2, rect.top, left + width - 2, rect.bottom};
    left += width;
    if (column == 2) {
      // The maker's name, and at the cell's right the type number (of an other item the
      // material number).
      char number[16];
      std::snprintf(number, sizeof number, "%i", static_cast<int>(IsOther(&item) ? item.number2 : item.number1));
      RECT numberCell = cell;
      TextDrawFitted(dc, number, static_cast<int32_t>(std::strlen(number)), sizeof number, &numberCell,
                     DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
      RECT name = cell;
      name.right -= 6 * static_cast<LONG>(std::strlen(number)) + 4;
      ListCtrlManufacturerCellDraw(dc, &name, item.maker, 1);
      continue;
    }
    std::string value = Cell(item, index, column, deviceMode);
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%s", value.c_str());
    const UINT align = column == (deviceMode ? 8 : 6) ? DT_RIGHT : DT_LEFT;
    TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &cell,
                   align | DT_VCENTER | DT_SINGLELINE);
  }
}

INT_PTR CALLBACK DevicesListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ListDialog(dialog, message, wParam, lParam, true);
}

INT_PTR CALLBACK TerminalsListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ListDialog(dialog, message, wParam, lParam, false);
}

INT_PTR CALLBACK ItemSortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(dialog);
      g_dialog.sortList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_dialog.record, kListIni);
      std::swap(g_dialog.list, g_dialog.sortList);
      g_sortKept = g_dialog;
      g_dialog.titleKind = -1;
      g_dialog.titlesKept = false;
      ListRefill();
      SetItemListColumnTitles();
      return TRUE;
    case WM_DRAWITEM: DrawDevicesListRow(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int>(n->idFrom) != kList) return FALSE;
      if (n->code == NM_DBLCLK) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      if (n->code == LVN_BEGINDRAG || n->code == LVN_BEGINRDRAG) {
        ListDragBegin(dialog, n->hwndFrom);
        return TRUE;
      }
      if (n->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
        // A row chosen: the current item moves there and stays current.
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED) &&
            change->iItem != E().current && MoveCurrentItem(change->iItem)) {
          g_dialog.sortMoved = true;
          ListRefill();
        }
      }
      return TRUE;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 0, &drop)) return FALSE;
      // Let go on a row after the first, the current item goes there; on the first row
      // or outside the rows nothing moves.
      if (drop > 0 && MoveCurrentItem(drop)) {
        g_dialog.sortMoved = true;
        ListRefill();
      }
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) return FALSE;
      ListCtrlColumnWidthsSave(&g_dialog.list, &g_dialog.record, kListIni);
      std::swap(g_dialog.list, g_dialog.sortList);
      // The editor's list shows the titles it showed before.
      g_dialog.titleKind = g_sortKept.titleKind;
      g_dialog.titlesKept = g_sortKept.titlesKept;
      std::memcpy(g_dialog.keptTitles, g_sortKept.keptTitles, sizeof g_dialog.keptTitles);
      EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kRestoreWidths || wParam == static_cast<WPARAM>(kRestoreWidths)) {
        ListCtrlColumnWidthsSet(g_dialog.list, g_dialog.record.storedWidths, g_dialog.record.columnCount);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

namespace {

// Where an opener's list lives: a facility list file under its name and extension, or
// one of the current place's lists in the field's materials list unit.
struct ListSource {
  const char* extension;   // null for a place list
  std::string name;
  int placeKind = 0;
};

ListSource FacilityList(const char (&name)[21], const char* extension) {
  return {extension, Bounded(name, sizeof name), 0};
}

void SourceLoad(const ListSource& source) {
  if (source.extension) ReadDevicesListFile(source.name.c_str(), source.extension);
  else PlaceDevicesListLoad(source.placeKind);
}

void SourceSave(const ListSource& source) {
  if (source.extension) WriteDevicesListFile(source.name.c_str(), source.extension);
  else PlaceDevicesListSave(source.placeKind);
}

// The list loaded into the item table, its dialog run with the title, and on OK the list
// written back.
int ListEdit(HWND owner, const ListSource& source, const std::string& title, bool deviceMode) {
  SourceLoad(source);
  const INT_PTR ended = DialogBoxParamA(ModuleResourceInstance(), deviceMode ? "KeszulekListaBox" : "SorkapocsListaBox",
                                        owner, deviceMode ? DevicesListDlgProc : TerminalsListDlgProc,
                                        reinterpret_cast<LPARAM>(title.c_str()));
  if (ended != 1) return 0;
  SourceSave(source);
  return 1;
}

// A place's lists open only when the field's places were prepared for the lists and the
// current place is selected in them or exists.
bool CurrentPlaceListsOpen() {
  const MaterialsListUnitState& u = MaterialsListUnit();
  const PlaceStore& places = Places();
  const int32_t index = u.currentPlaceIndex;
  if (u.placeCount < 1 || index < 0 || index >= places.count || index >= kListStatePlaces) return false;
  return u.state.selected[index] != 0 || places.records[static_cast<size_t>(index)].order > 0;
}

std::string PlaceTitle(const char* placeName, int32_t listText) {
  char place[64] = "";
  ElSysString(157, place, sizeof place);
  char named[64];
  std::snprintf(named, sizeof named, " +%s  ", placeName ? placeName : "");
  return std::string(place) + named + ModuleString(listText, "");
}

}  // namespace

int EditFacilityDevicesList(HWND owner) {
  return ListEdit(owner, FacilityList(MaterialsList().list.deviceListName, ".Kes"), ModuleString(723, ""), true);
}

int EditOtherMaterialsList(HWND owner) {
  return ListEdit(owner, FacilityList(MaterialsList().list.otherListName, ".Mis"), ModuleString(726, ""), true);
}

int EditPlaceDevicesList(HWND owner, const char* placeName) {
  if (!CurrentPlaceListsOpen()) return 0;
  return ListEdit(owner, {nullptr, "", 0}, PlaceTitle(placeName, 724), true);
}

int EditPlaceTerminalsList(HWND owner, const char* placeName) {
  if (!CurrentPlaceListsOpen()) return 0;
  return ListEdit(owner, {nullptr, "", 1}, PlaceTitle(placeName, 725), false);
}

}  // namespace materialsedit
