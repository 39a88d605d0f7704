// The element information tool window of the modules.
#include "plans/element_info_window.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "attribute_lists.h"
#include "attribute_rows.h"
#include "base_command_ids.h"
#include "cp1250.h"
#include "db_elem_group.h"
#include "designation.h"
#include "dialog_place.h"
#include "drawing_settings_record.h"
#include "element_tool.h"
#include "frame/elem_tool_window.h"
#include "frame/list_ctrl.h"
#include "moduleentry/module_entry.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "qualified_db.h"
#include "record_api.h"
#include "selection_lists.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_user.h"
#include "work_area.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kAttributeList = 14001, kGeometryList = 14011;
// The graphic base's two delete commands.
constexpr int32_t kPointDeleteCommand = IDM_STEP_POINT_DELETE, kSelectionDeleteCommand = IDM_SELECTION_DELETE;
constexpr int32_t kGuardEvent = 7, kOpenRefresh = 9, kOpen = 10, kLogTip = 11;
constexpr int32_t kSelectionClears = 3;
constexpr char kManufacturerBlock[] = "Manufacturer";
constexpr char kTerminalRowName[] = "TerminalRowDraw";
constexpr const char* kListIni = "TarvoWin32\\UserSettings\\UserList.ini";

std::string U(const char* utf8) { return cp1250::FromUtf8(utf8); }

// The electrical shell's texts of the window, read from its text block at their byte
// offsets (the shell fills the block from its string table; the string ids are noted):
// the titles by element, the labels, the kind names and the values of the rows. The
// terminal row's word names the window and its row, as in the cabinet layout's window;
// the row's value ends in the shell's word after the part number. The colour row says the
// symbol has a colour or has none, as the shell's other element windows do.
constexpr int32_t kSingleLineText = 643;      // 308
constexpr int32_t kCatalogueSymbolText = 677; // 158, also the device in a cabinet
constexpr int32_t kSymbolGroupText = 696;     // 309
constexpr int32_t kPlaceText = 721;           // 310
constexpr int32_t kCabinetText = 740;         // 311
constexpr int32_t kTerminalRowText = 757;     // 312
constexpr int32_t kCircuitSymbolText = 782;   // 313
constexpr int32_t kSingleLineSymbolText = 811;  // 314
constexpr int32_t kPlaceSymbolText = 842;     // 315
constexpr int32_t kCabinetSymbolText = 873;   // 316
constexpr int32_t kOtherSymbolText = 902;     // 317
constexpr int32_t kNoColourText = 926;        // 318
constexpr int32_t kColourText = 942;          // 319
constexpr int32_t kColourLabel = 956;         // 320
constexpr int32_t kNoDataText = 999;          // 322
constexpr int32_t kDetailsLabel = 1070;       // 325
constexpr int32_t kDeviceLabel = 1090;        // 326
constexpr int32_t kTerminalRowWord = 1179;    // 330
constexpr int32_t kNameLabel = 1300;          // 334
constexpr int32_t kMirrorLabel = 1314;        // 335
constexpr int32_t kMirroredText = 1333;       // 336
// The graphic base's labels of the kind row and the layer row.
constexpr int32_t kKindLabel = 353, kLayerLabel = 340;

std::string ShellText(int32_t offset, const char* utf8) { return ElectricalBlockText(offset, utf8); }

std::string BaseText(int32_t id, const char* utf8) {
  char text[128] = "";
  HostStringCopy(id, text, sizeof text, U(utf8).c_str());
  return text;
}

