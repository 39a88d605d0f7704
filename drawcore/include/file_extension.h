// The file-extension test and completion that the file dialogs of the base and of the
// modules use.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

// 1 when the name ends with "." and the extension (leading dots of the extension
// skipped, ASCII letters compared without regard to case), else 0.
TARVO_EXPORT int32_t FileNameHasExtension(const char* name, const char* extension);
// 1 when the name has the extension or, with a list (extensions separated by NULs and
// ended by an empty text), one of the listed ones; else 0.
TARVO_EXPORT int32_t FajlKiterjesztesEll(const char* name, const char* extension, const char* list);
// Appends "." and the extension to a name (a 260-byte buffer) that has none of the
// extensions, cutting the name so that the buffer is never exceeded; not 0 when the
// name already had one.
TARVO_EXPORT int32_t FajlKiterjesztesEll_Kieg(char* name, const char* extension, const char* list);
