// Saving the edited cable list: the question dialog with the change summary, the write
// of every changed cable into its field's cable file, the start of the core
// renumbering page walk when core orders changed, and the "CablesSet" settings.
#pragma once

#include <cstdint>

#include "cables/cable_edit_table.h"
#include "win32.h"

namespace circuit {

// How a save ended.
enum CableSaveResult : int32_t { kSaveDone = 0, kSaveStopped = 1, kSaveFailed = 2 };

typedef bool (*CableSaveStopProbe)();
// Reports the cable being written: its shown number and designation.
typedef void (*CableSaveProgress)(int32_t shownNumber, const char* designation);

// Writes every changed cable of the table, field by field in table order. Each field's
// cables go into a copy of its file beside it, which takes the file's place only when the
// whole run of that field was written: a stop or a failed write leaves the field's file
// as it was. The fields written before stay written.
CableSaveResult CableListSaveTable(CableEditTable& table, CableSaveStopProbe stop, CableSaveProgress progress);
// The save of the dialog (Escape stops it) or of the page walk (null: the keep-running
// word stops it).
CableSaveResult CableListSave(HWND dialog);

void CableListSettingsWrite();

// The question dialog of the confirmation ("QuestionForKabelErBox" when core orders
// changed, else "QuestionForBarBox"); 1 save, 2 cancel, 7 back to the list.
INT_PTR CALLBACK CableListQuestionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
int32_t CableListQuestion(HWND owner, bool coreOrders);

// The core renumbering page walk of the cable list, which saves at its end.
void CableListCoreWalkStart();

}  // namespace circuit
