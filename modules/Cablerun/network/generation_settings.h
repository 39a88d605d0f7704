// The generation settings dialog "GeneralasBeallitBox" of the cable analysis dialog: six
// pages over working copies of the analysis and route page settings; only OK stores them.
#pragma once

#include <cstdint>

#include "base/analysis_settings.h"
#include "win32.h"

// Modal over the analysis dialog; 1 after OK.
INT_PTR OpenGenerationSettingsDialog(HWND owner);
INT_PTR CALLBACK GenerationSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
HWND CreateGenerationSettingsPage(HWND tabControl, int32_t index);
// The round preview of a cross-section element; a click on its ring is the line command,
// one inside it the fill command (posted to the page).
void DrawSectionAttribButton(const DRAWITEMSTRUCT* item);
void RoundButtonHitCommand(HWND page, int buttonId, const LineAttrib& line, int lineCommand, int fillCommand);

// The scale factor of one of the drawing page's 23 scale labels; false for another text.
bool GenerationScaleFactor(const char* label, double* factor);
// The paper format entry (0..9) whose size is width x height, else 10.
int32_t GenerationPaperFormat(int32_t width, int32_t height);
// The unit text typed or chosen, made one of "mm", "cm", "m " with its factor.
double GenerationUnitSet(char (&unit)[3]);
// The settings the dialog stores on OK, from the working copies: page and section
// settings only when changed (their set flag then 1), the order bit only when the choice
// changed, contents and route settings always.
struct GenerationWorkingCopies {
  PlanPageSettings page;
  SectionAttribs sections;
  int32_t order = 0, orderAtOpening = 0;
  int32_t contents[3] = {0, 0, 0};
  RouteTableSettings route;
};
void GenerationWorkingFill(GenerationWorkingCopies& copies);
void GenerationWorkingStore(const GenerationWorkingCopies& copies);
