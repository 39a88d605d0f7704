// The device edit state and its saving.
#include "plans/device_edit.h"
#include "plans/device_nominal.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "moduleentry/module_entry.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "packed_field.h"
#include "plans/device_data_dialog.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "plans/device_symbol_grid.h"
#include "plans/linked_materials.h"
#include "qualified_db.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/project_settings.h"
#include "stores/record_text.h"
#include "segbase.h"
#include "volmarkmain.h"
#include "win32_user.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int32_t kNewDevice = -1000;
constexpr size_t kInscriptionOffset = 13498;
constexpr int kStateCombo = 10410;
constexpr int kOptionACheck = 10406;
constexpr int kOptionBCheck = 1108;
constexpr int kNamingEdit = 10409;
constexpr int kDesignationCheck = 10405;
constexpr int kReferenceCheck = 10413;
constexpr int kHeaderText = 1106;
constexpr int kTypeText = 1722;
constexpr int kPlaceText = 10504;
constexpr int kManufacturerText = 4102;
constexpr int kLogo = 4104;
constexpr int kLogoButtons[2] = {4103, 4105};
constexpr int kPrefixName = 1511;
constexpr int kTypeList = 1690;
constexpr int kNominalLabels = 1628;
constexpr int kNominalValues = 10501;
constexpr int kAppendButton = 10305;
constexpr int kRowControls[6] = {10410, 10406, 1108, 10409, 2071, 2072};
constexpr int kDefaultSymbol = 0;
constexpr int kCatalogueUnit = 2;

int Unit() { return FieldUnit().unit; }
DeviceEditState& D() { return DeviceEdit(); }
ApparatusStore& Store() { return Apparatus(); }

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void Show(HWND dialog, int id, const std::string& text) { SetDlgItemTextA(dialog, id, text.c_str()); }

uint8_t* RecordBytes() { return reinterpret_cast<uint8_t*>(&Store().record); }

std::string ManufacturerName() {
  const uint8_t* bytes = Store().record.manufacturer;
  char name[64] = {};
  if (bytes[0] != 0) {
    ManufacturerReference reference{};
    std::memcpy(&reference, bytes, sizeof reference);
    GetManufacturerNameText(reference, 2, name, sizeof name);
  }
  return name;
}

std::string PlaceSigns(int place, int rail) {
  std::string text;
  FieldSignAppend(text, place - 1, 1);
  PlaceSignAppend(text, place - 1, rail, 1);
  return text;
}

// The labels of the record's nominal-data fields (name and " =", "-" after the
// defined ones, "Adat n:" without any) and their values ("?" shown empty).
void NominalShow(HWND dialog) {
  const ApparatusRecord& r = Store().record;
  static const int labels[3] = {kNominalLabels, kNominalLabels + 1, kNominalLabels + 2};
  char names[3][21] = {};
  for (int i = 0; i < 3; ++i) std::memcpy(names[i], r.nominalFieldName[i], sizeof names[i]);
  SetNominalDataLabels(dialog, names, labels);
  char nominal[64] = {};
  std::memcpy(nominal, r.nominal, sizeof r.nominal);
  ShowNominalDataValues(dialog, r.typeNumber, nominal);
}

// Only the values whose field the type's attribute record names are kept.
void NominalFitToFields(char* nominal) {
  char values[3][21] = {};
  TabTextSplit3(nominal, values[0], values[1], values[2]);
  const auto& names = CatalogueRecords().attributes;
  int defined = 0;
  for (int i = 0; i < 3; ++i) {
    if (names[i][0] == 0 || names[i][0] == '?') {
      values[i][0] = 0;
    } else {
      defined = i + 1;
    }
  }
  char joined[63] = {};
  if (defined > 0) TextPartsJoin(joined, values[0], values[1], values[2], defined);
  std::memcpy(nominal, joined, sizeof joined);
}

