// Potential signs on the logical grid of a circuit page: a sign is a POT_POTENTIAL row
// shown at one cell. The cell's link word carries flag 0x20 while a sign stands there
// and its fifth word the row's ID; the two always change together, and every change
// marks the page for writing back.
//
// Everything here does nothing (0 or false) while the project keeps no potential data.
#pragma once

#include <cstdint>
#include <memory>

#include "potnumbering/potential_sign_record.h"
#include "win32.h"

namespace potnumbering {

constexpr int32_t kCellPotentialSign = 0x20;

int32_t PotentialIdAtCell(int32_t column, int32_t row);
int32_t CellHasPotentialSign(int32_t column, int32_t row);
// The equipotential of the wire under the cell, traced to its two ends by the logical
// links; an end stored as a wire end point names it. 0 when none is found.
int32_t EqualPotentialAtCell(int32_t column, int32_t row);
// The end cells of a drawn wire through the cell whose both ends stop on wire stops:
// false when one was found, true otherwise.
bool FindDrawnWireEnds(int32_t column, int32_t row, int32_t* firstColumn, int32_t* firstRow, int32_t* lastColumn,
                       int32_t* lastRow);
// 1 when both ends of the wire at the cell carry the same mounting place number (by the
// logical links; without them by a drawn wire when `searchDrawn`, else the cell alone);
// 1 when no wire is found.
int32_t WireEndsInSamePlace(int32_t column, int32_t row, bool searchDrawn);
// A new sign at the cell: with `takeOver` a wire whose equipotential already has signs
// refers to the preferred one's row and adds none. False on success, true after the
// error was shown.
bool CreatePotentialSignAtCell(int32_t column, int32_t row, bool takeOver);
// Many signs made in one go (every wire of a page or of a field): while a run is open on
// this thread, the lookups and the insert of each new sign (its wire's end point, the
// equipotential's signs, the equipotential, the row) run through statements the run
// prepared once and resets after each use, instead of each being taken from the
// connection's cache by its text. A change of the schema is seen as the cache sees it:
// the run prepares its statements again. A run ends before the project database's
// connection is closed; runs may nest (the inner one is used).
class PotentialSignRun {
 public:
  PotentialSignRun();
  ~PotentialSignRun();
  PotentialSignRun(const PotentialSignRun&) = delete;
  PotentialSignRun& operator=(const PotentialSignRun&) = delete;
  struct Statements;

 private:
  std::unique_ptr<Statements> statements_;
  PotentialSignRun* outer_ = nullptr;
};

void DeletePotentialSignAtCell(int32_t column, int32_t row);
// Creates and draws a sign, or runs the edit flow on the cell (`mode` set: the picking
// repeats, the dialog offers to stop it); 1 when the user stopped the picking.
int32_t PlaceOrEditPotentialSign(int32_t column, int32_t row, int32_t mode, bool create);
// 1 when the user cancelled the question.
int32_t RemovePotentialSign(int32_t column, int32_t row, bool noQuestion);
// The row copied to the cell of `page` in the current field; with `newNumber` it waits
// for a number ("C-??"). The new ID, 0 when nothing was copied.
int32_t CopyPotentialToCell(HWND window, int32_t column, int32_t row, int32_t sourceId, int32_t page,
                            bool newNumber);
// After pasted page content: the signs in the rectangle that still stand on a wire get
// rows of their own waiting for a number, the others are dropped.
void CopyPotentialSignsInRect(int32_t firstColumn, int32_t lastRow, int32_t lastColumn, int32_t firstRow);
// After a whole page was copied: every sign gets a row of its own with its number.
void CopyPotentialSignsOfPage(HWND window, int32_t page);
// Lays the sign's text out beside its wire again and stores the codes that changed.
void UpdatePotentialSignLayout(int32_t target, int32_t column, int32_t row);
// Writes the edited record into the row of the cell's sign. False on success or when
// the row is gone, true after the error was shown.
bool UpdatePotentialFromRecord(int32_t id, const logical::PotentialDisplayRecord& record, int32_t column, int32_t row);
// The text the sign shows: its number text with the prefix before or behind it.
bool BuildPotentialDisplayText(const logical::PotentialDisplayRecord& record, char* out, size_t size);

// The switch-off of the copy failure report, for this module run.
bool& PotentialCopyReportOff();

}  // namespace potnumbering
