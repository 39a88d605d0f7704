// The terminal modify operation: everything a logical terminal's cell (and the partner
// cell of a two-cell terminal) holds, loaded for the modify dialog and written back
// field by field where it changed; command 10109 that runs it on a picked cell.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "raster/wires/cell_records.h"
#include "win32.h"

constexpr int32_t kTerminalNameType = 32001;
constexpr int32_t kTerminalNameChars = 73;

// A value as loaded and as the dialog left it.
template <class T>
struct Edited {
  T loaded{};
  T edited{};
  bool Changed() const { return !(loaded == edited); }
  void Load(T value) { loaded = edited = value; }
};

struct TerminalLabel {
  char text[5] = {};
  bool operator==(const TerminalLabel& other) const;
};
struct TerminalName {
  char text[kTerminalNameChars] = {};
  bool operator==(const TerminalName& other) const;
};

// The pictures of one edit: the orientations of a two-cell terminal (plain, with the
// letter doubled, with the pairing off; horizontal then vertical, normal then reversed),
// loaded only with a partner, and the two link swap marks.
enum TerminalOrientationPicture {
  kLogTerminalHorN, kLogTerminalHorR, kLogTerminalVerN, kLogTerminalVerR,
  kLogTerminalHorNn, kLogTerminalHorRr, kLogTerminalVerNn, kLogTerminalVerRr,
  kLogTerminalHorNh, kLogTerminalHorRh, kLogTerminalVerNh, kLogTerminalVerRh,
  kTerminalOrientationPictures
};
enum TerminalShiftPicture { kIsShift, kNoShift, kTerminalShiftPictures };

struct TerminalEditState {
  int32_t column = 0, row = 0;
  int32_t partnerColumn = 0, partnerRow = 0;
  bool partner = false;
  Edited<bool> pairing;
  bool firstCell = false;
  bool partnerTurned = false;
  Edited<bool> partnerReversed;
  Edited<bool> pairFlag;
  int32_t partnerS1Mark = 2, partnerS2Mark = 2;
  Edited<int32_t> typeCode;
  Edited<int32_t> stripIndex;
  bool stripChoice = false;
  int32_t placeIndex = 0;
  Edited<int32_t> number;
  int32_t stripStart = 0, shownNumber = 0;
  Edited<bool> planSign;
  Edited<bool> priority;
  bool fixed = false;
  int32_t r1 = 0, s1 = 0, r2 = 0, s2 = 0;
  Edited<int32_t> s1Mark, s2Mark;  // 2 no rail
  bool levelOneEditable = true, levelTwoEditable = true;
  Edited<int32_t> signOrientation, signPosition;
  Edited<int32_t> level, state;
  Edited<TerminalLabel> label;
  int32_t labelNumber = 0;
  Edited<TerminalName> name;
  double nameDx = 0, nameDy = 0;
  int32_t nameLayer = 0;
  TextAttrib nameAttrib{};
  bool nameAttribChanged = false;
  bool shortSwapChosen = false, railSwapChosen = false;
  bool shortMaySwap = false, railMaySwap = false;
  HBITMAP orientationPictures[kTerminalOrientationPictures] = {};
  HBITMAP shiftPictures[kTerminalShiftPictures] = {};
};
TerminalEditState& CurrentTerminalEdit();
// The name confirmed last; it lasts across calls.
TerminalName& LastConfirmedTerminalName();

// Fills the edit state from the terminal at the cell; false when it holds none.
bool TerminalEditLoad(int32_t column, int32_t row, int32_t highlight);
// The OK path: writes what changed; false when nothing had changed (nothing written).
bool TerminalModifyWriteBack();
// The Cancel path: the preview of a reversal and of the link swaps undone.
void TerminalModifyCancel();

int32_t LogicalTerminalModify(int32_t column, int32_t row, int32_t highlight);
void TerminalModifyCommandStart();
int32_t TerminalModifyStep();
void SetTerminalState(int32_t column, int32_t row, int32_t state);


// Tests answer the modify dialog through this hook (null: the dialog itself).
using TerminalModifyDialogHook = int32_t (*)(HWND owner);
TerminalModifyDialogHook& TerminalModifyDialog();
