// The cover page's element tool window and its information rows.
#include "palette/cover_tool_window.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "logicalnodes/apparatus_functions.h"
#include "appl_dll_vez_mu.h"
#include "attribute_lists.h"
#include "attribute_rows.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "designation.h"
#include "dialog_place.h"
#include "drawing_settings_record.h"
#include "element_tool.h"
#include "frame/elem_tool_window.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "logicalnodes/function_rows.h"
#include "logicalnodes/function_wire_list.h"
#include "logicalnodes/function_wire_pages.h"
#include "functions/function_types.h"
#include "singleline/main_apparatus_table.h"
#include "moduleentry/page_grid.h"
#include "logicalnodes/page_connect.h"
#include "planwise/element_graphics.h"
#include "plans/element_info_window.h"
#include "qualified_db.h"
#include "record_api.h"
#include "selection_lists.h"
#include "singleline/single_line_symbols.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kMainList = 14001, kSecondList = 14011;
constexpr int32_t kSelectionTool = 3;
constexpr int32_t kBusWireFirst = 14001, kBusWireLast = 14255;
constexpr int32_t kFunctionWireFirst = 16000, kFunctionWireLast = 16127;
constexpr int32_t kPlanwiseDevice = 641000, kPlanwiseFree = 641010;
constexpr int32_t kQualifiedFirst = 2048;
constexpr int32_t kDarkRow = 0x1000, kBoxedRow = 0x2000;
constexpr int32_t kDeviceLabelButton = static_cast<int32_t>(0x80000000u), kDeviceFunctionsButton = 0x10000000,
                  kConnectionNameButton = 0x08000000, kConnectionFieldButton = 0x04000000;
constexpr int kButtonArea = 24;
// The text line of a function row, which is three lines high.
constexpr int kFunctionRowLine = 16;
constexpr char kMainTableStateName[] = "MainAparatTableState";

struct ToolWindow {
  uint8_t kind = 0;
  int32_t graphicType = 0;
  bool hover = false;
  bool selection = false;
  HBRUSH brush = nullptr;
  ListControlDesc main = ListCtrlRecordMake("AttributsTools", 2, 14001, kMainList, std::array<int32_t, 2>{130, 170}.data());
  ListControlDesc points = ListCtrlRecordMake("PointsTools", 2, 14011, kSecondList, std::array<int32_t, 2>{130, 170}.data());
  ListControlDesc geometry =
      ListCtrlRecordMake("GeometriaTools", 2, 14011, kSecondList, std::array<int32_t, 2>{130, 170}.data());
  ListControlDesc* second = nullptr;
  HWND mainList = nullptr;
  HWND secondList = nullptr;
  // A label a sub-window shows: its title, text attribute and position.
  struct Label {
    std::string title;
    TextAttrib attrib{};
    double x = 0, y = 0;
  };
  // The label of a device symbol, the two labels of a page connection, and the one the
  // open label sub-window shows.
  Label deviceLabel;
  logicalnodes::PageConnectGraphic connection{};
  Label shown;
  // The device's functions for the device-function sub-window.
  std::vector<logicalnodes::FunctionTypeEntry> functions;
  HWND subWindow = nullptr;
  // The sub-window was opened by choosing its row, and the click that chose the row
  // with the mouse is still to come.
  bool openedBySelection = false;
};

// The label sub-window of a device symbol: its text attributes and its position.
struct LabelView {
  HBRUSH brush = nullptr;
  ListControlDesc attributes =
      ListCtrlRecordMake("AttributsToolsT", 2, 14001, kMainList, std::array<int32_t, 2>{130, 170}.data());
  ListControlDesc position =
      ListCtrlRecordMake("GeometriaToolsT", 2, 14011, kSecondList, std::array<int32_t, 2>{130, 170}.data());
  HWND attributeList = nullptr;
  HWND positionList = nullptr;
};
LabelView& L() {
  static LabelView view;
  return view;
}
ToolWindow& W() {
  static ToolWindow window;
  return window;
}

// Electrical text `id` (the electrical string table), with a colon when asked.
std::string Electrical(int32_t id, bool colon = false) {
  char text[128] = {};
  ElSysString(id, text, sizeof text);
  std::string s = text;
  if (colon) s += ":";
  return s;
}
// Text `id` of the graphic base's resources.
std::string Base(int32_t id) {
  char text[128] = {};
  const ApplDllVezMu* host = ModuleHost();
  if (host && host->BaseResourceInstance) LoadStringA(host->BaseResourceInstance, static_cast<UINT>(id), text, sizeof text);
  return text;
}
std::string Fixed(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }
std::string U(const char* utf8) { return cp1250::FromUtf8(utf8); }

