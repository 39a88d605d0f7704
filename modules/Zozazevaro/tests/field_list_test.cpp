// The project field list: its lines in both column layouts on a small project, the two
// dBase files as the python dbf package reads them, and the list of the sample project.
#include "deviationlists/field_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cp1250.h"
#include "external_tools.h"
#include "docoutput/dbase_file.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

// Field 1 planned with two places (one of them of field 7, which is not defined), field
// 2 shown, field 3 planned without a place, the common part shown.
deviationlists::FieldListData SmallProject() {
  deviationlists::FieldListData data;
  data.projectName = cp1250::FromUtf8("Alállomás");
  data.title1 = cp1250::FromUtf8("Első sor");
  data.title2 = cp1250::FromUtf8("Második sor");
  data.designer = cp1250::FromUtf8("Kiss Péter");
  data.fields.resize(255);
  for (int n = 1; n <= 255; ++n) data.fields[static_cast<size_t>(n - 1)].number = n;
  deviationlists::FieldListField& one = data.fields[0];
  one.state = 2;
  one.designation = "E01";
  one.name1 = cp1250::FromUtf8("Betáp");
  one.designer = "Nagy Anna";
  one.firstCable = 12;
  one.stampField = 3;
  one.opened = true;
  one.circuit = {true, "2024.03.01", "B", "2024.05.02"};
  deviationlists::FieldListPlace panel;
  panel.field = 1;
  panel.name = "S1";
  panel.longName = cp1250::FromUtf8("Szekrény");
  panel.planned = true;
  panel.kind = 2;
  panel.layout = {true, "2024.04.04", "", ""};
  deviationlists::FieldListPlace stray;
  stray.field = 7;
  stray.name = "X9";
  one.places = {panel, stray};
  data.fields[1].state = 1;
  data.fields[1].designation = "E02";
  data.fields[2].state = 2;
  data.fields[2].designation = "E03";
  data.fields[2].opened = true;
  data.fields[254].state = 1;
  data.fields[254].designation = "KOZOS";
  return data;
}

std::vector<std::string> Lines(const deviationlists::FieldListData& data, const deviationlists::FieldListOptions& options) {
  std::vector<std::string> lines;
  deviationlists::FieldListLines(data, options, [&](const std::string& line) { lines.push_back(cp1250::ToUtf8(line)); });
  return lines;
}

deviationlists::FieldListOptions Only(int space) {
  deviationlists::FieldListOptions o;
  o.Space = space;
  o.ProjetIndent = o.ProjetName = o.ProjetDesigner = o.HeadLine = 0;
  o.NoUsedFieldList = o.NoUsedFieldNoList = o.UsedNosetFieldList = o.PlaceList = 0;
  o.FieldName_2 = o.FieldDesigner = o.FieldLogPlan = o.FieldZiradad = 0;
  return o;
}

TEST(FieldListLinesTest, ColumnsAreTabbedOrPaddedToTheirStarts) {
  const deviationlists::FieldListData data = SmallProject();
  // Number, designation, name 1, state and cable columns; the common part first.
  EXPECT_EQ(Lines(data, Only(1)),
            (std::vector<std::string>{"", "-\t=KOZOS\t\tMegjelenített.\t ", "1.\t=E01\tBetáp\tTervezett...\t[  12]",
                                      "2.\t=E02\t\tMegjelenített.\t[   0]", "3.\t=E03\t\tTervezett...\t[   0]"}));
  const std::vector<std::string> padded = Lines(data, Only(0));
  ASSERT_EQ(padded.size(), 5u);
  EXPECT_EQ(cp1250::FromUtf8(padded[2]),
            cp1250::FromUtf8(std::string("1.  =E01") + std::string(14, ' ') + "Betáp" + std::string(33, ' ') +
                             "Tervezett..." + std::string(5, ' ') + "[  12]"));
  EXPECT_EQ(padded[2].find('\t'), std::string::npos);
}

TEST(FieldListLinesTest, PlacesDatesAndTheSectionsOfUnreferencedFields) {
  deviationlists::FieldListOptions o;
  o.Space = 1;
  o.FieldName_1 = o.FieldName_2 = o.FieldState = o.FieldDesigner = 0;
  o.PlaceName = 0;
  o.fittingPlan = 0;
  const std::vector<std::string> lines = Lines(SmallProject(), o);
  auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_EQ(lines[0], "Létesítmény:......    Alállomás");
  EXPECT_EQ(lines[1], std::string(22, ' ') + "Első sor");
  EXPECT_EQ(lines[3], "Tervező:....          Kiss Péter");
  // The planned field with its circuit plan's revision and stamp field.
  EXPECT_TRUE(has("1.\t=E01\t[  12]\t  -   2024.03.01 /B 2024.05.02\t(Pecsét a 3. mezőben)......"));
  // Its places: the panel with its layout plan date, the place of a field not defined.
  EXPECT_TRUE(has("\t=E01\t+S1\tTervezett...\tPaneles..\t\t  -   2024.04.04"));
  EXPECT_TRUE(has("\t=-!!!\t+X9\tMegjelenített.\t "));
  // Field 3 is planned without a place, field 2 shown without one, field 7 referenced
  // but not defined.
  const auto after = [&](const char* title) {
    const auto at = std::find(lines.begin(), lines.end(), cp1250::ToUtf8(cp1250::FromUtf8(title)));
    return at == lines.end() || at + 2 >= lines.end() ? std::string("?") : *(at + 2);
  };
  EXPECT_EQ(after("Azon 'Tervezett' mezők, amelyek egyik szereléshelyhez sem rendeltek:.........."),
            "3.\t=E03\t[   0]\t \t");
  EXPECT_EQ(after("Azon 'Megjelenített' mezők, amelyek egyik szereléshelyhez sem rendeltek:.........."),
            "2.\t=E02\t[   0]\t\t");
  EXPECT_EQ(after("Azon mezők, amelyek valamely szereléshelyhez rendeltek, de nincsenek a mező listán megadva:.........."),
            "7.\t=\t[   0]\t\t");
}

