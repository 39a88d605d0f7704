// The mounting place's materials dialog: the list of the place's entries, the detail
// groups of a cabinet and of an other material, and the row operations on the buffer.
#include "cableentry/place_materials_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/segment_readers.h"
#include "list_control.h"
#include "moduleentry/catalogue_loaders.h"
#include "moduleentry/list_editors.h"
#include "numeric_fields.h"
#include "paths.h"
#include "qualified_db.h"
#include "spin_buttons.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "symbols/symbol_place.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace cableentry {

namespace {

constexpr int kList = 1828;
constexpr int kAddCabinet = 1515, kAddOther = 1315, kInsertCabinet = 1616, kInsertOther = 1614;
constexpr int kDelete = 1615, kClear = 10205, kSort = 10215;
constexpr int kChangeCabinet = 1634, kCabinetType = 1690, kCabinetNumber = 1313, kCabinetQuantity = 29552;
constexpr int kCabinetStatus = 10410, kCabinetMaker = 4102, kCabinetLogo = 4104, kCabinetSheet = 4103;
constexpr int kCabinetSheetText = 4105, kCabinetUp = 29528, kCabinetDown = 29529;
constexpr int kChangeOther = 1836, kOtherGroup = 1302, kOtherName = 1308, kOtherNumber = 1221;
constexpr int kOtherQuantity = 1843, kOtherStatus = 29556, kOtherMaker = 4107, kOtherLogo = 4109;
constexpr int kOtherSheet = 4108, kOtherSheetText = 4110, kOtherUp = 1844, kOtherDown = 1845;
constexpr int kHelp = 2082;
constexpr int32_t kHelpTopic = 112;
constexpr int32_t kCabinetMakerKind = 4, kMaterialMakerKind = 8;
constexpr int32_t kStopIcon = 16, kYesNo = 4;
constexpr int kCabinetCatalogueUnit = 7;
constexpr char kDataFolder[] = "TarvoWin32\\Data\\";
constexpr int kColumns = 8;
constexpr int32_t kTitles = 20501;
// The module library's 15013 is the plan copy's text: the cabinet pick's tip has its own id.
constexpr int32_t kCabinetPickTip = 20509;
constexpr char kListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kFullMessageUtf8[] = "Túl sok anyag van már megadva a szereléshelyhez!\nNem lehet újat megadni!";

struct Page {
  ListControlDesc record{};
  HWND list = nullptr;
  ToolTipList tips{};
  int titledKind = -1;
};
Page g_page;

// The dialog's own texts, written here in UTF-8, as the window functions take them.
std::string Cp(const std::string& utf8) { return cp1250::FromUtf8(utf8); }

FieldMaterialList* List() { return FieldMaterials().list; }
int Count() { return List() ? List()->count : 0; }
int Selected() { return g_page.record.currentRow; }
FieldMaterialEntry* SelectedEntry() {
  const int row = Selected();
  return row >= 0 && row < Count() ? &List()->entries[row] : nullptr;
}
bool IsCabinet(const FieldMaterialEntry* e) { return e && e->kind == 1; }
void Changed() { FieldMaterials().changed = 1; }
void Beep() { MessageBeep(0); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

bool Writable() {
  const Ell* ell = ModuleEll();
  return ell && ell->ProjectWritable != 0;
}
bool Refused() {
  if (Writable()) return false;
  Beep();
  return true;
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }
template <size_t N> void Put(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  std::memcpy(field, text, strnlen(text, N - 1));
}

ListControlDesc& Record() {
  static const int32_t widths[kColumns] = {40, 104, 96, 128, 128, 76, 80, 92};
  static ListControlDesc record = [] {
    ListControlDesc r = ListCtrlRecordMake("MaterialsListE", kColumns, kTitles, kList, widths);
    r.alignment[7] = 0;
    return r;
  }();
  return record;
}

void RowsRebuild() { ListCtrlRowsReset(g_page.list, &g_page.record, Count(), Selected() < 0 ? 0 : Selected()); }
void RowRedraw() {
  if (g_page.list) SendMessageA(g_page.list, LVM_REDRAWITEMS, Selected(), Selected());
}

void ColumnTitle(HWND list, int column, const std::string& text) {
  LVCOLUMNA c{};
  c.mask = LVCF_TEXT;
  c.pszText = const_cast<char*>(text.c_str());
  ListView_SetColumn(list, column, &c);
}

// Columns 3 and 4 name a cabinet's type, or an other material's group and name.
void ColumnTitlesOn(HWND list) {
  const bool cabinet = IsCabinet(SelectedEntry());
  ColumnTitle(list, 3, Cp(cabinet ? "Szekrény" : "Csoport"));
  ColumnTitle(list, 4, cabinet ? "-" : "Anyag");
}

void MaterialColumnTitlesSet() {
  const int kind = IsCabinet(SelectedEntry()) ? 1 : 0;
  if (!g_page.list || kind == g_page.titledKind) return;
  g_page.titledKind = kind;
  ColumnTitlesOn(g_page.list);
}

double QuantityOf(HWND dialog, int edit) {
  char text[24] = "";
  GetDlgItemTextA(dialog, edit, text, sizeof text);
  for (char* c = text; *c; ++c)
    if (*c == ',') *c = '.';
  return std::strtod(text, nullptr);
}

void QuantityShow(HWND dialog, int edit, const FieldMaterialEntry& e) {
  char text[40];
  MaterialQuantityText(e.quantity, Bounded(e.unit, sizeof e.unit).c_str(), text, sizeof text);
  SetDlgItemTextA(dialog, edit, text);
}

void LogoShow(HWND dialog, int logo, int sheet, int sheetText, const FieldMaterialEntry* e, int32_t kind) {
  ManufacturerReference maker{};
  if (e) maker = e->maker;
  const int drawn = DrawManufacturerLogoButton(dialog, logo, maker, kind, e ? e->itemNumber : -1);
  Enable(dialog, sheet, drawn != 0 && e);
  Enable(dialog, sheetText, drawn != 0 && e);
}

void MakerShow(HWND dialog, int id, const FieldMaterialEntry& e) {
  char name[64] = "";
  GetManufacturerNameText(e.maker, e.itemNumber, name, sizeof name);
  SetDlgItemTextA(dialog, id, name);
}

void StepButtons(HWND dialog, int up, int down, const FieldMaterialEntry* e, bool on) {
  Enable(dialog, up, on && e && e->quantity < kMaterialQuantityMost);
  Enable(dialog, down, on && e && e->quantity > 1.1);
}

void MaterialDetailsShow(HWND dialog) {
  const bool writable = Writable();
  const int count = Count();
  Enable(dialog, kDelete, count > 0 && writable);
  Enable(dialog, kClear, count > 0 && writable);
  // Sorting stays open to a project read only: the sort itself refuses with a beep.
  Enable(dialog, kSort, count >= 2);
  const FieldMaterialEntry* e = SelectedEntry();
  const FieldMaterialEntry* cabinet = IsCabinet(e) ? e : nullptr;
  const FieldMaterialEntry* other = e && !cabinet ? e : nullptr;
  if (cabinet) {
    SetDlgItemTextA(dialog, kCabinetType, Bounded(cabinet->groupName, 36).c_str());
    SetDlgItemTextA(dialog, kCabinetNumber, Bounded(cabinet->materialNumber, sizeof cabinet->materialNumber).c_str());
    QuantityShow(dialog, kCabinetQuantity, *cabinet);
    SendDlgItemMessageA(dialog, kCabinetStatus, CB_SETCURSEL, cabinet->status, 0);
    MakerShow(dialog, kCabinetMaker, *cabinet);
  } else {
    for (int id : {kCabinetType, kCabinetNumber, kCabinetQuantity, kCabinetMaker}) SetDlgItemTextA(dialog, id, "-");
    SendDlgItemMessageA(dialog, kCabinetStatus, CB_SETCURSEL, 0, 0);
  }
  for (int id : {kChangeCabinet, kCabinetType, kCabinetNumber, kCabinetQuantity, kCabinetStatus})
    Enable(dialog, id, cabinet && writable);
  StepButtons(dialog, kCabinetUp, kCabinetDown, cabinet, writable);
  LogoShow(dialog, kCabinetLogo, kCabinetSheet, kCabinetSheetText, cabinet, kCabinetMakerKind);
  if (other) {
    SetDlgItemTextA(dialog, kOtherGroup, Bounded(other->groupName, sizeof other->groupName).c_str());
    SetDlgItemTextA(dialog, kOtherName, Bounded(other->materialName, sizeof other->materialName).c_str());
    SetDlgItemTextA(dialog, kOtherNumber, Bounded(other->materialNumber, sizeof other->materialNumber).c_str());
    QuantityShow(dialog, kOtherQuantity, *other);
    SendDlgItemMessageA(dialog, kOtherStatus, CB_SETCURSEL, other->status, 0);
    MakerShow(dialog, kOtherMaker, *other);
  } else {
    for (int id : {kOtherGroup, kOtherName, kOtherNumber, kOtherQuantity, kOtherMaker}) SetDlgItemTextA(dialog, id, "-");
    SendDlgItemMessageA(dialog, kOtherStatus, CB_SETCURSEL, 0, 0);
  }
  for (int id : {kChangeOther, kOtherGroup, kOtherName, kOtherNumber, kOtherQuantity, kOtherStatus})
    Enable(dialog, id, other && writable);
  StepButtons(dialog, kOtherUp, kOtherDown, other, writable);
  LogoShow(dialog, kOtherLogo, kOtherSheet, kOtherSheetText, other, kMaterialMakerKind);
  MaterialColumnTitlesSet();
}

void Refresh(HWND dialog) {
  MaterialDetailsShow(dialog);
  RowsRebuild();
}

bool Full(HWND dialog) {
  if (Count() < kFieldMaterialMost) return false;
  VolmarkBoxQuestion(dialog, nullptr, 0, Cp(kFullMessageUtf8).c_str(), kStopIcon, 0);
  return true;
}

ManufacturerReference SelectedMaker(HWND dialog, int32_t kind) {
  ManufacturerReference maker{};
  GetSelectedQualifiedDataBase_ManufacturerData(dialog, kind, &maker);
  return maker;
}

struct MaterialPick {
  int32_t group = -1, item = -1;
  char groupName[41] = "", name[41] = "", number[16] = "", unit[kCostUnitSize] = "";
  ManufacturerReference maker{};
};

bool PickMaterial(HWND dialog, MaterialPick& pick) {
  return SelectMaterialFromCatalogue(dialog, &pick.group, &pick.item, pick.groupName, pick.name, pick.number,
                                     pick.unit, 1, &pick.maker, 34, 0) != 0 &&
         pick.item > 0;
}

void PickInto(HWND dialog, FieldMaterialEntry& e, const MaterialPick& pick) {
  Put(e.groupName, pick.groupName);
  Put(e.materialName, pick.name);
  Put(e.materialNumber, pick.number[0] ? pick.number : "?");
  Put(e.unit, pick.unit[0] ? pick.unit : "db");
  e.groupNumber = pick.group;
  e.itemNumber = pick.item;
  e.maker = SelectedMaker(dialog, kMaterialMakerKind);
}

CabinetSymbolPick g_cabinetPick = nullptr;

// A cabinet's material number from its catalogue: the manufacturer's cabinet database the
// reference names, or the system's own "Szekreny"; "?" where none can be read.
void CabinetMaterialNumberRead(const ManufacturerReference& maker, int32_t symbol, char (&number)[15]) {
  char text[16] = "?";
  int length = 0;
  if (maker.Name[0] != 0) {
    const std::string name = Bounded(maker.Name, sizeof maker.Name);
    const int unit = OpenQualifiedDataBase_Manufacturer(nullptr, kCabinetMakerKind, name.c_str(), 0);
    if (unit >= 17 && unit <= 127) SegmentText15Read4(unit, 1, symbol, text, &length);
  } else {
    char folder[MAX_PATH] = "";
    InsertDriveName(kDataFolder, folder, sizeof folder);
    if (MsfDataBaseOpen(kCabinetCatalogueUnit, folder, kCataloguePlaceSymbols, "Szekreny",
                        "FieldSymbolData for TarvoCAD VOLMARK V9.3", 0) >= 0) {
      SegmentText15Read4(kCabinetCatalogueUnit, 1, symbol, text, &length);
      DataBaseUnitClose(kCabinetCatalogueUnit);
    }
  }
  Put(number, text[0] ? text : "?");
}

// A cabinet picked from the catalogue into the entry: its type name, the symbol number as
// group and item, the selected cabinet database as maker and the number read from it.
bool PickCabinet(HWND dialog, FieldMaterialEntry& e) {
  int32_t symbol = 0;
  char name[41] = "";
  if ((g_cabinetPick ? g_cabinetPick : CatalogueCabinetSymbolPick)(dialog, &symbol, name) == 0) return false;
  Put(e.groupName, name);
  e.groupNumber = symbol;
  e.itemNumber = symbol;
  e.maker = SelectedMaker(dialog, kCabinetMakerKind);
  CabinetMaterialNumberRead(e.maker, symbol, e.materialNumber);
  return true;
}

// Appends a picked entry of the kind; true when the list grew.
bool MaterialAppend(HWND dialog, bool cabinet) {
  if (Refused() || Full(dialog)) return false;
  FieldMaterialEntry e{};
  e.quantity = 1.0;
  if (cabinet) {
    e.kind = 1;
    e.source = kMaterialHandCabinet;
    if (!PickCabinet(dialog, e)) return false;
    Put(e.unit, "db");
  } else {
    MaterialPick pick;
    if (!PickMaterial(dialog, pick)) return false;
    e.kind = 5;
    e.source = kMaterialHandOther;
    PickInto(dialog, e, pick);
  }
  FieldMaterialList* list = List();
  list->entries[list->count] = e;
  g_page.record.currentRow = list->count;
  ++list->count;
  Changed();
  Refresh(dialog);
  return true;
}
bool CabinetMaterialAdd(HWND dialog) { return MaterialAppend(dialog, true); }
bool OtherMaterialAdd(HWND dialog) { return MaterialAppend(dialog, false); }

// Entry `from` to row `to` (0-based), the entries between shifted, through the scratch slot.
void EntryMove(int from, int to) {
  ArrayItemMove(reinterpret_cast<uint8_t*>(List()->entries), sizeof(FieldMaterialEntry), from + 1, to + 1,
                kFieldMaterialMost);
}

void MaterialRowMove(HWND dialog, int target) {
  const int from = Selected();
  if (target == from) return;
  if (target < 0 || target >= Count() || from < 0 || !Writable()) return Beep();
  EntryMove(from, target);
  g_page.record.currentRow = target;
  Changed();
  Refresh(dialog);
}

void MaterialRowInsert(HWND dialog, bool cabinet) {
  const int after = Selected();
  if (!SelectedEntry()) return Beep();
  if (cabinet ? CabinetMaterialAdd(dialog) : OtherMaterialAdd(dialog)) MaterialRowMove(dialog, after + 1);
}

void MaterialRowDelete(HWND dialog, bool ask) {
  FieldMaterialEntry* e = SelectedEntry();
  if (!e || Refused()) return;
  if (ask) {
    const std::string question =
        Cp(std::string("Valóban törlöd a kijelölt '") + (IsCabinet(e) ? "szekrény" : "egyéb anyag") + "' adat sort?");
    if (VolmarkBoxQuestion(dialog, nullptr, 0, question.c_str(), kStopIcon, kYesNo) != IDYES) return;
  }
  FieldMaterialList* list = List();
  EntryMove(Selected(), list->count - 1);
  --list->count;
  std::memset(&list->entries[list->count], 0, sizeof(FieldMaterialEntry));
  if (g_page.record.currentRow >= list->count) g_page.record.currentRow = list->count > 0 ? list->count - 1 : 0;
  Changed();
  Refresh(dialog);
}

void MaterialListClear(HWND dialog) {
  if (VolmarkBoxQuestion(dialog, nullptr, 0, Cp("Valóban törlöd a TELJES anyaglistát???").c_str(), kStopIcon, kYesNo) != IDYES)
    return;
  if (Refused()) return;
  std::memset(List(), 0, sizeof(FieldMaterialList));
  g_page.record.currentRow = 0;
  Changed();
  Refresh(dialog);
}

void MaterialChanged(HWND dialog) {
  Changed();
  MaterialDetailsShow(dialog);
  RowRedraw();
}

// The selected cabinet picked again.
void CabinetMaterialChange(HWND dialog) {
  FieldMaterialEntry* e = SelectedEntry();
  if (!IsCabinet(e) || Refused()) return;
  FieldMaterialEntry picked = *e;
  if (!PickCabinet(dialog, picked)) return;
  *e = picked;
  MaterialChanged(dialog);
}

// The selected other material picked again, the pick starting from its numbers and maker.
void OtherMaterialChange(HWND dialog) {
  FieldMaterialEntry* e = SelectedEntry();
  if (!e || IsCabinet(e) || Refused()) return;
  MaterialPick pick;
  pick.group = e->groupNumber;
  pick.item = e->itemNumber;
  pick.maker = e->maker;
  if (!PickMaterial(dialog, pick)) return;
  PickInto(dialog, *e, pick);
  MaterialChanged(dialog);
}

double Clamped(double q) { return q < 1 ? 1 : q > kMaterialQuantityMost ? kMaterialQuantityMost : q; }

// Typing in a quantity edit of the selected row's kind.
void QuantityTyped(HWND dialog, int edit) {
  FieldMaterialEntry* e = SelectedEntry();
  if (!e || (edit == kCabinetQuantity) != IsCabinet(e)) return;
  const double q = Clamped(QuantityOf(dialog, edit));
  if (q == e->quantity) return;
  e->quantity = q;
  RowRedraw();
  const bool cabinet = IsCabinet(e);
  StepButtons(dialog, cabinet ? kCabinetUp : kOtherUp, cabinet ? kCabinetDown : kOtherDown, e, Writable());
  Changed();
}

void QuantityLeft(HWND dialog, int edit) {
  FieldMaterialEntry* e = SelectedEntry();
  if (!e || (edit == kCabinetQuantity) != IsCabinet(e)) return;
  double q = QuantityOf(dialog, edit);
  if (q > kMaterialQuantityMost || q <= 1) Beep();
  q = Clamped(q);
  if (q != e->quantity) Changed();
  e->quantity = q;
  QuantityShow(dialog, edit, *e);
  RowRedraw();
}

void QuantityStep(HWND dialog, int edit, bool up) {
  FieldMaterialEntry* e = SelectedEntry();
  if (!e || (edit == kCabinetQuantity) != IsCabinet(e)) return;
  double q = QuantityOf(dialog, edit);
  if (up) q = q + 1 > kMaterialQuantityMost ? kMaterialQuantityMost : q + 1;
  else if (q > 1) q -= 1;
  else return;
  char text[40];
  MaterialQuantityText(q, Bounded(e->unit, sizeof e->unit).c_str(), text, sizeof text);
  SetDlgItemTextA(dialog, edit, text);
}

void StatusChosen(HWND dialog, int combo) {
  FieldMaterialEntry* e = SelectedEntry();
  const LRESULT chosen = SendDlgItemMessageA(dialog, combo, CB_GETCURSEL, 0, 0);
  if (!e || chosen < 0 || chosen > 4) return Beep();
  if (chosen == e->status) return;
  e->status = static_cast<uint8_t>(chosen);
  RowRedraw();
  Changed();
}

// The column under the cursor, -1 outside the rows. The list's own hit test counts the
// columns scrolled out of sight on the left, which the widths from the client's edge miss.
int CursorColumn() {
  LVHITTESTINFO hit{};
  GetCursorPos(&hit.pt);
  ScreenToClient(g_page.list, &hit.pt);
  if (SendMessageA(g_page.list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)) < 0) return -1;
  return hit.iSubItem;
}

// Each in-place editor gives back the arrow key that ended it (0: none), with which the
// list moves on a row after the editor has gone.
int32_t StatusEditorRun(HWND dialog) {
  FieldMaterialEntry* e = SelectedEntry();
  if (!e) return 0;
  int32_t move = 0;
  const uint8_t chosen = ListCtrlComboEditorRun(dialog, g_page.list, &g_page.record, 6, e->status, MaterialStatusText(0),
                                                MaterialStatusText(1), MaterialStatusText(2), MaterialStatusText(3),
                                                MaterialStatusText(4), &move);
  if (chosen > 4) return move;
  const int combo = IsCabinet(e) ? kCabinetStatus : kOtherStatus;
  SendDlgItemMessageA(dialog, combo, CB_SETCURSEL, chosen, 0);
  StatusChosen(dialog, combo);
  return move;
}

int32_t QuantityEditorRun(HWND dialog) {
  FieldMaterialEntry* e = SelectedEntry();
  if (!e) return 0;
  const int edit = IsCabinet(e) ? kCabinetQuantity : kOtherQuantity;
  char text[12] = "";
  GetDlgItemTextA(dialog, edit, text, sizeof text);
  char started[sizeof text];
  std::memcpy(started, text, sizeof text);
  int32_t move = 0;
  ListCtrlTextEditorRun(dialog, g_page.list, &g_page.record, 7, text, sizeof text, edit, 1, nullptr, &move);
  // Escape, or the text given back as it was, leaves nothing: no check and no beep over
  // a quantity that stands at its least.
  if (std::strcmp(started, text) == 0) return move;
  SetDlgItemTextA(dialog, edit, text);
  QuantityLeft(dialog, edit);
  return move;
}

// The in-place editor that the list's next row change reopens: 1 the status combo, 2 the
// quantity editor, 0 none. It stays only while an editor's arrow key is on its way to the
// list, so a row chosen any other way opens no editor.
int g_pendingEditor = 0;

void InPlaceEditorRun(HWND dialog, int editor) {
  const int32_t move = editor == 1 ? StatusEditorRun(dialog) : QuantityEditorRun(dialog);
  g_pendingEditor = move != 0 ? editor : 0;
}

void MaterialCellDoubleClick(HWND dialog) {
  const FieldMaterialEntry* e = SelectedEntry();
  if (!e) return;
  if (!Writable()) return Beep();
  const int column = CursorColumn();
  if (column >= 0 && column <= 5) PostMessageA(dialog, WM_COMMAND, IsCabinet(e) ? kChangeCabinet : kChangeOther, 0);
  else if (column == 6) InPlaceEditorRun(dialog, 1);
  else if (column == 7) InPlaceEditorRun(dialog, 2);
}

void MaterialRowMenu(HWND dialog) {
  const FieldMaterialEntry* e = SelectedEntry();
  const UINT grey = Writable() ? MF_ENABLED : MF_GRAYED;
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING | grey, kInsertCabinet, Cp("Új 'szekrény' beszúrása\t  /Insert").c_str());
  AppendMenuA(menu, MF_STRING | grey, kInsertOther, Cp("Új 'egyéb anyag' beszúrása\t  /Insert").c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  const std::string del =
      Cp(std::string("A kijelölt '") + (IsCabinet(e) ? "szekrény" : "egyéb anyag") + "' adat sor törlése\t  /Delete");
  AppendMenuA(menu, MF_STRING | grey, kDelete, del.c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING | grey, kAddCabinet, Cp("Új 'szekrény' hozzáadása a listához").c_str());
  AppendMenuA(menu, MF_STRING | grey, kAddOther, Cp("Új 'egyéb anyag' hozzáadása a listához").c_str());
  POINT at{};
  GetCursorPos(&at);
  const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
  if (chosen > 0) SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(chosen), 0);
}

