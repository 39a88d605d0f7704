// The single-line element tool window and the rows of its attribute list.
#include "devices/monoline_element_tools.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "attribute_lists.h"
#include "attribute_rows.h"
#include "bus_wire_list.h"
#include "materialsedit/device_data_list.h"
#include "device_kinds.h"
#include "db_elem_group.h"
#include "designation.h"
#include "devices/device_delete.h"
#include "base/single_line_pick.h"
#include "devices/device_rows.h"
#include "drawing_settings_record.h"
#include "element_tool.h"
#include "frame/elem_tool_window.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "iec/equipment_type_kinds.h"
#include "grafik_record.h"
#include "list_control.h"
#include "qualified_db.h"
#include "record_api.h"
#include "selection_lists.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "teronis/teronis_dictionary.h"
#include "devices/symbol_choice.h"
#include "devices/utility_data_windows.h"
#include "base/variants.h"
#include "volmarkmain.h"
#include "work_area.h"
#include "utilitymode/utility_mode.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kAttributeList = 14001, kSecondList = 14011;
constexpr int32_t kRowHeight = 18;
constexpr int32_t kPageTitleGraphicType = 10001;
constexpr char kListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";

// The module's labels of the rows (string table).
enum Label : int32_t {
  kBusWire = 2810, kDescription, kDesignation, kPlace, kDatabase, kManufacturer, kType, kData, kText,
  kState, kNewDevice, kSymbol, kSymbolName, kMirror, kMirrored, kNotMirrored, kDeviceTitle, kSymbolTitle,
  kKind, kCircuitSymbol, kQualifiedCircuitSymbol, kSingleLineSymbol, kQualifiedSingleLineSymbol, kOtherSymbol,
  kNumber, kLayer, kPageTitle, kElement, kQualifiedSymbol, kTextAttribute, kLabelPosition
};

// The row whose button opens the device's text attributes.
constexpr int32_t kTextAttributeButton = static_cast<int32_t>(0x80000000u);
constexpr int32_t kTextAttributeRow = ATTRIB_ROW_BUTTON | ATTRIB_ROW_TEXT_POSITION | ATTRIB_ROW_LINE_BOTTOM |
                                      kTextAttributeButton;
// The rows whose buttons open the device's extended nominal data and operating data.
constexpr int32_t kExtendedDataButton = 0x40000000;
constexpr int32_t kOperatingDataButton = 0x20000000;
constexpr int32_t kExtendedDataRow = ATTRIB_ROW_BUTTON | 0x0001 | kExtendedDataButton;
constexpr int32_t kOperatingDataRow = ATTRIB_ROW_BUTTON | 0x0002 | kOperatingDataButton;
constexpr int32_t kExtendedDataLabel = 2851, kOperatingDataLabel = 2852;

enum WindowKind : int32_t { kNone = 0, kBusWireLine = 2, kPageTitleText = 5, kMainTable = 201, kGroup = 248 };

// The main apparatus table: its group's name, its state item and what the rows show of it.
constexpr char kMainTableName[] = "MainAparatTable";
constexpr char kMainTableState[] = "MainAparatTableState";
constexpr int32_t kMainTableStateSize = 448, kMainTableOwnSettings = 8, kMainTableHeadLine = 344;
constexpr int32_t kMainTableLabel = 2855, kMainTableDefault = 2856, kMainTablePosition = 2857,
                  kMainTableNumber = 2858, kMainTableOption = 2859, kMainTableOwn = 2860, kMainTableCommon = 2861;

struct ToolState {
  int32_t kind = kNone;
  int32_t graphicType = 0;
  int32_t address = 0;
  int32_t redrawOnClose = 0;
  int32_t resetSelectionOnClose = 0;
  HBRUSH brush = nullptr;
  HWND attributeList = nullptr;
  HWND secondList = nullptr;
  ListControlDesc* second = nullptr;
  // The device's designation text as its button row shows it.
  TextAttrib text{};
  double textX = 0, textY = 0;
  HWND child = nullptr;
  HWND childText = nullptr, childPosition = nullptr;
  // The device's utility data, for its two data windows.
  int32_t device = 0;
  int32_t utilityCode = 0;
  int32_t phaseBits = 0;
  int32_t nominal = 0;
};
ToolState g;

