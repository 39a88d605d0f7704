// The attached documents of a field: "Document.Dat" in the field's folder (unit 15)
// with its document index and one 834-byte record per document, the hand-over of the
// documents' files to the project clean-up, and the numbering of a register group's
// documents for the collection registry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace docoutput {

constexpr int kAttachedDocumentUnit = 15;
constexpr int kAttachedDocumentMaximum = 128;

#pragma pack(push, 1)
struct [[gnu::packed]] AttachedDocumentRecord {
  char version[6];         // "V7.10"
  char fileName[256];
  char folder[256];        // relative to the project folder
  char groupingKey[31];
  int16_t registerGroup;
  int16_t pageCount;       // 0 or less: not registered
  int16_t filePresent;
  uint8_t rest[279];
};
#pragma pack(pop)
static_assert(sizeof(AttachedDocumentRecord) == 834);
static_assert(offsetof(AttachedDocumentRecord, fileName) == 6);
static_assert(offsetof(AttachedDocumentRecord, folder) == 262);
static_assert(offsetof(AttachedDocumentRecord, groupingKey) == 518);
static_assert(offsetof(AttachedDocumentRecord, registerGroup) == 549);
static_assert(offsetof(AttachedDocumentRecord, pageCount) == 551);
static_assert(offsetof(AttachedDocumentRecord, filePresent) == 553);
static_assert(offsetof(AttachedDocumentRecord, rest) == 555);

struct AttachedDocumentState {
  int open = 0;
  int writable = 0;
  int16_t count = 0;
  int16_t numbers[kAttachedDocumentMaximum] = {};
  int currentDocument = 1;
  AttachedDocumentRecord record{};
  int nextNumber = 10;  // the register number after group 0's documents
};
AttachedDocumentState& AttachedDocuments();

// 0 open; 1 not: no file and noCreate, a creation that failed, or a unit of another
// kind (refused with the project name and string 2301).
int OpenAttachedDocuments(int noCreate);
void CloseAttachedDocuments();
void ReadAttachedDocumentIndex();
// Loads record `number` into the state's record; outside 1-128, unreadable or of another
// version it reads as empty.
void ReadAttachedDocument(int number);
// Hands the file of every document that has one to `mark` with the documents' label.
void MarkAttachedDocumentFilesUsed(void (*mark)(const char* path, const char* label));

// One document as the numbering sees it.
struct AttachedDocumentEntry {
  int16_t registerGroup = 0;
  int16_t pageCount = 0;
  std::string groupingKey;
  std::string planName;
  bool registered = false;
};
// The register numbers of group `group` from `first` on, in index order: a document
// with pages opens a number, and the later ones of its group and grouping key share it.
// Returns the number per document (0 not registered); `next` gets the next free number.
std::vector<int> AttachedDocumentNumbers(std::vector<AttachedDocumentEntry>& documents, int group, int first,
                                         int* next);

// Registers the documents of register group `group` (0 before the plan types, 1 after
// them) in the collection registry: each number its own register type from 10 on,
// named by the documents' grouping key. A field without the file has none.
void RegisterAttachedDocuments(int group);

}  // namespace docoutput
