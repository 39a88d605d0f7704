// The field database Mezo.Dat of the current field: where each field's folder lies,
// the identification texts it is accepted by and their upgrade, the compaction that
// writes beside the file and renames, and the planning-time log kept inside it.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulekit {

// What the project open tells this unit of the open project.
struct FieldProjectState {
  char projectFolder[256] = "";   // of the system paths record, ending with '\'
  char projectName[256] = "";
  int versionCode = 0;            // 39 current
  int pageKind = 0;               // of the field state record; 14 list pages
  char dataDirectory[256] = "TarvoWin32\\Data\\";
};
FieldProjectState& FieldProject();

constexpr int kFieldPathSize = 256;
constexpr int kCurrentProjectVersion = 39;
// Level sizes 0-4 of a new field data file: the field's own records, the mounting
// places, the sign codes, the devices (numbers 1-4090) and the circuit pages' logical
// pages (pages 1-512 and the scratch page 513 of a page exchange).
constexpr int16_t kFieldDataLevels[5] = {16, 255, 256, 4090, 513};

// Path builders; out holds kFieldPathSize characters.
void FieldFolderNameMake(char* out, int leadingBackslash, int trailingBackslash);
void FieldDirectoryGet(char* out);
void FieldFilePathMake(const char* baseName, const char* extension, char* out);
void DataDirectoryGet(int kind, int fieldNumber, char* out);

// The identification texts in the order they are compared; the first is the current.
extern const char* const kFieldDataIdentifications[11];
// 0 when the 64-byte name text is accepted, 1 when not.
int FieldDataIdentificationCheck(const char* text);

int FieldDataFileOpen(HWND owner, int report);
// The field data file "Mezo.Dat" of another field opened as `unit` (`write` 0 for
// reading): 0 open, 1 not.
int FieldDataUnitOpenAs(int fieldNumber, int unit, int write);
int FieldDataUnitOpenWrite(int fieldNumber, int unit);
int FieldDataNameUpgrade(int unit);
// Makes the field current and opens its database: 0 open, 1 not (message 53 or 54, or
// the refusal of the open).
int CurrentFieldOpen(HWND owner, int fieldNumber);
// Switches to another field and makes the page its current page; when the new field
// cannot be opened, the field that was current is opened again.
void CurrentFieldChange(int fieldNumber, int pageNumber);
// Adds the time since the project was opened to the field's planning-time log.
void PlanningTimeSave();

// The planning-time log, segment (0, 10, 1).
constexpr int kPlanningLogSize = 64000;
constexpr int kPlanningDesignerSize = 37;
constexpr int kPlanningSecondNameSize = 31;
// Adds `seconds` of today to the log in `log` (kPlanningLogSize bytes) of `length`
// bytes; designer and second name are the texts in force (CP1250).
void PlanningTimeRecordUpdate(int32_t seconds, uint8_t* log, int32_t& length, const char* designer,
                              const char* secondName, const SYSTEMTIME& today);
// The texts of the log are kept shifted by their position; these undo and redo it.
void PlanningTextScramble(uint8_t* text, int size);
void PlanningTextUnscramble(uint8_t* text, int size);

}  // namespace modulekit
