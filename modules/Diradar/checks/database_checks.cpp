// The database check phase of a field: the qualified symbol databases, the device, cable,
// terminal and cabinet symbol catalogues against what the field's records took from them.
#include "database_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/analysis_state.h"
#include "check_selection.h"
#include "device_symbols.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "equipment/device_references.h"
#include "frame/module_shell.h"
#include "paths.h"
#include "pointfiles/point_records.h"
#include "qualified_db.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "frame/name_lists.h"
#include "stores/apparatus.h"
#include "stores/cable_file.h"
#include "stores/catalogue_records.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/letter_lists.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "volmarkmain.h"
#include "frame/worker.h"
#include "base/analysis_run.h"
#include "plans/device_symbol_grid.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kQualifiedSymbolBase = 2048;
constexpr int kCabinetUnit = 7;
constexpr int kCabinetKind = 4;
constexpr int kCabinetOpenKind = 5;
constexpr int32_t kMessageMakerMissing = 562;
constexpr int32_t kMessageMakerOlder = 563;
constexpr int32_t kTextOlderKept = 564;
constexpr int32_t kMessageCabinetSymbol = 739;
constexpr int32_t kMessageQualifiedOlder = 827;
constexpr int32_t kMessageSymbolDbVersion = 826;

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

std::string ShellText(int32_t id, const char* utf8) {
  char text[160] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? std::string(text) : cp1250::FromUtf8(utf8);
}

void Detail(const std::string& text) { HibaNaplo(kErrorContinuation, text.c_str()); }

// The database line of a finding: the manufacturer database the reference names, or the
// project's own.
void DatabaseLine(const ManufacturerReference& r) {
  if (!r.Name[0]) Detail(cp1250::FromUtf8("Adatbázis: [<Létesítmény>]"));
  else Detail(ShellText(1672, "Adatbázis") + ": [" + Bounded(r.Name, sizeof r.Name) + "]");
}

// The header lines of a field symbol finding of place index `place` and table label
// `label`, with the detail line when `detail` is above 0.
void ReportCabinetSymbolHeader(int32_t place, int32_t label, int32_t detail, const char* text) {
  const PlaceAparatEntry& e = PlaceAparats().entries[0];
  std::string sign;
  FieldSignAppend(sign, place, 1);
  char placeSign[80] = "";
  PlaceSignText(1, place + 1, 0, placeSign);
  char table[22] = "";
  ModuleStringCopy(label, table, sizeof table, cp1250::FromUtf8("Tervezett lista......").c_str());
  char line[300];
  std::snprintf(line, sizeof line, "%s: %s%s -%s- %s: '%s' [%i]", ShellText(387, "Hely").c_str(), sign.c_str(), placeSign,
                table, ShellText(310, "Szimbólum").c_str(), Bounded(e.text267, sizeof e.text267).c_str(), e.symbolNumber);
  Detail(line);
  ManufacturerReference r{};
  std::memcpy(&r, e.manufacturer, sizeof r);
  DatabaseLine(r);
  if (detail <= 0) return;
  if (detail == 508) Detail("   -" + AnalysisText(508, "Az elem nincs meg az adatbázisban."));
  else if (detail == 509 && text) Detail("   -" + AnalysisText(509, "Az adatbázisban a neve") + ": '" + text + "'");
  else Detail("   -?");
}

// The manufacturer databases a check's records referred to, by slot of the shell's list
// of one kind (`UsedManufacturerSlots`), with the unit and name each was reached by.
struct UsedSlot {
  bool used = false;
  int unit = 0;
  std::string name;
};
UsedSlot g_used[48];
bool g_marking = false;

void UsedSlotsClear(bool marking) {
  for (UsedSlot& u : g_used) u = UsedSlot{};
  g_marking = marking;
}

void UsedSlotMark(int kind, const std::string& name, int unit) {
  if (!g_marking) return;
  const int32_t slot = GetQualifiedDataBase_Manufacturer_ListaNumber(nullptr, kind, name.c_str());
  if (slot < 0 || slot > 47) return;
  g_used[slot] = UsedSlot{true, unit, name};
}

// The manufacturer reference of a record against its database: the unit to read the
// element from (`ownUnit` without reference), or -1 after finding 562.
int ReferenceUnit(const ManufacturerReference& r, int kind, int ownUnit, const std::string& what, const char* versionLine,
                  void (*header)()) {
  if (!r.Name[0]) return ownUnit;
  const std::string name = Bounded(r.Name, sizeof r.Name);
  const int unit = OpenQualifiedDataBase_Manufacturer(nullptr, kind, name.c_str(), 0);
  if (unit < 17 || unit > 127) {
    ErrorListAddMessage(kMessageMakerMissing, -1, -1, -1);
    Detail(what);
    header();
    return -1;
  }
  const int32_t version = GetOpenedQualifiedDataBase_Manufacturer(nullptr, kind, name.c_str());
  if (version < r.VersionNumber) {
    ErrorListAddMessage(kMessageMakerOlder, -1, -1, -1);
    Detail(what);
    header();
    Detail("   -" + AnalysisText(kTextOlderKept, "A tárolt adatok megmaradnak, de ellenőrizze az adatbázist!"));
    char line[200];
    std::snprintf(line, sizeof line, cp1250::FromUtf8(versionLine).c_str(), r.VersionNumber, version);
    Detail(line);
  }
  UsedSlotMark(kind, name, unit);
  return unit;
}

int32_t g_place = 0, g_label = 0;
void CabinetHeader() { ReportCabinetSymbolHeader(g_place, g_label, 0, nullptr); }

constexpr int kTerminalUnit = 9;
constexpr int kTerminalMakerKind = 7;
constexpr int32_t kMessageTerminalType = 690;

int32_t g_type = 0;
void TerminalHeader() { ReportTerminalHeader(g_type, 0, "", ""); }

constexpr int kCableUnit = 8;
constexpr int kCableMakerKind = 6;
constexpr int32_t kMessageCable = 683;
constexpr int32_t kTextCoresChanged = 5524;
constexpr int32_t kTextCableNotWritten = 5525;
constexpr int32_t kTextDeviceNotWritten = 5526;

int32_t g_cableField = 0, g_cableIndex = 0;

