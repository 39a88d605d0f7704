// The rule of the designation group change and its settings.
#include "cablelist/cable_group_change.h"

#include <cstdio>
#include <cstring>

#include "frame/frame_utils.h"
#include "frame/user_settings.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr char kSection[] = "CablesSet";

bool Fixed(char c) { return c != 0 && c != '*'; }

void Padded(const char* text, char* out) {
  std::memset(out, 0, kIndentSize);
  if (text) std::strncpy(out, text, kIndentSize - 1);
}

}  // namespace

CableGroupSettings& CableGroupPatterns() {
  static CableGroupSettings settings;
  return settings;
}

void CableGroupSettingsRead() {
  CableGroupSettings& s = CableGroupPatterns();
  if (s.read) return;
  s.read = true;
  SettingTextRead(kSection, "OldIndent", s.OldIndent, s.saved.OldIndent, kIndentSize);
  SettingTextRead(kSection, "NewIndent", s.NewIndent, s.saved.NewIndent, kIndentSize);
  int32_t numbering = 0, saved = 0;
  SettingIntRead(kSection, "IsNumbering", &numbering, &saved, 0, 1);
  s.IsNumbering = numbering;
  s.saved.IsNumbering = saved;
}

void CableGroupSettingsWrite() {
  CableGroupSettings& s = CableGroupPatterns();
  SettingTextWrite(kSection, "OldIndent", s.saved.OldIndent, s.OldIndent);
  SettingTextWrite(kSection, "NewIndent", s.saved.NewIndent, s.NewIndent);
  SettingIntWrite(kSection, "IsNumbering", s.saved.IsNumbering, s.IsNumbering);
  s.saved.IsNumbering = s.IsNumbering;
}

bool CableDesignationRewrite(const char* OldIndent, const char* NewIndent, const char* designation, int32_t numbering,
                             int32_t cableNumber, char* result) {
  char o[kIndentSize], w[kIndentSize], d[kIndentSize];
  Padded(OldIndent, o);
  Padded(NewIndent, w);
  Padded(designation, d);
  std::memcpy(result, d, kIndentSize);
  bool valid = false;
  for (int j = 0; j < kIndentSize; ++j) valid = valid || Fixed(w[j]);
  if (!valid) return false;
  int run = 0, at = kIndentSize;
  if (numbering) {
    const char* first = static_cast<const char*>(std::memchr(w, '?', kIndentSize));
    if (!first) {
      numbering = 0;
    } else {
      at = static_cast<int>(first - w);
      while (at + run < kIndentSize - 1 && w[at + run] == '?') ++run;
    }
  }
  for (int j = 0; j < at; ++j) {
    if (Fixed(o[j])) result[j] = Fixed(w[j]) && o[j] == d[j] ? w[j] : d[j];
    else result[j] = Fixed(w[j]) ? w[j] : d[j];
  }
  if (numbering) {
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%i", cableNumber);
    std::memset(result + at, 0, static_cast<size_t>(kIndentSize - at));
    // Right-aligned in the run: zeros before a short number, the last digits of a long one.
    for (int k = 0; k < run; ++k) {
      const int from = length - run + k;
      result[at + k] = from >= 0 ? digits[from] : '0';
    }
  }
  result[kIndentSize - 1] = 0;
  return true;
}

bool CableNumberingPatternApply(char* NewIndent, int32_t numbering) {
  char before[kIndentSize];
  Padded(NewIndent, before);
  char* question = static_cast<char*>(std::memchr(NewIndent, '?', strnlen(NewIndent, kIndentSize)));
  if (numbering) {
    if (!question) {
      if (strnlen(NewIndent, kIndentSize) > 12) NewIndent[12] = 0;
      std::strncat(NewIndent, "????", kIndentSize - 1 - std::strlen(NewIndent));
    }
  } else if (question) {
    *question = 0;
  }
  char after[kIndentSize];
  Padded(NewIndent, after);
  return std::memcmp(before, after, kIndentSize) != 0;
}

}  // namespace circuit
