// The devices that the IEC check met on no page: a device of the sample's field whose
// single-line symbol is recorded on a page of the current kind is reported unless a page
// showed it.
#include "drawing/iec_check.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "error_log_file.h"
#include "frame/worker.h"
#include "plans/error_log.h"
#include "stores/project_settings.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

class IecCheckDevicesTest : public FieldPagesTest {
 protected:
  void SetUp() override {
    FieldPagesSetUp(nullptr);
    WorkerKeepRunningSet(1);   // the check runs
  }
};

TEST_F(IecCheckDevicesTest, ADeviceWhoseSymbolNoPageShowedIsReported) {
  const int unit = FieldUnit().unit;
  ASSERT_GE(SignCodesRead(unit), 0);
  ASSERT_GT(LetterLists().codeCount, 0);
  ASSERT_GE(SignNumbersRead(unit, LetterLists().codes[0].group), 0);
  ASSERT_GT(LetterLists().numberCount, 0);
  const int32_t device = LetterLists().numbers[0].apparatus;
  ASSERT_GT(device, 0);
  std::vector<uint8_t> seen(kIecCheckDevices + 1, 0);
  const int32_t before = DevicesNotMetReport(seen.data());

  ASSERT_GE(ApparatusRecordRead(unit, device, 0, 0), 0);
  ApparatusRecord& r = Apparatus().record;
  r.singleLineSymbol = 2051;
  r.singleLinePage = 1;
  r.singleLinePageKind = static_cast<uint8_t>(CurrentFieldState().pageKind);
  ASSERT_EQ(ApparatusRecordWrite(unit, device, 1, 0, 0), 0);
  EXPECT_EQ(DevicesNotMetReport(seen.data()), before + 1);
  seen[device] = 2;   // a page showed it
  EXPECT_EQ(DevicesNotMetReport(seen.data()), before);
}

// A finding goes into the log with its page and position as a detail line and with a
// location the log viewer opens in the single-line module (plan kind 3).
TEST_F(IecCheckDevicesTest, AFindingIsLoggedWithItsPlaceForTheSingleLineModule) {
  const int unit = FieldUnit().unit;
  ASSERT_GE(SignCodesRead(unit), 0);
  ASSERT_GE(SignNumbersRead(unit, LetterLists().codes[0].group), 0);
  const int32_t device = LetterLists().numbers[0].apparatus;
  ASSERT_GE(ApparatusRecordRead(unit, device, 0, 0), 0);
  ApparatusRecord& r = Apparatus().record;
  r.singleLineSymbol = 2051;
  r.singleLinePage = 1;
  r.singleLineX = 12.5;
  r.singleLineY = 40.0;
  r.singleLinePageKind = static_cast<uint8_t>(CurrentFieldState().pageKind);
  ASSERT_EQ(ApparatusRecordWrite(unit, device, 1, 0, 0), 0);

  const std::string log = ErrorLogWritten("IecTeszt", "IEC", Linux(std::string(kAll) + "/IecTeszt.txt"), [] {
    std::vector<uint8_t> seen(kIecCheckDevices + 1, 0);
    EXPECT_GE(DevicesNotMetReport(seen.data()), 1);
  });
  EXPECT_NE(log.find("Hely: 1.lap.. [X= 12.50, Y= 40.00]"), std::string::npos) << log;
  EXPECT_NE(log.find(";3;1;0;1;12.5000;40.0000"), std::string::npos) << log;
  EXPECT_EQ(log.find(";2;"), std::string::npos) << "no location for the circuit module";
}

}  // namespace
