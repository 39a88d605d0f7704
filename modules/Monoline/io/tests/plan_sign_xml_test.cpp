// The plan sign elements as the export writes them, checked line by line and opened by
// xmllint; the bad insertion code reported, and a stop or a writer failure answered
// with 1. The export's pages released whole.
#include "plan_sign_xml.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "cp1250.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "../../../../modulelib/plans/tests/error_log_capture.h"
#include "temp_drive.h"
#include "undo.h"
#include "win32_system.h"

using namespace modulekit;

namespace {

class PlanSignXmlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkerKeepRunningSet(1);
    ASSERT_EQ(xml::Open("C:\\export.xml"), 0);
    ASSERT_EQ(xml::Header(), 0);
    ASSERT_EQ(xml::Begin("Export", ""), 0);
  }
  // The writer holds one document for the whole program: a test's goes with it.
  void TearDown() override {
    WorkerKeepRunningSet(1);
    if (xml::XmlDocumentOpen()) xml::Close();
  }
  // The document closed and read back, each line without its indentation (tabs).
  std::string Written() {
    xml::End("Export", 1);
    xml::Close();
    std::ifstream in(drive_.Linux("export.xml"), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string out;
    size_t start = 0;
    while (start < bytes.size()) {
      size_t at = bytes.find("\r\n", start);
      if (at == std::string::npos) at = bytes.size();
      std::string line = bytes.substr(start, at - start);
      line.erase(0, line.find_first_not_of(" \t"));
      if (!line.empty()) out += line + "\n";
      start = at + 2;
    }
    return out;
  }
  int XmlLint() {
    return std::system(("xmllint --noout '" + drive_.Linux("export.xml") + "' 2>/dev/null").c_str());
  }

  TempDrive drive_;
  ErrorLogCapture log_{drive_};
};

TEST_F(PlanSignXmlTest, PlanSignsAreWrittenElementByElement) {
  EXPECT_EQ(PlanSignXmlWrite("", 1, 2, 0, 0, 0, 0, "", 1), 0);   // nothing for an empty text
  EXPECT_EQ(PlanSignXmlWrite("=J03 -Q1", 10.5, 20.25, 90, 4, 0, 7, "", 1), 0);
  EXPECT_EQ(PlanSignXmlWrite("T<1>", -3, 0, 0, 0, 1, 2, "Zöld"_cp, 2), 0);
  EXPECT_EQ(PlanSignXmlWrite("F", 0, 0, 0, 8, 0, -1, "", 0), 0);
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>\n"
      "<Export>\n"
      "<Tervjel>\n<Color>H</Color>\n<Szoveg>=J03 -Q1</Szoveg>\n<X>10.500</X>\n<Y>20.250</Y>\n"
      "<Forgatas>90.000</Forgatas>\n<Beszuras>KK</Beszuras>\n</Tervjel>\n"
      "<Tervjel2>\n<Color>Z</Color>\n<Szoveg>T&lt;1&gt;</Szoveg>\n<X>-3.000</X>\n<Y>0.000</Y>\n"
      "<Forgatas>0.000</Forgatas>\n<Beszuras>BA</Beszuras>\n</Tervjel2>\n"
      "<Tervjel>\n<Color>0</Color>\n<Szoveg>F</Szoveg>\n<X>0.000</X>\n<Y>0.000</Y>\n"
      "<Forgatas>0.000</Forgatas>\n<Beszuras>JF</Beszuras>\n</Tervjel>\n"
      "</Export>\n";
  EXPECT_EQ(Written(), expected);
  EXPECT_EQ(XmlLint(), 0);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PlanSignXmlTest, ABadInsertionCodeIsReportedAndWrittenAsBK) {
  for (int32_t code : {9, -2}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(PlanSignXmlWrite("-Q5", 1, 1, 0, code, 0, 0, "", 1), 0);
  }
  const std::string written = Written();
  EXPECT_EQ(written.find("<Beszuras>BK</Beszuras>\n</Tervjel>\n<Tervjel>"), written.find("<Beszuras>"));
  EXPECT_EQ(XmlLint(), 0);
  EXPECT_EQ(log_.Lines(), (std::vector<std::string>{
                              "[2014]", "   --- Hibás tervjel: -Q5"_cp.view().data(), "   --- Hibás kód: 9."_cp.view().data(),
                              "[2014]", "   --- Hibás tervjel: -Q5"_cp.view().data(), "   --- Hibás kód: -2."_cp.view().data()}));
}

