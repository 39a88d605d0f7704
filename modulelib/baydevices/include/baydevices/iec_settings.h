// The module's IEC settings in "IEC-Planwise.Ini" of the user settings: the refresh's
// switches and log name ("IEC-Import") and the positions of its dialogs ("IEC-DlgPoz").
// Read at the module's start with a copy kept as read, written at its end key by key
// where the value differs.
#pragma once

#include <cstdint>
#include <cstdio>

#include "plans/log_job_options.h"

namespace baydevices {

struct IecSettings : modulelib::LogJobOptions {
  IecSettings() { std::snprintf(errorFile, sizeof errorFile, "%s", "Refresh-Error"); }
  int32_t mainX = 0, mainY = 0;    // the refresh dialog, main-window client coordinates
  int32_t genX = 100, genY = 50;   // the progress dialog
  bool operator==(const IecSettings&) const = default;
};
IecSettings& IecSettingsCurrent();
// The settings as they were read at the start.
IecSettings& IecSettingsAsRead();

// 1 reads the settings (and keeps the copy), 0 writes them.
void ReadIecSettingsIni(int32_t mode);

}  // namespace baydevices
