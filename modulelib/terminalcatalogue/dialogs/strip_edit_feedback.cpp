// The strip edits as the editor and the list dialog make them: the editor's operation
// numbers of OperationMod, and what the user is told of an edit's outcome (a beep, or
// message 500 at the row limit).
#include <cstdint>

#include "../edits/strip_row_edits.h"
#include "../model/terminal_catalogue_state.h"
#include "terminalcatalogue/strip_editor.h"
#include "terminalcatalogue/strip_editor_settings.h"
#include "terminalcatalogue/strip_list_dialog.h"
#include "terminalcatalogue/strip_list_model.h"

namespace terminalcatalogue {

namespace {

constexpr int32_t kRowLimitText = 500, kStopIcon = 16;

// OperationMod of the strip editor's settings.
enum RowOperation : int32_t { kOperationPartEnd, kOperationSeparator, kOperationFittedSeparator, kOperationEmptyPart };

void RowLimitTell(HWND owner) {
  const CatalogueGlobals& g = Globals();
  if (g.box) g.box(owner, g.resources, kRowLimitText, "", kStopIcon, 0);
}

// 0 when the strip changed, 1 when not; a beep for a refusal and for a new part left
// without its item.
int32_t OutcomeTell(HWND owner, StripEditOutcome outcome) {
  if (outcome == StripEditOutcome::kRowLimit) {
    RowLimitTell(owner);
    return 1;
  }
  if (outcome != StripEditOutcome::kDone) MessageBeep(0);
  return StripEditDone(outcome) ? 0 : 1;
}

}  // namespace

int32_t StripRowOperation(HWND owner, int32_t row, int32_t operation, int32_t before) {
  StripUnderCheck& strip = CurrentStrip();
  const bool inFront = before != 0;
  switch (operation) {
    case kOperationPartEnd: return OutcomeTell(owner, StripPartEndToggle(strip, row, inFront));
    case kOperationSeparator: return OutcomeTell(owner, StripSeparatorToggle(strip, row, inFront));
    case kOperationFittedSeparator: return OutcomeTell(owner, StripFittedSeparatorSwitch(strip, row));
    case kOperationEmptyPart:
      return OutcomeTell(owner, StripEmptyPartToggle(strip, row, inFront, TerminalState().current.spaceLong));
    default: MessageBeep(0); return 1;
  }
}

void TerminalStripAutoDivide(HWND owner, connectionplace::TerminalStripRowList& list, double railLength) {
  if (StripAutoDivide(list, railLength) == StripEditOutcome::kRowLimit && owner) RowLimitTell(owner);
}

int32_t TerminalStripMarkToggle(HWND owner, connectionplace::TerminalStripRowList& list, int32_t selected, char kind,
                                bool after, double separatorWidth) {
  const StripEditOutcome outcome = StripMarkToggle(list, selected, kind, after, separatorWidth);
  // Without a selected row there is nothing to refuse aloud; the row limit is told only
  // over a window.
  if (outcome == StripEditOutcome::kNoRow || (outcome == StripEditOutcome::kRowLimit && !owner)) return 1;
  return OutcomeTell(owner, outcome);
}

}  // namespace terminalcatalogue
