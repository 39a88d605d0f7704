// The device check of the utility modes: the catalogue's symbol assignment, the symbol
// group of the kind, the phases and the field's voltage, with the findings written to
// the error list or listed for the question-error dialog.
#include "checks/device_check.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "checks/device_field_locate.h"
#include "cp1250.h"
#include "device_kinds.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stationbus/single_line_log.h"
#include "stores/catalogue_records.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "utilitymode/utility_mode.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kStopIcon = 16;
constexpr int32_t kBelixLetterCount = 7;
constexpr int32_t kPeloLetterNone = 12;
constexpr int32_t kBelixPlacementNone = 8;

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void Tell(HWND owner, int32_t id) { VolmarkBoxQuestion(owner, ModuleResourceInstance(), id, "", kStopIcon, 0); }

// A report line of the device: the message with the device's line, located where the
// page check found the device.
void ReportMessage(int32_t id) {
  const DeviceCheckState& s = DeviceCheck();
  stationbus::SingleLineLogDevice(nullptr, id, s.x, s.y, s.angle, s.page, s.locationFlag);
}

void Detail(const char* format, const std::string& value) {
  char line[256];
  std::snprintf(line, sizeof line, format, value.c_str());
  HibaNaplo(kErrorContinuation, line);
}

// A finding that ends the check without a test (2183, 2184).
int32_t Refuse(HWND owner, int32_t id, int32_t report) {
  if (report) ReportMessage(id);
  else Tell(owner, id);
  return 0;
}

std::string SymbolName(int32_t position) {
  const SymbolIndexEntry* entry = SymbolGroupIndexEntry(position);
  return entry ? Bounded(entry->name, sizeof entry->name) : std::string();
}

int32_t SymbolPosition(int32_t symbol) {
  for (int32_t i = 0; i < SymbolGroups().indexCount; ++i) {
    const SymbolIndexEntry* entry = SymbolGroupIndexEntry(i);
    if (entry && entry->number == symbol) return i;
  }
  return -1;
}

// The first letter of the name of the field the place stands in; 0 for none.
char PlaceFieldLetter(int32_t place) {
  const int32_t field = place >= 1 ? PlaceFieldIndex(place - 1) : -1;
  return field >= 0 && field < 255 ? ProjectFieldNames().designation[field][0] : 0;
}

int32_t LetterPosition(const char* letters, int32_t count, char letter) {
  for (int32_t i = 0; i < count; ++i)
    if (letter && letters[i] == letter) return i;
  return count;
}

void VoltageCheck(DeviceCheckState& s) {
  const char letter = PlaceFieldLetter(s.place);
  if (!s.pelo) {
    const int32_t at = LetterPosition(kBelixFieldLetters, kBelixLetterCount, letter);
    const int32_t v = s.voltage;
    const bool agrees = (at <= 4 && at == v) || (at == 5 && (v == 5 || v == 6)) || (at == 6 && v == 7);
    s.placementVoltage = at <= 5 ? at : at == 6 ? 7 : kBelixPlacementNone;
    if (!agrees) s.voltageError = kVoltageError;
    return;
  }
  int32_t at = LetterPosition(kPeloVoltageLetters, kPeloLetters, letter);
  // A transformer's field (T) is at the voltage its description names, as its voltage
  // class is.
  if (letter == 'T') {
    const int32_t voltageClass = FieldVoltageClass(PlaceFieldIndex(s.place - 1), -1);
    if (voltageClass >= 8) at = voltageClass - 8;
  }
  if (at != kPeloVoltageLetterIndex[s.voltage] && s.voltage < 16) {
    s.placementVoltage = at;
    s.voltageError = kVoltageError;
  }
}

const char* KindNameOf(const DeviceCheckState& s, size_t* size) {
  if (s.pelo) {
    *size = sizeof PeloDeviceKindTable()[0].name;
    return PeloDeviceKindTable()[s.kind].name;
  }
  *size = sizeof BelixElementKindTable()[0].displayName;
  return BelixElementKindTable()[s.kind].displayName;
}

