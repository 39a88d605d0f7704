// The device lookup in the installation files: one record buffer, the walk ended as
// soon as a phase-less record or all three phases are found.
#include "teronis/teronis_lookup.h"

#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "device_kinds.h"
#include "frame/worker.h"
#include "phase_operating_data.h"
#include "plans/error_log.h"
#include "stores/apparatus.h"
#include "stores/project_records.h"
#include "teronis/teronis_data.h"
#include "teronis/teronis_dictionary.h"
#include "teronis/teronis_identify.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kCombinedKind = 11;
constexpr int32_t kBreakerKind = 14;
constexpr int32_t kArresterKind = 23;
constexpr int32_t kLimiterKey = 1000;
constexpr char kPhaseLetters[3] = {'R', 'S', 'T'};

// "  Készülék=..." or "  Megszakító=...": the field, the device and its identifier, and
// the record's identifier.
void DeviceLine(int32_t field, const char* identifier, const char* caption = "Készülék"_cp) {
  const ApparatusRecord& r = Apparatus().record;
  char line[400];
  std::snprintf(line, sizeof line, "  %s=%s-%s [%s] Azonositó: %s"_cp, caption,
                TeronisText(ProjectFieldNames().designation[field]).c_str(), TeronisText(r.designation).c_str(),
                TeronisText(r.transformerCatalogue).c_str(), identifier);
  TeronisLine(line);
}

void FileKindLine(int32_t kind) {
  char line[400];
  std::snprintf(line, sizeof line, "  Fájl:'%s' Katalógus:'%s'"_cp, DbfReader().fileName,
                TeronisText(PeloDeviceKindTable()[kind].name).c_str());
  TeronisLine(line);
}

void RecordMessage(int32_t message, int32_t field, int32_t kind, const char* identifier) {
  ErrorListAddMessage(message, -1, -1, -1);
  FileKindLine(kind);
  DeviceLine(field, identifier);
}

// Operating items from request `first` on, one per item with a field, into a phase block;
// items from `fromItem` up to the separator (or the end).
void OperatingRead(const uint8_t* record, const DbfWantedField* requests, int32_t kind, int32_t first,
                   int32_t fromItem, bool stopAtSeparator, int32_t phase) {
  TeronisFieldItemsEach(TeronisOperatingItemTable()[kind].item, fromItem, first, kDbfWantedFields, stopAtSeparator,
                        [&](int32_t item, const char*, int32_t request) {
                          char value[kTeronisSlot];
                          DbfFieldText(record, request, requests, value, sizeof value);
                          if (TeronisOperatingValueEmpty(value)) return;
                          TeronisSlotPut(PhaseOperatingData().slot[phase][item], value);
                        });
}

void OperatingRequests(DbfWantedField* requests, int32_t kind, int32_t first, int32_t fromItem, bool stopAtSeparator) {
  TeronisFieldItemsEach(TeronisOperatingItemTable()[kind].item, fromItem, first, kDbfWantedFields, stopAtSeparator,
                        [&](int32_t, const char* field, int32_t request) { TeronisRequest(requests, request, field, 37); });
}

void PairMessage(int32_t message, int32_t field, int32_t kind, int a, int b) {
  const ApparatusRecord& r = Apparatus().record;
  ErrorListAddMessage(message, -1, -1, -1);
  FileKindLine(kind);
  char line[400];
  std::snprintf(line, sizeof line, "  A készülék '%c-%c' fázisadatok:"_cp, kPhaseLetters[a], kPhaseLetters[b]);
  TeronisLine(line);
  std::snprintf(line, sizeof line, "  Készülék=%s-%s [%s]"_cp, TeronisText(ProjectFieldNames().designation[field]).c_str(),
                TeronisText(r.designation).c_str(), TeronisText(r.transformerCatalogue).c_str());
  TeronisLine(line);
}