void Row(HWND list, ListControlDesc* record, const std::string& label, const std::string& value, int32_t flags) {
  AttribListRowAdd(list, record, label.c_str(), value.c_str(), flags);
}

// The device kind texts: existing, used, to dismantle, to replace; any other kind new.
std::string DeviceKindText(uint8_t kind) {
  static const struct {
    int32_t id;
    const char* fallback;
  } kKinds[] = {{140, "Meglévő..."}, {141, "Felhasznált..."}, {255, "Bontandó...."}, {519, "Cserélendő........"}};
  if (kind >= 1 && kind <= 4) {
    const std::string text = Electrical(kKinds[kind - 1].id);
    return text.empty() ? U(kKinds[kind - 1].fallback) : text;
  }
  return Electrical(254);
}

// The rows a device shows for its single-line symbol and its compound placement.
void DeviceNameRows(HWND list, ListControlDesc* record, const ApparatusRecord& r) {
  char name[64] = {};
  AppendDevicePrefix(name);
  std::strncat(name, Fixed(r.designation, sizeof r.designation).c_str(), sizeof name - std::strlen(name) - 1);
  Row(list, record, Electrical(326), name, kDarkRow);
  // The record counts its place from 1, the place table from 0.
  std::string where;
  FieldSignAppend(where, r.place - 1, 1);
  PlaceSignAppend(where, r.place - 1, r.rail, 1);
  Row(list, record, Electrical(387, true), where, 2);
}
void DeviceMakerRows(HWND list, ListControlDesc* record, const ApparatusRecord& r) {
  ManufacturerReference reference{};
  std::memcpy(&reference, r.manufacturer, std::min(sizeof reference, sizeof r.manufacturer));
  char maker[64] = {};
  GetManufacturerNameText(reference, r.typeNumber, maker, sizeof maker);
  Row(list, record, r.manufacturer[0] ? U("Gyártó:") : U("Adatbázis:"), maker, 0);
  Row(list, record, Electrical(327), Fixed(r.typeText, sizeof r.typeText), 0);
  char codes[3][64] = {};
  TabTextSplit3(Fixed(r.nominal, sizeof r.nominal).c_str(), codes[0], codes[1], codes[2]);
  for (int i = 0; i < 3; ++i) Row(list, record, Electrical(329) + " " + std::to_string(i + 1) + ":", codes[i], i == 2 ? 2 : 0);
}

bool DeviceRead(int32_t device) {
  return device >= 1 && ApparatusRecordRead(FieldUnit().unit, device, 0, 0) >= 0 && Apparatus().number == device;
}

void BusWireRows(HWND list, ListControlDesc* record, int32_t type) {
  const int32_t index = type - kBusWireFirst;
  const BusWireRecord& b = FieldRecords().busWires;
  if (index < 0 || index >= kBusWires) return;
  Row(list, record, Electrical(350, true), Fixed(b.name[index], sizeof b.name[index]), 0);
  Row(list, record, Electrical(381, true), Fixed(b.text[index], sizeof b.text[index]), 2);
}

// The line row of a symbol: its own colour, which the row painter draws the line sample
// in, or none.
void OwnColourRow(HWND list, ListControlDesc* record, bool own, uint8_t colour, int32_t flags) {
  if (!own) {
    Row(list, record, Electrical(320), "- " + Electrical(318), flags);
    return;
  }
  char text[64];
  std::snprintf(text, sizeof text, " - %s (%i.)", Electrical(319).c_str(), colour + 1);
  const LineAttrib line{0, colour, 4};
  PutLineAttrib(&line);
  Row(list, record, Electrical(320), text, flags);
}

// The name of the function wire kind of a slot; empty beyond the list.
std::string FunctionWireName(int32_t slot) {
  if (slot < 0 || slot >= logicalnodes::kFunctionWireRoomSlots) return "";
  const logicalnodes::FunctionWireRecord& f = logicalnodes::FunctionWires().list.slots[slot];
  return Fixed(f.name, sizeof f.name);
}

void FunctionWireRows(HWND list, ListControlDesc* record, int32_t type) {
  const int32_t slot = type - kFunctionWireFirst;
  if (slot < 0 || slot >= logicalnodes::kFunctionWireRoomSlots) return;
  Row(list, record, Electrical(381, true), FunctionWireName(slot), 2);
}

