// The IEC 61850 device type classes of the station-bus model, offered in the IEC variant
// of the extended characteristics dialog.
#pragma once

#include <cstdint>

#include "win32.h"

namespace catpicker {

// Fills a combo with the IEC 61850 type classes and selects the class of the catalogue
// device. Until the station-bus model's classes are part of the installation the combo
// offers none and stays disabled.
inline void IecTypeClassComboFill(HWND dialog, int32_t comboId, int32_t, int32_t, int32_t) {
  SendDlgItemMessageA(dialog, comboId, CB_RESETCONTENT, 0, 0);
  EnableWindow(GetDlgItem(dialog, comboId), FALSE);
}

}  // namespace catpicker
