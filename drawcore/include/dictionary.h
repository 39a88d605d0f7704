// The translation dictionary file of the text services.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

// 1 while the dictionary file is open for editing.
TARVO_EXPORT int32_t GetDictionaryFileEnabled(void);
