// Qv_Settings, the settings add-on of the graphic base: what the modules ask of it by
// name after loading it by path.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

// Loads a ".klp" table (256 bytes: the byte at i is what byte i becomes): a bare name
// from the installation's "\TarvoWin32\" folder, anything else as the path it is. At
// most 259 characters. Non-zero when loaded; a refused table leaves no table loaded.
extern "C" TARVO_EXPORT int32_t IniStringEkezetKonv(const char* tableName);
// Maps every byte of the zero-terminated text through the loaded table in place:
// non-zero when a byte changed. Without a table nothing changes.
extern "C" TARVO_EXPORT int32_t StringEkezetKonv(char* text);

struct ApplDllVezMu;
// The translation set-up box of the graphic base (command 11004) over the host's
// translation settings; with a window to notify, the base's translation toolbar button
// follows the switch and the window gets WM_COMMAND 29007. 1 when the settings changed
// (and the drawing settings are marked changed), else 0.
extern "C" TARVO_EXPORT int32_t TranslationSetUp(HWND owner, HWND notify, ApplDllVezMu* host);
