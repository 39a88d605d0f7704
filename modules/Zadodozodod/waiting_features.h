// The project manager's features that this version does not have yet. Each shows the
// module's message that the feature is not available and changes nothing; the
// exceptions say what they do instead.
#pragma once

#include "win32.h"

// A button whose feature is not available yet.
void FeatureNotAvailable(HWND dialog);
