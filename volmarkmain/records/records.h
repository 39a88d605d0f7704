// The electrical record `Ell` with its static blocks, and the state records it carries:
// the system paths record "System.Sta", the main settings record "Project.Sta", the
// difference display's word, the last project and its check, the application state
// file. Every feature of the shell reads them; the start fills them.
#pragma once

#include <cstdint>

#include "frame/ell.h"
#include "frame/difference_word.h"
#include "volmarkmain.h"

namespace volmark {

// Offsets of the system paths record ("System.Sta", 881 bytes) that the shell reads.
constexpr int32_t kPathsProjectName = 1;     // 17 bytes, sixteen dots = none
constexpr int32_t kPathsCentralFolder = 18;  // 64 bytes each
constexpr int32_t kPathsDataFolder = 82;
constexpr int32_t kPathsProjectsFolder = 146;
constexpr int32_t kPathsManufacturersFolder = 210;
constexpr int32_t kPathsFolderSize = 64;
constexpr int32_t kPathsLastProject = 848;   // 33 bytes
constexpr int32_t kPathsLastProjectSize = 33;
// The connection lists' options: which list (0-2), page and field connections shown.
constexpr int32_t kPathsConnectListMode = 570;
constexpr int32_t kPathsShowPageConnections = 574;
constexpr int32_t kPathsShowFieldConnections = 578;
constexpr char kNoProject[] = "................";

// The byte of the main settings record that names the current field (0 or 255: none).
constexpr int32_t kSettingsCurrentField = 13;
constexpr int32_t kSettingsOptionFlags = 8988;

// The current project database's version code.
constexpr int32_t kProjectDataVersionCurrent = 39;

// The record and its static sub-blocks.
modulekit::Ell& EllRecord();
uint8_t* SystemPathsRecord();
uint8_t* MainSettingsRecord();
bool ProjectNamed(const char* name);
const char* LastProjectName();

// Creation of `Ell` (`SubSystemDataInit`).
void SubSystemDataInit();

// The difference display's folder, switches and colours into the word and the block,
// and written back to "User.ini" where they changed.
void DifferenceSettingsLoad(uint8_t* block);
void DifferenceSettingsSave(const uint8_t* block);

// The last project at the build: checked (ProjectFileCheck), still available, or given up.
void ProjectFileCheck();
bool ProjectAvailable();
// The start's check found the last project's database closed to it: the project is no
// longer available, and its settings are not loaded while it stays the last project.
void ProjectAvailableClear();
// A last project is named and its database was not refused.
bool LastProjectOpenable();
// The path of a project's file: the projects folder, the name with ".All", the name
// again and the ending.
void ProjectFilePathMake(const char* name, const char* ending, char* out, int32_t size);
// The stamp area of foreign-language and GOST pages into the base's record.
void StampAreaSettingsLoad();
// Opens the last project's database on a free unit; its version code, or -1.
// Also stores the version, whether the project is written (the current version only)
// and the single-line project kind of that database in `Ell`.
int32_t ProjectDatabaseVersionRead();
// The utility-specific single-line kind of the project database on the unit (0 none, 1
// or 2), with the utility's centre folder in `Ell`.
int32_t SingleLineKindOf(int32_t unit);
// Whether the last project's own files are written: a project of the current version.
// Kept from the shell's last read of its database; for a project that became current
// without one, the version that its reader kept in `Ell`.
bool LastProjectWritable();
// "Project.Sta" in the project's folder under "TarvoWin32\Tmp\": the current field and
// plan kind of a project that is not written; with `made` its folders are made first.
void ProjectTempStatePath(const char* name, char* out, int32_t size, bool made);
// The last project's header, field names and the header of the field given, read into
// the kit's records for the title; false when its database does not open.
bool ProjectTitleRecordsRead(int32_t field);
// The main settings record: the load reads "Project.Sta" of the user settings folder and
// the current project's own settings over it, once a project (until the state-loaded
// byte of `Ell` is cleared); the save writes the current project's (a project that is
// not written, its copy in the temporary folder), only when changed, and is false when
// that file could not be written (the designer was told which).
void ProjectStateLoad();
bool ProjectStateSave();
// Told at every load of the record, before the project's files are read: what was read
// for the project before is stale.
void ProjectStateLoadHookSet(void (*hook)());
int32_t CurrentFieldNumber();
// The option flags word of the main settings record (bit 0x1 in difference mode).
int32_t SettingsOptionWord();
// The plan kind of the current field in the main settings record; the page modules are
// offered for 2, the electrical plans.
int32_t CurrentFieldPlanKind();

// The application state file "\TarvoWin32\Volmark\TarvoVolmark.ini".
void ApplicationStatePath(char* path, int32_t size);

}  // namespace volmark
