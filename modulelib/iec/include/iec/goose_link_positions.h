// The GOOSE link of a Boolean logic element refilled from the project database: the
// "Goose" item with the objects of a published data attribute or of an Input, and the
// "Connect" item with the place where that object is drawn on a cover page. Both keep
// the link text of "Connect"; message boxes appear only over an owner. The cover page
// editor and the plan analysis's link update call the same look-ups.
#pragma once

#include <cstddef>
#include <cstdint>

#include "iec/goose_lookup.h"
#include "win32.h"

#pragma pack(push, 1)

namespace modulelib {

// "Connect" of a Boolean element: where the object its GOOSE link names is drawn. The
// bytes not named here belong to the logic editor.
struct [[gnu::packed]] BooleanConnectRecord {
  char version[14];            // "Connect-V8.50"
  int32_t linkKind;            // 1 the position lies in the current field, 2 in another one
  int16_t field;
  uint8_t editor[4];
  int16_t page;
  double x, y;
  int32_t rowId;               // the assignment or Input row that holds the position
  char otherFieldTitle[25];    // with link kind 2
  char linkText[136];          // kept through a refill
};
#pragma pack(pop)
// The Input ID lies at offset 16 of the "Goose" item's head.
constexpr size_t kBooleanGooseInputId = 16;
static_assert(sizeof(BooleanConnectRecord) == 207);
static_assert(offsetof(BooleanConnectRecord, linkKind) == 14 && offsetof(BooleanConnectRecord, field) == 18 &&
              offsetof(BooleanConnectRecord, page) == 24 && offsetof(BooleanConnectRecord, x) == 26 &&
              offsetof(BooleanConnectRecord, y) == 34 && offsetof(BooleanConnectRecord, rowId) == 42 &&
              offsetof(BooleanConnectRecord, otherFieldTitle) == 46 && offsetof(BooleanConnectRecord, linkText) == 71);
static_assert(sizeof(GooseObjectDescriptor) == 1130 && offsetof(GooseObjectDescriptor, controlBlock) == 373 &&
              kBooleanGooseInputId + 4 <= offsetof(GooseObjectDescriptor, logicalDevice));

// True on a failure (a control block below 1 touches nothing); the version texts are
// left to the caller.
bool GooseObjectPositionGet(HWND owner, int32_t controlBlockId, int32_t dataAttributeId, GooseObjectDescriptor* goose,
                            BooleanConnectRecord* connect);
// True on a failure; an Input ID of 0 or less touches nothing and is no failure.
bool GooseInputPositionGet(HWND owner, int32_t inputId, GooseObjectDescriptor* goose, BooleanConnectRecord* connect);

}  // namespace modulelib
