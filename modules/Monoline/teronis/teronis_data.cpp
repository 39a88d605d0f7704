// The shared working state and rules of the TERONIS refresh.
#include "teronis/teronis_data.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "stores/apparatus.h"
#include "cp1250.h"
#include "device_kinds.h"
#include "frame/worker.h"
#include "phase_operating_data.h"
#include "plans/error_log.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "teronis/teronis_dictionary.h"

using namespace modulekit;
using namespace modulelib;

namespace {

TeronisConverter g_convert = nullptr;
constexpr int32_t kFieldsMost = 254;  // fields 0-253; 254 is the common part
constexpr int32_t kVoltagesNamed = 16;

void FileLine() {
  char line[400];
  std::snprintf(line, sizeof line, "  Fájl:'%s'"_cp, DbfReader().fileName);
  HibaNaplo(kErrorContinuation, line);
}

// The voltage code of an installation identifier (characters 5-7).
void VoltageCode(const char* identifier, char* code) {
  code[0] = 0;
  const size_t length = std::strlen(identifier);
  if (length < 5) return;
  size_t start = 4, count = 3;
  if (identifier[4] == '0') start = 5, count = 2;
  if (start < length && identifier[start] == ' ') ++start, --count;
  size_t n = 0;
  for (; n < count && start + n < length; ++n) code[n] = identifier[start + n];
  code[n] = 0;
}

char FieldLetter(int32_t field) {
  const char* name = ProjectFieldNames().designation[field];
  if (name[0] != 'T') return name[0];
  char title[38] = {};
  std::memcpy(title, ProjectFieldTitles().title[field], 37);
  for (int32_t v = 0; v < kVoltagesNamed; ++v)
    if (std::strstr(title, PeloNominalVoltageTexts[v]))
      return kPeloVoltageLetters[kPeloVoltageLetterIndex[v]];
  return 'T';
}

}  // namespace

void TeronisLine(const char* text) { HibaNaplo(kErrorContinuation, text); }

NameplateDataBlock& NameplateData() {
  static NameplateDataBlock block;
  return block;
}

char* PhaseMarks() {
  static char marks[3];
  return marks;
}

int32_t TeronisLeadingNumber(const char* text) { return text ? std::atoi(text) : 0; }

bool TeronisValueEmpty(const char* text) {
  return !text || text[0] == 0 || std::strcmp(text, "-1") == 0 || std::strcmp(text, "-2") == 0 ||
         std::strcmp(text, "null") == 0;
}

bool TeronisOperatingValueEmpty(const char* text) {
  if (TeronisValueEmpty(text)) return true;
  const int32_t n = TeronisLeadingNumber(text);
  return n == -1 || n == -2;
}

void TeronisValueTake(char* slot, int32_t size, const char* value) {
  std::memset(slot, 0, static_cast<size_t>(size));
  if (TeronisValueEmpty(value)) return;
  std::snprintf(slot, static_cast<size_t>(size), "%s", value);
}

void TeronisSlotPut(char* slot, const char* text) {
  std::memset(slot, 0, kPhaseDataSlot);
  std::snprintf(slot, kPhaseDataSlot, "%s", text ? text : "");
}

void TeronisConverterSet(TeronisConverter convert) { g_convert = convert; }

void TeronisRecordConvert(uint8_t* record, int32_t length) {
  if (!g_convert || length < 1) return;
  // The converter works on zero-ended texts; a record has no zero of its own to stop at,
  // so it goes through in pieces between the zeros it may hold.
  char buffer[kTeronisRecordMost + 1];
  const int32_t n = length < kTeronisRecordMost ? length : kTeronisRecordMost;
  std::memcpy(buffer, record, static_cast<size_t>(n));
  buffer[n] = 0;
  for (int32_t at = 0; at < n;) {
    g_convert(buffer + at);
    at += static_cast<int32_t>(std::strlen(buffer + at)) + 1;
  }
  std::memcpy(record, buffer, static_cast<size_t>(n));
}

int TeronisRecordNext(TeronisRecordWalk& walk, uint8_t* record, int32_t size) {
  const DbfReaderState& s = DbfReader();
  if (walk.next >= s.recordCount) return 0;
  if (s.recordLength > size || DbfRecordRead(record, size) != 1) {
    ErrorListAddMessage(kTeronisShortRecord, -1, -1, -1);
    FileLine();
    walk.shortRecord = true;
    return 0;
  }
  ++walk.next;
  return 1;
}

int TeronisJobStop() {
  DbfFileClose();
  WorkerKeepRunningSet(0);
  return 0;
}