void DeviceSymbolRows(HWND list, ListControlDesc* record) {
  SingleLinePlacementData placing{};
  JellOlvAdat_Nev(kSingleLinePlacementName, reinterpret_cast<uint8_t*>(&placing), sizeof placing);
  SymbolGroupItem item{};
  JellOlvAdat_Nev(kSymbolItemName, reinterpret_cast<uint8_t*>(&item), sizeof item);
  if (DeviceRead(placing.device)) {
    const ApparatusRecord& r = Apparatus().record;
    DeviceNameRows(list, record, r);
    DeviceMakerRows(list, record, r);
    Row(list, record, Electrical(328), Fixed(r.comment, sizeof r.comment), 1);
    Row(list, record, Electrical(388, true), DeviceKindText(r.state), 2);
  }
  const int32_t number = placing.symbol ? placing.symbol : item.number;
  const bool qualified = number > kQualifiedFirst;
  char text[32];
  std::snprintf(text, sizeof text, " %i.", qualified ? number - kQualifiedFirst : number);
  Row(list, record, (qualified ? U("Minősített szimbólum") : Electrical(375)) + ":", text, qualified ? kBoxedRow : 0);
  char name[51] = {};
  DbElemNamesGet(name, nullptr, nullptr);
  Row(list, record, Electrical(476), name[0] ? name : " -", qualified ? kBoxedRow : 0);
  OwnColourRow(list, record, placing.ownLine != 0, placing.lineColour, 0);
  if (Apparatus().number != placing.device || placing.device < 1) return;
  // The device's label: its attribute for the row's picture and the sub-window.
  const ApparatusRecord& r = Apparatus().record;
  ToolWindow& w = W();
  w.deviceLabel = {Electrical(477), r.singleLineText, r.singleLineValue1, r.singleLineValue2};
  PutTextAttrib(&w.deviceLabel.attrib);
  Row(list, record, "", Electrical(477), ATTRIB_ROW_BUTTON | kDeviceLabelButton | 0x42);
}

void PlainSymbolRows(HWND list, ListControlDesc* record) {
  SymbolGroupItem item{};
  JellOlvAdat_Nev(kSymbolItemName, reinterpret_cast<uint8_t*>(&item), sizeof item);
  const bool qualified = (item.kind == 4 || item.kind == 5) && item.number > kQualifiedFirst;
  std::string kind;
  switch (item.kind) {
    case 4: kind = qualified ? U("Minősített áramutas szimbólum") : Electrical(313); break;
    case 5: kind = qualified ? U("Minősített egyvonalas szimbólum") : Electrical(314); break;
    case 6: kind = Electrical(315); break;
    case 7: kind = Electrical(316); break;
    default: kind = Electrical(317); break;
  }
  Row(list, record, Base(353), kind, qualified ? kBoxedRow : 0);
  char number[32];
  std::snprintf(number, sizeof number, " %i.", qualified ? item.number - kQualifiedFirst : item.number);
  Row(list, record, Base(389), number, 0);
  char name[51] = {};
  DbElemNamesGet(name, nullptr, nullptr);
  Row(list, record, Electrical(334, true), name[0] ? name : " -", item.kind == 5 ? (qualified ? kBoxedRow : 0) : 2);
  if (item.kind == 5) OwnColourRow(list, record, item.lineSet != 0, item.lineColour, 2);
}

// The device's functions copied for the sub-window: of a device element the device's
// stored ones (its record's count), of a free element its "PlanwiseTypes". The element
// dialogs' own tables are left as they were.
template <class Load>
bool FunctionsTake(Load load, int32_t countOf) {
  logicalnodes::PlanwiseFunctionState& s = logicalnodes::PlanwiseFunctions();
  const auto keptData = std::make_unique<logicalnodes::PlanwiseDataBlock>(s.data);
  const auto keptTable = std::make_unique<logicalnodes::DeviceFunctionTable>(s.device);
  const bool loaded = load();
  std::vector<logicalnodes::FunctionTypeEntry>& functions = W().functions;
  functions.clear();
  const int32_t count = loaded ? std::clamp(countOf == -1 ? s.data.typeCount : countOf, 0, logicalnodes::kFunctionListLimit) : 0;
  functions.assign(s.device.entries, s.device.entries + count);
  s.data = *keptData;
  s.device = *keptTable;
  return loaded;
}