std::string Number(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

bool IsCatalogueSymbol(int type) { return type == kElemToolCircuitSymbols || type == kElemToolCatalogueSymbols; }

struct ToolWindowState {
  HBRUSH brush = nullptr;
  ListControlDesc attributes = ListCtrlRecordMake("AttributsTools", 2, 14001, kAttributeList,
                                                  std::array<int32_t, 2>{130, 170}.data());
  ListControlDesc geometry = ListCtrlRecordMake("GeometriaTools", 2, 14011, kGeometryList,
                                                std::array<int32_t, 2>{130, 170}.data());
  HWND attributeList = nullptr;
  HWND geometryList = nullptr;
};
ToolWindowState& W() {
  static ToolWindowState state;
  return state;
}

void RowAdd(HWND list, ListControlDesc* d, const ElemToolRow& row) {
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = d->rowCount;
  item.lParam = 0;
  std::string label = row.label, value = row.value;
  item.pszText = label.data();
  const int at = static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  LVITEMA sub{};
  sub.iSubItem = 1;
  sub.pszText = value.data();
  SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(at < 0 ? d->rowCount : at), reinterpret_cast<LPARAM>(&sub));
  d->rowCount += 1;
}

}  // namespace

ElemToolOpenState& ElemToolOpened() {
  static ElemToolOpenState state;
  return state;
}

void ElemToolSymbolRows(const ElemToolElement& e, std::vector<ElemToolRow>& rows) {
  int number = e.number;
  if ((e.symbolKind == kSymbolCircuit || e.symbolKind == kSymbolSingleLine) && number > kQualifiedSymbolBase)
    number -= kQualifiedSymbolBase;
  rows.push_back({U("Szimbólum száma:"), Number("%i.", number)});
  rows.push_back({ShellText(kNameLabel, "Szimbólumnév") + ":", e.name.empty() ? " -" : e.name});
}

std::vector<ElemToolRow> ElemToolRows(const ElemToolElement& e) {
  std::vector<ElemToolRow> rows;
  const auto manufacturerAndView = [&] {
    if (!e.manufacturer.empty()) rows.push_back({U("Gyártó:"), e.manufacturer});
    // The first view of a cabinet symbol (byte 1) needs no row.
    if (e.symbolKind == kSymbolCabinet && e.view > 1)
      rows.push_back({U("Nézet:"), Number("%i.", e.view - 1)});
  };
  if (e.recordKind == kElemToolTerminalRow) {
    const bool known = e.rowNumbers[0] <= 61 && e.rowNumbers[1] <= 35;
    char text[96];
    std::snprintf(text, sizeof text, "-%i. /%i.%s", e.rowNumbers[0] + 1, e.rowNumbers[1] + 1, e.rowText.c_str());
    rows.push_back({ShellText(kTerminalRowText, "Sorkapocsléc"), known ? text : " -???"});
  } else if (e.graphicType == kElemToolSingleLineText) {
    rows.push_back({ShellText(kSingleLineText, "Egyvonalas szöveg"), ""});
  } else if (IsCatalogueSymbol(e.graphicType)) {
    std::string kind;
    switch (e.symbolKind) {
      case kSymbolCircuit:
        kind = e.number > kQualifiedSymbolBase ? U("Minősített áramutas szimbólum")
                                                : ShellText(kCircuitSymbolText, "Áramutas szimbólum");
        break;
      case kSymbolSingleLine:
        kind = e.number > kQualifiedSymbolBase ? U("Minősített egyvonalas szimbólum")
                                                : ShellText(kSingleLineSymbolText, "Egyvonalas szimbólum");
        break;
      case kSymbolPlace:
        kind = ShellText(kPlaceSymbolText, "Szerelési hely szimbólum");
        break;
      case kSymbolCabinet:
        kind = ShellText(kCabinetSymbolText, "Szekrény szimbólum");
        break;
      default:
        kind = ShellText(kOtherSymbolText, "Egyéb");
    }
    rows.push_back({ElemToolKindCaption() + ":", kind});
    if (e.symbolKind == kSymbolPlace || e.symbolKind == kSymbolCabinet) manufacturerAndView();
    ElemToolSymbolRows(e, rows);
    if (e.symbolKind == kSymbolSingleLine) {
      const std::string colour = e.colourOverride
                                     ? " - " + ShellText(kColourText, "Van") + Number(" (%i.)", e.colourIndex + 1)
                                     : "- " + ShellText(kNoColourText, "Nincs");
      rows.push_back({ShellText(kColourLabel, "Szín") + ":", colour});
    }
  } else {
    const bool place = e.graphicType == kElemToolPlaceGroup || e.graphicType == kElemToolCabinetGroup;
    rows.push_back({place ? ShellText(kPlaceText, "Szerelési hely") + ":" : ShellText(kDeviceLabel, "Készülék"),
                    ShellText(kNoDataText, "Nincs adat")});
    if (place) manufacturerAndView();
    ElemToolSymbolRows(e, rows);
    rows.push_back({ShellText(kDetailsLabel, "Részletek"), ""});
  }
  rows.push_back(ElemToolLayerRow(e));
  return rows;
}

