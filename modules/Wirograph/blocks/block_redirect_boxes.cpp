// The redirection control boxes of a block paste.
#include "blocks/block_redirect_boxes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "attribute_samples.h"
#include "blockfiles/block_data_groups.h"
#include "blockfiles/block_redirect.h"
#include "blocks/block_list_dialogs.h"
#include "blocks/block_place_column.h"
#include "cp1250.h"
#include "raster/base/module_run.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "ui/target_list_rows.h"
#include "plans/bus_wire_editing.h"
#include "plans/mounting_places.h"
#include "plans/place_dialogs.h"
#include "qualified_db.h"
#include "settings/terminal_select.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "volmarkmain.h"
#include "raster/wires/drawn_wires.h"
#include "wirecommands/wire_type_dialogs.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kRedirect = 1616, kUndo = 1615, kUndoAll = 1513, kHelp = 2082, kDefaultWidths = 1006;
constexpr int32_t kPreview = 21005;
constexpr int32_t kUndoTip = 4920;
constexpr int32_t kNoChoice = -1;

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// What a box shows and does, by kind.
struct BoxKind {
  RedirectKind kind;
  const char* templateName;
  ListControlDesc* record;
  int32_t tooltip;
  int32_t helpTopic;
  int32_t newTextId;
  const char* newText;
  size_t newTextSize;
  int32_t menuTitleId;
  const char* menuTitle;
  void (*fieldsShow)(HWND dialog);
  void (*rowDraw)(const DRAWITEMSTRUCT* item);
  int32_t (*pick)(HWND dialog);  // the chosen field entry, 1-based; kNoChoice
  void (*redirect)(HWND dialog);  // the redirect button
};

// The column titles of the four lists are the module's strings from 43000 on.
ListControlDesc& BusWireRecordList() {
  static const int32_t widths[8] = {191, 28, 28, 191, 194, 120, 254, 280};
  static ListControlDesc record = ListCtrlRecordMake("BusWireListAt", 8, 43000, 10034, widths);
  return record;
}
ListControlDesc& PlaceRecordList() { return BlockPlaceListRecord(); }
ListControlDesc& TerminalRecordList() {
  static const int32_t widths[5] = {60, 128, 128, 79, 371};
  static ListControlDesc record = ListCtrlRecordMake("TerminalListAt", 5, 43020, 1652, widths);
  return record;
}
ListControlDesc& WireRecordList() {
  static const int32_t widths[6] = {148, 154, 64, 154, 154, 76};
  static ListControlDesc record = ListCtrlRecordMake("SetWireListAt", 6, 43030, 1651, widths);
  return record;
}

// The box that is open and what it keeps while it is.
struct BoxState {
  const BoxKind* kind = nullptr;
  HWND list = nullptr;
  HBITMAP select = nullptr;
  ToolTipList tips{};
  bool picking[4] = {};
  int32_t defaults[4][LIST_CONTROL_MAX_COLUMNS] = {};
  bool defaultsKept[4] = {};
};
BoxState g_box;

struct Icons {
  HICON arrows = nullptr;
  HICON undo = nullptr;
  bool loaded = false;
};
Icons& LoadBlockControlIcons() {
  static Icons icons;
  if (!icons.loaded) {
    icons.loaded = true;
    icons.arrows = LoadIconA(ModuleResourceInstance(), "ArrowsIco");
    const ApplDllVezMu* host = ModuleHost();
    icons.undo = LoadIconA(host ? host->BaseResourceInstance : nullptr, "SaveSablonIco");
  }
  return icons;
}

int32_t Slot(RedirectKind kind) { return static_cast<int32_t>(kind); }

int32_t EntryCount(RedirectKind kind) {
  const BlockRedirectState& b = BlockRedirect();
  switch (kind) {
    case RedirectKind::Places: return b.places ? std::clamp<int32_t>(b.placeCount, 0, kBlockPlaces) : 0;
    case RedirectKind::BusWires: return b.busWires ? std::clamp<int32_t>(b.busWireCount, 0, kBlockBusWires) : 0;
    case RedirectKind::TerminalTypes:
      return b.terminalTypes ? std::clamp<int32_t>(b.terminalTypeCount, 0, kTerminalTypes) : 0;
    default: return b.wireTypes ? std::clamp<int32_t>(b.wireTypeCount, 0, kBlockWireTypes) : 0;
  }
}

