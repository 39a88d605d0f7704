// The checks a check run makes: the check selection word of the project settings (6630)
// with its two target layers (6634, 6638), the bits that choose each check and its fix,
// and the check plan a run starts with (progress total, the layers the element checks
// compare against, the list of the chosen checks in the log).
#pragma once

#include <cstdint>

constexpr int kCheckSelectionWord = 6630;
constexpr int kCheckTargetLayerA = 6634;
constexpr int kCheckTargetLayerB = 6638;
constexpr int kCheckFieldMarks = 6646;
constexpr int32_t kCheckSelectionDefault = 961;

enum CheckBit : uint32_t {
  kCheckDeviceSymbols = 0x1,
  kCheckDeviceRecordFaults = 0x2,
  kCheckSymbolCells = 0x4,
  kCheckBusWireCells = 0x8,
  kCheckTerminalCells = 0x10,
  kCheckWireTypes = 0x20,
  kCheckDeviceDatabase = 0x40,
  kCheckCableDatabase = 0x80,
  kCheckTerminalDatabase = 0x100,
  kCheckCabinetDatabase = 0x200,
  kCheckLayerAssignment = 0x2000,
  kCheckLayer3 = 0x4000,
  kCheckUnnamedLayers = 0x8000,
  kFixLayerAssignment = 0x800000,
  kFixLayer3 = 0x1000000,
  kFixUnnamedLayers = 0x2000000,
  kCheckInAnalysis = 0x80000000u,
};

// One row of the checks: its bit, its box in "MultiCheckBox", the string of its log line
// (with the default text) and the progress steps it adds (per page, per sign code and
// fixed).
struct CheckRow {
  uint32_t bit;
  int box;
  int32_t textId;
  const char* text;
  int perPage, perSign, fixed;
};
extern const CheckRow kCheckRows[16];

// The check state of the module while a run lasts: the word, the two target layers and
// the layers resolved by the plan (0 where the drawing has none).
struct CheckState {
  uint32_t word = kCheckSelectionDefault;
  int32_t layerA = 0, layerB = 0;
  int32_t LA = 0, LB = 0, LW = 0, LT = 0;
  int32_t targetA = 0, targetB = 0;
};
CheckState& Checks();
bool CheckOn(uint32_t bit);
// The word and the two layers from the settings record (0 reads as the default).
void CheckStateLoad();

uint32_t ElementChecksSelected();
int32_t ElementFixesSelected();
int32_t PageChecksSelected();
// The layer when it is 4-255 and named, else 0.
int32_t ValidCheckLayer(int32_t layer);
// The layer 4 and up whose name equals `name`, else 0.
int32_t LayerNumberByName(const char* name);
// The name of a drawing layer (1-255), "" for none; its state word.
const char* CheckLayerNameOf(int32_t layer);
int16_t CheckLayerState(int32_t layer);

// The plan of a run: `newRun` 1 starts the progress from the field's pages, 0 adds to the
// total of the analysis it joins.
void CheckPlanPrepare(int32_t newRun);
// The checks inside an analysis run (bit 31 of its device check word): the word taken
// from the run, the layers from the settings, and the plan added to the run's total.
void AnalysisChecksPrepare(int32_t word);