// The list has made the row current already.
void RowSelectedCallback(HWND dialog, intptr_t) {
  const int editor = g_pendingEditor;
  g_pendingEditor = 0;
  if (!SelectedEntry()) return;
  MaterialDetailsShow(dialog);
  if (editor != 0) InPlaceEditorRun(dialog, editor);
}
void MaterialRowDeleteKey(HWND dialog) {
  if (!SelectedEntry() || !Writable()) return Beep();
  MaterialRowDelete(dialog, false);
}
void MaterialRowInsertKey(HWND dialog) {
  const FieldMaterialEntry* e = SelectedEntry();
  if (!e || !Writable()) return Beep();
  MaterialRowInsert(dialog, IsCabinet(e));
}
void DoubleClickCallback(HWND dialog) { MaterialCellDoubleClick(dialog); }
void RightClickCallback(HWND dialog) { MaterialRowMenu(dialog); }

void Help() {
  char help[260] = "";
  SetSystemHelpName("Material", help, sizeof help);
  HtmlHelpA(GetDesktopWindow(), help, HH_HELP_CONTEXT, kHelpTopic);
}

COLORREF SourceColour(uint8_t source) {
  switch (source) {
    case 1: return 0xF8C6F8;
    case 2: return 0xFCD8FC;
    case 3: return 0xA8F0F4;
    case 4: return 0xCCF8D6;
    case 5: return 0xFFD6D6;
    default: return GetSysColor(COLOR_WINDOW);
  }
}

