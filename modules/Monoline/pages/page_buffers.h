// The drawing buffers of the BELIX jobs: one in-memory record buffer per single-line
// page of the current field (the page table), loaded page by page on the export
// worker, and the one-page drawing that receives the compiled plan, with its title
// block and their own drawing settings. A buffer that outgrows its memory spills to its
// ".Tmp" file as every record buffer does.
#pragma once

#include <cstdint>

#include "record_buffer_layout.h"
#include "win32.h"

constexpr int kSingleLinePageTable = 512;
constexpr int32_t kSingleLinePageBytes = 2048000;
constexpr int32_t kOnePageBytes = 1024000;
constexpr int32_t kOnePageStampBytes = 2048000;

struct SingleLinePageBufferState {
  RecordBufferDesc pages[kSingleLinePageTable] = {};   // page i in pages[i - 1]
  int32_t count = 0;                                   // the entries of the run's pages
  // The one-page drawing and its title block, each with a settings block of its own.
  RecordBufferDesc onePage{};
  RecordBufferDesc onePageStamp{};
  HGLOBAL onePageSettingsHandle = nullptr, onePageStampSettingsHandle = nullptr;
  void* onePageSettings = nullptr;
  void* onePageStampSettings = nullptr;
  // The single-line plan's title blocks ("SinglPageEmb1" of the first page, "SinglPageEmb2"
  // of the following ones) with their settings, and the view corners kept when the
  // export dialog opened: the pages shown while they load are drawn with them.
  RecordBufferDesc pageStamps[2] = {};
  void* pageStampSettings[2] = {};
  double dialogView[4] = {};
};
SingleLinePageBufferState& SingleLinePageBuffers();

// The descriptor's buffer of `size` bytes, its spill file named name + number + ".Tmp",
// with an undo buffer when one can be had: 0, or 1 after the system's error box.
int32_t SingleLinePageBufferCreate(RecordBufferDesc* desc, const char* name, int32_t number, int32_t size);
// "OnePage", "OnePageEmb" and their settings blocks; non-zero at the first failure,
// with what was made given back.
int32_t CreateOnePageBuffers();
// One "SinglPage" buffer per single-line page of the field: 1 when stopped or failed.
int32_t CreateSingleLinePageBuffers();
// Page i loaded into buffer i for every page: 1 when stopped, else 0. The module's
// working drawing is current again afterwards.
int32_t LoadSingleLinePages();
// The current drawing shown as page `page` with the plan's title block of its kind (the
// first page's or the following pages') in the view the export dialog opened with.
void SingleLinePageShow(int32_t page);
// The title block data and title block of the one-page drawing: 1 when the plan
// database cannot be opened, else 0.
int32_t OnePageTitleBlockLoad(HWND owner);

// The page table emptied, as every worker run starts.
void PageTableClear();
// A page's memory given back: its block and the undo buffer when they are held, and
// the progress advanced by one.
void PageMemoryRelease(RecordBufferDesc& page);
// The memory of every page 1 .. count of the table that holds a block, with the status
// line; 0.
int32_t SingleLinePagesMemoryRelease();
// The export's two work pages ("OnePage", "OnePageEmb") when they hold a block, then
// their two settings blocks; 0.
int32_t ExportPagesMemoryRelease();
// The pages' memory given back when any page of the table holds a block.
void PageMemoriesFree();
