// The publisher side of a message built from inputs: one work entry per publisher entry
// (the publisher's device texts, its logical device and the control block), kept in the
// 486-byte rows of the GOOSE work records' input list; and the placeholder subscriber
// that a message without inputs shows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "iec/goose_records.h"

#pragma pack(push, 1)
struct [[gnu::packed]] PublisherWorkEntry {
  char designation[69];
  char name[69];
  modulelib::LogicalDevicePart logicalDevice;
  modulelib::ControlBlockPart controlBlock;
};
#pragma pack(pop)
static_assert(sizeof(PublisherWorkEntry) == 486);
static_assert(offsetof(PublisherWorkEntry, logicalDevice) == 138 && offsetof(PublisherWorkEntry, controlBlock) == 314);

// Entry n (0-31) written into the work records; another n writes nothing.
void PublisherWorkEntrySet(int32_t n, const PublisherWorkEntry& entry);
PublisherWorkEntry PublisherWorkEntryOf(int32_t n);

// "=???+???-???", "???", the shell's placeholder description followed by "???" and the
// logical device "LDO"; no publisher entry, no Input object.
modulelib::GooseInputEntryRow GoosePlaceholderInputEntry();
