// The working state of the TERONIS refresh, rebuilt for every device and bus bar, and
// what the lookups share: the rules that tie a TERONIS record to the device or bus bar
// in hand, the reading of records with their code page, and the replacement of code
// values by their texts. Runs on the refresh job's worker while its dialog waits.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "dbf_reader.h"
#include "qv_settings.h"

constexpr int32_t kTeronisSlots = 64;
constexpr int32_t kTeronisSlot = 72;
constexpr int32_t kTeronisRecordMost = kDbfRecordMost;

// Message ids of the module's string table.
constexpr int32_t kTeronisShortRecord = 2404;

struct NameplateDataBlock {
  char slot[kTeronisSlots][kTeronisSlot];
};
NameplateDataBlock& NameplateData();
// One mark per phase slot R, S, T: 0 not found; slot 0 "N" or "-" for a device without
// phase records.
char* PhaseMarks();

// The whole number a text begins with (blanks and a sign allowed; "0012" is 12, "0,4"
// is 0, none is 0).
int32_t TeronisLeadingNumber(const char* text);
// "-1", "-2" and "null" are no value; operating data whose leading number is -1 or -2
// are none either.
bool TeronisValueEmpty(const char* text);
bool TeronisOperatingValueEmpty(const char* text);
// Copies a field value unless it counts as empty (then the slot is cleared).
void TeronisValueTake(char* slot, int32_t size, const char* value);
// Puts a text into an operating data slot, the slot cleared first: the blocks are
// compared whole, so nothing of an earlier value may stay behind the text.
void TeronisSlotPut(char* slot, const char* text);

// The code page converter of catalogue and code table records (852 to 1250); null: the
// records are taken as stored.
using TeronisConverter = decltype(&StringEkezetKonv);
void TeronisConverterSet(TeronisConverter convert);
void TeronisRecordConvert(uint8_t* record, int32_t length);

// The open file's records one after another: 1 read; 0 at the end of the records the
// header announced, or on a short record (message 2404 with the file, the job
// stopped: `shortRecord` set).
struct TeronisRecordWalk {
  int32_t next = 0;
  bool shortRecord = false;
};
int TeronisRecordNext(TeronisRecordWalk& walk, uint8_t* record, int32_t size);
// Ends a file's work as the job's stop: the file closed, the keep-running word cleared,
// 0 returned.
int TeronisJobStop();

// A fixed text field as a string, and a text put into one (cut, zero-padded).
template <size_t N>
std::string TeronisText(const char (&bytes)[N]) {
  return std::string(bytes, strnlen(bytes, N));
}
template <size_t N>
void TeronisPut(char (&out)[N], const char* text) {
  std::memset(out, 0, N);
  if (text) std::memcpy(out, text, std::min(std::strlen(text), N - 1));
}
// An indented detail line of the job's log.
void TeronisLine(const char* text);

// Request i of a request table: the field and the width taken.
void TeronisRequest(DbfWantedField* table, int32_t index, const char* field, int32_t width);

int32_t TeronisDeviceIdMatch(const char* code, int32_t field, const char* identifier, int32_t* voltage);
int32_t TeronisVoltageCodeMatch(int32_t field, const char* identifier, int32_t* voltage);
int32_t TeronisBusBarIdMatch(const char* code, const char* busBarName, char* identifier, int32_t* voltage);
int32_t TeronisCodeValuesResolve(int32_t kind);