int32_t SelectedRow(RedirectKind kind) {
  const BlockRedirectState& b = BlockRedirect();
  const int32_t row = kind == RedirectKind::Places     ? b.placeRow
                      : kind == RedirectKind::BusWires ? b.busWireRow
                      : kind == RedirectKind::TerminalTypes ? b.terminalTypeRow
                                                            : b.wireTypeRow;
  return row >= 0 && row < EntryCount(kind) ? row : -1;
}

int32_t ManualTarget(RedirectKind kind, int32_t row) {
  const BlockRedirectState& b = BlockRedirect();
  switch (kind) {
    case RedirectKind::Places: return b.placeTarget[row];
    case RedirectKind::BusWires: return b.busWireTarget[row];
    case RedirectKind::TerminalTypes: return b.terminalTypeTarget[row];
    default: return b.wireTypeTarget[row];
  }
}

int32_t AutomaticTarget(RedirectKind kind, int32_t row) {
  const BlockRedirectState& b = BlockRedirect();
  switch (kind) {
    case RedirectKind::Places: return b.placeMatch[row];
    case RedirectKind::BusWires: return b.busWireMatch[row];
    case RedirectKind::TerminalTypes: return b.terminalTypeMatch[row];
    default: return b.wireTypeMatch[row];
  }
}

const BoxKind& KindOf(RedirectKind kind);

std::string NewEntryText(RedirectKind kind) {
  const BoxKind& k = KindOf(kind);
  return ModuleString(k.newTextId, k.newText, k.newTextSize);
}

void SetText(HWND dialog, int32_t id, const std::string& text) { SetDlgItemTextA(dialog, id, text.c_str()); }

// ---- Bus wires

std::string GroupName(const BusWireRecord& record, int32_t group) {
  if (group < 1 || group > kBusWireGroups) return "(Csoport nélkül)"_cp.c_str();
  return Bounded(record.groupName[group - 1], 33);
}

// The wire's group as the paste will see it: the target's group in the field, else the
// target of its own block group, else its own block group.
struct ShownGroup {
  const BusWireRecord* record = nullptr;
  int32_t group = 0;
};
ShownGroup BusWireShownGroup(int32_t row) {
  const BlockRedirectState& b = BlockRedirect();
  const BusWireRecord& field = FieldRecords().busWires;
  const int32_t target = ResolvedTarget(b.busWireTarget[row], b.busWireMatch[row]);
  if (target >= 1 && target <= kBusWires) return {&field, field.group[target - 1]};
  const int32_t own = b.busWireGroup[row];
  if (own >= 1 && own <= kBusWireGroups) {
    const int32_t groupTarget = b.busGroupTarget[own - 1];
    if (groupTarget >= 1 && groupTarget <= kBusWireGroups) return {&field, groupTarget};
  }
  return {b.busWires, own};
}

std::string BusWireGroupRedirection(int32_t row) {
  const BlockRedirectState& b = BlockRedirect();
  const int32_t target = ResolvedTarget(b.busWireTarget[row], b.busWireMatch[row]);
  if (target < 1 || target > kBusWires) return "Új körvezeték csoport!"_cp.c_str();
  const BusWireRecord& field = FieldRecords().busWires;
  const int32_t own = b.busWireGroup[row];
  const std::string from = own >= 1 && own <= kBusWireGroups ? "[" + GroupName(*b.busWires, own) + "]"
                                                              : GroupName(*b.busWires, 0);
  return from + " ---> " + GroupName(field, field.group[target - 1]);
}

LineAttrib GroupLine(const ShownGroup& g) {
  if (g.record && g.group >= 1 && g.group <= kBusWireGroups && (g.record->groupOptions[g.group - 1] & 1))
    return g.record->groupLine[g.group - 1];
  return BusWireGroupLineGet(0);
}

void BusWireRedirectFieldsShow(HWND dialog) {
  const int32_t row = SelectedRow(RedirectKind::BusWires);
  const BlockRedirectState& b = BlockRedirect();
  if (row < 0) {
    for (int32_t id : {10033, 1617, 1516, 32110, 32114}) SetText(dialog, id, "-");
    return;
  }
  SetText(dialog, 10033, Bounded(b.busWires->name[row], 11));
  SetText(dialog, 1617, Bounded(b.busWires->text[row], 33));
  SetText(dialog, 1516, RedirectTargetText(RedirectKind::BusWires, row));
  const ShownGroup g = BusWireShownGroup(row);
  const bool inGroup = g.record && g.group >= 1 && g.group <= kBusWireGroups;
  const uint8_t options = inGroup ? g.record->groupOptions[g.group - 1] : 0;
  SetText(dialog, 32110, inGroup ? GroupName(*g.record, g.group) : std::string("-"));
  CheckDlgButton(dialog, 32111, (options & 1) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, 32112, (options & 2) ? BST_CHECKED : BST_UNCHECKED);
  BusWireGroupLineSample(dialog, 32113, 1, GroupLine(g), inGroup ? 1 : 0, inGroup ? 1 : 0);
  SetText(dialog, 32114, BusWireGroupRedirection(row));
}