ListControlDesc g_Attributs = {"AttributsTools", 0, 2, 0, -1, 14001, kAttributeList, {}, {80, 174}, {80, 174}};
ListControlDesc g_Geometria = {"GeometriaTools", 0, 2, 0, -1, 14021, kSecondList, {}, {94, 160}, {94, 160}};
ListControlDesc g_TextAttributes = {"AttributsToolsT", 0, 2, 0, -1, 14001, kAttributeList, {}, {80, 174}, {80, 174}};
ListControlDesc g_TextPosition = {"GeometriaToolsT", 0, 2, 0, -1, 14021, kSecondList, {}, {94, 160}, {94, 160}};
ListControlDesc g_Points = {"PointsTools", 0, 7, 0, -1, 14011, kSecondList, {},
                            {22, 44, 44, 50, 38, 38, 40}, {22, 44, 44, 50, 38, 38, 40}};

ApplDllVezMu* Host() { return ModuleHost(); }

std::string Label(int32_t id) {
  char text[128] = "";
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text);
  return text;
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void Row(HWND list, ListControlDesc* d, const std::string& label, const std::string& value, int32_t flags = 0) {
  AttribListRowAdd(list, d, label.c_str(), value.c_str(), flags);
}

std::string LayerName(int32_t layer) {
  const ApplDllVezMu* host = Host();
  if (!host || !host->DrawingSettingsRecord || layer < 1 || layer > LAYER_COUNT) return "";
  return Bounded(host->DrawingSettingsRecord->Layers.Names[layer - 1], LAYER_NAME_SIZE);
}

std::string Formatted(const char* format, int32_t value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string MirrorText(uint8_t mirror) {
  if (mirror == 0) return "- " + Label(kNotMirrored);
  char text[96];
  std::snprintf(text, sizeof text, " - %s (%i.)", Label(kMirrored).c_str(), static_cast<int>(mirror) + 1);
  return text;
}

SingleLineSymbolItem SymbolItem() {
  SingleLineSymbolItem item{};
  JellOlvAdat_Nev(kSingleLineSymbolItemName, reinterpret_cast<uint8_t*>(&item), sizeof item);
  return item;
}

std::string SymbolName() {
  char name[51] = "";
  DbElemNamesGet(name, nullptr, nullptr);
  return static_cast<uint8_t>(name[0]) > ' ' ? std::string(" ") + name : std::string(" -");
}

constexpr int32_t kBuiltInLabel = 2801, kBuiltInPhases = 2802, kSecondaryPlace = 2803, kTertiaryPlace = 2804,
                  kClassLabel = 2853, kClassUnknown = 2854;
constexpr char kDeviceCatalogue[] = "Keszulek";
constexpr int kElementCatalogueUnit = 2;

std::string PlaceText(int32_t place) {
  char text[128] = "";
  PlaceFullSignText(1, place, 0, text);
  return text;
}

std::string PhaseLetters(int32_t bits) {
  std::string letters;
  for (int i = 0; i < 3; ++i)
    if (bits & (1 << i)) letters += std::string(letters.empty() ? "" : ",") + "RST"[i];
  return letters;
}

}  // namespace

SingleLineEquipmentClass SingleLineEquipmentClassOf(int32_t element) {
  SingleLineEquipmentClass c;
  for (int i = 0; i < 3; ++i) c.labels[i] = Label(kData) + Formatted(" %i:", i + 1);
  if (element < 1) return c;
  const std::string path = std::string(ModuleInstallRoot()) + "TarvoWin32\\Data\\" + kDeviceCatalogue + ".Msf";
  if (DataBaseUnitOpen(kElementCatalogueUnit, path.c_str(), 0) < 0) return c;
  AttributeRecordRead(kElementCatalogueUnit, element);
  // The catalogue's names stand in for the labels up to the first one it leaves empty.
  for (int i = 0; i < 3; ++i) {
    const char* name = CatalogueRecords().attributes[i];
    if (!name[0] || name[0] == '?') break;
    c.labels[i] = std::string(name) + "=";
  }
  char code[8] = {};
  TypeKindCodeRead(kElementCatalogueUnit, element, code);
  DataBaseUnitClose(kElementCatalogueUnit);
  for (int k = 0; k < kEquipmentTypeKindCount; ++k) {
    if (std::strncmp(code, EquipmentTypeKinds[k].code, 3) != 0) continue;
    c.known = true;
    c.code = EquipmentTypeKinds[k].code;
    c.name = EquipmentTypeKinds[k].text;
    c.phases = EquipmentTypeKindFlagTable[k].phases;
    c.secondary = EquipmentTypeKindFlagTable[k].transformer;
    break;
  }
  return c;
}

