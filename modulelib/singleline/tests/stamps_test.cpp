// The bus-wire and mounting-place stamps over field 1 of the sample: the entries listed
// (all, or only those with a description / in use) in their order without gaps, the
// columns of a fixed count, the stamp standing on its lower edge where it is placed,
// and the settings in the system state record written only when the dialog changed
// them.
#include "singleline/stamps.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "frame/module_globals.h"
#include "platform_paths.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/record_text.h"
#include "volmarkmain.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class StampsTest : public SingleLineCommandTest {
 protected:
  void SetUp() override {
    SingleLineCommandTest::SetUp();
    ell_->SystemPaths = system_.data();
    system_[0] = 255;
    singleline::LegendStamps() = singleline::LegendStampState{};
    singleline::StampSettingsLoad();
    singleline::LegendStamps().busWire.headText.height = singleline::LegendStamps().busWire.nameText.height = 3.0;
    singleline::LegendStamps().busWire.descriptionText.height = 3.0;
    singleline::StampSettingsStore();
    system_[0] = 255;
    std::memset(&FieldRecords().busWires, 0, sizeof(BusWireRecord));
    std::memcpy(FieldRecords().busWires.version, "V10.0", 6);
    BusWire(0, 2, "S1", "Gyűjtősín 1"_cp.c_str());
    BusWire(1, 1, "S2", "");
    BusWire(2, 3, "S3", "Tartalék"_cp.c_str());
    FieldRecords().busWiresChanged = 0;
    ASSERT_EQ(BusWireDataWrite(), 0);
  }
  void TearDown() override {
    AutomationAnswerDialog("KorvezetekBelyegBox", nullptr, nullptr);
    ell_->SystemPaths = nullptr;
    SingleLineCommandTest::TearDown();
  }
  static void BusWire(int index, uint8_t order, const char* name, const char* text) {
    BusWireRecord& r = FieldRecords().busWires;
    r.order[index] = order;
    std::strcpy(r.name[index], name);
    std::strcpy(r.text[index], text);
  }
  std::vector<uint8_t> system_ = std::vector<uint8_t>(881);
};

TEST_F(StampsTest, OnlyTheBusWiresWithADescriptionAreListedInTheirOrderUnlessAll) {
  BusWireDataRead();
  const std::string head = "Körvezetékek:"_cp.c_str();
  singleline::LegendStamps().headLine = head;
  for (const int all : {0, 1}) {
    SCOPED_TRACE(all);
    singleline::LegendStamps().busWire.all = all;
    singleline::BusWireStampBuild();
    const std::vector<std::string> listed =
        all ? std::vector<std::string>{head, "S2", "S1", "Gyűjtősín 1"_cp.c_str(), "S3", "Tartalék"_cp.c_str()}
            : std::vector<std::string>{head, "S1", "Gyűjtősín 1"_cp.c_str(), "S3", "Tartalék"_cp.c_str()};
    EXPECT_EQ(BufferTexts(0), listed);
    EXPECT_EQ(singleline::LegendStamps().rows, all ? 3 : 2);
    EXPECT_GT(singleline::LegendStamps().height, 0.0) << "the stamp grows upwards from its lower edge";
  }
}

// Seven entries in a fixed five columns: two rows each, the last column empty.
TEST_F(StampsTest, AFixedColumnCountSpreadsTheEntries) {
  for (int i = 0; i < 7; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "S%i", i + 1);
    BusWire(i, static_cast<uint8_t>(i + 1), name, "x");
  }
  singleline::LegendStampState& st = singleline::LegendStamps();
  st.busWire.autoCount = 0;
  st.busWire.count = 5;
  singleline::BusWireStampBuild();
  EXPECT_EQ(st.columns, 5);
  EXPECT_EQ(st.rows, 2);
  st.busWire.count = 1;
  singleline::BusWireStampBuild();
  EXPECT_EQ(st.columns, 1);
  EXPECT_EQ(st.rows, 7);
}

