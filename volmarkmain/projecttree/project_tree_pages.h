// The pages of the project tree: one list of page entries per field, the codes the tree
// items carry, which entries a tree node lists, and what opening a page writes into the
// field's state record and sends to the drawing window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace volmark {

constexpr int32_t kProjectFields = 255;
constexpr char kPageIndexError[] = "VUZ Arurev Error!";

#pragma pack(push, 1)
// One page of one field.
struct [[gnu::packed]] ProjectPageEntry {
  int16_t fieldIndex;      // field number - 1
  uint8_t kind;            // 0-10, the page store
  uint8_t store;           // place index (kinds 5, 6), technical plan number (8), else 0
  int16_t total;           // pages of all counts of the store
  int16_t page;            // 1-based within the kind
  int16_t numberOffset;    // the page is shown as page + offset
  char planName[25];
  char place[35];
  char title[252];         // up to the first line feed, at most 251 characters
  uint8_t changed;
  int32_t markerWord;
};
#pragma pack(pop)
static_assert(sizeof(ProjectPageEntry) == 327);
static_assert(offsetof(ProjectPageEntry, planName) == 10);
static_assert(offsetof(ProjectPageEntry, place) == 35);
static_assert(offsetof(ProjectPageEntry, title) == 70);
static_assert(offsetof(ProjectPageEntry, changed) == 322);
static_assert(offsetof(ProjectPageEntry, markerWord) == 323);

// The page lists; a field index outside 0-254 counts as 0.
void ProjectPageListsClear();
void ProjectPageListClear(int32_t field);
void ProjectPageAppend(int32_t field, const ProjectPageEntry& entry);
int32_t ProjectPageRewind(int32_t field);
int32_t ProjectPageNext(int32_t field, ProjectPageEntry* entry);
// 1, or 0 with an entry titled "VUZ Arurev Error!" when the index is not below the count.
int32_t ProjectPageGet(int32_t field, int32_t index, ProjectPageEntry* entry);

// The code of a tree item: field in bits 0-7, store in 8-15, node kind in 16-20, group
// + 1 in 21-27.
inline int32_t ProjectTreeNodeCodeMake(int32_t field, int32_t kind, int32_t store) {
  return ((kind & 0x1F) << 16) | (field & 0xFF) | ((store & 0xFF) << 8);
}
// The row code of a list row: field index and entry index.
inline int32_t ProjectTreeRowCode(int32_t field, int32_t index) { return (field & 0xFF) | (index << 16); }

// The entries of a field that a node of kind and store lists, by index.
std::vector<int32_t> ProjectTreeFieldEntries(int32_t field, int32_t nodeKind, int32_t store);

// Opening a page: the plan kind and module command of an entry kind (0-10), and the
// page written into the 55-byte field state record.
int32_t ProjectTreePlanKind(int32_t entryKind);
int32_t ProjectTreeModuleCommand(int32_t entryKind);
void ProjectTreePageWrite(const ProjectPageEntry& entry, uint8_t* fieldState);
// The "go to page" parameter for the running module that shows plan kind `shown` of the
// entry's field; 0 when it must be started instead (the kinds differ beyond 3 and 4).
bool ProjectTreeGoToPage(const ProjectPageEntry& entry, int32_t shown, int32_t* parameter);

}  // namespace volmark