namespace {

// The IEC 61850 class of a device at the project level: its kind row, then its secondary
// places or the phases it is built in; the labels of its three characteristics.
// A value of a row, set off from its label by one blank.
std::string Spaced(const std::string& text) {
  std::string spaced(1, ' ');
  spaced += text;
  return spaced;
}

void EquipmentClassRows(HWND list, ListControlDesc* d, const ApparatusRecord& record, std::string* labels) {
  const SingleLineEquipmentClass c = SingleLineEquipmentClassOf(record.singleLineDataValue);
  for (int i = 0; i < 3; ++i) labels[i] = c.labels[i];
  if (!c.known) {
    Row(list, d, Label(kClassLabel), Spaced(Label(kClassUnknown)), ATTRIB_ROW_RED | ATTRIB_ROW_LINE_TOP);
    return;
  }
  Row(list, d, Label(kClassLabel), Spaced(c.code + " - " + c.name), ATTRIB_ROW_BLUE | ATTRIB_ROW_LINE_TOP);
  if (c.secondary) {
    Row(list, d, Label(kSecondaryPlace), Spaced(PlaceText(record.secondaryPlace)));
    if (record.tertiaryPlace > 0) Row(list, d, Label(kTertiaryPlace), Spaced(PlaceText(record.tertiaryPlace)));
  } else if (c.phases) {
    const std::string letters = PhaseLetters(record.builtInMark);
    if (!letters.empty()) Row(list, d, Label(kBuiltInLabel), Spaced(letters + " " + Label(kBuiltInPhases)));
  }
}

bool IecProjectLevelClasses() {
  const ApplDllVezMu* host = ModuleHost();
  return utilitymode::UtilityDataMode() == 0 && host && (host->SystemOptionBits & kIecOptionBit) &&
         FieldUnit().currentField == kProjectLevelField;
}

void BusWireRows(HWND list, ListControlDesc* d) {
  const int32_t slot = g.graphicType - kBusWireLineFirst;
  const BusWireRecord& wires = FieldRecords().busWires;
  Row(list, d, Label(kBusWire) + ":", Spaced(Bounded(wires.name[slot], sizeof wires.name[slot])));
  Row(list, d, Label(kDescription) + ":", Spaced(Bounded(wires.text[slot], sizeof wires.text[slot])));
}

// The device's rows, as the device list shows them, then its symbol.
void DeviceRows(HWND list, ListControlDesc* d) {
  SingleLinePlacementData placing{};
  JellOlvAdat_Nev(kSingleLinePlacementName, reinterpret_cast<uint8_t*>(&placing), sizeof placing);
  const SingleLineSymbolItem item = SymbolItem();
  const std::string symbolName = SymbolName();
  const ApparatusRecord* record = nullptr;
  if (placing.device > 0 && ApparatusRecordRead(FieldUnit().unit, placing.device, 0, 0) >= 0)
    record = &Apparatus().record;
  std::vector<std::string> texts(kSingleLineDeviceColumns);
  if (record) {
    const ProjectSettingsRecord& settings = CurrentProjectSettings();
    const char prefix = settings.designationChars[2] > ' ' ? settings.designationChars[2] : '-';
    char designation[24];
    std::snprintf(designation, sizeof designation, "%c%.17s", prefix, record->designation);
    char place[128] = "";
    PlaceFullSignText(1, record->place, record->rail, place);
    std::string field;
    FieldSignAppend(field, record->place - 1, 1);
    texts = SingleLineDeviceRowTexts(record, field.c_str(), place, designation);
  }
  Row(list, d, Label(kDesignation), Spaced(texts[2]));
  // The place's designation begins with its field's.
  Row(list, d, Label(kPlace), Spaced(texts[1]));
  std::string labels[3];
  for (int i = 0; i < 3; ++i) labels[i] = Label(kData) + Formatted(" %i:", i + 1);
  if (record && IecProjectLevelClasses()) EquipmentClassRows(list, d, *record, labels);
  ManufacturerReference reference{};
  if (record) std::memcpy(&reference, record->manufacturer, sizeof reference < sizeof record->manufacturer
                                                                ? sizeof reference
                                                                : sizeof record->manufacturer);
  const bool manufacturer = reference.Name[0] != 0;
  char maker[128] = "";
  GetManufacturerNameText(reference, 1, maker, sizeof maker);
  Row(list, d, Label(manufacturer ? kManufacturer : kDatabase), std::string(" ") + maker,
      manufacturer ? ATTRIB_ROW_BLUE : 0);
  Row(list, d, Label(kType), Spaced(texts[4]));
  for (int i = 0; i < 3; ++i) Row(list, d, labels[i], Spaced(texts[6 + i]));
  Row(list, d, Label(kText), Spaced(texts[5]));
  Row(list, d, Label(kState), Spaced(record && record->state >= 1 && record->state <= 4 ? texts[9] : Label(kNewDevice)));
  const bool qualified = placing.symbol > kQualifiedSymbolBase;
  Row(list, d, qualified ? Label(kQualifiedSymbol) : Label(kSymbol),
      Formatted(" %i.", qualified ? placing.symbol - kQualifiedSymbolBase : placing.symbol),
      qualified ? ATTRIB_ROW_BLUE : 0);
  Row(list, d, Label(kSymbolName), symbolName);
  Row(list, d, Label(kMirror), MirrorText(item.mirror ? item.mirror : placing.mirror));
  if (!record) return;
  g.device = placing.device;
  g.utilityCode = record->singleLineDataValue;
  g.phaseBits = record->builtInMark;
  g.nominal = record->secondNumber;
  int32_t kind = g.utilityCode, level = 0;
  if (utilitymode::UtilityDataMode() == 2 && PeloCodeIdentify(&kind, &level)) {
    Row(list, d, Label(kExtendedDataLabel), "", kExtendedDataRow);
    Row(list, d, Label(kOperatingDataLabel), "", kOperatingDataRow);
  }
  g.text = record->singleLineText;
  g.textX = record->singleLineValue1;
  g.textY = record->singleLineValue2;
  Row(list, d, Label(kTextAttribute), "", kTextAttributeRow);
}

void SymbolRows(HWND list, ListControlDesc* d) {
  const SingleLineSymbolItem item = SymbolItem();
  const bool qualified = item.number > kQualifiedSymbolBase;
  int32_t kindLabel = kOtherSymbol;
  if (item.kind == kSymbolCircuit) kindLabel = qualified ? kQualifiedCircuitSymbol : kCircuitSymbol;
  if (item.kind == kSymbolSingleLine) kindLabel = qualified ? kQualifiedSingleLineSymbol : kSingleLineSymbol;
  Row(list, d, Label(kKind), Spaced(Label(kindLabel)));
  Row(list, d, Label(kNumber), Formatted(" %i.", qualified ? item.number - kQualifiedSymbolBase : item.number));
  Row(list, d, Label(kSymbolName), SymbolName());
  if (item.kind == kSymbolSingleLine)
    Row(list, d, Label(kMirror), MirrorText(item.mirror), item.mirror ? ATTRIB_ROW_LINE_COLOUR | ATTRIB_ROW_LINE_BOTTOM
                                                                     : ATTRIB_ROW_LINE_BOTTOM);
}

// The table's rows: its name from its state item (the default label without a whole
// item of the current version), its letter, its number and whose settings it has.
void MainTableRows(HWND list, ListControlDesc* d) {
  set_record_adress(g.address);
  DbElemReadAt(g.address);
  char name[51] = "", code[51] = "";
  DbElemNamesGet(name, code, nullptr);
  const int32_t number = std::atoi(code);
  uint8_t state[kMainTableStateSize] = {};
  const bool whole = JellOlvAdat_Nev(kMainTableState, state, sizeof state) == kMainTableStateSize &&
                     std::strcmp(reinterpret_cast<const char*>(state), "V7.20") == 0;
  const std::string headLine = whole ? Bounded(reinterpret_cast<const char*>(state + kMainTableHeadLine),
                                               sizeof state - kMainTableHeadLine)
                                     : std::string();
  Row(list, d, Label(kMainTableLabel), Spaced(headLine.empty() ? Label(kMainTableDefault) : headLine),
      ATTRIB_ROW_BLUE);
  char position[16];
  if (number >= 0 && number <= 25) std::snprintf(position, sizeof position, " - '%c'", 'A' + number);
  else std::snprintf(position, sizeof position, " - '?\?\?'");
  Row(list, d, Label(kMainTablePosition), position);
  char format[32] = "";
  ElSysString(195, format, sizeof format);
  if (!std::strstr(format, "%i")) std::snprintf(format, sizeof format, "%s", "%i.");
  Row(list, d, Label(kMainTableNumber), Spaced(Formatted(format, number)));
  int32_t own = 0;
  if (whole) std::memcpy(&own, state + kMainTableOwnSettings, sizeof own);
  Row(list, d, Label(kMainTableOption), Spaced(Label(own ? kMainTableOwn : kMainTableCommon)));
}

void SecondListFill(HWND dialog) {
  g.second = nullptr;
  g.secondList = nullptr;
  switch (g.kind) {
    case kBusWireLine: g.second = &g_Points; break;
    case kPageTitleText:
    case kMainTable:
    case kGroup: g.second = &g_Geometria; break;
    default: return;
  }
  const ApplDllVezMu* host = Host();
  g.secondList = ListColumnsCreate(dialog, host->BaseResourceInstance, g.second, kListIni);
  ListView_SetBkColor(g.secondList, host->FindToolBrush);
  set_record_adress(g.address);
  record_data_read(get_record_type(g.address));
  switch (g.kind) {
    case kBusWireLine: SetLinePointsListItems(g.secondList, g.second); break;
    case kPageTitleText: SetTextReferenciaListItems(g.secondList, g.second); break;
    default: SetGroupReferenciaListItems(g.secondList, g.second, 0); break;
  }
}

std::string Title() {
  switch (g.kind) {
    case kBusWireLine: return Label(kBusWire) + ":";
    case kPageTitleText: return Label(kPageTitle) + ":";
    case kGroup: return Label(g.graphicType == kBoundSingleLineGroup ? kDeviceTitle : kSymbolTitle) + ":";
    case kMainTable: return Label(kMainTableLabel) + ":";
    default: return "";
  }
}

// What the tool window and its text attribute window answer alike: the height and the
// painting of their two lists' rows, the keys and Cancel that close them, their colour.
bool ToolWindowMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, HWND first, ListControlDesc* d1,
                       HWND second, ListControlDesc* d2, INT_PTR* result) {
  *result = FALSE;
  switch (message) {
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kRowHeight;
      *result = TRUE;
      return true;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID == kAttributeList) DrawAttribEntireItem(item, first, d1);
      else if (item->CtlID == kSecondList && d2) DrawAttribEntireItem(item, second, d2);
      *result = TRUE;
      return true;
    }
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE || wParam == VK_F1 || wParam == VK_F2 || wParam == VK_END) DestroyWindow(dialog);
      return true;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) DestroyWindow(dialog);
      return true;
    case WM_CTLCOLORDLG:
      SetBkColor(reinterpret_cast<HDC>(wParam), Host()->FindToolBrush);
      *result = reinterpret_cast<INT_PTR>(g.brush);
      return true;
    default: return false;
  }
}

