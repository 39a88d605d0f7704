// Toolbar state of the running command (pressed, enabled, disabled through the
// callbacks the sub-system library puts into the host record), the root icon buttons
// and root push buttons of the main window, and the counted wait cursor.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

#define ROOT_ICON_COUNT 57
#define ROOT_ICON_FIRST_ID 29201

// One button of the root icon palette (host record field RootIconTable).
struct RootIconEntry {
  const char* IconName;     // icon of the base resource library
  int32_t ButtonId;         // 29201 + index, the WM_COMMAND id of a click
  int32_t CommandId;        // the base command of the same function
  HICON Icon;
  HWND Button;
  int32_t X;
  int32_t Y;
  uint8_t Greyable;
  uint8_t Greyed;
  uint8_t Pressed;
};

TARVO_EXPORT int32_t PressedToolBar(int32_t commandId);
TARVO_EXPORT int32_t EnabledToolBarAll(void);
TARVO_EXPORT int32_t EnabledToolBarExact(int32_t commandId);
TARVO_EXPORT int32_t SetEnabledToolBar(int32_t commandId);
TARVO_EXPORT int32_t DisabledToolBar(int32_t a, int32_t b);
TARVO_EXPORT void ToolBarsCommandCall(void);
TARVO_EXPORT void ToolBarsMovedCall(void);
TARVO_EXPORT void EnableIcon(int32_t grey);
TARVO_EXPORT void RootIconDrawItem(int32_t controlId, const DRAWITEMSTRUCT* item);
TARVO_EXPORT void RootIconFrameDraw(HDC dc, int32_t hatch, int32_t pressed, int32_t index);
TARVO_EXPORT void RootIconPress(int32_t commandId);
TARVO_EXPORT void RootIconRelease(int32_t commandId);
TARVO_EXPORT void RootIconsReleaseAll(void);
TARVO_EXPORT int32_t RootIconGroupShown(int32_t index);
TARVO_EXPORT int32_t RootIconGroupEnd(int32_t count);
TARVO_EXPORT HWND CreateTarvoRootButtonS(void);
TARVO_EXPORT void CloseTarvoRootButtonS(void);
TARVO_EXPORT int32_t HourGlassOn(void);
TARVO_EXPORT int32_t HourGlassOff(void);
// The cursor of rubber-band input; with show set it is set and the previous returned.
TARVO_EXPORT HCURSOR SetRubberCoursor(int32_t show);
// The base string in the base message box with the stop icon under caption string 308.
TARVO_EXPORT void BaseErrorBox(int32_t id);
// The application hook of the host record, 0 when none is set.
TARVO_EXPORT intptr_t CallApplicationHook(int32_t operation, intptr_t a, intptr_t b, intptr_t c);
TARVO_EXPORT void PageToolHookCall(int32_t code, void* data);
