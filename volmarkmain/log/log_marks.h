// The log viewer's list state (one per process) and the rules that work on it without a
// window: the marks that the findings leave on the drawing pages, the request a row
// sends to the module that shows its page, the enable states of the mark menu and of
// the previous and next buttons, the tooltip text of the marks under the cursor and the
// placement of the viewer window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "log_file.h"

namespace volmark {

struct LogMark {
  uint8_t current = 0;  // 1: set by the last marking request
  int32_t element = 0;
};

struct LogViewerList {
  LogFileContents log;
  std::vector<int32_t> rows;  // the element of each list row; -1 the placeholder row
  int32_t selected = 0;       // the selected element
  int32_t currentRow = 0;
  int32_t filterCode = -1;    // -1: every code
  std::string path;           // the shown file (at most 259 bytes)
  std::string project;        // the project that was open when the file was loaded
  std::vector<LogMark> marks;
};
LogViewerList& ViewerList();

bool LogElementValid(const LogViewerList& list, int32_t element);
bool LogElementHasPosition(const LogViewerList& list, int32_t element);
int32_t LogMarkIndex(const LogViewerList& list, int32_t element);  // -1: not marked

// The visible area of the drawing window in user units.
struct LogViewArea {
  double minX, minY, maxX, maxY;
};
// 1 when the point does not lie at least 5 units inside the area (the module scrolls).
int32_t LogViewTest(double x, double y, const LogViewArea& area);
// True when a mark at the point is not drawn: more than 5 units outside the area.
bool LogDrawSkipped(double x, double y, const LogViewArea& area);

// Applies the request letter to the marks for the plan (kind, field, sheet) and page;
// the view test of the selected element's point, 0 when nothing matched. *redraw is
// set when the viewer's rows should be redrawn.
int32_t LogMarksApply(LogViewerList& list, char letter, int32_t kind, int32_t field, int32_t sheet,
                      int32_t page, const LogViewArea& area, bool* redraw);

// The texts of the findings of the marks at the cursor on a sheet and page: each
// finding from its first line, one line per element, lines joined by LF, at most
// `limit` characters ("..." when cut).
std::string LogFindingTexts(const LogViewerList& list, int32_t sheet, int32_t page, double x, double y,
                            double distance, size_t limit = 2047);

// Non-zero when an element with a position lies on the page of the plan.
bool LogPlanPageHasElement(const LogViewerList& list, int32_t kind, int32_t field, int32_t sheet, int32_t page);

// The plan kind of a module command (0: none of the six plan modules) and back.
int32_t LogPlanKindOfModule(int32_t moduleCommand);
int32_t LogModuleOfPlanKind(int32_t kind);

// The reference place of the mark menu (kind 0: no plan module runs).
struct LogPlace {
  int32_t kind = 0, field = 0, sheet = 0, page = 0;
};
struct LogMarkMenu {
  bool enabled[10] = {};  // commands 32101-32110
  bool selected = false;
};
LogMarkMenu LogMarkMenuCompute(const LogViewerList& list, const LogPlace& running);

// What a request for an element needs, up to the posting.
struct LogRequestContext {
  std::string project;       // the project open now ("" or "." first: none)
  int32_t runningModule = 0; // the command of the running module, 0 none
  bool fieldLoaded = false;
  int32_t currentField = 0;
};
struct LogRequestPlan {
  enum Outcome { kBeep, kOtherProject, kGo } outcome = kBeep;
  bool beepAfterCheck = false;  // refused after the routewise check
  int32_t newField = 0;         // written as the current field (0: unchanged)
  bool endRunning = false;      // post 21004 first
  int32_t startModule = 0;      // then this module command (0: none)
};
LogRequestPlan LogRequestPlanFor(const LogViewerList& list, int32_t element, char letter,
                                 const LogRequestContext& context);

// The row of the previous (-1) or next (+1) element with a position from the current
// row, -1 when none; and whether such an element lies before/after the selected one.
int32_t LogNeighbourRow(const LogViewerList& list, int32_t direction);
bool LogNeighbourExists(const LogViewerList& list, int32_t direction);

// The viewer window's rectangle: a read rectangle not wider or taller than 50 pixels is
// centred on the screen at 540 x 480; a moved or sized window is remembered only when
// wider and taller than 150 pixels.
struct LogRect {
  int32_t left, top, right, bottom;
};
LogRect LogPlacementFix(const LogRect& read, int32_t screenWidth, int32_t screenHeight);
bool LogPlacementRemembered(const LogRect& rect);

// The number column of a row: the file's line number ("12.").
std::string LogRowNumber(int32_t element);

// The rows that the filter code lets through, and the code a filter entry names
// (-1: all codes).
int32_t LogFilterCodeOf(const char* entry);

}  // namespace volmark
