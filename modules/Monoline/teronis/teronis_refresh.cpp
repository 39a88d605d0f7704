// The TERONIS refresh of a field's devices and bus bars and its difference reports.
#include "teronis/teronis_refresh.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bus_wire_list.h"
#include "cp1250.h"
#include "device_kinds.h"
#include "frame/frame_utils.h"
#include "frame/name_lists.h"
#include "frame/worker.h"
#include "message_box.h"
#include "paths.h"
#include "phase_operating_data.h"
#include "plans/error_log.h"
#include "qv_settings.h"
#include "stores/apparatus.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "teronis/teronis_catalogue.h"
#include "teronis/teronis_data.h"
#include "teronis/teronis_dictionary.h"
#include "teronis/teronis_identify.h"
#include "teronis/teronis_lookup.h"
#include "base/utility_settings.h"

using namespace modulekit;
using namespace modulelib;

UtilityJobCounters& UtilityRefreshCounters() {
  static UtilityJobCounters counters;
  return counters;
}

namespace {

constexpr int32_t kMissingExport = 52;
constexpr int32_t kKindsSearched = 26;  // 0-25; 26 has no file
constexpr int16_t kPhaseR = 1, kPhaseS = 2, kPhaseT = 4, kPhaseN = 8;

// The planned or imported device code, type name and data text as report lines.
void DataLines(int32_t deviceCode, const char* typeName, int32_t nominal, const char* dataText, const char* kindCaption) {
  int32_t kind = deviceCode, voltage = 0;
  const bool valid = PeloCodeIdentify(&kind, &voltage) == 1;
  char line[300];
  const char* labels[3] = {"", "", ""};
  if (valid) {
    std::snprintf(line, sizeof line, kindCaption, TeronisText(PeloDeviceKindTable()[kind].name).c_str());
    TeronisLine(line);
    std::snprintf(line, sizeof line, "                Un=: %skV", PeloNominalVoltageTexts[voltage]);
    TeronisLine(line);
    for (int i = 0; i < 3; ++i) labels[i] = PeloDeviceKindTable()[kind].dataLabel[i];
  }
  std::snprintf(line, sizeof line, "              Típus: %s"_cp, typeName);
  TeronisLine(line);
  if (nominal <= 0) return;
  char values[3][21] = {};
  TabTextSplit3(dataText, values[0], values[1], values[2]);
  static const char* const kPlain[3] = {"Adat 1", "Adat 2", "Adat 3"};
  for (int i = 0; i < 3; ++i) {
    const char* label = valid ? labels[i] : values[i][0] ? kPlain[i] : "";
    if (label[0] == 0) continue;
    std::snprintf(line, sizeof line, "                %s=%s", label, values[i]);
    TeronisLine(line);
  }
}

void OperatingLines(const PhaseOperatingDataBlock& data, int32_t kind) {
  static const char kLetters[3] = {'R', 'S', 'T'};
  for (int p = 0; p < 3; ++p) {
    bool headed = false;
    for (int32_t k = 0; k < kPhaseDataItems; ++k) {
      if (data.slot[p][k][0] == 0) continue;
      char line[300];
      if (!headed) {
        std::snprintf(line, sizeof line, "    Üzemviteli adatok '%c' fázisban:"_cp, kLetters[p]);
        TeronisLine(line);
        headed = true;
      }
      std::snprintf(line, sizeof line, "      %s=%s", TeronisOperatingLabel(kind, k), data.slot[p][k]);
      TeronisLine(line);
    }
  }
}

int32_t KindOf(int32_t deviceCode) {
  int32_t kind = deviceCode, voltage = 0;
  return PeloCodeIdentify(&kind, &voltage) == 1 ? kind : -1;
}

bool PhasesDiffer(int16_t bits, const char* marks) {
  return (marks[0] == 'R' && !(bits & kPhaseR)) || (marks[1] == 'S' && !(bits & kPhaseS)) ||
         (marks[2] == 'T' && !(bits & kPhaseT)) || (marks[0] == 'N' && !(bits & kPhaseN)) ||
         (marks[0] == '-' && (bits & (kPhaseR | kPhaseS | kPhaseT | kPhaseN)));
}

// One device of the field: looked up, compared and written. 0 when the job stopped.
int32_t DeviceRefresh(const char* code, int32_t apparatus) {
  ApparatusRecord& r = Apparatus().record;
  const int32_t field = PlaceFieldIndex(r.place - 1);
  const std::string fieldName = field >= 0 && field < kFieldSlots ? TeronisText(ProjectFieldNames().designation[field]) : "";
  char line[300];
  if (r.transformerCatalogue[0] == 0) {
    ErrorListAddMessage(kTeronisNoIdentifier, -1, -1, -1);
    std::snprintf(line, sizeof line, "  Készülék: =%s-%s %s"_cp, fieldName.c_str(), TeronisText(r.designation).c_str(),
                  TeronisText(r.typeText).c_str());
    TeronisLine(line);
    return 1;
  }
  if (WorkerShowTexts()) {
    std::snprintf(line, sizeof line, "=%s-%s [%s] %s", fieldName.c_str(), TeronisText(r.designation).c_str(),
                  TeronisText(r.transformerCatalogue).c_str(), TeronisText(r.typeText).c_str());
    ProgressStatusText(line);
  }
  TeronisImportRecordReset();
  PhaseOperatingDataRead(FieldUnit().unit, apparatus);
  TeronisPlannedOperatingData() = PhaseOperatingData();
  int32_t kind = 0;
  bool found = false;
  for (kind = 0; kind < kKindsSearched && !found; ++kind) {
    if (kind == kTeronisBusBarKind || kind == 10 || kind == 15) continue;
    found = TeronisDeviceLookup(field, code, kind, TeronisFileTable()[kind].perPhase) == 1;
    if (!WorkerKeepRunning()) return 0;
    if (found) break;
  }
  if (!found) return 1;
  const TeronisImportRecordState& import = TeronisImportRecord();
  UtilityJobCounters& counters = UtilityRefreshCounters();
  if (import.deviceCode > 0 && import.typeNumber > 0) ++counters.devicesIdentified;
  char* marks = PhaseMarks();
  if (!PeloDeviceKindTable()[kind].perPhase) std::memcpy(marks, "---", 3);
  const UtilitySettings& s = UtilitySettingsLive();
  if (r.singleLineDataValue > 0 && r.typeNumber > 0) {
    const auto gate = [&](int32_t message) {
      if (s.refreshDifferent) DeviceDifferenceReport(field, message);
      return s.refreshAlways != 0;
    };
    const bool same = r.singleLineDataValue == import.deviceCode && r.typeNumber == import.typeNumber &&
                      r.secondNumber == import.nominalNumber;
    if (same) {
      if (std::memcmp(&TeronisPlannedOperatingData(), &PhaseOperatingData(), sizeof(PhaseOperatingDataBlock)) != 0 &&
          !gate(kTeronisOperatingDiffers))
        return 1;
    } else if (!gate(kTeronisDeviceDiffers)) {
      return 1;
    }
    if (PhasesDiffer(r.builtInMark, marks) && !gate(kTeronisPhasesDiffer)) return 1;
  }
  r.singleLineDataValue = import.deviceCode;
  r.typeNumber = import.typeNumber;
  r.secondNumber = import.nominalNumber;
  TeronisPut(r.typeText, import.typeName);
  std::memset(r.nominal, 0, sizeof r.nominal);
  if (import.nominalNumber > 0) TeronisPut(r.nominal, import.dataText);
  int16_t bits = static_cast<int16_t>(r.builtInMark & ~(kPhaseR | kPhaseS | kPhaseT | kPhaseN));
  if (marks[0] == 'R') bits |= kPhaseR;
  if (marks[0] == 'N') bits |= kPhaseN;
  if (marks[1] == 'S') bits |= kPhaseS;
  if (marks[2] == 'T') bits |= kPhaseT;
  r.builtInMark = bits;
  ApparatusRecordWrite(FieldUnit().unit, apparatus, 1, 0, 0);
  PhaseOperatingDataWrite(FieldUnit().unit, apparatus);
  ++counters.devicesChanged;
  return 1;
}

// The refresh's working blocks: the catalogue's list buffers, the catalogue table and the
// code page converter, all given back however the refresh ends.
struct RefreshResources {
  HGLOBAL tableHandle = nullptr;
  DeviceCatalogueTable* table = nullptr;
  HMODULE converter = nullptr;
  // 0 when a block could not be taken (the allocator told the user).
  int32_t Take() {
    if (CatalogueListsTake() == 0) return 0;
    table = static_cast<DeviceCatalogueTable*>(TarvoMemLock(&tableHandle, sizeof(DeviceCatalogueTable)));
    return table ? 1 : 0;
  }
  ~RefreshResources() {
    CatalogueTable() = nullptr;
    TeronisConverterSet(nullptr);
    if (converter) FreeLibrary(converter);
    TarvoMemFree(&tableHandle);
    CatalogueListsFree();
  }
};

}  // namespace

