// The circuit diagram module's settings dialog "SetAramTervBox" (command 10122): the
// wire cable options and cursor and box connection switches of the user settings file,
// the potential option of the project's settings record, and the user's template of the
// whole settings record ("Project.Sta" of the user settings folder), saved and loaded.
#pragma once

#include <cstdint>

#include "stores/project_settings.h"
#include "win32.h"

// The working values of the two wire cable settings, read once while the module is
// loaded, and what was read.
struct WireCableSettings {
  int32_t cableMode = 1;
  int32_t cableSignWithinPlace = 1;
  int32_t savedCableMode = 1;
  int32_t savedCableSignWithinPlace = 1;
  int32_t loaded = 0;
};
WireCableSettings& WireCable();
void WireCableSettingsRead();

// The user's template of the settings record: saved whole (its changed flag forced on
// for the write); loaded only when the file holds exactly one whole record (an older
// version brought up to date), keeping the current field: 0 loaded, else the message
// that refuses it, with the record as it was.
constexpr int32_t kTemplateRefused = 908;
void SettingsTemplateSave(ProjectSettingsRecord& record);
int32_t SettingsTemplateLoad(ProjectSettingsRecord& record);

void ModuleSettingsBox(HWND owner);
INT_PTR CALLBACK ModuleSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
