// The system's standard pictures, 32 pixels square: what a message box shows beside its
// text and what the system icons (IDI_*) draw, so both look alike.
#pragma once

#include "win32.h"

namespace platform::user {

enum class StandardIcon { kNone, kApplication, kStop, kQuestion, kWarning, kInformation };

inline constexpr int kStandardIconSize = 32;

// The picture a message box type's icon flag asks for (kNone without one).
StandardIcon StandardIconOfBox(UINT type);
// The picture of a system icon's number (IDI_*; kNone for one without a picture).
StandardIcon StandardIconOfSystem(uintptr_t id);
// Draws the picture with its top left corner at (x, y); nothing for kNone.
void StandardIconPaint(HDC dc, int x, int y, StandardIcon icon);

}  // namespace platform::user
