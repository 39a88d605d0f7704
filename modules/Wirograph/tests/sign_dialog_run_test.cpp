// The sign dialog run from the module's resource library on a picked wire point: the
// AC page of the project's default scheme names the sign, OK writes it into the cell and
// the database, Cancel writes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "frame/module_shell.h"
#include "../../../modulelib/potnumbering/tests/potential_fixture.h"
#include "potnumbering/potential_signs.h"
#include "potnumbering/sign_dialog.h"
#include "potnumbering/sign_edit_flow.h"
#include "potnumbering/sign_status.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

struct Seen {
  bool pageShown = false;
  int tabs = 0;
  std::string name;
  int button = IDOK;
};

int Answer(HWND dialog, const char*, void* context) {
  Seen& seen = *static_cast<Seen*>(context);
  seen.pageShown = potnumbering::SignDialog().page != nullptr && IsWindow(potnumbering::SignDialog().page);
  seen.tabs = static_cast<int>(SendDlgItemMessageA(dialog, potnumbering::kSignTabs, TCM_GETITEMCOUNT, 0, 0));
  seen.name = potnumbering::EditedPotentialSign().name;
  SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(seen.button), 0);
  return AUTOMATION_DIALOG_DONE;
}

class SignDialogRunTest : public PotentialDbTest {
 protected:
  void SetUp() override {
    PotentialDbTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Volmark/WirographRc.dll",
                               drive_.Linux("TarvoWin32/Volmark/WirographRc.dll"));
    resources_ = LoadLibraryA("C:\\TarvoWin32\\Volmark\\WirographRc.dll");
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    potnumbering::SignEditFlow() = potnumbering::SignEditFlowState{};
    potnumbering::EditedPotentialSign() = logical::PotentialDisplayRecord{};
    for (int32_t c = 5; c < 20; ++c) *logical::LogicalWordRef(2, c, 10) |= 2;
  }
  void TearDown() override {
    AutomationAnswerDialog("PotencialSignSet", nullptr, nullptr);
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    potnumbering::SignEditFlow() = potnumbering::SignEditFlowState{};
    PotentialDbTest::TearDown();
  }
  HINSTANCE resources_ = nullptr;
};

TEST_F(SignDialogRunTest, OkWritesTheNamedSignAndCancelNothing) {
  Seen seen;
  seen.button = IDCANCEL;
  AutomationAnswerDialog("PotencialSignSet", Answer, &seen);
  EXPECT_EQ(potnumbering::EditPotentialSignAtCell(nullptr, 12, 10), IDCANCEL);
  EXPECT_TRUE(seen.pageShown);
  EXPECT_EQ(seen.tabs, 4);
  EXPECT_EQ(Count("POT_POTENTIAL"), 0);
  EXPECT_EQ(potnumbering::CellHasPotentialSign(12, 10), 0);

  seen = Seen{};
  AutomationAnswerDialog("PotencialSignSet", Answer, &seen);
  EXPECT_EQ(potnumbering::EditPotentialSignAtCell(nullptr, 12, 10), IDOK);
  ASSERT_EQ(potnumbering::CellHasPotentialSign(12, 10), 1);
  EXPECT_FALSE(seen.name.empty());
  EXPECT_NE(seen.name, "???");  // the AC page built the name from the default scheme
  EXPECT_EQ(Rows("SELECT NAME FROM POT_POTENTIAL WHERE ID=" + std::to_string(potnumbering::PotentialIdAtCell(12, 10))),
            seen.name + "\n");
  EXPECT_EQ(potnumbering::SignDialog().dialog, nullptr);
  EXPECT_EQ(potnumbering::SignDialog().page, nullptr);
}

}  // namespace
