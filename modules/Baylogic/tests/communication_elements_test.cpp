// The communication elements: the IEC settings file read with its defaults and written
// key by key where a value changed, the groups of the communication plan page told apart
// by name, the graphic base's delete of a generated device refused, and the commands the
// module keeps for them.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "../../../segbase/tests/segbase_fixture.h"
#include "commands.h"
#include "db_elem_group.h"
#include "devices/communication_devices.h"
#include "devices/communication_elements.h"
#include "devices/tiny_apparat.h"
#include "frame/geometry.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "grafik_record.h"
#include "identify.h"
#include "platform_paths.h"
#include "record_api.h"
#include "record_render.h"
#include "refresh/iec_settings.h"
#include "title_blocks.h"
#include "paste_buffer.h"
#include "user_transform.h"
#include "work_area.h"

namespace {

namespace fs = std::filesystem;

class IecSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("baylogic_iec_settings_" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "TarvoWin32" / "UserSettings");
    ASSERT_EQ(PlatformSetDriveRoot(root_.c_str()), 1);
    ModuleInstallRootSet("C:\\");
    IecSettingsCurrent() = IecSettings{};
    IecSettingsAsRead() = IecSettings{};
  }
  void TearDown() override {
    PlatformSetDriveRoot(nullptr);
    fs::remove_all(root_);
  }
  fs::path Ini() const { return root_ / "TarvoWin32" / "UserSettings" / "IEC-Planwise.Ini"; }
  std::string IniText() const {
    std::ifstream in(Ini(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path root_;
};

TEST_F(IecSettingsFile, AMissingFileGivesTheDefaultsAndOnlyChangedKeysAreWritten) {
  ReadIecSettingsIni(1);
  const IecSettings& s = IecSettingsCurrent();
  EXPECT_EQ(s, IecSettings{});
  EXPECT_STREQ(s.errorFile, "Refresh-Error");
  EXPECT_EQ(s.genX, 100);
  EXPECT_EQ(s.genY, 50);
  ReadIecSettingsIni(0);
  EXPECT_FALSE(fs::exists(Ini())) << "nothing changed, nothing written";

  IecSettingsCurrent().graphics = 0;
  std::strcpy(IecSettingsCurrent().errorFile, "Hibak");
  IecSettingsCurrent().mainX = 40;
  ReadIecSettingsIni(0);
  const std::string text = IniText();
  EXPECT_NE(text.find("Graphics=-"), std::string::npos) << text;
  EXPECT_NE(text.find("ErrorFile=Hibak"), std::string::npos) << text;
  EXPECT_NE(text.find("MainDlgPoint.X=40"), std::string::npos) << text;
  for (const char* untouched : {"Message=", "Error=", "WindowClose=", "GenDlgPoint.X=", "MainDlgPoint.Y="})
    EXPECT_EQ(text.find(std::string("\n") + untouched), std::string::npos) << untouched << " in\n" << text;

  IecSettingsCurrent() = IecSettings{};
  ReadIecSettingsIni(1);
  EXPECT_EQ(IecSettingsCurrent().graphics, 0);
  EXPECT_STREQ(IecSettingsCurrent().errorFile, "Hibak");
  EXPECT_EQ(IecSettingsCurrent().mainX, 40);
  EXPECT_EQ(IecSettingsAsRead(), IecSettingsCurrent()) << "the copy is what was read";
}

TEST_F(IecSettingsFile, PositionsOutsideTheScreenAreClampedAndAnEmptyLogNameKeepsItsDefault) {
  std::ofstream(Ini(), std::ios::binary) << "[IEC-DlgPoz]\r\nGenDlgPoint.X=-30\r\nGenDlgPoint.Y=999999\r\n"
                                            "[IEC-Import]\r\nErrorFile=\r\nMessage=-\r\n";
  ReadIecSettingsIni(1);
  const IecSettings& s = IecSettingsCurrent();
  EXPECT_EQ(s.genX, 0);
  EXPECT_LT(s.genY, 999999);
  EXPECT_GT(s.genY, 0);
  EXPECT_STREQ(s.errorFile, "Refresh-Error");
  EXPECT_EQ(s.message, 0);
}

TEST(StationBusDeviceCommands, TheDeleteCommandIsTheModulesOwnAndTheOthersWaitForTheirDialogs) {
  for (int32_t id : {14616, 14617, 14618}) {
    const ModuleCommand* c = StationBusCommandOf(id);
    ASSERT_NE(c, nullptr) << id;
    EXPECT_EQ(c->start, ModuleCommandStart::kFull) << id;
    EXPECT_TRUE(c->commandState) << id;
    EXPECT_FALSE(c->press) << id;
  }
}

class CommunicationGroups : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    DrawingDataAdress(1);
    grafik_layers_clear();
  }
  void TearDown() override {
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
    grafik_layers_clear();
    ModuleGlobalsRecord() = ModuleGlobals{};
    SegbaseTest::TearDown();
  }
  // A box group named `name` with the device's group data, written into the drawing.
  int32_t GroupWrite(const char* name, int32_t graphicType, int16_t apparatus) {
    DrawingDataAdress(0);
    grafik_layers_clear();
    const LineAttrib outline{0, 0, 1};
    WorkPolylineRectangle(&outline, 0, 0, 20, 10);
    WorkPolylineWrite(0, 0);
    DbElemHeaderReset();
    const double frame[4] = {0, 0, 20, 10};
    const double reference[3] = {0, 0, 0};
    DbElemFrameSet(frame, reference);
    DbElemNamesSet(name, "", "");
    const CommunicationGroupData data{apparatus, 3, 1};
    JellDataAppend(kCommunicationGroupDataName, reinterpret_cast<const uint8_t*>(&data), sizeof data);
    RecordsToDbElem(graphicType);
    DrawingDataAdress(1);
    double x = 0, y = 0, angle = 0;
    set_draw_maszk(0);
    SetTranszform(0, &x, &y, &angle);
    DrawingDataAdress(0);
    // Mode 20 keeps the records' graphic types, the group's among them.
    PastePlaceDraw(1, 20, 1);
    set_draw_maszk(1);
    DrawingDataAdress(1);
    return FirstGroup();
  }
  static int32_t FirstGroup() {
    rewind_record();
    for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1))
      if (t == REC_GROUP_START) return get_record_adress(1002);
    return 0;
  }
};

