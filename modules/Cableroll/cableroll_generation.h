// The generation of the cable list tables: the module's page kind at start, the
// generation dialog with its options, and the worker that draws the tables onto the
// plan pages of the current field in their fixed order.
#pragma once

#include <cstdint>

#include "win32.h"

constexpr int32_t kCableListPageKind = 18;

// The generation command codes: every ticked table, or one table alone.
enum GenerationCode : int32_t {
  kGenerateTicked = 100,
  kGenerateByPlace = 101,
  kGenerateCableList = 102,
  kGenerateQuantity = 103,
  kGenerateCableEnds = 104,
};

struct GenerationState {
  int32_t code = kGenerateTicked;
  int32_t jobRunning = 0;        // refuses every other module command
  int32_t finished = 0;
  int32_t settingsLoaded = 0;
  int32_t endSound = 1;
  int32_t endSoundSaved = 1;
  char templateName[256] = "";
  char templatePath[256] = "";
  char templateNameSaved[256] = "";
  char templatePathSaved[256] = "";
  HWND dialog = nullptr;
  // The user's insertion scale factors, set aside by this run when `scaleSaved`.
  double scaleKept[2] = {1, 1};
  int32_t scaleSaved = 0;
};
GenerationState& Generation();

// 0 ready, 1 the field-title block could not be had.
int CableListPagesInit();
// Whether the table is due under the code and its tick.
bool TableDue(int32_t tick, int32_t code, int32_t single);
// The state record before its file is read: the list's and the log's names, and the
// rows entered in the editor kept by a regeneration.
void CableListGenerationStateDefaults();
// Menu command 13758.
void CableListGenerateCommand(HWND owner);
INT_PTR CALLBACK CableListGenerateDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Starts a run with the code under the progress dialog "TervGeneralas".
void PlanGenerationStart(HWND owner, int32_t code);
DWORD WINAPI CableListGenerationThread(LPVOID);
// The worker's tables in their order, between the start and the end of a run.
void CableListTablesRun(int32_t code);