void BuffersFromRecord() {
  DeviceEditState& d = D();
  const ApparatusRecord& r = Store().record;
  d.typeNumber = r.typeNumber;
  d.construct = r.secondNumber;
  d.optionA = r.cablable;
  d.optionB = r.terminalDevice;
  d.state = r.state;
  RecordTextSet(d.naming, Text(r.comment, sizeof r.comment).c_str());
  RecordTextSet(d.typeText, Text(r.typeText, sizeof r.typeText).c_str());
  RecordTextSet(d.nominal, Text(r.nominal, sizeof r.nominal).c_str());
  std::memcpy(d.manufacturer, r.manufacturer, sizeof d.manufacturer);
  d.appendedOption = r.optionByte;
}

void ChecksShow(HWND dialog) {
  const DeviceEditState& d = D();
  SendDlgItemMessageA(dialog, kStateCombo, CB_SETCURSEL, d.state, 0);
  CheckDlgButton(dialog, kOptionACheck, d.optionA ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kOptionBCheck, d.optionB ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kDesignationCheck, d.displayOptions[8] ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kReferenceCheck, d.displayOptions[13] ? BST_CHECKED : BST_UNCHECKED);
}

void DirtyClear() {
  DeviceEditState& d = D();
  d.recordChanged = d.symbolsChanged = d.terminalsChanged = d.marksToRefresh = 0;
}

bool RowEmptyOrDefault(const ApparatusSymbolRecord& s) {
  return s.symbolNumber == kDefaultSymbol || s.symbolNumber <= 0;
}

}  // namespace

const DeviceQuestions DeviceQuestionSwitches() {
  return DeviceQuestions{SystemPathsWord(kPathsConfirmQuestions), SystemPathsWord(kPathsAskBeforeSave)};
}

void LoadDeviceEditFields(HWND dialog) {
  DeviceEditState& d = D();
  const ApparatusStore& s = Store();
  const ApparatusRecord& r = s.record;
  BuffersFromRecord();
  d.place = r.place;
  d.rail = r.rail;
  RecordTextSet(d.signCode, Text(r.letterCode, sizeof r.letterCode).c_str());
  RecordTextSet(d.deviceName, Text(r.designation, 16).c_str());
  const std::string code(d.signCode);
  const std::string name(d.deviceName);
  RecordTextSet(d.numberText, name.compare(0, code.size(), code) == 0 ? name.substr(code.size()).c_str() : name.c_str());
  std::memcpy(d.inscription, RecordBytes() + kInscriptionOffset, sizeof d.inscription);
  std::memcpy(d.materials, RecordBytes() + kApparatusMaterialOffset, sizeof d.materials);
  std::memset(d.displayOptions, 0, sizeof d.displayOptions);
  uint8_t flags[5] = {1, 0, 0, 0, 0};
  if (d.symbolRow >= 0 && d.symbolRow < kApparatusSymbols) {
    const ApparatusSymbolRecord& row = s.symbols.symbol[d.symbolRow];
    flags[0] = static_cast<uint8_t>(row.designationMark);
    flags[1] = row.pageNumberMark;
    flags[2] = row.labelBits;
  }
  TextDisplayFlagsUnpack(flags, d.displayOptions);
  std::memcpy(d.displayFlags, flags, sizeof flags);
  if (dialog) ChecksShow(dialog);
}

void ShowTypeAndManufacturer(HWND dialog) {
  const ApparatusRecord& r = Store().record;
  std::string types = Text(r.typeText, sizeof r.typeText);
  for (int i = 0; i < kApparatusGroups && r.groupType[i] > 0 && types.size() <= 217; ++i)
    types += ", " + Text(r.groupTypeText[i], sizeof r.groupTypeText[i]);
  Show(dialog, kTypeList, types);
  const std::string maker = ManufacturerName();
  Show(dialog, kManufacturerText, maker.empty() ? "-" : maker);
  for (int id : kLogoButtons) EnableWindow(GetDlgItem(dialog, id), !maker.empty());
  (void)kLogo;
}

void ShowDeviceFieldsAndManufacturer(HWND dialog) {
  const DeviceEditState& d = D();
  const ApparatusRecord& r = Store().record;
  const bool fresh = d.device < 1;
  Show(dialog, kPlaceText, PlaceSigns(fresh ? d.place : r.place, fresh ? d.rail : r.rail));
  NominalShow(dialog);
  const std::string maker = ManufacturerName();
  Show(dialog, kManufacturerText, maker.empty() ? "-" : maker);
  for (int id : kLogoButtons) EnableWindow(GetDlgItem(dialog, id), !maker.empty());
}

