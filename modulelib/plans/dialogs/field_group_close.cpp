// The end of the modeless field group window, for the dialogs that opened it beside
// themselves and close before it.
#include "plans/field_group_dialogs.h"

#include "win32.h"

namespace modulelib {

void FieldGroupDlgClose() {
  // The window's own destroy handling forgets its handle and saves its columns.
  if (HWND window = FieldGroupWindow()) DestroyWindow(window);
}

}  // namespace modulelib
