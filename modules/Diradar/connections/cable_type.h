// The analysis cable type, picked from the cable catalogue of the catalogue picker: the
// type the cable analysis gives to every cable it makes from core marks.
#pragma once

#include <cstdint>

#include "win32.h"

// Loads the catalogue picker by path and lets the user choose a type and construction;
// a choice goes into the settings record (true), for the main dialog to show.
bool PickCableTypeFromCatalogue(HWND dialog);

// The analysis cable type against its catalogue, before a run's cables are made from core
// marks; its findings go to the analysis error list. Runs once: `once` = 0 repeats a check
// that stopped early (catalogue not opened, type or construction gone), a non-zero `once`
// skips it whenever it has begun once.
void CheckAnalysisCableType(int32_t once);
// The stored type's report lines (after message 744 with string `code` when code > 0) and,
// except for code -2, its reset to no type; the main dialog shows the result.
void ReportAndResetCableType(int32_t code);
// The cable type's controls of the main dialog: manufacturer, its data sheet button, type,
// construction and the chosen core with its step buttons (nothing without the dialog).
void ShowMainDialogCableType(HWND dialog);
void ShowMainDialogCore(HWND dialog);
