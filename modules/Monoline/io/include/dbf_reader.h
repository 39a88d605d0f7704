// The reader of the TERONIS data system's dBASE III exports that the utility data
// exchange of a PELO project reads: one file of the catalogue data folder's "Teronis"
// folder open at a time, its header checked, the wanted fields located, and a field of a
// record turned into text. Every refusal goes to the module's error list and log with
// the file's name; the caller reads the records and closes the file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32_base.h"

constexpr int kDbfWantedFields = 64;
// The longest record of a dBASE III table; a header that announces more is refused.
constexpr int32_t kDbfRecordMost = 4000;

// Message ids of the module's string table.
constexpr int32_t kDbfOpenFailed = 2501;
constexpr int32_t kDbfNothingRead = 2502;
constexpr int32_t kDbfNotDbase3 = 2503;
constexpr int32_t kDbfShortHeader = 2504;
constexpr int32_t kDbfShortDescriptors = 2505;
constexpr int32_t kDbfNoRecords = 2506;
constexpr int32_t kDbfFieldMissing = 2507;

#pragma pack(push, 1)
// One entry of the caller's table of wanted fields: the caller gives the name and the
// longest text it takes, the reader fills in where the field lies in a record.
struct [[gnu::packed]] DbfWantedField {
  char name[11];      // zero-padded; an empty name is skipped
  int32_t offset;     // in the record, the deletion flag at 0
  char type;          // 'C', 'N', ...
  uint8_t decimals;
  uint8_t length;     // the caller's maximum, lowered to the field's length
};
#pragma pack(pop)
static_assert(sizeof(DbfWantedField) == 18);
static_assert(offsetof(DbfWantedField, offset) == 11);
static_assert(offsetof(DbfWantedField, type) == 15);
static_assert(offsetof(DbfWantedField, decimals) == 16);
static_assert(offsetof(DbfWantedField, length) == 17);

struct DbfReaderState {
  HANDLE file = INVALID_HANDLE_VALUE;
  char fileName[300] = "";
  int32_t recordCount = 0;
  int32_t recordLength = 0;
  // The utility centre folder the module named (a Windows path ending in '\'); used only
  // while no catalogue data folder is in force.
  char catalogueFolder[260] = "";
};
DbfReaderState& DbfReader();

// 0 opened, 1 failed (2501).
int DbfFileOpen(const char* name);
// 0: the header read, every named wanted field found, records of at most
// `kDbfRecordMost` bytes, at least one record, and the file at its first record; 1
// refused (2502-2507).
int DbfHeaderRead(DbfWantedField* wanted);
// 0 found (the entry filled in), 1 missing (2507).
int DbfFieldLocate(const uint8_t* descriptors, int32_t descriptorBytes, int wantedIndex,
                   DbfWantedField* wanted);
// The field's text without any blank; a numeric field as a whole number.
void DbfFieldText(const uint8_t* record, int wantedIndex, const DbfWantedField* wanted,
                  char* out, int32_t outSize);
// The next record into `record` (at least the record length): 1 read, 0 at the end or
// on a short record.
int DbfRecordRead(uint8_t* record, int32_t size);
void DbfFileClose();