void CellDraw(HDC dc, const std::string& value, RECT cell, UINT align) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%s", value.c_str());
  TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &cell,
                 align | DT_VCENTER | DT_SINGLELINE);
}

void MaterialRowDraw(const DRAWITEMSTRUCT* row) {
  if (!row) return;
  HDC dc = row->hDC;
  RECT rect = row->rcItem;
  const int index = static_cast<int>(row->itemData);
  if (index == LIST_MODULE_PLACEHOLDER_ROW || index < 0 || index >= Count()) {
    HBRUSH grey = CreateSolidBrush(0xC0C0C0);
    FillRect(dc, &rect, grey);
    DeleteObject(grey);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0x0000FF);
    char text[128] = "";
    ElSysString(142, text, sizeof text);
    RECT cell = rect;
    cell.left += 4;
    TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &cell,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  const FieldMaterialEntry& e = List()->entries[index];
  COLORREF text = RGB(0, 0, 0), back = SourceColour(e.source);
  if (row->itemState & ODS_SELECTED) {
    text = RGB(255, 255, 255);
    back = 0x7F0000;
  } else if (row->itemState & ODS_FOCUS) {
    back = 0x7F7F7F;
  }
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  int left = rect.left;
  RECT cells[kColumns];
  for (int column = 0; column < kColumns; ++column) {
    const int width = static_cast<int>(SendMessageA(row->hwndItem, LVM_GETCOLUMNWIDTH, column, 0));
    cells[column] = RECT{left + 2, rect.top, left + width - 2, rect.bottom};
    left += width;
  }
  char number[16];
  std::snprintf(number, sizeof number, "%i.", index + 1);
  CellDraw(dc, number, cells[0], DT_LEFT);
  CellDraw(dc, MaterialSourceText(e.source), cells[1], DT_LEFT);
  char maker[64] = "";
  GetManufacturerNameText(e.maker, e.itemNumber, maker, sizeof maker);
  CellDraw(dc, maker, cells[2], DT_LEFT);
  if (e.kind == 1) {
    RECT across = cells[3];
    across.right = cells[4].right;
    CellDraw(dc, Bounded(e.groupName, 36), across, DT_LEFT);
  } else {
    CellDraw(dc, Bounded(e.groupName, sizeof e.groupName), cells[3], DT_LEFT);
    CellDraw(dc, Bounded(e.materialName, sizeof e.materialName), cells[4], DT_LEFT);
  }
  CellDraw(dc, Bounded(e.materialNumber, sizeof e.materialNumber), cells[5], DT_LEFT);
  CellDraw(dc, e.status == 0 || e.status > 4 ? "" : MaterialStatusText(e.status), cells[6], DT_LEFT);
  char quantity[40];
  MaterialQuantityText(e.quantity, Bounded(e.unit, sizeof e.unit).c_str(), quantity, sizeof quantity);
  CellDraw(dc, quantity, cells[7], DT_RIGHT);
}

