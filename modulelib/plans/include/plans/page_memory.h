// Every plan page of the field in a record buffer of its own, loaded once for a job
// that works on all pages at once (tables and blocks drawn onto each page, the
// IEC 61850 devices of all pages), with the title block drawing of the page kind that
// is not current; the walk that makes each selected page's drawing and view current
// for a caller's function; the check of a block's place on a page; and the progress
// log of the dialogs that run these jobs.
#pragma once

#include <cstdint>

#include "drawing_settings_record.h"
#include "plan_page_file.h"
#include "record_buffer_layout.h"
#include "win32.h"

namespace modulelib {

constexpr int32_t kPageMemoryPages = 512;
constexpr int32_t kPageMemoryBytes = 2048000;
// The progress log of the dialogs of page memory jobs.
constexpr int32_t kPageMemoryLogItem = 2049;
// Results of the block place check.
constexpr int32_t kBlockOffSheet = 1550;
constexpr int32_t kBlockCovered = 1549;

}  // namespace modulelib

struct BaseState;

namespace modulelib {

// The view scales and windows of the graphic base, put back as they were after a job
// that made each page current (or read another title block, whose load fits its sheet).
class ViewStateKept {
 public:
  ViewStateKept();
  void Restore() const;

 private:
  BaseState* state_;
  double extent_[4] = {}, view_[4] = {};
  double ratio_ = 0, x_ = 0, y_ = 0;
};

// One page held in memory: the graphic base's descriptor of its record buffer and, as
// its last byte, the page's selection flags, tested against the walk's mask (set by the
// callers). A load clears both; the free gives the buffer back and leaves the flags.
struct PageDescriptor {
  RecordBufferDesc buffer{};
  uint8_t selection = 0;
};

struct PageMemoryState {
  PageDescriptor pages[kPageMemoryPages]{};
  DrawingDataPage views[kPageMemoryPages]{};
  // The drawing settings of each loaded page, as its load left them.
  HGLOBAL pageStateHandle[kPageMemoryPages]{};
  DrawingSettings* pageState[kPageMemoryPages]{};
  // The title block's own settings (where the pages keep settings of their own) of the
  // first page and of the following pages.
  HGLOBAL titleStateHandle[2]{};
  DrawingSettings* titleState[2]{};
  RecordBufferDesc titleBlock{};
  DrawingDataPage titleBlockView{};
  int32_t loaded = 0;
  int32_t startPage = 0;
  int32_t loadCurrent = 0;
  int32_t titleBlockVariant = 0;
};
PageMemoryState& PageMemory();
// The selection flags of every page cleared.
void PageSelectionClear();

// Loads the page's drawing into the record buffer that is current, without screen
// output, the tool bar or the page's own settings.
void PageLoadIntoCurrent(int32_t page);
// The same load with the caller's bits of the host's system and module option words set
// for its time (only those not set already, and cleared again after it).
void PageLoadWithOptionBits(int32_t page, int32_t systemBits, int32_t moduleBits);

// Appends a text to the progress log (after a CR LF when asked and the log holds text).
void EditAppendLine(HWND dialog, int32_t newLine, const char* text);

typedef void (*PageMemoryLoadedProc)(HWND dialog, void* userData, int32_t pageIndex);
// Loads every page of the field into memory, calling `loaded` after each; 0 done, 1
// after a memory error (logged; what was allocated stays for PageMemoryFree).
int32_t PageMemoryInit(HWND dialog, int32_t loadCurrent, PageMemoryLoadedProc loaded, void* userData);

typedef void (*PageWalkProc)(int32_t pageIndex, int32_t mask);
// Calls `function` for every page whose selection flags share a bit with the mask, with
// that page's drawing, settings and view current; `owner` owns the box of a page changed
// since the load (null: the main window).
void PagesForEach(HWND owner, PageWalkProc function, int32_t mask);
// The same for every page the page memory holds (the current drawing among them), each
// page selected for the walk.
void ForEachPageInMemory(PageWalkProc function);
// The pages' memory given back; the walks then know of no page in memory.
void PageMemoryFree();

// The block of the graphic type on the current page: 1550 when a corner leaves the
// sheet or a line of the page (or of the title block of that page variant) crosses it,
// 1549 when another element covers it, else 0.
int32_t BlockPlacementCheck(int32_t graphicType, int32_t pageVariant);
// The title block drawing loaded with the pages when it is the one of the page variant
// (1 the first page, above 1 the following ones), else null.
RecordBufferDesc* PageMemoryTitleBlockOf(int32_t pageVariant);
// The lines that a module's form of the check tests against the block: the polylines of
// `drawing` (null: none), those inside element groups only when `groupMembers` is set,
// each moved by `shift` (when given) as read, before the drawing scale divides it.
struct BlockLines {
  RecordBufferDesc* drawing = nullptr;
  bool groupMembers = false;
  void (*shift)() = nullptr;
};
// The check over the lines given; the current record buffer is the same afterwards.
int32_t BlockPlacementCheckOver(int32_t graphicType, const BlockLines& lines);

}  // namespace modulelib
