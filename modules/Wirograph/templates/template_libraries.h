// The two template libraries of the device dialogs, box device connection points
// ("DeviceConnects\", "Box.Csv") and device function descriptions ("DeviceFunctions\",
// "Functions.Csv") under the installation's "TarvoWin32\Template\": their folder and
// file kept for the module's life, and the load and save commands that run the file
// dialogs and apply what a loaded template's comparison marked.
#pragma once

#include <cstdint>

#include "win32.h"

struct TemplateLibrary {
  char path[260] = {};  // the folder, ending with "\"
  char file[260] = {};
  bool read = false;  // Path and File were read from the ini file
  const char* section;
  const char* folder;
  const char* defaultFile;
};
TemplateLibrary& BoxConnectsLibrary();
TemplateLibrary& DeviceFunctionsLibrary();
// The library's folder and file joined.
void TemplateLibraryFullName(const TemplateLibrary& library, char* out, int32_t size);
// The function library's switches: an empty template text may clear a device's function
// text on load; terminals without a function text are written on save.
int32_t& EmptyFunctionRead();
int32_t& EmptyFunctionWrite();
// 1 the hook dialogs load, 0 they save.
uint8_t& TemplateLoadMode();
// The user state file the libraries are kept in.
const char* TemplateLibraryIniFile();
// Reads Path and File at the library's first use; an empty Path or one starting with "."
// becomes the installation's folder of the library, created when missing.
void TemplateLibraryStart(TemplateLibrary& library);

// 1 when a name or text of the device's box terminals changed, else 0.
int32_t ReadDeviceConnectsLibrary(HWND owner);
void WriteDeviceConnectsLibrary(HWND owner);
// Bit 0: a symbol terminal's function text changed; bit 1: a box terminal's.
int32_t ReadDeviceFunctionsLibrary(HWND owner);
void WriteDeviceFunctionsLibrary(HWND owner);
