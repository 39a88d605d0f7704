// The communication elements: the IEC settings file read with its defaults and written
// key by key where a value changed, the groups of the communication plan page told apart
// by name, the graphic base's delete of a generated device refused, and the commands the
// module keeps for them.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "../../../segbase/tests/segbase_fixture.h"
#include "baylogic_frame.h"
#include "stationbus/check_log.h"
#include "communication_box.h"
#include "baylogic_commands.h"
#include "cp1250.h"
#include "baydevices/refresh_devices.h"
#include "frame/worker.h"
#include "iec/page_fields.h"
#include "baydevices/iec_refresh.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "db_elem_group.h"
#include "baydevices/communication_devices.h"
#include "baydevices/communication_elements.h"
#include "baydevices/tiny_apparat.h"
#include "frame/geometry.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "identify.h"
#include "platform_paths.h"
#include "record_api.h"
#include "record_render.h"
#include "baydevices/iec_settings.h"
#include "title_blocks.h"
#include "paste_buffer.h"
#include "user_transform.h"
#include "win32_automation.h"
#include "baydevices/communication_wires.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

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
    baydevices::IecSettingsCurrent() = baydevices::IecSettings{};
    baydevices::IecSettingsAsRead() = baydevices::IecSettings{};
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
  baydevices::ReadIecSettingsIni(1);
  const baydevices::IecSettings& s = baydevices::IecSettingsCurrent();
  EXPECT_EQ(s, baydevices::IecSettings{});
  EXPECT_STREQ(s.errorFile, "Refresh-Error");
  EXPECT_EQ(s.genX, 100);
  EXPECT_EQ(s.genY, 50);
  baydevices::ReadIecSettingsIni(0);
  EXPECT_FALSE(fs::exists(Ini())) << "nothing changed, nothing written";

  baydevices::IecSettingsCurrent().graphics = 0;
  std::strcpy(baydevices::IecSettingsCurrent().errorFile, "Hibak");
  baydevices::IecSettingsCurrent().mainX = 40;
  baydevices::ReadIecSettingsIni(0);
  const std::string text = IniText();
  EXPECT_NE(text.find("Graphics=-"), std::string::npos) << text;
  EXPECT_NE(text.find("ErrorFile=Hibak"), std::string::npos) << text;
  EXPECT_NE(text.find("MainDlgPoint.X=40"), std::string::npos) << text;
  for (const char* untouched : {"Message=", "Error=", "WindowClose=", "GenDlgPoint.X=", "MainDlgPoint.Y="})
    EXPECT_EQ(text.find(std::string("\n") + untouched), std::string::npos) << untouched << " in\n" << text;

  baydevices::IecSettingsCurrent() = baydevices::IecSettings{};
  baydevices::ReadIecSettingsIni(1);
  EXPECT_EQ(baydevices::IecSettingsCurrent().graphics, 0);
  EXPECT_STREQ(baydevices::IecSettingsCurrent().errorFile, "Hibak");
  EXPECT_EQ(baydevices::IecSettingsCurrent().mainX, 40);
  EXPECT_EQ(baydevices::IecSettingsAsRead(), baydevices::IecSettingsCurrent()) << "the copy is what was read";
}

TEST_F(IecSettingsFile, PositionsOutsideTheScreenAreClampedAndAnEmptyLogNameKeepsItsDefault) {
  std::ofstream(Ini(), std::ios::binary) << "[IEC-DlgPoz]\r\nGenDlgPoint.X=-30\r\nGenDlgPoint.Y=999999\r\n"
                                            "[IEC-Import]\r\nErrorFile=\r\nMessage=-\r\n";
  baydevices::ReadIecSettingsIni(1);
  const baydevices::IecSettings& s = baydevices::IecSettingsCurrent();
  EXPECT_EQ(s.genX, 0);
  EXPECT_LT(s.genY, 999999);
  EXPECT_GT(s.genY, 0);
  EXPECT_STREQ(s.errorFile, "Refresh-Error");
  EXPECT_EQ(s.message, 0);
}