void InitDialog(HWND dialog, LPARAM title) {
  if (title) SetWindowTextA(dialog, reinterpret_cast<const char*>(title));
  for (int id : {kCabinetQuantity, kOtherQuantity}) SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, 20, 0);
  for (int combo : {kCabinetStatus, kOtherStatus}) {
    SendDlgItemMessageA(dialog, combo, CB_RESETCONTENT, 0, 0);
    for (int s = 0; s < 5; ++s)
      SendDlgItemMessageA(dialog, combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(MaterialStatusText(s)));
  }
  g_page.record = Record();
  // The cabinet layout's page and the materials module's dialog keep their column widths
  // under names of their own.
  std::snprintf(g_page.record.name, sizeof g_page.record.name, "%s", title ? "MaterialsList" : "MaterialsListE");
  g_page.titledKind = -1;
  g_pendingEditor = 0;
  SetDlgSysMenu(dialog);
  if (g_page.record.currentRow < 0 || g_page.record.currentRow >= Count())
    g_page.record.currentRow = Count() > 0 ? Count() - 1 : 0;
  if (g_page.record.currentRow < 0) g_page.record.currentRow = 0;
  const int32_t selected = g_page.record.currentRow;
  g_page.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_page.record, kListIni);
  g_page.record.currentRow = selected;
  MaterialDetailsShow(dialog);
  RowsRebuild();
  SetModulRc(ModuleResourceInstance());
  g_page.tips = ToolTipList{};
  for (int id : {kCabinetSheet, kOtherSheet}) SetToolTipWindow(&g_page.tips, dialog, id, 1673, 0);
  for (int id : {kChangeOther, kAddOther}) SetToolTipWindow(&g_page.tips, dialog, id, 15010, 0);
  for (int id : {kAddCabinet, kChangeCabinet}) SetToolTipWindow(&g_page.tips, dialog, id, kCabinetPickTip, 0);
}