void CheckCell(const DRAWITEMSTRUCT* item, const RECT& cell, bool on) {
  if (!on) return;
  if (g_box.select) {
    HDC memory = CreateCompatibleDC(item->hDC);
    HGDIOBJ old = SelectObject(memory, g_box.select);
    BitBlt(item->hDC, cell.left + 2, cell.top + 1, 12, 12, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    return;
  }
  TargetRowText(item->hDC, "x", cell, RGB(0, 0, 0));
}

COLORREF RowBackground(RedirectKind kind, int32_t row) {
  return row >= 0 && row < EntryCount(kind) && AutomaticTarget(kind, row) > 0 ? RGB(230, 255, 230)
                                                                              : GetSysColor(COLOR_WINDOW);
}

int32_t ItemRow(const DRAWITEMSTRUCT* item) {
  return item->itemData == static_cast<ULONG_PTR>(LIST_MODULE_PLACEHOLDER_ROW) ? -1 : static_cast<int32_t>(item->itemData);
}

void BusWireRedirectRowDraw(const DRAWITEMSTRUCT* item) {
  ListControlDesc* record = &BusWireRecordList();
  const int32_t row = ItemRow(item);
  COLORREF ink = 0;
  if (!TargetRowBegin(item, record, RowBackground(RedirectKind::BusWires, row), &ink) || row < 0 ||
      row >= EntryCount(RedirectKind::BusWires))
    return;
  const std::vector<RECT> cells = TargetRowCells(item, record);
  const BlockRedirectState& b = BlockRedirect();
  const ShownGroup g = BusWireShownGroup(row);
  const bool inGroup = g.record && g.group >= 1 && g.group <= kBusWireGroups;
  const uint8_t options = inGroup ? g.record->groupOptions[g.group - 1] : 0;
  TargetRowCell(item, cells, 0, inGroup ? GroupName(*g.record, g.group) : std::string("-"), ink);
  if (cells.size() > 3) {
    CheckCell(item, cells[1], options & 1);
    CheckCell(item, cells[2], options & 2);
    LineSampleDraw(item->hDC, cells[3], GroupLine(g), 1, 0);
  }
  TargetRowCell(item, cells, 4, BusWireGroupRedirection(row), ink);
  TargetRowCell(item, cells, 5, Bounded(b.busWires->name[row], 11), ink);
  TargetRowCell(item, cells, 6, Bounded(b.busWires->text[row], 33), ink);
  TargetRowCell(item, cells, 7, RedirectTargetText(RedirectKind::BusWires, row), ink);
}

int32_t BusWirePick(HWND dialog) {
  if (BusWireSelectDlg(dialog) != 1) return kNoChoice;
  const int32_t wire = BusWireView().moduleBusWire;
  return wire >= 0 && wire < kBusWires ? wire + 1 : kNoChoice;
}

// ---- Mounting places

const PlaceRecord* FieldPlace(int32_t number) {
  const PlaceStore& places = Places();
  if (number < 1 || number > places.count || static_cast<size_t>(number) > places.records.size()) return nullptr;
  return &places.records[static_cast<size_t>(number - 1)];
}

std::string FieldWithPrefix(int32_t field) {
  char prefix[8] = {};
  AppendFieldPrefix(prefix);
  return prefix + std::string(FieldDesignation(field < 1 ? 1 : field));
}

std::string PlaceWithPrefix(const char* name, size_t size) {
  char prefix[8] = {};
  AppendPlacePrefix(prefix);
  return prefix + Bounded(name, size);
}

std::string PanelText(uint8_t kind) {
  if (kind == 2) return "Paneles....";
  return kind ? "Kispaneles........" : "";
}

std::string ProtectionText(const PlaceRecord& p) {
  char text[64] = "";
  if (p.planned) IPTextSet(p.protection, text, sizeof text);
  return text;
}

void PlaceRedirectFieldsShow(HWND dialog) {
  const int32_t row = SelectedRow(RedirectKind::Places);
  if (row < 0) {
    for (int32_t id : {10202, 1656, 10205, 10206, 13106, 10208}) SetText(dialog, id, "-");
    SetText(dialog, 10204, kUnnamedPlace);
    return;
  }
  const PlaceRecord& p = BlockRedirect().places[row];
  SetText(dialog, 10202, FieldWithPrefix(p.field));
  SetText(dialog, 1656, PlaceWithPrefix(p.name, sizeof p.name));
  SetText(dialog, 10204, Bounded(p.description, sizeof p.description));
  SetText(dialog, 10205, p.planned ? std::string("Tervezett.......") : std::string("Megjelenített"_cp.c_str()));
  SetText(dialog, 10206, PanelText(p.kind));
  SetText(dialog, 13106, ProtectionText(p));
  SetText(dialog, 10208, RedirectTargetText(RedirectKind::Places, row));
}

void PlaceRedirectRowDraw(const DRAWITEMSTRUCT* item) {
  ListControlDesc* record = &PlaceRecordList();
  const int32_t row = ItemRow(item);
  COLORREF ink = 0;
  if (!TargetRowBegin(item, record, RowBackground(RedirectKind::Places, row), &ink) || row < 0 ||
      row >= EntryCount(RedirectKind::Places))
    return;
  const std::vector<RECT> cells = TargetRowCells(item, record);
  const PlaceRecord& p = BlockRedirect().places[row];
  TargetRowCell(item, cells, 0, FieldWithPrefix(p.field), ink);
  TargetRowCell(item, cells, 1, PlaceWithPrefix(p.name, sizeof p.name), ink);
  TargetRowCell(item, cells, 2, Bounded(p.description, sizeof p.description), ink);
  TargetRowCell(item, cells, 3, p.planned ? std::string("Tervezett.......") : std::string("Megjelenített"_cp.c_str()), ink);
  TargetRowCell(item, cells, 4, PanelText(p.kind), ink);
  TargetRowCell(item, cells, 5, ProtectionText(p), ink);
  RECT before = cells[5];
  before.right = cells[6].left - 2;
  SetTextColor(item->hDC, ink);
  BlockPlaceTargetDraw(item->hDC, &before, row);
}

int32_t PlacePick(HWND dialog) {
  if (SelectMountingPlaceBox(dialog) == 0) return kNoChoice;
  const int32_t place = PlaceEditor().currentPlace;
  return FieldPlace(place) ? place : kNoChoice;
}

// ---- Terminal types

std::string ManufacturerText(const TerminalTypesRecord& t, int32_t k) {
  char text[96] = "";
  ManufacturerReference reference{};
  std::memcpy(&reference, t.manufacturer[k], std::min(sizeof reference, sizeof t.manufacturer[k]));
  GetManufacturerNameText(reference, 1, text, sizeof text);
  return text;
}

void TerminalRedirectFieldsShow(HWND dialog) {
  const int32_t row = SelectedRow(RedirectKind::TerminalTypes);
  if (row < 0) {
    for (int32_t id : {10304, 10317, 1690, 10305, 1516}) SetText(dialog, id, "-");
    return;
  }
  const TerminalTypesRecord& t = *BlockRedirect().terminalTypes;
  SetText(dialog, 10304, settings::TerminalFunctionName(t.secondNumber[row]));
  SetText(dialog, 10317, ManufacturerText(t, row));
  SetText(dialog, 1690, settings::TerminalTypeNameText(t, row));
  SetText(dialog, 10305, settings::TerminalArticleText(t, row));
  SetText(dialog, 1516, RedirectTargetText(RedirectKind::TerminalTypes, row));
}

void TerminalRedirectRowDraw(const DRAWITEMSTRUCT* item) {
  ListControlDesc* record = &TerminalRecordList();
  const int32_t row = ItemRow(item);
  COLORREF ink = 0;
  if (!TargetRowBegin(item, record, RowBackground(RedirectKind::TerminalTypes, row), &ink) || row < 0 ||
      row >= EntryCount(RedirectKind::TerminalTypes))
    return;
  const std::vector<RECT> cells = TargetRowCells(item, record);
  const TerminalTypesRecord& t = *BlockRedirect().terminalTypes;
  TargetRowCell(item, cells, 0, settings::TerminalFunctionName(t.secondNumber[row]), ink);
  TargetRowCell(item, cells, 1, ManufacturerText(t, row), ink);
  TargetRowCell(item, cells, 2, settings::TerminalTypeNameText(t, row), ink);
  TargetRowCell(item, cells, 3, settings::TerminalArticleText(t, row), ink);
  TargetRowCell(item, cells, 4, RedirectTargetText(RedirectKind::TerminalTypes, row), ink);
}

int32_t TerminalPick(HWND dialog) {
  settings::TerminalSelectState& s = settings::TerminalSelect();
  const settings::TerminalSelection kept = s.working;
  s.working = {settings::kTerminalTypeFirst + (s.current >= 0 ? s.current : 0), 0, 0};
  const bool chosen = settings::TerminalSelectSettingsBox(dialog, 1) == IDOK && s.working.code >= settings::kTerminalTypeFirst;
  const int32_t entry = s.working.code - settings::kTerminalTypeFirst;
  s.working = kept;
  return chosen && entry < kTerminalTypes ? entry + 1 : kNoChoice;
}

// ---- Wire types

LineAttrib WireLine(const WireTypeEntry& e) {
  LineAttrib line{};
  std::memcpy(&line, e.lineAttribute, sizeof line);
  return line;
}

const WireTypeEntry* FieldWireType(int32_t number) {
  const WireTypeList& list = FieldRecords().wireTypes;
  if (number < 1 || number > std::clamp<int32_t>(list.count, 0, kWireTypesMaximum)) return nullptr;
  return &list.entry[number - 1];
}

void WireRedirectFieldsShow(HWND dialog) {
  const int32_t row = SelectedRow(RedirectKind::WireTypes);
  if (row < 0) {
    for (int32_t id : {32101, 32103, 32104, 32106}) SetText(dialog, id, "-");
    return;
  }
  const WireTypeEntry& e = BlockRedirect().wireTypes[row];
  SetText(dialog, 32101, Bounded(e.name, sizeof e.name));
  SetText(dialog, 32103, Bounded(e.crossText, sizeof e.crossText));
  DlgItemLineSample(dialog, 32102, WireLine(e), 1);
  const WireTypeEntry* target = FieldWireType(BlockRedirect().wireTypeTarget[row]);
  SetText(dialog, 32104, RedirectTargetText(RedirectKind::WireTypes, row));
  SetText(dialog, 32106, target ? Bounded(target->crossText, sizeof target->crossText) : std::string());
  if (target) DlgItemLineSample(dialog, 32105, WireLine(*target), 1);
  else DlgItemAreaClear(dialog, 32105, 0);
}

void CentredCell(const DRAWITEMSTRUCT* item, const RECT& cell, const std::string& text, COLORREF ink) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
  SetTextColor(item->hDC, ink);
  RECT r = cell;
  TextDrawFitted(item->hDC, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &r,
                 DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void WireRedirectRowDraw(const DRAWITEMSTRUCT* item) {
  ListControlDesc* record = &WireRecordList();
  const int32_t row = ItemRow(item);
  COLORREF ink = 0;
  if (!TargetRowBegin(item, record, RowBackground(RedirectKind::WireTypes, row), &ink) || row < 0 ||
      row >= EntryCount(RedirectKind::WireTypes))
    return;
  const std::vector<RECT> cells = TargetRowCells(item, record);
  if (cells.size() < 6) return;
  const WireTypeEntry& e = BlockRedirect().wireTypes[row];
  TargetRowCell(item, cells, 0, Bounded(e.name, sizeof e.name), ink);
  LineSampleDraw(item->hDC, cells[1], WireLine(e), 1, 0);
  CentredCell(item, cells[2], Bounded(e.crossText, sizeof e.crossText), ink);
  TargetRowCell(item, cells, 3, RedirectTargetText(RedirectKind::WireTypes, row), ink);
  if (const WireTypeEntry* target = FieldWireType(BlockRedirect().wireTypeTarget[row])) {
    LineSampleDraw(item->hDC, cells[4], WireLine(*target), 1, 0);
    CentredCell(item, cells[5], Bounded(target->crossText, sizeof target->crossText), ink);
  }
}

int32_t WirePick(HWND dialog) {
  // The drawing commands keep the type they draw with.
  const int32_t kept = raster::DrawnWires().currentType;
  const int32_t chosen = WireTypeSelect(dialog, 243, 1, 1) == 1 ? raster::DrawnWires().currentType : -1;
  raster::DrawnWires().currentType = kept;
  return FieldWireType(chosen + 1) ? chosen + 1 : kNoChoice;
}

// ---- The kinds

const BoxKind kBusWireBox{RedirectKind::BusWires, "BusWireBlockControlBox", &BusWireRecordList(), 4912, 242, 4908,
                          "Új körvezeték!...."_cp.c_str(), 19, 4916, "Körvezeték átirányítása......."_cp.c_str(),
                          BusWireRedirectFieldsShow, BusWireRedirectRowDraw, BusWirePick, BusWireRedirectPick};
const BoxKind kPlaceBox{RedirectKind::Places, "FittingPlaceBlockControlBox", &PlaceRecordList(), 4903, 240, 4907,
                        "Új szereléshely!...."_cp.c_str(), 21, 4915, "Szereléshely átirányítása......."_cp.c_str(),
                        PlaceRedirectFieldsShow, PlaceRedirectRowDraw, PlacePick, PlaceRedirectPick};
const BoxKind kTerminalBox{RedirectKind::TerminalTypes, "TerminalBlockControlBox", &TerminalRecordList(), 4913, 241,
                           4909, "Új sorkapocs!...."_cp.c_str(), 18, 4918, "Sorkapocs átirányítása......."_cp.c_str(),
                           TerminalRedirectFieldsShow, TerminalRedirectRowDraw, TerminalPick, TerminalRedirectPick};
const BoxKind kWireBox{RedirectKind::WireTypes, "WireBlockControlBox", &WireRecordList(), 4914, 243, 4910,
                       "Új vezeték!...."_cp.c_str(), 16, 4917, "Vezeték átirányítása......."_cp.c_str(), WireRedirectFieldsShow,
                       WireRedirectRowDraw, WirePick, WireRedirectPick};

const BoxKind& KindOf(RedirectKind kind) {
  switch (kind) {
    case RedirectKind::Places: return kPlaceBox;
    case RedirectKind::BusWires: return kBusWireBox;
    case RedirectKind::TerminalTypes: return kTerminalBox;
    default: return kWireBox;
  }
}

// ---- The box

void ButtonsUpdate(HWND dialog) {
  const RedirectKind kind = g_box.kind->kind;
  const int32_t row = SelectedRow(kind);
  const bool entries = EntryCount(kind) > 0;
  EnableWindow(GetDlgItem(dialog, kUndo), row >= 0 && ManualTarget(kind, row) != 0);
  EnableWindow(GetDlgItem(dialog, kRedirect), entries && row >= 0);
  EnableWindow(GetDlgItem(dialog, IDOK), entries && row >= 0);
  EnableWindow(GetDlgItem(dialog, kUndoAll), RedirectAnyTarget(kind));
}

void Refresh(HWND dialog) {
  g_box.kind->fieldsShow(dialog);
  if (g_box.list) ListCtrlRedrawVisible(g_box.list);
  ButtonsUpdate(dialog);
}

void ListFill(HWND dialog) {
  ListControlDesc* record = g_box.kind->record;
  const RedirectKind kind = g_box.kind->kind;
  ListView_DeleteAllItems(g_box.list);
  // The record outlives the box: its rows are this opening's.
  record->rowCount = 0;
  record->currentRow = -1;
  const int32_t count = EntryCount(kind);
  for (int32_t i = 0; i < count; ++i) ListCtrlRowAppend(g_box.list, record, i);
  int32_t row = SelectedRow(kind);
  if (row < 0 && count > 0) row = 0;
  if (row >= 0) {
    RedirectRowSelect(kind, row);
    ListCtrlSelectRow(g_box.list, record, row, 1);
  }
  ListCtrlSelectionShow(g_box.list, record);
  g_box.kind->fieldsShow(dialog);
  ButtonsUpdate(dialog);
}

void BoxInit(HWND dialog) {
  const BoxKind& kind = *g_box.kind;
  const int32_t slot = Slot(kind.kind);
  if (!g_box.defaultsKept[slot]) {
    g_box.defaultsKept[slot] = true;
    std::memcpy(g_box.defaults[slot], kind.record->storedWidths, sizeof g_box.defaults[slot]);
  }
  SetDlgSysMenu(dialog);
  const Icons& icons = LoadBlockControlIcons();
  if (icons.arrows) SendDlgItemMessageA(dialog, kRedirect, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icons.arrows));
  if (icons.undo) SendDlgItemMessageA(dialog, kUndo, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icons.undo));
  if (kind.kind == RedirectKind::BusWires) g_box.select = LoadBitmapA(ModuleResourceInstance(), "Select");
  g_box.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), kind.record, kUserList);
  ListFill(dialog);
  SetModulRc(ModuleResourceInstance());
  SetToolTipWindow(&g_box.tips, dialog, kRedirect, kind.tooltip, 0);
  SetToolTipWindow(&g_box.tips, dialog, kUndo, kUndoTip, 0);
}