PhaseOperatingDataBlock& TeronisPlannedOperatingData() {
  static PhaseOperatingDataBlock block;
  return block;
}

void BusBarDifferenceReport(int32_t busBar, int32_t message) {
  const BusWireRecord& w = FieldRecords().busWires;
  const BusWireUtilityArrays& u = BusWireList().utility;
  ErrorListAddMessage(message, -1, -1, -1);
  char line[300];
  std::snprintf(line, sizeof line, "  Gyűjtősin=%s [%s]"_cp, TeronisText(w.name[busBar]).c_str(), TeronisText(w.text[busBar]).c_str());
  TeronisLine(line);
  TeronisLine("  A tervben megadott adatok:");
  DataLines(u.utilityCode[busBar], TeronisText(u.typeName[busBar]).c_str(), u.nominalNumber[busBar],
            TeronisText(u.nominalText[busBar]).c_str(), "        Elem jelleg: %s");
  TeronisLine("  Az importált adatok:"_cp);
  const TeronisImportRecordState& r = TeronisImportRecord();
  DataLines(r.deviceCode, r.typeName, r.nominalNumber, r.dataText, "        Elem jelleg: %s");
  TeronisLine("_ . _ . _");
}

void DeviceDifferenceReport(int32_t field, int32_t message) {
  const ApparatusRecord& a = Apparatus().record;
  ErrorListAddMessage(message, -1, -1, -1);
  char line[300];
  const std::string fieldName = field >= 0 && field < kFieldSlots ? TeronisText(ProjectFieldNames().designation[field]) : "";
  std::snprintf(line, sizeof line, "  Készülék=%s-%s [%s]"_cp, fieldName.c_str(), TeronisText(a.designation).c_str(),
                TeronisText(a.transformerCatalogue).c_str());
  TeronisLine(line);
  TeronisLine("  A tervben megadott adatok:");
  DataLines(a.singleLineDataValue, TeronisText(a.typeText).c_str(), a.secondNumber, TeronisText(a.nominal).c_str(),
            "    Készülék jelleg: %s"_cp);
  const TeronisImportRecordState& r = TeronisImportRecord();
  const auto phases = [&](bool planned) {
    std::string text = "      Beépítve: "_cp.c_str();
    if (planned) {
      static const char* const kBits[4] = {" R", " S", " T", " N"};
      bool any = false;
      for (int b = 0; b < 4; ++b)
        if (a.builtInMark & (1 << b)) text += kBits[b], any = true;
      if (!any) text += " -Nincs fázis jelzés!"_cp.c_str();
    } else {
      const char* m = PhaseMarks();
      if (m[0] == '-') text += " -Nincs fázis jelzés!"_cp.c_str();
      if (m[0] == 'R') text += " R";
      if (m[1] == 'S') text += " S";
      if (m[2] == 'T') text += " T";
      if (m[0] == 'N') text += " N";
    }
    TeronisLine(text.c_str());
  };
  if (message == kTeronisOperatingDiffers) OperatingLines(TeronisPlannedOperatingData(), KindOf(a.singleLineDataValue));
  if (message == kTeronisPhasesDiffer) phases(true);
  TeronisLine("  Az importált adatok:"_cp);
  DataLines(r.deviceCode, r.typeName, r.nominalNumber, r.dataText, "    Készülék jelleg: %s"_cp);
  if (message == kTeronisOperatingDiffers) OperatingLines(PhaseOperatingData(), KindOf(r.deviceCode));
  if (message == kTeronisPhasesDiffer) phases(false);
  TeronisLine("_ . _ . _");
}

