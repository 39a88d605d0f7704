// The words of the main window's title that name the open project and its current
// field, as the modules and the shell's start show them.
#pragma once

#include <string>

namespace modulekit {

// The sizes of the project and field words (electrical texts 105 and 106) in the title.
constexpr int kTitleProjectWordSize = 16;
constexpr int kTitleFieldWordSize = 9;

// The project word, the project's name in brackets, its designation and title, the field
// word, the current field's number and designation, its two titles, each part followed
// by ", ": from the project's records the kit read last (header, field names, the
// current field's header).
std::string ProjectFieldTitleWords(const char* projectWord, const char* fieldWord);
// The main window's whole title with the project and its current field open and no page
// shown: the program's name, those words and "- - - ". The shell's start, the project
// manager's close and the end of a page module all name this one state, in one form.
std::string ProjectFieldTitle(const char* projectWord, const char* fieldWord);

}  // namespace modulekit