void ReportCableHeader() {
  const CableRecord& c = Cables().record;
  const int f = g_cableField;
  const std::string fieldName = f >= 1 && f <= 254 ? Bounded(ProjectFieldNames().designation[f - 1], 17) : "";
  // The cable's number as the field numbers its cables: its numbering base (1 when the
  // project gives none) plus the index.
  const int32_t base = f >= 1 && f <= 254 && ProjectFieldNames().indent[f - 1] >= 1 ? ProjectFieldNames().indent[f - 1] : 1;
  const CableIndexEntry& e = Cables().index[g_cableIndex];
  char first[64] = "", second[64] = "";
  PlaceSignText(1, e.place1, e.rail1, first);
  PlaceSignText(1, e.place2, e.rail2, second);
  char line[400];
  std::snprintf(line, sizeof line, "%s (%i.) =%s, %s: [%s] %i. - =%s -> =%s", cp1250::FromUtf8("Mező:.....").c_str(), f,
                fieldName.c_str(), cp1250::FromUtf8("Kábel......").c_str(), Bounded(c.fieldText, sizeof c.fieldText).c_str(),
                base + g_cableIndex, first, second);
  Detail(line);
  ManufacturerReference r{};
  std::memcpy(&r, c.catalogueManufacturer, sizeof r);
  DatabaseLine(r);
  Detail(cp1250::FromUtf8("Típus......") + ": " + Bounded(c.groupName, sizeof c.groupName) + " / " +
         Bounded(c.typeName, sizeof c.typeName));
}

void CableFinding(int32_t detail) {
  ErrorListAddMessage(kMessageCable, -1, -1, -1);
  ReportCableHeader();
  Detail(AnalysisText(detail, ""));
}

// One cable record of the cable file last read; true when it was rewritten.
void CheckCableRecord() {
  CableRecord& c = Cables().record;
  if (c.typeLevel1 <= 0) {
    CableFinding(c.typeLevel2 > 0 ? 685 : 684);
    return;
  }
  if (c.typeLevel2 <= 0) {
    CableFinding(686);
    return;
  }
  ManufacturerReference r{};
  std::memcpy(&r, c.catalogueManufacturer, sizeof r);
  const int unit = ReferenceUnit(r, kCableMakerKind, kCableUnit, AnalysisText(kMessageCable, ""),
                                 "   -Kábel megadáskori verzió: %i <---> Kábel adatbázis verzió= %i", ReportCableHeader);
  if (unit < 0) return;
  char name[26] = "";
  auto read = [unit, &name](int level, int element) {
    int count = 0;
    std::memset(name, 0, sizeof name);
    if (DataBaseGetSegmens(unit, level, element, &count, nullptr, 0) != 0 || count <= 0) return false;
    DataBaseNameRead(unit, level, element, name, 25);
    name[25] = 0;
    return true;
  };
  if (!read(1, c.typeLevel1)) {
    CableFinding(687);
  } else if (std::strncmp(name, c.groupName, 25) != 0) {
    CableFinding(688);
    Detail(" -> " + AnalysisText(498, "A katalógusban a típus neve") + ": " + name);
  }
  if (!read(2, c.typeLevel2)) {
    CableFinding(742);
    return;
  }
  if (std::strncmp(name, c.typeName, 25) != 0) {
    CableFinding(689);
    Detail(" -> " + AnalysisText(499, "A katalógusban a kivitel neve") + ": " + name);
  }
  if (CableTypeRecordRead(unit, c.typeLevel2) < 0) return;
  const CableTypeRecord& t = CatalogueRecords().cableType;
  if (t.coreCount != c.coreCount) {
    // 773 is the page work file's refusal in this module's table: the core count line has
    // its own number.
    CableFinding(4773);
    char line[120];
    std::snprintf(line, sizeof line, " -> %s: %i", AnalysisText(2006, "Erek száma a kábelnél").c_str(), c.coreCount);
    Detail(line);
    std::snprintf(line, sizeof line, " -> %s: %i", AnalysisText(2007, "Erek száma az adatbázisban").c_str(), t.coreCount);
    Detail(line);
    return;
  }
  bool changed = false;
  for (int k = 0; k < c.coreCount && k < kCableCoresMaximum && k < 126; ++k) {
    char catalogue[17] = "";
    std::memcpy(catalogue, t.core[k][0], 16);
    if (std::strncmp(catalogue, c.core[k].designation, 16) == 0) continue;
    if (!changed) CableFinding(774);
    changed = true;
    char line[160];
    std::snprintf(line, sizeof line, " -> %3i.%s: '%s' -> '%s'", k + 1, cp1250::FromUtf8("ér.......").c_str(),
                  Bounded(c.core[k].designation, 16).c_str(), catalogue);
    Detail(line);
    std::memcpy(c.core[k].designation, t.core[k][0], 16);
  }
  if (!changed) return;
  // Only a record that reached its file is fixed: the store has already said why it failed.
  if (CableRecordWrite(g_cableIndex, 2) == 2) Detail(AnalysisText(kTextCoresChanged, "Javítva."));
  else
    Detail(AnalysisText(kTextCableNotWritten,
                        "   -A javítás nem került be a kábelfájlba: a kábel adatai a régiek maradtak."));
}

// The name of element `element` of level `level` (21 bytes); false when it has no
// segments or its name does not read.
bool ElementName(int unit, int level, int32_t element, char (&name)[22]) {
  int count = 0;
  if (DataBaseGetSegmens(unit, level, element, &count, nullptr, 0) != 0 || count <= 0) return false;
  std::memset(name, 0, sizeof name);
  if (DataBaseNameRead(unit, level, element, name, 21) != 0) return false;
  name[21] = 0;
  return true;
}

