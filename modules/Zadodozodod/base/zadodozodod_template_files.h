// Copying a project's template files: one file at a time with the questions the user
// answers when a template is missing or cannot be written, the symbol table template
// that is made from the installation's own when the template folder lacks it, and the
// "DataHandle" settings that say where the templates are.
#pragma once

#include <string>

#include "datasources/data_sources.h"
#include "win32.h"

// Copies in 32000-byte blocks into a file beside the target that is renamed into its
// place once whole. With `ask`, a missing source (76), a target not created (77) and a
// short write (78) ask with OK/Cancel; a failed buffer (75) always asks. 0 when copied,
// skipped or OK was answered; non-zero when Cancel was answered.
int FileCopyWithQuestion(HWND owner, const char* source, const char* target, int ask);
// When the file cannot be opened, "\TarvoWin32\QvSymbl.dat" of the installation drive
// is copied to it.
void SymbolTableTemplateEnsure(const char* path);

// The "DataHandle" switches of the main ini; the project switch is 0 for a project of an
// older version.
datasources::DataHandleSettings DataHandleSettingsRead();
// The work folder (the paths record's data folder) or its central folder, on the
// installation drive; "" without the record.
std::string TemplateFolder(bool central);
