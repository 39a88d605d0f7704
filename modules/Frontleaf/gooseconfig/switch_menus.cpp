// Switch menus of the GOOSE configuration lists.
#include "gooseconfig/switch_menus.h"

#include "cp1250.h"
#include "appl_dll_vez_mu.h"
#include "frame/module_shell.h"

using namespace modulekit;

namespace {

// The name of the double click, from the graphic base's strings.
std::string HostDoubleClickText() {
  char text[64] = {};
  const ApplDllVezMu* host = ModuleHost();
  if (host && host->BaseResourceInstance && LoadStringA(host->BaseResourceInstance, 208, text, sizeof text) > 0)
    return text;
  return "Dupla...";
}

// At the cursor, with the right button, then destroyed.
void MenuTrack(HWND dialog, HMENU menu) {
  POINT cursor{};
  GetCursorPos(&cursor);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

}  // namespace

std::string SwitchMenuText(bool on) {
  return ModuleString(5007, "Kapcsolás......."_cp) + " ---> " +
         (on ? ModuleString(5008, "Be......."_cp) : ModuleString(5009, "Ki......."_cp)) + "\t " +
         (on ? " /Insert" : " /Delete") + ", " + HostDoubleClickText();
}

void SwitchMenuShow(HWND dialog, const SwitchMenuItems& items) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AppendMenuA(menu, MF_STRING | (items.canOn ? 0 : MF_GRAYED), static_cast<UINT_PTR>(items.onCommand),
              SwitchMenuText(true).c_str());
  AppendMenuA(menu, MF_STRING | (items.canOff ? 0 : MF_GRAYED), static_cast<UINT_PTR>(items.offCommand),
              SwitchMenuText(false).c_str());
  if (items.extraCommand) {
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING | (items.extraEnabled ? 0 : MF_GRAYED), static_cast<UINT_PTR>(items.extraCommand),
                ModuleString(items.extraText).c_str());
  }
  MenuTrack(dialog, menu);
}

void AttributeMenuShow(HWND dialog) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AppendMenuA(menu, MF_STRING, 32114, (ModuleString(5012) + "\t  /Insert").c_str());
  AppendMenuA(menu, MF_STRING, 32115, (ModuleString(5013) + "\t  /" + HostDoubleClickText()).c_str());
  AppendMenuA(menu, MF_STRING, 32116, (ModuleString(5014) + "\t  /Delete").c_str());
  MenuTrack(dialog, menu);
}