void ColumnsKeep() {
  // The record keeps its widths for the next opening.
  if (g_page.list) ListCtrlColumnWidthsSave(&g_page.list, &g_page.record, kListIni);
  Record() = g_page.record;
}

// ---- the sort dialog: the page's selected entry moved to the row chosen ----

ListControlDesc& SortRecord() {
  static ListControlDesc record = [] {
    ListControlDesc r = Record();
    std::snprintf(r.name, sizeof r.name, "MaterialsListSort");
    r.controlId = kList;
    return r;
  }();
  return record;
}

struct Sorting {
  HWND list = nullptr;
  ListControlDesc record{};
  int32_t builtWidths[LIST_CONTROL_MAX_COLUMNS] = {};
  bool builtKept = false;
};
Sorting g_sort;

void SortRowsRebuild() { ListCtrlRowsReset(g_sort.list, &g_sort.record, Count(), g_page.record.currentRow); }

void MaterialSortRowMove(int target) {
  const int from = g_page.record.currentRow;
  if (target == from) return;
  if (target < 0 || target >= Count()) return Beep();
  EntryMove(from, target);
  g_page.record.currentRow = target;
  g_sort.record.currentRow = target;
  Changed();
  ColumnTitlesOn(g_sort.list);
  SortRowsRebuild();
}