void AttributeToolChildClose() {
  if (g.childText) ListColumnWidthsSave(g.childText, &g_TextAttributes, kListIni);
  if (g.childPosition) ListColumnWidthsSave(g.childPosition, &g_TextPosition, kListIni);
  g.child = g.childText = g.childPosition = nullptr;
  if (g.attributeList) SetLineButtonPush(g.attributeList, g_Attributs, 0);
}

void PositionRow(HWND list, const char* axis, double value) {
  char text[64];
  std::snprintf(text, sizeof text, " %.2f", value);
  Row(list, &g_TextPosition, Label(kLabelPosition) + axis, text);
}

// The device's designation text: its attributes and where it stands beside the symbol.
INT_PTR CALLBACK TextAttributeToolDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      ApplDllVezMu* host = Host();
      g.childText = ListColumnsCreate(dialog, host->BaseResourceInstance, &g_TextAttributes, kListIni);
      ListView_SetBkColor(g.childText, host->FindToolBrush);
      g_TextAttributes.rowCount = 0;
      SetTextAtribbListItems(g.childText, &g_TextAttributes, g.text, "");
      g.childPosition = ListColumnsCreate(dialog, host->BaseResourceInstance, &g_TextPosition, kListIni);
      ListView_SetBkColor(g.childPosition, host->FindToolBrush);
      g_TextPosition.rowCount = 0;
      PositionRow(g.childPosition, " X:", g.textX);
      PositionRow(g.childPosition, " Y:", g.textY);
      SetWindowTextA(dialog, (Label(kTextAttribute) + ":").c_str());
      ToolDialogBoxMeretreIgazit(dialog, g.childText, &g_TextAttributes, g.childPosition, &g_TextPosition);
      ToolDialogShowAtCursor(dialog);
      return TRUE;
    }
    case WM_DESTROY:
      AttributeToolChildClose();
      return FALSE;
    default: {
      INT_PTR result = FALSE;
      ToolWindowMessage(dialog, message, wParam, lParam, g.childText, &g_TextAttributes, g.childPosition,
                        &g_TextPosition, &result);
      return result;
    }
  }
}

