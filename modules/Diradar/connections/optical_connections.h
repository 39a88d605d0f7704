// The optical connection analysis of a field (phase 13): the optical elements of each
// page collected (device jacks, optical cable cores with both ends, page connections
// that continue a fibre, optical terminals), then the core ends resolved through the
// page connections, the jack kinds at every cable end checked and every fibre traced
// from a device jack to the jack at its other end, with its fibre kinds and end types.
#pragma once

#include <cstdint>
#include <vector>

// A place on a page: field index (0-based), page, column and row.
struct OpticalLocation {
  int32_t field = 0, page = 0, column = 0, row = 0;
};
bool SameLocation(const OpticalLocation& a, const OpticalLocation& b);

struct OpticalDeviceEntry {
  int32_t field = 0, device = 0;
  char designation[17] = {};
  char typeText[37] = {};
  char comment[31] = {};
};
struct OpticalPointEntry {
  int32_t flags = 0;          // 1 used, 2 trace end, 4 passed, 8 partner found; side 512-4096
  int32_t deviceIndex = -1, device = 0;
  char name[20] = {};
  char group[8] = {};
  uint8_t fibre[14] = {};
  uint8_t endType = 0;        // 1 receive, 2 transmit, 0 undetermined
  OpticalLocation at;
  uint8_t jack[12] = {};
  int32_t cellFlags = 0;
};
struct OpticalCableEntry {
  int32_t field = 0, cable = 0;
  char name[31] = {}, from[17] = {}, to[17] = {};
  int32_t flags = 0;          // 2: the cable gives jack kinds per core
  uint8_t fibre[14] = {};
  uint8_t jack[2][12] = {};
};
struct OpticalCoreEntry {
  int32_t flags = 0;          // 1 used
  int32_t cableIndex = -1, core = 0;
  uint8_t behind[2] = {};     // the end still lies behind a page connection
  OpticalLocation end[2];
};
struct OpticalJointEntry {
  int32_t flags = 0;
  OpticalLocation a, b;
};
struct OpticalTerminalPlace {
  OpticalLocation at;
  int32_t kind = 1;           // 1 a single cell; 2 and 3 the two cells of a double terminal
  int32_t wires[2] = {};
  int32_t flags = 0;          // 1 reached, 2 left
};
struct OpticalTerminalEntry {
  int32_t field = 0, place = 0, part = 0, number = 0, level = 0;
  char name[20] = {};
  uint8_t jack[12] = {};
  int32_t count = 0;
  OpticalTerminalPlace places[4];
};

struct OpticalLists {
  std::vector<OpticalDeviceEntry> devices;
  std::vector<OpticalPointEntry> points;
  std::vector<OpticalCableEntry> cables;
  std::vector<OpticalCoreEntry> cores;
  std::vector<OpticalJointEntry> joints;
  std::vector<OpticalTerminalEntry> terminals;
};
OpticalLists& Optics();
void ClearOpticalLists();

// The steps of the sequencer and the multi-field run: flag 1 advances the field
// progress, 0 the page progress.
int32_t OpticalReportStart(int32_t flag);
int32_t CollectPageOptics(int32_t page);
int32_t AnalyzeOpticalConnections(int32_t flag);
int32_t OpticalReportEnd(int32_t flag);

// The parts of the analysis, callable on lists filled by hand.
void ResolveCoreEndsThroughJoints();
void CheckCableEndsJacks();
void TraceOpticalFibres();