// A device whose main symbol (the word at 41 of the stored record) is missing: message
// 750, its line and a location line for each of its placed symbol parts and terminals.
void DeviceWithoutMainSymbol(int32_t apparatus) {
  constexpr int32_t kMessageNoMainSymbol = 750;
  if (ApparatusRecordRead(FieldUnit().unit, apparatus, 1, 1) < 0) return;
  const ApparatusStore& a = Apparatus();
  if (a.record.typeNumber >= 1) return;
  ErrorListAddMessage(kMessageNoMainSymbol, -1, -1, -1);
  char sign[80] = "";
  PlaceSignText(0, a.record.place, a.record.rail, sign);
  const std::string text =
      cp1250::FromUtf8("Készülék......") + ": +" + sign + " - " + Bounded(a.record.designation, sizeof a.record.designation);
  Detail(text);
  if (WorkerShowTexts()) ProgressStatusText(text.c_str());
  // The labels of the electrical text block: the name, the placement and the place.
  constexpr int32_t kNameLabel = 2367, kPlacedLabel = 1179, kPlaceLabel = 4263;
  const std::string placed = ElectricalBlockText(kPlacedLabel, "Elhelyezés");
  const std::string where = ElectricalBlockText(kPlaceLabel, "Sor:");
  for (int p = 0; p < a.record.symbolCount && p < kApparatusSymbols; ++p) {
    const ApparatusSymbolRecord& part = a.symbols.symbol[p];
    if (part.placed <= 0) continue;
    const bool qualified = part.symbolNumber > kQualifiedSymbolBase;
    const int32_t number = qualified ? part.symbolNumber - kQualifiedSymbolBase : part.symbolNumber;
    const int symbolUnit = qualified ? UnitNumber_From_SymbolNumber(4, part.symbolNumber, 0) : 4;
    char name[40] = "";
    if (DataBaseNameRead(symbolUnit, 1, number, name, 37) != 0) name[0] = 0;
    name[36] = 0;
    char reference[32] = "";
    PageGridRefFormat(part.page, part.column, part.row, reference);
    const char* format = qualified ? "   -%s: [Minősített szimbólum] '%s' (%i.) [%i.] %s. %s %s"
                                   : "   -%s: '%s' (%i.) [%i.] %s. %s %s";
    char line[300];
    std::snprintf(line, sizeof line, cp1250::FromUtf8(format).c_str(), ElectricalBlockText(kNameLabel, "Név").c_str(),
                  name, number, p + 1, placed.c_str(), where.c_str(), reference);
    ErrorListAddLocationPoint(line, 1, FieldUnit().currentField, part.page, part.column, part.row);
  }
  for (int t = 0; t < a.record.terminalCount && t < kApparatusSymbols; ++t) {
    const TerminalPlacementRecord& terminal = a.terminals.placement[t];
    if (terminal.state <= 0) continue;
    char reference[32] = "";
    PageGridRefFormat(terminal.page, terminal.column, terminal.row, reference);
    char line[200];
    std::snprintf(line, sizeof line, "   -%s [%i.] %s. %s %s", ShellText(233, "Kapocs").c_str(), t + 1, placed.c_str(),
                  where.c_str(), reference);
    ErrorListAddLocationPoint(line, 1, FieldUnit().currentField, terminal.page, terminal.column, terminal.row);
  }
}


// ---- The device database check ----
constexpr int kDeviceUnit = 2;
constexpr int kDeviceMakerKind = 5;
constexpr int kDeviceOpenKind = 6;
constexpr int32_t kMessageDevice = 654;
constexpr int kDeviceParts = 48;
constexpr int kProjectSymbolUnit = 4;

// The two pending marks of the device or part being checked: its finding (654) and the
// location line of its symbol part still to come.
struct DeviceMarks {
  bool finding = true;
  bool location = true;
};
DeviceMarks g_marks;
int32_t g_devicePart = -1;

// The three tab-separated parts of the data text of a catalogue or a record.
void DataTextParts(const char* text, size_t size, std::string (&parts)[3]) {
  int k = 0;
  for (size_t i = 0; i < size && text[i] && k < 3; ++i) {
    if (text[i] == '\t') ++k;
    else parts[k] += text[i];
  }
}

// The data text as the lines show it: the first part, then the others that are not "?".
std::string DataTextShown(const char* text, size_t size) {
  std::string parts[3];
  DataTextParts(text, size, parts);
  std::string shown = parts[0];
  for (int i = 1; i < 3; ++i)
    if (!parts[i].empty() && parts[i] != "?") shown += "; " + parts[i];
  return shown;
}

void ReportDeviceHeader(int32_t part) {
  const ApparatusRecord& a = Apparatus().record;
  ManufacturerReference r{};
  std::memcpy(&r, part < 0 ? a.manufacturer : a.groupManufacturer[part], sizeof r);
  DatabaseLine(r);
  std::string sign;
  FieldSignAppend(sign, a.place - 1, 1);
  char place[80] = "";
  PlaceSignText(1, a.place, a.rail, place);
  std::string line = cp1250::FromUtf8("Készülék......") + ": " + sign + place + "-" + Bounded(a.designation, sizeof a.designation);
  const char* type = part < 0 ? a.typeText : a.groupTypeText[part];
  const char* data = part < 0 ? a.nominal : a.groupNominal[part];
  const int16_t dataNumber = part < 0 ? a.secondNumber : a.groupSecond[part];
  if (part >= 0) {
    const std::string suffix = Bounded(a.groupName[part], sizeof a.groupName[part]);
    if (!suffix.empty()) line += "/" + suffix;
    line += std::string(static_cast<size_t>(part + 1), '*');
  }
  line += "   " + cp1250::FromUtf8("Típus......") + ": " + Bounded(type, 37);
  if (dataNumber > 0) line += "; " + cp1250::FromUtf8("Adat......") + ": " + DataTextShown(data, 63);
  Detail(line);
}

void ReportDeviceFindingOnce(int32_t part) {
  if (!g_marks.finding) return;
  g_marks.finding = false;
  ErrorListAddMessage(kMessageDevice, -1, -1, -1);
  ReportDeviceHeader(part);
}

void ElementLine(int32_t number) {
  char line[80];
  std::snprintf(line, sizeof line, " -%s [%5i.]", AnalysisText(437, "Elem").c_str(), number);
  Detail(line);
}

void DeviceHeader() { ReportDeviceHeader(g_devicePart); }

// One catalogue element of the device check: its name into `name` (`size` bytes) and
// true when it reads and equals `stored`; else the finding with the detail of what
// failed (`missing` without segments, `unread` when its name does not read, `differs`
// with the catalogue's text) and the element line.
bool DeviceElementAgrees(int32_t part, int unit, int level, int32_t element, const char* stored, int size, char* name,
                         int32_t missing, int32_t unread, int32_t differs, const char* label) {
  int count = 0;
  std::memset(name, 0, static_cast<size_t>(size) + 1);
  const bool present = DataBaseGetSegmens(unit, level, element, &count, nullptr, 0) == 0 && count > 0;
  const bool read = present && DataBaseNameRead(unit, level, element, name, size) == 0;
  name[size] = 0;
  if (read && std::strncmp(name, stored, static_cast<size_t>(size)) == 0) return true;
  ReportDeviceFindingOnce(part);
  if (!read) Detail(AnalysisText(present ? unread : missing, ""));
  else Detail(AnalysisText(differs, "") + "-> " + cp1250::FromUtf8(label) + ": " + DataTextShown(name, static_cast<size_t>(size)));
  ElementLine(element);
  return false;
}

