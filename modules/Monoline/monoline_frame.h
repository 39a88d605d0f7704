// The single-line module's frame: its resource library, its start and end with the
// project, field and work buffers, its menu and the menu and toolbar states, the about
// box, the page jump and the drawing settings. The window procedure that maps the
// module's commands to its features is in commands.cpp.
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

void LoadSingleLineModuleResources();
// 0 started, 1 failed.
int SingleLineModuleStart();
// The module's catalogue choices handed to its bus wire list: the single-line type
// choice of its device records for a bus bar's type.
void SingleLineCatalogueServicesInstall();
int SingleLineWorkDataOpen();
void SingleLineWorkDataClose();
// What the work data's close passes to the project close: the single-line symbol
// database's version when a single-line symbol was chosen (no versions in a utility
// mode), the page tool reset to no page and the title block saved from its buffer.
void SingleLineCloseArgumentsSet();
// A utility project's data at the start: the TERONIS tables from the given catalogue
// data folder (a Windows path, '\' added when missing; empty: the installation's), and
// the field's bus wires again with their catalogue types.
void SingleLineUtilityDataOpen(const char* catalogueFolder);
void BuildSingleLineModuleMenu();
void SingleLineModuleEnd();
void SingleLineMenuStateSet();
void SingleLineToolbarStateSet();
INT_PTR SingleLineAboutBox(HWND owner);
// The about box's title id and the menu's suffix and owner-draw number by the module's
// settings.
int32_t SingleLineAboutTitleId(int32_t utilityMode, bool iecOption, bool projectLevel);
struct SingleLineMenuChoice {
  const char* name;
  int32_t number;
};
SingleLineMenuChoice SingleLineMenuChoiceOf(int32_t utilityMode, bool belixStamps, bool peloQxv, bool iecOption,
                                            bool projectLevel);

// The editing commands greyed (and their toolbar buttons disabled) while no field is open
// for editing.
extern const int32_t kSingleLineEditingCommands[19];

// The page jump of the page strip (command 8805): the title block is loaded again when
// the jump crosses between the first page and the following ones.
void SingleLinePageJump(int32_t target);
bool SingleLineTitleBlockChanges(int32_t from, int32_t to);
// The drawing settings (command 1007).
void SingleLineDrawingSettings(HWND window);
// The current page's drawing-page record rebuilt from the drawing settings after the
// project-level settings dialog: the electrical sheet, with the paper size and the scale
// the settings give where they differ from it. True when the record changed.
struct DrawingDataPage;
struct DrawingSettings;
bool SingleLineDrawingPageRebuild(DrawingDataPage& page, const DrawingSettings& settings);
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
