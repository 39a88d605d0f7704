// The field groups of a project: up to 64 groups in display order, the fields of each
// group in sequence, the walks over the fields of the current group, the marks of the
// fields for multi-field operations and the rows of the grouped field lists. Their
// lists, the field group window and the field selection dialog are in
// plans/field_group_dialogs.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "win32.h"

namespace modulekit {

constexpr int kFieldGroupCount = 64;
// The current group: 0 all groups, 1-64 one group, 65 the fields without a group.
constexpr int kAllFieldGroups = 0;
constexpr int kFieldsWithoutGroup = 65;
// Item data of the rows of the grouped field lists.
constexpr int kFieldRowCommonPart = 254;
constexpr int kFieldRowGroupFirst = 255;
constexpr int kFieldRowWithoutGroup = 319;
constexpr int kFieldNumberLast = 8975;

#pragma pack(push, 1)
struct [[gnu::packed]] FieldGroupRecord {
  int16_t position;   // display position from 1; 0 or less: not in use
  char name[17];
  char description[64];
};
#pragma pack(pop)
static_assert(sizeof(FieldGroupRecord) == 83);
static_assert(offsetof(FieldGroupRecord, name) == 2);
static_assert(offsetof(FieldGroupRecord, description) == 19);

// The group parts of the field name table.
FieldGroupRecord FieldGroupGet(int index);
void FieldGroupSet(int index, const FieldGroupRecord& group);
int32_t FieldGroupsInUse();
// Sequence number and group (1-64, 0 or less none) of field index 0-254.
int16_t FieldSequence(int index);
int16_t FieldGroupOf(int index);
void FieldSequenceSet(int index, int16_t sequence);
void FieldGroupOfSet(int index, int16_t group);
// The field (1-255) last chosen while group 1-64 or 65 (the fields without a group) was shown.
int16_t GroupCurrentField(int group);
void GroupCurrentFieldSet(int group, int field);
// State of field index 0-254 in the field title table (0 not used, 2 created).
int FieldState(int index);

struct FieldGroupState {
  int order[kFieldGroupCount + 1] = {};   // position -> group index, -1 empty
  int count = 0;
  int fields[255] = {};                   // field indexes of one group in sequence
  int fieldCount = 0;
  int marks[255] = {};
  int allMarked = 0;
  int toggleField = 0;
  int filterWhenOff = 0;
  int localMode = 1;
};
FieldGroupState& FieldGroups();

// The marks of the field rows that the project manager keeps: per field index its
// deviation flag and its page-state bits (null while no one keeps them).
struct FieldRowMarks {
  const uint8_t* deviation = nullptr;
  const int32_t* pageStateBits = nullptr;
};
FieldRowMarks& FieldListRowMarks();
// The deviation flag of field index f while the difference display is on, and its
// page-state bits while the construction state is shown (else 0).
bool FieldRowDeviates(int f);
int32_t FieldRowPageState(int f);
// The current group of the page and field record.
int CurrentFieldGroup();
void CurrentFieldGroupSet(int group);
// 1 groups used, 2 groups switched off, else groups shown.
int FieldGroupMode();

void FieldGroupTableBuild();
// The table built and the groups' indexes in display order, as a copy: a walk keeps it
// while another thread builds the table again.
std::vector<int> FieldGroupTableOrder();
int GroupFieldIndexBuild(int group);
typedef int (*FieldWalkProc)(int fieldIndex);
typedef int (*GroupWalkProc)(int groupIndex);
int ForEachFieldInGroup(FieldWalkProc callback, int group, int withoutCommonPart);
int ForEachFieldInSelectedGroups(FieldWalkProc callback, int withoutCommonPart);
int ForEachFieldGroupAndField(GroupWalkProc groupCallback, FieldWalkProc fieldCallback, int withoutCommonPart,
                              int allGroups);
int GroupHasNoUsedField(int group, int withoutCommonPart);
int SelectedGroupFieldCount(int n);
int FieldInSelectedGroup(int field);

// The rows the fills insert, without a list (item data in order).
int FieldListRows(int withCommonPart, int listingMode, LPARAM* rows, int capacity);
// The field indexes of one group in list order: 0 every field in use, 1-64 the group's
// fields in sequence, 65 the fields of no group; listing mode 1 keeps only fields with
// mounting places. The count (the list holds at most capacity).
int GroupFieldRows(int group, int withCommonPart, int listingMode, int32_t* fields, int capacity);
int FieldGroupRows(LPARAM* rows, int capacity);

int FieldMarksSet(int ignored, int command);
void VacantFieldMarksClear();
void FieldMarksCheckAll();
void FieldMarkItemSet(int row);
void FieldMarkToggle();
// A click or double click on a row of the field list `listId` turns that field's mark
// over and repaints the list: TRUE when the notification was the list's.
BOOL FieldListRowClick(const NMHDR* n, int listId);

}  // namespace modulekit