void ShowDeviceEditFields(HWND dialog) {
  const DeviceEditState& d = D();
  BuffersFromRecord();
  Show(dialog, kNamingEdit, d.naming);
  Show(dialog, kHeaderText, std::string(1, d.devicePrefix) + d.deviceName + "  :  " +
                                (d.device < 1 ? "Új készülék.."_cp.c_str() : "Meglévő készülék.."_cp.c_str()));
  Show(dialog, kTypeText, d.typeText);
  ChecksShow(dialog);
  ShowDeviceFieldsAndManufacturer(dialog);
}

void ShowDeviceHeader(HWND dialog) {
  const DeviceEditState& d = D();
  Show(dialog, kPrefixName, std::string(1, d.devicePrefix) + d.deviceName);
  ShowTypeAndManufacturer(dialog);
  const ApparatusRecord& r = Store().record;
  Show(dialog, kPlaceText, PlaceSigns(r.place, r.rail));
  Show(dialog, kNamingEdit, d.naming);
}

void ShowSelectedDevice(HWND dialog, int32_t row) {
  DeviceEditState& d = D();
  std::memset(&Store().record, 0, sizeof(ApparatusRecord));
  for (int id : kRowControls) EnableWindow(GetDlgItem(dialog, id), row >= 0);
  if (d.device > 0 && ApparatusRecordRead(Unit(), d.device, 1, 1) >= 0) {
    const bool typed = Store().record.typeNumber > 0;
    EnableWindow(GetDlgItem(dialog, kHeaderText), typed);
    EnableWindow(GetDlgItem(dialog, kAppendButton), typed);
    DirtyClear();
    LoadDeviceEditFields(dialog);
    ShowDeviceHeader(dialog);
    NominalShow(dialog);
    return;
  }
  for (int id : {kPrefixName, kTypeList, kPlaceText, kNamingEdit}) Show(dialog, id, "");
  for (int i = 0; i < 3; ++i) {
    Show(dialog, kNominalLabels + i, "");
    Show(dialog, kNominalValues + i, "");
  }
  SendDlgItemMessageA(dialog, kStateCombo, CB_SETCURSEL, 0, 0);
  CheckDlgButton(dialog, kOptionACheck, BST_UNCHECKED);
  CheckDlgButton(dialog, kOptionBCheck, BST_UNCHECKED);
  for (int id : {kHeaderText, kAppendButton, kLogoButtons[0], kLogoButtons[1]}) EnableWindow(GetDlgItem(dialog, id), FALSE);
  Show(dialog, kManufacturerText, "-");
}

void ReloadCurrentDeviceState(HWND dialog, int32_t reload, int32_t freeSymbol, int32_t freeEntry, int32_t warn) {
  DeviceEditState& d = D();
  ApparatusStore& s = Store();
  if (reload && d.device > 0) ApparatusRecordRead(Unit(), d.device, 1, 1);
  if (reload && d.device == kNewDevice && d.chosenType > 0) LoadNewDeviceType(dialog);
  DirtyClear();
  d.symbolCount = s.record.symbolCount;
  d.terminalCount = s.record.terminalCount;
  d.typeNumber = s.record.typeNumber;
  std::memcpy(d.manufacturer, s.record.manufacturer, sizeof d.manufacturer);
  d.symbolRow = -1;
  if (freeSymbol) {
    const int rows = d.symbolCount < 0 ? 0 : d.symbolCount > kApparatusSymbols ? kApparatusSymbols : d.symbolCount;
    SymbolGridState& grid = DeviceSymbolGrid();
    // A device without type offers all of its rows; a typed one the rows of its type.
    grid.rowCount = s.record.typeNumber > 0 ? rows : kApparatusSymbols;
    grid.partRows = 0;
    grid.source = DeviceRowsPicture;
    DeviceGridIdsSet();
    for (int i = 0; i < rows; ++i) {
      const ApparatusSymbolRecord& row = s.symbols.symbol[i];
      if (RowEmptyOrDefault(row) && row.placed <= 0) {
        d.symbolRow = i;
        break;
      }
    }
    BuildDeviceGridTexts(d.symbolRow);
    ResetSymbolGrid(d.symbolRow >= 0 ? grid.rows[d.symbolRow].number : -1);
    DevicePaletteListSet();
    SymbolPaletteInit();
  }
  if (freeEntry) {
    for (int i = 0; i < kApparatusSymbols; ++i) {
      if (s.terminals.placement[i].state <= 0) {
        d.symbolRow = i;
        break;
      }
    }
    if (d.symbolRow < 0) VolmarkBoxQuestion(dialog, ModuleResourceInstance(), 107, "", 16, 0);
    BoxTerminalListRefresh();
  }
  if (warn && d.device > 0 && (s.record.place != d.place || s.record.rail != d.rail))
    VolmarkBoxQuestion(dialog, ModuleResourceInstance(), 103, d.deviceName, 64, 0);
}

