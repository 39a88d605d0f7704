// The project clean-up dialog "ProjectClearBox" (documentation command 32104): the
// inventory collected on a worker, shown in one of three views, the user's marks and
// kinds, the confirmation "QuestionForBarBox" and the run on a second worker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "docoutput/project_inventory.h"
#include "win32.h"

namespace docoutput {

// The view bits of the settings word: all files, files no rule names, files the next
// run deletes.
constexpr int32_t kClearViewAll = 0x001, kClearViewNoPlanParts = 0x002, kClearViewDelete = 0x004;

// Whether the list of the view shows the entry under the settings.
bool ProjectClearViewShows(const ProjectFileEntry& entry, int32_t view, int32_t settings);
// The cell of the bitmap "Select" that stands for the entry's state.
int32_t ProjectClearStateCell(const ProjectFileEntry& entry, int32_t settings);
// A row's text and background: selected, focused, the empty list's row (no entry), a
// failed entry, else by the entry's state on the window colour.
void ProjectClearRowColours(const ProjectFileEntry* entry, UINT itemState, COLORREF* text, COLORREF* back);
// One owner-drawn row of the file list: the state's icon cell of the "Select" strip, the
// field, the file, its description, date and size, each fitted into its column; no
// entry draws the empty list's row.
void ProjectClearRowDraw(const DRAWITEMSTRUCT* item, HBITMAP select, const ProjectFileEntry* entry, int32_t settings,
                         const int32_t* widths, int32_t columns);
// The field column: "<Root>", "<" data-list word ">", "<Project>", "<%i.%s>" with the
// field word, "<???>" for a value no field has.
void ProjectClearFieldText(int32_t field, const char* dataListWord, const char* fieldWord, char* out,
                           size_t size);
// The lines of the confirmation: the totals, the warnings of the settings that delete
// more than list files, and where the files go.
void ProjectClearQuestionText(const InventoryCounters& counters, int32_t settings, char* out, size_t size);

// One row of the painted confirmation, top to bottom: an icon at the left (a name of the
// module's icons, or none), a text in its colour, and the byte and count columns (-1
// leaves a column empty); a rule is a line across the box.
struct ClearQuestionRow {
  const char* icon = nullptr;
  std::string text;
  COLORREF colour = 0;
  int64_t bytes = -1, count = -1;
  bool rule = false;
  bool header = false;   // the columns' titles in place of the numbers
};
std::vector<ClearQuestionRow> ClearQuestionRows(const InventoryCounters& counters, int32_t settings);

// The collection's worker, started once the dialog is first drawn: the inventory of the
// project folder, then the dialog told that it ended.
DWORD WINAPI ProjectInventoryThread(LPVOID);
// The clean-up run's worker: the deletion, the empty folders, the page indexes and the
// compression, then the dialog told that it ended.
DWORD WINAPI ProjectClearThread(LPVOID);
// The run's result: its icon redrawn (when the icon control draws itself) and its text in
// the control.
void ProjectClearResultShow(HWND dialog, int control);

// Command 32104 of the documentation dialog: the modal clean-up; the database manager
// gets its owner window back when it ends.
INT_PTR ProjectClearBoxOpen(HWND owner);

}  // namespace docoutput
