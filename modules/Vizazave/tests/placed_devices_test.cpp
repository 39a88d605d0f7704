// The placed devices of a place (button 1510 of the fitting dialogs): a free device's new
// page mark, the order changed by a drag, a strip device's position taken from its
// apparatus record and written back there, and OK writing only what changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fitting_dialog_fixture.h"
#include "../../../modulelib/materialsedit/tests/list_row_drag.h"
#include "frame/ell.h"
#include "placed_devices.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "stores/field_database.h"
#include "win32_automation.h"
#include "vizazave_frame.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace fitting_test;

class PlacedDevicesTest : public FittingDialogTest {
 protected:
  void SetUp() override {
    FittingDialogTest::SetUp();
    ell_->FieldDataWritable = 1;
    PlaceAparatFileWrite({{1, "K1", 2}, {2, "K2", 2}, {3, "X5", 2, 3}});
    PlacedDevicesChanged() = 0;
  }
  void TearDown() override {
    AutomationAnswerDialog("VizazaveBeallitKeszBox", nullptr, nullptr);
    AutomationAnswerDialog("VizazaveSorkapocsKeszBox", nullptr, nullptr);
    FittingDialogTest::TearDown();
  }
  // The table as stored: designation and new-page mark of each device.
  static std::vector<std::string> Stored() {
    std::vector<std::string> rows;
    if (OpenPlaceAparatsFile(0) != -1) return rows;
    ReadFieldPlaceAparats(1, 0, 1);
    const PlaceAparatTable& t = PlaceAparats();
    for (int i = 1; i < t.count; ++i)
      rows.push_back(std::string(t.entries[i].designation) + (t.entries[i].value7 == 2 ? "+" : ""));
    DataBaseUnitClose(kPlaceAparatsUnit);
    return rows;
  }
  // The strip position of the table's entry `row` (from 1) as stored.
  static int16_t StoredPosition(int row) {
    if (OpenPlaceAparatsFile(0) != -1) return -2;
    ReadFieldPlaceAparats(1, 0, 1);
    const int16_t position = PlaceAparats().entries[row].railPosition;
    DataBaseUnitClose(kPlaceAparatsUnit);
    return position;
  }
  static void OkAnswered() {
    AutomationAnswerDialog("VizazaveBeallitKeszBox", [](HWND dialog, const char*, void*) {
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
  }
  static int16_t RecordPosition(int apparatus) {
    return ApparatusRecordRead(FieldUnit().unit, apparatus, 0, 0) >= 0 ? Apparatus().record.railPosition : -2;
  }
};

struct Presses {
  int row;
  int times;
};

int PositionPressed(HWND dialog, const char*, void* data) {
  const auto* p = static_cast<const Presses*>(data);
  AutomationSelect(dialog, 1651, p->row);
  for (int i = 0; i < p->times; ++i) AutomationClick(dialog, 1512);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(PlacedDevicesTest, AFreeDevicesNewPageMarkIsWrittenOnlyWhenItChanged) {
  // The strip device's stale table position is set right first.
  OkAnswered();
  EditPlacedDevicesDialog(nullptr);
  PlacedDevicesChanged() = 0;
  Presses twice{0, 2};
  AutomationAnswerDialog("VizazaveBeallitKeszBox", PositionPressed, &twice);
  EditPlacedDevicesDialog(nullptr);
  EXPECT_EQ(PlacedDevicesChanged(), 0) << "pressed twice: as it was, nothing written";
  EXPECT_EQ(Stored(), (std::vector<std::string>{"K1", "K2", "X5"}));
  Presses once{1, 1};
  AutomationAnswerDialog("VizazaveBeallitKeszBox", PositionPressed, &once);
  EditPlacedDevicesDialog(nullptr);
  EXPECT_EQ(PlacedDevicesChanged(), 1);
  EXPECT_EQ(Stored(), (std::vector<std::string>{"K1", "K2+", "X5"}));
}

TEST_F(PlacedDevicesTest, ADraggedRowChangesTheOrderAndNoApparatusRecord) {
  AutomationAnswerDialog("VizazaveBeallitKeszBox", [](HWND dialog, const char*, void*) {
    AutomationSelect(dialog, 1651, 1);
    RowDragTo(dialog, 1651, 1, 0);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EditPlacedDevicesDialog(nullptr);
  EXPECT_EQ(Stored(), (std::vector<std::string>{"K2", "K1", "X5"}));
  EXPECT_EQ(RecordPosition(3), 0) << "the strip device's record is untouched";
}

// The strip device's entry says terminal 3, its apparatus record the strip's beginning:
// the dialog shows the record's, and a position chosen there goes back into the record.
TEST_F(PlacedDevicesTest, AStripDevicesPositionComesFromItsRecordAndGoesBackThere) {
  static std::string shown;
  AutomationAnswerDialog("VizazaveSorkapocsKeszBox", [](HWND dialog, const char*, void*) {
    char text[32] = "";
    AutomationGetText(dialog, 503, text, sizeof text);
    shown = text;
    AutomationClick(dialog, 502);  // after a terminal: the first
    AutomationClick(dialog, 504);  // one further
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  Presses position{2, 1};
  AutomationAnswerDialog("VizazaveBeallitKeszBox", PositionPressed, &position);
  EditPlacedDevicesDialog(nullptr);
  EXPECT_EQ(shown, "eleje.....");
  EXPECT_EQ(RecordPosition(3), 2);
}

// The table says terminal 3 for the strip device, its record the strip's beginning: OK
// without an edit writes the table with the record's position.
TEST_F(PlacedDevicesTest, AStaleTablePositionIsWrittenFromTheRecordOnOk) {
  ASSERT_EQ(StoredPosition(3), 3);
  OkAnswered();
  EditPlacedDevicesDialog(nullptr);
  EXPECT_EQ(StoredPosition(3), 0);
  EXPECT_EQ(RecordPosition(3), 0);
  EXPECT_EQ(PlacedDevicesChanged(), 1);
  EXPECT_EQ(Stored(), (std::vector<std::string>{"K1", "K2", "X5"}));
}

// The strip device is dragged to the top and then given a new position: the drag moves
// its entry, and the position must still reach its record and come back at the next edit.
TEST_F(PlacedDevicesTest, APositionEditedAfterADragReachesTheRecord) {
  AutomationAnswerDialog("VizazaveSorkapocsKeszBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 502);
    AutomationClick(dialog, 504);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("VizazaveBeallitKeszBox", [](HWND dialog, const char*, void*) {
    AutomationSelect(dialog, 1651, 2);
    RowDragTo(dialog, 1651, 2, 0);
    AutomationSelect(dialog, 1651, 0);
    AutomationClick(dialog, 1512);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EditPlacedDevicesDialog(nullptr);
  EXPECT_EQ(Stored(), (std::vector<std::string>{"X5", "K1", "K2"}));
  EXPECT_EQ(RecordPosition(3), 2);
  EXPECT_EQ(PlacedDevicesChanged(), 1);
  // Reopened and left as it is: the record's position is what the dialog shows.
  static std::string shown;
  AutomationAnswerDialog("VizazaveSorkapocsKeszBox", [](HWND dialog, const char*, void*) {
    char text[32] = "";
    AutomationGetText(dialog, 503, text, sizeof text);
    shown = text;
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  Presses look{0, 1};
  AutomationAnswerDialog("VizazaveBeallitKeszBox", PositionPressed, &look);
  EditPlacedDevicesDialog(nullptr);
  EXPECT_NE(shown, "eleje.....") << "the old position came back";
  EXPECT_EQ(RecordPosition(3), 2);
}

// Neither the strip device's record nor the place's table can be written: nothing counts
// as changed, and the record keeps its old position.
TEST_F(PlacedDevicesTest, AWriteThatFailsCountsAsNoChange) {
  AutomationAnswerDialog("VizazaveSorkapocsKeszBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 502);
    AutomationClick(dialog, 504);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("VizazaveBeallitKeszBox", [](HWND dialog, const char*, void*) {
    // Both stores turn read-only while the dialog is up.
    char path[MAX_PATH] = "";
    FieldFilePathMake("Mezo", ".Dat", path);
    DataBaseUnitClose(FieldUnit().unit);
    EXPECT_GE(DataBaseUnitOpen(FieldUnit().unit, path, 0), 0);
    FieldFilePathMake(PlaceAparatsFile.name, ".Inf", path);
    DataBaseUnitClose(kPlaceAparatsUnit);
    EXPECT_GE(DataBaseUnitOpen(kPlaceAparatsUnit, path, 0), 0);
    AutomationSelect(dialog, 1651, 2);
    AutomationClick(dialog, 1512);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationSetMessageBoxPolicy([](const char*, const char*, UINT, void*) { return IDOK; }, nullptr);
  EditPlacedDevicesDialog(nullptr);
  AutomationSetMessageBoxPolicy(nullptr, nullptr);
  EXPECT_EQ(PlacedDevicesChanged(), 0);
  char path[MAX_PATH] = "";
  FieldFilePathMake("Mezo", ".Dat", path);
  DataBaseUnitClose(FieldUnit().unit);
  ASSERT_GE(DataBaseUnitOpen(FieldUnit().unit, path, 1), 0);
  EXPECT_EQ(RecordPosition(3), 0) << "the record as it was";
}

// The position dialog's typed numbers and spins, at a strip numbered from 100.
TEST(DevicePosition, TypedNumbersAndSpinsStayOnTheStrip) {
  LoadFittingTexts();
  struct Typed {
    const char* text;
    int32_t position;
  };
  for (const Typed& t : {Typed{"101", 1}, Typed{"1122", 1022}, Typed{"100", -1}, Typed{"1123", -1},
                         Typed{"12x", -1}, Typed{"eleje.....", 0}, Typed{"vége......", 9999}})
    EXPECT_EQ(TypedDevicePosition(cp1250::FromUtf8(t.text).c_str(), 100), t.position) << t.text;
  struct Step {
    int32_t from, step, to;
  };
  for (const Step& s : {Step{0, 1, 1}, Step{1021, 1, 1022}, Step{1022, 1, 9999}, Step{9999, 1, 9999},
                        Step{9999, -1, 1022}, Step{1, -1, 0}, Step{0, -1, 0}})
    EXPECT_EQ(SteppedDevicePosition(s.from, s.step), s.to) << s.from << " " << s.step;
}

}  // namespace