// The next record whose identifier (request 0) is the device's: 1 found, 0 at the end,
// -1 the job stopped.
int NextDeviceRecord(TeronisRecordWalk& walk, uint8_t* record, int32_t size, const DbfWantedField* requests,
                     const char* code, int32_t field, char (&identifier)[37], int32_t* voltage) {
  for (;;) {
    if (!WorkerKeepRunning()) return -1;
    if (TeronisRecordNext(walk, record, size) == 0) return walk.shortRecord ? -1 : 0;
    DbfFieldText(record, 0, requests, identifier, sizeof identifier);
    if (TeronisDeviceIdMatch(code, field, identifier, voltage) == 1) return 1;
  }
}

}  // namespace

TeronisLookupState& TeronisLookup() {
  static TeronisLookupState state;
  return state;
}

char TeronisPhaseOf(const char* value) {
  char v[25] = {};
  std::snprintf(v, sizeof v, "%s", value ? value : "");
  static const char kFrom[] = "0ABC", kTo[] = "NRST";
  if (const char* at = v[0] ? std::strchr(kFrom, v[0]) : nullptr) v[0] = kTo[at - kFrom];
  switch (TeronisLeadingNumber(v)) {
    case 1: return 'R';
    case 2: return 'S';
    case 3: return 'T';
    default: break;
  }
  return v[0] && std::strchr("RSTN-", v[0]) ? v[0] : 0;
}

int32_t TeronisDeviceLookup(int32_t field, const char* code, int32_t kind, int32_t perPhase) {
  if (kind < 0 || kind >= kTeronisKinds || field < 0 || field >= kFieldSlots) return 0;
  const TeronisFileRow& row = TeronisFileTable()[kind];
  if (row.installationFile[0] == 0) return 0;
  if (DbfFileOpen(row.installationFile) != 0) return TeronisJobStop();
  TeronisLookupState& s = TeronisLookup();
  s = TeronisLookupState{};
  for (int32_t& v : s.voltage) v = -1;
  char* marks = PhaseMarks();
  std::memset(marks, 0, 3);
  std::memset(&PhaseOperatingData(), 0, sizeof(PhaseOperatingDataBlock));
  DbfWantedField requests[kDbfWantedFields] = {};
  TeronisRequest(requests, 0, row.identifierField, 36);
  TeronisRequest(requests, 1, row.keyField, 24);
  int32_t next = 2;
  if (perPhase) TeronisRequest(requests, next++, "FAZIS", 24);
  const int32_t secondKeyRequest = next;
  if (kind == kCombinedKind) TeronisRequest(requests, next++, "Q_ARVA", 24);
  const int32_t firstOperating = kind == kCombinedKind ? 4 : 3;
  OperatingRequests(requests, kind, firstOperating, 0, kind == kBreakerKind);
  if (DbfHeaderRead(requests) != 0) return TeronisJobStop();

  uint8_t record[kTeronisRecordMost];
  TeronisRecordWalk walk;
  bool any = false;
  char identifier[37];
  int32_t voltage = -1;
  for (;;) {
    const int found = NextDeviceRecord(walk, record, sizeof record, requests, code, field, identifier, &voltage);
    if (found < 0) return TeronisJobStop();
    if (found == 0) break;
    char phase = '-';
    if (perPhase) {
      char value[25];
      DbfFieldText(record, 2, requests, value, sizeof value);
      phase = TeronisPhaseOf(value);
      if (phase == 0) continue;
    }
    const bool phaseMarked = marks[0] == 'R' || marks[1] || marks[2];
    int32_t slot = 0;
    if (phase == 'R' || phase == 'S' || phase == 'T') {
      slot = phase == 'R' ? 0 : phase == 'S' ? 1 : 2;
      if (marks[slot] == phase) RecordMessage(kTeronisSecondRecordR + slot, field, kind, identifier);
    } else if (phaseMarked) {
      RecordMessage(phase == 'N' ? kTeronisNeutralAfterPhase : kTeronisNoPhaseAfterPhase, field, kind, identifier);
    }
    DbfFieldText(record, 1, requests, s.key[slot], sizeof s.key[slot]);
    // A later record of the phase overwrites the items it holds; the items it leaves
    // empty keep what the earlier one gave.
    OperatingRead(record, requests, kind, firstOperating, 0, kind == kBreakerKind, slot);
    if (kind == kCombinedKind) DbfFieldText(record, secondKeyRequest, requests, s.secondKey[slot], sizeof s.secondKey[slot]);
    s.voltage[slot] = voltage;
    marks[slot] = phase;
    any = true;
    if (phase == 'N' || phase == '-') break;
    if (marks[0] == 'R' && marks[1] == 'S' && marks[2] == 'T') break;
  }
  if (!any) {
    DbfFileClose();
    return 0;
  }
  static const int kPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  const auto marked = [&](int slot) { return marks[slot] != 0; };
  for (const auto& p : kPairs)
    if (marked(p[0]) && marked(p[1]) && std::strcmp(s.key[p[0]], s.key[p[1]]) != 0)
      PairMessage(kTeronisPhaseKeysDiffer, field, kind, p[0], p[1]);
  for (const auto& p : kPairs)
    if (marked(p[0]) && marked(p[1]) && s.voltage[p[0]] != s.voltage[p[1]])
      PairMessage(kTeronisPhaseVoltagesDiffer, field, kind, p[0], p[1]);
  int32_t representative = s.voltage[0];
  if (!marked(0)) {
    for (int slot = 1; slot <= 2; ++slot) {
      if (!marked(slot)) continue;
      std::memcpy(s.key[0], s.key[slot], sizeof s.key[0]);
      std::memcpy(s.secondKey[0], s.secondKey[slot], sizeof s.secondKey[0]);
      representative = s.voltage[slot];
    }
  }
  DbfFileClose();
  if (kind == kBreakerKind && TeronisBreakerDriveLookup(field, code, kind) == 0) return 0;
  if (TeronisCodeValuesResolve(kind) == 0) return 0;
  if (kind == kBreakerKind && BreakerDriveTypeIdentify() == 0) return 0;
  if (kind == kArresterKind && TeronisLeadingNumber(s.key[0]) == kLimiterKey) return 0;
  TeronisCatalogueTypeIdentify(s.key[0], representative, kind, s.secondKey[0]);
  return 1;
}

