// A started base with the add-on's resource library on the test drive, the module given
// the host record, dimensions made as blocks at drawing scale 1, and the main window's
// posted commands readable in order.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "dimens_module.h"

class DimensTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Qv_DimensRc.dll",
                               drive_.Linux("TarvoWin32/Qv_DimensRc.dll"));
    host_->DrawingSettingsRecord->DrawingScale = 1;
    // The drawing settings outlive a case: a case that made another layer active must not
    // put the next case's blocks on it.
    host_->DrawingSettingsRecord->ActiveLayer = 1;
    qvdimens::Module().host = host_.get();
    DimensionStyle& style = state().DimensionStyleSetting;
    style.flags151 = 1;  // dimensions become blocks
    style.flag148 = 0;
    style.decimals = 2;
    style.rowSpacing = 10;
    style.extensionOffset = 2;
    DrainMessages();
  }

  // The commands the module posted to the main window, in order.
  std::vector<WPARAM> PostedCommands() {
    std::vector<WPARAM> out;
    MSG m;
    while (PeekMessageA(&m, window_, WM_COMMAND, WM_COMMAND, PM_REMOVE)) out.push_back(m.wParam);
    return out;
  }
  void DrainMessages() { PostedCommands(); }
};
