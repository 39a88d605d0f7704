// The one-page print of general drawings and free-size single-line drawings: its
// settings per printer in the user settings file, and its dialog flow (the wait box,
// the printer, the print dialog with preview) before the page prints.
#pragma once

#include <cstdint>

#include "win32.h"

// The six one-page print values.
struct OnePageValues {
  int32_t copies = 1;
  int32_t paperX = 0, paperY = 0;      // millimetres
  double rateX = 1.0, rateY = 1.0;
  int32_t blackText = 0;
};

struct OnePageState {
  OnePageValues working;
  OnePageValues general;               // the base state's values before the call
  char device[80] = "";                // the printer's device name: the settings section
};
OnePageState& OnePage();

// Reads the "One-" keys of the printer's section: the general values stay where a key
// is missing, a value out of its limits is clamped; both the base state and the working
// values take what is read.
void OnePageSettingsRead(const char* device);
// Puts the general values back into the base state and writes each working value that
// differs from its general value.
void OnePageSettingsWrite(void);

// The dialog flow over the main window with the library's resources: 1 to print, 0 to
// stop (cancelled or failed, after the system's message).
int32_t OnePageDialogFlow(void);

// The library's resource library for one flow, or null after its path was shown.
HINSTANCE LeafResourcesLoad(void);
