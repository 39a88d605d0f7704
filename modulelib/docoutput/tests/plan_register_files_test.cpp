// The plan register's text pages and dBASE table: columns that push right, the page
// frame with its form feeds and fill, and the table as the python dbf package reads it.
#include "../jobs/plan_register_files.h"

#include <gtest/gtest.h>

#include <string>

#include "cp1250.h"
#include "external_tools.h"
#include "temp_drive.h"

namespace {

docoutput::PlanRegisterRow Row() {
  docoutput::PlanRegisterRow r;
  r.project1 = "Alállomás"_cp.c_str();
  r.project2 = "Második sor"_cp.c_str();
  r.fieldCode = "=H01";
  r.field1 = "Betáp"_cp.c_str();
  r.field2 = "20 kV";
  r.planNumber = "R-100";
  r.planCode = "K1";
  r.planDate = "2024.03.15";
  r.planType = "Típus"_cp.c_str();
  r.planKind = "Fajta";
  r.planName = "Név"_cp.c_str();
  r.pageCount = 3;
  r.kindName = "Áramutas rajz:   "_cp.c_str();
  return r;
}

struct TextRun {
  std::string out;
  docoutput::PlanRegisterText text;
  TextRun(int lines, bool formFeed, bool newPagePerField)
      : text([this](const std::string& s) { out += s; }, docoutput::PlanRegisterDefaultTexts(), lines, formFeed,
             newPagePerField) {}
};

std::vector<std::string> Lines(const std::string& out) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t next; (next = out.find("\r\n", at)) != std::string::npos; at = next + 2) lines.push_back(out.substr(at, next - at));
  lines.push_back(out.substr(at));
  return lines;
}

TEST(PlanRegisterText, ColumnsPushRightInsteadOfCutting) {
  TextRun run(60, false, false);
  docoutput::PlanRegisterRow row = Row();
  run.text.RegisterPlanRow(row, false);
  row.planNumber = std::string(40, 'N');
  row.changeNumber = 2;
  row.changeMark = "B";
  run.text.RegisterPlanRow(row, false);
  run.text.RegisterPageRow(row, 2);
  const std::vector<std::string> lines = Lines(run.out);
  // Empty scale and size columns still pad the line to their starts.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "    " + std::string(18, ' ') + "R-100" + std::string(24, ' ') + "K1" + std::string(24, ' ') +
                          "2024.03.15" + std::string(7, ' ') + "   3 lap" + std::string(12, ' '));
  // A number longer than its column moves the code along; the change mark follows it.
  EXPECT_EQ(lines[2].find(std::string(40, 'N') + "/BK1"), 22u) << lines[2];
  EXPECT_EQ(lines[3], "    " + std::string(90, ' ') + "   2/3   " + std::string(11, ' '));
}

TEST(PlanRegisterText, PagesBreakWithFormFeedsOnlyAfterTheFirstAndOnlyWhenAsked) {
  for (bool formFeed : {false, true}) {
    TextRun run(20, formFeed, false);
    run.text.RegisterTxtPageHeader();
    for (int i = 0; i < 30; ++i) run.text.RegisterPlanRow(Row(), false);
    run.text.RegisterTxtPageFooter();
    EXPECT_NE(run.out.rfind("\r\n", 0), std::string::npos);
    EXPECT_EQ(run.out.find('\x0C') == std::string::npos, !formFeed);
    if (formFeed) {
      EXPECT_GT(run.out.find('\x0C'), 100u);
    }
    EXPECT_EQ(run.text.pageCounter(), 3);
    const std::vector<std::string> lines = Lines(run.out);
    int rules = 0;
    for (const std::string& l : lines) rules += l.find(std::string(123, '_')) != std::string::npos;
    EXPECT_EQ(rules, 6);  // a header rule and a footer rule per page
    EXPECT_NE(run.out.find("-3.-"), std::string::npos);
    // Every page is filled to 16 lines before its five footer lines.
    EXPECT_EQ(lines.size(), 3u * (16 + 4) + 1) << formFeed;
  }
}

TEST(PlanRegisterText, At256LinesTheFooterFollowsTheLastLine) {
  TextRun run(256, false, false);
  run.text.RegisterTxtPageHeader();
  run.text.RegisterPlanRow(Row(), false);
  run.text.RegisterTxtPageFooter();
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[5], "    " + std::string(123, '_'));
  EXPECT_EQ(lines[8].rfind("    TarvoCAD VOLMARK V10.1", 0), 0u);
}

