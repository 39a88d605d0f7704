// The place table of the analysis completed from a cable list file: the ends merged into
// the drawn places or appended as rows of their own, the duplicates marked and the rows
// ordered; and where a reported place's location line sends the log viewer.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "cablelists/cable_list.h"
#include "cablerun_frame.h"
#include "cp1250.h"
#include "drawing_fixture.h"
#include "frame/worker.h"
#include "base/analysis_settings.h"
#include "network/cable_end_places.h"
#include "network/cable_place_table.h"
#include "base/state_files.h"
#include "network_generator.h"
#include "plans/error_log.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

struct End {
  const char* field;
  uint8_t placeField;
  int16_t device;      // device number, or the place's number
  uint8_t fileField;
  int16_t value1, value2;
  const char* place;   // place designation
  const char* endText; // end designation
};

void SetEnd(cablelists::CableEnd& e, const End& s) {
  e = cablelists::CableEnd{};
  std::snprintf(e.fieldText, sizeof e.fieldText, "%s", s.field);
  e.placeField = s.placeField;
  e.deviceNumber = s.device;
  e.cableFileField = s.fileField;
  e.deviceValue1 = s.value1;
  e.deviceValue2 = s.value2;
  std::snprintf(e.placeText, sizeof e.placeText, "%s", s.place);
  std::snprintf(e.endText, sizeof e.endText, "%s", s.endText);
  std::snprintf(e.description, sizeof e.description, "%s", "leírás"_cp.c_str());
}

// A drawn place as the page scan leaves it.
int32_t Drawn(const char* field, const char* place, uint8_t placeField, int16_t number, uint8_t fileField,
              uint8_t flags) {
  const int32_t i = netgen::AddPlace({field, place, 100.0 * PlaceTable().count, 0, 0, 0, 0, 1, 0x02});
  PlaceData& d = PlaceRow(i).data.data;
  d.field = placeField;
  d.place = number;
  d.classByte = fileField;
  d.device = 0;
  d.deviceType = -1;
  d.flags = flags;
  return i;
}

std::string Name(int32_t i) {
  const PlaceData& d = PlaceRow(i).data.data;
  return std::string(d.installation, strnlen(d.installation, 18)) + std::string(d.location, strnlen(d.location, 35));
}

class CablePlaceTableTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    WorkerKeepRunningSet(1);
    netgen::Clear();
    std::snprintf(cablelists::CableListDataFolder(), 261, "%s", "C:\\Data\\");
    kept_ = ChannelPlanningSettingsRecord();
    keptLook_ = PlaceSettingsRecord();
  }
  void TearDown() override {
    ChannelPlanningSettingsRecord() = kept_;
    PlaceSettingsRecord() = keptLook_;
    cablelists::CableListState() = cablelists::CableListStateRecord{};
    std::snprintf(cablelists::CableListDataFolder(), 261, "%s", "TarvoWin32\\Data\\");
    netgen::Clear();
    DrawingTest::TearDown();
  }
  // The list saved as the state's list and emptied from memory, as the analysis finds it.
  static void SaveList(const std::vector<std::pair<End, End>>& cables, bool otherMaterialRow) {
    cablelists::CableListHeaderReset(false);
    for (const auto& [a, b] : cables) {
      cablelists::CableListRecord* r = cablelists::CableListAppend();
      ASSERT_NE(r, nullptr);
      std::snprintf(r->fieldText, sizeof r->fieldText, "=K");
      SetEnd(r->endA, a);
      SetEnd(r->endB, b);
    }
    if (otherMaterialRow) {
      cablelists::CableListRecord* r = cablelists::CableListAppend();
      std::memcpy(r->fieldText, cablelists::OtherMaterialMarker(), std::strlen(cablelists::OtherMaterialMarker()));
      SetEnd(r->endA, {"=F9", 1, 1, 1, 0, -1, "+Q", "+Q"});
      SetEnd(r->endB, {"=F9", 1, 2, 1, 0, -1, "+R", "+R"});
    }
    cablelists::CableList().changed = 1;
    ASSERT_EQ(cablelists::SaveKabFile("Lista"), 1);
    cablelists::CableListMemoryFree();
    cablelists::CableListStateRecord state = cablelists::CableListState();
    std::memset(state.listName, 0, sizeof state.listName);
    std::memcpy(state.listName, "Lista", 5);
    SaveDataState("C:\\Data\\Cableroll.Sta", &state, sizeof state);
  }
  ChanelPlanningSettings kept_{};
  PlaceStandard keptLook_{};
};

