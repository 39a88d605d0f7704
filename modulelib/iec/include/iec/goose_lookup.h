// The chain of objects around a GOOSE publisher row or GOOSE input (a control block
// and one data attribute it publishes), fetched from the project database into the
// flat descriptor that a Boolean logic element keeps in its "Goose" data block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "iec/goose_parts.h"
#include "win32.h"

#pragma pack(push, 1)

namespace modulelib {

// A data attribute: its id, name and the data object it belongs to.
struct [[gnu::packed]] GooseAttributePart {
  int32_t id;
  char name[32];
  int32_t dataId;
};
struct [[gnu::packed]] GooseObjectDescriptor {
  uint8_t head[20];            // the block's version text; not written by the lookup
  struct [[gnu::packed]] {
    int32_t id;
    char name[32];
    char description[128];
  } logicalDevice;
  struct [[gnu::packed]] {
    int32_t fieldId, apparatusId, id;
  } device;
  LogicalNodePart controlBlockNode;
  ControlBlockPart controlBlock;
  DataSetPart dataSet;
  LogicalNodePart dataNode;
  DataSetPart data;
  GooseAttributePart attribute;
  uint8_t tail[32];
};
#pragma pack(pop)
static_assert(sizeof(GooseObjectDescriptor) == 1130);
static_assert(offsetof(GooseObjectDescriptor, logicalDevice) == 20);
static_assert(offsetof(GooseObjectDescriptor, device) == 184);
static_assert(offsetof(GooseObjectDescriptor, controlBlockNode) == 196);
static_assert(offsetof(GooseObjectDescriptor, controlBlock) == 373);
static_assert(offsetof(GooseObjectDescriptor, dataSet) == 545);
static_assert(offsetof(GooseObjectDescriptor, dataNode) == 713);
static_assert(offsetof(GooseObjectDescriptor, data) == 890);
static_assert(offsetof(GooseObjectDescriptor, attribute) == 1058);

// Fills the descriptor (cleared by the caller) from the control block on. False when
// the lookup ran, whole or up to an object that is missing; true when the control block
// id is below 1 or a query failed (shown on the owner window when one is given).
bool GooseObjectIdsLookup(HWND owner, int32_t controlBlockId, int32_t dataAttributeId,
                          GooseObjectDescriptor& descriptor);

}  // namespace modulelib
