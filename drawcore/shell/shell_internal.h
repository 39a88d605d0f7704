// State of the graphic system shell shared by its units (not exported).
#pragma once

#include <cstdint>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "symbol_table.h"
#include "toolbar_state.h"
#include "tarvo_export.h"
#include "win32.h"

namespace drawshell {


// Fixed global memory, zeroed and locked; on failure the box of string 36 with the
// allocation or lock tag and null (a block whose lock failed is freed again).
uint8_t* MemoryBlockAlloc(int32_t bytes, const char* allocTag, const char* lockTag,
                          HGLOBAL* handle);
void MemoryBlockFree(HGLOBAL* handle);

// Set once GetSystemData has run: from then on the window procedure clears the
// module-ended flag at every message.
bool SystemDataReady();

// The hidden font-set dialog goes with the main window (WM_DESTROY).
void FontSetDialogDestroy();

// The size of the record buffer taken at start-up (the characteristic buffer's size).
int32_t RecordBufferSize();

// Start-up and shutdown steps of the state files, the symbol table and the root icons.
void UserStateStartRead();
void UserStateFinalWrite();
void RootIconScreenFit();
void RootIconButtonsCreate();

}  // namespace drawshell

namespace drawshell {
// The font slots of the attribute rows' font-text cells (font 0 the text's, 1 and 2
// the target languages'), kept by the attribute list fillers.
int32_t* AttribRowFonts();
}  // namespace drawshell
