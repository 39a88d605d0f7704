// The translation set-up box and the dictionary choice beside it.
#pragma once

#include <cstdint>
#include <string>

#include "drawing_settings_record.h"
#include "win32.h"

// The copy of the host's translation settings that the set-up box edits.
TranslationSettings& TranslationWorking();
// The language record of the loaded dictionary (the host's, else the base's own).
struct DictionaryState;
DictionaryState* TranslationLanguages();

// Chooses the dictionary file of the working settings: loads it (mode 0), makes a new
// one (1) or saves the dictionary under the name (2). 0 when done, 1 when cancelled or
// refused (a path that does not exist or is too long is named in a message and the
// previous names stay).
int32_t DictionaryFileChoose(HWND dialog, int32_t mode);
// The message that a dictionary path is longer than a path may be.
void DictionaryPathRefuse(HWND dialog, const std::string& path);