void ReportFindings(const DeviceCheckState& s, bool enclosed) {
  const std::string kind = "     A készülék csoporthoz rendelése: %s"_cp.c_str();
  const std::string symbolLine = "     A szimbólum: %s, [Azonosító: %i]"_cp.c_str();
  const char* blank = "                                     : %s";
  auto symbol = [&] {
    char line[256];
    std::snprintf(line, sizeof line, symbolLine.c_str(), SymbolName(s.symbolIndex).c_str(), s.symbol);
    HibaNaplo(kErrorContinuation, line);
  };
  auto voltage = [&] {
    Detail(s.pelo ? "     A készülék névleges feszültsége: %skV"_cp : "     A készülék névleges feszültsége: %s"_cp,
           s.pelo ? std::string(PeloNominalVoltageTexts[s.voltage]) : std::string(BelixVoltageTexts[s.voltage]));
  };
  if (enclosed && s.enclosedError) {
    ReportMessage(kEnclosedKindError);
    Detail(kind.c_str(), DeviceCheckKindName());
    voltage();
  }
  if (!enclosed && s.symbolError) {
    ReportMessage(kSymbolAssignmentError);
    Detail(kind.c_str(), DeviceCheckKindName());
    symbol();
    bool first = true;
    for (int32_t i = 0; i < s.assignedCount; ++i) {
      const int32_t at = SymbolPosition(s.assigned[i]);
      if (at < 0) continue;
      Detail(first ? "     A készülék egyvonalas szimbóluma: %s"_cp : blank, SymbolName(at));
      first = false;
    }
  }
  if (!enclosed && s.groupError) {
    ReportMessage(kGroupError);
    Detail(kind.c_str(), DeviceCheckKindName());
    symbol();
    const SymbolGroupState& g = SymbolGroups();
    bool first = true;
    for (int32_t group = 0; group < g.groupCount; ++group) {
      if (!TestBit64(group, g.groupSets[s.symbolIndex][0], g.groupSets[s.symbolIndex][1])) continue;
      Detail(first ? "     A szimbólum csoporthoz rendelése: %s"_cp : blank,
             Bounded(g.groupNames[group], kSymbolGroupNameSize));
      first = false;
    }
  }
  if (!enclosed && s.phaseError) {
    ReportMessage(kPhaseError);
    Detail(kind.c_str(), DeviceCheckKindName());
    Detail("         A készülék beépítési fázisa: %s"_cp, DeviceCheckPhaseText());
    symbol();
    if (s.symbolPhases > 0) {
      char line[128];
      std::snprintf(line, sizeof line, "     A szimbólum beépíthető %i fázisban."_cp, s.symbolPhases);
      HibaNaplo(kErrorContinuation, line);
    } else {
      HibaNaplo(kErrorContinuation, "     A szimbólum beépítési fázis: Nincs jelölve!"_cp);
    }
  }
  if (s.voltageError) {
    ReportMessage(kVoltageError);
    Detail(kind.c_str(), DeviceCheckKindName());
    voltage();
    Detail("     Az elhelyezés szerinti feszültség: %s"_cp, DeviceCheckPlacementText());
  }
}

// The state cleared for a new check; where the device lies stays for the report.
DeviceCheckState& StateReset(int32_t kind, int32_t voltage, const char* typeText, int32_t place, int32_t cancel) {
  DeviceCheckState& s = DeviceCheck();
  DeviceCheckState fresh;
  fresh.page = s.page;
  fresh.x = s.x;
  fresh.y = s.y;
  fresh.angle = s.angle;
  fresh.locationFlag = s.locationFlag;
  fresh.kind = kind;
  fresh.voltage = voltage;
  fresh.place = place;
  fresh.cancel = cancel;
  std::snprintf(fresh.typeText, sizeof fresh.typeText, "%.63s", typeText ? typeText : "");
  s = fresh;
  return s;
}

