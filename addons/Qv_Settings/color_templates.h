// Colour templates (".Colors"): the 32 drawing colours and 8 line widths of the
// colours and widths box saved under a name and loaded back, the folder and name used
// last kept in the user state.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

#define COLOR_TEMPLATE_SIGNATURE "TarvoCAD Windows V9.04 Drawing colors template:"

// Reads the chosen template into the working colours and widths: 0 when read, 1 when
// cancelled or the file was refused (the tables stay as they were).
int32_t ColorTemplateLoad(HWND dialog);
// Writes the working colours and widths as the chosen template: 0 when written, 1 when
// cancelled, declined or the file could not be written (an old file stays whole).
int32_t ColorTemplateSave(HWND dialog);
// The file dialog of the templates with the OK text of string okTextId: 1 when chosen.
int32_t ColorTemplateFileAsk(HWND dialog, int okTextId);
// The template file of the working tables: its path, the folder and the name chosen.
int32_t ColorTemplateRead(const std::string& path);
bool ColorTemplateWrite(const std::string& path);
