// The strip editor's edits of one part of a row, as its part popups make them: the row
// itself or one member of its accessory entry (a lamella, a bridge, a busbar, the fitted
// separator, the module) written back from the popup's working copies, a run's member
// written to every row of the run, the module taken out of a working entry, a device's
// state, an empty part's width and the strip's rail. Each goes over the strip it is
// given and shows nothing.
#pragma once

#include <cstdint>

#include "terminalcatalogue/strip_check.h"
#include "terminalcatalogue/strip_list_model.h"
#include "terminalcatalogue/terminal_catalogue.h"

namespace terminalcatalogue {

// What a part popup edits: the row itself (a separator, an end plate or bracket), or one
// member of the row's accessory entry.
enum class StripPart : int32_t { kSeparator, kFitted, kBridge, kLamella, kBusbar, kModule };

// The working copies of a part popup and where they go.
struct StripPartWork {
  StripPart part = StripPart::kSeparator;
  int32_t row = -1;                      // the row the popup is over
  int32_t slot = -1;                     // the member's accessory slot; -1 the row itself
  int32_t firstRow = -1, lastRow = -1;   // a lamella's or a busbar's run
  int32_t partner = -1;                  // the bridge's other terminal
  bool newSpan = false;                  // the run took its length in the popup
  connectionplace::TerminalStripRow workRow{};
  AccessoryPart workEntry[kAccessorySlots] = {};
};

// The working row, or the working entry with its member: a lamella's or a busbar's to
// every row of its run (busbar slot 2 runs by the first busbar code, the others by the
// second), a bridge's to its partner as well, each row keeping its own run marks unless
// the run took a new length. kNoRow for a row the strip does not hold (the working
// entry also when the accessory record cannot hold the row).
StripEditOutcome StripPartWriteBack(StripUnderCheck& strip, const StripPartWork& work);
// The member `slot` of `work` written to the rows [first, last] of the strip: with a new
// length each row's run marks from its own run code (`lamella`: the lamella code, else
// the busbar's), else each row keeps its marks.
void StripRunMemberWrite(StripUnderCheck& strip, const StripPartWork& work, bool lamella,
                         uint8_t connectionplace::TerminalStripRow::*code);
// The module and every other member taken out of a working entry, the module's slot
// marked changed.
void StripModuleRemove(AccessoryPart (&entry)[kAccessorySlots]);

// The device row's state (0..4, the popup's choice) taken, the row marked changed.
StripEditOutcome StripDeviceStateSet(StripUnderCheck& strip, int32_t row, int32_t state);
// The empty part's width taken, the row marked changed and the strip laid out again, so
// that the positions behind it follow.
StripEditOutcome StripEmptyPartWidthSet(StripUnderCheck& strip, int32_t row, double width);
// The rail popup's working head taken whole as the strip's accessory head; kNoRow when
// the strip has no accessory record.
StripEditOutcome StripRailSet(StripUnderCheck& strip, const StripAccessoryHead& rail);

}  // namespace terminalcatalogue