int SaveCurrentDevice(HWND dialog, int32_t ask, int32_t (*renumberPlaced)()) {
  DeviceEditState& d = D();
  if (d.device <= 0 || d.entryIndex < 0) return 0;
  ApparatusStore& s = Store();
  ApparatusRecord& r = s.record;
  // Only a dialog that shows the name gives it; any other window leaves the edit buffer.
  if (dialog && GetDlgItem(dialog, kNamingEdit)) GetDlgItemTextA(dialog, kNamingEdit, d.naming, sizeof d.naming);
  bool differs = false;
  // The record is packed: its fields are reached through member pointers, by value.
  const auto take = [&differs, &r](auto field, auto value) {
    if (PackedGet(r, field) != value) {
      PackedSet(r, field, value);
      differs = true;
    }
  };
  take(&ApparatusRecord::terminalDevice, d.optionB);
  take(&ApparatusRecord::cablable, d.optionA);
  take(&ApparatusRecord::secondNumber, static_cast<int16_t>(d.construct));
  take(&ApparatusRecord::state, d.state);
  take(&ApparatusRecord::optionByte, d.appendedOption);
  if (std::strncmp(r.nominal, d.nominal, sizeof r.nominal) != 0) {
    RecordTextSet(r.nominal, d.nominal);
    differs = true;
  }
  if (std::memcmp(r.comment, d.naming, sizeof r.comment) != 0) {
    std::memcpy(r.comment, d.naming, sizeof r.comment);
    differs = true;
  }
  if (std::memcmp(RecordBytes() + kInscriptionOffset, d.inscription, sizeof d.inscription) != 0) {
    std::memcpy(RecordBytes() + kInscriptionOffset, d.inscription, sizeof d.inscription);
    d.recordChanged = 1;
  }
  if (std::memcmp(RecordBytes() + kApparatusMaterialOffset, d.materials, sizeof d.materials) != 0) {
    std::memcpy(RecordBytes() + kApparatusMaterialOffset, d.materials, sizeof d.materials);
    differs = true;
  }
  if (!differs && !d.recordChanged && !d.symbolsChanged && !d.terminalsChanged && !d.marksToRefresh) return 0;
  if (ask && DeviceQuestionSwitches().askBeforeSave &&
      VolmarkBoxQuestion(dialog, ModuleResourceInstance(), 127, d.deviceName, 32, 4) != IDYES)
    return 1;
  if (d.marksToRefresh) {
    std::memset(d.symbolMarks, 0, sizeof d.symbolMarks);
    std::memset(d.terminalMarks, 0, sizeof d.terminalMarks);
    MarkDevicePlacedSymbols();
    MarkDeviceSymbolsOnPage(0);
    if (renumberPlaced) renumberPlaced();
    RedrawMarkedDeviceSymbols();
    MarkDeviceSymbolsOnPage(1);
  }
  for (ApparatusSymbolRecord& row : s.symbols.symbol) row.symbolIndex = 0;
  // Segbase tells the user why the record could not be written; the caller must not go
  // on as if the device were stored.
  if (ApparatusRecordWrite(Unit(), d.device, 1, d.symbolsChanged, d.terminalsChanged) < 0) return -1;
  return 0;
}