void BoxDestroy(HWND dialog) {
  DestroyToolTipWindow(&g_box.tips, dialog);
  ListCtrlColumnWidthsSave(&g_box.list, g_box.kind->record, kUserList);
  if (g_box.select) DeleteObject(g_box.select);
  g_box.select = nullptr;
}

void Pick(HWND dialog, RedirectKind kind) {
  bool& busy = g_box.picking[Slot(kind)];
  if (busy) return;
  busy = true;
  HWND button = GetDlgItem(dialog, kRedirect);
  SendMessageA(button, BM_SETSTATE, TRUE, 0);
  const int32_t choice = KindOf(kind).pick(dialog);
  SendMessageA(button, BM_SETSTATE, FALSE, 0);
  busy = false;
  if (choice == kNoChoice) {
    MessageBeep(0);
    return;
  }
  RedirectChoiceTake(kind, choice);
  if (g_box.kind && g_box.kind->kind == kind) Refresh(dialog);
}

void Menu(HWND dialog) {
  const BoxKind& kind = *g_box.kind;
  std::string twice = "Dupla...";
  char text[16] = "";
  const ApplDllVezMu* host = ModuleHost();
  if (host && host->BaseResourceInstance && LoadStringA(host->BaseResourceInstance, 208, text, 9) > 0) twice = text;
  const std::string title = ModuleString(kind.menuTitleId, kind.menuTitle, 96) + "\t /Insert, " + twice;
  BlockListPopupMenu(dialog, title, EntryCount(kind.kind) > 0, RedirectRowHasTarget(kind.kind),
                     RedirectAnyTarget(kind.kind));
}