void PlanwiseRows(HWND list, ListControlDesc* record, int32_t type) {
  constexpr int32_t kFunctionsRow = ATTRIB_ROW_BUTTON | kDeviceFunctionsButton;
  if (type == kPlanwiseDevice) {
    const int32_t at = get_record_adress(1002);
    const PlanwiseGroupNumbers numbers = PlanwiseGroupNumbersAt(at);
    if (!DeviceRead(numbers.device)) return;
    const ApparatusRecord r = Apparatus().record;
    FunctionsTake([&] { return LoadDeviceFunctionsOfDevice(0, FieldUnit().currentField, numbers.device) >= 0; },
                  r.deviceFunctionsMark);
    DeviceNameRows(list, record, r);
    Row(list, record, Electrical(439, true), Fixed(r.comment, sizeof r.comment), kFunctionsRow | 3);
    DeviceMakerRows(list, record, r);
    Row(list, record, Electrical(388, true), DeviceKindText(r.state), 3);
    return;
  }
  std::string designation;
  if (!FunctionsTake(
          [&] {
            if (!logicalnodes::LoadPlanwiseFunctionTypes()) return false;
            const logicalnodes::PlanwiseDataBlock& data = logicalnodes::PlanwiseFunctions().data;
            designation = Fixed(data.designation, sizeof data.designation);
            return true;
          },
          -1))
    return;
  Row(list, record, Electrical(439, true), designation, kFunctionsRow | 2);
}

// The connection and its labels read from the identified group. The module's working pair
// belongs to the page connect commands, so it is read into and put back as it was; the
// group is the current record again afterwards.
logicalnodes::PageConnect PageConnectionRead(int32_t address, int32_t* wireSlot) {
  logicalnodes::PageConnect& working = logicalnodes::CurrentPageConnect();
  logicalnodes::PageConnectGraphic& workingGraphic = logicalnodes::CurrentPageConnectGraphic();
  const logicalnodes::PageConnect keptConnect = working;
  const auto keptGraphic = std::make_unique<logicalnodes::PageConnectGraphic>(workingGraphic);
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  *wireSlot = -1;
  if (logicalnodes::FunctionWireAtPoint(reference[0], reference[1]) != 0) *wireSlot = logicalnodes::FunctionWireSlotOf(GetGrafikType());
  // The graphic read brings the group back into the work area; the block's read after it
  // starts from a cleared graphic.
  logicalnodes::PageConnectGraphicRead(address);
  W().connection = workingGraphic;
  logicalnodes::PageConnectRead();
  const logicalnodes::PageConnect c = working;
  working = keptConnect;
  workingGraphic = *keptGraphic;
  return c;
}

void PageConnectionRows(HWND list, ListControlDesc* record) {
  const int32_t address = get_record_adress(1002);
  int32_t wireSlot = -1;
  const logicalnodes::PageConnect c = PageConnectionRead(address, &wireSlot);
  const logicalnodes::PageConnectGraphic& g = W().connection;
  std::string kind;
  if (c.kind & logicalnodes::kPageConnectOpen) {
    kind = Electrical(399) + "!";
  } else if (c.kind & logicalnodes::kPageConnectSameField) {
    kind = Electrical(402) + "!";
  } else if (c.kind & logicalnodes::kPageConnectOtherField) {
    kind = Electrical(404) + "!";
    if (c.targetField == FieldUnit().currentField) kind += "->" + Electrical(402) + "!!!";
  } else {
    kind = " - " + Electrical(403);
  }
  Row(list, record, Electrical(408), kind, 0);
  const std::string name = Fixed(g.nameText, sizeof g.nameText);
  Row(list, record, Electrical(363), name, name.empty() ? 0 : ATTRIB_ROW_BUTTON | kConnectionNameButton);
  char number[32];
  std::snprintf(number, sizeof number, "[ %i ]", c.ownNumber);
  Row(list, record, Electrical(354) + " ID:", number, 0);
  if (!(c.kind & logicalnodes::kPageConnectSameField)) {
    const std::string field = Fixed(g.fieldText, sizeof g.fieldText);
    Row(list, record, Electrical(364, true), field, field.empty() ? 0 : ATTRIB_ROW_BUTTON | kConnectionFieldButton);
  }
  if (c.kind & logicalnodes::kPageConnectOtherField) {
    const int index = c.targetField - 1 >= 0 && c.targetField - 1 <= 253 ? c.targetField - 1 : 0;
    const char* designation = ProjectFieldNames().designation[index];
    char target[32];
    std::snprintf(target, sizeof target, "(%i) =", c.targetField);
    Row(list, record, Electrical(409), target + Fixed(designation, sizeof ProjectFieldNames().designation[0]), 0);
  }
  if (c.kind & (logicalnodes::kPageConnectSameField | logicalnodes::kPageConnectOtherField)) {
    char grid[64] = {};
    FormatPageGridReference(c.targetPage, c.targetX, c.targetY, grid);
    char at[96];
    std::snprintf(at, sizeof at, "%s [%.2fmm - %.2fmm]", grid, c.targetX, c.targetY);
    Row(list, record, Electrical(410), at, 0);
    std::snprintf(number, sizeof number, "[ %i ]", c.targetNumber);
    Row(list, record, Electrical(411) + " ID:", number, 0);
  }
  const std::string wire = FunctionWireName(wireSlot);
  if (wireSlot >= 0) Row(list, record, ModuleString(890) + ":", wire, 0);
  else Row(list, record, ModuleString(890) + ":", "- " + Electrical(318), kDarkRow);
}

