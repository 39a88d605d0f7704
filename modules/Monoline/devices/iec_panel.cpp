// The IEC 61850 panel of the single-line device dialogs.
#include "devices/iec_panel.h"

#include "editing/device_utility_edit.h"
#include "plans/place_dialogs.h"
#include "stores/designations.h"
#include "stores/places.h"
#include "base/variants.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kPhaseBoxes[4] = {32111, 32112, 32113, 32114};
constexpr uint16_t kPhaseBits[4] = {1, 2, 4, kPhaseAll};
constexpr int kSecondPlaceButton = 32122, kSecondPlaceText = 32121;
constexpr int kThirdPlaceButton = 32125, kThirdPlaceText = 32124;
constexpr uint16_t kSinglePhases = 1 | 2 | 4;

// What the last new device was given: the defaults new devices take, which the entry
// keeps at OK; no phase given yet is all phases.
SingleLineUtilityDefaults& Given() {
  SingleLineUtilityDefaults& given = SingleLineUtilityDefault();
  if (given.phases == 0) given.phases = kPhaseAll;
  return given;
}

void PhasesShow(HWND dialog, uint16_t flags) {
  for (int i = 0; i < 4; ++i) CheckDlgButton(dialog, kPhaseBoxes[i], (flags & kPhaseBits[i]) ? BST_CHECKED : BST_UNCHECKED);
}

void PlaceShow(HWND dialog, int control, int16_t place) {
  char text[128] = "";
  if (place > 0) PlaceFullSignText(1, place, 0, text);
  SetDlgItemTextA(dialog, control, place > 0 ? text : "-");
}

bool NewDevice() { return SingleLineEdit().device == kNewSingleLineDevice; }

}  // namespace

// The side's place chosen in the place selection, from its own place when it has one;
// the module's current place stays as it was.
bool SingleLineSidePlaceChoose(HWND dialog, int16_t& side) {
  PlaceStore& places = Places();
  const int32_t kept = places.currentPlace;
  if (side > 0) places.currentPlace = side;
  const bool chosen = SelectMountingPlaceBox(dialog) != 0;
  if (chosen) side = static_cast<int16_t>(places.currentPlace);
  places.currentPlace = kept;
  return chosen;
}

uint16_t IecPhaseToggle(uint16_t flags, int control) {
  for (int i = 0; i < 3; ++i)
    if (control == kPhaseBoxes[i]) {
      flags ^= kPhaseBits[i];
      if (flags & kSinglePhases)
        flags &= static_cast<uint16_t>(~kPhaseAll);
      else
        flags |= kPhaseAll;
      return flags;
    }
  if (control == kPhaseBoxes[3]) {
    flags ^= kPhaseAll;
    if (flags & kPhaseAll)
      flags &= static_cast<uint16_t>(~kSinglePhases);
    else if (!(flags & kSinglePhases))
      flags |= kSinglePhases;
  }
  return flags;
}

void IecPanelShow(HWND dialog) {
  SingleLineEditState& e = SingleLineEdit();
  if (NewDevice()) {
    const SingleLineUtilityDefaults& given = Given();
    e.phases = given.phases;
    e.secondPlace = given.secondPlace;
    e.thirdPlace = given.thirdPlace;
  }
  PhasesShow(dialog, e.phases);
  PlaceShow(dialog, kSecondPlaceText, e.secondPlace);
  PlaceShow(dialog, kThirdPlaceText, e.thirdPlace);
}

bool IecPanelCommand(HWND dialog, int control, int) {
  SingleLineEditState& e = SingleLineEdit();
  for (int box : kPhaseBoxes)
    if (control == box) {
      e.phases = IecPhaseToggle(e.phases, control);
      PhasesShow(dialog, e.phases);
      if (NewDevice()) Given().phases = e.phases;
      InvalidateRect(GetDlgItem(dialog, 1616), nullptr, FALSE);
      return true;
    }
  if (control == kSecondPlaceButton || control == kThirdPlaceButton) {
    const bool second = control == kSecondPlaceButton;
    int16_t& side = second ? e.secondPlace : e.thirdPlace;
    if (SingleLineSidePlaceChoose(dialog, side)) {
      PlaceShow(dialog, second ? kSecondPlaceText : kThirdPlaceText, side);
      if (NewDevice()) (second ? Given().secondPlace : Given().thirdPlace) = side;
    }
    return true;
  }
  return false;
}
