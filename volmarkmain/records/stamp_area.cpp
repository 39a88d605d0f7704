// The title-block (stamp) area of pages in a foreign language or to the GOST standard:
// its corners on the first and on the following pages, from the main ini's section of
// the language, or the standard's values, stored in the graphic base's record that the
// host record points to.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "records_internal.h"
#include "context/shell_context.h"
#include "volmarkmain.h"

namespace volmark {
namespace {

bool IniNumber(const char* section, const char* key, double* value) {
  char text[64] = {};
  GetPrivateProfileStringA(section, key, "*", text, sizeof text, ShellHost()->MainIniPath);
  if (!text[0] || std::strcmp(text, "*") == 0) return false;
  *value = std::strtod(text, nullptr);
  return true;
}

void IniNumberWrite(const char* section, const char* key, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  WritePrivateProfileStringA(section, key, text, ShellHost()->MainIniPath);
}

}  // namespace

void StampAreaSettingsLoad() {
  const ApplDllVezMu* host = ShellHost();
  if (!host || !host->StampArea) return;
  const bool gost = (host->SystemOptionBits & 0x10000) != 0;
  char language[sizeof host->RcLanguageSuffix + 1] = {};
  std::memcpy(language, host->RcLanguageSuffix, sizeof host->RcLanguageSuffix);
  if (!gost && (!language[0] || std::strcmp(language, "Hun") == 0)) return;
  char section[32];
  std::snprintf(section, sizeof section, "StampArea-%s", language);
  static const char* const kKeys[4] = {"FirstPage-X", "FirstPage-Y", "FolowPage-X", "FolowPage-Y"};
  double values[4] = {};
  bool all = true;
  for (int i = 0; i < 4; ++i) all = IniNumber(section, kKeys[i], &values[i]) && all;
  StampAreaRecord& r = *host->StampArea;
  if (!all) {
    static const double kGost[4] = {15, 55, 15, 55};
    static const double kPlain[4] = {0, 45, 0, 18};
    std::memcpy(values, gost ? kGost : kPlain, sizeof values);
  }
  r.FirstX = values[0];
  r.FirstY = values[1];
  r.FollowX = values[2];
  r.FollowY = values[3];
  if (all || gost) r.Flags |= 0x1;
  if (!all && gost)
    for (int i = 0; i < 4; ++i) IniNumberWrite(section, kKeys[i], values[i]);
}

}  // namespace volmark
