// Data amputation: the project's catalogue copies lose every entry that the project
// does not name, so that the project can be handed over small. Entries are marked from
// what the project uses first, then the unmarked ones are deleted list by list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

// One flag per catalogue element number (index 0 unused).
struct AmputationMarks {
  std::vector<int16_t> types = std::vector<int16_t>(8193, 0);
  std::vector<int16_t> nominals = std::vector<int16_t>(16001, 0);
  std::vector<int16_t> circuitSymbols = std::vector<int16_t>(2049, 0);
  std::vector<int16_t> frames = std::vector<int16_t>(1025, 0);
  std::vector<int16_t> singleLineSymbols = std::vector<int16_t>(2049, 0);
  std::vector<int16_t> placeSymbols = std::vector<int16_t>(2049, 0);
  std::vector<int16_t> cabinetSymbols = std::vector<int16_t>(1025, 0);
  std::vector<int16_t> constructs = std::vector<int16_t>(8193, 0);
  std::vector<int16_t> families = std::vector<int16_t>(4097, 0);
  std::vector<int16_t> terminals = std::vector<int16_t>(8193, 0);
  std::vector<int16_t> materials = std::vector<int16_t>(8193, 0);
  // The material codes of what stays, each once (15 characters, no terminator).
  std::vector<std::string> materialCodes;
};

// What the run purges: the ten "DataAmputation" settings.
struct AmputationOptions {
  int32_t devices = 1;
  int32_t circuitSymbols = 1;
  int32_t singleLineSymbols = 1;
  int32_t placeSymbols = 1;
  int32_t cabinetSymbols = 1;
  int32_t cables = 1;
  int32_t terminals = 1;
  int32_t materials = 1;
  int32_t messages = 1;
  int32_t errors = 1;
  // The sub-options that count only with the options they need.
  bool Circuit() const { return devices && circuitSymbols; }
  bool SingleLine() const { return devices && singleLineSymbols; }
  bool Place() const { return devices && placeSymbols; }
  bool Materials() const { return devices && cables && terminals && materials; }
  bool Any() const { return devices || terminals || cables || cabinetSymbols; }
};

// Sets the flag of `element` when it lies in the table.
void AmputationMark(std::vector<int16_t>& table, int element);
// Adds a material code (up to 15 characters) unless it is empty, "?", already there or
// the list holds its 8191 codes.
void MaterialCodeCollect(AmputationMarks& marks, const char* code);

// The module's progress text `id` in the information line of the worker dialog.
void DataAmputationInfo(int id, const char* fallbackUtf8);

// The device lists ("*.Kes", "*.Mis") of the folder (ending in a backslash): an entry
// filed under the category `other` names a material, any other a device nominal.
void MarkDeviceListFiles(const std::string& folder, const char* other, AmputationMarks& marks);
// The cable lists ("*.Kab") of the folder: a record under `other` names a material, any
// other a cable construct. Deleted entries and records name nothing.
void MarkCableListFiles(const std::string& folder, const char* other, AmputationMarks& marks);

// The marks of the open field (unit 1, its places read): its devices, circuit pages,
// the cables of the fields owning its places, its terminal types, placed apparatus and
// place lists, as the options ask.
void DataAmputationFieldMarks(const AmputationOptions& options, const char* other, AmputationMarks& marks);

// The purges of one open catalogue unit. Each deletes the unmarked entries list by list,
// writes the shortened lists back and returns the number of entries deleted, or -1 when
// a read or write of the catalogue failed. `log` gets one line per deleted entry ending
// in `deleted`. What stays adds its material codes (and the device purge its symbols) to
// the marks.
int PurgeDeviceDatabase(int unit, const AmputationOptions& options, AmputationMarks& marks, const char* deleted,
                        std::vector<std::string>* log);
int PurgeCableDatabase(int unit, AmputationMarks& marks, const char* deleted, std::vector<std::string>* log);
int PurgeTerminalDatabase(int unit, AmputationMarks& marks, const char* deleted, std::vector<std::string>* log);
int PurgeMaterialDatabase(int unit, AmputationMarks& marks, const char* deleted, std::vector<std::string>* log);
// The symbol set `set` of a symbol database: entries of its index whose element is not
// marked in `table` are deleted from `level` and the index rewritten. With `frames` each
// kept symbol marks the frame it uses.
int PurgeSymbolDatabase(int unit, int set, int level, const std::vector<int16_t>& table,
                        std::vector<int16_t>* frames, const char* deleted, std::vector<std::string>* log);

// The catalogues of a project folder, in the order of the purge.
enum AmputationCatalogue {
  kAmputationDevices,
  kAmputationCircuitSymbols,
  kAmputationSingleLineSymbols,
  kAmputationPlaceSymbols,
  kAmputationCabinetSymbols,
  kAmputationCables,
  kAmputationTerminals,
  kAmputationMaterials,
};

// The purge of the project folder's catalogues the options name, each opened writable,
// purged, its state file reset and compacted. Every catalogue file and state file is
// copied aside first: a purge that fails puts them all back. A catalogue that does not
// open is skipped. The entries deleted, or -1 after a failure.
int DataAmputationPurge(const std::string& folder, const AmputationOptions& options, AmputationMarks& marks,
                        const char* deleted, std::vector<std::string>* log);
// The purge of the cable catalogue alone, with the same guard.
int DataAmputationCables(const std::string& folder, AmputationMarks& marks, const char* deleted,
                         std::vector<std::string>* log);

// The settings of "User.ini", section "DataAmputation": read (1) or written (0).
void DataAmputationSettings(AmputationOptions& options, int read);
// The number of progress steps the run takes for `fields` fields with data.
int DataAmputationSteps(const AmputationOptions& options, int fields);

// The command of the main dialog: "AmputationBox", the question and the worker. 1 when
// the amputation ran.
int RunDataAmputation(HWND owner);
INT_PTR CALLBACK DataAmputationDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
DWORD WINAPI DataAmputationThread(LPVOID);
