// The single-line module's frame: its resource library, its start and end with the
// project, field and work buffers, its menu and the menu and toolbar states and the
// drawing settings; the state they fill is base/module_state.h. The window procedure that maps the
// module's commands to its features is in commands.cpp.
#pragma once

#include <cstdint>
#include <vector>

#include "base/monoline_module_state.h"
#include "win32.h"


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
// The menu's suffix and owner-draw number by the module's settings.
struct SingleLineMenuChoice {
  const char* name;
  int32_t number;
};
SingleLineMenuChoice SingleLineMenuChoiceOf(int32_t utilityMode, bool belixStamps, bool peloQxv, bool iecOption,
                                            bool projectLevel);

// The editing commands greyed (and their toolbar buttons disabled) while no field is open
// for editing.
extern const int32_t kSingleLineEditingCommands[19];

// The drawing settings (command 1007).
void SingleLineDrawingSettings(HWND window);
// The current page's drawing-page record rebuilt from the drawing settings after the
// project-level settings dialog: the electrical sheet, with the paper size and the scale
// the settings give where they differ from it. True when the record changed.
struct DrawingDataPage;
struct DrawingSettings;
bool SingleLineDrawingPageRebuild(DrawingDataPage& page, const DrawingSettings& settings);
