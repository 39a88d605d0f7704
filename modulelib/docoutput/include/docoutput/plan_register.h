// The plan register of the documentation panel (command 29001): its settings in the
// project settings record, the dialog "RajzjegyzekBox", and the run on a worker that
// walks fields, plan kinds, places and pages into the text or dBASE form.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

namespace docoutput {

// Offsets of the register's settings in the project settings record.
constexpr size_t kRegisterScopeOffset = 3708;
constexpr size_t kRegisterFormFeedOffset = 3712;
constexpr size_t kRegisterOutputOffset = 3716;
constexpr size_t kRegisterNameOffset = 3724;
constexpr size_t kRegisterFolderOffset = 3766;
constexpr size_t kRegisterLinesOffset = 3774;
constexpr size_t kRegisterFieldPageOffset = 3855;
constexpr size_t kRegisterSelectedPagesOffset = 9343;
constexpr size_t kRegisterNameSize = 21;

struct PlanRegisterSettings {
  int32_t scope = 0;        // 0 current field, 1 selected fields, 2 all fields
  int32_t formFeed = 0;
  int32_t output = 1;       // 1 text, 2 dBASE, 3 HTML
  char name[kRegisterNameSize] = "";
  int32_t fieldFolder = 0;  // 1 the current field's folder, 0 the project folder
  int32_t lines = 60;       // 10..256
  int32_t fieldPage = 0;
  uint8_t selectedPages = 0;  // bit 0: only the selected pages
};
PlanRegisterSettings PlanRegisterSettingsRead();
// Stores the values (the name field zeroed first) and marks the record changed.
void PlanRegisterSettingsStore(const PlanRegisterSettings& s);

// The output file: the field's folder or "<projects>\<name>.All\", the name (folder
// signs and drive letters taken out) and the form's extension.
std::string PlanRegisterPath(const PlanRegisterSettings& s);

// The walk over the project into the run's form; the worker's body, callable directly.
// 0 when the output was written (a stop leaves a well-formed partial file).
int PlanRegisterWrite(const PlanRegisterSettings& s, HWND progress);
DWORD WINAPI PlanRegisterListThread(LPVOID);
// The dBASE form's header during a run: -1 makes the file anew with no records (false
// when it cannot be made), 2 writes the final count and the end byte.
bool RegisterDbfHeaderWrite(int mode);
// The record of the run's current row; 2 with the mounting place.
void RegisterDbfRecordWrite(int withPlace);
// The generate button: a beep while a run goes on; message 22001 when the scope of
// selected fields has none in use.
void StartPlanRegisterGeneration(HWND dialog);
// Runs the dialog; 1 when it ended with OK.
int ShowPlanRegisterDialog(HWND owner);

}  // namespace docoutput
