// The refresh of the field's single-line elements (button 1623 of the list dialog):
// every device element and free single-line symbol of every page checked against its
// device record, its symbol database and its label template, drawn again from the
// database, removed where it cannot stand, and every finding written into the field's
// "Refresh" log.
#pragma once

#include <cstdint>

#include "win32.h"

namespace singleline {

constexpr char kSingleLineRefreshLog[] = "Refresh";

// The run; `dialog` is the list dialog, whose example shows each element as it is
// redrawn. The page current before is current again at the end. Nothing changes when
// the log cannot be started.
void SingleLineElementsRefresh(HWND dialog);

}  // namespace singleline
