// Combo box histories: the drop-down entries of a combo box kept under numbered keys
// ("Modul0", "Modul1", ... or a caller's prefix) of one section of an ini file. A list
// ends at the first key that is missing, empty or begins with ".".
#pragma once

#include <string>

#include "win32_base.h"

namespace modulekit {

int ComboHistoryLoad(HWND dialog, int control, const char* section, const char* fileName);
int ComboFillFromIniKeys(HWND dialog, int control, const char* section, const char* prefix,
                         const char* iniPath);
void ComboHistoryWrite(HWND dialog, int control, const char* section, const char* fileName,
                       int size, int* changed);
void ComboHistoryWriteEx(HWND dialog, int control, const char* section, const char* prefix,
                         const char* iniPath, int size);
// The entered text put at the front of the history (taken out where it stood before)
// and the list reloaded.
void ComboHistoryAddText(HWND dialog, int control, const char* section, const char* fileName, int size,
                         int* changed);
// The entered text taken out of the history: every other stored entry written again from
// key 0 on in its order and the list reloaded; nothing when the text is empty, is not an
// entry of the list or the list cannot be counted.
void ComboHistoryRemoveText(HWND dialog, int control, const char* section,
                            const char* fileName, int size, int* changed);
void ComboHistoryRemoveTextEx(HWND dialog, int control, const char* section,
                              const char* prefix, const char* iniPath, int size);
// What a removal leaves in the edit field: the removed text put back (the shared way), or
// an empty field, as the cable lists module has it. A module chooses once, at its load.
enum class ComboHistoryRemovedText { kPutBack, kCleared };
void ComboHistoryRemovedTextSet(ComboHistoryRemovedText choice);
// The path of a file of the user settings folder.
std::string UserSettingsPath(const char* fileName);

}  // namespace modulekit
