// The strip editor's edits of one row of a strip, each over the strip it is given (its
// rows and accessory record) and callable without a window: a part end, a separator or
// an empty part put in or taken out, the separator fitted onto a terminal switched. A
// separator and a fitted separator take their item from the row's maker catalogue. None
// shows anything or beeps: the outcome says what the editor tells the user.
#pragma once

#include <cstdint>

#include "terminalcatalogue/strip_check.h"
#include "terminalcatalogue/strip_list_model.h"

namespace terminalcatalogue {

// A row of the kind at `row` is removed (a part end, separator or empty part together
// with an end bracket right behind it, one right in front of it and the end plate in
// front of that bracket), else a new one is put in front of the row (`before`) or
// behind it, where its neighbours allow. The strip is renumbered after a change.
StripEditOutcome StripPartEndToggle(StripUnderCheck& strip, int32_t row, bool before);
// A new separator takes the separator of the terminal before it from the catalogue:
// kDoneWithoutItem when it has none, kNotItemList (the row stays in, without an item)
// when the catalogue's list is of another kind.
StripEditOutcome StripSeparatorToggle(StripUnderCheck& strip, int32_t row, bool before);
// A new empty part is `width` wide.
StripEditOutcome StripEmptyPartToggle(StripUnderCheck& strip, int32_t row, bool before, double width);
// The fitted separator (accessory slot 3) of terminal `row` taken off when it has one,
// else put on with the catalogue's item (kDoneWithoutItem when there is none), unless
// the row before continues into the terminal.
StripEditOutcome StripFittedSeparatorSwitch(StripUnderCheck& strip, int32_t row);

}  // namespace terminalcatalogue
