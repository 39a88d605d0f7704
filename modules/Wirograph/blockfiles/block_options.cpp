// The block options in the main ini file.
#include "blockfiles/block_options.h"

#include <cstdio>

#include "appl_dll_vez_mu.h"
#include "blockfiles/block_grid_rotation.h"
#include "blocks/block_designations.h"
#include "blocks/block_devices.h"
#include "blocks/block_work.h"
#include "frame/module_shell.h"
#include "win32.h"
#include "base_command_ids.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr char kSection[] = "Blocks";

struct Switch {
  const char* key;
  int32_t BlockWorkState::*option;
};
constexpr Switch kSwitches[] = {{"Assistant", &BlockWorkState::positionBox},
                                {"Indentified", &BlockWorkState::devices},
                                {"Function", &BlockWorkState::function},
                                {"PartName", &BlockWorkState::partName}};

// The values as they were last read or written.
struct LastValues {
  int32_t rotation = -1;
  int32_t values[4] = {-1, -1, -1, -1};
};
LastValues& LastRead() {
  static LastValues last;
  return last;
}

const char* IniPath() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->MainIniPath : "";
}

}  // namespace

void RefreshBlockOptionLists() {
  // The designations the block's devices show follow the device-data option.
  const BlockDeviceTables* t = BlockDevices();
  if (t && t->deviceCount > 0) AssignBlockDeviceDesignations(0);
}

void BlockOptionBitsMirror() {
  ApplDllVezMu* host = ModuleHost();
  if (!host) return;
  const BlockWorkState& w = BlockWork();
  host->CommandMenuBits = w.positionBox ? host->CommandMenuBits | 0x1000 : host->CommandMenuBits & ~0x1000;
  host->CommandMenuBits = w.devices ? host->CommandMenuBits | 0x2000 : host->CommandMenuBits & ~0x2000;
}

void SetBlockDeviceDataOption(int32_t on) {
  BlockWork().devices = on ? 1 : 0;
  BlockOptionBitsMirror();
  // A placement running on shows the block's devices with what the option gives them.
  RefreshBlockOptionLists();
  RenderBlockPreview(0);
}

int32_t BlockOptionCommand(int32_t command) {
  ApplDllVezMu* host = ModuleHost();
  if (!host) return 0;
  const int32_t running = host->CommandMenuId;
  const bool blockCommand = running == 8003 || running == 8004 || running == 25003 || running == 25007;
  const bool position = command == IDM_BASE_PLACING_HELP_ON || command == IDM_BASE_PLACING_HELP_OFF;
  if (!blockCommand && !(position && running == 25008)) return 0;
  if (position) {
    const int32_t on = command == IDM_BASE_PLACING_HELP_ON ? 1 : 0;
    BlockWork().positionBox = on;
    host->CommandMenuBits = on ? host->CommandMenuBits | 0x1000 : host->CommandMenuBits & ~0x1000;
    return 1;
  }
  if (command != 31718 && command != 31719) return 0;
  SetBlockDeviceDataOption(command == 31718 ? 1 : 0);
  return 1;
}

void BlockOptionsIni(int32_t direction) {
  BlockWorkState& o = BlockWork();
  LastValues& last = LastRead();
  const char* ini = IniPath();
  if (direction) {
    char value[3];
    GetPrivateProfileStringA(kSection, "Rotate", "", value, sizeof value, ini);
    if (value[0] >= '0' && value[0] <= '3') o.rotation = value[0] - '0';
    last.rotation = o.rotation;
    for (int i = 0; i < 4; ++i) {
      const Switch& s = kSwitches[i];
      GetPrivateProfileStringA(kSection, s.key, "", value, sizeof value, ini);
      if (value[0] == '+') o.*s.option = 1;
      if (value[0] == '-') o.*s.option = 0;
      last.values[i] = o.*s.option;
    }
    return;
  }
  if (o.rotation != last.rotation) {
    char value[16];
    std::snprintf(value, sizeof value, "%i", o.rotation);
    if (WritePrivateProfileStringA(kSection, "Rotate", value, ini)) last.rotation = o.rotation;
  }
  for (int i = 0; i < 4; ++i) {
    const Switch& s = kSwitches[i];
    if (o.*s.option == last.values[i]) continue;
    if (WritePrivateProfileStringA(kSection, s.key, o.*s.option ? "+" : "-", ini)) last.values[i] = o.*s.option;
  }
  RefreshBlockOptionLists();
}

}  // namespace circuit
