// The documentation output's state in the module that compiles it in: the project's
// current field as the outputs see it, the job flag and thread of a print or page
// output job (other features refuse to start while it is set), the main dialog that
// owns the jobs' dialogs, the data folder of the lists, and the print state record of
// the print run's switches; the scope word of the settings record that the page
// features follow.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

namespace docoutput {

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

// 1 while the plan register walks the pages of a general, layout or fitting plan: the
// page loading code reads it.
int32_t& PageWalkFlag();

// The print state record of the installation's "Print.Sta"; only a record that was
// loaded (or found missing) is saved back.
void PrintStateLoad();
void PrintStateSave();
// Closes the current field's data unit when it is open.
void FieldUnitClose();

// The scope word of the settings record: 0 current page, 1 current field, 2 project;
// the word as stored (0 without a settings record).
constexpr size_t kScopeWordOffset = 3770;
int32_t DocumentationScopeWord();

// Reads the plan data list of the kind selected last (its unit, element and plan data
// segment), so that the plan data dialog edits and stores that kind's record.
void SelectedKindPlanDataLoad();

}  // namespace docoutput