TEST_F(CommunicationGroups, GroupsAreToldApartByNameAndGraphicType) {
  const struct {
    const char* name;
    int32_t graphicType;
    CommunicationGroup kind;
    int32_t apparatus;
  } cases[] = {
      {"PlanwiseElem", kCommunicationDeviceGraphicType, CommunicationGroup::kGenerated, 41},
      {"CommunicateElem", kCommunicationDeviceGraphicType, CommunicationGroup::kPlaced, 12},
      {"PlanwiseElem-Copyd", kCommunicationDeviceGraphicType, CommunicationGroup::kNone, 0},
      {"CommunicateElem", 642010, CommunicationGroup::kNone, 0},
  };
  for (const auto& c : cases) {
    DrawingDataAdress(1);
    grafik_layers_clear();
    GroupWrite(c.name, c.graphicType, static_cast<int16_t>(c.apparatus ? c.apparatus : 7));
    const int32_t group = FirstGroup();
    ASSERT_GT(group, 0) << c.name;
    int32_t apparatus = -1;
    EXPECT_EQ(CommunicationGroupAt(group, &apparatus), c.kind) << c.name << " " << c.graphicType;
    EXPECT_EQ(apparatus, c.apparatus) << c.name;
  }
  EXPECT_EQ(CommunicationGroupAt(0), CommunicationGroup::kNone);
}

TEST_F(CommunicationGroups, TheBasesDeleteOfAGeneratedDeviceNeverDeletesIt) {
  GroupWrite("PlanwiseElem", kCommunicationDeviceGraphicType, 41);
  const int32_t group = FirstGroup();
  ASSERT_GT(group, 0);
  SetIndentJel(group);
  EXPECT_EQ(CommunicationElementDeleteHook(999, REC_GROUP_START), 0) << "not a delete command";
  EXPECT_EQ(CommunicationElementDeleteHook(367, REC_POLYLINE), 0) << "not a group";
  // With the confirmation switch off the command beeps and goes on with the next element.
  SetIndentJel(group);
  EXPECT_EQ(CommunicationElementDeleteHook(367, REC_GROUP_START), 1);
  EXPECT_NE(get_record_sign(group), 0) << "the generated device is still in the drawing";
  EXPECT_EQ(CommunicationGroupAt(group), CommunicationGroup::kGenerated);
}

}  // namespace
