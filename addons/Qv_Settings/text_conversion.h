// The ".klp" code page table of the add-on: loaded from the installation's
// "\TarvoWin32\" folder by the name in KlpFileName, applied to texts.
#pragma once

#include <cstdint>

// Loads the table named by KlpFileName over the identity: 0 read, -1 not opened (the
// identity stays in force).
int32_t KlpTableLoad();
// The table file name (260 bytes), relative to "\TarvoWin32\".
char* KlpFileName();
// Maps length bytes of text through the table in place: true when one changed.
bool KlpConvert(char* text, int32_t length);