int32_t TeronisBusBarLookup(const char* code, const char* busBarName, int32_t kind) {
  const TeronisFileRow& row = TeronisFileTable()[kind];
  if (DbfFileOpen(row.installationFile) != 0) return TeronisJobStop();
  DbfWantedField requests[kDbfWantedFields] = {};
  std::memset(&PhaseOperatingData(), 0, sizeof(PhaseOperatingDataBlock));
  TeronisRequest(requests, 0, row.identifierField, 36);
  TeronisRequest(requests, 1, row.keyField, 24);
  int32_t itemOf[kDbfWantedFields] = {};
  int32_t next = 2;
  for (int32_t item = 0; item < kTeronisItems; ++item) {
    const char* field = TeronisOperatingItemTable()[kind].item[item].field;
    if (field[0] == 0) continue;
    itemOf[next] = item;
    TeronisRequest(requests, next++, field, 37);
  }
  if (DbfHeaderRead(requests) != 0) return TeronisJobStop();
  std::vector<uint8_t> record(kTeronisRecordMost);
  TeronisRecordWalk walk;
  int32_t voltage = -1;
  bool found = false;
  while (!found) {
    if (!WorkerKeepRunning()) return TeronisJobStop();
    if (TeronisRecordNext(walk, record.data(), static_cast<int32_t>(record.size())) == 0) break;
    char identifier[37];
    DbfFieldText(record.data(), 0, requests, identifier, sizeof identifier);
    found = TeronisBusBarIdMatch(code, busBarName, identifier, &voltage) == 1;
  }
  if (walk.shortRecord) return TeronisJobStop();
  if (!found) {
    DbfFileClose();
    return 0;
  }
  for (int32_t request = 2; request < next; ++request) {
    char value[kTeronisSlot];
    DbfFieldText(record.data(), request, requests, value, sizeof value);
    if (!TeronisOperatingValueEmpty(value))
      std::snprintf(PhaseOperatingData().slot[0][itemOf[request]], kPhaseDataSlot, "%s", value);
  }
  DbfFileClose();
  if (TeronisCodeValuesResolve(kind) == 0) return 0;
  TeronisCodeTypeIdentify(voltage, kind);
  return 1;
}