bool BoxCommand(HWND dialog, int32_t id) {
  const RedirectKind kind = g_box.kind->kind;
  switch (id) {
    case IDOK: EndDialog(dialog, IDOK); return true;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return true;
    case kRedirect: g_box.kind->redirect(dialog); return true;
    case kUndo:
      if (RedirectUndo(kind)) Refresh(dialog);
      return true;
    case kUndoAll:
      RedirectUndoAll(kind);
      Refresh(dialog);
      return true;
    case kHelp:
      HtmlHelpA(GetDesktopWindow(), raster::CircuitRun().helpFile, HH_HELP_CONTEXT,
                static_cast<DWORD_PTR>(g_box.kind->helpTopic));
      return true;
    default: return false;
  }
}

void RowChanged(HWND dialog, const NMLISTVIEW* change) {
  if (!(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED)) return;
  if (!RedirectRowSelect(g_box.kind->kind, change->iItem)) return;
  g_box.kind->fieldsShow(dialog);
  ButtonsUpdate(dialog);
}

void BoxNotify(HWND dialog, const NMHDR* n) {
  if (n->idFrom != static_cast<UINT_PTR>(g_box.kind->record->controlId)) return;
  switch (n->code) {
    case LVN_ITEMCHANGED: RowChanged(dialog, reinterpret_cast<const NMLISTVIEW*>(n)); return;
    case NM_DBLCLK: PostMessageA(dialog, WM_COMMAND, kRedirect, 0); return;
    case NM_RCLICK: Menu(dialog); return;
    case LVN_KEYDOWN: {
      const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(n);
      if (key->wVKey == VK_DELETE) PostMessageA(dialog, WM_COMMAND, kUndo, 0);
      if (key->wVKey == VK_INSERT) PostMessageA(dialog, WM_COMMAND, kRedirect, 0);
      return;
    }
    default: return;
  }
}

