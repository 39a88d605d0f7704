// The four pages of the sign dialog, one per main group: AC (group, sub-group, letters,
// number), DC (group, sub-group, number), bus wire (its name or number, read only) and
// unique (a free text with its remembered list). Opening a page makes its main group the
// sign's; every choice rebuilds the name and the preview.
// The pages are "PotencialSignSet_A" to "_D".
#pragma once

#include <cstdint>
#include <vector>

#include "potnumbering/potential_sign_record.h"
#include "potnumbering/potential_tables.h"
#include "win32.h"

namespace potnumbering {

// The scheme lists of the page shown, read ordered by SEQ.
struct SignPageLists {
  std::vector<Potencial_Group> groups;
  std::vector<Potencial_SubGroup> subGroups;
  std::vector<Potencial_Alphabetic> alphabetics;
};
SignPageLists& SignLists();
void SignListsClear();

constexpr int32_t kGroupCombo = 100, kAlphabeticCombo = 101, kSubGroupCombo = 103, kSubGroupLabel = 104;
constexpr int32_t kSignPotentialsUnused = 32120, kSignOptionsFrame = 10307;

// The list loads of the pages, each replacing its list; false after the failure was
// shown (the list keeps what it held).
bool SignGroupsLoad(HWND window, int32_t mainGroup);
bool SignSubGroupsLoad(HWND window, int32_t group);
bool SignAlphabeticsLoad(HWND window, int32_t group);
// The current sub-group or alphabetic part of the name rule by ID (cleared when none).
bool SignSubGroupLoad(HWND window, int32_t id);
bool SignAlphabeticLoad(HWND window, int32_t id);

// The number index after a new sub-group: kept inside the range, 1 for a one-number one.
int32_t NumberIndexAdjust(int32_t index, int32_t span);
// The label of the AC sub-group box: plan signs for group 1, voltages for the others.
const char* SubGroupLabelText(int32_t acGroup);

// The page's choice of a list by ID (the first entry when none has it).
void AcGroupComboFill(HWND page, const logical::PotentialDisplayRecord& record);
void SubGroupComboFill(HWND page, const logical::PotentialDisplayRecord& record);
void AlphabeticComboFill(HWND page, const logical::PotentialDisplayRecord& record);
void DcGroupComboFill(HWND page, const logical::PotentialDisplayRecord& record);
void DcSubGroupComboFill(HWND page, const logical::PotentialDisplayRecord& record);

// The choices of the pages on the record; each true when it changed something (the
// caller refreshes then).
bool AcGroupChoose(HWND page, logical::PotentialDisplayRecord& record, int32_t groupId);
bool AcSubGroupChoose(HWND page, logical::PotentialDisplayRecord& record, int32_t subGroupId);
bool AcAlphabeticChoose(HWND page, logical::PotentialDisplayRecord& record, int32_t alphabeticId);
bool DcGroupChoose(HWND page, logical::PotentialDisplayRecord& record, int32_t groupId);
bool DcSubGroupChoose(HWND page, logical::PotentialDisplayRecord& record, int32_t subGroupId);

INT_PTR CALLBACK AcSignPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DcSignPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BusWireSignPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK UniqueSignPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace potnumbering
