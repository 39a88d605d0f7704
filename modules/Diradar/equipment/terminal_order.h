// The ordering of one terminal strip: the records of the current terminal table moved so
// that terminals that belong together stand together (link pairs and chains, jumpers,
// wired terminals, bus wire potentials), the types in their priority order, and sorted
// by their place on the pages inside the groups. Only records move; the marks the moves
// leave are the strip checks' business.
#pragma once

#include <cstdint>

// The strip the pipeline works on, set by the optimisation phase before it runs: its
// place and rail (1-based), the rail's start-number offset, and the fixed flags of the
// table as they stood before the pipeline.
struct TerminalStripState {
  int32_t place = -1;
  int32_t rail = -1;
  int32_t numberOffset = 0;
  int8_t fixedBackup[1022] = {};
};
TerminalStripState& TerminalStrip();
// The backup of the current table's fixed flags, taken just before the pipeline.
void TerminalFixedFlagsBackupTake();

// The pipeline over the current table.
void OrderTerminalStrip();

// 2 exchanged (or a = b), -1 refused: one of them is pinned.
int32_t SwapTerminals(int32_t a, int32_t b);
// Pin mode -1: a to the first free position (the first two in a row with mode 2),
// pinned and placed; mode -1 then pulls a's wired terminals after it. Mode 2 then puts b
// on a free side of a. The position a ended at, -1 when the table is full (632).
int32_t PlaceTerminalNear(int32_t mode, int32_t type, int32_t pinMode, int32_t a, int32_t b);
// The link-1 (link-2) partner of r beside r, then the other link of both. The position
// r ended at.
int32_t PlaceLinkPartner1(int32_t type, int32_t pinMode, int32_t r);
int32_t PlaceLinkPartner2(int32_t type, int32_t pinMode, int32_t r);
// A chain of three or more records linked by link 1 and link 2 in turn, laid out from
// its end with the smaller ordering key: 1, or 0 when r is in no such chain.
int32_t PlaceLinkChain(int32_t type, int32_t pinMode, int32_t r);
void PlaceLinkedTerminal(int32_t type, int32_t pinMode, int32_t r);
// Mode 2 with pin mode 2: the pinned records of the type with a link number get their
// linked terminals; mode 2 with pin mode -1: the free ones; mode -1: every still free
// record of the type to the first free position with its wired terminals after it.
void PlaceTerminalsOfType(int32_t mode, int32_t type, int32_t pinMode);
// Free terminals of the type wired to r into the free positions beside it (-1 left, 1
// right).
void PullWiredTerminals(int32_t r, int32_t direction, int32_t type);

void GroupByPotential(int32_t type);
void GroupJumper1(int32_t type);
void GroupJumper2(int32_t type);
void SortGroupRuns();
void SortLinkPairs();
void SortPairsOfType(int32_t type);
void SortPlainTerminals(int32_t type);
// Selection sort of positions a..b by ordering key; records pinned before the pipeline
// stay where they are.
void SortRange(int32_t a, int32_t b);
