// The rails of the current place in a combo box, as the strip editor and the terminal
// strip placement window list them.
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "pointfiles/field_settings.h"
#include "stores/places.h"
#include "terminalcatalogue/strip_editor.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace terminalcatalogue {

namespace {

// The shell's words of the rail list: "léc..", "db......".
constexpr int32_t kStripWord = 180, kPiecesWord = 195;

std::string ShellWord(int32_t id, const char* fallback, int32_t size) {
  std::string text(static_cast<size_t>(size), '\0');
  std::snprintf(text.data(), text.size(), "%s", fallback);
  ElSysString(id, text.data(), size);
  return text.c_str();
}

}  // namespace

void RailComboFill(HWND combo, int32_t withWord) {
  if (!combo) return;
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  const std::string stripWord = ShellWord(kStripWord, "léc.."_cp, 6);
  const std::string pieces = ShellWord(kPiecesWord, "db......"_cp, 9);
  const StripEditorPlace& data = StripEditorPlaceData();
  const PlaceRecord* place = StripEditorPlaceRecord();
  const FieldSettingsRecord& settings = CurrentFieldSettings();
  for (int32_t r = 0; r < kStripsOfPlace; ++r) {
    char name[18] = {};
    if (place) std::memcpy(name, place->stripName[r], 16);
    char item[160];
    int n = withWord ? std::snprintf(item, sizeof item, "%2i.%s:  %s", r + 1, stripWord.c_str(), name)
                     : std::snprintf(item, sizeof item, "%2i.:  %s", r + 1, name);
    const StripPlaceRail& rail = data.rails[r];
    const int reserve = settings.pageValue16[2][r];
    auto add = [&](const char* format, auto... values) {
      if (n >= 0 && n < static_cast<int>(sizeof item)) n += std::snprintf(item + n, sizeof item - n, format, values...);
    };
    if (rail.pointCount > 0) add(" (%i+(%i) %s)", rail.pointCount, reserve, pieces.c_str());
    else add("  -");
    if (rail.devices > 0) {
      if (rail.pointCount <= 0 && reserve > 0) add(" ((%i)%s.)", reserve, pieces.c_str());
      add(" +%s", static_cast<const char*>("Készülék..."_cp));
    }
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
}

}  // namespace terminalcatalogue
