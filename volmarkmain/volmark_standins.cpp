// The stand-ins of volmark_standins.h: what the shell does while each service is absent.
#include "volmark_standins.h"

#include <cstring>

#include "message_box.h"
#include "volmark_internal.h"

namespace volmark {


void MadeDesignationMenus() {}

// The base has no floating entry table yet: its texts come from its string table, and an
// id without a text is not added.
int32_t AddFloatingMenu(HMENU menu, int32_t id, int32_t enabled) {
  char text[84] = {};
  if (!menu || !G().host || id <= 0 ||
      LoadStringA(G().host->BaseResourceInstance, static_cast<UINT>(id), text, sizeof text) <= 0)
    return 0;
  return AppendMenuA(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), static_cast<UINT_PTR>(id), text) ? 1 : 0;
}

// The base's entries come from the host's menu table that the shell built; its pop-ups
// are not shared into floating menus yet.
int32_t AddBaseMenu(HMENU menu, int32_t id, int32_t enabled) {
  const ApplDllVezMu* host = G().host;
  if (!menu || !host || id <= 0 || !host->MenuTable) return 0;
  for (int32_t k = 0; k < host->MenuTableCount; ++k) {
    if (host->MenuTable[k].Id != id) continue;
    return AppendMenuA(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), static_cast<UINT_PTR>(id),
                       host->MenuTable[k].Text)
               ? 1
               : 0;
  }
  return 0;
}

// No page is loaded while the base keeps no page words.
BasePageWords BasePageWordsRead() { return BasePageWords{0, -1, 0, 0, 0, 0, 0, 0, 0, 0}; }

// Without the base's selection menu the selected elements offer nothing of their own.
int32_t BaseSelectionMenu(HMENU, int32_t) { return 0; }


// Nothing of these is kept yet, so nothing is written or cleared.
void MarkerHooksClear() {}


void NewerDataVersionWarningReset() {}

// The base keeps no difference record yet: there is no field to fill.
void DifferenceUserNameSet(const char*) {}

}  // namespace volmark
