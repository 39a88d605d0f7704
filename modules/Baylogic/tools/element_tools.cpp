// The station-bus module's element attribute tool windows and the application hook that
// opens them.
#include "tools/baylogic_element_tools.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "logicalnodes/apparatus_function_table.h"
#include "logicalnodes/apparatus_functions.h"
#include "attribute_lists.h"
#include "attribute_rows.h"
#include "baydevices/communication_devices.h"
#include "baydevices/communication_elements.h"
#include "baydevices/communication_wires.h"
#include "db_elem_group.h"
#include "designation.h"
#include "drawing_settings_record.h"
#include "frame/elem_tool_window.h"
#include "frame/list_ctrl.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "logicalnodes/function_rows.h"
#include "grafik_record.h"
#include "logicalnodes/lnode_classes.h"
#include "plans/element_info_window.h"
#include "plandata/technical_plan_database.h"
#include "qualified_db.h"
#include "record_api.h"
#include "selection_lists.h"
#include "baydevices/station_bus_run.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "baydevices/tiny_apparat.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kAttributeList = 14001, kReferenceList = 14011;
constexpr int32_t kOperationOpen = 6, kOperationSelection = 7, kOperationHover = 9, kOperationSelected = 10,
                  kOperationLogTip = 11;
constexpr int32_t kSelectionTaken = 3;
constexpr int32_t kPageTitleType = 10001;
constexpr int32_t kTerminalRowKind = kElemToolTerminalRow;
constexpr char kTerminalRowName[] = "TerminalRowDraw";
// The last pixels of a button row's value column are its button.
constexpr int32_t kButtonWidth = 24;
// A function row is three lines of text high.
constexpr int32_t kFunctionRowLines = 3;

// The module's texts of the window titles.
enum Text : int32_t {
  kTitleFunctions = 891, kTitleGenerated = 892, kTitlePlaced = 894, kTitleWire = 895,
};

// The row labels are the shell's, at their offsets in the electrical text block: the
// device, its mounting place, its first line, type, data and state, the state of a new
// device and the wire's name.
enum ShellLabel : int32_t {
  kLabelDevice = 1090, kLabelDesignation = 2680, kLabelFirstLine = 4090, kLabelType = 1109, kLabelData = 1148,
  kLabelState = 2703, kStateNew = 2724, kLabelWire = 2524,
};

std::string T(int32_t id) { return ModuleString(id); }

std::string Label(ShellLabel offset, const char* fallback) { return ElectricalBlockText(offset, fallback); }

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

struct ToolWindow {
  int32_t mode = 0;
  int32_t graphicType = 0;
  char groupName[51] = "";
  bool refreshOnClose = false;
  bool selectionTaken = false;
  HBRUSH brush = nullptr;
  ListControlDesc attributes =
      ListCtrlRecordMake("AttributsTools", 2, 14001, kAttributeList, std::array<int32_t, 2>{130, 170}.data());
  ListControlDesc geometry =
      ListCtrlRecordMake("GeometriaTools", 2, 14011, kReferenceList, std::array<int32_t, 2>{130, 170}.data());
  ListControlDesc points =
      ListCtrlRecordMake("PointsTools", 2, 14011, kReferenceList, std::array<int32_t, 2>{130, 170}.data());
  ListControlDesc* reference = nullptr;
  HWND attributeList = nullptr;
  HWND referenceList = nullptr;
  HWND subWindow = nullptr;
};
ToolWindow& W() {
  static ToolWindow window;
  return window;
}

// A sub-window's list and brush.
struct SubWindow {
  HBRUSH brush = nullptr;
  HWND list = nullptr;
  int32_t rowHeight = 0;
  ListControlDesc functions =
      ListCtrlRecordMake("FunctionWiew", 3, 24631, kAttributeList, std::array<int32_t, 3>{60, 50, 200}.data());
  ListControlDesc nodes =
      ListCtrlRecordMake("KommuniklNodeWiew", 2, 24634, kAttributeList, std::array<int32_t, 2>{70, 230}.data());
};
SubWindow& S() {
  static SubWindow window;
  return window;
}