void TeronisRequest(DbfWantedField* table, int32_t index, const char* field, int32_t width) {
  if (index < 0 || index >= kDbfWantedFields) return;
  DbfWantedField& w = table[index];
  std::memset(&w, 0, sizeof w);
  std::snprintf(w.name, sizeof w.name, "%s", field);
  w.length = static_cast<uint8_t>(width);
}

int32_t TeronisVoltageCodeMatch(int32_t field, const char* identifier, int32_t* voltage) {
  *voltage = -1;
  char code[4];
  VoltageCode(identifier, code);
  if (field < 0 || field > kFieldsMost) return 0;
  const char letter = FieldLetter(field);
  if (letter == 'T') return 0;
  for (int32_t v = 0; v < kVoltagesNamed; ++v) {
    if (kPeloVoltageLetters[kPeloVoltageLetterIndex[v]] != letter) continue;
    if (std::strcmp(code, PeloNominalVoltageTexts[v]) == 0) {
      *voltage = v;
      return 1;
    }
  }
  return 0;
}

int32_t TeronisDeviceIdMatch(const char* code, int32_t field, const char* identifier, int32_t* voltage) {
  *voltage = -1;
  if (std::strlen(identifier) < 8 || std::strncmp(identifier, code, 4) != 0) return 0;
  const char* device = identifier + 7;
  if (device[0] == '0') ++device;
  char planned[15] = {};
  std::memcpy(planned, Apparatus().record.transformerCatalogue, sizeof Apparatus().record.transformerCatalogue);
  if (std::strcmp(device, planned) != 0) return 0;
  return TeronisVoltageCodeMatch(field, identifier, voltage);
}

int32_t TeronisBusBarIdMatch(const char* code, const char* busBarName, char* identifier, int32_t* voltage) {
  *voltage = -1;
  if (std::strlen(identifier) < 4 || std::strncmp(identifier, code, 4) != 0) return 0;
  const size_t start = identifier[4] == '0' ? 5 : 4;
  size_t out = 1;
  for (size_t in = 1; identifier[in]; ++in)
    if (identifier[in] != ' ') identifier[out++] = identifier[in];
  identifier[out] = 0;
  if (start > out || std::strcmp(identifier + start, busBarName) != 0) return 0;
  const int32_t leading = TeronisLeadingNumber(busBarName);
  *voltage = 17;
  for (int32_t v = 0; v <= 16; ++v)
    if (TeronisLeadingNumber(PeloNominalVoltageTexts[v]) == leading) {
      *voltage = v;
      break;
    }
  return 1;
}

int32_t TeronisCodeValuesResolve(int32_t kind) {
  if (kind < 0 || kind >= kTeronisKinds) return 1;
  PhaseOperatingDataBlock& data = PhaseOperatingData();
  const char* const noData = "nincs adat";
  for (int32_t item = 0; item < kTeronisItems; ++item) {
    const char* field = TeronisOperatingItemTable()[kind].item[item].field;
    if (std::strncmp(field, "K_", 2) != 0) continue;
    bool pending[3] = {};
    int32_t waiting = 0;
    for (int32_t p = 0; p < 3; ++p) {
      char* value = data.slot[p][item];
      if (TeronisLeadingNumber(value) >= 1) pending[p] = true, ++waiting;
      else TeronisSlotPut(value, noData);
    }
    if (waiting == 0) continue;
    DbfWantedField requests[kDbfWantedFields] = {};
    TeronisRequest(requests, 0, "KOD", 24);
    TeronisRequest(requests, 1, "ERTEK", 72);
    if (DbfFileOpen(field) != 0 || DbfHeaderRead(requests) != 0) return TeronisJobStop();
    uint8_t record[kTeronisRecordMost];
    TeronisRecordWalk walk;
    while (waiting > 0) {
      if (!WorkerKeepRunning()) return TeronisJobStop();
      if (TeronisRecordNext(walk, record, sizeof record) == 0) break;
      TeronisRecordConvert(record, DbfReader().recordLength);
      char key[25], text[kTeronisSlot];
      DbfFieldText(record, 0, requests, key, sizeof key);
      const int32_t number = TeronisLeadingNumber(key);
      for (int32_t p = 0; p < 3; ++p) {
        if (!pending[p] || TeronisLeadingNumber(data.slot[p][item]) != number) continue;
        DbfFieldText(record, 1, requests, text, sizeof text);
        TeronisValueTake(data.slot[p][item], kPhaseDataSlot, text);
        pending[p] = false;
        --waiting;
      }
    }
    if (walk.shortRecord) return TeronisJobStop();
    for (int32_t p = 0; p < 3; ++p)
      if (pending[p]) TeronisSlotPut(data.slot[p][item], noData);
    DbfFileClose();
  }
  return 1;
}
