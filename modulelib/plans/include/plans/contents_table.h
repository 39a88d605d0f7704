// The contents (register) table of a plan: one row per page title of the plan's pages
// with its page number and, in construction-state mode, the page's demolition and
// construction state; laid out in "TartalomBox", drawn into the paste buffer and placed
// with one point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "grafik_record.h"
#include "win32.h"

namespace modulelib {

constexpr int kContentsEntriesMaximum = 2048;
constexpr size_t kContentsBlockBytes = 274436;
// The entries the running module's table takes: 2,048, unless the module asks for more
// before the command (the database lists keep up to 8,192 page titles).
int& ContentsEntriesCapacity();

#pragma pack(push, 1)
struct [[gnu::packed]] ContentsEntry {
  int16_t page;        // as displayed: the plan's page offset plus the page
  char title[128];
  int32_t flags;       // construction-state mode: bits 0-3 the marks, 4-31 marker kinds
};
struct [[gnu::packed]] ContentsSettings {
  int32_t autoColumns;
  int16_t columns;           // 1..5
  int32_t autoWidth;
  double columnWidth;        // mm, 5..210
  LineAttrib frameLine;
  LineAttrib innerLine;
  TextAttrib titleText;      // alignment 4
  TextAttrib entryText;      // alignment 3
  double titleHeight;        // mm, 1..20
  double rowPitch;           // mm, 1..20
  int32_t allSections;
  int32_t sections[4];
};
#pragma pack(pop)
static_assert(sizeof(ContentsEntry) == 134);
static_assert(offsetof(ContentsEntry, title) == 2);
static_assert(offsetof(ContentsEntry, flags) == 130);
static_assert(4 + kContentsEntriesMaximum * sizeof(ContentsEntry) == kContentsBlockBytes);
// The table's block for the capacity: the count, then the entries.
size_t ContentsBlockBytes();
static_assert(sizeof(ContentsSettings) == 182);
static_assert(offsetof(ContentsSettings, frameLine) == 18);
static_assert(offsetof(ContentsSettings, titleText) == 42);
static_assert(offsetof(ContentsSettings, titleHeight) == 146);
static_assert(offsetof(ContentsSettings, allSections) == 162);

// The settings in the project settings record (defaults when never set).
ContentsSettings& ContentsSettingsStored();
void ContentsSettingsDefaults(ContentsSettings& s);

// The entry list of the running command.
struct ContentsList {
  int32_t* count = nullptr;
  ContentsEntry* entries = nullptr;
  int32_t ranges[4] = {-1, -1, -1, -1};   // start and end of range 1, of range 2
};
ContentsList& Contents();
// Appends an entry; false when the list is full.
bool ContentsEntryAdd(int page, const char* title, int32_t flags);

// Columns and rows per column for n entries: the rows that fit with automatic count,
// else `count` columns (1..5).
void ContentsLayout(int n, int automatic, int count, int rowsFit, int* columns, int* rows);

// The rows of one column that fit on the page (at least 1), sizes in millimetres: 240
// less the title height, 27 more on pages after the first; under a GOST frame the
// drawing's height less 20, the title height and the GOST title block's height.
int ContentsRowsFit(double titleHeight, double rowPitch, int page, int gost, double drawingHeight,
                    double stampHeight);
// How far a title's baseline rises so that its translations shown below it stay in its
// row: `display` the translation display bits (bit 0 on, bit 1 the source replaced, bit
// 2 the first language, bits 3 and 4 the second), `marked` the text's translation mark,
// `gap` the display's gap between a text and its translation.
double ContentsBaselineRaise(int32_t display, int marked, double height, double scale, double gap);
// The state words of an entry's flags: demolition, construction, then the names of the
// marker kinds (bits 4 to 31 for the kinds 2 to 29) in the order of the field's marker
// list, cut with ", ..." once past 189 characters.
std::string ContentsStateText(int32_t flags);

// The build kept with the cable-laying module's utilities collects only the current
// plan: no sections, summary rows or ranges, and the dialog hides the section boxes.
int& ContentsCurrentPlanOnly();

void ContentsTablePlaceCommand();
INT_PTR CALLBACK ContentsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void ContentsCollect(HWND dialog);
void CollectContentsEntries(HWND dialog);
void DrawContentsTable();
void ContentsSamplePaint(HWND dialog, int control);
// The step after the point: the table goes into the drawing there.
int32_t ContentsPlaceStep();

}  // namespace modulelib
