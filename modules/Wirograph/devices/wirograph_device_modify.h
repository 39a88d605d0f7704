// The accept path of the device modify dialog: what the dialog edited in the device
// editing state goes into the device record and the picked part, field by field, so that
// only a field that differs (or a part value whose force flag is set) marks the record or
// a part segment as changed; then only the flagged segments are written.
// The parts that a type change moved are renumbered on the pages.
#pragma once

#include <cstdint>

namespace circuit {

// Fills the edit fields of the device editing state from its device record and from its
// picked part (`DeviceEdit().part` and `partKind`), as the dialog shows them when it opens.
// The part's layout bytes go to labelLayout[0] (a box part's +13), [1] (a symbol part's
// +2508, a box part's +122) and [2] (+64, +12).
void DeviceModifyFieldsLoad();
// Puts the edited values of the device editing state into its device record and its
// picked part (`DeviceEdit().part`, a symbol or a box part by `partKind`; none when it is
// negative) and sets the change flags and the part's change mark. `savedLayoutByte` is the
// record's byte +14268 as it was when the dialog opened.
void DeviceModifyApply(uint8_t savedLayoutByte);
// DeviceModifyApply, then the transient placed marks cleared and what changed written to
// the field unit. 0 written or nothing to write; 1 a write error.
int32_t DeviceModifyAccept(int32_t unit, uint8_t savedLayoutByte);

}  // namespace circuit
