// The project manager's features that this version does not have yet. Each shows the
// module's message that the feature is not available and changes nothing; the
// exceptions say what they do instead.
#pragma once

#include "win32.h"

// The conversion of the terminal accessory settings of V9.10 into the manufacturers'
// terminal state files: the settings stay as they are (the shell reads them in their
// V9.10 form) and the system log says so. 0 always.
int ConvertTerminalAccessories();
// Whether the project's own device and single-line symbol databases carry the BELIX
// stamp; none is recognised yet, so the DUNO/TIVAR conversion is not offered.
bool ProjectBelixStamped();
// The DUNO/TIVAR single-line conversion itself; refused (1) with the message.
int UtilityConversionRefused();
// A button whose feature is not available yet.
void FeatureNotAvailable(HWND dialog);