void MainTableRows(HWND list, ListControlDesc* record) {
  uint8_t state[448] = {};
  const bool stored = JellOlvAdat_Nev(kMainTableStateName, state, sizeof state) >= static_cast<int32_t>(sizeof state) &&
                      std::memcmp(state, "V7.20", 5) == 0;
  Row(list, record, Electrical(479), stored ? Fixed(reinterpret_cast<const char*>(state + 344), 104) : Electrical(480),
      kBoxedRow);
  char name[51] = {}, code[51] = {};
  DbElemNamesGet(name, code, nullptr);
  const int index = std::atoi(code);
  char letter[16];
  if (index >= 0 && index <= 25) std::snprintf(letter, sizeof letter, " - '%c'", 'A' + index);
  else std::snprintf(letter, sizeof letter, " - '?\?\?'");
  Row(list, record, Base(338), letter, 0);
  int16_t count = 0;
  if (stored) std::memcpy(&count, state + 6, sizeof count);
  char counted[32];
  std::snprintf(counted, sizeof counted, " %i. ", static_cast<int>(count));
  Row(list, record, Electrical(158, true), counted, 0);
  int32_t own = 0;
  if (stored) std::memcpy(&own, state + 8, sizeof own);
  Row(list, record, Electrical(333, true), Electrical(own ? 331 : 332), 2);
}

void LayerRow(HWND list, ListControlDesc* record) {
  const int32_t layer = get_record_layer();
  const ApplDllVezMu* host = ModuleHost();
  std::string name;
  // Layer n is the table's n-th name; 0 is no layer.
  if (host && host->DrawingSettingsRecord && layer >= 1 && layer <= LAYER_COUNT)
    name = Fixed(host->DrawingSettingsRecord->Layers.Names[layer - 1], LAYER_NAME_SIZE);
  Row(list, record, Base(340), name, 1);
}

// The window's title.
std::string Title(uint8_t kind, int32_t type) {
  switch (kind) {
    case kToolBusWireLine: return Electrical(350, true);
    case kToolFunctionWireLine: return ModuleString(890) + ":";
    case kToolText: return Electrical(308, true);
    case kToolSymbolGroup: return Electrical(type == kBoundSingleLineGroup ? 158 : 309, true);
    case kToolMainTable: return Electrical(478);
    case kToolPlanwiseElement:
      return (type == kPlanwiseDevice ? ModuleString(892) : type == kPlanwiseFree ? ModuleString(893) : "???") + ":";
    case kToolPageConnection: return Electrical(346, true);
    default: return "";
  }
}

void FillLabelPositionRowsOf(HWND list, ListControlDesc* record, double x, double y) {
  const ApplDllVezMu* host = ModuleHost();
  const std::string unit =
      host && host->DrawingSettingsRecord ? Fixed(host->DrawingSettingsRecord->UnitText, sizeof host->DrawingSettingsRecord->UnitText) : "";
  char value[64];
  std::snprintf(value, sizeof value, " %.2f [", x);
  Row(list, record, Base(390) + " X:", value + unit + "]", 0);
  std::snprintf(value, sizeof value, " %.2f [", y);
  Row(list, record, Base(390) + " Y:", value + unit + "]", 0);
}

