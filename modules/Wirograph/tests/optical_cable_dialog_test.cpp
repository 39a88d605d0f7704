// The optical data dialog of the current cable run on the module's resources: the
// template follows the cable's flags, the fibre 2 controls of a single-fibre patch cord
// are disabled, an end without a second fibre loses its fibre 2 material, OK waits for a
// change, switching the patch cord on opens the patch template, and Cancel gives the
// record back as it was.
#include "cables/optical_cable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cables/cable_data.h"
#include "frame/module_shell.h"
#include "stores/places.h"
#include "temp_drive.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

using namespace circuit;

struct Seen {
  std::vector<std::string> templates;
  bool okEnabled = true;
  bool fibre2Enabled = true;
  std::vector<int> buttons;  // pressed in turn, one per opening
  std::string fibreLabel;    // the first fibre's label
};

int Answer(HWND dialog, const char* name, void* context) {
  Seen& seen = *static_cast<Seen*>(context);
  seen.templates.push_back(name);
  seen.okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
  if (HWND fibre2 = GetDlgItem(dialog, 1231)) seen.fibre2Enabled = IsWindowEnabled(fibre2) != FALSE;
  char label[32] = "";
  AutomationGetText(dialog, 32123, label, sizeof label);
  seen.fibreLabel = label;
  const int button = seen.buttons.empty() ? IDCANCEL : seen.buttons.front();
  if (!seen.buttons.empty()) seen.buttons.erase(seen.buttons.begin());
  SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(button), 0);
  return AUTOMATION_DIALOG_DONE;
}

class OpticalCableDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Volmark/WirographRc.dll",
                               drive_.Linux("TarvoWin32/Volmark/WirographRc.dll"));
    resources_ = LoadLibraryA("C:\\TarvoWin32\\Volmark\\WirographRc.dll");
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    saved_ = std::make_unique<CableStore>(Cables());
    CableStore& cables = Cables();
    std::memset(&cables.record, 0, sizeof cables.record);
    std::memset(cables.index, 0, sizeof cables.index);
    cables.currentFile = 1;
    cables.index[0].offset = 5000;
    cables.index[0].place1 = cables.index[0].place2 = 1;  // both ends in one place
    CableWork() = CableWorkingSet{};
    CableWork().number = 1;
  }
  void TearDown() override {
    for (const char* name : {"SetOpticalCableABox", "SetOpticalCableBBox", "SetOpticalPatchBox"})
      AutomationAnswerDialog(name, nullptr, nullptr);
    Cables() = *saved_;
    CableWork() = CableWorkingSet{};
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
  }
  void AnswerAll(Seen* seen) {
    for (const char* name : {"SetOpticalCableABox", "SetOpticalCableBBox", "SetOpticalPatchBox"})
      AutomationAnswerDialog(name, Answer, seen);
  }
  TempDrive drive_;
  HINSTANCE resources_ = nullptr;
  std::unique_ptr<CableStore> saved_;
};

TEST_F(OpticalCableDialogTest, APatchCordOfOneFibreShowsItsSecondFibreDisabledAndCancelKeepsTheRecord) {
  CableRecord& r = Cables().record;
  r.flags = 3;  // optical patch cord
  r.coreCount = 1;
  std::strcpy(r.end[0].connection[0].text15, "ST-1");
  const CableRecord before = r;
  Seen seen;
  AnswerAll(&seen);
  EXPECT_EQ(OpticalCableDialog(nullptr), 0);
  ASSERT_EQ(seen.templates, std::vector<std::string>{"SetOpticalPatchBox"});
  EXPECT_FALSE(seen.fibre2Enabled);
  EXPECT_FALSE(seen.okEnabled) << "nothing changed yet";
  EXPECT_EQ(seen.fibreLabel, "1. ér") << "the fibre word where the shell's table has none";
  EXPECT_EQ(std::memcmp(&before, &r, sizeof r), 0);
}

TEST_F(OpticalCableDialogTest, AnEndWithoutSecondFibreLosesItsMaterialAndThePatchSwitchReopens) {
  CableRecord& r = Cables().record;
  r.flags = 1;  // optical, between two places: not a patch cord
  r.coreCount = 2;
  Cables().index[0].place2 = 2;
  const int16_t single = 2;
  std::memcpy(r.end[0].value0 + 2, &single, sizeof single);
  r.end[0].connection[1].value = 77;
  Seen seen;
  seen.buttons = {2106, IDOK};
  AnswerAll(&seen);
  EXPECT_EQ(OpticalCableDialog(nullptr), IDOK);
  ASSERT_EQ(seen.templates, (std::vector<std::string>{"SetOpticalCableBBox", "SetOpticalPatchBox"}));
  EXPECT_EQ(r.flags & 6, 6) << "a patch cord whose switch stays allowed";
  EXPECT_EQ(r.end[0].connection[1].value, 0) << "the end has no second fibre";
}

}  // namespace