int32_t TeronisBusBarRefresh(const char* code) {
  BusWireRecord& w = FieldRecords().busWires;
  BusWireUtilityArrays& u = BusWireList().utility;
  const UtilitySettings& s = UtilitySettingsLive();
  UtilityJobCounters& counters = UtilityRefreshCounters();
  bool changed = false;
  for (int32_t i = 0; i < kBusWires; ++i) {
    if (w.order[i] == 0) continue;
    const std::string name = TeronisText(w.name[i]);
    if (WorkerShowTexts()) {
      char line[100];
      std::snprintf(line, sizeof line, "Gyűjtősín=%s [%s]"_cp, name.c_str(), TeronisText(w.text[i]).c_str());
      ProgressStatusText(line);
    }
    TeronisImportRecordReset();
    const TeronisImportRecordState& r = TeronisImportRecord();
    if (TeronisBusBarLookup(code, name.c_str(), kTeronisBusBarKind) == 1) {
      ++counters.busBarsIdentified;
      if (r.deviceCode > 0 && r.typeNumber > 0) {
        const bool differs = u.typeNumber[i] > 0 &&
                             (u.utilityCode[i] != r.deviceCode || u.typeNumber[i] != r.typeNumber ||
                              u.nominalNumber[i] != r.nominalNumber);
        if (differs && s.refreshDifferent) BusBarDifferenceReport(i, kTeronisBusBarDiffers);
        if (!differs || s.refreshAlways) {
          u.utilityCode[i] = r.deviceCode;
          u.typeNumber[i] = r.typeNumber;
          u.nominalNumber[i] = r.nominalNumber;
          TeronisPut(u.typeName[i], r.typeName);
          std::memset(u.nominalText[i], 0, sizeof u.nominalText[i]);
          if (r.nominalNumber > 0) TeronisPut(u.nominalText[i], r.dataText);
          ++counters.busBarsChanged;
          changed = true;
        }
      }
    }
    if (!WorkerKeepRunning()) return 0;
    PageProgressAdvance(1);
  }
  if (changed) BusWireUtilityWrite();
  return 1;
}

