// The station bus's renaming of designation letters: the devices of the current letters
// take the new ones without the logical symbol database, and their placed symbols and
// terminal marks stay as they are.
#pragma once

#include "win32.h"

// Always done (true): nothing here refuses the renaming.
bool DesignationLettersRename(HWND window, const char* letters);
