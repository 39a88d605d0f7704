// The name of a potential sign built from the choices of the sign pages: letters and a
// number of the range for AC, a number for DC, a number or a text for a bus wire, a text
// for a unique sign. An automatic number is the first of the range that no other
// equipotential with the same prefix bears.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "logical/potential.h"
#include "potnumbering/potential_sign_record.h"
#include "potnumbering/potential_tables.h"
#include "win32.h"

namespace potnumbering {

// What the sign pages have chosen: the sub-group (its range F .. F + IDELTA), the
// alphabetic part (its NAME goes in front of an AC number) and the signs of that
// sub-group the automatic number is compared with.
struct PotentialNamingState {
  Potencial_SubGroup subGroup;
  Potencial_Alphabetic alphabetic;
  std::vector<logical::Potencial> signs;
  // One pair of flags per entry of the number list (entry 0 the automatic one): a sign
  // bears the number as chosen, a sign bears it as numbered automatically.
  std::vector<std::pair<bool, bool>> markers;
};
PotentialNamingState& PotentialNaming();

// Whether a sign competes with the record for a name: both without prefix, or both with
// it on the same side and from the same field or the same own text.
bool PrefixMatches(const logical::Potencial& sign, const logical::PotentialDisplayRecord& record);
void BuildPotentialNames(logical::PotentialDisplayRecord& record);
// The comparison list of the sub-group (and of the alphabetic part from 1 on), by NAME.
void SubGroupPotentialsLoad(HWND window, int32_t subGroup, int32_t alphabetic);

// The number combo box 105 of the AC or DC page with its markers (the AC page also shows
// the name of the chosen number in 106), its entry of the record's number selected.
constexpr int32_t kNumberCombo = 105, kNumberPreview = 106;
void AcNumberComboFill(HWND page, const logical::PotentialDisplayRecord& record);
void DcNumberComboFill(HWND page, const logical::PotentialDisplayRecord& record);
// The text of an entry of the number list: the AC index, the DC number, "*" automatic.
std::string NumberComboItemText(int32_t mainGroup, LPARAM itemData);
void NumberComboDrawItem(const DRAWITEMSTRUCT* item, const logical::PotentialDisplayRecord& record);
void NumberMarkerDraw(HDC dc, int32_t top, int32_t bottom, COLORREF colour, int32_t x);

}  // namespace potnumbering
