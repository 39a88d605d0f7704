// The messages of the project data stores (texts of the module's string table: 51-55,
// 59, 63-65, 69, 70), shown with the stop icon and one button, the argument appended.
#pragma once

#include <string>

#include "win32_base.h"

namespace modulekit {

// The text of a message number, CP1250; empty for a number it does not have.
const char* StoreMessageText(int number);
// Shows the message. Until the electrical shell's message box is bound at module
// start, the box is the platform's own, owned by the database manager's window.
void StoreMessageShow(int number, const char* argument);
// The field a message is about: "project - :designation" while a field is open, else
// empty.
std::string FieldMessageArgument();

// Whether a job may write the field's and the project's files: false, told once in a
// box owned by `owner` with the job's name, when this instance has them read-only.
bool FieldWritableOrTell(HWND owner, const char* job);

}  // namespace modulekit
