// The status of the sign being edited, as the sign dialog shows it before it is
// confirmed: new, derived or existing, the text the sign will show, and an icon telling
// whether the name agrees with its equipotential and with the rest of the project.
#pragma once

#include <cstdint>
#include <vector>

#include "logical/potential.h"
#include "potnumbering/potential_sign_record.h"
#include "win32.h"

namespace potnumbering {

// What the sign editing flow keeps beside the edited record: the record as it was
// read, the signs of its equipotential and how the sign came about.
enum SignOrigin : int32_t { kSignNew = 1, kSignDerived = 2, kSignExisting = 3 };
struct SignEditFlowState {
  logical::PotentialDisplayRecord saved{};
  std::vector<logical::Potencial> equalSigns;
  int32_t origin = 0;
  // The picked cell, the sign standing there (0 none) and the wire's equipotential.
  int32_t column = 0, row = 0;
  int32_t cellSignId = 0;
  int32_t equalId = 0;
  // The picking goes on after the dialog (its button 7 shown).
  bool repeat = false;
  // A sign was confirmed in this module run: a free wire is offered the last choice.
  bool shownBefore = false;
  // The save check's answer: the chosen signs of the equipotential take the new sign.
  bool takeChoice = false;
};
SignEditFlowState& SignEditFlow();

enum SignStatusKind : int32_t { kStatusOk = 1, kStatusWarning = 2, kStatusConflict = 3, kStatusUnchecked = 4 };
constexpr int32_t kSignStatusText = 10214, kSignDisplayText = 10209, kSignStatusIcon = 10304;

// The indicator of the record: its kind, and whether confirming is allowed.
SignStatusKind SignStatusOf(HWND owner, const logical::PotentialDisplayRecord& record, const SignEditFlowState& flow,
                            bool* okEnabled);
// The status line: "Új", "Új ---> Származtatott!", "Meglévő" or "-".
void SignStatusText(int32_t origin, char* out, size_t size);
// Recomputes (or with `keep` only shows again) the indicator of the edited sign in the
// sign dialog.
void RefreshSignStatus(HWND dialog, bool keep);
void DrawSignStatusIcon(HWND dialog, int32_t kind);

}  // namespace potnumbering
