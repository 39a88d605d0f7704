// The enclosed devices of a BELIX single-line page: a device of its own drawn as a frame
// around the devices of one field that share its housing, each member's record pointing
// to it. This holds the record's enclosed-device fields, the frame group's item, and the
// module's member list that the placement, the membership update and the list dialogs
// share; every routine here leaves the current device record as it found it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stores/apparatus.h"

constexpr int32_t kEnclosedMembersMost = 49;
constexpr int32_t kEnclosedDeviceRole = 2, kEnclosedMemberRole = 3;
constexpr int32_t kApparatusMost = 4090;
constexpr char kEnclosedDataName[] = "Compound V8.50";

#pragma pack(push, 1)
// The 28 bytes at the record's placement block that an enclosed device fills: the plan
// sign shown and the frame size; the rest is kept as read.
struct [[gnu::packed]] EnclosedFrameBlock {
  int32_t planSignShown;
  double dX;
  double dY;
  uint8_t kept[8];
};
static_assert(sizeof(EnclosedFrameBlock) == 28);
static_assert(offsetof(EnclosedFrameBlock, dX) == 4);
static_assert(offsetof(EnclosedFrameBlock, dY) == 12);

// What the frame group of an enclosed device carries besides its header's frame and
// name, under its own item name.
struct [[gnu::packed]] EnclosedFrameItem {
  int32_t apparatus;
  int32_t headerKind;     // 5, a single-line element
  uint8_t planSignShown;
  uint8_t textMark;
  uint8_t lineStyle, lineColour, lineWidth;
  uint8_t enclosedMarker;  // 1 on an enclosed device's group
  double dX, dY;
};
static_assert(sizeof(EnclosedFrameItem) == 30);

// One entry of the member list.
struct [[gnu::packed]] EnclosedMemberEntry {
  int32_t apparatus;
  uint8_t loaded;
  uint8_t inside;
  int32_t owner;
  uint8_t typeFlagListed, typeFlagApplied, typeFlagEdited;
  uint8_t positionKnown;
  double x, y;
  int32_t kindFound, voltageIndex, typeCode, kindIndex;
  char planSign[52];
  char type[44];
  char data[3][21];
  int32_t ownerKindFound, ownerVoltageIndex, ownerKindIndex;
  char ownerPlanSign[52];
  char ownerType[44];
  char ownerData[3][21];
  uint8_t recordCopyPresent;
  modulekit::ApparatusRecord recordCopy;
};
struct [[gnu::packed]] EnclosedMemberList {
  int32_t count;
  uint8_t built;
  double lastRectangle[4];
  EnclosedMemberEntry entries[kEnclosedMembersMost];
};
#pragma pack(pop)

constexpr char kEnclosedFrameItemName[] = "EnclosedFrame_V8.50";

// The role bits (0, 2 or 3) and the other fields of a record.
int32_t EnclosedRoleOf(const modulekit::ApparatusRecord& r);
void EnclosedRoleSet(modulekit::ApparatusRecord& r, int32_t role, int32_t owner, int32_t typeFlag);
EnclosedFrameBlock EnclosedFrameOf(const modulekit::ApparatusRecord& r);
void EnclosedFrameSetInto(modulekit::ApparatusRecord& r, int32_t planSignShown, double dX, double dY);
// A member takes its type from its enclosed device when it has none of its own.
bool RecordHasNoOwnType(const modulekit::ApparatusRecord& r);

EnclosedMemberList& EnclosedMembers();
void EnclosedMemberListClear();

// What the enclosed device being edited says of itself to its members' owner fields.
struct EnclosedOwnIdentity {
  int32_t apparatus = 0;       // 0 a new one
  char planSign[52] = "";      // place designation + "-" + name
  char type[44] = "";
  char data[3][21] = {};
  int32_t typeCode = 0;
};
EnclosedOwnIdentity& EnclosedOwnIdentityNow();
// The own identity from a record of the enclosed device as it is being edited.
void EnclosedOwnIdentitySet(int32_t apparatus, const modulekit::ApparatusRecord& r);

// The texts of a record for the list: '=' field + place + "-" + name, type, data.
void EnclosedPlanSignOf(const modulekit::ApparatusRecord& r, char* out, size_t size);

// 1 at the first enclosed-device group whose frame strictly contains the four corners of
// the current group (transformed to x, y, angle first when `transform` is set); the
// current enclosed-device number becomes its apparatus number. 0 none.
int32_t EnclosedDeviceFind(double x, double y, double angle, int32_t transform);
int32_t& EnclosedCurrentNumber();

void EnclosedMembersCollect(int32_t apparatus);
// Every device of the field that names the enclosed device `apparatus` as its enclosing
// device leaves it (the enclosed device goes): the number of records written.
int32_t EnclosedMembershipsRelease(int32_t apparatus);
// For the list of an existing enclosed device whose record is the current one.
void EnclosedMembersFromFrame(int32_t apparatus);
void EnclosedMemberOwnerFill(int32_t code, EnclosedMemberEntry& entry);
void EnclosedMemberListSort();
// The page grid key column x 100 + row of the point.
int32_t MemberGridKey(double x, double y);
// The first device group (640000) of the apparatus made the identified group and copied
// into the paste buffer: 1 found.
int32_t DeviceGroupToPaste(int32_t apparatus);

// The list dialog's choices on the selected rows (`selected[i]` for entry i): set,
// clear or (neither) toggle the edited type flag of the inside ones; the number changed.
int32_t MemberTypeFlagsApply(const bool* selected, int32_t set, int32_t clear);
// OK and Cancel of the list dialog by the entries' flags.
struct MemberListButtons {
  bool ok = false, cancel = true;
};
MemberListButtons MemberListButtonsState();
