// The plan number generator: the numbering settings (section "PlanNumbering" of the user
// settings file), the number of the n-th plan of a kind row, and the walk that writes
// number, code, date, kind and type texts into the plan data record of every plan of the
// current field, optionally removing its change entries.
#pragma once

#include <cstdint>

#include "win32.h"

namespace docoutput {

constexpr int kPlanNumberRows = 10;
// Rows 8 and 9 (the second and third circuit groups) exist only with the host's
// extended circuit option.
constexpr int kPlanNumberRowsPlain = 8;
constexpr int kPlanNumberSize = 25;  // 24 characters and the zero

struct PlanNumberingSettings {
  char commonNumber[16];
  char commonKod[25];
  char commonDate[16];
  int32_t isCommonKind;
  int32_t isCommonType;
  char commonKind[73];
  char commonType[73];
  int32_t deleteAllChange;
  int32_t deleteLastChange;
  int32_t isPlansUnique[kPlanNumberRows];
  int32_t isPlansKind[kPlanNumberRows];
  int32_t isPlansType[kPlanNumberRows];
  char plansUnique[kPlanNumberRows][9];
  char plansKind[kPlanNumberRows][73];
  char plansType[kPlanNumberRows][73];
};
void PlanNumberingDefaults(PlanNumberingSettings* settings);

struct PlanNumberingState {
  PlanNumberingSettings settings{};
  PlanNumberingSettings read{};   // what the settings file held
  bool loaded = false;            // read once per module lifetime
  HWND progress = nullptr;        // the progress dialog of a run
  volatile int32_t busy = 0;
  volatile int32_t stop = 0;
  int32_t openFlag = 0;           // the run opens the field and the plan database itself
};
PlanNumberingState& PlanNumbering();

// The plan kind of a row and the name the progress shows for it.
int32_t PlanNumberRowKind(int32_t row);
const char* PlanNumberRowName(int32_t row);
// The rows the dialog and the reader handle: 10 with the extended circuit option, else 8.
int32_t PlanNumberRowCount();

void PlanNumberingSettingsRead();
void PlanNumberingSettingsWrite();

// The number of the counter-th plan (0 the row's own text) of a row; out: 25 bytes.
void PlanNumberBuild(char* out, const PlanNumberingSettings& settings, int32_t row, int32_t counter);
// Writes the settings into the plan data record of the current page store's plan; a
// store without pages has its record cleared and takes no number.
void PlanNumberApply(int32_t row, int32_t* counter);
// The whole numbering of the current field, with the settings held in memory: what
// PlanNumberingThread does before it tells the progress dialog that it ended.
void PlanNumberingRun();
DWORD WINAPI PlanNumberingThread(LPVOID);

}  // namespace docoutput