INT_PTR BoxProc(const BoxKind& kind, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    g_box.kind = &kind;
    BoxInit(dialog);
    return TRUE;
  }
  if (!g_box.kind) return FALSE;
  switch (message) {
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && item->CtlType == ODT_LISTVIEW && static_cast<int32_t>(item->CtlID) == kind.record->controlId)
        kind.rowDraw(item);
      return TRUE;
    }
    case WM_NOTIFY: BoxNotify(dialog, reinterpret_cast<const NMHDR*>(lParam)); return TRUE;
    case WM_HELP:
      HtmlHelpA(GetDesktopWindow(), raster::CircuitRun().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(kind.helpTopic));
      return TRUE;
    case WM_SETCURSOR: CallToolTipWindow(&g_box.tips, dialog, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&g_box.tips, dialog); return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_box.tips, dialog);
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != static_cast<WPARAM>(kDefaultWidths)) return FALSE;
      ListCtrlColumnWidthsSet(g_box.list, g_box.defaults[Slot(kind.kind)], kind.record->columnCount);
      return TRUE;
    case WM_DESTROY: BoxDestroy(dialog); return FALSE;
    case WM_COMMAND: return BoxCommand(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

// The box over a copy of the redirection state, which Cancel puts back.
int32_t BoxRun(HWND owner, const BoxKind& kind, DLGPROC procedure) {
  LoadBlockControlIcons();
  const BlockRedirectState kept = BlockRedirect();
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), kind.templateName, owner, procedure, 0);
  g_box.kind = nullptr;
  if (result == IDOK) {
    if (HWND preview = GetDlgItem(owner, kPreview)) InvalidateRect(preview, nullptr, TRUE);
    return 1;
  }
  BlockRedirect() = kept;
  return 0;
}

}  // namespace