void TeronisDeviceRefresh(const char* code) {
  RefreshResources resources;
  if (resources.Take() == 0) {
    WorkerKeepRunningSet(0);
    return;
  }
  resources.table->count = 0;
  CatalogueTable() = resources.table;
  DeviceCatalogueTableBuild(kCatalogueUnit, resources.table);
  char path[MAX_PATH] = "";
  InsertDriveName(kTeronisConverterLibrary, path, sizeof path);
  resources.converter = LoadLibraryA(path);
  using LoadTable = decltype(&IniStringEkezetKonv);
  LoadTable load = resources.converter
                       ? reinterpret_cast<LoadTable>(GetProcAddress(resources.converter, "IniStringEkezetKonv"))
                       : nullptr;
  TeronisConverter convert =
      load ? reinterpret_cast<TeronisConverter>(GetProcAddress(resources.converter, "StringEkezetKonv")) : nullptr;
  if (!convert) {
    BoxQuestion(kMissingExport, !resources.converter ? "Qv_Settings.dll" : !load ? "IniStringEkezetKonv" : "StringEkezetKonv", 0);
    WorkerKeepRunningSet(0);
    return;
  }
  load(kTeronisConverterTable);
  TeronisConverterSet(convert);
  const int unit = FieldUnit().unit;
  const uint8_t pageKind = static_cast<uint8_t>(CurrentFieldState().pageKind);
  LetterListStore& lists = LetterLists();
  if (SignCodesRead(unit) >= 0) {
    const std::vector<SignCodeEntry> codes(lists.codes, lists.codes + lists.codeCount);
    for (const SignCodeEntry& letter : codes) {
      if (!WorkerKeepRunning()) return;
      if (SignNumbersRead(unit, letter.group) < 0) continue;
      const std::vector<SignNumberEntry> numbers(lists.numbers, lists.numbers + lists.numberCount);
      for (const SignNumberEntry& entry : numbers) {
        if (!WorkerKeepRunning()) return;
        if (entry.apparatus < 1) continue;
        if (ApparatusRecordRead(unit, entry.apparatus, 0, 0) < 0) continue;
        const ApparatusRecord& r = Apparatus().record;
        if (r.singleLineSymbol <= 0 || r.singleLinePageKind != pageKind) continue;
        if (DeviceRefresh(code, entry.apparatus) == 0) return;
        PageProgressAdvance(1);
      }
    }
  }
  if (!WorkerKeepRunning()) return;
  TeronisBusBarRefresh(code);
}