// 0 when the type, the data and the nominal list agree, 1 after a finding.
int CheckDeviceTypeData(int32_t part, int32_t type, const char* typeName, int32_t data, const char* dataText, int unit) {
  g_marks = DeviceMarks{};
  char name[64] = "";
  if (!DeviceElementAgrees(part, unit, 3, type, typeName, 37, name, 655, 740, 656, "Típus......")) return 1;
  const std::string typeShown = name;
  if (data < 1) return 0;
  if (!DeviceElementAgrees(part, unit, 4, data, dataText, 63, name, 657, 741, 658, "Adat......")) return 1;
  constexpr int kMost = 128;
  std::vector<uint8_t> list(18 + kMost * sizeof(NominalListEntry));
  int entries = 0;
  DataNameListBE_Version(unit, 3, static_cast<int>(list.size()), sizeof(NominalListEntry), kMost, list.data(), type,
                         &entries, "NominalList_V10.0", 18);
  for (int i = 0; i < entries && i < kMost; ++i) {
    NominalListEntry e{};
    std::memcpy(&e, list.data() + 18 + i * sizeof e, sizeof e);
    if (e.element == data) return 0;
  }
  ReportDeviceFindingOnce(part);
  Detail(AnalysisText(809, ""));
  char line[200];
  std::snprintf(line, sizeof line, "   %s:%s [%s%i.]", cp1250::FromUtf8("Típus......").c_str(), typeShown.c_str(),
                AnalysisText(437, "Elem").c_str(), type);
  Detail(line);
  std::string parts[3];
  DataTextParts(name, sizeof name, parts);
  std::snprintf(line, sizeof line, AnalysisText(549, "      %s; %s; %s (%i.)").c_str(), parts[0].c_str(), parts[1].c_str(),
                parts[2].c_str(), data);
  Detail(line);
  return 1;
}

// The device's three attribute texts against its catalogue type's attribute record:
// where they differ the device takes the catalogue's and is written back, with its
// header and the lines of the texts but no counted finding.
void CheckDeviceAttributes(int32_t apparatus, int unit, int32_t type) {
  AttributeRecordClear();
  int16_t record = 0;
  int length = 0;
  if (DataBaseSegmensRead(unit, 3, type, 2, &record, sizeof record, &length) != 0 || length != 2 || record <= 0) return;
  AttributeRecordRead(unit, record);
  ApparatusRecord& a = Apparatus().record;
  const auto& catalogue = CatalogueRecords().attributes;
  bool differs = false;
  for (int n = 0; n < 3; ++n) differs = differs || std::strncmp(a.nominalFieldName[n], catalogue[n], 21) != 0;
  if (!differs) return;
  ReportDeviceHeader(-1);
  Detail(cp1250::FromUtf8("   -A készülék jellemzője eltér az adatbázisban megadottól:"));
  for (int n = 0; n < 3; ++n) {
    const std::string own = Bounded(a.nominalFieldName[n], 21), theirs = Bounded(catalogue[n], 21);
    const bool shown = (!own.empty() && own[0] != '?') || (!theirs.empty() && theirs[0] != '?');
    if (!shown) continue;
    char line[160];
    std::snprintf(line, sizeof line, cp1250::FromUtf8("      Jellemző %i: %s  <-> %s:").c_str(), n + 1, own.c_str(),
                  theirs.c_str());
    Detail(line);
  }
  for (int n = 0; n < 3; ++n) std::memcpy(a.nominalFieldName[n], catalogue[n], 21);
  if (ApparatusRecordWrite(FieldUnit().unit, apparatus, 1, 0, 0) < 0)
    Detail(AnalysisText(kTextDeviceNotWritten, "   -A katalógus jellemzői nem kerültek be a mező adatbázisába: a "
                                               "készülék jellemzői a régiek maradtak."));
}

// The kind check and the count check of a device (part -1) or a part: the special-kind
// bits against the catalogue type's, and the symbol part and terminal designation counts
// against the type's two lists (loaded by the caller). True when the counts agree.
bool CheckDeviceKindAndCounts(int32_t part, int unit, int32_t type, uint8_t bits, int32_t symbols, int32_t terminals) {
  int32_t symbolList = CatalogueRecords().symbols.count;
  int16_t terminalWord = 0;
  std::memcpy(&terminalWord, DeviceTypeTerminalList(), sizeof terminalWord);
  int32_t terminalList = terminalWord;
  const bool special = (bits & 1) != 0;
  auto specialDetail = [part, bits] {
    ReportDeviceFindingOnce(part);
    Detail(AnalysisText((bits & 2) ? 823 : (bits & 4) ? 824 : 825, ""));
  };
  if (symbolList <= 0 || terminalList <= 0) {
    if (special) specialDetail();
  } else {
    uint8_t record[39] = {};
    DataRecordV10Read(unit, 3, type, 1, record);
    const bool typeSpecial = (record[6] & 1) != 0;
    if (typeSpecial && !special) {
      ReportDeviceFindingOnce(part);
      Detail(AnalysisText(822, ""));
    } else if (typeSpecial && special) {
      if (bits & 2) terminalList = 0;
      else if (bits & 4) symbolList = 0;
      else {
        ReportDeviceFindingOnce(part);
        Detail(AnalysisText(820, ""));
      }
    } else if (special) {
      specialDetail();
    }
  }
  bool agree = true;
  char line[200];
  if (symbols != symbolList) {
    agree = false;
    ReportDeviceFindingOnce(part);
    std::snprintf(line, sizeof line, AnalysisText(659, "   -Szimbólumok száma: %i <--> az adatbázisban: %i").c_str(), symbols,
                  symbolList);
    Detail(line);
  }
  if (terminals != terminalList) {
    agree = false;
    ReportDeviceFindingOnce(part);
    std::snprintf(line, sizeof line, AnalysisText(660, "   -Kapocsjelölések száma: %i <--> az adatbázisban: %i").c_str(),
                  terminals, terminalList);
    Detail(line);
  }
  return agree;
}

std::string Degrees(int32_t rotation) { return std::to_string((rotation & 3) * 90); }

