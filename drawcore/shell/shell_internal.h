// State of the graphic system shell shared by its units (not exported).
#pragma once

#include <cstdint>

#include "../base/base.h"
#include "../base/base_messages.h"
#include "../base/context.h"
#include "../base/memory_blocks.h"
#include "symbol_table.h"
#include "toolbar_state.h"
#include "tarvo_export.h"
#include "win32.h"

namespace drawshell {


// Set once GetSystemData has run: from then on the window procedure clears the
// module-ended flag at every message.
bool SystemDataReady();

// The hidden font-set dialog goes with the main window (WM_DESTROY).
void FontSetDialogDestroy();

// Start-up and shutdown steps of the state files, the symbol table and the root icons
// (the user state and the root icons are the bottom layer's).
using drawbase::RootIconButtonsCreate;
using drawbase::RootIconScreenFit;
using drawbase::UserStateFinalWrite;
using drawbase::UserStateStartRead;

// The start went on with an empty drawing, whose sheet it fitted into the window as it
// was then; taking the mark clears it.
bool EmptyStartSheetTake();
}  // namespace drawshell

namespace drawshell {
// The font slots of the attribute rows' font-text cells (font 0 the text's, 1 and 2
// the target languages'), kept by the attribute list fillers.
int32_t* AttribRowFonts();
}  // namespace drawshell