TEST(FieldListDbaseTest, BothFilesReadBackWithTheirFieldsAndRecords) {
  TempDrive drive;
  deviationlists::FieldListData data = SmallProject();
  data.fields[0].name1 = std::string(60, 'N');   // longer than its field of 37
  const std::string fieldPath = drive.Linux("fields.dbf");
  const std::string placePath = drive.Linux("places.dbf");
  for (auto [path, fields, records] :
       {std::tuple{std::string("C:\\fields.dbf"), &deviationlists::ProjectFieldListFields(), deviationlists::ProjectFieldListRecords(data)},
        std::tuple{std::string("C:\\places.dbf"), &deviationlists::FieldPlaceListFields(), deviationlists::FieldPlaceListRecords(data)}}) {
    docoutput::DbaseWriter writer(*fields);
    ASSERT_TRUE(writer.Create(path.c_str()));
    for (const auto& r : records) writer.Append(r);
    writer.Finish();
  }
  const std::string fieldFile = FileBytes(fieldPath);
  ASSERT_EQ(fieldFile.size(), 513u + 4 * 326u + 1u);
  EXPECT_EQ(fieldFile.back(), 0x19);
  EXPECT_EQ(FileBytes(placePath).size(), 545u + 2 * 273u + 1u);
  const std::string fields = ReadDbf(fieldPath);
  EXPECT_NE(fields.find("sorszam:6 mezo:17 rizezer1:37 rizezer2:37 lettervezo:31 mezonev1:37"), std::string::npos)
      << fields;
  EXPECT_NE(fields.find("\n-|=KOZOS|Első sor|Második sor|Kiss Péter||||Megjelenített.||||||\n"), std::string::npos)
      << fields;
  EXPECT_NE(fields.find("\n1|=E01|Első sor|Második sor|Kiss Péter|" + std::string(37, 'N') +
                        "||Nagy Anna|Tervezett...|12|2024.03.01|/B|2024.05.02|(Pecsét a 3. mezőben)......|\n"),
            std::string::npos)
      << fields;
  const std::string places = ReadDbf(placePath);
  EXPECT_NE(places.find("\n1|=E01|" + std::string(37, 'N') + "||=E01|S1|Szekrény|Paneles..|Tervezett...|2024.04.04||||||\n"), std::string::npos)
      << places;
  EXPECT_NE(places.find("|=|X9|||Megjelenített.|"), std::string::npos) << places;
}

TEST(FieldListDbaseTest, AProjectWithoutAPlannedFieldGivesAPlaceListWithAHeaderOnly) {
  TempDrive drive;
  deviationlists::FieldListData data = SmallProject();
  for (deviationlists::FieldListField& f : data.fields) f.opened = false;
  docoutput::DbaseWriter writer(deviationlists::FieldPlaceListFields());
  ASSERT_TRUE(writer.Create("C:\\places.dbf"));
  for (const auto& r : deviationlists::FieldPlaceListRecords(data)) writer.Append(r);
  writer.Finish();
  const std::string file = FileBytes(drive.Linux("places.dbf"));
  ASSERT_EQ(file.size(), 546u);
  EXPECT_EQ(file[4], 0);
  EXPECT_EQ(ReadDbf(drive.Linux("places.dbf")).find('\n'), ReadDbf(drive.Linux("places.dbf")).size() - 1);
}

TEST(FieldListDbaseTest, ARecordIsCutToItsFieldsAndItsControlBytesAreBlanks) {
  const std::vector<docoutput::DbaseField> fields = {{"A", 3}, {"B", 2}};
  EXPECT_EQ(docoutput::DbaseRecord(fields, {"abcdef", "\t"}), " abc  ");
  const std::string header = docoutput::DbaseHeader(fields, 7);
  ASSERT_EQ(header.size(), 97u);
  EXPECT_EQ(header[0], 3);
  EXPECT_EQ(header[4], 7);
  EXPECT_EQ(header[8], 97);
  EXPECT_EQ(header[10], 6);
  EXPECT_EQ(header[32 + 11], 'C');
  EXPECT_EQ(header[32 + 16], 3);
  EXPECT_EQ(header[96], 0x0D);
}

}  // namespace