// The location line of symbol part record `record` of the current device; a part
// without page writes nothing and leaves the line still to come.
void ReportSymbolPartLocation(int32_t record) {
  if (record < 0 || record >= kApparatusSymbols) return;
  const ApparatusSymbolRecord& p = Apparatus().symbols.symbol[record];
  if (p.page <= 0) return;
  char reference[32] = "";
  PageGridRefFormat(p.page + PageList().counts[0], p.column, p.row, reference);
  char line[200];
  // The shell's label carries its own colon, which the line puts after it.
  std::string label = ShellText(449, "Hely");
  while (!label.empty() && (label.back() == ':' || label.back() == ' ')) label.pop_back();
  std::snprintf(line, sizeof line, "   -%s: %s", label.c_str(), reference);
  ErrorListAddLocationPoint(line, 1, FieldUnit().currentField, p.page, p.column, p.row);
  g_marks.location = false;
}

// A finding of a symbol part record: the finding once, the part's location line while it
// is still to come, then the line.
void SymbolPartFinding(int32_t part, int32_t record, const char* line) {
  ReportDeviceFindingOnce(part);
  if (g_marks.location) ReportSymbolPartLocation(record);
  Detail(line);
}

// The symbol part records first..end-1 of the current device against their symbols'
// frames (exact: a frame is copied from its symbol, never computed), and with `withNames`
// their point names against the type's symbol list (entry j - first).
void CheckDeviceSymbolFrames(int32_t withNames, int32_t part, int32_t first, int32_t end) {
  const ApparatusStore& s = Apparatus();
  const DeviceTypeSymbolList& list = CatalogueRecords().symbols;
  for (int32_t j = std::max(first, 0); j < end && j < kApparatusSymbols; ++j) {
    const ApparatusSymbolRecord& p = s.symbols.symbol[j];
    if (p.placed <= 0 || p.symbolNumber <= 0) continue;
    const int32_t n = j - first + 1;
    if (SymbolFrameRecordLoad(kProjectSymbolUnit, p.symbolNumber) != 0) continue;
    const SymbolDataRecord& frame = CurrentSymbolData();
    const int32_t r = p.rotation & 3;
    char line[240];
    if (p.terminalTextCount != frame.terminalCount) {
      std::snprintf(line, sizeof line, AnalysisText(665, "   -%i. szimbólumrész: a csatlakozási pontok száma %i <--> a szimbólumban: %i").c_str(),
                    n, p.terminalTextCount, frame.terminalCount);
      SymbolPartFinding(part, j, line);
    }
    const float own[4] = {p.frame[0], p.frame[1], p.frame[2], p.frame[3]};
    const float theirs[4] = {frame.x1[r], frame.y1[r], frame.x2[r], frame.y2[r]};
    if (own[0] != theirs[0] || own[1] != theirs[1] || own[2] != theirs[2] || own[3] != theirs[3]) {
      std::snprintf(line, sizeof line, AnalysisText(666, "   -%i. szimbólumrész kerete eltér a szimbólumétól (%s fok):").c_str(), n,
                    Degrees(r).c_str());
      SymbolPartFinding(part, j, line);
      std::snprintf(line, sizeof line, "  (%6.2f, %6.2f) - (%6.2f, %6.2f) -> (%6.2f, %6.2f) - (%6.2f, %6.2f)", own[0], own[1],
                    own[2], own[3], theirs[0], theirs[1], theirs[2], theirs[3]);
      Detail(line);
    }
    const int32_t points = std::clamp<int32_t>(p.terminalTextCount, 0, 16);
    const DeviceTypeSymbolEntry* entry = j - first < static_cast<int32_t>(sizeof list.entry / sizeof list.entry[0])
                                             ? &list.entry[j - first] : nullptr;
    for (int32_t k = 1; k <= points; ++k) {
      const ApparatusTerminalText& point = p.terminalText[k - 1];
      const float x = point.pointX, y = point.pointY;
      const float sx = frame.terminal[k - 1].point[r][0], sy = frame.terminal[k - 1].point[r][1];
      if (x != sx || y != sy) {
        std::snprintf(line, sizeof line,
                      AnalysisText(667, "   -%i. szimbólumrész %i. csatlakozási pontjának helye eltér a szimbólumétól (%s fok):").c_str(), n, k,
                      Degrees(r).c_str());
        SymbolPartFinding(part, j, line);
        std::snprintf(line, sizeof line, "  (%6.2f, %6.2f) -> (%6.2f, %6.2f)", x, y, sx, sy);
        Detail(line);
      }
      if (!withNames || !entry) continue;
      // The record keeps a point name in 8 characters, as it took it from the list.
      const std::string name = Bounded(point.text, 8), listed = Bounded(entry->terminal[k - 1], 8);
      if (name == listed) continue;
      std::snprintf(line, sizeof line, AnalysisText(668, "   -%i. szimbólumrész %i. pontjának neve: '%s' <--> az adatbázisban: '%s'").c_str(),
                    n, k, name.c_str(), listed.c_str());
      SymbolPartFinding(part, j, line);
    }
  }
}

// The terminal designation records first..end-1 of the current device against the
// type's designation list (entry j - first): the mark, else the text.
void CheckDeviceTerminalNames(int32_t part, int32_t first, int32_t end) {
  constexpr int kEntriesAt = 8, kEntrySize = 123, kMarkLength = 8, kTextLength = 20;
  const ApparatusStore& s = Apparatus();
  const uint8_t* list = DeviceTypeTerminalList();
  int16_t count = 0;
  std::memcpy(&count, list, sizeof count);
  for (int32_t j = std::max(first, 0); j < end && j < kApparatusTerminals; ++j) {
    const int32_t i = j - first;
    if (i >= count) break;
    const TerminalPointRecord& record = s.terminals.point[j];
    const char* entry = reinterpret_cast<const char*>(list + kEntriesAt + kEntrySize * i);
    const std::string mark = Bounded(record.number, kMarkLength), text = Bounded(record.label, kTextLength);
    const std::string listedMark = Bounded(entry, kMarkLength), listedText = Bounded(entry + 9, kTextLength);
    int32_t id = 0;
    if (mark != listedMark) id = 663;
    else if (text != listedText) id = 664;
    if (!id) continue;
    const char* fallback = id == 663 ? "   -%i. kapocsjelölés jele eltér: '%s' (%s) <--> az adatbázisban: '%s' (%s)"
                                     : "   -%i. kapocsjelölés szövege eltér: '%s' (%s) <--> az adatbázisban: '%s' (%s)";
    char line[300];
    std::snprintf(line, sizeof line, AnalysisText(id, fallback).c_str(), i + 1, mark.c_str(), text.c_str(),
                  listedMark.c_str(), listedText.c_str());
    ReportDeviceFindingOnce(part);
    Detail(line);
  }
}

