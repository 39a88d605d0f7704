// The type identification in the TERONIS catalogue and code files, and the entering of
// identified types and nominal data into the device catalogue.
#include "teronis/teronis_identify.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "device_kinds.h"
#include "frame/name_lists.h"
#include "frame/worker.h"
#include "phase_operating_data.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "teronis/teronis_catalogue.h"
#include "teronis/teronis_data.h"
#include "teronis/teronis_dictionary.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kCombinedKind = 11;
constexpr int32_t kDriveKind = 15;
constexpr int32_t kBreakerKind = 14;
constexpr int32_t kUnknownVoltage = 17;
constexpr int32_t kCurrentSlot = 19;  // a combined transformer's primary current
constexpr char kRatedVoltageLabel[] = "Un [kV]";
constexpr char kNominalTag[] = "NominalList_V10.0";
constexpr int kNominalTagLength = sizeof kNominalTag;
constexpr int kNominalBuffer = kCatalogueNominalBuffer;
constexpr int kNominalMost = 128;
constexpr int kNominalSegments = 3;

bool RatedVoltageFirst(int32_t kind) {
  return std::strcmp(PeloDeviceKindTable()[kind].dataLabel[0], kRatedVoltageLabel) == 0;
}

// The nameplate requests of a kind from request `first`, one per item with a field, from
// item `from` up to the separator (when asked to stop there) or the end.
int32_t NameplateRequests(DbfWantedField* requests, int32_t kind, int32_t first, int32_t from, bool stop,
                          int32_t* itemOf) {
  return TeronisFieldItemsEach(TeronisFileTable()[kind].nameplate, from, first, kDbfWantedFields, stop,
                               [&](int32_t item, const char* field, int32_t request) {
                                 itemOf[request] = item;
                                 TeronisRequest(requests, request, field, 72);
                               });
}

// The type name (request 1), the manufacturer (request 2, empty for a blank value) and the
// nameplate values (requests 3 up to `end`, into their items) of a found catalogue record.
void NameplateRecordTake(const uint8_t* record, const DbfWantedField* requests, int32_t end, const int32_t* itemOf,
                         char (&typeName)[38], char (&manufacturer)[34]) {
  char value[kTeronisSlot];
  DbfFieldText(record, 1, requests, typeName, sizeof typeName);
  DbfFieldText(record, 2, requests, value, sizeof value);
  TeronisPut(manufacturer, TeronisValueEmpty(value) ? "" : value);
  for (int32_t request = 3; request < end; ++request) {
    DbfFieldText(record, request, requests, value, sizeof value);
    TeronisValueTake(NameplateData().slot[itemOf[request]], kTeronisSlot, value);
  }
}

void NameplateLog(int32_t kind, int32_t from, int32_t to) {
  const TeronisFileRow& row = TeronisFileTable()[kind];
  for (int32_t item = from; item < to && item < kTeronisItems; ++item) {
    if (row.nameplate[item].label[0] == 0 || NameplateData().slot[item][0] == 0) continue;
    char line[200];
    std::snprintf(line, sizeof line, "      %s=%s", TeronisText(row.nameplate[item].label).c_str(),
                  NameplateData().slot[item]);
    TeronisLine(line);
  }
}

void IdentifiedLog(const char* typeName, const char* manufacturer) {
  char line[200];
  std::snprintf(line, sizeof line, "Készülék típus azonosítva a FERONIS katalógusban: %s"_cp, typeName);
  TeronisLine(line);
  std::snprintf(line, sizeof line, "    Gyártó= %s"_cp, manufacturer);
  TeronisLine(line);
}

