// The user state in the main ini file (read at start-up, changed keys written back at
// exit) through read/write primitives other parts use for their own keys, and the
// system state file "\TarvoWin32\TarvoWin32.Ini": "SystemState=V8.40" and the first
// 12256 bytes of the base state.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

#define SYSTEM_STATE_HEADER "SystemState=V8.40"
#define SYSTEM_STATE_HEADER_SIZE 18
#define SYSTEM_STATE_IMAGE_SIZE 12256

// mode 0 reads the key into the target, 1 writes the target back when it differs.
TARVO_EXPORT void UserState_Flag(const char* group, const char* key, char defaultChar,
                                 int32_t* flags, int32_t mode, int32_t bit);
TARVO_EXPORT void UserState_Int(const char* group, const char* key, const char* format,
                                int32_t defaultValue, int32_t* target, int32_t mode,
                                int32_t minimum, int32_t maximum);
TARVO_EXPORT void UserState_Double(const char* group, const char* key, const char* format,
                                   double defaultValue, double* target, int32_t mode,
                                   double minimum, double maximum);
TARVO_EXPORT void UserState_String(const char* group, const char* key, char* buffer,
                                   int32_t size, int32_t mode);
TARVO_EXPORT void UserState_Char(const char* group, const char* key, char defaultLetter,
                                 int32_t mode, int32_t* letter);
TARVO_EXPORT void UserStateSync(int32_t mode);
// 0 loaded, 1 not loaded (the file is rewritten with the current state).
TARVO_EXPORT int32_t SystemStateLoad(void);
// 0 done, 1 when the file cannot be created or opened.
TARVO_EXPORT int32_t SystemStateSave(void);
