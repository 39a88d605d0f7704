// The check of a confirmed sign against the other signs of its equipotential: the ones
// that would then differ are listed in "PotencialSignSave", where the user chooses which
// of them take the new sign too. The check only marks them (STATE 0x100 of the
// equipotential's signs); the editing flow writes them.
#pragma once

#include <cstdint>
#include <vector>

#include "list_control.h"
#include "logical/potential.h"
#include "potnumbering/potential_sign_record.h"
#include "potnumbering/sign_status.h"
#include "win32.h"

namespace potnumbering {

// The comparison status each entry of the save list carries in its STATE.
enum SaveStatus : int32_t { kSaveEdited = 0x20, kSaveSame = 0x40, kSaveUnchosen = 0x80, kSaveChosen = 0x100 };

std::vector<logical::Potencial>& PotentialSaveList();
ListControlDesc& PotentialSaveListRecord();

// The save list of the record against the flow's equipotential signs; true when some
// sign would differ.
bool SaveListBuild(const logical::PotentialDisplayRecord& record, const SignEditFlowState& flow);
// The check of the edited sign: 1 when the sign dialog stays open, 0 when it closes.
int32_t SavePotentialSigns(HWND window);
INT_PTR CALLBACK PotentialSignSaveDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Whether the entry's status may be chosen or unchosen, and the change (true when it
// changed).
bool SaveEntryChangeable(const logical::Potencial& entry);
bool SaveEntryChoose(logical::Potencial& entry, bool chosen);
// Toggles the focused row and updates OK.
void SaveListFocusRedraw(HWND window);

}  // namespace potnumbering
