// The block commands of the circuit module: a rectangle of the page's raster selected
// by two corners under the rules that keep symbols and terminal pairs whole, and what
// follows a valid selection by the command that asked for it.
// The selection is command 25002, its entries 25001, 25005, 25007 and 25009
// (commands.h).
#pragma once

#include <cstdint>

namespace circuit {

// Block command kinds, set by each entry and read after the selection.
constexpr int32_t kBlockKindSelect = -1;
constexpr int32_t kBlockKindMove = 1;
constexpr int32_t kBlockKindDelete = 2;
constexpr int32_t kBlockKindSave = 3;
constexpr int32_t kBlockKindPlaceAgain = 4;
constexpr int32_t kBlockKindStretch = 5;

void StartBlockSelection(int32_t kind);
void BlockSelectionRubber(int32_t flags);
int32_t BlockSelectionStep();
void SelectWholePage();
// Command 25009: the selected block deleted (a selection is asked for first).
void DeleteBlockCommand();
// After question 424 when the system asks before deleting; with `again` the command
// goes on with a new selection.
void DeleteSelectedBlock(int32_t again);

// The selection checked against the rules: 0 accepted for the current page, -1
// accepted as a stretch selection for any page, else the error (422, 423, 425). A
// rectangle whose corners lie in one symbol part becomes that part's extent.
int32_t BlockSelectionCheck(int32_t kind, int32_t* firstColumn, int32_t* firstRow, int32_t* lastColumn,
                            int32_t* lastRow);

}  // namespace circuit