// The places in use only, or all of them; the field's designation in a column of its own
// when asked.
TEST_F(StampsTest, TheMountingPlacesInUseAreListedWithTheirField) {
  ASSERT_EQ(PlacesRead(1, 0), 2);
  PlaceStore& places = Places();
  ASSERT_GE(places.count, 1);
  if (places.records.size() < 2) places.records.resize(2);
  places.records[1] = places.records[0];
  std::strcpy(places.records[1].name, "X2");
  places.count = 2;
  places.records[0].order = 2;
  places.records[0].planned = 1;
  places.records[1].order = 1;
  places.records[1].planned = 0;
  RecordTextSet(ProjectFieldNames().designation[0], "H01");
  singleline::LegendStampState& st = singleline::LegendStamps();
  st.mounting = true;
  st.headLine = "Helyek";
  const std::string first = std::string("+") + places.records[0].name;
  const std::string second = std::string("+") + places.records[1].name;
  st.place.all = 0;
  st.place.fieldColumn = 0;
  singleline::MountingStampBuild();
  EXPECT_EQ(st.rows, 1);
  std::vector<std::string> texts = BufferTexts(0);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[1], first);
  st.place.all = 1;
  st.place.fieldColumn = 1;
  singleline::MountingStampBuild();
  EXPECT_EQ(st.rows, 2);
  texts = BufferTexts(0);
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[1], "=H01");
  EXPECT_EQ(texts[2], second) << "the place of order 1 comes first";
}

struct Click {
  int control;
  int button;
};

int Answer(HWND dialog, const char*, void* context) {
  const auto* c = static_cast<const Click*>(context);
  if (c->control) AutomationClick(dialog, c->control);
  SetWindowPos(dialog, nullptr, 260, 240, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  AutomationClick(dialog, c->button);
  return AUTOMATION_DIALOG_DONE;
}

// "All" ticked and OK: the setting is in the system state record, marked for the shell
// to store, and the stamp stands on the page with its lower left corner at the point.
TEST_F(StampsTest, TheCommandPlacesTheStampAndStoresAChangedSetting) {
  Click click{12044, IDOK};
  AutomationAnswerDialog("KorvezetekBelyegBox", Answer, &click);
  singleline::BusWireStampCommand();
  EXPECT_EQ(system_[0], 1);
  int32_t all = 0;
  std::memcpy(&all, &system_[590], sizeof all);
  EXPECT_EQ(all, 1);
  PointAnswer(1, 20.0, 30.0);
  char head[64] = {};
  PlanString(146, head, sizeof head);
  const std::vector<std::string> texts = BufferTexts(1);
  ASSERT_EQ(texts.size(), head[0] ? 6u : 5u) << "S2 has no description to write";
  EXPECT_EQ(texts[head[0] ? 1 : 0], "S2");
  DrawingDataAdress(1);
  rewind_record();
  double lowest = 1e9;
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t != REC_POLYLINE) continue;
    record_data_read(t);
    LineAttrib a{};
    int32_t count = 0;
    double points[64] = {};
    GetLine(&a, &count, points);
    for (int i = 0; i < count; ++i) lowest = std::min(lowest, points[2 * i + 1]);
  }
  EXPECT_DOUBLE_EQ(lowest, 30.0);
}

// A fixed count of 2 typed and confirmed with Enter, the edit keeping the focus.
int CountTypedWithEnter(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 12010);
  HWND count = GetDlgItem(dialog, 12011);
  SetFocus(count);
  AutomationSetText(dialog, 12011, "2");
  MSG enter{count, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  IsDialogMessageA(dialog, &enter);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(StampsTest, AValueConfirmedWithEnterIsInTheStampPlaced) {
  AutomationAnswerDialog("KorvezetekBelyegBox", CountTypedWithEnter, nullptr);
  singleline::BusWireStampCommand();
  EXPECT_EQ(singleline::LegendStamps().columns, 2) << "S1 and S3 side by side";
  EXPECT_EQ(singleline::LegendStamps().rows, 1);
  int16_t count = 0;
  std::memcpy(&count, &system_[598], sizeof count);
  EXPECT_EQ(count, 2);
  PointAnswer(1, 20.0, 30.0);
}

// Cancel keeps the record as it was, but for the place the dialog was moved to.
TEST_F(StampsTest, CancelKeepsTheSettingsButTheDialogsPlace) {
  Click click{12044, IDCANCEL};
  AutomationAnswerDialog("KorvezetekBelyegBox", Answer, &click);
  singleline::BusWireStampCommand();
  int32_t all = 1;
  std::memcpy(&all, &system_[590], sizeof all);
  EXPECT_EQ(all, 0);
  EXPECT_EQ(system_[0], 1) << "the moved dialog's place is stored";
  EXPECT_TRUE(BufferTexts(1).empty());
}

}  // namespace