void DeviceTypeListsRead(int unit, int32_t type) {
  DeviceTypeList248Read(unit, type);
  DeviceTypeListRead(unit, type);
}

void CheckDeviceOfField(int32_t apparatus) {
  if (ApparatusRecordRead(FieldUnit().unit, apparatus, 1, 1) < 0) return;
  const ApparatusRecord& a = Apparatus().record;
  g_marks = DeviceMarks{};
  if (WorkerShowTexts()) {
    char place[80] = "";
    PlaceSignText(0, a.place, a.rail, place);
    ProgressStatusText((cp1250::FromUtf8("Készülék......") + ": +" + place + " - " + Bounded(a.designation, 17)).c_str());
  }
  // With typed parts the record keeps the device's own counts apart: its parts' records
  // follow them in part order.
  const bool withParts = a.groupType[0] > 0;
  int32_t F = withParts ? a.tableAStart : a.symbolCount;
  int32_t G = withParts ? a.tableBStart : a.terminalCount;
  if (a.typeNumber > 0) {
    ManufacturerReference r{};
    std::memcpy(&r, a.manufacturer, sizeof r);
    g_devicePart = -1;
    const int unit = ReferenceUnit(r, kDeviceMakerKind, kDeviceUnit, ShellText(252, "Készülék"),
                                   "   -Készülék megadáskori verzió: %i <---> Készülék adatbázis verzió= %i", DeviceHeader);
    if (unit >= 0 && CheckDeviceTypeData(-1, a.typeNumber, a.typeText, a.secondNumber, a.nominal, unit) == 0) {
      CheckDeviceAttributes(apparatus, unit, a.typeNumber);
      DeviceTypeListsRead(unit, a.typeNumber);
      if (CheckDeviceKindAndCounts(-1, unit, a.typeNumber, a.kindBits, F, G)) {
        CheckDeviceSymbolFrames(1, -1, 0, F);
        CheckDeviceTerminalNames(-1, 0, G);
      }
    }
  } else {
    CheckDeviceSymbolFrames(0, -1, 0, a.symbolCount);
  }
  for (int part = 0; part < kDeviceParts && WorkerKeepRunning(); ++part) {
    if (a.groupType[part] <= 0) continue;
    const int32_t symbols = a.tableA[part], terminals = a.tableB[part];
    ManufacturerReference r{};
    std::memcpy(&r, a.groupManufacturer[part], sizeof r);
    g_devicePart = part;
    const int unit = ReferenceUnit(r, kDeviceMakerKind, kDeviceUnit, ShellText(252, "Készülék"),
                                   "   -Készülék megadáskori verzió: %i <---> Készülék adatbázis verzió= %i", DeviceHeader);
    // A part's records stand after those of the parts before it whether or not their
    // checks could run.
    if (unit >= 0 && CheckDeviceTypeData(part, a.groupType[part], a.groupTypeText[part], a.groupSecond[part],
                                         a.groupNominal[part], unit) == 0) {
      DeviceTypeListsRead(unit, a.groupType[part]);
      if (CheckDeviceKindAndCounts(part, unit, a.groupType[part], a.groupRepresentation[part], symbols, terminals)) {
        CheckDeviceSymbolFrames(1, part, F, F + symbols);
        CheckDeviceTerminalNames(part, G, G + terminals);
      }
    }
    F += std::max<int32_t>(symbols, 0);
    G += std::max<int32_t>(terminals, 0);
  }
}
}  // namespace

// The folder of the project's catalogue databases: the project's own copies, else the
// utility profile's catalogue folder, else the system data folder.
std::string CheckCatalogueFolder() {
  const Ell* ell = ModuleEll();
  if (!ell || ell->SingleLineProjectKind <= 0) {
    const FieldProjectState& p = FieldProject();
    return std::string(p.projectFolder) + p.projectName + ".All\\";
  }
  if (ell->UtilityCentreFolder[0]) return Bounded(ell->UtilityCentreFolder, sizeof ell->UtilityCentreFolder);
  char folder[MAX_PATH] = "";
  InsertDriveName("TarvoWin32\\Data\\", folder, sizeof folder);
  return folder;
}

void ReportTerminalHeader(int32_t type, int32_t detail, const char* typeText, const char* dataText) {
  const TerminalTypesRecord& t = FieldRecords().terminalTypes;
  if (type < 0 || type >= kTerminalTypes) return;
  ManufacturerReference r{};
  std::memcpy(&r, t.manufacturer[type], sizeof r);
  DatabaseLine(r);
  Detail(cp1250::FromUtf8("Típus......") + ":" + Bounded(t.name[type], 21) + " / " + Bounded(t.article[type], 21));
  if (detail < 1) return;
  Detail(AnalysisText(detail, ""));
  const std::string a = typeText ? typeText : "", b = dataText ? dataText : "";
  if (a.empty() && b.empty()) return;
  const std::string label = AnalysisText(498, "A katalógusban a típus neve");
  Detail(b.empty() ? " -> " + label + ": " + a : " -> " + label + ": " + a + " / " + b);
}

void ReportTerminalFinding(int32_t type, int32_t detail, const char* typeText, const char* dataText) {
  ErrorListAddMessage(kMessageTerminalType, -1, -1, -1);
  ReportTerminalHeader(type, detail, typeText, dataText);
}

namespace {

const QualifiedDatabaseTable* ShellQualifiedTable() {
  const Ell* ell = ModuleEll();
  return ell && ell->QualifiedTable ? reinterpret_cast<const QualifiedDatabaseTable*>(ell->QualifiedTable) : nullptr;
}

// The installed version of a qualified symbol database (kind 0-2): the version number of
// its symbol entry in the shell's table, once it is open (opened here when it is not);
// -1 when it cannot be opened.
int32_t InstalledSymbolVersion(HWND window, int kind) {
  const QualifiedDatabaseTable* table = ShellQualifiedTable();
  const int32_t unit = OpenQualifiedDataBase_Symbol(window, kind);
  if (!table || unit < 17 || unit > 127) return -1;
  return table->Symbol[kind].VersionNumber;
}

}  // namespace