// A sub-window's end: its lists' widths kept, and the row that opened it released.
void SubWindowEnded(HBRUSH& brush, HWND* first, ListControlDesc* firstRecord, HWND* second,
                    ListControlDesc* secondRecord) {
  ToolWindow& w = W();
  ElemToolListsEnd(brush, first, firstRecord, second, secondRecord);
  w.subWindow = nullptr;
  if (w.mainList) SetLineButtonPush(w.mainList, w.main, 0);
}

INT_PTR CALLBACK LabelViewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  LabelView& v = L();
  ToolWindow& w = W();
  const ApplDllVezMu* host = ModuleHost();
  switch (message) {
    case WM_INITDIALOG:
      v.brush = CreateSolidBrush(host ? host->FindToolBrush : 0xFFFFFF);
      SetWindowTextA(dialog, w.shown.title.c_str());
      v.attributeList = ElemToolListCreate(dialog, &v.attributes);
      SetTextAtribbListItems(v.attributeList, &v.attributes, w.shown.attrib, "");
      v.positionList = ElemToolListCreate(dialog, &v.position);
      FillLabelPositionRows(v.positionList, &v.position);
      ElemToolWindowShowAtCursor(dialog, v.attributeList, &v.attributes, v.positionList, &v.position);
      return TRUE;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
    case WM_CTLCOLORDLG: {
      INT_PTR result = FALSE;
      ElemToolWindowPaintMessage(message, lParam, v.brush, v.attributeList, &v.attributes, v.positionList, &v.position,
                                 &result);
      return result;
    }
    case WM_KEYDOWN:
    case WM_COMMAND:
    case WM_NOTIFY:
      return ElemToolWindowCloseMessage(dialog, message, wParam, lParam) ? TRUE : FALSE;
    case WM_DESTROY:
      SubWindowEnded(v.brush, &v.attributeList, &v.attributes, &v.positionList, &v.position);
      return FALSE;
    default:
      return FALSE;
  }
}

// The device-function sub-window: one row per function, three text lines high.
struct FunctionView {
  HBRUSH brush = nullptr;
  ListControlDesc functions =
      ListCtrlRecordMake("FunctionWiew", 3, 14021, kMainList, std::array<int32_t, 3>{60, 50, 200}.data());
  HWND list = nullptr;
};
FunctionView& F() {
  static FunctionView view;
  return view;
}

INT_PTR CALLBACK FunctionViewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  FunctionView& v = F();
  ToolWindow& w = W();
  const ApplDllVezMu* host = ModuleHost();
  switch (message) {
    case WM_INITDIALOG: {
      v.brush = CreateSolidBrush(host ? host->FindToolBrush : 0xFFFFFF);
      SetWindowTextA(dialog, (ModuleString(891) + ":").c_str());
      ShowWindow(GetDlgItem(dialog, kSecondList), SW_HIDE);
      v.list = ElemToolListCreate(dialog, &v.functions);
      for (size_t i = 0; i < w.functions.size(); ++i) {
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        item.lParam = static_cast<LPARAM>(i);
        char empty[] = "";
        item.pszText = empty;
        SendMessageA(v.list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
      }
      v.functions.rowCount = static_cast<int32_t>(w.functions.size());
      ElemToolWindowShowAtCursor(dialog, v.list, &v.functions, nullptr, nullptr);
      return TRUE;
    }
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 3 * kFunctionRowLine;
      return TRUE;
    case WM_DRAWITEM: {
      logicalnodes::FunctionListState state;
      for (int i = 0; i < 3; ++i)
        state.widths[i] = static_cast<int32_t>(SendMessageA(v.list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
      logicalnodes::DrawFunctionTypeRow(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), v.list, state, w.functions.data(),
                          static_cast<int32_t>(w.functions.size()), false);
      return TRUE;
    }
    case WM_CTLCOLORDLG:
      return reinterpret_cast<INT_PTR>(v.brush);
    case WM_KEYDOWN:
    case WM_COMMAND:
    case WM_NOTIFY:
      return ElemToolWindowCloseMessage(dialog, message, wParam, lParam) ? TRUE : FALSE;
    case WM_DESTROY:
      SubWindowEnded(v.brush, &v.list, &v.functions, nullptr, nullptr);
      return FALSE;
    default:
      return FALSE;
  }
}

void SubWindowClose() { ElemToolSubWindowClose(W().subWindow); }

}  // namespace

