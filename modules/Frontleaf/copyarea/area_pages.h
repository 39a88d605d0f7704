// The pages of the copy-area dialogs held in memory: one page memory block per cover
// page of the field and per single-line page, and the counting pass over the copy areas
// of the page that is the current drawing.
#pragma once

#include <cstdint>

#include "copyarea/area_data.h"
#include "plan_page_file.h"
#include "record_buffer_layout.h"
#include "stores/field_records.h"
#include "win32.h"

constexpr int32_t kAreaPages = 512;
constexpr int32_t kAreaPageBytes = 2048000;

// A page (or an area's graphics) in memory: its record buffer, its drawing-page record as
// loaded, and how many copy areas it holds by their kind.
struct AreaPageBlock {
  RecordBufferDesc buffer{};
  DrawingDataPage page{};
  uint8_t ofThisCover = 0;     // areas of the current cover page (markers or blocks)
  uint8_t ofOtherCover = 0;    // markers whose block lies on another cover page of the field
  uint8_t ofOtherField = 0;    // markers made in another field
};

struct CopyAreaPages {
  int32_t currentField = 0;
  int32_t currentCoverPage = 0;
  int32_t refreshDialog = 0;   // the refresh dialog runs (not the copy dialog)
  AreaPageBlock cover[kAreaPages];
  AreaPageBlock singleLine[kAreaPages];
  // The single-line plan's bus wires, read with its pages; null while none is read.
  modulekit::BusWireRecord* busWires = nullptr;
};
CopyAreaPages& AreaPages();
// The word after a page number in the lists and page texts ("lap..").
const char* AreaPageWord();

// Clears the block, names its spill file ("%s%i.Tmp" of name and number) and takes
// `capacity` bytes of zeroed memory for it: 0, or 1 after the box "Page Memory Alloc 01"
// or "Page Memory Lock 02".
int32_t AllocPageMemoryBlock(AreaPageBlock* block, const char* name, int32_t number, int32_t capacity);
void AreaPageBlockFree(AreaPageBlock* block);

// Every copy area of the current drawing ("Copy Area" groups whose item is of "V8.40"),
// its group start read: `visit` hears the item and the group's address.
template <class Visit>
void CopyAreasOfDrawing(Visit visit);
void CopyAreasOfDrawingWalk(void (*visit)(const CopyAreaData& item, int32_t address, void* context), void* context);

// The counting pass over the current drawing, which is cover page `pageIndex` + 1 or
// single-line page `pageIndex` + 1: the page block's counters, the area table's capacity
// and the highest identifier met (in the copy areas' settings record).
void CountAreaBlocksOnCoverPage(int32_t pageIndex);
void CountAreaMarkersOnSingleLinePage(int32_t pageIndex);

template <class Visit>
void CopyAreasOfDrawing(Visit visit) {
  CopyAreasOfDrawingWalk(
      [](const CopyAreaData& item, int32_t address, void* context) { (*static_cast<Visit*>(context))(item, address); },
      &visit);
}