// The qualified symbol databases a manufacturer database was made with, against the ones
// installed; the slot's name and data-sheet description are the shell's.
void CheckQualifiedDatabases(int kind) {
  const bool optical = SettingsWord(9250) != 0;
  if ((kind == 6 || kind == 7) && !optical) return;
  if (kind < 3 || kind > 8) return;
  const QualifiedDatabaseTable* table = ShellQualifiedTable();
  if (!table) return;
  const char* const lines[3] = {
      "  'Minősített áramutas szimbólum' adatbázis verzió: %i <--> Az adatbázis készítéskor a verzió: %i.",
      "  'Minősített egyvonalas szimbólum' adatbázis verzió: %i <--> Az adatbázis készítéskor a verzió: %i.",
      "  'Minősített optikai' adatbázis verzió: %i <--> Az adatbázis készítéskor a verzió: %i."};
  for (int slot = 0; slot < QUALIFIED_SLOTS; ++slot) {
    const UsedSlot& u = g_used[slot];
    if (!u.used || u.unit < 17 || u.unit > 127) continue;
    QualifiedVersionsRecord made{};
    if (LoadQualifiedDataVersions(u.unit, &made) != 0) continue;
    bool reported = false;
    for (int symbolKind = 0; symbolKind < 3; ++symbolKind) {
      if (symbolKind < 2 && kind != 5) continue;
      if (symbolKind == 2 && !optical) continue;
      const int32_t recorded = made.Versions[symbolKind];
      if (recorded <= 0) continue;
      const int32_t installed = InstalledSymbolVersion(nullptr, symbolKind);
      if (installed < 0 || installed >= recorded) continue;
      if (!reported) {
        reported = true;
        ErrorListAddMessage(kMessageQualifiedOlder, -1, -1, -1);
        char name[QUALIFIED_NAME_SIZE] = {}, description[sizeof table->Manufacturer[0][0].FirstText] = {};
        std::memcpy(name, table->Manufacturer[kind - QUALIFIED_SYMBOL_KINDS][slot].Name, sizeof name);
        std::memcpy(description, table->Manufacturer[kind - QUALIFIED_SYMBOL_KINDS][slot].FirstText, sizeof description);
        Detail(cp1250::FromUtf8("  'Gyártói' adatbázis: ") + Bounded(name, sizeof name) + " :" +
               Bounded(description, sizeof description));
      }
      char line[200];
      std::snprintf(line, sizeof line, cp1250::FromUtf8(lines[symbolKind]).c_str(), installed, recorded);
      Detail(line);
    }
  }
}

void CheckCableDatabase() {
  ProgressInfoText(AnalysisText(452, "Kábel típusok ellenőrzése...").c_str());
  SetDlgItemTextA(Worker().progressDialog, kProgressPageItem, "-");
  const std::string folder = CheckCatalogueFolder();
  if (MsfDataBaseOpen(kCableUnit, folder.c_str(), kCatalogueCables, "Kabelek", "KabelDataBase for TarvoCAD VOLMARK V9.3",
                      0) < 0)
    return;
  UsedSlotsClear(true);
  uint8_t marked[256] = {};
  PlaceFieldsMark(marked);
  // The place fields' cable files lie in the current field's folder.
  CableFieldFolderSet(FieldUnit().currentField);
  for (int f = 1; f <= 254; ++f) {
    if (!marked[f] || CableFileRead(f) < 0) continue;
    for (int i = 0; i < kCableIndexEntries - 1; ++i) {
      if (!WorkerKeepRunning()) {
        DataBaseUnitCloseQuiet(kCableUnit);
        return;
      }
      if (Cables().index[i].offset <= 0 || CableRecordRead(i, 2) != 2) continue;
      g_cableField = f;
      g_cableIndex = i;
      CheckCableRecord();
    }
  }
  CheckQualifiedDatabases(kCableMakerKind);
  UsedSlotsClear(false);
  DataBaseUnitCloseQuiet(kCableUnit);
}

void CheckDeviceDatabase() {
  ProgressInfoText(AnalysisText(436, "Készülék típusok ellenőrzése...").c_str());
  SetDlgItemTextA(Worker().progressDialog, kProgressPageItem, "-");
  const std::string folder = CheckCatalogueFolder();
  if (MsfDataBaseOpen(kDeviceUnit, folder.c_str(), kDeviceOpenKind, "Keszulek", "AparatDataBase for TarvoCAD VOLMARK V9.3",
                      0) < 0)
    return;
  UsedSlotsClear(true);
  ForEachFieldDevice(CheckDeviceOfField, [] { PageProgressAdvance(1); });
  if (WorkerKeepRunning()) CheckQualifiedDatabases(kDeviceMakerKind);
  UsedSlotsClear(false);
  DataBaseUnitCloseQuiet(kDeviceUnit);
}

void ListDeviceRecordFaults() {
  ProgressInfoText(AnalysisText(525, "Fő szimbólum nélküli készülékek keresése...").c_str());
  ForEachFieldDevice(DeviceWithoutMainSymbol, [] { PageProgressAdvance(1); });
}

void CheckTerminalDatabase() {
  ProgressInfoText(AnalysisText(453, "Sorkapocs típusok ellenőrzése...").c_str());
  SetDlgItemTextA(Worker().progressDialog, kProgressPageItem, "-");
  const std::string folder = CheckCatalogueFolder();
  if (MsfDataBaseOpen(kTerminalUnit, folder.c_str(), kCatalogueSwitchingPoints, "Sorkapoc",
                      "SwichPointDataBase for TarvoCAD VOLMARK V9.1", 0) < 0)
    return;
  TerminalTypesRead();
  UsedSlotsClear(true);
  const TerminalTypesRecord& t = FieldRecords().terminalTypes;
  for (int32_t i = 0; i < kTerminalTypes; ++i) {
    if (!WorkerKeepRunning()) break;
    if (t.typeNumber[i] == 0 || t.catalogueId1[i] < 1) continue;
    ManufacturerReference r{};
    std::memcpy(&r, t.manufacturer[i], sizeof r);
    g_type = i;
    const int unit = ReferenceUnit(r, kTerminalMakerKind, kTerminalUnit, AnalysisText(kMessageTerminalType, ""),
                                   "   -Sorkapocs megadáskori verzió: %i <---> Sorkapocs adatbázis verzió= %i",
                                   TerminalHeader);
    if (unit < 0) continue;
    char name[22] = "";
    if (!ElementName(unit, 2, t.catalogueId1[i], name)) {
      ReportTerminalFinding(i, 691, "", "");
      continue;
    }
    if (std::strncmp(name, t.name[i], 21) != 0) {
      ReportTerminalFinding(i, 692, name, "");
      continue;
    }
    if (t.catalogueId2[i] <= 0) continue;
    char sub[22] = "";
    if (!ElementName(unit, 3, t.catalogueId2[i], sub)) ReportTerminalFinding(i, 743, "", "");
    else if (std::strncmp(sub, t.article[i], 21) != 0) ReportTerminalFinding(i, 693, name, sub);
  }
  // A cancelled check closes its catalogue and ends: the databases it did not reach are
  // not judged.
  if (WorkerKeepRunning()) CheckQualifiedDatabases(kTerminalMakerKind);
  UsedSlotsClear(false);
  DataBaseUnitCloseQuiet(kTerminalUnit);
}

