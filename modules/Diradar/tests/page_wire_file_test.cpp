// The page connection work file of a field against bytes written from its layout, the
// multi-field reader's refusals, and the per-page work lines applied to a logical page.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "connections/page_wire_file.h"
#include "equipment/page_work_lines.h"
#include "runs/analysis_phases.h"
#include "cp1250.h"
#include "equipment/terminal_tables.h"
#include "equipment/work_files.h"
#include "frame/module_globals.h"
#include "logical/logical_page.h"
#include "runs/phase_sequencer.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "runs/total_generation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& b, size_t at, int v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void PutText(Bytes& b, size_t at, const char* text) { std::memcpy(&b[at], text, std::strlen(text)); }

class PageWireFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Minta");
    FieldProject().versionCode = 39;
    FieldUnit() = FieldUnitState{};
    FieldUnit().currentField = 1;
    for (int f : {1, 2}) std::filesystem::create_directories(drive_.Linux("Data/Minta.All/MEZO__" + std::to_string(f)));
    CurrentPageConnectionTable().count = 0;
    std::filesystem::create_directories(drive_.Linux("Work"));
    host_ = std::make_unique<ApplDllVezMu>();
    std::strcpy(host_->WorkFolderPrefix, "C:\\Work\\");
    ModuleGlobalsRecord().host = host_.get();
  }
  void TearDown() override { ModuleGlobalsRecord().host = nullptr; }
  Bytes Read(const std::string& relative) {
    std::ifstream in(drive_.Linux(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void Write(const std::string& relative, const Bytes& bytes) {
    std::ofstream(drive_.Linux(relative), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                   static_cast<std::streamsize>(bytes.size()));
  }
  static Bytes Header(const char* text) {
    Bytes b(53, 0);
    PutText(b, 0, text);
    return b;
  }
  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_;
};

constexpr const char* kV841 = "TarvoCAD_VOLMARK Windows'NT/XP V8.41 Lap conectings:";

TEST_F(PageWireFileTest, FileHoldsTheTextAndTheRecordsOfItsLayout) {
  ASSERT_EQ(WritePageWireFile(), 0);
  EXPECT_EQ(Read("Data/Minta.All/MEZO__1/PageWire.Inf"), Header(kV841));  // no connection: 53 bytes

  PageConnectionTable& t = CurrentPageConnectionTable();
  t.count = 2;
  for (int i = 0; i < 2; ++i) {
    PageWireRecord r{};
    r.Number = static_cast<uint16_t>(4095 - i);
    r.working = 1;
    r.Page = 12;
    r.Column = 79;
    r.Row = static_cast<uint8_t>(49 - i);
    r.PartnerNumber = 7;
    r.PartnerField = 2;
    r.PartnerPage = 300;
    r.PartnerColumn = 3;
    r.PartnerRow = 4;
    r.State = -1;
    r.PlaceField = 1;
    std::strcpy(r.PlaceName, "+H01");
    std::strcpy(r.ConnectionName, "X1:5");
    t.records[i] = r;
  }
  ASSERT_EQ(WritePageWireFile(), 0);
  Bytes golden = Header(kV841);
  for (int i = 0; i < 2; ++i) {
    Bytes r(240, 0);
    Put16(r, 0, 4095 - i);  // changed flag at 2 stays 0 in the file
    Put16(r, 3, 12);
    r[5] = 79;
    r[6] = static_cast<uint8_t>(49 - i);
    Put16(r, 7, 7);
    r[9] = 2;
    Put16(r, 10, 300);
    r[12] = 3;
    r[13] = 4;
    Put16(r, 14, -1);
    Put16(r, 28, 1);
    PutText(r, 37, "+H01");
    PutText(r, 176, "X1:5");
    golden.insert(golden.end(), r.begin(), r.end());
  }
  EXPECT_EQ(Read("Data/Minta.All/MEZO__1/PageWire.Inf"), golden);
  EXPECT_EQ(t.records[0].working, 0);
}

// The multi-field reader takes only the current version: a missing file, an older one
// and a damaged text are refused with their errors and the field is not loaded.
TEST_F(PageWireFileTest, MultiFieldReaderTakesTheCurrentVersionOnly) {
  std::memset(AnalysisFieldMarks(), 0, 255);
  struct Case {
    const char* what;
    Bytes file;
    bool loaded;
    int32_t records;
  };
  Bytes current = Header(kV841);
  current.resize(53 + 240 + 100, 0);  // a short last record is not read
  current[53] = 9;
  const Case cases[] = {
      {"current version, one record", current, true, 1},
      {"V8.00", Header("TarvoCAD_VOLMARK Windows'NT/XP V8.00 Lap conectings:"), false, 0},
      {"V7.10", Header("TarvoCAD_VOLMARK Windows'9x/NT V7.10 Lap conectings:"), false, 0},
      {"cut in the text", Bytes(current.begin(), current.begin() + 20), false, 0},
      {"missing", {}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = "Data/Minta.All/MEZO__2/PageWire.Inf";
    std::filesystem::remove(drive_.Linux(path));
    if (!c.file.empty()) Write(path, c.file);
    ProjectFieldTitles().flag[1] = 2;
    AnalysisFieldMarks()[1] = 1;
    ReadFieldPageWireFiles();
    EXPECT_EQ(FieldPageWireLoaded(2), c.loaded);
    EXPECT_EQ(FieldPageConnectionTable(2).count, c.records);
    if (c.records) {
      EXPECT_EQ(FieldPageConnectionTable(2).records[0].Number, 9);
    }
  }
  ProjectFieldTitles().flag[1] = 0;
}

// The work lines of a page: numbers and labels of points, numbers and targets of page
// connections; a line whose names are out of order is passed over up to the next "Kod".
TEST_F(PageWireFileTest, WorkLinesWriteTheirNumbersIntoThePage) {
  ASSERT_TRUE(logical::LogicalPageAllocate());
  logical::ClearLogicalPage();
  std::string text = "TarvoCAD_VOLMARK Windows NT/XP V8.00 Lapadatok: 3. Page";
  text += cp1250::FromUtf8("\nKod=  2 Sor=  17 Áramut= 10 Pozicio=  5 Shifftkód=16 Shifft=  42 ");
  text += cp1250::FromUtf8("\nKod=  2 Áramut= 11 Sor=  18 Pozicio=  5 Shifftkód= 0 Shifft=   0 ");
  text += "\nKod=  3 Number=  33 Row= 20 Column=  8 To=   34 ToField=   0  ToPage=   0 ToRow=  0 ToColumn=  0 ";
  text += "\nKod=  3 Number=  35 Row= 21 Column=  8 To=   36 ToField= 130  ToPage=   9 ToRow= 40 ToColumn= 30 ";
  std::ofstream(drive_.Linux("Work/Lap3.Tmp"), std::ios::binary) << text;
  *logical::LogicalWordRef(4, 20, 8) = 0x12345678;
  PageWorkMarkSet(3, 2);

  EXPECT_EQ(ApplyPageWorkLines(3), 3);
  EXPECT_EQ((logical::LogicalWord(3, 10, 5) >> 8) & 0x3FF, 17);
  EXPECT_EQ(static_cast<uint32_t>(logical::LogicalWord(5, 10, 5)), 16u | (42u << 16));
  EXPECT_EQ(logical::LogicalWord(3, 11, 5), 0);  // out of order: not applied
  EXPECT_EQ((logical::LogicalWord(3, 20, 8) >> 9) & 0xFFF, 33);
  EXPECT_EQ((logical::LogicalWord(2, 20, 8) >> 17) & 0xFFF, 34);
  EXPECT_EQ(logical::LogicalWord(4, 20, 8), 0x12345678);  // ToPage 0: the target stays
  EXPECT_EQ(static_cast<uint32_t>(logical::LogicalWord(4, 21, 8)), (130u & 0x7F) | (9u << 7) | (40u << 16) | (30u << 24));
  EXPECT_NE(logical::LogicalWord(2, 21, 8) & static_cast<int32_t>(0x80000000u), 0);
  PageWorkMarkSet(4, -1);
  EXPECT_EQ(ApplyPageWorkLines(4), 0);
  logical::LogicalPageFree();
}

// The terminal lines and the page connection lines go into the page files that the page
// file reset made, and the sequencer's write-back steps read every one of them after that
// file's first line into the page.
TEST_F(PageWireFileTest, TheWriteBackReadsTheLinesTheAnalysesAppendToThePageFiles) {
  ASSERT_TRUE(logical::LogicalPageAllocate());
  logical::ClearLogicalPage();
  CurrentAnalysisRun().pages = 2;
  PageWorkMarkSet(2, 2);
  ASSERT_EQ(CreatePageWorkFiles(0, 0), -1);
  EXPECT_EQ(ApplyPageWorkLines(2), 0);  // reset: no page is marked

  TerminalTable& terminals = ConnectionPoints();
  terminals.count = 2;
  for (int i = 0; i < 2; ++i) {
    TerminalRecordEmpty(terminals.entries[i]);
    terminals.entries[i].inUse = 2;
    terminals.entries[i].sub[0].values9[0] = 2;
    terminals.entries[i].sub[0].values17[0] = static_cast<uint8_t>(30 + i);
    terminals.entries[i].sub[0].values21[0] = 7;
  }
  AppendTerminalLapRecords();
  PageConnectionTable& connections = CurrentPageConnectionTable();
  connections.count = 1;
  connections.records[0] = PageWireRecord{};
  connections.records[0].working = 1;
  connections.records[0].Page = 2;
  connections.records[0].Number = 12;
  connections.records[0].Column = 40;
  connections.records[0].Row = 9;
  connections.records[0].PartnerNumber = 13;
  AppendPageConnectionWorkLines();

  EXPECT_EQ(PageWorkMark(2), 2);
  EXPECT_EQ(PageWorkMark(1), -1);
  for (AnalysisStep step : {kStepSequenceWriteBack, kStepNumbersWriteBack}) {
    logical::ClearLogicalPage();
    EXPECT_EQ(AnalysisStepCall(step, 2), 0);
    EXPECT_EQ((logical::LogicalWord(3, 30, 7) >> 8) & 0x3FF, 1) << step;  // the first line after the header
    EXPECT_EQ((logical::LogicalWord(3, 31, 7) >> 8) & 0x3FF, 2) << step;
    EXPECT_EQ((logical::LogicalWord(3, 40, 9) >> 9) & 0xFFF, 12) << step;
    EXPECT_EQ((logical::LogicalWord(2, 40, 9) >> 17) & 0xFFF, 13) << step;
  }
  const std::string text = [&] {
    std::ifstream in(drive_.Linux("Work/Lap2.Tmp"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  EXPECT_EQ(text.rfind("TarvoCAD_VOLMARK Windows NT/XP V8.00 Lapadatok: 2. Page\nKod=  2 Sor=   1 ", 0), 0u);
  logical::LogicalPageFree();
}

}  // namespace