namespace {

// The sub-window of a row with a button: a beep while one is open already or when the
// button has none.
void RowSubWindowOpen(HWND dialog, int row, int32_t flags) {
  ToolWindow& w = W();
  if (w.subWindow) {
    MessageBeep(0);
    return;
  }
  const logicalnodes::PageConnectGraphic& g = w.connection;
  DLGPROC view = LabelViewDlgProc;
  if (flags & kDeviceLabelButton)
    w.shown = w.deviceLabel;
  else if (flags & kDeviceFunctionsButton)
    view = FunctionViewDlgProc;
  else if (flags & kConnectionNameButton)
    w.shown = {Electrical(363), g.nameAttrib, g.nameOffsetX, g.nameOffsetY};
  else if (flags & kConnectionFieldButton)
    w.shown = {Electrical(364), g.fieldAttrib, g.fieldX, g.fieldY};
  else
    view = nullptr;
  if (!view) {
    MessageBeep(0);
    return;
  }
  w.main.currentRow = row;
  SetLineButtonPush(w.mainList, w.main, 1);
  InvalidateRect(w.mainList, nullptr, FALSE);
  const ApplDllVezMu* host = ModuleHost();
  w.subWindow = CreateDialogParamA(host ? static_cast<HINSTANCE>(host->BaseResourceInstance) : nullptr, "ElemToolDlg",
                                   dialog, view, 0);
}

}  // namespace

void ElemToolRowClick(HWND dialog, int row, int x) {
  ToolWindow& w = W();
  const int32_t flags = ElemToolRowFlags(w.mainList, row);
  const int buttonRight = w.main.currentWidths[0] + w.main.currentWidths[1];
  const bool chosenNow = w.openedBySelection;
  w.openedBySelection = false;
  if (!(flags & ATTRIB_ROW_BUTTON) || x < buttonRight - kButtonArea || x > buttonRight) {
    SubWindowClose();
    return;
  }
  // The press on the button of the row it has just chosen opened the sub-window already.
  if (chosenNow && w.subWindow && w.main.currentRow == row) return;
  RowSubWindowOpen(dialog, row, flags);
}

void ElemToolRowSelect(HWND dialog, intptr_t rowFlags) {
  ToolWindow& w = W();
  const int32_t flags = static_cast<int32_t>(rowFlags);
  if (!(flags & ATTRIB_ROW_BUTTON)) {
    SubWindowClose();
    return;
  }
  if (w.subWindow) return;
  RowSubWindowOpen(dialog, w.main.currentRow, flags);
  w.openedBySelection = w.subWindow != nullptr;
}

HWND CoverToolSubWindow() { return W().subWindow; }

void FillLabelPositionRows(HWND list, ListControlDesc* record) {
  const ToolWindow& w = W();
  FillLabelPositionRowsOf(list, record, w.shown.x, w.shown.y);
}

uint8_t CoverToolWindowKind(uint8_t recordKind, int32_t type, const char* groupName) {
  if (recordKind == REC_POLYLINE) {
    if (type >= kBusWireFirst && type <= kBusWireLast) return kToolBusWireLine;
    if (type >= kFunctionWireFirst && type <= kFunctionWireLast) return kToolFunctionWireLine;
    return 0;
  }
  if (recordKind == REC_TEXT) return type == 10001 ? kToolText : 0;
  if (recordKind != REC_GROUP_START) return 0;
  if (type == kBoundSingleLineGroup || type == kUnboundSingleLineGroup) return kToolSymbolGroup;
  const char* name = groupName ? groupName : "";
  if (std::strcmp(name, singleline::kMainAparatTableName) == 0) return kToolMainTable;
  if (std::strcmp(name, singleline::kCompoundPlacementName) == 0) return kToolPlanwiseElement;
  if (std::strcmp(name, logicalnodes::kPageConnectName) == 0) return kToolPageConnection;
  return 0;
}

int32_t ShowElementToolWindow(uint8_t recordKind, int32_t hover) {
  ToolWindow& w = W();
  w.hover = hover != 0;
  if (!w.hover) {
    ApplDllVezMu* host = ModuleHost();
    w.selection = host && host->ElementToolSearchState == kSelectionTool;
    if (host) host->ElementToolSearchState = 0;
  }
  const int32_t type = GetGrafikType();
  char name[51] = {};
  if (recordKind == REC_GROUP_START) DbElemNamesGet(name, nullptr, nullptr);
  const uint8_t kind = CoverToolWindowKind(recordKind, type, name);
  if (kind == 0) return 0;
  w.kind = kind;
  w.graphicType = type;
  return CreateElemToolWindow(1, ElemToolWindowDlgProc) ? 1 : 0;
}