void CheckCabinetSymbolReference(int32_t place, int32_t label) {
  const PlaceAparatEntry& e = PlaceAparats().entries[0];
  const int32_t symbol = e.symbolNumber;
  if (symbol < 1 || symbol > 1024) return;
  ManufacturerReference r{};
  std::memcpy(&r, e.manufacturer, sizeof r);
  g_place = place;
  g_label = label;
  const int unit = ReferenceUnit(r, kCabinetKind, kCabinetUnit, AnalysisText(kMessageCabinetSymbol, ""),
                                 "   -Elem megadáskori verzió: %i <---> Elem adatbázis verzió= %i", CabinetHeader);
  if (unit < 0) return;
  int count = 0;
  if (DataBaseGetSegmens(unit, 1, symbol, &count, nullptr, 0) == 0 && count > 0) {
    char name[40] = "";
    if (DataBaseNameRead(unit, 1, symbol, name, 37) != 0) return;
    name[36] = 0;
    if (std::strncmp(name, e.text267, 36) == 0) return;
    ErrorListAddMessage(kMessageCabinetSymbol, -1, -1, -1);
    ReportCabinetSymbolHeader(place, label, 509, name);
    return;
  }
  ErrorListAddMessage(kMessageCabinetSymbol, -1, -1, -1);
  ReportCabinetSymbolHeader(place, label, 508, nullptr);
}

void CheckCabinetSymbolDatabase() {
  ProgressInfoText(AnalysisText(494, "Szekrény szimbólumok ellenőrzése...").c_str());
  SetDlgItemTextA(Worker().progressDialog, kProgressPageItem, "-");
  const std::string folder = CheckCatalogueFolder();
  if (MsfDataBaseOpen(kCabinetUnit, folder.c_str(), kCabinetOpenKind, "Szekreny",
                      "FieldSymbolData for TarvoCAD VOLMARK V9.3", 0) < 0)
    return;
  if (OpenPlaceAparatsFile(0) > 0) {
    WorkerKeepRunningSet(1);
    DataBaseUnitCloseQuiet(kCabinetUnit);
    return;
  }
  const PlaceStore& places = Places();
  for (int32_t place = 0; place < places.count && WorkerKeepRunning(); ++place) {
    const PlaceRecord& p = places.records[place];
    if (p.order <= 0 || p.planned == 0) continue;
    ReadFieldPlaceAparats(place + 1, 0, 1);
    CheckCabinetSymbolReference(place, 506);
    ReadFieldPlaceAparats(place + 1, 0, 2);
    CheckCabinetSymbolReference(place, 507);
  }
  DataBaseUnitCloseQuiet(kPlaceAparatsUnit);
  DataBaseUnitCloseQuiet(kCabinetUnit);
}

void RunDatabaseChecks() {
  CheckQualifiedSymbolDbVersions(SettingsWord(9250));
  if (CheckOn(kCheckDeviceSymbols) && WorkerKeepRunning()) {
    const int code = OpenAparatPointsFile(0);
    if (code <= 0) {
      CheckDeviceNameLengths();
      DataBaseUnitCloseQuiet(kAparatPointsUnit);
    } else {
      ErrorListAddMessage(code, -1, -1, -1);
      WorkerKeepRunningSet(1);
      HibaNaplo(kErrorPlainText,
                cp1250::FromUtf8("Nincs elvégezve a készülékek csatlakozási pontjainak az ellenőrzése!").c_str());
    }
    CheckDeviceRecords();
    if (!WorkerKeepRunning()) return;
  }
  if (CheckOn(kCheckDeviceRecordFaults)) {
    ListDeviceRecordFaults();
    if (!WorkerKeepRunning()) return;
  }
  if (CheckOn(kCheckDeviceDatabase)) {
    CheckDeviceDatabase();
    if (!WorkerKeepRunning()) return;
    PageProgressAdvance(10);
  }
  if (CheckOn(kCheckCableDatabase)) {
    CheckCableDatabase();
    if (!WorkerKeepRunning()) return;
    PageProgressAdvance(10);
  }
  if (CheckOn(kCheckTerminalDatabase)) {
    CheckTerminalDatabase();
    if (!WorkerKeepRunning()) return;
    PageProgressAdvance(10);
  }
  if (CheckOn(kCheckCabinetDatabase)) {
    CheckCabinetSymbolDatabase();
    if (WorkerKeepRunning()) PageProgressAdvance(10);
  }
}

void CheckQualifiedSymbolDbVersions(int32_t force) {
  if (!FieldUnit().fieldOpen) return;
  QualifiedVersionsRecord stored{};
  if (LoadPlanQualifiedVersions(FieldUnit().unit, &stored) != 0) return;
  const char* const texts[3] = {
      "'Minősített áramutas szimbólum' adatbázis verzió: %i <--> Mező tervezésben a verzió: %i.",
      "'Minősített egyvonalas szimbólum' adatbázis verzió: %i <--> Mező tervezésben a verzió: %i.",
      "'Minősített optikai' adatbázis verzió: %i <--> Mező tervezésben a verzió: %i."};
  for (int kind = 0; kind < 3; ++kind) {
    const int32_t design = stored.Versions[kind];
    if (design <= 0) continue;
    if (kind == 2 && !force && !PhaseSelected(13)) continue;
    const int32_t version = InstalledSymbolVersion(ModuleMainWindow(), kind);
    if (version < 0 || version >= design) continue;
    ErrorListAddMessage(kMessageSymbolDbVersion, 0, 0, 0);
    char line[256];
    std::snprintf(line, sizeof line, cp1250::FromUtf8(texts[kind]).c_str(), version, design);
    HibaNaplo(kErrorContinuation, line);
  }
}

