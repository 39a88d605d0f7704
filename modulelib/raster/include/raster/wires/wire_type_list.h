// The field's list of wire types as the wire type editor changes it: copy, delete,
// move and sort by name, the base type's line attribute against the settings, and the
// wire template files through which types go between fields and projects.
// The template files are "*.Wls".
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

namespace raster {

// The editor's view of an entry's bytes beyond the name.
constexpr size_t kWireTypeShortName = 35, kWireTypeShortNameSize = 9, kWireTypeMarking = 44;
constexpr int32_t kWireTypeEditorSlots = 128;
// The first line of a wire template file, its terminating NUL included.
constexpr char kWireTemplateSignature[] = "TarvoCAD_VOLMARK Windows'95/'98/NT V7.00 Wire Stamp:";
static_assert(sizeof kWireTemplateSignature == 53);

struct WireTypeEditorState {
  int32_t changed = 0;
  int32_t regenerateOnClose = 0;
  int32_t lineTouched = 0, symbolTouched = 0, textTouched = 0;
};
WireTypeEditorState& WireTypeEditor();

// The listed types in display order (their slots); the number of them.
int32_t WireTypeDisplayOrder(int32_t* slots, int32_t capacity);

void WireTypeCopy(HWND owner, int32_t insertAfterCurrent);
void WireTypeDelete(HWND owner);
// The current type to the display position (0-based): 0 done, 1 when it already stands
// there or the position is out of range.
int32_t WireTypeMove(int32_t position);
// direction 1 ascending, -1 descending.
void WireTypeSortByName(int32_t direction);

void BaseWireTypeFromSettings();
void BaseWireTypeToSettings();

// The template file dialog (button text 1830 load, 1831 save): non-zero when a file was
// chosen, whose full path is then `WireTemplatePath`.
int32_t WireTemplateFileDialog(HWND owner, int32_t buttonTextId);
const char* WireTemplatePath();
void WriteWireListTemplate(HWND owner);
int32_t ReadWireListTemplate(HWND owner);
// The file steps of both, on a chosen path: the write 0 done, 1 refused or failed; the
// read 1 when nothing was read, 0 when it ran (also when it stopped for want of slots).
int32_t WireTemplateWrite(HWND owner, const char* path);
int32_t WireTemplateRead(HWND owner, const char* path);

}  // namespace raster
