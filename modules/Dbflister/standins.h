// What the dBASE list module does while a routine it needs is not built yet.
#pragma once

#include <cstdint>

struct ConnectionPointEntry;

// The strip's connection place file, whose lists give the bridge and accessory records
// after each terminal: a log line says that these records are not written yet, and the
// terminal records go on (0).
int ConnectionPlaceFileStandIn(int unit);

// The bridge, bar and lamella codes of a terminal and its two sides' connection flag
// words, which the strip editor keeps: all 0 until that layout is read (the marks stay
// blank).
struct TerminalMarkCodes {
  int bridgeGroup = 0;       // above 0: the terminal belongs to a bridge group
  bool bridgeContinues = false;  // the previous terminal is of the same group and bridge
  int bridge2 = 0;           // above 0: a bridge on side 2
  int bar1 = 0;
  int bar2 = 0;
  int lamella = 0;
  int16_t flags1 = 0;
  int16_t flags2 = 0;
};
TerminalMarkCodes TerminalMarkCodesStandIn(const ConnectionPointEntry& entry);
