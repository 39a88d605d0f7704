// The deviation register's tables: one record per plan page of the project and the
// people who entered deviations on each deviation page, the operations the register's
// window, tip and list writers share, and the folding of a difference drawing's stamp
// blocks into a page's entries. Each deliverable that compiles them in keeps tables of
// its own: the documentation module's register and the project manager's station list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

namespace deviationlists {

constexpr int kDeviationKinds = 11;
constexpr int kDeviationEntriesPerPage = 36;

#pragma pack(push, 1)
struct [[gnu::packed]] DeviationPageRecord {
  uint8_t fieldGroup;      // group number + 1, 0 without field groups
  uint16_t fieldIndex;     // field number - 1; 254 the common plans
  uint8_t kind;            // 0-10
  uint8_t sub;             // place index (kinds 5, 6), plan number (kind 8)
  uint16_t pageTotal;
  uint16_t position;       // 1-based
  uint16_t offset;         // numbering offset of the store
  char drawingNumber[25];
  char placeText[35];
  char placeDescription[33];
  char drawingCode[25];
  char drawingDate[16];
  char revisionMark[4];
  char revisionDate[16];
  char revisionText[73];
  char pageTitle[252];
  uint8_t deviation;       // 1: the page has a difference drawing
  int32_t changeState;
};
static_assert(sizeof(DeviationPageRecord) == 495);
static_assert(offsetof(DeviationPageRecord, fieldIndex) == 1);
static_assert(offsetof(DeviationPageRecord, kind) == 3);
static_assert(offsetof(DeviationPageRecord, sub) == 4);
static_assert(offsetof(DeviationPageRecord, pageTotal) == 5);
static_assert(offsetof(DeviationPageRecord, position) == 7);
static_assert(offsetof(DeviationPageRecord, offset) == 9);
static_assert(offsetof(DeviationPageRecord, drawingNumber) == 11);
static_assert(offsetof(DeviationPageRecord, placeText) == 36);
static_assert(offsetof(DeviationPageRecord, placeDescription) == 71);
static_assert(offsetof(DeviationPageRecord, drawingCode) == 104);
static_assert(offsetof(DeviationPageRecord, drawingDate) == 129);
static_assert(offsetof(DeviationPageRecord, revisionMark) == 145);
static_assert(offsetof(DeviationPageRecord, revisionDate) == 149);
static_assert(offsetof(DeviationPageRecord, revisionText) == 165);
static_assert(offsetof(DeviationPageRecord, pageTitle) == 238);
static_assert(offsetof(DeviationPageRecord, deviation) == 490);
static_assert(offsetof(DeviationPageRecord, changeState) == 491);

struct [[gnu::packed]] DeviationEntry {
  int32_t pageKey;         // 1-based index of the page's record
  char name[36];
  FILETIME earliest;
  FILETIME latest;         // 0 when one time was seen
};
static_assert(sizeof(DeviationEntry) == 56);
static_assert(offsetof(DeviationEntry, name) == 4);
static_assert(offsetof(DeviationEntry, earliest) == 40);
static_assert(offsetof(DeviationEntry, latest) == 48);
#pragma pack(pop)

// The two tables with their counters; the window's thread reads while the collection
// appends, so both hold a lock.
void DeviationTablesClear();
void DeviationPageAppend(const DeviationPageRecord& record);
int DeviationPageCount();   // also rewinds the sequential reader
// Record `index` (0-based): 1, or 0 with a zeroed record reading "VUZ Arurev Error!".
int DeviationPageRead(int index, DeviationPageRecord& record);
// The next record from the start: 0 after the last; the 1-based index of the last read.
int DeviationPageNext(DeviationPageRecord& record);
int DeviationPageCurrent();
void DeviationEntryAppend(const DeviationEntry& entry);
// Clears the 36 slots and copies the entries of the page into them: the count copied.
int GetPageDeviationEntries(DeviationEntry* out36, int pageKey);

// Folds one (name, time) pair of a stamp block into a page's entries (at most 36).
void DeviationEntryFold(std::vector<DeviationEntry>& entries, const char* name36, const FILETIME& time);
// The entries of one difference drawing from its records' 90-byte stamp blocks.
std::vector<DeviationEntry> DeviationEntriesOfStamps(const std::vector<const uint8_t*>& stamps);

// "   -" for an empty text.
void CopyTextOrDash(char* cell, const char* text);
std::string TextOrDash(const std::string& text);
// "%i./%i." of a record's page.
std::string DeviationPageNumber(const DeviationPageRecord& record);
// The kind's display name (the module's strings 1111-1121).
std::string DeviationKindName(int kind);

}  // namespace deviationlists
