// The stamp dialog's stand-ins.
#include "ziradad_standins.h"

#include "frame/module_shell.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNotInThisBuild = 9990;
constexpr int32_t kInformationIcon = 64;

void Tell(HWND owner) { VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNotInThisBuild, "", kInformationIcon, 0); }

}  // namespace

void ArchiveDataDlgStandIn(HWND owner) { Tell(owner); }

void ManufacturerPropertyShowStandIn(HWND owner) { Tell(owner); }

int ManufacturerTypeDialogStandIn(HWND owner) {
  Tell(owner);
  return 0;
}

void ManufacturerLogoButtonDrawStandIn(const DRAWITEMSTRUCT* item) {
  if (!item || !item->hDC) return;
  FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
  FrameRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNSHADOW));
}