// A row chosen in the list: the text attribute row opens its window; with one open
// already a beep, and another row closes it.
// The row's flags (the text attribute button is the top bit); false for no row.
bool RowFlags(int32_t row, int32_t* flags) {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageA(g.attributeList, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return false;
  *flags = static_cast<int32_t>(item.lParam);
  return true;
}

// The row's button pushed: its window opened, a beep while one is open already or for a
// row whose button opens nothing.
// The extended nominal data of the device's catalogue entry: the PELO element's names,
// the values of the entry; false when the element names none.
bool ExtendedDataLoad() {
  CurrentDeviceUtilityData& u = CurrentDeviceUtility();
  int32_t kind = g.utilityCode, level = 0;
  PeloCodeIdentify(&kind, &level);
  bool named = false;
  for (int32_t r = 0; r < kUtilityDataShownRows; ++r) {
    std::snprintf(u.extendedName[r], sizeof u.extendedName[r], "%.47s", TeronisNameplateLabel(kind, r));
    if (r < 3 && u.extendedName[r][0] != 0 && u.extendedName[r][0] != '?') named = true;
  }
  std::memset(u.extendedValue, 0, sizeof u.extendedValue);
  if (MsfDataBaseOpen(utilitymode::kDeviceCatalogueUnit, utilitymode::CatalogueDataFolder(), 6, utilitymode::kDeviceCatalogueName,
                      utilitymode::kDeviceCatalogueIdentification, 0) >= 0) {
    materialsedit::DeviceDataTable values;
    materialsedit::DeviceDataListRead(utilitymode::kDeviceCatalogueUnit, g.nominal, values);
    DataBaseUnitClose(utilitymode::kDeviceCatalogueUnit);
    for (int32_t r = 0; r < kUtilityDataShownRows; ++r) std::memcpy(u.extendedValue[r], values[r], sizeof u.extendedValue[r]);
  }
  u.extendedRows = kUtilityDataShownRows;
  return named;
}

void ChildReleased() {
  g.child = nullptr;
  if (g.attributeList) SetLineButtonPush(g.attributeList, g_Attributs, 0);
}

// Which window the row's button opens, and whether it may: a second window at once, a
// row without a button, or a device without a PELO code beeps.
void RowButtonPush(HWND dialog, int32_t row, int32_t flags, bool doubleClick) {
  const bool open = g.child && IsWindow(g.child);
  const bool button = (flags & ATTRIB_ROW_BUTTON) != 0;
  DLGPROC procedure = nullptr;
  if (!open && button) {
    if (flags & kTextAttributeButton) procedure = TextAttributeToolDlgProc;
    else if (flags & kExtendedDataButton) procedure = ExtendedNominalDataDlgProc;
    else if (flags & kOperatingDataButton) procedure = OperatingDataDlgProc;
  }
  if (!procedure) {
    MessageBeep(MB_OK);
    return;
  }
  g_Attributs.currentRow = row;
  SetLineButtonPush(g.attributeList, g_Attributs, 1);
  if (procedure == ExtendedNominalDataDlgProc && !ExtendedDataLoad() && !doubleClick) {
    SetLineButtonPush(g.attributeList, g_Attributs, 0);
    return;
  }
  if (procedure == OperatingDataDlgProc && LoadCurrentDeviceUtilityData(g.device, g.utilityCode, g.phaseBits) != 0) {
    SetLineButtonPush(g.attributeList, g_Attributs, 0);
    MessageBeep(MB_OK);
    return;
  }
  UtilityDataWindowClosed() = procedure == TextAttributeToolDlgProc ? nullptr : ChildReleased;
  g.child = CreateDialogParamA(static_cast<HINSTANCE>(Host()->BaseResourceInstance), "ElemToolDlg", dialog,
                               procedure, 0);
}

void AttributeToolRowSelected(HWND dialog, int32_t row) {
  int32_t flags = 0;
  if (!RowFlags(row, &flags)) return;
  if ((flags & ATTRIB_ROW_BUTTON) == 0) {
    if (g.child && IsWindow(g.child)) DestroyWindow(g.child);
    return;
  }
  RowButtonPush(dialog, row, flags, false);
}

// A double-click pushes the row's button again, the row selected already.
void AttributeToolRowDoubleClick(HWND dialog, int32_t row) {
  int32_t flags = 0;
  if (RowFlags(row, &flags)) RowButtonPush(dialog, row, flags, true);
}

void DialogInit(HWND dialog) {
  ApplDllVezMu* host = Host();
  g.brush = CreateSolidBrush(host->FindToolBrush);
  g.attributeList = ListColumnsCreate(dialog, host->BaseResourceInstance, &g_Attributs, kListIni);
  ListView_SetBkColor(g.attributeList, host->FindToolBrush);
  FillAttributeTools(g.attributeList, &g_Attributs);
  SecondListFill(dialog);
  SetWindowTextA(dialog, Title().c_str());
  ToolDialogBoxMeretreIgazit(dialog, g.attributeList, &g_Attributs, g.secondList, g.second);
  ToolDialogShowAtCursor(dialog);
}

void DialogDestroyed() {
  if (g.child && IsWindow(g.child)) DestroyWindow(g.child);
  g.child = nullptr;
  ElemToolWindowHandle() = nullptr;
  if (g.brush) DeleteObject(g.brush);
  g.brush = nullptr;
  if (g.attributeList) ListColumnWidthsSave(g.attributeList, &g_Attributs, kListIni);
  if (g.secondList && g.second) ListColumnWidthsSave(g.secondList, g.second, kListIni);
  g.attributeList = g.secondList = nullptr;
  if (g.redrawOnClose) {
    RefreshScreenGrafiks();
    DesignationWindowRedraw();
  } else if (g.resetSelectionOnClose) {
    DesignationElemListaReset();
    RefreshScreenGrafiks();
  }
}

}  // namespace