int32_t TeronisBreakerDriveLookup(int32_t field, const char* code, int32_t kind) {
  if (DbfFileOpen("HAJ") != 0) return TeronisJobStop();
  DbfWantedField requests[kDbfWantedFields] = {};
  TeronisRequest(requests, 0, "MBH", 36);
  const int32_t separator = TeronisSeparatorItem(TeronisOperatingItemTable()[kind].item);
  OperatingRequests(requests, kind, 1, separator + 1, false);
  if (DbfHeaderRead(requests) != 0) return TeronisJobStop();
  TeronisLookupState& s = TeronisLookup();
  const char* marks = PhaseMarks();
  uint8_t record[kTeronisRecordMost];
  TeronisRecordWalk walk;
  char identifier[37];
  int32_t voltage = -1;
  for (;;) {
    const int found = NextDeviceRecord(walk, record, sizeof record, requests, code, field, identifier, &voltage);
    if (found < 0) return TeronisJobStop();
    if (found == 0) break;
    int slot = -1;
    for (int p = 0; p < 3 && slot < 0; ++p)
      if (marks[p] != 0 && !s.drive[p]) slot = p;
    if (slot < 0) {
      ErrorListAddMessage(kTeronisDriveWithoutPhase, -1, -1, -1);
      DeviceLine(field, identifier, "Megszakító"_cp);
      return TeronisJobStop();
    }
    OperatingRead(record, requests, kind, 1, separator + 1, false, slot);
    s.drive[slot] = true;
    bool all = true;
    for (int p = 0; p < 3; ++p)
      if (marks[p] != 0 && !s.drive[p]) all = false;
    if (all) break;
  }
  DbfFileClose();
  return 1;
}