// The catalogue record whose "TIPUS_KOD" has the key number; 1 found (the record in
// `record`), 0 not found, -1 the job stopped.
int32_t CatalogueRecordFind(int32_t keyNumber, const DbfWantedField* requests, uint8_t* record, int32_t size) {
  TeronisRecordWalk walk;
  for (;;) {
    if (!WorkerKeepRunning()) return -1;
    if (TeronisRecordNext(walk, record, size) == 0) return walk.shortRecord ? -1 : 0;
    TeronisRecordConvert(record, DbfReader().recordLength);
    char key[25];
    DbfFieldText(record, 0, requests, key, sizeof key);
    if (TeronisLeadingNumber(key) == keyNumber) return 1;
  }
}

// Enters the identified type: the type found or added, then a nominal entry of its data.
int32_t TypeEnter(const char* typeName, int32_t voltage, int32_t kind, const char* manufacturer) {
  if (CatalogueTypeFind(typeName, voltage, kind) == 1) {
    if (CatalogueNominalFind() == 1 || NominalListEntryAdd(manufacturer) == 1) return 1;
  } else if (CatalogueTypeAdd(typeName, voltage, kind) == 1 && NominalListEntryAdd(manufacturer) == 1) {
    return 1;
  }
  return TeronisJobStop();
}

void DeviceLine() {
  const ApparatusRecord& r = Apparatus().record;
  char line[200];
  std::snprintf(line, sizeof line, "  Készülék=%s [%s]"_cp, TeronisText(r.designation).c_str(),
                TeronisText(r.transformerCatalogue).c_str());
  TeronisLine(line);
}

}  // namespace

void TeronisDataValuesFill(int32_t kind) {
  TeronisImportRecordState& r = TeronisImportRecord();
  r.labelsUsed = 0;
  if (kind < 0 || kind >= kPeloKinds) return;
  const PeloDeviceKind& k = PeloDeviceKindTable()[kind];
  for (int32_t label = 0; label < 3; ++label) {
    const char* text = k.dataLabel[label];
    if (text[0] == 0 || text[0] == '?') continue;
    const int32_t slot = kind == kCombinedKind && label == 2 ? kCurrentSlot : label;
    std::memset(r.dataValue[label], 0, sizeof r.dataValue[label]);
    std::snprintf(r.dataValue[label], sizeof r.dataValue[label], "%.20s", NameplateData().slot[slot]);
    ++r.labelsUsed;
  }
  if (r.labelsUsed > 0) TextPartsJoin(r.dataText, r.dataValue[0], r.dataValue[1], r.dataValue[2], r.labelsUsed);
  else std::memset(r.dataText, 0, sizeof r.dataText);
}

int32_t TeronisCatalogueTypeIdentify(const char* key, int32_t voltage, int32_t kind, const char* secondKey) {
  if (kind < 0 || kind >= kTeronisKinds) return 0;
  if (TeronisKeyIsCode(kind)) {
    TeronisCodeTypeIdentify(voltage, kind);
    return 1;
  }
  const TeronisFileRow& row = TeronisFileTable()[kind];
  DbfWantedField requests[kDbfWantedFields] = {};
  int32_t itemOf[kDbfWantedFields] = {};
  TeronisRequest(requests, 0, "TIPUS_KOD", 24);
  TeronisRequest(requests, 1, "MEGNEVEZES", 37);
  TeronisRequest(requests, 2, "GYARTO", 33);
  const int32_t end = NameplateRequests(requests, kind, 3, 0, kind == kCombinedKind, itemOf);
  if (DbfFileOpen(row.keyField) != 0) return TeronisJobStop();
  if (DbfHeaderRead(requests) != 0) {
    // A catalogue without records is no failure: the device keeps no identified type.
    if (DbfReader().recordLength > 0 && DbfReader().recordCount < 1) {
      DbfFileClose();
      return 0;
    }
    return TeronisJobStop();
  }
  const int32_t keyNumber = TeronisLeadingNumber(key);
  std::vector<uint8_t> record(kTeronisRecordMost);
  const int32_t found = CatalogueRecordFind(keyNumber, requests, record.data(), static_cast<int32_t>(record.size()));
  if (found < 0) return TeronisJobStop();
  if (found == 0) {
    DbfFileClose();
    return 0;
  }
  char typeName[38], manufacturer[34];
  std::memset(&NameplateData(), 0, sizeof(NameplateDataBlock));
  NameplateRecordTake(record.data(), requests, end, itemOf, typeName, manufacturer);
  char* rated = NameplateData().slot[0];
  if (!RatedVoltageFirst(kind)) {
    voltage = kUnknownVoltage;
  } else if (rated[0] == 0 && voltage >= 0 && voltage < kPeloVoltages) {
    std::snprintf(rated, kTeronisSlot, "%s", PeloNominalVoltageTexts[voltage]);
  } else if (rated[0] == '0') {
    std::snprintf(rated, kTeronisSlot, "-");
    voltage = kUnknownVoltage;
  }
  IdentifiedLog(typeName, manufacturer);
  NameplateLog(kind, 0, kTeronisItems);
  DbfFileClose();
  TeronisTypeNameClean(keyNumber, typeName);
  if (kind == kCombinedKind &&
      TeronisCombinedCtIdentify(secondKey, voltage, kind, "Q_ARVA", typeName, manufacturer) == 0)
    return TeronisJobStop();
  TeronisDataValuesFill(kind);
  return TypeEnter(typeName, voltage, kind, manufacturer);
}