void FillElementInfoList(HWND list, ListControlDesc* record) {
  if (!list || !record) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = -1;
  const ToolWindow& w = W();
  switch (w.kind) {
    case kToolBusWireLine: BusWireRows(list, record, w.graphicType); break;
    case kToolFunctionWireLine: FunctionWireRows(list, record, w.graphicType); break;
    case kToolText: Row(list, record, Base(353), Electrical(308), 0x2002); break;
    case kToolSymbolGroup:
      if (w.graphicType == kBoundSingleLineGroup) DeviceSymbolRows(list, record);
      else PlainSymbolRows(list, record);
      break;
    case kToolMainTable: MainTableRows(list, record); break;
    case kToolPlanwiseElement: PlanwiseRows(list, record, w.graphicType); break;
    case kToolPageConnection: PageConnectionRows(list, record); break;
    default: break;
  }
  LayerRow(list, record);
  if (w.kind == kToolBusWireLine || w.kind == kToolFunctionWireLine) {
    LineAttrib line{};
    GetLineAttrib(&line);
    SetLineAtribbListItems(list, record, line);
  } else if (w.kind == kToolText) {
    TextAttrib attrib{};
    int32_t count = 0;
    double position[2] = {};
    char text[MAX_TEXT_CHARS + 1] = {};
    GetText(&attrib, &count, position, text);
    text[count >= 0 && count <= MAX_TEXT_CHARS ? count : MAX_TEXT_CHARS] = 0;
    SetTextAtribbListItems(list, record, attrib, text);
  }
}

INT_PTR CALLBACK ElemToolWindowDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  ToolWindow& w = W();
  const ApplDllVezMu* host = ModuleHost();
  switch (message) {
    case WM_INITDIALOG: {
      w.brush = CreateSolidBrush(host ? host->FindToolBrush : 0xFFFFFF);
      w.mainList = ElemToolListCreate(dialog, &w.main);
      FillElementInfoList(w.mainList, &w.main);
      SetWindowTextA(dialog, Title(w.kind, w.graphicType).c_str());
      const bool points = w.kind == kToolBusWireLine || w.kind == kToolFunctionWireLine;
      w.second = points ? &w.points : &w.geometry;
      w.secondList = ElemToolListCreate(dialog, w.second);
      if (points) {
        SetLinePointsListItems(w.secondList, w.second);
      } else if (w.kind == kToolText) {
        SetTextReferenciaListItems(w.secondList, w.second);
      } else {
        SetGroupReferenciaListItems(w.secondList, w.second, 0);
        if (w.kind == kToolSymbolGroup) AddAxisFlagsRow(w.secondList, w.second);
      }
      ElemToolWindowShowAtCursor(dialog, w.mainList, &w.main, w.secondList, w.second);
      return TRUE;
    }
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
    case WM_CTLCOLORDLG: {
      INT_PTR result = FALSE;
      ElemToolWindowPaintMessage(message, lParam, w.brush, w.mainList, &w.main, w.secondList, w.second, &result);
      return result;
    }
    case WM_NOTIFY: {
      const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
      // A row chosen with the keys opens its sub-window as a click on its button does.
      if (hdr->code == LVN_ITEMCHANGED && hdr->idFrom == static_cast<UINT_PTR>(kMainList)) {
        ListControlNotify(dialog, kMainList, hdr, &w.main, ElemToolRowSelect, nullptr, nullptr, nullptr, nullptr, 0);
        return TRUE;
      }
      if (hdr->code == NM_CLICK) {
        const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        if (hdr->idFrom == static_cast<UINT_PTR>(kMainList)) ElemToolRowClick(dialog, click->iItem, click->ptAction.x);
        else SubWindowClose();
        return TRUE;
      }
      return ElemToolWindowCloseMessage(dialog, message, wParam, lParam) ? TRUE : FALSE;
    }
    case WM_KEYDOWN:
    case WM_COMMAND:
      return ElemToolWindowCloseMessage(dialog, message, wParam, lParam) ? TRUE : FALSE;
    case WM_DESTROY:
      SubWindowClose();
      ElemToolWindowDestroyed(w.brush, &w.mainList, &w.main, &w.secondList, w.second, w.hover, w.selection);
      return FALSE;
    default:
      return FALSE;
  }
}
