// The automation log and answer store as the window layer sees them: entries are
// recorded with CP1250 texts, which the log keeps in UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win32_automation.h"
#include "win32_gdi.h"

namespace platform::user {

// Appends an entry; texts are CP1250. Echoed to stderr, so that a headless run shows
// what a user would have seen.
void AutomationRecord(int kind, std::string_view name, std::string_view caption,
                      std::string_view text, UINT flags, INT_PTR result);

// A line of what a headless run did without showing it (a document opened, a sound
// played, a help page), echoed as "[<label>] <text>" where the entries' lines go, so
// that a run's log tells it beside the boxes and dialogs; no entry is recorded. The
// text is CP1250.
void AutomationEchoLine(std::string_view label, std::string_view text);

// The registered answer for a message box (CP1250 texts), or nothing.
std::optional<int> AutomationMessageBoxAnswer(std::string_view text, std::string_view caption,
                                              UINT type);

struct DialogAnswer {
  AutomationDialogHandler handler = nullptr;
  void* context = nullptr;
  bool named = false;  // registered for this template name, not for every dialog
};

// The handler for a dialog template name (CP1250 label: the name, or "#123").
DialogAnswer AutomationDialogAnswerFor(std::string_view templateLabel);

// A queued answer of a common dialog.
struct CommonDialogAnswer {
  bool cancel = true;
  std::string path;  // CP1250
  COLORREF color = 0;
  LOGFONTA font{};
  // A print dialog's paper (DMPAPER_ value) and orientation (DMORIENT_ value); 0 keeps
  // what the printer's settings hold.
  int16_t paper = 0;
  int16_t orientation = 0;
  // A file dialog's: the buttons of its added template clicked before the choice.
  std::vector<int> clicks;
};
// The oldest answer queued for a common dialog function ("GetOpenFileNameA"), or
// nothing.
std::optional<CommonDialogAnswer> AutomationNextCommonAnswer(std::string_view function);
// Whether a script's answer for the common dialog function is queued.
bool AutomationCommonAnswerQueued(std::string_view function);

// The next queued popup menu answer (a command id, 0 to dismiss), or 0.
UINT AutomationNextPopupAnswer();
// Whether a popup menu answer is queued.
bool AutomationPopupAnswerQueued();

}  // namespace platform::user
