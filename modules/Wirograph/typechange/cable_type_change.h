// The type change of every cable of the cable list editor's table that has the current
// cable's catalogue type: the list of those cables, the check of which of them the new
// type can take, and the new type written into the marked ones.
// The editor's type change button opens its dialog "AllCableTypeModificBox"
// (cable_type_change_dialog.cpp); the new type is picked through the catalogue picker
// (catalogue_select_call.h).
#pragma once

#include <cstdint>
#include <string>

#include "stores/cable_file.h"
#include "typechange/type_change_model.h"
#include "win32.h"

struct ListControlDesc;

namespace circuit {

// Refusal bits of CableTypeChangeEvaluate (in the entries' state while evaluating).
constexpr uint8_t kCableRefusedCores = 4;
constexpr uint8_t kCableRefusedOptical = 8;

// The From side taken from a cable record.
void CableSideFromRecord(const modulekit::CableRecord& cable, CableTypeChangeSide& side);
// Fills the cable change list from the editor's table: every field heading row, and the
// cables of the From side's type id, construction id and manufacturer name.
void CollectCablesOfType();
// The highest used core count of the marked entries (kept in the change state).
int32_t CableMaxUsedCores();

// Which marked cables the To side can take: each entry's state bit 0, the change state's
// check state (1 all, 2 none, 3 some). With `message` it is given the text of the error
// box when the change is refused for some or all cables (empty when none is refused).
int32_t CableTypeChangeEvaluate(std::string* message);
// Writes the To side into every marked, changeable cable of the table (heading rows never).
void CableTypeChangeApply();

// The whole change from the cable list editor, `current` the table's entry of its
// current cable: 2 when there is no such cable, else the dialog's result (IDOK: the
// marked cables took the new type and the pair is kept in the project's change table).
int32_t AllCableTypeChange(HWND owner, int32_t current);
// The texts of the columns of a cable row of the change list (column 0, the mark, and
// column 16, the optical mark, are drawn); `cells` holds 18 texts.
void CableChangeRowTexts(const CableChangeEntry& entry, std::string* cells);
// The same over the table's entry CableCurrentIndex().
int32_t CableTypeChangeDlg(HWND owner);
int32_t& CableCurrentIndex();

// The dialog's procedures, its row mark and the new type's core list (rows "%i." with
// the core names of the To side).
INT_PTR CALLBACK CableDataListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK CableCoresDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void ChangeStatusIconDraw(const DRAWITEMSTRUCT* item);
// A change list row's background and text colour (selected and focused rows in theirs).
void ChangeRowBackground(const DRAWITEMSTRUCT* item, COLORREF back, COLORREF fore);
// The marking menu of a change list at the cursor: the command chosen, 0 none.
constexpr int32_t kChangeMenuMark = 1614;
constexpr int32_t kChangeMenuUnmark = 1615;
constexpr int32_t kChangeMenuMarkAll = 1690 + 0x10000;  // 1690 is also the From type text
int32_t ChangeListMarkMenu(HWND dialog, bool allMarked, bool selectedUnmarked, bool selectedMarked);
void ListMarkBitmapDraw(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, bool ticked);
void CoreNameListFill(HWND list, ListControlDesc* record, int32_t count, int32_t currentRow);

}  // namespace circuit
