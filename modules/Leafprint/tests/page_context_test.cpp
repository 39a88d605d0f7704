// What one call of the page print library takes over reaches the page code compiled in:
// the field's bus wires name the bus-wire lines of the printed or exported page, the
// terminal types and field groups are the logical page's, and nothing stays after the
// call.
#include "leafprint_page_context.h"
#include "leafprint_records_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../../../modulelib/logical/tests/draw_recorder.h"
#include "docoutput/bus_wire_names.h"
#include "logical/document_texts.h"
#include "frame/ell.h"
#include "output_engine.h"
#include "page_dxf_export.h"
#include "frame/module_globals.h"
#include "plandata/field_groups.h"
#include "record_api.h"
#include "stores/field_records.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class LeafprintContextTest : public LeafprintRecordsTest {
 protected:
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    std::memset(&FieldRecords().busWires, 0, sizeof FieldRecords().busWires);
    std::memset(&FieldRecords().terminalTypes, 0, sizeof FieldRecords().terminalTypes);
    FieldGroups() = FieldGroupState{};
    pageField_[7] = kLeafSingleLine;
    settings_[13] = 3;
    BusWireDefaults(busWires_);
    std::strcpy(busWires_.name[2], "GS1");
    busWires_.group[2] = 4;
    TerminalTypesDefaults(terminals_);
    terminals_.further[5] = 0x030201;
    groups_.count = 3;
    groups_.order[0] = 2;
  }
  void TearDown() override {
    LeafContextRelease();
    ModuleGlobalsRecord() = ModuleGlobals{};
    DrawingDataAdress(1);
    all_grafik_layers_clear();
  }
  static void BusWireLine(int32_t graphic) {
    const LineAttrib attrib{0, 1, 0};
    double points[4] = {0, 10, 100, 10};
    SetLine(&attrib, 2, points);
    const int32_t address = get_record_adress(1001);
    record_write(REC_POLYLINE);
    SetRecordElemType(graphic, address);
  }
};

TEST_F(LeafprintContextTest, TheCallersBusWiresNameTheLinesOfThePage) {
  Take(&groups_, &terminals_, &busWires_);
  BusWireLine(14003);
  DrawRecorderInstall();
  docoutput::DrawBusWireNames();
  ASSERT_EQ(CountOf("text"), 1);
  EXPECT_EQ(Drawn()[0].text, "GS1");
  // The logical page reads the groups and terminal attributes of the same call.
  EXPECT_EQ(FieldRecords().busWires.group[2], 4);
  EXPECT_EQ(FieldRecords().terminalTypes.further[5], 0x030201);
  EXPECT_EQ(FieldGroups().count, 3);
  EXPECT_EQ(FieldGroups().order[0], 2);
  // Unnamed fields and places keep a text when the string tables have none.
  const logical::DocumentModuleTextTable& texts = logical::DocumentModuleTextsGet();
  EXPECT_NE(texts.fieldWord[0], 0);
  EXPECT_NE(texts.none[0], 0);
  EXPECT_NE(texts.unnamed[0], 0);
  // Nothing of the call stays for the next one.
  LeafContextRelease();
  EXPECT_EQ(FieldRecords().busWires.name[2][0], 0);
  EXPECT_EQ(FieldGroups().count, 0);
}

// Records of another version or length are refused, each with a stop box whose caption
// names the system's version as every other box of the system does.
TEST_F(LeafprintContextTest, ForeignRecordsAreRefusedUnderTheSystemsOwnVersion) {
  Ell ell{};
  std::memcpy(ell.VersionText, ELL_VERSION, sizeof ELL_VERSION);
  ell.RecordLength = ELL_LENGTH;
  ApplDllVezMu* host = TitleBlockHost();
  EXPECT_TRUE(LeafRecordsAccepted(host, &ell));
  ell.RecordLength = ELL_LENGTH + 1;
  EXPECT_FALSE(LeafRecordsAccepted(host, &ell));
  EXPECT_FALSE(LeafRecordsAccepted(host, nullptr));
  std::vector<std::string> boxes;
  for (int i = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0); i >= 0;
       i = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", i + 1)) {
    AutomationEvent box{};
    ASSERT_TRUE(AutomationLogGet(i, &box));
    boxes.push_back(std::string(box.caption) + ((box.flags & 0xF0u) == MB_ICONSTOP ? " stop" : " another icon"));
  }
  EXPECT_EQ(boxes, std::vector<std::string>(2, "TarvoCAD VOLMARK V10.1 system ERROR: stop"));
}

TEST_F(LeafprintContextTest, ACallerWithoutTheRecordsLeavesThePageWithoutNames) {
  Take(nullptr, nullptr, nullptr);
  BusWireLine(14003);
  DrawRecorderInstall();
  docoutput::DrawBusWireNames();
  EXPECT_EQ(CountOf("text"), 0);
}

// The export routes the bus wire names into the DXF writer for its own call: a page
// drawn after it shows its texts through its own output again.
TEST_F(LeafprintContextTest, TextsDrawnAfterAPageExportGoThroughThePagesOwnOutput) {
  pageField_[7] = 1;  // a circuit cover page, whose bus wire names are exported
  Take(&groups_, &terminals_, &busWires_);
  BusWireLine(14003);
  DrawRecorderInstall();
  // The writer's counting pass, kept on afterwards: a text still routed to it is lost
  // without writing a file.
  SetOutputHostRecord(TitleBlockHost());
  DxfWriter.countMode = 1;
  ExportPageExtrasToDxf();
  EXPECT_EQ(CountOf("text"), 0);  // the export's name went to the writer
  docoutput::DrawBusWireNames();
  DxfWriter.countMode = 0;
  SetOutputHostRecord(nullptr);
  ASSERT_EQ(CountOf("text"), 1);
  EXPECT_EQ(Drawn()[0].text, "GS1");
}

}  // namespace