TEST(PlanRegisterText, FieldHeadingsNameTheProjectOnceAndTheCommonPlansByTheirText) {
  TextRun run(60, false, true);
  run.text.RegisterTxtPageHeader();
  run.text.RegisterTxtFieldHeading(Row(), 1);
  run.text.RegisterTxtFieldHeading(Row(), 255);
  const std::string out = cp1250::ToUtf8(run.out);
  EXPECT_NE(out.find("Létesítmény neve:Alállomás\r\n" + std::string(24, ' ') + "Második sor\r\n"), std::string::npos);
  EXPECT_EQ(out.find("Létesítmény neve:"), out.rfind("Létesítmény neve:"));
  EXPECT_NE(out.find("Mező neve       :=H01  ( 1. mező)\r\n" + std::string(24, ' ') + "Betáp"), std::string::npos);
  EXPECT_NE(out.find("Mező neve       :=H01  (létesítmény közös tervek)"), std::string::npos);
  EXPECT_EQ(run.text.pageCounter(), 2);  // the second field began a new page
}

TEST(PlanRegisterDbase, TheTableReadsBackWithItsFieldsAndConvertsOnlyTexts) {
  TempDrive drive;
  docoutput::DbaseWriter empty(docoutput::PlanRegisterDbaseFields());
  ASSERT_TRUE(empty.Create("C:\\empty.dbf"));
  empty.Finish();
  const std::string bytes = FileBytes(drive.Linux("empty.dbf"));
  ASSERT_EQ(bytes.size(), 674u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[8]) | bytes[9] << 8, 673);
  EXPECT_EQ(static_cast<unsigned char>(bytes[10]) | bytes[11] << 8, 646);
  EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0'));
  EXPECT_EQ(bytes.back(), 0x19);
  EXPECT_EQ(ReadDbf(drive.Linux("empty.dbf")),
            "rizezer1:37 rizezer2:37 mezo:17 mezonev1:37 mezonev2:37 szerhely:17 szermagy:33 rajzszam:29 "
            "rajzkod:25 rajzdatum:16 valtozas:73 valtdatum:16 lapszam:9 rajzfajta:18 tervtipus:73 tervfajta:73 "
            "tervnev:73 meretarany:9 lapmeret:14 lezaro:2\n");
  EXPECT_NE(bytes.find("TervTipus"), std::string::npos);

  docoutput::DbaseWriter table(docoutput::PlanRegisterDbaseFields());
  ASSERT_TRUE(table.Create("C:\\rows.dbf"));
  docoutput::PlanRegisterRow row = Row();
  row.placeName = "+S1";
  row.placeDescription = "Szekrény"_cp.c_str();
  row.scale = "1:10";
  row.size = "A3";
  table.Append(docoutput::PlanRegisterDbaseValues(row, false, nullptr));
  row.changeNumber = 1;
  row.changeMark = "A";
  row.changeDate = "2024.04.01";
  row.changeText = "Módosítás"_cp.c_str();
  const auto upper = [](char* text) {
    for (char* c = text; *c; ++c)
      if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 32);
  };
  table.Append(docoutput::PlanRegisterDbaseValues(row, true, upper));
  table.Finish();
  const std::string rows = ReadDbf(drive.Linux("rows.dbf"));
  EXPECT_NE(rows.find("\nAlállomás|Második sor|=H01|Betáp|20 kV|||R-100|K1|2024.03.15|||3|Áramutas rajz|Típus|Fajta|Név|1:10|A3|\n"),
            std::string::npos)
      << rows;
  EXPECT_NE(rows.find("\nALáLLOMáS|MáSODIK SOR|=H01|BETáP|20 KV|+S1|SZEKRéNY|R-100/A|K1|2024.03.15|MóDOSíTáS|2024.04.01|3|"
                      "ÁRAMUTAS RAJZ|TíPUS|FAJTA|NéV|1:10|A3|\n"),
            std::string::npos)
      << rows;
  EXPECT_EQ(FileBytes(drive.Linux("rows.dbf")).size(), 673u + 2 * 646u + 1u);
}

}  // namespace
