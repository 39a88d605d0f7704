// The chart table settings box over a settings record and a project "UserSettings.ini"
// of the test's: the cable table layout read once from the project file, written for
// every field or for the current field only, the size refused beyond its range, damaged
// values brought into their ranges, and a Cancel that gives everything back.
#include "settings/chart_table_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "settings_fixture.h"
#include "stores/field_database.h"

using namespace modulekit;

namespace {

class ChartTableBoxTest : public SettingsBoxTest {
 protected:
  void SetUp() override {
    SettingsBoxTest::SetUp();
    ProjectFolderMade();
    settings::ChartTableIni() = settings::ChartTableIniState{};
    settings::CableTableDefaults(settings::ChartTableIni().current);
    settings::CableTableDefaults(settings::ChartTableIni().stored);
  }
  void Ini(const std::string& text) {
    std::ofstream(drive_ / "TarvoWin32/Projects/Minta.All/UserSettings.ini", std::ios::binary) << text;
  }
  std::string Ini() const {
    std::ifstream in(drive_ / "TarvoWin32/Projects/Minta.All/UserSettings.ini", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  INT_PTR Run(std::vector<BoxAction> actions) {
    return SettingsBoxTest::Run("SetTablaGrafBox", settings::SetTablaGrafBoxOpen, std::move(actions));
  }
};

TEST_F(ChartTableBoxTest, WithEveryFieldAlikeOkDeletesTheFieldsOwnKeysAndWritesTheCommonOnes) {
  Ini("[CableTable]\r\nValid=1\r\nValid-7=7\r\nSet-7=2\r\nSize-7=20.0\r\nSeparator-7=-\r\nSet-All=1\r\n");
  EXPECT_EQ(Run({Click(32110), Click(IDOK)}), 1);
  const std::string ini = Ini();
  for (const char* gone : {"Valid-7", "Set-7", "Size-7", "Separator-7"})
    EXPECT_EQ(ini.find(gone), std::string::npos) << gone << "\n" << ini;
  EXPECT_NE(ini.find("Set-All=0"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Size-All=34.000000"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Separator-All= / "), std::string::npos) << ini;
}

TEST_F(ChartTableBoxTest, AFieldsOwnLayoutIsWrittenUnderItsNumberAndLeavesTheCommonOne) {
  Ini("[CableTable]\r\nValid=1\r\nSet-All=1\r\n");
  EXPECT_EQ(Run({Click(32113), Click(32112), Type(32313, " + "), Click(IDOK)}), 1);
  const std::string ini = Ini();
  EXPECT_NE(ini.find("Valid=0"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Valid-7=7"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Set-7=2"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Separator-7= + "), std::string::npos) << ini;
  EXPECT_NE(ini.find("Set-All=1"), std::string::npos) << ini;
}

TEST_F(ChartTableBoxTest, AnotherFieldsNumberAndDamagedValuesAreNotTakenAsTheyStand) {
  record_->currentField = 3;
  Ini("[CableTable]\r\nValid=0\r\nValid-3=5\r\nSet-3=2\r\nSet-All=9\r\nSize-All=abc\r\n");
  EXPECT_EQ(Run({Click(IDCANCEL)}), 0);
  const settings::CableTableSettings& read = settings::ChartTableIni().current;
  EXPECT_EQ(+read.valid, 0);
  EXPECT_EQ(+read.field.set, 0) << "Valid-3 names another field";
  EXPECT_EQ(+read.all.set, 2);
  EXPECT_EQ(+read.all.size, 10.0);
}

TEST_F(ChartTableBoxTest, TheProjectFileIsReadOnlyAtTheFirstOpening) {
  Ini("[CableTable]\r\nValid=1\r\nSet-All=1\r\n");
  EXPECT_EQ(Run({Click(IDCANCEL)}), 0);
  EXPECT_EQ(+settings::ChartTableIni().current.all.set, 1);
  Ini("[CableTable]\r\nValid=1\r\nSet-All=2\r\n");
  EXPECT_EQ(Run({Click(IDCANCEL)}), 0);
  EXPECT_EQ(+settings::ChartTableIni().current.all.set, 1);
}

TEST_F(ChartTableBoxTest, ASizeBeyondItsRangeIsCutWhenTheEditIsLeft) {
  for (const auto& [typed, cut] : {std::pair{"5", "10.0"}, std::pair{"60", "50.0"}, std::pair{"22.5", "22.5"}}) {
    settings::ChartTableIni().cableTableRead = true;
    std::string shown;
    EXPECT_EQ(Run({Type(32310, typed), Leave(32310), Look([&](HWND box) { shown = ControlText(box, 32310); }),
                   Click(IDOK)}),
              1);
    EXPECT_EQ(shown, cut) << typed;
    EXPECT_EQ(+settings::ChartTableIni().current.all.size, std::atof(cut)) << typed;
  }
}

TEST_F(ChartTableBoxTest, CancelGivesTheRecordTheLayoutAndTheSymbolSizeBack) {
  Ini("[CableTable]\r\nValid=1\r\n[DeviceTable]\r\nSymbolSize=1\r\n");
  auto before = std::make_unique<ProjectSettingsRecord>();
  std::memcpy(before.get(), record_.get(), sizeof *before);
  EXPECT_EQ(Run({Click(1120), Click(32105), Click(32111), Click(IDCANCEL)}), 0);
  EXPECT_EQ(std::memcmp(before.get(), record_.get(), sizeof *before), 0);
  EXPECT_EQ(+settings::ChartTableIni().current.all.set, 0);
  EXPECT_EQ(+settings::ChartTableIni().symbolSize, 1);

  EXPECT_EQ(Run({Click(1120), Click(32105), Click(IDOK)}), 1);
  EXPECT_NE(Ini().find("SymbolSize=0"), std::string::npos) << Ini();
  LineAttrib frame;
  std::memcpy(&frame, reinterpret_cast<uint8_t*>(record_.get()) + 2524, sizeof frame);
  EXPECT_EQ(+frame.color, 7);
  EXPECT_EQ(+frame.width, 1);
  TextAttrib letters;
  std::memcpy(&letters, reinterpret_cast<uint8_t*>(record_.get()) + 3168, sizeof letters);
  EXPECT_EQ(+letters.bold, 1);
  EXPECT_EQ(+letters.width, 3.0);
}

TEST_F(ChartTableBoxTest, SaveWritesTheLayoutIntoTheUserFileAndLeavesTheProjectFile) {
  Ini("[CableTable]\r\nValid=1\r\n");
  EXPECT_EQ(Run({Click(32111), Click(1121), Click(IDCANCEL)}), 0);
  std::ifstream in(drive_ / "TarvoWin32/UserSettings/User.ini", std::ios::binary);
  const std::string user((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(user.find("Set-All=1"), std::string::npos) << user;
  EXPECT_NE(user.find("SymbolSize=1"), std::string::npos) << user;
  EXPECT_EQ(Ini().find("Set-All"), std::string::npos) << Ini();
}

// Defaults reset the whole chart block: besides the chart tables and the change-state
// marks, the device function table and the heading of the cables arriving by field
// connection, and the two analysis switches that go with it.
TEST_F(ChartTableBoxTest, DefaultsResetTheDeviceFunctionTableAndTheFieldConnectionHeadingToo) {
  uint8_t* bytes = reinterpret_cast<uint8_t*>(record_.get());
  std::memset(bytes + 15183, 0x55, 52 + 4 + 4);
  std::memset(bytes + 4913, 0x55, 12 + 16 + 52 + 52);
  std::memset(bytes + 6482, 0, 8);
  EXPECT_EQ(Run({Click(1120), Click(IDOK)}), 1);
  auto at = [bytes](int offset, auto value) {
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
  };
  const TextAttrib table = at(15183, TextAttrib{});
  EXPECT_EQ(+table.color, 1);
  EXPECT_EQ(+table.alignment, 3);
  EXPECT_EQ(table.width, 1.25);
  EXPECT_EQ(table.height, 3.0);
  EXPECT_EQ(+table.paperSize, 0);
  EXPECT_EQ(at(15235, int32_t{}), 3);
  EXPECT_EQ(at(15239, int32_t{}), 35);
  const LineAttrib band = at(4913, LineAttrib{});
  EXPECT_EQ(+band.lineType, 0);
  EXPECT_EQ(+band.color, 2);
  EXPECT_EQ(+band.width, 5);
  const BrushAttrib fill = at(4925, BrushAttrib{});
  EXPECT_EQ(+fill.color, 6);
  EXPECT_EQ(+fill.pattern, 10);
  for (int offset : {4941, 4993}) {
    const TextAttrib text = at(offset, TextAttrib{});
    EXPECT_EQ(+text.color, offset == 4941 ? 0 : 1) << offset;
    EXPECT_EQ(+text.alignment, 3) << offset;
    EXPECT_EQ(text.width, 2.0) << offset;
    EXPECT_EQ(text.height, 6.0) << offset;
    EXPECT_EQ(+text.paperSize, 1) << offset;
  }
  EXPECT_EQ(at(6482, int32_t{}), 1);
  EXPECT_EQ(at(6486, int32_t{}) & 7, 7);
}

}  // namespace
