// Which data attributes belong to a data set: the candidates of the current logical
// device, the marking of the stored members, the limit of 32 members, the pending
// change, the apply that writes the membership to the project database (with what goes
// with a removed member), and the message rows of a data set.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

// An attribute of the current logical device that is not deleted and whose data and
// logical node are.
bool DataAttributeIsCandidate(int32_t attributeIndex);
// Edit flags of the data-to-data-set dialog: members 3, members beyond the 32nd also 0x80.
void DataSetMembersMark();
// After a switch: members kept in their places, new ones fill up to 32; the rows of the
// list (item data = attribute index) that changed are repainted, one beep for the first
// new attribute over the limit.
void DataSetMemberLimitMark(HWND list);
// Some stored member will be removed or some attribute added.
bool DataSetChangePending();
// The question text listing the members to be removed (string 5023 first).
std::string DataSetRemovalQuestion();
// Asks before removing members, then writes the edited membership; true while the
// dialog stays open (the answer No).
bool DataSetMemberApply(HWND owner);
// The writing of the apply once removing is agreed: removed members with their first
// position and first input, then the new members; the edit flags 0. A failure is shown
// and ends it with the flags as they are.
void DataSetMemberWrite(HWND owner);
// The message rows of the current data set from its members (reloaded first).
void DataSetRowsBuild(HWND owner);
// The members of the membership list as message rows (the first 32, one question per
// further one; answer 2 stops); the limit texts name the builder. The number of rows.
int32_t MembersToRows(HWND owner, const char* limitFormat, const char* unresolvedFormat);
// Reloads the membership list of a data set; an SQL failure is shown under the title
// and the old list stays. False after a failure.
bool MembersReload(HWND owner, int32_t dataSetId, const char* title);
