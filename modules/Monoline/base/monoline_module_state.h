// The single-line module's state that its features share: the resource texts and help
// files loaded at the start, the field the module works in (project level or a field,
// the IEC 61850 option of the host), the dialogs' help and places, the about box and the
// page jump of the page strip. The start and end that fill and free it are the frame's
// (frame/monoline_frame.h).
#pragma once

#include <cstdint>
#include <vector>

#include "win32.h"

// Sizes of the work buffers the start allocates (the third holds one device record).
constexpr size_t kFieldTitleBufferSize = 27036;
constexpr size_t kWorkBufferSizes[5] = {1542, 7453, 14609, 631414, 149850};

struct SingleLineModuleState {
  int32_t started = 0;           // the resource library is loaded and the start ran
  char helpFile1[260] = "";      // the variant's help
  char helpFile2[260] = "";      // "CoverPage", of the dialogs shared with the cover pages
  char pageSizeText[14] = "";
  std::vector<uint8_t> fieldTitles;
  std::vector<uint8_t> work[5];
  char defaultTexts[30][26] = {};
  char resourceTexts[3][16] = {};
  char iecLayerNames[8][32] = {};
  int32_t utilityMode = 0;       // as the module started: its toolbars, menu and help
  int32_t fieldUnit = 0;
  int32_t fieldIndex = -1;       // the current field less one
  int32_t singleLineSymbolChosen = 0;  // a single-line symbol was taken from the catalogue
  uint8_t databaseState[955] = {};     // the catalogue data folder's database state
};
SingleLineModuleState& SingleLineModule();

// The id of each of the 30 default texts, in the order of `defaultTexts`.
extern const int32_t kSingleLineDefaultTextIds[30];
// The default text of a string id (or "" for an id not among them).
const char* SingleLineDefaultText(int32_t id);

// The current field is the project level; the host runs with the IEC 61850 option.
bool SingleLineProjectLevel();
bool SingleLineIecOption();

INT_PTR SingleLineAboutBox(HWND owner);
// The about box's title id by the module's settings.
int32_t SingleLineAboutTitleId(int32_t utilityMode, bool iecOption, bool projectLevel);

// The page jump of the page strip (command 8805): the title block is loaded again when
// the jump crosses between the first page and the following ones.
void SingleLinePageJump(int32_t target);
bool SingleLineTitleBlockChanges(int32_t from, int32_t to);

void SingleLineHelpShow();
// A context topic of the module's dialogs: in the variant's help in the three special
// variants, in "CoverPage" in the base variant.
void SingleLineDialogHelp(HWND dialog, int topic);
// A context topic of the variant's own help, in every variant: the dialogs of the
// checks and of the IEC 61850 settings, which only that help tells about.
void SingleLineVariantHelp(HWND dialog, int topic);
// A dialog's top-left corner in the client coordinates of the host's main window, as
// the module's dialogs keep their places.
POINT DialogCornerInMainClient(HWND dialog);