TEST_F(CablePlaceTableTest, TheEndsOfTheListJoinTheDrawnPlacesOrStandInRowsOfTheirOwn) {
  const int32_t a = Drawn("=F1", "+A", 1, 5, 1, kPlaceCabinet);
  const int32_t twin = Drawn("=F1", "+A", 1, 6, 1, kPlaceCabinet);
  const int32_t c = Drawn("=F1", "+C", 3, 0, 1, kPlaceFieldOnly);
  const int32_t unnamed = Drawn("=F1", "+U", 4, 3, 1, kPlaceCabinet);
  ChannelPlanningSettingsRecord().NewPlaceElevation = 1200;
  ChannelPlanningSettingsRecord().NewPlaceAngle = 90;
  ChannelPlanningSettingsRecord().NewPlaceEndAllowance = 300;
  PlaceStandard& look = PlaceSettingsRecord();
  look.graphics.labelNumber = 17;
  look.graphics.frameStyle = 0x04;
  look.consign.entries[11].inUse = 77;
  const End atA{"=F1", 1, 5, 1, 0, -1, "+A", "+A"};
  SaveList({{atA, atA},                                              // both ends at one drawn place
            {atA, {"=F1", 2, 7, 1, 3, 4, "+B", "-K10"}},             // a device
            {atA, {"=F1", 2, 8, 1, 3, 4, "+B", "-K10"}},             // another device, the same texts
            {atA, {"=F1", 0, 0, 1, 0, -1, "", "X10"}},               // an end without a mounting place
            {atA, {"=F1", 0, 0, 1, 0, -1, "", "X2"}},
            {atA, {"=F1", 3, 9, 2, 0, -1, "+C", "+C"}},              // the field-only place takes the end
            {atA, {"=F1", 5, 4, 1, 0, -1, "+X", "+A"}}},             // same texts as a non-device row
           true);
  LoadCablePlaceTable();
  ASSERT_EQ(PlaceTable().count, 8) << "four drawn, four ends of their own";
  EXPECT_EQ(PlaceRow(a).state & 0x01, 0x01);
  EXPECT_EQ(PlaceRow(twin).state & 0x01, 0) << "the first row that stands for the end takes it";
  EXPECT_EQ(PlaceRow(unnamed).state & 0x01, 0);
  const PlaceData& taken = PlaceRow(c).data.data;
  EXPECT_EQ(PlaceRow(c).state & 0x01, 0x01);
  EXPECT_EQ(taken.place, 9);
  EXPECT_EQ(taken.classByte, 2);
  EXPECT_EQ(taken.flags, kPlaceFieldOnly | kPlaceCabinet);
  const PlaceEntry& device = PlaceRow(4);
  EXPECT_EQ(Name(4), "=F1-K10");
  EXPECT_EQ(device.data.data.flags, kPlaceDevice);
  EXPECT_EQ(device.data.data.deviceType, 4);
  EXPECT_EQ(device.state, 0x01);
  EXPECT_EQ(device.page, 0);
  EXPECT_EQ(device.data.data.mountingHeight, 1200);
  EXPECT_EQ(device.angle, 90);
  EXPECT_EQ(device.data.data.cableAllowance, 300);
  EXPECT_EQ(device.data.graphics.labelNumber, 17) << "drawn as the place settings draw new places";
  EXPECT_EQ(device.data.graphics.frameStyle, 0x04);
  EXPECT_EQ(device.data.consign.entries[11].inUse, 77);
  EXPECT_EQ(PlaceRow(a).data.graphics.labelNumber, 0) << "a drawn place keeps its own look";
  EXPECT_EQ(PlaceRow(a).data.consign.entries[11].inUse, 0);
  EXPECT_EQ(Name(5), "=F1-K10");
  EXPECT_EQ(PlaceRow(5).data.data.place, 8);
  EXPECT_EQ(Name(6), "=F1X10");
  EXPECT_EQ(PlaceRow(6).data.data.flags, kPlaceFree);

  SortCablePlaceTable();
  std::vector<std::string> order;
  for (int32_t i = 0; i < PlaceTable().count; ++i) order.push_back(Name(i));
  EXPECT_EQ(order, (std::vector<std::string>{"=F1X2", "=F1X10", "=F1+A", "=F1+A", "=F1-K10", "=F1-K10", "=F1+C",
                                             "=F1+U"}));
  EXPECT_EQ(PlaceRow(2).data.data.flags & kPlaceDuplicate, kPlaceDuplicate) << "two rows of one place";
  EXPECT_EQ(PlaceRow(3).data.data.flags & kPlaceDuplicate, kPlaceDuplicate);
  EXPECT_EQ(PlaceRow(4).data.data.flags & kPlaceDuplicate, 0) << "two devices of one place text";
  EXPECT_EQ(PlaceRow(0).data.data.flags & kPlaceDuplicate, 0);
}

