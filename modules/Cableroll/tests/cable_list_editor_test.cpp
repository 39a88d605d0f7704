// Command 13757 opens the cable list editor of the module's resource library, with the
// list file of the data folder in its rows; OK writes it back.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "cablelists/cable_list.h"
#include "cablelists/cable_list_editor.h"
#include "cableroll_rc_fixture.h"
#include "cableroll_commands.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "platform_paths.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

class CableListEditorCommand : public CablerollResourcesTest {
 protected:
  void SetUp() override {
    CablerollResourcesTest::SetUp();
    std::memset(&ell_, 0, sizeof ell_);
    ell_.ProjectDataVersion = 39;
    ModuleGlobalsRecord().ell = &ell_;
    cablelists::CableListStateDefaults();
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
  }
  void TearDown() override {
    cablelists::CableListMemoryFree();
    ModuleGlobalsRecord().ell = nullptr;
    CablerollResourcesTest::TearDown();
  }
  Ell ell_;

 public:
  int rows_ = -1;
  char designation_[32] = "";
};

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(CableListEditorCommand, TheCommandOpensTheEditorOnTheDataFoldersList) {
  cablelists::CableListHeaderReset(false);
  ASSERT_EQ(cablelists::CableListEnsureCapacity(), 0);
  cablelists::CableListRecord* row = cablelists::CableListAppend();
  row->origin = 1;
  row->serial = 1;
  std::strcpy(row->fieldText, "=T01");
  std::strcpy(row->designation, "W1");
  std::strcpy(row->unit, "m");
  cablelists::CableList().changed = 1;
  ASSERT_EQ(cablelists::WriteKabFile("TarvoWin32\\Data\\Kabelok.Kab"), 1);
  cablelists::CableListMemoryFree();
  const std::string before = FileText(drive_.Linux("TarvoWin32/Data/Kabelok.Kab"));

  AutomationAnswerDialog("KabelListDialogBox", [](HWND dialog, const char*, void* context) {
    auto* t = static_cast<CableListEditorCommand*>(context);
    t->rows_ = static_cast<int>(SendDlgItemMessageA(dialog, cablelists::cable_editor::kList, LVM_GETITEMCOUNT, 0, 0));
    AutomationGetText(dialog, cablelists::cable_editor::kDesignation, t->designation_, sizeof t->designation_);
    AutomationSetText(dialog, cablelists::cable_editor::kDesignation, "W9");
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, this);
  const ModuleCommand* command = CableListCommandOf(13757);
  ASSERT_NE(command, nullptr);
  command->feature(nullptr, 13757, 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "KabelListDialogBox", 0), 0);
  EXPECT_EQ(rows_, 1);
  EXPECT_STREQ(designation_, "W1");
  const std::string after = FileText(drive_.Linux("TarvoWin32/Data/Kabelok.Kab"));
  ASSERT_EQ(after.size(), before.size());
  EXPECT_NE(after.find("W9"), std::string::npos);
}

}  // namespace