// Without a screen rectangle of the host the positions are kept inside the platform's
// screen.
TEST_F(IecSettingsFile, WithoutTheHostsScreenThePlatformsScreenLimitsThePositions) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  AutomationSetScreenSize(1600, 1200);
  std::ofstream(Ini(), std::ios::binary) << "[IEC-DlgPoz]\r\nGenDlgPoint.X=1500\r\nGenDlgPoint.Y=5000\r\n";
  baydevices::ReadIecSettingsIni(1);
  AutomationSetScreenSize(width, height);
  EXPECT_EQ(baydevices::IecSettingsCurrent().genX, 1500);
  EXPECT_EQ(baydevices::IecSettingsCurrent().genY, 1200 - 20);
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
    CommunicationBoxWrite(name, graphicType, apparatus, 3);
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
    baydevices::CommunicationGroup kind;
    int32_t apparatus;
  } cases[] = {
      {"PlanwiseElem", baydevices::kCommunicationDeviceGraphicType, baydevices::CommunicationGroup::kGenerated, 41},
      // A box placed before the item held an int32: apparatus, field and flag 1.
      {"CommunicateElem", baydevices::kCommunicationDeviceGraphicType, baydevices::CommunicationGroup::kPlaced, 12},
      {"PlanwiseElem-Copyd", baydevices::kCommunicationDeviceGraphicType, baydevices::CommunicationGroup::kNone, 0},
      {"CommunicateElem", 642010, baydevices::CommunicationGroup::kNone, 0},
  };
  for (const auto& c : cases) {
    DrawingDataAdress(1);
    grafik_layers_clear();
    GroupWrite(c.name, c.graphicType, static_cast<int16_t>(c.apparatus ? c.apparatus : 7));
    const int32_t group = FirstGroup();
    ASSERT_GT(group, 0) << c.name;
    int32_t apparatus = -1;
    EXPECT_EQ(baydevices::CommunicationGroupAt(group, &apparatus), c.kind) << c.name << " " << c.graphicType;
    EXPECT_EQ(apparatus, c.apparatus) << c.name;
  }
  EXPECT_EQ(baydevices::CommunicationGroupAt(0), baydevices::CommunicationGroup::kNone);
}

TEST_F(CommunicationGroups, TheBasesDeleteOfAGeneratedDeviceNeverDeletesIt) {
  GroupWrite("PlanwiseElem", baydevices::kCommunicationDeviceGraphicType, 41);
  const int32_t group = FirstGroup();
  ASSERT_GT(group, 0);
  SetIndentJel(group);
  EXPECT_EQ(baydevices::CommunicationElementDeleteHook(999, REC_GROUP_START), 0) << "not a delete command";
  EXPECT_EQ(baydevices::CommunicationElementDeleteHook(367, REC_POLYLINE), 0) << "not a group";
  // With the confirmation switch off the command beeps and goes on with the next element.
  SetIndentJel(group);
  EXPECT_EQ(baydevices::CommunicationElementDeleteHook(367, REC_GROUP_START), 1);
  EXPECT_NE(get_record_sign(group), 0) << "the generated device is still in the drawing";
  EXPECT_EQ(baydevices::CommunicationGroupAt(group), baydevices::CommunicationGroup::kGenerated);
}

TEST_F(CommunicationGroups, ThePlacedDevicesBoxGoesWithTheBasesDeleteWhichTheModuleThenEnds) {
  // A box of no stored device: only the group is taken out, and the module has taken
  // the command over.
  const int32_t group = GroupWrite("CommunicateElem", baydevices::kCommunicationDeviceGraphicType, 0);
  ASSERT_GT(group, 0);
  SetIndentJel(group);
  EXPECT_EQ(baydevices::CommunicationElementDeleteHook(643, REC_GROUP_START), 2);
  EXPECT_EQ(get_record_sign(group), 0) << "the placed device's box is deleted";
}

}  // namespace

namespace refresh_page {

// The refresh's drawing side on a page with one generated box: the box is taken off
// and its device keeps its place, a new device of the same column goes below it.
class RefreshDrawing : public CommunicationGroups {
 protected:
  void SetUp() override {
    CommunicationGroups::SetUp();
    WorkerKeepRunningSet(1);
    std::memset(&ProjectFieldNames(), 0, sizeof(FieldNameTable));
    std::strcpy(ProjectFieldNames().designation[0], "E01");
    CurrentFieldState().pageNumber = 1;
    std::snprintf(stationbus::EvaluationTextsOfModule().layerNames[8], sizeof stationbus::EvaluationTextsOfModule().layerNames[8], "%s",
                  "Kommunikációs készülékek"_cp.c_str());
    baydevices::RefreshDeviceListClear();
  }
  void TearDown() override {
    baydevices::RefreshDeviceListClear();
    CommunicationGroups::TearDown();
  }
  static std::unique_ptr<baydevices::CommunicationDeviceEntry> Entry(int16_t apparatus) {
    auto entry = std::make_unique<baydevices::CommunicationDeviceEntry>();
    std::memset(entry.get(), 0, sizeof(baydevices::CommunicationDeviceEntry));
    entry->field = 1;
    entry->apparatus = apparatus;
    entry->place.field = 1;
    std::strcpy(entry->record.designation, "F1");
    return entry;
  }
  struct Box {
    int16_t apparatus;
    double x, y;
  };
  static std::vector<Box> LiveBoxes() {
    std::vector<Box> boxes;
    rewind_record();
    for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
      if (t != REC_GROUP_START || GetGrafikType() != baydevices::kCommunicationDeviceGraphicType) continue;
      const int32_t address = get_record_adress(1002);
      int32_t apparatus = 0;
      if (baydevices::CommunicationGroupAt(address, &apparatus) != baydevices::CommunicationGroup::kGenerated) continue;
      double frame[4] = {}, reference[3] = {};
      DbElemReadAt(address);
      DbElemFrameGet(frame, reference);
      boxes.push_back({static_cast<int16_t>(apparatus), reference[0], reference[1]});
      set_record_adress(address);
    }
    return boxes;
  }
};