std::string ElemToolKindCaption() { return BaseText(kKindLabel, "Típus"); }

std::string ElemToolLayerCaption() { return BaseText(kLayerLabel, "Réteg") + ":"; }

ElemToolRow ElemToolLayerRow(const ElemToolElement& e) { return {ElemToolLayerCaption(), e.layerName}; }

std::string ElemToolTitle(const ElemToolElement& e) {
  if (e.recordKind == kElemToolTerminalRow) return ShellText(kTerminalRowText, "Sorkapocsléc");
  const std::string place = ShellText(kPlaceText, "Szerelési hely");
  const std::string device = ShellText(kCatalogueSymbolText, "Készülék...");
  const std::string cabinet = " (" + ShellText(kCabinetText, "szekrény") + "):";
  switch (e.graphicType) {
    case kElemToolSingleLineText: return ShellText(kSingleLineText, "Egyvonalas szöveg");
    case kElemToolCircuitSymbols: return ShellText(kSymbolGroupText, "Katalógus szimbólum");
    case kElemToolCatalogueSymbols: return device;
    case kElemToolPlaceGroup: return place + ":";
    case kElemToolPlaceKindGroup: return device + ":";
    case kElemToolCabinetGroup: return place + cabinet;
    case kElemToolCabinetKindGroup: return device + cabinet;
    default: return "";
  }
}

ElemToolElement ElemToolElementRead(int32_t recordKind) {
  ElemToolElement e;
  e.recordKind = recordKind;
  e.graphicType = GetGrafikType();
  e.layer = get_record_layer();
  const ApplDllVezMu* host = ModuleHost();
  // Layers run from 1; the table holds their names from the first.
  if (host && host->DrawingSettingsRecord && e.layer >= 1 && e.layer <= LAYER_COUNT) {
    const char* name = host->DrawingSettingsRecord->Layers.Names[e.layer - 1];
    e.layerName = std::string(name, strnlen(name, LAYER_NAME_SIZE));
  }
  if (recordKind == REC_TEXT) return e;
  char name[51] = {}, code1[51] = {}, code2[51] = {};
  DbElemNamesGet(name, code1, code2);
  e.name = name;
  uint8_t item[18] = {};
  if (JellOlvAdat_Nev(kSymbolItemName, item, sizeof item) >= static_cast<int32_t>(sizeof item)) {
    std::memcpy(&e.symbolKind, item, 4);
    std::memcpy(&e.number, item + 4, 4);
    e.view = item[12];
    e.colourOverride = item[14];
    e.colourIndex = item[16];
  }
  uint8_t maker[33] = {};
  if (JellOlvAdat_Nev(kManufacturerBlock, maker, sizeof maker) >= static_cast<int32_t>(sizeof maker) && maker[0]) {
    ManufacturerReference reference{};
    std::memcpy(&reference, maker, sizeof reference);
    char text[64] = {};
    GetManufacturerNameText(reference, 2, text, sizeof text);
    e.manufacturer = text;
  }
  if (recordKind == kElemToolTerminalRow) {
    // The placed drawing names its rail and strip part in its first code ("%3i, %3i"):
    // the two numbers stand at code positions 0 and 4; its second code is empty.
    e.rowNumbers[0] = std::atoi(code1);
    e.rowNumbers[1] = std::atoi(code1 + 4);
    e.rowText = ShellText(kTerminalRowWord, "Elhelyezés");
  }
  return e;
}

