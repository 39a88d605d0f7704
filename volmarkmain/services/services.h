// The shell's small services that every feature calls: the system error, the
// electrical text block, the resource libraries and the tooltip settings.
#pragma once

#include <cstdint>

#include "win32.h"

struct ToolTipList;

namespace volmark {

// A system error: with a window first the box, in every case the line of the system
// log, both with "[S%04i]", the area, the action and the detail.
void LogSystemError(int32_t number, HWND window, const char* area, const char* action, const char* detail);

// The electrical text block: loaded from the string table; a slot's offset by its
// string id (-1 when the id has no slot).
void ElectricalTextBlockLoad();
int32_t TextBlockOffset(int32_t id);

// Resource library names: root + relative name + language suffix + "Rc.dll".
void BuildResourceLibraryName(const char* relative, char* buffer, int32_t size);
// The plan texts' library "\TarvoWin32\Volmark\VolmarkPlan" + "Rc.dll".
void PlanTextLibraryLoad();
void PlanTextLibraryFree();

// The tooltip settings of "User.ini", read at the build and written back when changed.
void ToolTipSettingsLoad();
void ToolTipSettingsSave();
// The tooltips' share of a shell dialog's messages, on the shell's own tooltip exports:
// true for the tooltip timer, which needs nothing more.
bool DialogTipsMessage(ToolTipList* tips, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace volmark