TEST_F(RefreshDrawing, ADrawnDeviceKeepsItsPlaceAndANewOneGoesBelowIt) {
  auto drawn = Entry(41);
  baydevices::BuildTinyApparatusGraphic(*drawn);
  PasteGroupPlace(10, 20);
  ASSERT_EQ(LiveBoxes().size(), 1u);

  baydevices::RefreshDeviceAppend(*drawn);
  baydevices::RefreshDeviceAppend(*Entry(42));
  baydevices::RemoveDrawnCommunicationDevices(false);
  EXPECT_TRUE(LiveBoxes().empty()) << "the drawn box is taken off";
  // Without "Graphics" the boxes still go into the virtual display, which writes none.
  ModuleHost()->VirtualDisplayOn = 1;
  baydevices::DrawCommunicationPlanPage(false);
  ModuleHost()->VirtualDisplayOn = 0;
  const std::vector<Box> boxes = LiveBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].apparatus, 41);
  EXPECT_DOUBLE_EQ(boxes[0].x, 10);
  EXPECT_DOUBLE_EQ(boxes[0].y, 20);
  EXPECT_EQ(boxes[1].apparatus, 42);
  EXPECT_DOUBLE_EQ(boxes[1].x, 10);
  EXPECT_DOUBLE_EQ(boxes[1].y, 40);
  EXPECT_GE(LayerIndexByName(stationbus::EvaluationTextsOfModule().layerNames[8]), 0) << "the layer of the boxes is made";
}

}  // namespace refresh_page

namespace element_open {

class ElementOpen : public CommunicationGroups {
 protected:
  void SetUp() override {
    CommunicationGroups::SetUp();
    AutomationReset();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(BAYLOGIC_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    std::memset(&ProjectFieldNames(), 0, sizeof(FieldNameTable));
    std::strcpy(ProjectFieldNames().designation[0], "H01");
  }
  void TearDown() override {
    AutomationReset();
    ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
    CommunicationGroups::TearDown();
  }
  HINSTANCE resources_ = nullptr;
};

struct Shown {
  std::string header, name;
};

int AttributeBoxAnswer(HWND dialog, const char*, void* context) {
  auto* shown = static_cast<Shown*>(context);
  char text[128] = {};
  AutomationGetText(dialog, 10504, text, sizeof text);
  shown->header = text;
  AutomationGetText(dialog, 1511, text, sizeof text);
  shown->name = text;
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ElementOpen, AGeneratedDeviceShowsItsBoxItemAndAWireWithShiftOnlyBecomesCurrent) {
  auto entry = std::make_unique<baydevices::CommunicationDeviceEntry>();
  std::memset(entry.get(), 0, sizeof(baydevices::CommunicationDeviceEntry));
  entry->field = 1;
  entry->apparatus = 3;
  entry->place.field = 1;
  std::strcpy(entry->place.name, "H01");
  std::strcpy(entry->record.designation, "F1");
  entry->record.place = 1;
  baydevices::BuildTinyApparatusGraphic(*entry);
  PasteGroupPlace(10, 20);
  const int32_t group = FirstGroup();
  ASSERT_GT(group, 0);
  Shown shown;
  AutomationAnswerDialog("IEC_61850_Planwise_Atribute_Box", AttributeBoxAnswer, &shown);
  EXPECT_EQ(baydevices::CommunicationElementOpen(REC_GROUP_START, group), -1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "IEC_61850_Planwise_Atribute_Box", 0), 0);
  EXPECT_EQ(shown.header, "=H01+H01") << "the item's designation";
  EXPECT_NE(shown.name.find("F1"), std::string::npos) << shown.name;

  // A wire of slot 5: with Shift held the double-click only makes it the current wire.
  const LineAttrib line{0, 3, 0};
  const double points[4] = {0, 0, 50, 0};
  SetLine(&line, 2, points);
  const int32_t keptType = SetWriteGrafikType(baydevices::kCommunicationWireType + 5);
  record_write(REC_POLYLINE);
  SetWriteGrafikType(keptType);
  int32_t wire = 0;
  rewind_record();
  for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1))
    if (t == REC_POLYLINE && baydevices::IsCommunicationWireType(GetGrafikType())) wire = get_record_adress(1002);
  ASSERT_GT(wire, 0);
  baydevices::CommunicationWireCurrent() = 0;
  AutomationLogClear();
  AutomationSetKeyState(VK_SHIFT, TRUE);
  EXPECT_EQ(baydevices::CommunicationElementOpen(REC_POLYLINE, wire), -1);
  AutomationSetKeyState(VK_SHIFT, FALSE);
  EXPECT_EQ(baydevices::CommunicationWireCurrent(), 5);
  EXPECT_LT(AutomationLogFind(AUTOMATION_DIALOG, "IEC_61850_Wire_Select_Box", 0), 0) << "no dialog opened";
}

}  // namespace element_open
