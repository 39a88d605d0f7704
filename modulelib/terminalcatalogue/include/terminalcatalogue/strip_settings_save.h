// A mounting place's terminal strip settings saved, and the shared common part (the
// strip options) carried over to every other place of the field or of the project by a
// job on a worker thread under its progress dialog.
#pragma once

#include <atomic>
#include <cstdint>

#include "win32.h"

namespace terminalcatalogue {

constexpr char kSaveTerminalStateSection[] = "SaveTerminalState";

// Who shares the common part of the places' records (its first byte).
enum StripSettingsScope : uint8_t { kScopeProject = 0, kScopeField = 1, kScopePlace = 2 };

struct StripSettingsJobState {
  std::atomic<int32_t> running{0};
  std::atomic<int32_t> placesCounted{0};
  std::atomic<int32_t> placesDone{0};
  int32_t fieldOpenError = 0;  // a field's database could not be opened: the walk stopped
  uint8_t scope = kScopeProject;
};
StripSettingsJobState& StripSettingsJob();

// The module's current record (the mounting place's settings) stored for place `place`
// (1-based), the common part where its scope keeps it after the user's answer (515 for
// the project, 516 for the field; Cancel saves nothing), and on Yes the job started.
// Stored, the record counts as unchanged; a database that cannot take it (open for
// reading only, a failed write) is named to the user (1396) and the record stays changed.
void SaveStripSettingsRecord(int32_t place);
// The job under "ThreadBoxProject" ("ThreadBoxField" for the field's scope); a second
// one while it runs only beeps. Its two options come from and go back to the settings.
void SaveTerminalStateThread();
DWORD WINAPI SaveTerminalStateWorker(LPVOID);
// The places of the current field (`skip` left alone; -1 none) without their own common
// part, older records brought up to date; and every field of the project in turn.
void ApplyStripSettingsToField(int32_t skip);
void ApplyStripSettingsToProject();

// The six options of strip `strip` (0..61) from the common part of the module's
// current record into the strip under check.
void StripOptionsLoad(int32_t strip);

}  // namespace terminalcatalogue