int32_t TeronisCodeTypeIdentify(int32_t voltage, int32_t kind) {
  const TeronisFileRow& file = TeronisFileTable()[kind];
  const TeronisOperatingRow& operating = TeronisOperatingItemTable()[kind];
  PhaseOperatingDataBlock& data = PhaseOperatingData();
  int32_t phase = -1, keyItem = -1;
  for (int32_t item = 0; item < kTeronisItems && keyItem < 0; ++item) {
    if (std::strcmp(operating.item[item].field, file.keyField) != 0) continue;
    keyItem = item;
    for (int32_t p = 0; p < 3 && phase < 0; ++p)
      if (!TeronisValueEmpty(data.slot[p][item])) phase = p;
  }
  if (phase < 0) {
    ErrorListAddMessage(kTeronisNoCodeValue, -1, -1, -1);
    DeviceLine();
    char line[200];
    std::snprintf(line, sizeof line, "  Készülék típus=%s katalógus=[%s]"_cp,
                  TeronisText(PeloDeviceKindTable()[kind].name).c_str(), TeronisText(file.keyField).c_str());
    TeronisLine(line);
    return TeronisJobStop();
  }
  char typeName[38];
  std::snprintf(typeName, sizeof typeName, "%.37s", data.slot[phase][keyItem]);
  std::memset(&NameplateData(), 0, sizeof(NameplateDataBlock));
  for (int32_t k = 0; k < kTeronisItems; ++k) {
    const char* field = file.nameplate[k].field;
    if (field[0] == 0) continue;
    for (int32_t item = 0; item < kTeronisItems; ++item)
      if (std::strcmp(operating.item[item].field, field) == 0)
        std::snprintf(NameplateData().slot[k], kTeronisSlot, "%s", data.slot[phase][item]);
  }
  char* rated = NameplateData().slot[0];
  if (RatedVoltageFirst(kind) && (rated[0] == 0 || rated[0] == '0')) {
    if (voltage >= 0 && voltage <= kUnknownVoltage) {
      std::snprintf(rated, kTeronisSlot, "%s", PeloNominalVoltageTexts[voltage]);
    } else {
      voltage = kUnknownVoltage;
      std::snprintf(rated, kTeronisSlot, "-");
    }
  }
  TeronisDataValuesFill(kind);
  return TypeEnter(typeName, voltage, kind, "");
}

