// What the modify command of placed Boolean elements keeps while it runs: the element as
// read, the working copy its dialog pages edit, the graphic block as read (the OK rule's
// yardstick), where the element stands, the device texts as first shown (the pages'
// change marks), the link request of the in-board page, the state of a link partner
// pick, and another field's device database while it stands in for the current one.
#pragma once

#include <cstdint>

#include "boolean/boolean_blocks.h"
#include "boolean/field_devices.h"
#include "win32.h"

// The link request bits (the page-connect flags word): 4 the partner lies in the current
// field, 8 in another; 0x20 asks OK/Cancel instead of Yes/No/Cancel; 0x40 no restart.
constexpr int32_t kLinkHere = 0x4, kLinkOtherField = 0x8, kLinkOkCancel = 0x20, kLinkNoRestart = 0x40;

// The designation and terminal texts of the bound device as the dialog first showed them.
struct BooleanDeviceTexts {
  char Function[31] = "";
  char Type[37] = "";
  char PlanSign[17] = "";
  char Place[34] = "";
  char TerminalName[9] = "";
  char TerminalDescription[32] = "";
};

struct BooleanModifyWork {
  BooleanElementRecord read{};     // the current record, the values as read
  BooleanElementRecord work{};     // the working copy
  GraphicBlock savedGraphic{};     // the graphic block as read
  BooleanElementPlacement placement{};
  int32_t address = 0;             // the group-start record of the element
  bool copy = false;               // a pasted copy ("Boolean-Copyd")
  BooleanDeviceTexts device{};
  // The GOOSE address as the project database holds it now (the GOOSE page's marks).
  GooseBlock project{};
  bool projectLoaded = false;
  int32_t linkFlags = 0;
  // The link partner pick: the home field and page, the partner's field and page.
  int32_t homeField = 0, homePage = 0, partnerField = 0, partnerPage = 0;
  char homePlanNumber[25] = "";
  char partnerPlanNumber[25] = "";
  HWND frame = nullptr;            // the property dialog, for the pages' OK rule
  int32_t inOutTab = 0;            // the last tab of the in/out dialog
  int32_t gateTab = 0;             // the last tab of the gate and box dialog
};
BooleanModifyWork& BooleanModify();


// A fixed text field compared and copied as the pages do: zero-filled first.
template <size_t N>
bool BooleanTextDiffers(const char (&a)[N], const char (&b)[N]) {
  for (size_t i = 0; i < N; ++i) {
    if (a[i] != b[i]) return true;
    if (!a[i]) return false;
  }
  return false;
}
