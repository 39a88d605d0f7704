// The documentation versions of a project: each a frozen list of the project's plans,
// kept on level 3 of the project data file (element n = version n, n = 1..999), and the
// module's current version with its list, plan kind names, the upgrade of old lists
// and the comparison with the version before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "win32.h"

constexpr int kDocumentVersionMax = 999;
constexpr int kDocumentListMax = 4394;
constexpr int kPlanKindMax = 126;
constexpr int kDocumentKindGroupHeader = 254;
constexpr int kDocumentKindFieldHeader = 255;

#pragma pack(push, 1)
// Segment 1 of a version element.
struct [[gnu::packed]] DocumentVersionHeader {
  char version[6];          // "V8.24"
  uint16_t refreshTime[8];  // SYSTEMTIME in UTC of the refresh that built the list
  char sortName[72];
  char date[20];
  char userName[26];
  char installation[37];
  int32_t combinedFitting;  // layout and fitting plans listed as one kind
  uint8_t zero[128];
};
static_assert(sizeof(DocumentVersionHeader) == 309);
static_assert(offsetof(DocumentVersionHeader, sortName) == 22);
static_assert(offsetof(DocumentVersionHeader, date) == 94);
static_assert(offsetof(DocumentVersionHeader, userName) == 114);
static_assert(offsetof(DocumentVersionHeader, installation) == 140);
static_assert(offsetof(DocumentVersionHeader, combinedFitting) == 177);

// One plan of the list (or a field or field group header).
struct [[gnu::packed]] DocumentListEntry {
  char designation[35];
  char placeDescription[33];
  char title1[25];
  char title2[25];
  char title3[16];
  char title4[73];
  char title5[73];
  char title6[73];
  char changeMark[4];
  char changeDescription[73];
  char changeDate[16];
  uint8_t field;
  uint8_t subIndex;
  uint8_t placeField;
  uint8_t unchanged;   // 1 unchanged since the version before
  uint8_t kind;
  int16_t pages;
  uint8_t group;       // 1-64, 65 fields in no group, 0 no groups walked
  uint8_t zero[23];
};
static_assert(sizeof(DocumentListEntry) == 477);
static_assert(offsetof(DocumentListEntry, placeDescription) == 35);
static_assert(offsetof(DocumentListEntry, title1) == 68);
static_assert(offsetof(DocumentListEntry, title3) == 118);
static_assert(offsetof(DocumentListEntry, title4) == 134);
static_assert(offsetof(DocumentListEntry, title6) == 280);
static_assert(offsetof(DocumentListEntry, changeMark) == 353);
static_assert(offsetof(DocumentListEntry, changeDate) == 430);
static_assert(offsetof(DocumentListEntry, field) == 446);
static_assert(offsetof(DocumentListEntry, kind) == 450);
static_assert(offsetof(DocumentListEntry, pages) == 451);
static_assert(offsetof(DocumentListEntry, group) == 453);

// Segment 3: the list head and its entries.
struct [[gnu::packed]] DocumentList {
  char version[6];   // "V8.41"; "V8.24" in old projects
  int16_t count;
  DocumentListEntry entries[kDocumentListMax];
};
static_assert(sizeof(DocumentList) == 2095946);

// Segment 4: the names of the entry kinds (kind k at k - 1).
struct [[gnu::packed]] PlanKindTable {
  char version[6];   // "V8.24"
  int16_t count;
  char names[kPlanKindMax][72];
};
static_assert(sizeof(PlanKindTable) == 9080);
#pragma pack(pop)

struct DocumentState {
  DocumentVersionHeader header{};
  char description[4096] = "";
  std::vector<uint8_t> listBuffer = std::vector<uint8_t>(sizeof(DocumentList));
  PlanKindTable kinds{};
  int versionCount = 0;
  int shownVersion = -1;
  int modify = 0;
  DocumentList& list() { return *reinterpret_cast<DocumentList*>(listBuffer.data()); }
};
DocumentState& Documents();

// The number of versions of the project data file open in the project unit: 0 when its
// level 3 has fewer than 999 element slots (the first version's project copy makes
// them), else the last element with a version header.
int DocumentVersionsCount();

// The kind number of a named kind: an equal name from kind 9 on, else appended; a full
// table gives error 505 and the count.
int FindOrAddPlanKind(const char* name);
// Appends an entry to the current list; a full list gives error 504, stops the refresh
// (the keep-running word) and returns 1.
int DocumentListAppend(const DocumentListEntry& entry);
// Converts a "V8.24" list buffer in place to "V8.41".
void DocumentListUpgradeV824(DocumentList& list);
// Loads version n into the module state (n <= 0 clears the list and the kinds). 0, or 1
// when its header could not be read.
int LoadDocumentVersion(int n);
// Writes the module's version into element `versionCount`. 0, or 1 when the version
// was not stored (what was written before the failing segment stays).
int StoreDocumentVersionElement();
// 1 when the current list holds a new or changed plan against the version before (its
// entries' unchanged bytes set), 0 when every plan is unchanged.
int CompareWithPreviousVersion();
// The key of a node of the version tree.
uint32_t DocumentTreeKey(int version, int field, int kind, int subIndex);