TEST_F(PlanSignXmlTest, VoltageLettersAndRecordNames) {
  struct Letter { int32_t index; char letter; };
  for (const Letter l : {Letter{0, 'D'}, {1, 'E'}, {2, 'H'}, {6, 'N'}, {7, 'H'}, {12, 'H'}, {-1, '0'}})
    EXPECT_EQ(PlanSignVoltageLetter(l.index), l.letter) << l.index;
  XmlRecordNames& names = XmlRecordNameTable()[3];
  std::strcpy(names.names[0], "Nev");
  names.names[1][0] = 0;   // the second name is not written
  std::strcpy(names.names[2], "Feszultseg");
  EXPECT_EQ(RecordNamesXmlWrite(3, "J03", "Második"_cp, "20kV"), 0);
  EXPECT_EQ(RecordNamesXmlWrite(3, "", "x", ""), 0);   // empty values are skipped
  const std::string written = Written();
  EXPECT_EQ(written.substr(written.find("<Nev>")), "<Nev>J03</Nev>\n<Feszultseg>20kV</Feszultseg>\n</Export>\n");
}

// A stop asked for while a plan sign is written: the element is finished to its end
// tag, so the file stays well formed, and only then the answer is 1.
TEST_F(PlanSignXmlTest, AStoppedPlanSignIsWrittenToItsEndTagBeforeTheAnswer) {
  WorkerKeepRunningSet(0);
  EXPECT_EQ(PlanSignXmlWrite("-Q1", 1, 2, 45, 9, 0, 1, "", 1), 1);
  EXPECT_FALSE(WorkerKeepRunning());
  const std::string written = Written();
  EXPECT_EQ(written.substr(written.find("<Tervjel>")),
            "<Tervjel>\n<Color>E</Color>\n<Szoveg>-Q1</Szoveg>\n<X>1.000</X>\n<Y>2.000</Y>\n"
            "<Forgatas>45.000</Forgatas>\n<Beszuras>BK</Beszuras>\n</Tervjel>\n</Export>\n");
  EXPECT_EQ(XmlLint(), 0);
  EXPECT_EQ(log_.Lines().front(), "[2014]");
}

TEST_F(PlanSignXmlTest, AStopOrAFailedWriteEndsTheExport) {
  WorkerKeepRunningSet(0);   // the user stopped: the element is finished, then 1
  EXPECT_EQ(PlanSignXmlWrite("-Q1", 0, 0, 0, 0, 0, 0, "", 1), 1);
  EXPECT_EQ(PlanSignColorWrite("Color", 0, 1, ""), 1);
  EXPECT_EQ(RecordNamesXmlWrite(0, "a", "b", "c"), 1);
  WorkerKeepRunningSet(1);
  xml::End("Export", 1);
  xml::Close();   // every write now fails
  EXPECT_EQ(PlanSignXmlWrite("-Q1", 0, 0, 0, 0, 0, 0, "", 1), 1);
  EXPECT_FALSE(WorkerKeepRunning());
  WorkerKeepRunningSet(1);
  EXPECT_EQ(PlanSignColorWrite("Color", 0, 1, ""), 1);
  EXPECT_FALSE(WorkerKeepRunning());
  WorkerKeepRunningSet(1);
  std::strcpy(XmlRecordNameTable()[0].names[0], "Nev");
  EXPECT_EQ(RecordNamesXmlWrite(0, "a", "", ""), 1);
  EXPECT_FALSE(WorkerKeepRunning());
  ASSERT_EQ(xml::Open("C:\\unused.xml"), 0);   // for TearDown's writer state
  xml::Begin("Export", "");
}

}  // namespace