INT_PTR CALLBACK MaterialListSortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetDlgSysMenu(dialog);
      g_sort.record = SortRecord();
      if (!g_sort.builtKept) {
        std::memcpy(g_sort.builtWidths, g_sort.record.storedWidths, sizeof g_sort.builtWidths);
        g_sort.builtKept = true;
      }
      g_sort.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &g_sort.record, kListIni);
      ColumnTitlesOn(g_sort.list);
      SortRowsRebuild();
      return TRUE;
    }
    case WM_DRAWITEM:
      MaterialRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int>(n->idFrom) != kList) return FALSE;
      if (n->code == LVN_BEGINDRAG || n->code == LVN_BEGINRDRAG) {
        ListDragBegin(dialog, n->hwndFrom);
        return TRUE;
      }
      if (n->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
        if (change->uNewState == (LVIS_FOCUSED | LVIS_SELECTED)) MaterialSortRowMove(change->iItem);
      }
      return TRUE;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 0, &drop)) return FALSE;
      // Let go on a row after the first, the entry goes there; elsewhere nothing moves.
      if (drop > 0) MaterialSortRowMove(drop);
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if (wParam == 1006) {
        ListCtrlColumnWidthsSet(g_sort.list, g_sort.builtWidths, kColumns);
        return TRUE;
      }
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) return FALSE;
      ListCtrlColumnWidthsSave(&g_sort.list, &g_sort.record, kListIni);
      SortRecord() = g_sort.record;
      EndDialog(dialog, LOWORD(wParam) == IDOK ? IDOK : 0);
      return TRUE;
    default: return FALSE;
  }
}

