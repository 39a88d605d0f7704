// What the other features of the shell ask of the station explorer: its settings at the
// start and the close, its setup and device dialogs, its map view, its floating menu.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulekit {
struct FieldTitleTable;
}  // namespace modulekit

namespace volmark {

// The main window's command by which another thread has the explorer opened.
constexpr int32_t kExplorerOpenCommand = 15003;

void ExplorerSettingsLoad();
void ExplorerSettingsSave();
void ExplorerSetupBox(HWND owner);
void ExplorerDeviceAttributeBox();
void ExplorerOpen();
void ExplorerViewOn(int32_t flag);
void ExplorerViewOff(int32_t command);
int32_t ExplorerFloatingMenuItems(HMENU menu);
// Told when a pick on the map made another station's project current, with that
// station's field titles; the project tree installs it.
using ExplorerProjectSwitchHook = void (*)(const modulekit::FieldTitleTable& titles);
void ExplorerProjectSwitchHookSet(ExplorerProjectSwitchHook hook);

}  // namespace volmark
