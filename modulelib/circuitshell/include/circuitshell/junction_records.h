// The record of one mounting place in the project's junction list (level 0, element =
// the place's first word + 1, segment 1 of unit 12): its junction points, each with the
// far ends of up to four wires, as the plan analysis writes them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace circuitshell {

constexpr int32_t kJunctionEntriesMaximum = 2048;
constexpr int32_t kJunctionLinksPerEntry = 4;
constexpr uint8_t kJunctionLinkFree = 255;

#pragma pack(push, 1)
// The far end of one wire of a junction point (kind as the link-end classification
// gives it; 255 a free link).
struct [[gnu::packed]] JunctionLink {
  uint8_t kind;
  uint8_t place;          // kind 1: the field the core mark refers to
  uint8_t marker;         // the page-connection marker passed, 0 none
  uint8_t wireType;       // of a drawn wire line, 0 over the raster
  int16_t valueA;
  int16_t valueB;
  char nameA[17];
  char nameB[9];
  int16_t device;         // kind 2, else -1
  int16_t symbol;
  int16_t terminal;
};
static_assert(sizeof(JunctionLink) == 40);
static_assert(offsetof(JunctionLink, valueA) == 4);
static_assert(offsetof(JunctionLink, nameA) == 8);
static_assert(offsetof(JunctionLink, nameB) == 25);
static_assert(offsetof(JunctionLink, device) == 34);
static_assert(offsetof(JunctionLink, terminal) == 38);

struct [[gnu::packed]] JunctionEntry {
  uint8_t chain;          // chain number within the place, 1-based
  uint8_t ordering;       // 255 not yet placed in a chain, 2 placed
  int16_t potential;      // potential index of the chain, -1 none
  uint8_t role;           // 0 alone, 1 first, 2 inner, 3 last member
  int16_t page;
  uint8_t column;
  uint8_t row;
  JunctionLink links[kJunctionLinksPerEntry];
};
static_assert(sizeof(JunctionEntry) == 169);
static_assert(offsetof(JunctionEntry, potential) == 2);
static_assert(offsetof(JunctionEntry, role) == 4);
static_assert(offsetof(JunctionEntry, page) == 5);
static_assert(offsetof(JunctionEntry, column) == 7);
static_assert(offsetof(JunctionEntry, row) == 8);
static_assert(offsetof(JunctionEntry, links) == 9);

struct [[gnu::packed]] JunctionPlaceRecord {
  int16_t count;
  char version[6];        // "V8.10"
  JunctionEntry entries[kJunctionEntriesMaximum];
};
static_assert(sizeof(JunctionPlaceRecord) == 346120);
static_assert(offsetof(JunctionPlaceRecord, entries) == 8);
#pragma pack(pop)

}  // namespace circuitshell