bool ConfirmRejected(HWND dialog, int32_t messageId) {
  if (!DeviceQuestionSwitches().confirm) return false;
  return VolmarkBoxQuestion(dialog, ModuleResourceInstance(), messageId, "", 32, 4) != IDYES;
}

int RejectPlacedSymbol(HWND owner, int32_t row, int32_t checkSymbol) {
  if (row < 0 || row >= kApparatusSymbols) return 0;
  const ApparatusSymbolRecord& symbol = Store().symbols.symbol[row];
  if (symbol.placed > 0) {
    VolmarkBoxQuestion(owner, ModuleResourceInstance(), 102, "", 16, 0);
    return 1;
  }
  if (checkSymbol && symbol.symbolNumber > 0 && symbol.symbolNumber != DevicePlacingState().symbolNumber) {
    VolmarkBoxQuestion(owner, ModuleResourceInstance(), 106, "", 16, 0);
    return 1;
  }
  return 0;
}

int PartHasNoPlacedItems(int32_t appendedType) {
  const ApparatusStore& s = Store();
  const ApparatusRecord& r = s.record;
  if (r.groupType[0] <= 0 || appendedType < 0 || appendedType >= kApparatusGroups) return 1;
  // The parts of appended type i follow the base parts and those of the types before it.
  int firstSymbol = r.tableAStart;
  int firstPoint = r.tableBStart;
  for (int i = 0; i < appendedType; ++i) {
    firstSymbol += r.tableA[i];
    firstPoint += r.tableB[i];
  }
  for (int i = firstSymbol; i < firstSymbol + r.tableA[appendedType] && i < kApparatusSymbols; ++i)
    if (i >= 0 && s.symbols.symbol[i].placed > 0) return 0;
  for (int i = firstPoint; i < firstPoint + r.tableB[appendedType] && i < kApparatusTerminals; ++i)
    if (i >= 0 && s.terminals.point[i].placement > 0) return 0;
  return 1;
}

int PlacedKindOnly(int32_t symbols, int32_t box) {
  const ApparatusStore& s = Store();
  bool symbolPlaced = false;
  bool entryPlaced = false;
  for (int i = 0; i < kApparatusSymbols; ++i) {
    symbolPlaced = symbolPlaced || s.symbols.symbol[i].placed > 0;
    entryPlaced = entryPlaced || s.terminals.placement[i].state > 0;
  }
  if (symbolPlaced && entryPlaced) return 0;
  if (symbols) return symbolPlaced ? 1 : 0;
  return box && entryPlaced ? 1 : 0;
}

int SymbolOrBoxChoice(HWND) {
  const FieldProjectState& project = FieldProject();
  const int own = SymbolOrBoxSetting(1, project.versionCode, project.dataDirectory);
  const int common = SymbolOrBoxSetting(0, project.versionCode, project.dataDirectory);
  const int decides = (own & 1) ? own : common;
  return (decides & 4) ? 7 : 6;
}

void TerminalEntryToRecord(const uint8_t* entry, TerminalPointRecord& record) {
  uint8_t* point = reinterpret_cast<uint8_t*>(&record);
  RecordTextCopyChars(record.number, 9, reinterpret_cast<const char*>(entry), 8);
  RecordTextCopyChars(record.label, 76, reinterpret_cast<const char*>(entry + 9), 20);
  std::memcpy(point + 91, entry + 85, 16);
  std::memcpy(point + 107, entry + 101, 16);
  std::memcpy(point + 123, entry + 117, 4);
  std::memcpy(point + 127, entry + 121, 2);
}

void SymbolEntryToRecord(const DeviceTypeSymbolEntry& e, ApparatusSymbolRecord& row) {
  row.symbolNumber = e.value;
  row.terminalTextCount = e.terminalCount;
  RecordTextCopyChars(row.terminalList, 36, e.name, 35);
  RecordTextCopyChars(row.freeText, 32, e.text, 30);
  std::memcpy(reinterpret_cast<uint8_t*>(&row) + 642, e.rest, 98);
  for (int k = 0; k < 16; ++k) RecordTextCopyChars(row.terminalText[k].text, 9, e.terminal[k], 8);
}

