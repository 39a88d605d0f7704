// The field groups of the open project changed in memory: new groups, their texts, their
// order, deleting them, and the fields linked to them and their order inside a group.
// The dialogs of the field group editor call these; the project is written when saved.
#pragma once

#include <cstdint>
#include <vector>

#include "win32.h"

// Whether the open project may be changed (the electrical record's writable word).
bool FieldGroupsWritable();

// 1 after showing the refusal of an empty identifier or one that a group in use has
// (the current group left out when asked), 0 when the identifier may be used.
int FieldGroupIdCheck(HWND owner, const char* identifier, int excludeCurrent);

// A new group in the first free slot at the last position, made the current group. The
// slot (1-64), or 0 after the message that no more groups can be made.
int FieldGroupNew(const char* identifier, const char* description);
// The identifier (cut to 16 characters) and description (63) of slot 1-64.
void FieldGroupTextsSet(int slot, const char* identifier, const char* description);
// The slot (1-64) of a group in use with exactly this identifier, else 0.
int FieldGroupFind(const char* identifier);

// The current group deleted: its fields become fields without a group and the group
// after it becomes current. 0, or 1 with a beep when nothing could be deleted.
int FieldGroupDelete();
// The current group moved to list position 1..count. 0, or 1 with a beep when refused.
int FieldGroupMove(int position);

// Fields (indexes 0-254) without a group linked to the current group: appended at the
// end, or inserted before the group's current field in the given order. The number linked.
int FieldsLinkToGroup(const std::vector<int>& fields, bool insert);
// The fields of the list that belong to the current group lose their group.
void FieldsFromGroupRemove(const std::vector<int>& fields);
// A field of the current group moved between places (0-based) of the group's order.
void GroupFieldMove(int from, int to);
// Whether some field in use belongs to no group.
bool SomeFieldWithoutGroup();

// The group data that the editor's Cancel puts back, and whether they changed.
struct FieldGroupSnapshot {
  int32_t count = 0;
  uint8_t links[255 * 4] = {};
  uint8_t slots[64 * 83] = {};
  int currentGroup = 0;
  int windowMode = 0;
};
FieldGroupSnapshot FieldGroupSnapshotTake();
void FieldGroupSnapshotRestore(const FieldGroupSnapshot& snapshot);
// Whether the count, the links or the slots differ from the snapshot.
bool FieldGroupsDiffer(const FieldGroupSnapshot& snapshot);
