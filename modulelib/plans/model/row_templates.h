// The terminal strip function templates: up to 26 lettered rows of the 62 strip function
// texts of a mounting place, kept in the project's and the installation's
// "TerminalBlockFunction.Sta", applied to places, and the template relation (mark) of
// every place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "stores/places.h"
#include "win32.h"

namespace modulelib {

constexpr int kRowTemplates = 26;
constexpr int kRowFunctionChars = 32;

#pragma pack(push, 1)
struct [[gnu::packed]] RowTemplateSet {
  int32_t count;
  char templates[kRowTemplates][modulekit::kPlaceRails][38];
};
#pragma pack(pop)
static_assert(sizeof(RowTemplateSet) == 61260);

// The working templates and the copy taken when they were read or last stored; both
// exist from the first pattern dialog of a place definition dialog to its end.
struct RowTemplateState {
  std::unique_ptr<RowTemplateSet> working, copy;
  int16_t marks[modulekit::kPlaceMaximum + 4] = {};  // per place record
  int32_t current = 0;                    // the remembered template index
  int32_t selectionMode = 0;
};
RowTemplateState& RowTemplates();

// The file of the project copy (flag 1) or the system copy (flag 0).
std::string RowTemplatesPath(int project);
void RowTemplatesRead(int project);
void RowTemplatesWrite(int project);
int RowTemplatesChanged();
void RowTemplatesFree();
int ActivePlaceFunctionsStorable();
// Recomputes the marks; enables button 32101 of the dialog (when given) with
// ActivePlaceFunctionsStorable.
void PlaceTemplateMarksBuild(HWND dialog);
// The mark's text: " -", "Sablon: A", "Egyedi: a", "Egyedi: aa".
std::string PlaceTemplateMarkText(int16_t mark);

// The function text of a place's sub-place (32 characters).
std::string PlaceFunction(const modulekit::PlaceRecord& place, int sub);
// A place takes the non-empty texts of the 62 given (each slot cleared first).
void PlaceFunctionsTake(modulekit::PlaceRecord& place, const char (*texts)[38]);
void PlaceFunctionsClear(modulekit::PlaceRecord& place);

// Template editing: delete the current, insert the current place's texts at the
// current row, move the current to a row, append the current place's texts. False
// (with a beep where the dialog beeps) when nothing changed.
bool RowTemplateDelete();
bool RowTemplateInsert();
bool RowTemplateMove(int row);
bool RowTemplateAppend();

// The pattern dialog "TerminalPatternBox" of the place definition dialog, on a backup of
// every place record that its Cancel puts back: 1 on OK (the changed flag set when a
// record changed), 0 otherwise.
int TerminalPatternBoxRun(HWND placeDialog);
// The template dialog "TerminalStandardBox": with the store flag the current place's
// texts become a template, without it the chosen template goes to the places selected
// in the pattern dialog's list. The dialog result.
int TerminalStandardBoxRun(HWND patternDialog, int store);
// One owner-drawn row of the template list: the template's letter and its strip texts
// in columns of six lines, or the new-template row.
void RowTemplateRowDraw(const DRAWITEMSTRUCT* item);

}  // namespace modulelib
