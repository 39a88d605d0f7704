// Opening and closing a project: the project data file in unit 0 recognised by its
// version code, the settings record and its temporary copy, the current field's
// database, the project SQLite database; and everything ended again at the close.
#pragma once

#include <cstdint>
#include <string>

namespace modulelib {

// Loads the project settings record once per project: the user's default settings,
// then the project's own file over them (a read-only project takes its temporary copy
// last). 1 when the user's default settings file was found.
int ProjectStateLoad();
// The settings record of the project named in the project state, read as the open reads
// it (the user's defaults, then the project's own file) but without the current field
// and without touching anything else of the module's state: a project only looked at.

}  // namespace modulelib

namespace modulekit {
struct ProjectSettingsRecord;
}  // namespace modulekit

namespace modulelib {

void ProjectSettingsOfProjectRead(modulekit::ProjectSettingsRecord& record);
// Takes the project name and the project folder from the system paths record.
void ProjectFromSystemPaths();
// Clears every layer of the drawing and leaves it unchanged: an emptied buffer is no
// work of the designer's, which the program's close would offer to save.
void DrawingEmpty();
// True when the shell holds the current field's state record (the electrical record's
// second page flag): the open takes it instead of reading the field's state file.
bool ShellHoldsFieldState();
// Opens the project named in the system paths record (or set in the project state of
// the field database). 0 open; 1 not open, with the message where one applies.
int ProjectOpen();
// The open project's data folder: its ".All" folder in the project folder, or for a
// single-line utility project (indent 1 and above) the utility's centre folder, else the
// data folder of the system paths.
void ProjectDataDirectorySet(int indent);
// The data (catalogue) folder of the system paths record, on the installation's drive;
// "" without the record.
std::string SystemPathsDataFolder();
// The data folder of a single-line utility project: the utility's centre folder, else the
// data folder of the system paths, else `otherwise`.
std::string UtilityDataFolder(const std::string& otherwise);
// What a module's close passes to the shared steps; the defaults are those of every
// module that names none. The qualified symbol database versions: unless a module names
// its own kinds (`ownVersions`), the close records all three when the field was written
// to; a module that names its own has them recorded whenever a field and the project
// are open, or none when `recordVersions` is false. Then the page tool's reset and the
// buffer switch of the title block's save.
struct ProjectCloseArguments {
  bool ownVersions = false;
  bool recordVersions = false;
  int32_t versionKinds[3] = {-1, -1, -1};
  int32_t pageTool[3] = {-1, -1, -1};
  int32_t stampSwitch = 0;
};
ProjectCloseArguments& ProjectCloseArgumentsOf();
// Ends the open project; afterwards no unit of the project is open.
void ProjectClose();

}  // namespace modulelib
