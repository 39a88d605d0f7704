// The modify drivers of the single-line elements: a device's symbol through the modify
// dialog over its device's record, a plain symbol through the entry dialog.
#pragma once

#include <cstdint>

namespace singleline {

// The identified device symbol modified in "MonolineasModositBox" over its device's
// record (highlighted meanwhile when asked): 0 when nothing was done or the dialog was
// cancelled, else the dialog's result. What changed is written back and the group
// placed again; a symbol exchanged for another stays as a plain symbol.
int32_t ModifyDeviceSymbol(int32_t highlight);
// The identified plain symbol re-entered as a device's element through the entry dialog
// (`mode` its pending flag), replacing the group: 1 when it was replaced, else 0.
int32_t ModifyPlainSingleLineSymbol(int32_t mode);

}  // namespace singleline
