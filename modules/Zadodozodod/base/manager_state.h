// What the project manager keeps while it runs: the main dialog, whether the project
// data file was opened for writing, the change marks of the two field tables, the
// project and field the module started with, and the texts it shows for empty slots.
// The open flags of the project and the field, the editable words and the current
// field are the module library's (stores/project_state.h, stores/field_unit.h), so
// that every store reader and writer sees the same project.
#pragma once

#include <cstdint>

#include "win32.h"

constexpr int kProjectUnit = 0;
constexpr int kFieldUnit = 1;
constexpr int kScratchUnit = 11;
constexpr int kProjectNameMax = 16;
constexpr int kProjectTextMax = 36;
constexpr int kFieldIdentMax = 16;
constexpr int kCurrentVersionCode = 39;

struct ManagerState {
  HWND dialog = nullptr;
  int titlesReady = 0;        // the field title table is held while the module runs
  int openedForWriting = 0;   // the project data file is open for writing
  int titlesChanged = -1;     // -1 nothing to write; else written at close and set to 255
  int namesChanged = 0;
  char startProject[33] = "";
  int startField = -1;        // -1 until the first selection of the run
  int firstSelection = 1;
  int fullCheck = 0;          // while the list is refreshed by the user
  int chosenNewField = 0;     // of the new-field dialog
  int32_t pageStateBits[255] = {};
  uint8_t deviation[255] = {};
  char stateCaption[3][16] = {};
  char noneText[11] = "Nincs.....";
  char unnamedText[21] = "Nincs elnevezve.....";
  // The project panel shows an open project: its header, names and titles are that
  // project's, not the placeholders of a panel without one.
  bool projectShown = false;
  // The dialog's start of the database manager started it: the close stops only a
  // manager it started, and one kept running by another part of the shell keeps running.
  bool databaseStarted = false;
};
ManagerState& Manager();

// The current field of the main settings record (0 none, 1-254, 255 the common part),
// which the module library's field unit follows.
int CurrentField();
void CurrentFieldSet(int field);

// The current field, or 0 with a beep when none is current.
int CurrentFieldOrBeep();

// The user block of the electrical record becomes the responsible designer of a record
// whose owner name (31 bytes, then the 11-byte access-code slot, both rewritten) starts
// at `owner` and whose four 31-byte role names ("Controller", "FirstDesigner",
// "Editor", "Boss") follow at `roles`.
void OwnerBlockFromUser(char* owner, uint8_t* roles);

// The current project name of the system paths record (at most 16 characters).
const char* CurrentProjectName();
void CurrentProjectNameSet(const char* name);
// The paths record's changed byte and the main settings record's.
void PathsChanged();
void SettingsChanged();

// The project's editable word: opened for writing and of the current version.
bool ProjectEditable();
bool ProjectIsOpen();
bool FieldIsOpen();

// The keep-running word of the electrical record that a worker polls and its dialog's
// Cancel clears (the module's own where no record is bound).
void KeepRunningSet(int value);
bool KeepRunning();

// The steps of a conversion or a field copy that change the project on disk, told as
// each has been made, for whoever watches them (tests stop a run there as a kill
// would); nothing is told while no watcher is installed.
using ManagerStepWatcher = void (*)(const char* step);
void ManagerStepWatcherSet(ManagerStepWatcher watcher);
void ManagerStepMade(const char* step);

// A message of the module's string table with one text argument; icon 16 stop, 32
// question, 64 information; type 0 OK, 1 OK Cancel, 4 Yes No, 3 Yes No Cancel. The
// answer of the box (IDOK, IDCANCEL, IDYES, IDNO).
int ManagerMessage(int id, const char* argument, int icon, int type);
// The module's string of an id, or the default when it has none.
void ManagerString(int id, char* buffer, int size, const char* fallback);
