// The base's own menu, toolbar and key commands: the dispatcher that the main window
// procedure calls through the host record for every WM_COMMAND, and the two clear
// questions (the whole drawing, one layer) that it and the layer dialogs use.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

// The last command id when nothing can be repeated.
#define BASE_NO_LAST_COMMAND 105

// One command: the id is the low word of wParam. The sub-system has the first word.
TARVO_EXPORT void BaseCommandDispatch(WPARAM wParam, LPARAM lParam);
// Command 340: question 47 with the drawing's name; on yes every layer is cleared and
// the window redrawn.
TARVO_EXPORT void DrawingClearAsk(void);
// Question 46 over the window with the name of the layer (1..255); 0 when the layer
// was cleared and the window redrawn, 1 when the user refused.
TARVO_EXPORT int32_t LayerClearAsk(HWND owner, int32_t layer);

namespace drawshell {

// The base command that a root icon button stands for; any other id unchanged.
int32_t RootButtonCommand(int32_t id);

// Commands 650 and 651 switch the line drawing mode of a running line command: they
// act on the host's command flags (bits 0x200, 0x400, 0x800; 0x1 and 0x4 follow the
// mode), the drawing mode word (bits 0x2, 0x4) and the running command's parameter
// (bits 0x1, 0x2).
struct LineDrawMode {
  int32_t commandFlags;
  int32_t modeWord;
  int32_t parameter;
};
void LineDrawModeSwitch(int32_t id, LineDrawMode& mode);

}  // namespace drawshell
