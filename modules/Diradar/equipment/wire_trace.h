// Wire tracing over the logical page: from a cell in one direction, what the wire
// reaches (a cable core end, a device point, a terminal, a bus wire, a connector), with
// the connectors followed through the field's page connections, and the locators that
// turn a reached device cell into the device's point.
#pragma once

#include <cstdint>

// What a trace reached; numbers not set are -1, texts empty.
struct WireTraceResult {
  int32_t kind = -1;
  int32_t first = -1;
  int32_t second = -1;
  int32_t third = -1;
  int32_t fourth = -1;
  int32_t targetField = 0;
  int32_t targetPlace = 0;
  int32_t targetRail = 0;
  char name[17] = {};
  char point[9] = {};
  // The cell where the walk stopped, and where the kind found on the way was met.
  int32_t stopColumn = -1, stopRow = -1;
  int32_t kindColumn = -1, kindRow = -1;
  // Kind 2: the device, its symbol index (-1 a box device) and its point; kinds 3 and 4:
  // the bus wire the terminal stands on (-1 none).
  int32_t device = -1, symbol = -1, terminal = -1;
  int32_t junctionPotential = -1;
};

// The last connector followed through a page connection file: the traced cell, the
// connector's field and target, and the target's place and rail.
struct FollowedConnector {
  int32_t page = 0, column = 0, row = 0;
  int32_t field = 0, targetPage = 0, targetColumn = 0, targetRow = 0;
  int32_t targetPlace = 0, targetRail = 0;
};
FollowedConnector& LastFollowedConnector();
// The trace state the analyses read after a trace.
WireTraceResult& CurrentWireTrace();

constexpr int32_t kTraceNothing = -1;
constexpr int32_t kTraceCableCore = 1;
constexpr int32_t kTraceDevicePoint = 2;
constexpr int32_t kTraceBusWire = 5;
constexpr int32_t kTraceFieldConnector = 6;
constexpr int32_t kTraceConnectorUnresolved = 7;
constexpr int32_t kTraceError = 64;

// 1 when the cell links in the direction (1, 2, 4, 8 by its own link word, their
// negatives by the neighbour's).
bool CellLinksToward(int32_t column, int32_t row, int32_t direction);

// The kind reached (the outputs in CurrentWireTrace and in the given pointers).
int32_t TraceWireFromCell(int32_t column, int32_t row, int32_t direction, int32_t* first, int32_t* second,
                          char* name17, char* point9, int32_t page, int32_t* fourth, int32_t followConnectors);
int32_t ReadPageWireConnections(int32_t column, int32_t row, int32_t* first, int32_t* second, char* name17,
                                char* point9, int32_t page, int32_t* fourth, int32_t expectedIndex);
// 0 found, 1 error (message 618 or 619).
int32_t FindSymbolOriginCell(int32_t* column, int32_t* row, int32_t* originColumn, int32_t* originRow,
                             int32_t* apparatus, int32_t* part, int32_t page, int32_t* isDevice, int32_t* isBox);

// The 0-based point of the placed part (symbol `part` 1-248, or box part) that the
// cell shows, from the current apparatus record's symbol or box tables; -1 with
// message 616 or 617 when none matches.
int32_t FindSymbolPointIndex(int32_t part, int32_t column, int32_t row, int32_t originColumn, int32_t originRow,
                             int32_t page);
int32_t FindBoxPointIndex(int32_t boxPart, int32_t column, int32_t row, int32_t originColumn, int32_t originRow,
                          int32_t page);
