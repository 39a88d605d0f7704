// The cable lists module's own ways of the shared module code, as its library chooses
// them when it is loaded: a text removed from a combo box's history (here through the
// plan data list of the module's menu) leaves the edit field empty, an older name list
// whose count had to be cut reads as empty, and the main settings' last 64 bytes stay
// zero in the defaults and as they are in the upgrade.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cableroll_rc_fixture.h"
#include "cableroll_commands.h"
#include "cp1250.h"
#include "frame/combo_history.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "stores/cable_file.h"
#include "stores/field_unit.h"
#include "stores/project_settings.h"
#include "shared_variants.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

class CableListSharedVariants : public CablerollResourcesTest {
 protected:
  void SetUp() override {
    CablerollResourcesTest::SetUp();
    CableListSharedVariantsSet();
    keptWritable_ = FieldUnit().fieldWritable;
    FieldUnit().fieldWritable = 1;
  }
  void TearDown() override {
    FieldUnit().fieldWritable = keptWritable_;
    ComboHistoryRemovedTextSet(ComboHistoryRemovedText::kPutBack);
    DataNameListCutListsConvertedSet(true);
    CableRecordDefaultsCheckSet(nullptr);
    ProjectSettingsLastBlockClearedSet(false);
    CablerollResourcesTest::TearDown();
  }
  int32_t keptWritable_ = 0;
  std::string Histories() const { return drive_.Linux("TarvoWin32/UserSettings/TervNevLista.ini"); }

 public:
  struct Removal {
    std::string edit;
    int entries = -1;
  };
  std::vector<Removal> seen_;
};

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The plan name history of the plan data list (menu command 13007): a name listed twice
// leaves with both entries and the edit field empty; the last name leaves the section
// without entries.
TEST_F(CableListSharedVariants, ANameTakenOutOfTheHistoryLeavesTheEditFieldEmpty) {
  fs::create_directories(fs::path(Histories()).parent_path());
  std::ofstream(Histories(), std::ios::binary)
      << cp1250::FromUtf8("[TervNev]\r\nModul0=Elrendezés\r\nModul1=Kábelterv\r\nModul2=Elrendezés\r\n");
  AutomationAnswerDialog("PecsetDialogBox", [](HWND dialog, const char*, void* context) {
    auto* t = static_cast<CableListSharedVariants*>(context);
    for (const char* name : {"Elrendezés", "Kábelterv"}) {
      AutomationSetText(dialog, 12004, name);
      AutomationClick(dialog, 32102);
      char edit[80] = "";
      AutomationGetText(dialog, 12004, edit, sizeof edit);
      t->seen_.push_back({edit, static_cast<int>(SendDlgItemMessageA(dialog, 12004, CB_GETCOUNT, 0, 0))});
    }
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, this);
  const ModuleCommand* command = CableListCommandOf(13007);
  ASSERT_NE(command, nullptr);
  command->feature(nullptr, 13007, 0);
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[0].edit, "");
  EXPECT_EQ(seen_[0].entries, 1);
  EXPECT_EQ(seen_[1].edit, "");
  EXPECT_EQ(seen_[1].entries, 0);
  EXPECT_EQ(FileText(Histories()).find("Modul"), std::string::npos) << FileText(Histories());
}

// An older name list (18-byte entries, no tag) of three entries read for at most two:
// the shared reader converts two from the stored count, the module's reads none.
TEST_F(CableListSharedVariants, AnOlderListCutToTheCallersMostReadsAsEmpty) {
  Create(2, "Kat.Msf", {4, 20, 0, 0, 0});
  const int16_t stored = 3;
  const std::vector<uint8_t> old(3 * 18, 0x42);
  ASSERT_EQ(DataBaseSetSegmens(2, 1, 4, 1), 0);
  ASSERT_EQ(DataBaseJellemzoWrite(2, 1, 4, &stored, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(2, 1, 4, 1, old.data(), static_cast<int>(old.size())), 0);
  std::vector<uint8_t> read(15 + 129 * 39, 0);
  const struct {
    bool shared;
    int count;
  } cases[] = {{true, 2}, {false, 0}};
  for (const auto& c : cases) {
    if (c.shared) DataNameListCutListsConvertedSet(true);
    else CableListSharedVariantsSet();
    int count = -1;
    ASSERT_EQ(DataNameListBE_Version(2, 1, static_cast<int>(read.size()), 39, 2, read.data(), 4, &count,
                                     "NameList_V10.0", 15), 0);
    EXPECT_EQ(count, c.count) << c.shared;
  }
}

// The last 64 bytes are text block F (52 bytes) and the layout options behind it.
TEST_F(CableListSharedVariants, TheSettingsDefaultsLeaveTheLastBlockZeroAndTheUpgradeLeavesItAlone) {
  auto record = std::make_unique<ProjectSettingsRecord>();
  const auto* bytes = reinterpret_cast<const uint8_t*>(record.get());
  const auto zero = [&] {
    for (size_t i = sizeof *record - kProjectSettingsLastBlock; i < sizeof *record; ++i)
      if (bytes[i] != 0) return false;
    return true;
  };
  const struct {
    bool module;
    bool defaultsZero, upgradedZero;
  } cases[] = {{false, false, false}, {true, true, true}};
  for (const auto& c : cases) {
    if (c.module) CableListSharedVariantsSet();
    else ProjectSettingsLastBlockClearedSet(false);
    ProjectSettingsDefaults(*record);
    EXPECT_EQ(zero(), c.defaultsZero) << c.module;
    std::memset(reinterpret_cast<uint8_t*>(record.get()) + sizeof *record - kProjectSettingsLastBlock, 0,
                kProjectSettingsLastBlock);
    ProjectSettingsUpgrade(*record);
    EXPECT_EQ(zero(), c.upgradedZero) << c.module;
  }
}

}  // namespace