TEST_F(CablePlaceTableTest, ACancelledSortAndAnEmptyListLeaveTheTableAsItWas) {
  Drawn("=F1", "+B10", 2, 1, 1, kPlaceCabinet);
  Drawn("=F1", "+B2", 2, 2, 1, kPlaceCabinet);
  Drawn("=F1", "+A", 1, 3, 1, kPlaceCabinet);
  LoadCablePlaceTable();
  EXPECT_EQ(PlaceTable().count, 3) << "no list file";
  WorkerKeepRunningSet(0);
  SortCablePlaceTable();
  EXPECT_EQ(Name(0) + Name(1) + Name(2), "=F1+B10=F1+B2=F1+A");
  WorkerKeepRunningSet(1);
  SortCablePlaceTable();
  EXPECT_EQ(Name(0) + Name(1) + Name(2), "=F1+A=F1+B2=F1+B10");
  // A table that never got a row has no entries to copy back into.
  PlaceTableFree();
  ASSERT_EQ(PlaceTable().entries, nullptr);
  SortCablePlaceTable();
  EXPECT_EQ(PlaceTable().count, 0);
  EXPECT_EQ(PlaceTable().entries, nullptr);
}

// Without "Cableroll.Sta" the module start's default names the list: "Kabelok".
TEST_F(CablePlaceTableTest, WithoutTheStateFileTheListOfTheDefaultNameIsMerged) {
  cablelists::CableListState() = cablelists::CableListStateRecord{};
  FieldProject() = FieldProjectState{};
  std::strcpy(FieldProject().dataDirectory, "C:\\Data\\");
  CableListsStart();
  ASSERT_STREQ(cablelists::CableListDataFolder(), "C:\\Data\\");
  cablelists::CableListHeaderReset(false);
  cablelists::CableListRecord* r = cablelists::CableListAppend();
  ASSERT_NE(r, nullptr);
  SetEnd(r->endA, {"=F1", 0, 0, 1, 0, -1, "", "X1"});
  SetEnd(r->endB, {"=F1", 0, 0, 1, 0, -1, "", "X2"});
  cablelists::CableList().changed = 1;
  ASSERT_EQ(cablelists::SaveKabFile("Kabelok"), 1);
  cablelists::CableListMemoryFree();
  LoadCablePlaceTable();
  ASSERT_EQ(PlaceTable().count, 2);
  EXPECT_EQ(Name(0) + Name(1), "=F1X1=F1X2");
  FieldProject() = FieldProjectState{};
}

// A reported place's location line names the page it stands on, so that the log viewer
// opens that page, and the page that was current in the run beside it.
TEST_F(CablePlaceTableTest, APlacesLocationLineNamesThePageItStandsOn) {
  std::filesystem::create_directories(drive_.Linux("Data/Minta.All"));
  FieldProject() = FieldProjectState{};
  std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
  std::strcpy(FieldProject().projectName, "Minta");
  FieldUnit().currentField = 3;
  CurrentFieldState().pageNumber = 1;
  ErrorLog() = ErrorLogState{};
  ErrorLogContextReset();
  auto settings = std::make_unique<ProjectSettingsRecord>();
  std::memset(settings.get(), 0, sizeof *settings);
  settings->moduleSwitches[3] = 1;
  settings->moduleSwitches[5] = 1;
  ErrorLogContextGet().settings = settings.get();
  for (auto& o : ErrorLog().options) o = {1, 1};
  ErrorLog().options[kErrorSumm].value = 0;
  const int32_t p = Drawn("=F1", "+A", 1, 5, 1, kPlaceCabinet);
  PlaceRow(p).page = 4;
  ASSERT_EQ(WriteErrorLogHeader(nullptr, -1, "Elemzes", "Elemzés"_cp), 0);
  HibaNaplo(402, "x");
  ReportCableEndPlace(p);
  ErrorLogClose();
  ErrorLogContextReset();
  std::ifstream in(drive_.Linux("Data/Minta.All/Elemzes.txt"), std::ios::binary);
  const std::string log((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(log.find(";0;3;1;4;0.0000;0.0000"), std::string::npos) << log;
}

}  // namespace