void RowAdd(HWND list, ListControlDesc* record, const AttributeRow& row) {
  AttribListRowAdd(list, record, row.label.c_str(), row.value.c_str(), row.flags);
}

std::string LayerName(int32_t layer) {
  const ApplDllVezMu* host = ModuleHost();
  if (!host || !host->DrawingSettingsRecord || layer < 0 || layer >= LAYER_COUNT) return "";
  return Bounded(host->DrawingSettingsRecord->Layers.Names[layer], LAYER_NAME_SIZE);
}

// The state of a device: the module's texts of the four states, else the new device's.
std::string StateText(uint8_t state) {
  switch (state) {
    case 1: return baydevices::BaylogicDefaultText(140);
    case 2: return baydevices::BaylogicDefaultText(141);
    case 3: return baydevices::BaylogicDefaultText(255);
    case 4: return baydevices::BaylogicDefaultText(519);
    default: return Label(kStateNew, "Új jelölés");
  }
}

// The device functions of the device whose record the module holds now.
void FunctionsLoad(int32_t field, int32_t apparatus) {
  logicalnodes::PlanwiseFunctionState& functions = logicalnodes::PlanwiseFunctions();
  functions.record = Apparatus().record;
  std::memset(&functions.device, 0, sizeof functions.device);
  logicalnodes::DeviceFunctionCount(functions.record) = 0;
  if (apparatus > 0) logicalnodes::LoadApparatusFunctionTable(field, apparatus);
}

int32_t FunctionCount() {
  const int32_t count = logicalnodes::DeviceFunctionCount(logicalnodes::PlanwiseFunctions().record);
  return count < logicalnodes::kFunctionListLimit ? count : logicalnodes::kFunctionListLimit;
}

// The device of the current communication device group, with the bit of the window its
// button row opens; `designation` the text a generated box carries of its place, and
// `ofPlace` when the designation is to be built from the device's place instead.
int32_t CommunicationDeviceLoad(std::string& designation, bool& ofPlace) {
  designation.clear();
  ofPlace = false;
  ApparatusRecord& record = Apparatus().record;
  const char* name = W().groupName;
  if (std::strcmp(name, baydevices::kGeneratedCommunicationGroupName) == 0) {
    baydevices::TinyApparatItem item{};
    baydevices::TinyApparatRead(item);
    baydevices::ApparatusRecordFromTinyApparat(item, record);
    baydevices::CommunicationBoxDevice device;
    baydevices::CommunicationBoxDeviceRead(baydevices::CommunicationGroup::kGenerated, device);
    if (device.field > 0) designation = Bounded(item.designation, sizeof item.designation);
    ofPlace = device.field <= 0;
    FunctionsLoad(device.field, device.apparatus);
    return kRowOpensFunctions;
  }
  if (std::strcmp(name, baydevices::kCommunicateElemName) == 0) {
    baydevices::CommunicationBoxDevice device;
    baydevices::CommunicationBoxDeviceRead(baydevices::CommunicationGroup::kPlaced, device);
    if (ApparatusRecordRead(FieldUnit().unit, device.apparatus, 0, 0) < 0) std::memset(&record, 0, sizeof record);
    FunctionsLoad(CurrentProjectSettings().currentField, device.apparatus);
    ofPlace = true;
    return kRowOpensLogicalNodes;
  }
  // A group of the type under another name: nothing of a device to show.
  std::memset(&record, 0, sizeof record);
  std::memset(&logicalnodes::PlanwiseFunctions().device, 0, sizeof logicalnodes::PlanwiseFunctions().device);
  logicalnodes::DeviceFunctionCount(logicalnodes::PlanwiseFunctions().record) = 0;
  return kRowOpensLogicalNodes;
}