int32_t SingleLineElementToolKind(uint8_t recordType, int32_t address) {
  if (address <= 0) return kNone;
  if (recordType == REC_POLYLINE || recordType == REC_TEXT) {
    set_record_adress(address);
    const int32_t type = GetGrafikType();
    if (recordType == REC_POLYLINE && type >= kBusWireLineFirst && type <= kBusWireLineLast) return kBusWireLine;
    if (recordType == REC_TEXT && type == kPageTitleGraphicType) return kPageTitleText;
    return kNone;
  }
  if (recordType != REC_GROUP_START) return kNone;
  if (SingleLineGroupClassify(address) != 0) return kGroup;
  if (DbElemReadAt(address) != 1) return kNone;
  char name[51] = "";
  DbElemNamesGet(name, nullptr, nullptr);
  return std::strcmp(name, kMainTableName) == 0 ? kMainTable : kNone;
}

void FillAttributeTools(HWND list, ListControlDesc* d) {
  if (!list || !d) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  d->rowCount = 0;
  d->currentRow = -1;
  switch (g.kind) {
    case kBusWireLine: BusWireRows(list, d); break;
    case kPageTitleText: Row(list, d, Label(kElement), Spaced(Label(kPageTitle)), ATTRIB_ROW_RED | ATTRIB_ROW_LINE_BOTTOM);
      break;
    case kGroup:
      if (SingleLineGroupClassify(g.address) == 1) DeviceRows(list, d);
      else SymbolRows(list, d);
      break;
    case kMainTable: MainTableRows(list, d); break;
    default: return;
  }
  set_record_adress(g.address);
  record_data_read(get_record_type(g.address));
  Row(list, d, Label(kLayer) + ":", Spaced(LayerName(get_record_layer())));
  if (g.kind == kBusWireLine) {
    LineAttrib line{};
    GetLine(&line, nullptr, nullptr);
    SetLineAtribbListItems(list, d, line);
  } else if (g.kind == kPageTitleText) {
    TextAttrib text{};
    int32_t count = 0;
    char chars[MAX_TEXT_CHARS + 1] = {};
    GetText(&text, &count, nullptr, chars);
    chars[count < 0 ? 0 : (count > MAX_TEXT_CHARS ? MAX_TEXT_CHARS : count)] = 0;
    SetTextAtribbListItems(list, d, text, chars);
  }
}