void MaterialListSort(HWND dialog) {
  if (Refused()) return;
  const size_t bytes = static_cast<size_t>(Count()) * sizeof(FieldMaterialEntry) + 8;
  HGLOBAL block = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, sizeof(FieldMaterialList));
  if (!block) return Beep();
  auto* kept = static_cast<uint8_t*>(GlobalLock(block));
  std::memcpy(kept, List(), bytes);
  const int32_t changed = FieldMaterials().changed;
  const int32_t selected = g_page.record.currentRow;
  const INT_PTR ended =
      DialogBoxParamA(ModuleResourceInstance(), "MaterialListaSortBox", dialog, MaterialListSortDlgProc, 0);
  if (ended != IDOK) {
    std::memcpy(List(), kept, bytes);
    FieldMaterials().changed = changed;
    g_page.record.currentRow = selected;
  }
  GlobalUnlock(block);
  GlobalFree(block);
  Refresh(dialog);
}

bool Command(HWND dialog, WPARAM wParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  const FieldMaterialEntry* e = SelectedEntry();
  switch (id) {
    case IDOK:
    case IDCANCEL:
      ColumnsKeep();
      EndDialog(dialog, id == IDOK ? IDOK : 0);
      return true;
    case kAddCabinet: CabinetMaterialAdd(dialog); return true;
    case kAddOther: OtherMaterialAdd(dialog); return true;
    case kInsertCabinet:
    case kInsertOther: MaterialRowInsert(dialog, id == kInsertCabinet); return true;
    case kDelete: MaterialRowDelete(dialog, true); return true;
    case kClear: MaterialListClear(dialog); return true;
    case kSort: MaterialListSort(dialog); return true;
    case kChangeCabinet:
      if (IsCabinet(e)) CabinetMaterialChange(dialog);
      return true;
    case kChangeOther:
      if (e && !IsCabinet(e)) OtherMaterialChange(dialog);
      return true;
    case kCabinetQuantity:
    case kOtherQuantity:
      if (code == EN_CHANGE) QuantityTyped(dialog, id);
      else if (code == EN_KILLFOCUS) QuantityLeft(dialog, id);
      return true;
    case kCabinetUp:
    case kCabinetDown: QuantityStep(dialog, kCabinetQuantity, id == kCabinetUp); return true;
    case kOtherUp:
    case kOtherDown: QuantityStep(dialog, kOtherQuantity, id == kOtherUp); return true;
    case kCabinetStatus:
    case kOtherStatus:
      if (code == CBN_SELCHANGE) StatusChosen(dialog, id);
      return true;
    case kCabinetSheet:
    case kOtherSheet:
      if (e && IsCabinet(e) == (id == kCabinetSheet))
        GetQualifiedDataBase_Property(dialog, e->maker, id == kCabinetSheet ? kCabinetMakerKind : kMaterialMakerKind, id);
      return true;
    case kHelp: Help(); return true;
    default: return false;
  }
}

INT_PTR DrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  if (!item) return FALSE;
  const int id = static_cast<int>(item->CtlID);
  const FieldMaterialEntry* e = SelectedEntry();
  switch (id) {
    case kCabinetUp:
    case kOtherUp: CheckIncrementButton(item, 1, dialog); return TRUE;
    case kCabinetDown:
    case kOtherDown: CheckIncrementButton(item, 2, dialog); return TRUE;
    case kList: MaterialRowDraw(item); return TRUE;
    case kCabinetLogo:
    case kOtherLogo: {
      const bool wanted = e && IsCabinet(e) == (id == kCabinetLogo);
      ManufacturerReference maker{};
      if (wanted) maker = e->maker;
      DrawManufacturerLogoButton(dialog, id, maker, id == kCabinetLogo ? kCabinetMakerKind : kMaterialMakerKind,
                                 wanted ? e->itemNumber : -1);
      return TRUE;
    }
    default: return FALSE;
  }
}

}  // namespace

ListControlDesc& PlaceMaterialsListRecord() { return Record(); }

CabinetSymbolPick CabinetSymbolPickSet(CabinetSymbolPick pick) {
  const CabinetSymbolPick before = g_cabinetPick;
  g_cabinetPick = pick;
  return before;
}

