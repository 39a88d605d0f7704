// Difference drawings of the plan pages and the page lock: the second drawing that lies
// over a page in difference mode, stored as "E-" and the page file name in a parallel
// folder tree; the lock file that names the user who has a page's differences in front;
// and the page open log.
#pragma once

#include <cstdint>
#include <string>

#include "frame/difference_word.h"
#include "record_buffer_layout.h"
#include "win32.h"

namespace modulelib {

// The lock file holds the user name with its zero; no more than this is read back.
constexpr int kPageLockNameRead = 36;

struct PageDifferenceState {
  RecordBufferDesc* buffer = nullptr;  // the difference buffer
  int32_t lockedPage = -1;             // whose lock this module holds
  HANDLE lockHandle = INVALID_HANDLE_VALUE;
  int32_t lockFlag = 1;                // 1: the differences of the page may be changed here
  int32_t savedEditWord = 1;           // the page-editing word the lock gives back
};
PageDifferenceState& PageDifference();
// The pages whose deviation drawings, locks and open logs the running module keeps: the
// plan pages 1-513, unless the module asks for its own range before (the database lists
// keep pages 0-2,049). A module whose pages lie outside the project's field folders (the
// database lists' list folder) gives its own page file rule, which the deviation tree
// then follows instead of its base folder.
struct DifferencePageRange {
  int first = 1;
  int last = 513;
  bool (*pageFile)(int page, char* folder, char* name) = nullptr;
};
DifferencePageRange& DifferencePages();
// The deviation folder of the electrical record's difference settings ("" without them).
const char* DifferenceRoot();

// The page's file in the difference tree (root replaces the projects folder, unless the
// module's own page file rule places it): folder + name; false for a page kind without
// files.
bool DifferencePathMake(const char* root, int page, char* folder, char* name);
// "<root>Tmp\" tree: the lock file ("~E-" and the page name with "Log") and the open log.
bool PageLockPathMake(int page, std::string* folder, std::string* lock, std::string* openLog);

void LoadDifferenceDrawing();
int StoreDifferenceDrawing(int page);
void DeleteDifferenceFile(int page);
void EnableDifferenceToolbarButtons();
// Draws the difference drawing over the page (at the back) or the page over the
// differences (in front), after the title block of every redraw.
void DrawDifferenceOverlay();
void AcquirePageLock();
void ReleasePageLock();
void AppendPageOpenLog();

// The difference commands 32701-32704 and the delete commands 1101 and 8008 of the
// graphic base: 0 when handled here, 1 when the module's window procedure goes on.
int DifferenceCommand(int id);
// The difference entries of the module's popup menus.
void EnableDifferenceMenuItems(HMENU menu);
void InsertDifferenceMenuItems(HMENU menu);

}  // namespace modulelib
