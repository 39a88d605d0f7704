// The project manager's features that this version does not have yet. Each shows the
// module's message that the feature is not available and changes nothing; the
// exceptions say what they do instead.
#pragma once

#include "win32.h"

// Whether the project's own device and single-line symbol databases carry the BELIX
// stamp; none is recognised yet, so the DUNO/TIVAR conversion is not offered.
bool ProjectBelixStamped();
// The DUNO/TIVAR single-line conversion itself; refused (1) with the message.
int UtilityConversionRefused();
// A button whose feature is not available yet.
void FeatureNotAvailable(HWND dialog);
