// The module texts of the circuit diagram module: labels of the device dialogs and
// lists, read once at the start from the module's resource library, the electrical
// shell's string table and its plan texts. A text that is not found keeps the built-in
// default; every buffer has the size the labels were laid out for.
#include "raster/base/module_texts.h"

#include <cstring>

#include "cp1250.h"
#include "frame/module_shell.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace raster {

namespace {

enum TextSource { kShell, kPlan, kModule };

struct TextEntry {
  TextSource source;
  int32_t id;
  const char* fallback;
  int32_t size;
};

// In the order of CircuitText. The trailing dots pad the labels to their columns.
const TextEntry kTexts[kCircuitTextCount] = {
    {kShell, 121, "Nincs...  ", 11},
    {kShell, 122, "Nincs elnevezve..."_cp, 19},
    {kShell, 109, "Nincs tipusa", 13},
    {kShell, 139, "Típus nélkül"_cp, 13},
    {kShell, 143, "Új berendezés..."_cp, 17},
    {kShell, 144, "Meglévő berendezés..."_cp, 22},
    {kShell, 145, "Felhasznált berendezés..."_cp, 26},
    {kShell, 256, "Bontandó berendezés..."_cp, 23},
    {kShell, 518, "Cserélendő berendezés..."_cp, 25},
    {kShell, 146, "Megjelenített"_cp, 14},
    {kShell, 147, "Paneles....", 12},
    {kShell, 148, "Kispaneles........", 19},
    {kShell, 180, "léc......."_cp, 11},
    {kShell, 232, "ér......."_cp, 10},
    {kShell, 196, "Kijelölt........"_cp, 17},
    {kShell, 197, "Új készülék......."_cp, 19},
    {kShell, 254, "Új........"_cp, 11},
    {kShell, 198, "Meglévő készülék........."_cp, 26},
    {kShell, 140, "Meglévő......."_cp, 15},
    {kShell, 141, "Felhasznált......."_cp, 19},
    {kShell, 255, "Bontandó........"_cp, 17},
    {kShell, 519, "Cserélendő........"_cp, 19},
    {kShell, 199, "-Választható....."_cp, 18},
    {kShell, 200, "Tervezett......."_cp, 17},
    {kShell, 237, "Nem paneles......."_cp, 19},
    {kShell, 181, "Tervjel megjelenik!...."_cp, 24},
    {kShell, 182, "Tervjel nem jelenik meg!....."_cp, 30},
    {kShell, 183, "Tervjel nincs........"_cp, 22},
    {kPlan, 124, "mező.."_cp, 7},
    {kShell, 229, "eleje.......", 13},
    {kShell, 230, "vége........"_cp, 13},
    {kShell, 227, "Panel:......", 13},
    {kShell, 228, "Új lapra......."_cp, 16},
    {kShell, 231, "Sorkapocsléc:......"_cp, 20},
    {kShell, 106, "Mező:.."_cp, 8},
    {kModule, 153, "tartalék......"_cp, 15},
    {kModule, 156, "Van......", 10},
    {kModule, 157, "Nincs.......", 13},
    {kModule, 226, "Csere........", 14},
    {kShell, 178, "Átkötéspont..........."_cp, 23},
    {kShell, 179, "Csavaros kötéspont...."_cp, 23},
    {kShell, 233, "Doboz......", 12},
    {kShell, 234, "Szimbol......", 14},
    {kShell, 235, "(Csat)......", 13},
    {kShell, 236, "(Ref).......", 13},
    {kModule, 3, "", 16},
    {kModule, 4, "", 16},
    {kModule, 5, "", 16},
    {kModule, 12, "", 25},
    {kModule, 13, "", 25},
    {kModule, 14, "", 15},
    {kModule, 15, "", 15},
    {kModule, 16, "", 15},
    {kModule, 19, "", 15},
    {kModule, 37, "", 12},
    {kModule, 38, "", 24},
};

// The largest buffer above.
constexpr int32_t kTextRoom = 32;
char g_texts[kCircuitTextCount][kTextRoom];

void Fallback(int32_t index) {
  const TextEntry& entry = kTexts[index];
  std::strncpy(g_texts[index], entry.fallback, static_cast<size_t>(entry.size - 1));
  g_texts[index][entry.size - 1] = 0;
}

}  // namespace

const char* CircuitTextGet(CircuitText text) {
  if (text < 0 || text >= kCircuitTextCount) return "";
  if (!g_texts[text][0]) Fallback(text);
  return g_texts[text];
}

void CircuitTextsLoad() {
  for (int32_t i = 0; i < kCircuitTextCount; ++i) {
    const TextEntry& entry = kTexts[i];
    char found[kTextRoom] = {};
    if (entry.source == kShell) ElSysString(entry.id, found, entry.size);
    else if (entry.source == kPlan) PlanString(entry.id, found, entry.size);
    else if (HINSTANCE resources = ModuleResourceInstance())
      LoadStringA(resources, static_cast<UINT>(entry.id), found, entry.size);
    if (found[0]) {
      std::memcpy(g_texts[i], found, sizeof found);
      g_texts[i][entry.size - 1] = 0;
    } else {
      Fallback(i);
    }
  }
}

}  // namespace raster