void LoadNewDeviceType(HWND dialog) {
  DeviceEditState& d = D();
  ApparatusStore& s = Store();
  ApparatusRecord& r = s.record;
  std::memset(&r, 0, sizeof r);
  ApparatusRecordDefaults(1, 1, 1);
  const int type = d.chosenType;
  const bool byPath = d.manufacturer[0] == 0;
  int unit = kCatalogueUnit;
  if (byPath) {
    const std::string path = std::string(ModuleInstallRoot()) + "TarvoWin32\\Data\\Keszulek.Msf";
    if (DataBaseUnitOpen(unit, path.c_str(), 0) < 0) return;
  } else {
    char name[25] = {};
    std::memcpy(name, d.manufacturer, 24);
    unit = OpenQualifiedDataBase_Manufacturer(dialog, 5, name, 1);
    if (unit < 17 || unit > 127) return;
  }
  DeviceTypeList248Read(unit, type);
  DeviceTypeListRead(unit, type);
  const int word = RecordWordRead(unit, type);
  DeviceTypeSymbolList& symbols = CatalogueRecords().symbols;
  uint8_t* terminals = DeviceTypeTerminalList();
  int16_t terminalCount = 0;
  std::memcpy(&terminalCount, terminals, sizeof terminalCount);
  if (symbols.count > 0 && terminalCount > 0) {
    uint8_t data[39] = {};
    DataRecordV10Read(unit, 3, type, 12, data);
    if (data[6] & 1) {
      // Either symbols or a box: the remembered choice, else the setting.
      bool asSymbols = (d.representation & 2) != 0;
      if (!(d.representation & 6)) asSymbols = SymbolOrBoxChoice(dialog) == 6;
      if (asSymbols) {
        terminalCount = 0;
      } else {
        symbols.count = 0;
      }
      r.kindBits = static_cast<uint8_t>(r.kindBits | (asSymbols ? 3 : 5));
    }
  }
  char typeName[38] = {};
  DataBaseNameRead(unit, 3, type, typeName, 37);
  char construct[64] = {};
  if (d.chosenConstruct > 0) DataBaseNameRead(unit, 4, d.chosenConstruct, construct, 63);
  AttributeRecordClear();
  int16_t group = 0;
  int length = 0;
  if (DataBaseSegmensRead(unit, 3, type, 2, &group, sizeof group, &length) == 0 && length == 2 && group > 0)
    AttributeRecordRead(unit, group);
  NominalFitToFields(construct);
  for (int i = 0; i < 3; ++i) RecordTextSet(r.nominalFieldName[i], CatalogueRecords().attributes[i]);
  if (byPath) DataBaseUnitClose(unit);

  r.typeNumber = static_cast<int16_t>(type);
  r.secondNumber = static_cast<int16_t>(d.chosenConstruct);
  RecordTextSet(r.typeText, typeName);
  RecordTextSet(r.nominal, construct);
  r.terminalDevice = static_cast<uint8_t>(word);
  const int symbolCount = symbols.count < 0 ? 0 : symbols.count > kApparatusSymbols ? kApparatusSymbols : symbols.count;
  r.symbolCount = static_cast<int16_t>(symbolCount);
  r.terminalCount = terminalCount;
  std::memcpy(r.manufacturer, d.manufacturer, sizeof r.manufacturer);
  std::memset(&s.symbols, 0, sizeof s.symbols);
  std::memset(&s.terminals, 0, sizeof s.terminals);
  for (int i = 0; i < terminalCount && i < kApparatusTerminals; ++i) {
    TerminalEntryToRecord(terminals + 8 + 123 * i, s.terminals.point[i]);
  }
  for (int i = 0; i < symbolCount; ++i) {
    SymbolEntryToRecord(symbols.entry[i], s.symbols.symbol[i]);
  }
}

}  // namespace modulelib