namespace {
ElemToolListFillProc g_ownListFill = nullptr;
}  // namespace

void ElemToolListFillSet(ElemToolListFillProc fill) { g_ownListFill = fill; }

void ElemToolListFill(HWND list, ListControlDesc* record) {
  if (!list || !record) return;
  if (g_ownListFill) {
    g_ownListFill(list, record);
    return;
  }
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  const ElemToolOpenState& open = ElemToolOpened();
  for (const ElemToolRow& row : ElemToolRows(ElemToolElementRead(open.recordKind))) RowAdd(list, record, row);
  if (open.graphicType == kElemToolSingleLineText) ElemToolTextAttributeRows(list, record);
}

void ElemToolTextAttributeRows(HWND list, ListControlDesc* record) {
  TextAttrib attrib{};
  int32_t count = 0;
  double position[2] = {};
  char text[MAX_TEXT_CHARS + 1] = {};
  GetText(&attrib, &count, position, text);
  SetTextAtribbListItems(list, record, attrib, text);
}

int32_t ElemToolGuard(int32_t command, int32_t count) {
  if ((command != kPointDeleteCommand && command != kSelectionDeleteCommand) || count != 1) return 0;
  uint8_t kind = 0;
  int32_t address = 0;
  if (GetDesignationElemNumber() != 1 || !GetNextDesignationElem(&kind, &address)) return 0;
  if (kind != REC_GROUP_START || address <= 0) return 0;
  // The selected group is read where it lies; the work area goes back to the record it
  // stood on, which the command that asks may still use.
  const int32_t stood = get_record_adress(1002);
  const bool guarded = get_record_type(address) == REC_GROUP_START && GetGrafikType() == kElemToolGuardedGroup;
  if (stood >= 0) set_record_adress(stood);
  if (!guarded) return 0;
  MessageBeep(MB_ICONWARNING);
  return 1;
}

int32_t ElemToolOpen(int32_t recordKind, int32_t refresh) {
  ElemToolOpenState& open = ElemToolOpened();
  open.refresh = refresh;
  open.resetSelection = 0;
  ApplDllVezMu* host = ModuleHost();
  if (!refresh && host && host->ElementToolSearchState == kSelectionClears) {
    open.resetSelection = 1;
    host->ElementToolSearchState = 0;
  }
  const int32_t type = GetGrafikType();
  bool known = false;
  if (recordKind == REC_TEXT) {
    known = type == kElemToolSingleLineText;
  } else if (recordKind == REC_GROUP_START) {
    known = type == kElemToolCircuitSymbols || type == kElemToolPlaceGroup || type == kElemToolPlaceKindGroup ||
            type == kElemToolCabinetGroup || type == kElemToolCabinetKindGroup || type == kElemToolCatalogueSymbols;
    if (!known) {
      char name[51] = {}, code1[51] = {}, code2[51] = {};
      DbElemNamesGet(name, code1, code2);
      if (std::strcmp(name, kTerminalRowName) == 0) {
        known = true;
        recordKind = kElemToolTerminalRow;
      }
    }
  }
  if (!known) return 0;
  open.recordKind = recordKind;
  open.graphicType = type;
  return CreateElemToolWindow(0, ModuleElemToolDlgProc) ? 1 : 0;
}