int32_t TeronisCombinedCtIdentify(const char* secondKey, int32_t voltage, int32_t kind, const char* catalogue,
                                  const char* typeName, const char* manufacturer) {
  (void)voltage;
  DbfWantedField requests[kDbfWantedFields] = {};
  int32_t itemOf[kDbfWantedFields] = {};
  TeronisRequest(requests, 0, "TIPUS_KOD", 24);
  TeronisRequest(requests, 1, "MEGNEVEZES", 37);
  TeronisRequest(requests, 2, "GYARTO", 33);
  const int32_t separator = TeronisSeparatorItem(TeronisFileTable()[kind].nameplate);
  const int32_t end = NameplateRequests(requests, kind, 3, separator + 1, false, itemOf);
  if (DbfFileOpen(catalogue) != 0) return 0;
  const bool headed = DbfHeaderRead(requests) == 0;
  std::vector<uint8_t> record(kTeronisRecordMost);
  const int32_t keyNumber = TeronisLeadingNumber(secondKey);
  const int32_t found =
      headed ? CatalogueRecordFind(keyNumber, requests, record.data(), static_cast<int32_t>(record.size())) : 0;
  if (found != 1) {
    ErrorListAddMessage(kTeronisCtKeyMissing, -1, -1, -1);
    DeviceLine();
    DbfFileClose();
    return 0;
  }
  char secondType[38], secondMaker[34];
  NameplateRecordTake(record.data(), requests, end, itemOf, secondType, secondMaker);
  TeronisTypeNameClean(keyNumber, secondType);
  char line[300];
  if (std::strcmp(secondType, typeName) != 0) {
    ErrorListAddMessage(kTeronisCtTypeDiffers, -1, -1, -1);
    std::snprintf(line, sizeof line, "  Eltérő típus nevek: '%s'<->'%s'"_cp, typeName, secondType);
    TeronisLine(line);
    DbfFileClose();
    return 0;
  }
  if (std::strcmp(secondMaker, manufacturer) != 0) {
    ErrorListAddMessage(kTeronisCtMakerDiffers, -1, -1, -1);
    std::snprintf(line, sizeof line, "  Eltérő gyártó nevek: '%s'<->'%s'"_cp, manufacturer, secondMaker);
    TeronisLine(line);
  }
  IdentifiedLog(secondType, secondMaker);
  NameplateLog(kind, 0, kTeronisItems);
  DbfFileClose();
  return 1;
}

int32_t BreakerDriveTypeIdentify() {
  const TeronisOperatingRow& operating = TeronisOperatingItemTable()[kBreakerKind];
  char driveType[38] = "";
  for (int32_t item = 0; item < kTeronisItems && driveType[0] == 0; ++item) {
    if (std::strcmp(operating.item[item].field, "K_MSHTIP") != 0) continue;
    for (int32_t p = 0; p < 3 && driveType[0] == 0; ++p) {
      const char* value = PhaseOperatingData().slot[p][item];
      if (value[0] != 0 && std::strcmp(value, "nincs adat") != 0) std::snprintf(driveType, sizeof driveType, "%.37s", value);
    }
  }
  if (driveType[0] == 0) return 1;
  std::memset(&NameplateData(), 0, sizeof(NameplateDataBlock));
  if (RatedVoltageFirst(kDriveKind)) std::snprintf(NameplateData().slot[0], kTeronisSlot, "-");
  TeronisDataValuesFill(kDriveKind);
  const bool entered = TypeEnter(driveType, kUnknownVoltage, kDriveKind, "") == 1;
  TeronisImportRecordState& r = TeronisImportRecord();
  if (entered && r.deviceCode > 0 && r.typeNumber > 0) {
    ApparatusRecord& a = Apparatus().record;
    a.groupType[0] = r.typeNumber;
    a.groupSecond[0] = r.nominalNumber;
    TeronisPut(a.groupTypeText[0], r.typeName);
    std::memset(a.groupNominal[0], 0, sizeof a.groupNominal[0]);
    if (a.groupSecond[0] > 0) TeronisPut(a.groupNominal[0], r.dataText);
  }
  std::memset(&NameplateData(), 0, sizeof(NameplateDataBlock));
  TeronisImportRecordReset();
  return entered ? 1 : 0;
}