void DeviceRows(std::vector<AttributeRow>& rows) {
  std::string designation;
  bool ofPlace = false;
  const int32_t button = CommunicationDeviceLoad(designation, ofPlace);
  const ApparatusRecord& r = Apparatus().record;
  char name[32] = "";
  AppendDevicePrefix(name);
  std::strncat(name, Bounded(r.designation, sizeof r.designation).c_str(), sizeof name - std::strlen(name) - 1);
  rows.push_back({Label(kLabelDevice, "Készülék"), name, ATTRIB_ROW_RED});
  if (ofPlace) {
    FieldSignAppend(designation, r.place - 1, 1);
    PlaceSignAppend(designation, r.place - 1, r.rail, 1);
  }
  rows.push_back({Label(kLabelDesignation, "Szerelési hely") + ":", designation, ATTRIB_ROW_LINE_BOTTOM});
  rows.push_back({Label(kLabelFirstLine, "Megnevezés") + ":", Bounded(r.comment, sizeof r.comment),
                  ATTRIB_ROW_BUTTON | ATTRIB_ROW_LINE_TOP | ATTRIB_ROW_LINE_BOTTOM | button});
  // Without a maker the row still names the database the device comes from.
  ManufacturerReference reference{};
  std::memcpy(&reference, r.manufacturer, sizeof reference);
  char maker[64] = "";
  GetManufacturerNameText(reference, 2, maker, sizeof maker);
  if (r.manufacturer[0] != 0)
    rows.push_back({cp1250::FromUtf8("Gyártó:"), maker, ATTRIB_ROW_BLUE | ATTRIB_ROW_LINE_TOP});
  else
    rows.push_back({cp1250::FromUtf8("Adatbázis:"), maker, ATTRIB_ROW_LINE_TOP});
  rows.push_back({Label(kLabelType, "Típus: "), Bounded(r.typeText, sizeof r.typeText), 0});
  char parts[3][21] = {};
  char nominal[sizeof r.nominal + 1] = "";
  std::memcpy(nominal, r.nominal, sizeof r.nominal);
  TabTextSplit3(nominal, parts[0], parts[1], parts[2]);
  for (int i = 0; i < 3; ++i)
    rows.push_back({Label(kLabelData, "Névleges adat") + " " + std::to_string(i + 1) + ":", Bounded(parts[i], sizeof parts[i]),
                    i == 2 ? ATTRIB_ROW_LINE_BOTTOM : 0});
  rows.push_back({Label(kLabelState, "Állapot") + ":", StateText(r.state), ATTRIB_ROW_LINE_TOP | ATTRIB_ROW_LINE_BOTTOM});
}

void WireRows(std::vector<AttributeRow>& rows) {
  const int32_t slot = W().graphicType - baydevices::kCommunicationWireType;
  std::string name;
  if (slot >= 0 && slot < baydevices::kCommunicationWireSlots) {
    const baydevices::CommunicationWireEntry& entry = baydevices::CommunicationWires().slots[slot];
    name = Bounded(entry.name, sizeof entry.name);
  }
  rows.push_back({Label(kLabelWire, "Elnevezés") + ":", name, ATTRIB_ROW_LINE_BOTTOM});
}

void SubWindowClose() { ElemToolSubWindowClose(W().subWindow); }

void SubWindowEnded(HBRUSH& brush, HWND* list, ListControlDesc* record) {
  ToolWindow& w = W();
  ElemToolListsEnd(brush, list, record, nullptr, nullptr);
  w.subWindow = nullptr;
  if (w.attributeList) SetLineButtonPush(w.attributeList, w.attributes, 0);
}

void SubWindowRowsAdd(HWND list, ListControlDesc* record, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = i;
    item.lParam = i;
    char empty[] = "";
    item.pszText = empty;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  record->rowCount = count;
}

