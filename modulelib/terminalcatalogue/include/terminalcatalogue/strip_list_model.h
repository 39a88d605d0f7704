// The terminal strip list's own edits over its rows, callable without a window: the
// strip parts of a list, the automatic division into rail lengths and the separator or
// part end the list dialog toggles. An edit shows nothing: its outcome says what the
// caller tells the user (`strip_list_dialog.h` gives the dialog's calls that do).
#pragma once

#include <cstdint>

#include "connectionplace/terminal_strip_list.h"
#include "win32.h"

namespace modulelib {
struct ConnectionPointTable;
}  // namespace modulelib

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
// What an edit of a strip did: the strip changed, or why it did not. A refusal is a
// beep to the user, the row limit message 500.
enum class StripEditOutcome : int32_t {
  kDone,             // the strip changed
  kDoneWithoutItem,  // changed, but the catalogue holds no item for the new part: it reads " <Nincs>..."
  kNoRow,            // no strip, or no such row
  kNotTerminal,      // the edit goes on a terminal row only
  kJoinedToBefore,   // the row before continues into the row: nothing goes between them
  kBesideSameKind,   // the neighbour on that side is of the kind already
  kAtStripEnd,       // a part end or an empty part would be the strip's first or last row
  kNotItemList,      // the catalogue's list is not an item list (a new separator row stays, without an item)
  kRowLimit,         // the strip holds 1,277 rows: none is added
};
// True when the strip changed.
inline bool StripEditDone(StripEditOutcome outcome) {
  return outcome == StripEditOutcome::kDone || outcome == StripEditOutcome::kDoneWithoutItem;
}

// The list's part ends dropped and new ones put before terminals or devices so that no
// part exceeds `railLength`, never between joined terminals; at the row limit the
// division stops (kRowLimit). The layout is run in every case.
StripEditOutcome StripAutoDivide(connectionplace::TerminalStripRowList& list, double railLength);
// The list dialog's mark: the `selected` row removed when it is of `kind` (a separator
// plate 'h' or a part end 'i'), else a row of that kind put after (or before) it, where
// the neighbours allow; a separator takes `separatorWidth`.
StripEditOutcome StripMarkToggle(connectionplace::TerminalStripRowList& list, int32_t selected, char kind, bool after,
                                 double separatorWidth);

}  // namespace terminalcatalogue
