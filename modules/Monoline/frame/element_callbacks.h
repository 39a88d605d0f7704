// What the graphic base asks the single-line module about the elements on its page:
// the element event callback (double-click, floating-menu command, tool window,
// tooltip, command start), the right-click menu of the selection and the delete hook
// of the element commands. The module's own elements are bus wire lines (polylines of
// graphic types 14001-14255, one per bus wire slot), single-line devices (groups bound
// to a device) and unbound single-line symbols; everything else is left to the graphic
// base and the electrical shell.
#pragma once

#include <cstdint>

#include "win32.h"

// The element event callback, installed as the host's application hook.
int32_t SingleLineElementEvent(int32_t event, intptr_t first, intptr_t second, intptr_t value);
// The element commands' delete of a single-line device: 1 deleted, 2 the command ended,
// 0 not the module's element.
int32_t SingleLineElementDeleteHook(int32_t event, int32_t recordType);
// The right-click menu: 0 left to the electrical shell, 1 the selection is not the
// module's, 2 entries added.
int32_t SingleLineFloatingMenu(HMENU popup);

// -1 handled and changed, 1 handled without change or refused, 0 not handled.
int32_t SingleLineElementDoubleClick(uint8_t recordType, int32_t address);
int32_t SingleLineElementMenuCommand(int32_t command, int32_t selected);

// Registers the three hooks in the host record while the module runs.
void SingleLineElementHooksInstall();