INT_PTR SubWindowCommon(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, HBRUSH brush) {
  switch (message) {
    case WM_CTLCOLORDLG: {
      if (const ApplDllVezMu* host = ModuleHost()) SetBkColor(reinterpret_cast<HDC>(wParam), host->FindToolBrush);
      return reinterpret_cast<INT_PTR>(brush);
    }
    case WM_KEYDOWN:
    case WM_COMMAND:
    case WM_NOTIFY:
      return ElemToolWindowCloseMessage(dialog, message, wParam, lParam) ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

// The reference rows of a group: the long form with the mirror axes for a single-line
// symbol, the long form for a communication device, else the short form.
void GroupReferenceRows(HWND list, ListControlDesc* record) {
  const ToolWindow& w = W();
  const bool symbols = w.graphicType == kElemToolCircuitSymbols || w.graphicType == kElemToolCatalogueSymbols;
  const bool singleLine = w.mode == kToolModeSymbol && symbols &&
                          ElemToolElementRead(REC_GROUP_START).symbolKind == kSymbolSingleLine;
  SetGroupReferenciaListItems(list, record, singleLine || w.mode == kToolModeCommunicationDevice ? 1 : 0);
  if (singleLine) AddAxisFlagsRow(list, record);
}

HBRUSH ToolBrush() {
  const ApplDllVezMu* host = ModuleHost();
  return CreateSolidBrush(host ? host->FindToolBrush : 0xFFFFFF);
}

}  // namespace

int32_t ElementToolMode(uint8_t kind) {
  const int32_t type = GetGrafikType();
  switch (kind) {
    case REC_TEXT: return type == kPageTitleType ? kToolModePageTitle : 0;
    case REC_POLYLINE: return baydevices::IsCommunicationWireType(type) ? kToolModeCommunicationWire : 0;
    case REC_GROUP_START: {
      if (type == kElemToolCircuitSymbols || type == kElemToolPlaceGroup || type == kElemToolPlaceKindGroup ||
          type == kElemToolCabinetGroup || type == kElemToolCabinetKindGroup || type == kElemToolCatalogueSymbols)
        return kToolModeSymbol;
      char name[51] = "";
      DbElemNamesGet(name, nullptr, nullptr);
      if (std::strcmp(name, kTerminalRowName) == 0) return kToolModeTerminalRow;
      return type == baydevices::kCommunicationDeviceGraphicType ? kToolModeCommunicationDevice : 0;
    }
    default: return 0;
  }
}

int32_t ElementToolWindowShow(uint8_t kind, int32_t refreshOnClose) {
  ToolWindow& w = W();
  w.refreshOnClose = refreshOnClose != 0;
  if (!w.refreshOnClose) {
    ApplDllVezMu* host = ModuleHost();
    const int32_t state = host ? host->ElementToolSearchState : 0;
    if (host) host->ElementToolSearchState = 0;
    w.selectionTaken = state == kSelectionTaken;
  }
  const int32_t mode = ElementToolMode(kind);
  if (mode == 0) return 0;
  w.mode = mode;
  w.graphicType = GetGrafikType();
  w.groupName[0] = 0;
  if (kind == REC_GROUP_START) DbElemNamesGet(w.groupName, nullptr, nullptr);
  // The module-common rows know the element by its record kind, a terminal row by its own.
  ElemToolOpenState& common = ElemToolOpened();
  common.recordKind = mode == kToolModeTerminalRow ? kTerminalRowKind : kind;
  common.graphicType = w.graphicType;
  return CreateElemToolWindow(kTechnicalPlanKind, AttributsTools) ? 1 : 0;
}

std::vector<AttributeRow> CommunicationAttributeRows(int32_t mode) {
  std::vector<AttributeRow> rows;
  if (mode == kToolModeCommunicationDevice) DeviceRows(rows);
  else if (mode == kToolModeCommunicationWire) WireRows(rows);
  return rows;
}

// The shell's texts of the titles, at their byte offsets in the electrical text block.
constexpr int32_t kShellSingleLineText = 643, kShellCatalogueSymbol = 677, kShellSymbolGroup = 696, kShellPlace = 721,
                  kShellCabinet = 740, kShellTerminalRow = 757;

std::string ElementToolTitle(int32_t mode, int32_t graphicType, const char* groupName) {
  const std::string place = ElectricalBlockText(kShellPlace, "Szerelési hely");
  const std::string device = ElectricalBlockText(kShellCatalogueSymbol, "Készülék...");
  const std::string cabinet = " (" + ElectricalBlockText(kShellCabinet, "szekrény") + "):";
  switch (mode) {
    case kToolModePageTitle: return ElectricalBlockText(kShellSingleLineText, "Egyvonalas szöveg") + ":";
    case kToolModeTerminalRow: return ElectricalBlockText(kShellTerminalRow, "Sorkapocsléc");
    case kToolModeCommunicationWire: return T(kTitleWire) + ":";
    case kToolModeCommunicationDevice: {
      const char* name = groupName ? groupName : "";
      if (std::strcmp(name, baydevices::kCommunicateElemName) == 0) return T(kTitlePlaced) + ":";
      if (std::strcmp(name, baydevices::kGeneratedCommunicationGroupName) == 0) return T(kTitleGenerated) + ":";
      return "???:";
    }
    case kToolModeSymbol:
      switch (graphicType) {
        case kElemToolCircuitSymbols: return ElectricalBlockText(kShellSymbolGroup, "Katalógus szimbólum") + ":";
        case kElemToolCatalogueSymbols:
        case kElemToolPlaceKindGroup: return device + ":";
        case kElemToolPlaceGroup: return place + ":";
        case kElemToolCabinetGroup: return place + cabinet;
        case kElemToolCabinetKindGroup: return device + cabinet;
        default: return "";
      }
    default: return "";
  }
}

void AttributeListFill(HWND list, ListControlDesc* record) {
  if (!list || !record) return;
  const ToolWindow& w = W();
  if (w.mode != kToolModeCommunicationDevice && w.mode != kToolModeCommunicationWire) {
    // The shared element rows end with the layer and, for a text, its attributes.
    ElemToolListFill(list, record);
    return;
  }
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = -1;
  for (const AttributeRow& row : CommunicationAttributeRows(w.mode)) RowAdd(list, record, row);
  const int32_t layer = get_record_layer();
  char number[16];
  std::snprintf(number, sizeof number, "%i. ", layer);
  RowAdd(list, record, {ElemToolLayerCaption(), number + LayerName(layer), ATTRIB_ROW_LINE_TOP});
  if (w.mode == kToolModeCommunicationWire) {
    LineAttrib line{};
    GetLineAttrib(&line);
    SetLineAtribbListItems(list, record, line);
  }
}

HWND ElementToolSubWindow() { return W().subWindow; }

void AttributeRowChosen(HWND dialog, int32_t row, int32_t x) {
  ToolWindow& w = W();
  const int32_t flags = ElemToolRowFlags(w.attributeList, row);
  bool open = (flags & ATTRIB_ROW_BUTTON) != 0;
  if (open && x >= 0) {
    const int32_t right = w.attributes.currentWidths[0] + w.attributes.currentWidths[1];
    open = x > right - kButtonWidth && x < right;
  }
  if (!open) {
    SubWindowClose();
    return;
  }
  if (w.subWindow) {
    MessageBeep(MB_OK);
    return;
  }
  const DLGPROC view = (flags & kRowOpensFunctions)      ? FunctionWiew
                       : (flags & kRowOpensLogicalNodes) ? KommuniklNodeWiew
                                                         : nullptr;
  if (!view) {
    MessageBeep(MB_OK);
    return;
  }
  w.attributes.currentRow = row;
  SetLineButtonPush(w.attributeList, w.attributes, 1);
  InvalidateRect(w.attributeList, nullptr, FALSE);
  const ApplDllVezMu* host = ModuleHost();
  w.subWindow = CreateDialogParamA(host ? static_cast<HINSTANCE>(host->BaseResourceInstance) : nullptr, "ElemToolDlg",
                                   ElemToolWindowHandle() ? ElemToolWindowHandle() : dialog, view, 0);
}

INT_PTR CALLBACK AttributsTools(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  ToolWindow& w = W();
  switch (message) {
    case WM_INITDIALOG: {
      w.brush = ToolBrush();
      w.attributeList = ElemToolListCreate(dialog, &w.attributes);
      AttributeListFill(w.attributeList, &w.attributes);
      const std::string title = ElementToolTitle(w.mode, w.graphicType, w.groupName);
      w.reference = nullptr;
      w.referenceList = nullptr;
      if (!title.empty()) {
        SetWindowTextA(dialog, title.c_str());
        w.reference = w.mode == kToolModeCommunicationWire ? &w.points : &w.geometry;
        w.referenceList = ElemToolListCreate(dialog, w.reference);
        if (w.mode == kToolModeCommunicationWire) SetLinePointsListItems(w.referenceList, w.reference);
        else if (w.mode == kToolModePageTitle) SetTextReferenciaListItems(w.referenceList, w.reference);
        else
          GroupReferenceRows(w.referenceList, w.reference);
      } else {
        ShowWindow(GetDlgItem(dialog, kReferenceList), SW_HIDE);
      }
      ElemToolWindowShowAtCursor(dialog, w.attributeList, &w.attributes, w.referenceList, w.reference);
      return TRUE;
    }
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
    case WM_CTLCOLORDLG: {
      INT_PTR result = FALSE;
      ElemToolWindowPaintMessage(message, lParam, w.brush, w.attributeList, &w.attributes, w.referenceList,
                                 w.reference, &result);
      return result;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        const UINT chosen = LVIS_SELECTED | LVIS_FOCUSED;
        if ((change->uNewState & chosen) == chosen && (change->uOldState & chosen) != chosen) {
          if (header->idFrom == static_cast<UINT_PTR>(kAttributeList)) {
            POINT cursor{};
            GetCursorPos(&cursor);
            ScreenToClient(w.attributeList, &cursor);
            AttributeRowChosen(dialog, change->iItem, cursor.x);
          } else {
            SubWindowClose();
          }
        }
        return TRUE;
      }
      if (header && header->code == NM_DBLCLK && header->idFrom == static_cast<UINT_PTR>(kAttributeList)) {
        AttributeRowChosen(dialog, reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem, -1);
        return TRUE;
      }
      return ElemToolWindowCloseMessage(dialog, message, wParam, lParam) ? TRUE : FALSE;
    }
    case WM_KEYDOWN:
    case WM_COMMAND:
      return ElemToolWindowCloseMessage(dialog, message, wParam, lParam) ? TRUE : FALSE;
    case WM_DESTROY:
      SubWindowClose();
      ElemToolWindowDestroyed(w.brush, &w.attributeList, &w.attributes, &w.referenceList, w.reference,
                              w.refreshOnClose, w.selectionTaken);
      w.refreshOnClose = false;
      w.selectionTaken = false;
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK FunctionWiew(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  SubWindow& v = S();
  switch (message) {
    case WM_INITDIALOG:
      v.brush = ToolBrush();
      v.rowHeight = 0;
      SetWindowTextA(dialog, (T(kTitleFunctions) + ":").c_str());
      ShowWindow(GetDlgItem(dialog, kReferenceList), SW_HIDE);
      v.list = ElemToolListCreate(dialog, &v.functions);
      SubWindowRowsAdd(v.list, &v.functions, FunctionCount());
      ElemToolWindowShowAtCursor(dialog, v.list, &v.functions, nullptr, nullptr);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (v.rowHeight == 0) v.rowHeight = static_cast<int32_t>(measure->itemHeight) * kFunctionRowLines;
      measure->itemHeight = static_cast<UINT>(v.rowHeight);
      return TRUE;
    }
    case WM_DRAWITEM: {
      logicalnodes::FunctionListState state;
      for (int i = 0; i < 3; ++i)
        state.widths[i] = static_cast<int32_t>(SendMessageA(v.list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
      logicalnodes::DrawFunctionTypeRow(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), v.list, state,
                          logicalnodes::PlanwiseFunctions().device.entries, FunctionCount(), false);
      return TRUE;
    }
    case WM_DESTROY:
      SubWindowEnded(v.brush, &v.list, &v.functions);
      return FALSE;
    default:
      return SubWindowCommon(dialog, message, wParam, lParam, v.brush);
  }
}

INT_PTR CALLBACK KommuniklNodeWiew(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  SubWindow& v = S();
  switch (message) {
    case WM_INITDIALOG: {
      v.brush = ToolBrush();
      SetWindowTextA(dialog, (T(kTitleFunctions) + ":").c_str());
      ShowWindow(GetDlgItem(dialog, kReferenceList), SW_HIDE);
      v.list = ElemToolListCreate(dialog, &v.nodes);
      SendMessageA(v.list, LVM_DELETEALLITEMS, 0, 0);
      v.nodes.rowCount = 0;
      const logicalnodes::DeviceFunctionTable& table = logicalnodes::PlanwiseFunctions().device;
      for (int32_t i = 0; i < FunctionCount(); ++i) {
        const std::string lnClass = Bounded(table.entries[i].IEClNode, sizeof table.entries[i].IEClNode);
        std::string description;
        logicalnodes::LNodeClassCheck(lnClass.c_str(), &description);
        AttribListRowAdd(v.list, &v.nodes, lnClass.c_str(), description.c_str(), 0);
      }
      v.nodes.currentRow = v.nodes.rowCount > 0 ? 0 : -1;
      if (v.nodes.rowCount > 0) ListCtrlSelectRow(v.list, &v.nodes, 0, 1);
      ListCtrlSelectionShow(v.list, &v.nodes);
      ElemToolWindowShowAtCursor(dialog, v.list, &v.nodes, nullptr, nullptr);
      return TRUE;
    }
    case WM_MEASUREITEM:
    case WM_DRAWITEM: {
      INT_PTR result = FALSE;
      ElemToolWindowPaintMessage(message, lParam, v.brush, v.list, &v.nodes, nullptr, nullptr, &result);
      return result;
    }
    case WM_DESTROY:
      SubWindowEnded(v.brush, &v.list, &v.nodes);
      return FALSE;
    default:
      return SubWindowCommon(dialog, message, wParam, lParam, v.brush);
  }
}

int32_t BaylogicApplicationHook(int32_t operation, intptr_t first, intptr_t second, intptr_t third) {
  switch (operation) {
    case kOperationOpen:
      if (!first || !second) return 0;
      return baydevices::CommunicationElementOpen(*reinterpret_cast<const uint8_t*>(first),
                                      *reinterpret_cast<const int32_t*>(second));
    case kOperationSelection:
      if (!second) return 0;
      return baydevices::SelectCommunicationDevice(*reinterpret_cast<const int32_t*>(second), static_cast<int32_t>(third));
    case kOperationHover:
      return ElementToolWindowShow(static_cast<uint8_t>(first), 1);
    case kOperationSelected:
      return ElementToolWindowShow(static_cast<uint8_t>(first), 0);
    case kOperationLogTip:
      return LogViewerErrorToolTip(CurrentProjectSettings().currentField, CurrentFieldState().pageNumber) ? 1 : 0;
    default:
      return 0;
  }
}
