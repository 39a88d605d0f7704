// The designation group change of the cable list editor: an old pattern says which
// characters of a designation are expected, a new pattern what they become, and an
// optional run of '?' takes the cable's number; the dialog "SetKabelGroupDlg" edits the
// patterns, previews the current cable and applies the change to one or all listed
// cables. The patterns live in "CablesSet" of the user settings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

namespace circuit {

constexpr int32_t kIndentSize = 17;

// The two patterns and the numbering switch as the settings keep them.
#pragma pack(push, 1)
struct [[gnu::packed]] CableGroupPattern {
  char OldIndent[kIndentSize];
  char NewIndent[kIndentSize];
  int32_t IsNumbering;
};
#pragma pack(pop)
static_assert(sizeof(CableGroupPattern) == 38);
static_assert(offsetof(CableGroupPattern, OldIndent) == 0);
static_assert(offsetof(CableGroupPattern, NewIndent) == 17);
static_assert(offsetof(CableGroupPattern, IsNumbering) == 34);

// The patterns in use and as last read or written, so that only changes are written.
struct CableGroupSettings : CableGroupPattern {
  CableGroupPattern saved{};
  bool read = false;
  CableGroupSettings() : CableGroupPattern{} {}
};
CableGroupSettings& CableGroupPatterns();
void CableGroupSettingsRead();
void CableGroupSettingsWrite();

// The new designation (17 bytes) of `designation` under the patterns; false when the
// new pattern has no fixed character (the designation is then left alone).
bool CableDesignationRewrite(const char* OldIndent, const char* NewIndent, const char* designation, int32_t numbering,
                             int32_t cableNumber, char* result);
// The new pattern after the numbering switch: on, a pattern without '?' is cut to 12
// characters and "????" appended; off, it ends before its first '?'. True when it changed.
bool CableNumberingPatternApply(char* NewIndent, int32_t numbering);

// The dialog of button 1212 over the cable list edit dialog `editor`.
int32_t CableDesignationGroupDialog(HWND editor);
INT_PTR CALLBACK CableGroupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace circuit