int32_t NominalListEntryAdd(const char* manufacturer) {
  DeviceCatalogueTable* table = CatalogueTable();
  TeronisImportRecordState& r = TeronisImportRecord();
  if (!table) return 0;
  int32_t index = -1;
  for (int32_t i = 0; i < table->count && index < 0; ++i)
    if (table->row[i].typeElement == r.typeNumber) index = i;
  if (index < 0) {
    ErrorListAddMessage(kTeronisTypeNotInTable, -1, -1, -1);
    return 0;
  }
  if (table->row[index].dataCode > 0) {
    const DeviceCatalogueRow& from = table->row[index];
    if (table->count >= kCatalogueRowsMost) {
      ErrorListAddMessage(kTeronisTableFullForNominal, -1, -1, -1);
      char line[200];
      std::snprintf(line, sizeof line, "  Készülék és típus:'%s' - '%s'"_cp, TeronisText(from.mainName).c_str(),
                    TeronisText(from.typeName).c_str());
      TeronisLine(line);
      return 0;
    }
    DeviceCatalogueRow& copy = table->row[table->count];
    std::memset(&copy, 0, sizeof copy);
    std::memcpy(&copy, &from, offsetof(DeviceCatalogueRow, dataCode));
    index = table->count++;
  }
  uint8_t* const list = CatalogueLists().nominals;
  if (!list) return 0;
  int count = 0;
  if (DataNameListBE_Version(kCatalogueUnit, 3, kNominalBuffer, sizeof(NominalListEntry), kNominalMost, list,
                             r.typeNumber, &count, kNominalTag, kNominalTagLength) < 0 ||
      count >= kNominalMost)
    return 0;
  int element = 0;
  const int16_t type = r.typeNumber;
  if (DataBaseFirstEmpty(kCatalogueUnit, 4, 1, &element) != 0 || element < 1 ||
      DataBaseSetSegmens(kCatalogueUnit, 4, element, kNominalSegments) != 0 ||
      DataBaseSegmensWrite(kCatalogueUnit, 4, element, 2, &type, sizeof type) != 0 ||
      DataBaseNameWrite(kCatalogueUnit, 4, element, r.dataText) != 0)
    return 0;
  CostDataRecord cost{};
  TeronisPut(cost.version, "CostData_V10.0");
  TeronisPut(cost.unit, "db");
  TeronisPut(cost.text33, manufacturer);
  cost.flag = 1;
  if (DataBaseSegmensWrite(kCatalogueUnit, 4, element, 3, &cost, sizeof cost) != 0) return 0;
  NominalListEntry entry{};
  entry.element = static_cast<int16_t>(element);
  TeronisPut(entry.text, r.dataText);
  std::memcpy(list + kNominalTagLength + count * static_cast<int>(sizeof entry), &entry, sizeof entry);
  if (DataNameListKI_Version(kCatalogueUnit, 3, sizeof(NominalListEntry), list, r.typeNumber, count + 1,
                             kNominalTag, kNominalTagLength) != 0)
    return 0;
  TeronisCatalogueIdentWrite(kCatalogueUnit);
  if (TeronisDataTextsWrite(kCatalogueUnit, element) < 0) return 0;
  DeviceCatalogueRow& row = table->row[index];
  TeronisPut(row.nominalText, r.dataText);
  row.dataCode = static_cast<int16_t>(element);
  for (int32_t k = 0; k < kCatalogueDataTexts; ++k)
    if (NameplateData().slot[k][0] != 0)
      std::snprintf(row.data[k], sizeof row.data[k], "%.*s", kCatalogueDataText, NameplateData().slot[k]);
  r.nominalNumber = static_cast<int16_t>(element);
  return 1;
}