int32_t OpenSingleLineElementTool(uint8_t recordType, int32_t address, int32_t redrawOnClose) {
  ApplDllVezMu* host = Host();
  if (!host) return 0;
  const int32_t kind = SingleLineElementToolKind(recordType, address);
  if (kind == kNone) return 0;
  g.kind = kind;
  g.address = address;
  set_record_adress(address);
  g.graphicType = kind == kGroup ? (SingleLineGroupClassify(address) == 1 ? kBoundSingleLineGroup
                                                                          : kUnboundSingleLineGroup)
                                 : GetGrafikType();
  g.redrawOnClose = redrawOnClose;
  g.resetSelectionOnClose = 0;
  if (!redrawOnClose) {
    g.resetSelectionOnClose = host->ElementToolSearchState == 3 ? 1 : 0;
    host->ElementToolSearchState = 0;
  }
  HWND window = CreateElemToolWindow(kSymbolSingleLine, SingleLineAttributeToolsDlgProc);
  return window ? 1 : 0;
}

INT_PTR CALLBACK SingleLineAttributeToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      DialogInit(dialog);
      return TRUE;
    case WM_NOTIFY: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      if (change && change->hdr.idFrom == static_cast<UINT_PTR>(kAttributeList) && change->hdr.code == LVN_ITEMCHANGED &&
          (change->uNewState & LVIS_SELECTED) != 0 && (change->uOldState & LVIS_SELECTED) == 0)
        AttributeToolRowSelected(dialog, change->iItem);
      else if (change && change->hdr.idFrom == static_cast<UINT_PTR>(kAttributeList) && change->hdr.code == NM_DBLCLK)
        AttributeToolRowDoubleClick(dialog, reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
      return FALSE;
    }
    case WM_DESTROY:
      DialogDestroyed();
      return FALSE;
    default: {
      INT_PTR result = FALSE;
      ToolWindowMessage(dialog, message, wParam, lParam, g.attributeList, &g_Attributs, g.secondList, g.second,
                        &result);
      return result;
    }
  }
}

void SingleLineElementToolClose() {
  HWND window = ElemToolWindowHandle();
  if (window && IsWindow(window)) DestroyWindow(window);
  ElemToolWindowHandle() = nullptr;
}