INT_PTR CALLBACK ModuleElemToolDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  ToolWindowState& w = W();
  const ApplDllVezMu* host = ModuleHost();
  switch (message) {
    case WM_INITDIALOG: {
      w.brush = CreateSolidBrush(host ? host->FindToolBrush : 0xFFFFFF);
      w.attributeList = ElemToolListCreate(dialog, &w.attributes);
      ElemToolListFill(w.attributeList, &w.attributes);
      const ElemToolOpenState& open = ElemToolOpened();
      const ElemToolElement element = ElemToolElementRead(open.recordKind);
      const std::string title = ElemToolTitle(element);
      if (!title.empty()) SetWindowTextA(dialog, title.c_str());
      w.geometryList = nullptr;
      if (!title.empty()) {
        w.geometryList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &w.geometry, kListIni);
        if (open.graphicType == kElemToolSingleLineText) {
          SetTextReferenciaListItems(w.geometryList, &w.geometry);
        } else {
          SetGroupReferenciaListItems(w.geometryList, &w.geometry, 0);
          if (IsCatalogueSymbol(open.graphicType) && element.symbolKind == kSymbolSingleLine)
            AddAxisFlagsRow(w.geometryList, &w.geometry);
        }
      } else {
        ShowWindow(GetDlgItem(dialog, kGeometryList), SW_HIDE);
      }
      ElemToolWindowShowAtCursor(dialog, w.attributeList, &w.attributes, w.geometryList, &w.geometry);
      return TRUE;
    }
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
    case WM_CTLCOLORDLG: {
      INT_PTR result = FALSE;
      ElemToolWindowPaintMessage(message, lParam, w.brush, w.attributeList, &w.attributes, w.geometryList, &w.geometry,
                                 &result);
      return result;
    }
    case WM_KEYDOWN:
    case WM_COMMAND:
    case WM_NOTIFY:
      return ElemToolWindowCloseMessage(dialog, message, wParam, lParam) ? TRUE : FALSE;
    case WM_DESTROY: {
      const ElemToolOpenState& open = ElemToolOpened();
      ElemToolWindowDestroyed(w.brush, &w.attributeList, &w.attributes, &w.geometryList, &w.geometry,
                              open.refresh != 0, open.resetSelection != 0);
      return FALSE;
    }
    default:
      return FALSE;
  }
}

int32_t DesignationCallback(int32_t operation, intptr_t kind, intptr_t value, intptr_t count) {
  switch (operation) {
    case kGuardEvent:
      if (!value) return 0;
      return ElemToolGuard(*reinterpret_cast<const int32_t*>(value), static_cast<int32_t>(count));
    case kOpenRefresh:
      return ElemToolOpen(static_cast<int32_t>(kind), 1);
    case kOpen:
      return ElemToolOpen(static_cast<int32_t>(kind), 0);
    case kLogTip:
      return LogViewerErrorToolTip(0, CurrentFieldState().pageNumber) ? 1 : 0;
    default:
      return 0;
  }
}

void AddAxisFlagsRow(HWND list, ListControlDesc* record) {
  // A device's element keeps its mirror with its placement, a symbol placed without a
  // device in its symbol item.
  uint8_t mirror = 0;
  SingleLinePlacementData placing{};
  SymbolGroupItem item{};
  if (JellOlvAdat_Nev(kSingleLinePlacementName, reinterpret_cast<uint8_t*>(&placing), sizeof placing) >=
      static_cast<int32_t>(sizeof placing))
    mirror = placing.mirror;
  else if (JellOlvAdat_Nev(kSymbolItemName, reinterpret_cast<uint8_t*>(&item), sizeof item) >=
           static_cast<int32_t>(sizeof item))
    mirror = item.mirror;
  const bool y = mirror & 1, x = mirror & 2;
  // A symbol without a mirror shows the dash alone: the shell's "none" texts belong to
  // other rows (the outline of a marker kind), not to the mirror.
  const char* axes = x && y ? "'X', 'Y' " : y ? "'Y' " : x ? "'X' " : "- ";
  const std::string text = std::string(axes) + (x || y ? ShellText(kMirroredText, "tükrözve") : std::string());
  AttribListRowAdd(list, record, (ShellText(kMirrorLabel, "Tükrözés") + ":").c_str(), text.c_str(), 0);
}

}  // namespace modulelib
