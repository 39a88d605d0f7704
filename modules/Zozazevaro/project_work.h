// The documentation module's project work: the project opened when its main dialog
// opens (database manager, project and field units, settings, logical page planes,
// title block buffers, the print state) and closed in a fixed order at module end; the
// redraw hooks that show the title block, the difference overlay, the logical page and
// the bus wire names.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

#pragma pack(push, 1)
struct [[gnu::packed]] PrintStateRecord {
  uint8_t changed;          // 255 unchanged since the last load or save
  int32_t screenOutput;     // 29005
  int32_t dialogX;
  int32_t dialogY;
  int32_t singleJob;        // 29006
  int32_t jobPerField;      // 32107
};
#pragma pack(pop)
static_assert(sizeof(PrintStateRecord) == 21);
static_assert(offsetof(PrintStateRecord, screenOutput) == 1);
static_assert(offsetof(PrintStateRecord, dialogX) == 5);
static_assert(offsetof(PrintStateRecord, singleJob) == 13);
static_assert(offsetof(PrintStateRecord, jobPerField) == 17);

constexpr char kPrintStateFile[] = "\\TarvoWin32\\Volmark\\Print.Sta";

struct DocumentProjectState {
  int32_t projectOpen = 0;
  int32_t started = 0;       // set by the module frame while the module runs
  int32_t currentField = 0;
  int32_t openedField = 0;   // the settings' current field when the project was opened
  int32_t jobFlag = 0;       // a background job of the module runs
  HANDLE jobThread = nullptr;
  HWND mainDialog = nullptr;
  char dataFolder[260] = "TarvoWin32\\Data\\";
  PrintStateRecord print{};
  int32_t printLoaded = 0;
};
DocumentProjectState& DocumentProject();

// 0 open; non-zero after IDCANCEL was posted to the main dialog.
int32_t DocumentProjectOpen(HWND mainDialog);
void DocumentProjectClose();
void DocumentPreRedrawHook(HDC dc);
void DocumentPostRedrawHook();
void FieldUnitClose();
// The page hook of the page switch: the logical page of the new page.
int32_t DocumentPageHook(int32_t page);
void PrintStateLoad();
void PrintStateSave();
