// What one call of the page print library takes over from its caller: the two shared
// records, the title block and its sheets, the logical page, the field's places and
// names, and the mode. Put into the library's own globals, so that the output code and
// the page drawing code compiled in see exactly the caller's state.
#pragma once

#include <cstdint>

#include "record_buffer_layout.h"

struct ApplDllVezMu;
namespace modulekit {
struct Ell;
}  // namespace modulekit
struct DrawingDataPage;

// Plan kinds the flows tell apart (byte 7 of the page and field state record).
constexpr int32_t kLeafCircuitWithRaster = 2;
constexpr int32_t kLeafSingleLine = 6;
constexpr int32_t kLeafGeneralDrawing = 12;
constexpr int32_t kLeafCommonPart = 255;

struct LeafprintContext {
  ApplDllVezMu* host = nullptr;
  modulekit::Ell* ell = nullptr;
  int32_t titleBlockSwitch = 0;
  DrawingDataPage* titleBlockSheet = nullptr;
  DrawingDataPage* pageSheet = nullptr;
  uint8_t* settings = nullptr;
  uint8_t* pageField = nullptr;
  void* fieldGroups = nullptr;
  void* terminalTypes = nullptr;
  void* busWires = nullptr;
  void* symbolBuffer = nullptr;
  int32_t pageCount = 0;
  int32_t placeCount = 0;
  int32_t mode = 0;
  int32_t variantSwitch = 0;
};
LeafprintContext& Leafprint();

// The current plan kind and field number of the taken-over records.
int32_t LeafPlanKind();
int32_t LeafCurrentField();

// Takes the caller's values over (the record checks passed before): the field's bus
// wires, terminal types and field groups into the stores the page code reads, the
// default texts of unnamed fields and places from the string tables.
void LeafContextTake(ApplDllVezMu* host, modulekit::Ell* ell, int32_t titleBlockSwitch, DrawingDataPage* titleBlockSheet,
                     DrawingDataPage* pageSheet, const RecordBufferDesc& titleBlockMemory,
                     const char* const* titleBlockTexts, uint8_t* settings, uint8_t* pageField,
                     int32_t* const planes[5], const void* places, const void* fieldNames, void* fieldGroups,
                     void* terminalTypes, void* busWires, void* symbolBuffer, int32_t pageCount,
                     int32_t placeCount, const int16_t* fieldStates, int32_t mode, int32_t variantSwitch);
// Leaves the library's globals as a fresh load has them: nothing of the caller stays.
void LeafContextRelease();

// The one-page condition: a general drawing, or a free-size single-line drawing of the
// common part (its drawing carries its own page data record).
bool LeafOnePageCondition();

// The two record checks of the entry with the system's messages; false after one.
bool LeafRecordsAccepted(ApplDllVezMu* host, modulekit::Ell* ell);