// The texts are the page's own: the shell's table holds none of them (its 254 is another
// text), and each fills its buffer of 7, 15, 19, 17 and 19 bytes exactly.
const char* MaterialStatusText(int status) {
  static const std::string texts[5] = {Cp("Új...."), Cp("Meglévő......."), Cp("Felhasznált......."),
                                       Cp("Bontandó........"), Cp("Cserélendő........")};
  return status >= 0 && status < 5 ? texts[status].c_str() : "";
}

void MaterialQuantityText(double quantity, const char* unit, char* out, size_t size) {
  std::snprintf(out, size, "%.2f %s", quantity, unit ? unit : "");
}

const char* MaterialSourceText(uint8_t source) {
  static const std::string texts[] = {Cp("?"),           Cp("Szekrény: Tervezett"), Cp("Szekrény: Egyedi"),
                                      Cp("Szekrény: Rajzról"), Cp("Tömszelence"),   Cp("Szekrény"),
                                      Cp("Egyéb anyag")};
  return texts[source >= 1 && source <= 6 ? source : 0].c_str();
}

INT_PTR CALLBACK MaterialsAtPlaceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog, lParam); return TRUE;
    case WM_COMMAND: return Command(dialog, wParam) ? TRUE : FALSE;
    case WM_NOTIFY:
      ListControlNotify(dialog, kList, reinterpret_cast<const NMHDR*>(lParam), &g_page.record, RowSelectedCallback,
                        MaterialRowDeleteKey, MaterialRowInsertKey, DoubleClickCallback, RightClickCallback,
                        Writable() ? 1 : 0);
      return TRUE;
    case WM_DRAWITEM: return DrawItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 1, &drop)) return FALSE;
      // Let go outside the rows, the row goes without a question; on a row it moves there.
      if (drop < 0) MaterialRowDelete(dialog, false);
      else MaterialRowMove(dialog, drop);
      return TRUE;
    }
    case WM_HELP: Help(); return TRUE;
    case WM_SYSCOMMAND:
      if (wParam == 1006) {
        ListCtrlColumnWidthsSet(g_page.list, g_page.record.storedWidths, kColumns);
        return TRUE;
      }
      return FALSE;
    case WM_SETCURSOR: CallToolTipWindow(&g_page.tips, dialog, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&g_page.tips, dialog); return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_page.tips, dialog);
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return FALSE;
    case WM_DESTROY:
      DestroyToolTipWindow(&g_page.tips, dialog);
      ColumnsKeep();
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      return FALSE;
    default: return FALSE;
  }
}

// The materials module's dialog of its own runs the same page procedure.
INT_PTR CALLBACK MaterialsListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return MaterialsAtPlaceDlgProc(dialog, message, wParam, lParam);
}

int PlaceMaterialsEdit(HWND owner, int32_t place, PlaceMaterialsRefresh refresh) {
  constexpr int32_t kListedPlacesMost = 255;
  FieldUnitState& field = FieldUnit();
  const int32_t current = field.currentField;
  constexpr uint8_t kFieldOpenState = 2;
  if (current < 1 || current > kFieldSlots || ProjectFieldTitles().flag[current - 1] != kFieldOpenState) {
    Beep();
    return 0;
  }
  // No place to open (the field has none, or the chosen one takes no part): a quiet stop.
  if (place < 1 || place > kListedPlacesMost) return 0;
  // The field is made current for the dialog; a unit opened here is closed again.
  const bool wasOpen = field.fieldOpen != 0;
  if (!wasOpen && CurrentFieldOpen(owner, current) != 0) {
    Beep();
    return 0;
  }
  int written = 0;
  if (FieldMaterials().list != nullptr || FieldMaterialListAlloc() == 0) {
    FieldMaterialListRead(place);
    if (refresh) refresh(owner);
    char electrical[64] = "", sign[96] = "";
    ElSysString(157, electrical, sizeof electrical);
    // Where the shell's table lacks the place label, the page's own stands in its place.
    if (electrical[0] == 0) std::snprintf(electrical, sizeof electrical, "%s", Cp("Szerelésihely:......").c_str());
    PlaceFullSignText(1, place, 0, sign);
    const std::string title = std::string(electrical) + " " + sign + Cp(" anyagok kezelése:");
    Record().currentRow = 0;
    // A list that could not be stored goes back to the designer with the changes made,
    // to try again or give them up; the stored list stays as it was.
    for (;;) {
      const INT_PTR ended = DialogBoxParamA(ModuleResourceInstance(), "Tomszelence_V_Box", owner,
                                            MaterialsListDlgProc, reinterpret_cast<LPARAM>(title.c_str()));
      if (ended != IDOK || !FieldMaterials().changed) break;
      if (FieldMaterialListWrite(place) == 0) {
        written = 1;
        if (refresh) refresh(owner);
        break;
      }
      FieldMaterials().changed = 1;
      char path[kFieldPathSize] = "";
      FieldFilePathMake("Mezo", ".Dat", path);
      const std::string text = Cp("A(z) ") + sign + Cp(" szerelési hely anyaglistája nem írható a mező adatbázisába:") +
                               "\n" + path + "\n" +
                               Cp("A fájlban a régi lista maradt; a változások az ablakban megmaradtak.");
      MessageBoxA(owner, text.c_str(), "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
    }
  }
  if (!wasOpen) {
    DataBaseUnitClose(field.unit);
    field.fieldOpen = 0;
  }
  return written;
}

}  // namespace cableentry