std::string RedirectTargetText(RedirectKind kind, int32_t row) {
  if (row < 0 || row >= EntryCount(kind)) return "";
  const BlockRedirectState& b = BlockRedirect();
  const int32_t manual = ManualTarget(kind, row), automatic = AutomaticTarget(kind, row);
  switch (kind) {
    case RedirectKind::Places: {
      char text[200];
      BlockPlaceTargetText(row, text, sizeof text);
      return text;
    }
    case RedirectKind::BusWires: {
      const BusWireRecord& field = FieldRecords().busWires;
      if (manual >= 1 && manual <= kBusWires)
        return "---> " + Bounded(field.name[manual - 1], 11) + " (" + Bounded(field.text[manual - 1], 33) + ")";
      if (automatic >= 1 && automatic <= kBusWires) {
        const std::string own = Bounded(b.busWires->text[row], 33), found = Bounded(field.text[automatic - 1], 33);
        return own == found ? std::string() : "!!! (" + found + ")";
      }
      return NewEntryText(kind);
    }
    case RedirectKind::TerminalTypes: {
      const TerminalTypesRecord& field = FieldRecords().terminalTypes;
      if (manual >= 1 && manual <= kTerminalTypes) {
        const int32_t k = manual - 1;
        std::string text = "---> " + settings::TerminalFunctionName(field.secondNumber[k]) + "  " + ManufacturerText(field, k) +
                           "  " + settings::TerminalTypeNameText(field, k);
        if (field.catalogueId1[k] > 0 && field.catalogueId2[k] > 0) text += "   " + settings::TerminalArticleText(field, k);
        return text;
      }
      return automatic > 0 ? std::string() : NewEntryText(kind);
    }
    default: {
      if (const WireTypeEntry* target = FieldWireType(manual)) return "---> " + Bounded(target->name, sizeof target->name);
      return automatic > 0 ? std::string() : NewEntryText(kind);
    }
  }
}