int32_t Check(bool pelo, HWND owner, int32_t code, int32_t element, const char* typeText, int32_t symbol,
              int32_t phases, int32_t place, int32_t checkVoltage, int32_t checkPhases, int32_t checkGroup,
              int32_t cancel, int32_t report) {
  int32_t kind = code, voltage = 0;
  const int32_t identified = pelo ? PeloCodeIdentify(&kind, &voltage) : BelixCodeIdentify(&kind, &voltage);
  DeviceCheckState& s = StateReset(kind, voltage, typeText, place, cancel);
  s.pelo = pelo ? 1 : 0;
  s.symbol = symbol;
  s.phases = phases;
  if (symbol < 1 || symbol > kSymbolIndexMost || !identified) return 0;
  if (!report) {
    const std::string path = std::string(utilitymode::CatalogueDataFolder()) + utilitymode::kDeviceCatalogueName + ".Msf";
    if (DataBaseUnitOpen(utilitymode::kDeviceCatalogueUnit, path.c_str(), 0) < 0) return 0;
  }
  if (element > 0) {
    SegmentRecordReadUpgrade(utilitymode::kDeviceCatalogueUnit, element);
    const DeviceTypeSymbolList& list = CatalogueRecords().typeList;
    const int32_t count = list.count < 0 ? 0 : list.count > kAssignedSymbolsMost ? kAssignedSymbolsMost : list.count;
    bool assigned = false;
    for (int32_t i = 0; i < count; ++i) {
      s.assigned[s.assignedCount++] = list.entry[i].value;
      assigned = assigned || list.entry[i].value == symbol;
    }
    if (s.assignedCount > 0 && !assigned) s.symbolError = kSymbolAssignmentError;
  }
  if (!report) DataBaseUnitClose(utilitymode::kDeviceCatalogueUnit);
  SymbolGroupState& g = SymbolGroups();
  int32_t group = -1;
  for (int32_t i = 0; i < g.groupCount && i < kSymbolGroupKindSlots && group < 0; ++i)
    if (g.SymbolGroupKinds[i] == kind) group = i;
  if (group < 0) return Refuse(owner, kNoSymbolGroup, report);
  s.symbolIndex = SymbolPosition(symbol);
  if (s.symbolIndex < 0) return Refuse(owner, kSymbolNotInCatalogue, report);
  if (checkGroup && !TestBit64(group, g.groupSets[s.symbolIndex][0], g.groupSets[s.symbolIndex][1]))
    s.groupError = kGroupError;
  if (checkPhases) {
    const bool perPhase = pelo ? PeloDeviceKindTable()[kind].perPhase != 0 : BelixElementKindTable()[kind].perPhase != 0;
    int32_t device = 0;
    if (perPhase)
      for (int bit = 0; bit < 4; ++bit) device += (phases >> bit) & 1;
    int16_t& symbolCount = g.phaseCount[s.symbolIndex];
    if (device == 3 && symbolCount == 0) device = 0;
    if (symbolCount == 3 && device == 0) symbolCount = 0;   // kept for the later checks
    s.symbolPhases = symbolCount;
    if (device != symbolCount) s.phaseError = kPhaseError;
  }
  s.symbolPhases = g.phaseCount[s.symbolIndex];
  if (checkVoltage) VoltageCheck(s);
  if (!s.symbolError && !s.groupError && !s.phaseError && !s.voltageError) return 0;
  if (report) {
    ReportFindings(s, false);
    return 1;
  }
  return DeviceCheckDialog(owner);
}

}  // namespace

DeviceCheckState& DeviceCheck() {
  static DeviceCheckState state;
  return state;
}

void DeviceCheckLocate(int32_t page, double x, double y, double angle, int32_t locationFlag) {
  DeviceCheckState& s = DeviceCheck();
  s.page = page;
  s.x = x;
  s.y = y;
  s.angle = angle;
  s.locationFlag = locationFlag;
}

int32_t DeviceCheckBelix(HWND owner, int32_t code, int32_t element, const char* typeText, int32_t symbol,
                         int32_t phases, int32_t place, int32_t checkVoltage, int32_t checkPhases,
                         int32_t checkGroup, int32_t cancel, int32_t report) {
  return Check(false, owner, code, element, typeText, symbol, phases, place, checkVoltage, checkPhases, checkGroup,
               cancel, report);
}

int32_t DeviceCheckPelo(HWND owner, int32_t code, int32_t element, const char* typeText, int32_t symbol,
                        int32_t phases, int32_t place, int32_t checkVoltage, int32_t checkPhases,
                        int32_t checkGroup, int32_t cancel, int32_t report) {
  return Check(true, owner, code, element, typeText, symbol, phases, place, checkVoltage, checkPhases, checkGroup,
               cancel, report);
}

int32_t EnclosedDeviceCheckBelix(HWND owner, int32_t code, int32_t, const char* typeText, int32_t place,
                                 int32_t cancel, int32_t report) {
  int32_t kind = code, voltage = 0;
  const int32_t identified = BelixCodeIdentify(&kind, &voltage);
  DeviceCheckState& s = StateReset(kind, voltage, typeText, place, cancel);
  if (!identified) return 0;
  if (kind != kBelixEnclosedKind) s.enclosedError = kEnclosedKindError;
  VoltageCheck(s);
  if (!s.enclosedError && !s.voltageError) return 0;
  if (report) {
    ReportFindings(s, true);
    return 1;
  }
  return DeviceCheckDialog(owner);
}

