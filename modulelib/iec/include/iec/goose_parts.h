// The leading parts of the IEC 61850 object rows (logical node, GOOSE control block,
// data set) as the GOOSE items of the cover page and the "Goose" block of a Boolean logic
// element carry them: one layout each, embedded whole in both.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

namespace modulelib {

struct [[gnu::packed]] LogicalNodePart {
  int32_t id;             // IEC61850_LNODE.ID
  char nodeClass[5];      // "LLN0", "PTOC", ...
  char name[32];
  char description[128];
  int32_t instance;       // its SEQ
  int32_t logicalDeviceId;
};
struct [[gnu::packed]] ControlBlockPart {
  int32_t id;             // IEC61850_GOCB.ID
  char name[32];
  char description[128];
  int32_t logicalNodeId;
  int32_t dataSetId;
};
// A data set, and in the same layout a data object: its id, texts and the logical node
// that holds it.
struct [[gnu::packed]] DataSetPart {
  int32_t id;
  char name[32];
  char description[128];
  int32_t logicalNodeId;
};
#pragma pack(pop)

static_assert(sizeof(LogicalNodePart) == 177);
static_assert(offsetof(LogicalNodePart, name) == 9 && offsetof(LogicalNodePart, description) == 41 &&
              offsetof(LogicalNodePart, instance) == 169 &&
              offsetof(LogicalNodePart, logicalDeviceId) == 173);
static_assert(sizeof(ControlBlockPart) == 172);
static_assert(offsetof(ControlBlockPart, logicalNodeId) == 164 &&
              offsetof(ControlBlockPart, dataSetId) == 168);
static_assert(sizeof(DataSetPart) == 168 && offsetof(DataSetPart, logicalNodeId) == 164);

}  // namespace modulelib
