// Difference drawings of the plan pages and the page lock: the second drawing that lies
// over a page in difference mode, stored as "E-" and the page file name in a parallel
// folder tree; the lock file that names the user who has a page's differences in front;
// and the page open log.
#pragma once

#include <cstdint>
#include <string>

#include "record_buffer_layout.h"
#include "win32.h"

// Bits of the difference word.
constexpr int32_t kDifferenceInFront = 0x20;
constexpr int32_t kDifferenceOnPage = 0x40;
constexpr int32_t kDifferencePageWalk = 0x80;
constexpr int32_t kDifferenceLockedByOther = 0x100;
constexpr int32_t kDifferenceSuspended = 0x200;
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
// The difference word (the bits above and the shell's "Diffrent-Low" 0x8 and "Draw-Low"
// 0x10) lives in the host record, where the shell sets it up from its ini and the
// deviation settings box changes it, and where the shell and the other modules see what
// this module turned; without a host record the module keeps it itself.
int32_t& DifferenceWord();
// The deviation folder of the electrical record's difference settings ("" without them).
const char* DifferenceRoot();

// The page's file in the difference tree (root replaces the projects folder):
// folder + name; false for a page kind without files.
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