std::string DeviceCheckKindName() {
  size_t size = 0;
  const char* name = KindNameOf(DeviceCheck(), &size);
  return Bounded(name, size);
}

std::string DeviceCheckVoltageText() {
  const DeviceCheckState& s = DeviceCheck();
  return s.pelo ? std::string(PeloNominalVoltageTexts[s.voltage]) + "kV" : std::string(BelixVoltageTexts[s.voltage]);
}

std::string DeviceCheckPlacementText() {
  const DeviceCheckState& s = DeviceCheck();
  if (s.pelo) return s.placementVoltage < kPeloLetters ? PeloVoltageTexts[s.placementVoltage] : "Nem határozható meg!"_cp;
  return s.placementVoltage < kBelixVoltages ? BelixVoltageTexts[s.placementVoltage] : "Nem határozható meg!"_cp;
}

std::string DeviceCheckPhaseText() {
  const DeviceCheckState& s = DeviceCheck();
  const bool perPhase =
      s.pelo ? PeloDeviceKindTable()[s.kind].perPhase != 0 : BelixElementKindTable()[s.kind].perPhase != 0;
  if (!perPhase) return std::string("Nincs jelölve!"_cp);
  std::string letters;
  static constexpr char kLetters[4] = {'R', 'S', 'T', 'N'};
  for (int bit = 0; bit < 4; ++bit)
    if (s.phases & (1 << bit)) letters += kLetters[bit];
  return letters;
}

std::vector<DeviceCheckLine> DeviceCheckLines() {
  const DeviceCheckState& s = DeviceCheck();
  std::vector<DeviceCheckLine> lines;
  const int32_t order[5] = {s.symbolError, s.groupError, s.phaseError, s.enclosedError, s.voltageError};
  auto row = [&](const char* label, const std::string& value, bool red) {
    lines.push_back({DeviceCheckLine::kRow, 0, label, value, red});
  };
  bool earlier = false;
  for (int32_t id : order) {
    if (!id) continue;
    lines.push_back({DeviceCheckLine::kSeparator, 0, {}, {}, false});
    if (earlier) lines.push_back({DeviceCheckLine::kSeparator, 0, {}, {}, false});
    earlier = true;
    lines.push_back({DeviceCheckLine::kMessage, id, {}, {}, false});
    lines.push_back({DeviceCheckLine::kSeparator, 0, {}, {}, false});
    row("Típus:"_cp, s.typeText, false);
    row("A készülék csoport:"_cp, DeviceCheckKindName(), true);
    if (id == kSymbolAssignmentError || id == kGroupError || id == kPhaseError) {
      row("A szimbólum:"_cp, SymbolName(s.symbolIndex), false);
      row("[Azonosító]:"_cp, std::to_string(s.symbol) + ".", false);
    }
    if (id == kSymbolAssignmentError) {
      bool first = true;
      for (int32_t i = 0; i < s.assignedCount; ++i) {
        const int32_t at = SymbolPosition(s.assigned[i]);
        if (at < 0) continue;
        row(first ? "Készülék szimbóluma:"_cp : "", SymbolName(at), true);
        first = false;
      }
    }
    if (id == kGroupError && s.symbolIndex >= 0) {
      const SymbolGroupState& g = SymbolGroups();
      for (int32_t group = 0; group < g.groupCount; ++group)
        if (TestBit64(group, g.groupSets[s.symbolIndex][0], g.groupSets[s.symbolIndex][1]))
          row("", Bounded(g.groupNames[group], kSymbolGroupNameSize), true);
    }
    if (id == kPhaseError) {
      row("Készülék fázisok:"_cp, DeviceCheckPhaseText(), false);
      row("Szimbólum fázisszám:"_cp, s.symbolPhases > 0 ? std::to_string(s.symbolPhases) : std::string("Nincs jelölve!"_cp), false);
    }
    if (id == kVoltageError) {
      row("Névleges feszültsége:"_cp, DeviceCheckVoltageText(), true);
      row("Elhelyezés szerint:"_cp, DeviceCheckPlacementText(), true);
      char place[80] = "";
      if (s.place > 0) PlaceFullSignText(1, s.place, 0, place);
      row("Elhelyezve:", s.place > 0 ? std::string(place) : std::string("Nem határozható meg!"_cp), false);
    }
  }
  return lines;
}
