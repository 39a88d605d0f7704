// What the name dialogs of the IEC 61850 objects share (logical devices, GOOSE control
// blocks, data sets, data and data attributes): the check of a typed name against the
// names of the object's siblings, callable without a window, and the commands their
// dialogs answer alike (the name box, the Goose.Ini history buttons, OK and Cancel).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "win32.h"

namespace modulelib {

// The controls of every name dialog.
constexpr int kIecNameBox = 32101, kIecDescriptionBox = 32102;
constexpr int kIecNameRemove = 32201, kIecDescriptionRemove = 32202;
constexpr int kIecNameAdd = 32301, kIecDescriptionAdd = 32302;

enum class IecNameOutcome { Accepted, TooShort, Used };

struct IecNameRule {
  size_t minimum = 1;          // a shorter name is refused
  bool siblingsFirst = false;  // a used name is told before a short one
};

// The sibling names are asked for only when the check needs them (a query that fails
// tells the user itself). In modify mode a sibling that bears the object's own current
// name is the object itself; names are compared byte by byte.
IecNameOutcome IecNameCheck(const std::string& name, const std::function<std::vector<std::string>()>& siblings,
                            bool modify, const std::string& ownName, const IecNameRule& rule);

// A refused name told to the user: the name-used message with the name (stop icon) or a
// beep. True when the name was accepted.
bool IecNameOutcomeTell(HWND dialog, HINSTANCE resources, IecNameOutcome outcome, const char* name);

// The name box's text, while its list selection changes the selected entry's.
std::string IecNameBoxText(HWND dialog, bool fromList);

// What tells one name dialog from another in the commands they share.
struct IecNameDialogKind {
  const char* nameSection;         // the Goose.Ini history of the name
  const char* descriptionSection;  // null: the dialog has no description
  size_t minimum;                  // OK is enabled from this many characters on
  bool nameEditable;               // false: the name box's changes are not followed
  bool removeRechecks;             // the name history's remove button sets OK again
};

// The commands of a name dialog: the name box edited or its selection changed (OK
// follows the name's length), the history buttons, OK (the dialog ends with IDOK when
// `accept` lets it) and Cancel (ends with 0). FALSE for any other command.
INT_PTR IecNameDialogCommand(HWND dialog, WPARAM wParam, const IecNameDialogKind& kind, bool (*accept)(HWND));

}  // namespace modulelib
