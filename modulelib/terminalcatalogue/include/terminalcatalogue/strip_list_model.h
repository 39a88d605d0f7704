// The terminal strip list's own edits over its rows, callable without a window: a
// terminal's effective connection kind, whether two terminals are joined, the strip
// parts of a list, the automatic division into rail lengths and the separator or part
// end the list dialog toggles.
#pragma once

#include <cstdint>

#include "connectionplace/terminal_strip_list.h"
#include "win32.h"

struct ConnectionPointTable;

namespace terminalcatalogue {


constexpr int32_t kStripPartsMost = 36;

struct TerminalStripPart {
  int32_t firstRow = 0;
  int32_t lastRow = 0;          // the part-end row, or the list's last row
  int32_t firstTerminal = 0;    // first and last row of a terminal or a device
  int32_t lastTerminal = 0;
  double height = 0.0;          // the largest row height of the part
  double length = 0.0;          // the running position of its last row
};
struct TerminalStripParts {
  int32_t count = 0;
  int32_t selected = -1;
  TerminalStripPart parts[kStripPartsMost];
};

// The strip parts of `list` into `parts` (at most 36; the selection kept when valid).
void TerminalStripPartsCompute(const connectionplace::TerminalStripRowList& list, TerminalStripParts& parts);
// The list's part ends dropped and new ones put before terminals or devices so that no
// part exceeds `railLength`, never between joined terminals; at the row limit the user
// is told (message 500 over `owner`, when given) and the division stops. The layout is
// run in every case.
void TerminalStripAutoDivide(HWND owner, connectionplace::TerminalStripRowList& list, double railLength);
// The list dialog's mark: the selected row removed when it is of `kind` (a separator
// plate 'h' or a part end 'i'), else a row of that kind put after (or before) it, where
// the neighbours allow; a separator takes `separatorWidth`. 0 when the list changed, 1
// when refused (a beep, or message 500 at the row limit).
int32_t TerminalStripMarkToggle(HWND owner, connectionplace::TerminalStripRowList& list, int32_t selected, char kind, bool after,
                                double separatorWidth);

}  // namespace terminalcatalogue