void BusWireRedirectPick(HWND dialog) { Pick(dialog, RedirectKind::BusWires); }
void PlaceRedirectPick(HWND dialog) { Pick(dialog, RedirectKind::Places); }
void TerminalRedirectPick(HWND dialog) { Pick(dialog, RedirectKind::TerminalTypes); }
void WireRedirectPick(HWND dialog) { Pick(dialog, RedirectKind::WireTypes); }

INT_PTR CALLBACK BusWireBlockControlDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return BoxProc(kBusWireBox, dialog, message, wParam, lParam);
}
INT_PTR CALLBACK PlaceBlockControlDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return BoxProc(kPlaceBox, dialog, message, wParam, lParam);
}
INT_PTR CALLBACK TerminalBlockControlDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return BoxProc(kTerminalBox, dialog, message, wParam, lParam);
}
INT_PTR CALLBACK WireBlockControlDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return BoxProc(kWireBox, dialog, message, wParam, lParam);
}

int32_t ShowBusWireBlockControlBox(HWND owner) { return BoxRun(owner, kBusWireBox, BusWireBlockControlDlgProc); }
int32_t ShowPlaceBlockControlBox(HWND owner) { return BoxRun(owner, kPlaceBox, PlaceBlockControlDlgProc); }
int32_t ShowTerminalBlockControlBox(HWND owner) { return BoxRun(owner, kTerminalBox, TerminalBlockControlDlgProc); }
int32_t ShowWireBlockControlBox(HWND owner) { return BoxRun(owner, kWireBox, WireBlockControlDlgProc); }

}  // namespace circuit
