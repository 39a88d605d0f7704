// Until the dictionary file and the translation summary are part of the base: no
// dictionary file is open for editing, nothing is counted, and the summary is refused
// with the warning beep.
#include "dictionary.h"
#include "translation.h"

TARVO_EXPORT int32_t GetDictionaryFileEnabled(void) { return 0; }

TARVO_EXPORT void TranslationStateClear(void) {}

TARVO_EXPORT void TranslationStateCount(TranslateElem) {}

TARVO_EXPORT void TranslationSummaryShow(HWND) { MessageBeep(MB_ICONEXCLAMATION); }
