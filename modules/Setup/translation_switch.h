// The translation switch (button 15009): the graphic base's translation set-up, whose
// result the project keeps in its drawing settings; translated texts need the project's
// uniform font, which the switch turns on with a warning when it is off.
#pragma once

#include "win32.h"

void TranslationSwitch(HWND window);
