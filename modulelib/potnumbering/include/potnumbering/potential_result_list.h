// The owner-drawn lists of placed signs (the search, the existing-sign list, the save
// check): one row per entry of the result list, painted from the entry, and the jump
// to the chosen sign on its page.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "potnumbering/potential_sign_record.h"
#include "win32.h"

namespace potnumbering {

constexpr int32_t kPotentialListControl = 1652;
constexpr int32_t kPotentialShowButton = 10414;
// STATE bits of a listed sign: 0x08 differs from its equipotential, 0x10 (in memory
// only) the record's own sign, 0x20 / 0x40 / 0x100 the pictures of the save check.
constexpr int32_t kListedDiffers = 0x08, kListedOwn = 0x10;

// The search dialog's list: five columns from the module's string 1115 on.
ListControlDesc& PotentialSearchListRecord();

// The result list into the list view, without the signs whose prefix does not match the
// record unless `showAll`; the record's own sign selected.
void FillPotentialList(HWND list, ListControlDesc* record, logical::PotentialDisplayRecord sign, bool showAll);
void PotentialListDrawItem(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, bool iconColumn);
// The texts of a row's columns as the painter writes them (sign, equipotential, kind,
// field, page and grid reference).
void PotentialRowTexts(int32_t index, char texts[5][64]);

bool PotentialJumpValid();
// The sign at `index` of the search list becomes the jump target (OK and show enabled),
// or the target is cleared.
void PotentialListSelect(HWND dialog, intptr_t index);
int32_t PotentialListTargetSet(int32_t index, const ListControlDesc* record);
void PotentialSearchTargetClear(HWND dialog);
void PotentialListDoubleClick(HWND dialog);
void PotentialListPopupMenu(HWND dialog);
// The jump target on the drawing: its field or page made current, its cell marked.
void PotentialTargetShow();

// The frame the list dialogs of signs share: the list's default widths kept at the first
// opening for the restore entry (1006) of the system menu, the columns, and the fill that
// waits until the dialog was moved, sized and painted once.
struct PotentialListDialogFrame {
  HWND list = nullptr;
  int32_t defaults[LIST_CONTROL_MAX_COLUMNS] = {};
  bool defaultsTaken = false;
  int32_t shownBits = 0;
};
HWND PotentialListDialogInit(HWND dialog, ListControlDesc* record, PotentialListDialogFrame& frame);
// The restore entry, help (2082 and F1) and the widths written at WM_DESTROY; true when
// the message needs nothing more.
bool PotentialListDialogMessage(HWND dialog, ListControlDesc* record, PotentialListDialogFrame& frame,
                                int32_t helpTopic, UINT message, WPARAM wParam);
// True once, at the message that completes the first move, size and paint.
bool PotentialListShownFirst(PotentialListDialogFrame& frame, UINT message);

}  // namespace potnumbering
