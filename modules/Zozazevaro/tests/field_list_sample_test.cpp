// The project field list of the sample project: the text file and the two dBase files
// written by the generation's worker, and each of them kept when it cannot be written.
#include "deviationlists/field_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cp1250.h"
#include "docoutput/dbase_text_convert.h"
#include "external_tools.h"
#include "../../../modulelib/docoutput/tests/selection_fixture.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "write_faults.h"

using namespace modulekit;

namespace {

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

using FieldListSampleTest = SelectionTest;

TEST_F(FieldListSampleTest, TheTextAndDbaseFilesOfTheSampleProject) {
  deviationlists::FieldListOpt() = deviationlists::FieldListOptions{};
  int listed = 0;
  for (int n = 1; n <= kFieldSlots; ++n) listed += ProjectFieldTitles().flag[n - 1] == 1 || ProjectFieldTitles().flag[n - 1] == 2;
  ASSERT_GT(listed, 0);
  const int current = FieldUnit().currentField;

  ASSERT_EQ(deviationlists::WriteProjectFieldListFile(10), 0);
  const std::string text = FileBytes(Linux("Mintaprojekt.All/FieldList.Txt"));
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.substr(0, 2), "\r\n");
  const std::string project(ProjectHeader().designation, strnlen(ProjectHeader().designation, 37));
  EXPECT_NE(text.find("Létesítmény:......"_cp.view()), std::string::npos);
  EXPECT_NE(text.find(project), std::string::npos);

  ASSERT_EQ(deviationlists::WriteProjectFieldListFile(1), 0);
  const std::string fields = ReadDbf(Linux("Mintaprojekt.All/ProjectFieldList.Dbf"));
  EXPECT_EQ(Lines(fields), 1 + listed) << fields;
  const std::string places = ReadDbf(Linux("Mintaprojekt.All/FieldsPlaceList.Dbf"));
  EXPECT_EQ(places.rfind("sorszam:6 mezo:17", 0), 0u) << places;
  EXPECT_EQ(FieldUnit().currentField, current);
}

TEST_F(FieldListSampleTest, AListThatCannotBeWrittenKeepsTheOldFileAndIsTold) {
  deviationlists::FieldListOpt() = deviationlists::FieldListOptions{};
  const struct {
    int mode;
    const char* name;
  } lists[] = {{10, "FieldList.Txt"}, {1, "ProjectFieldList.Dbf"}, {1, "FieldsPlaceList.Dbf"}};
  for (const auto& list : lists)
    ExpectWriteFaultsKeepTheOldFile(Linux(std::string("Mintaprojekt.All/") + list.name), list.name, 600,
                                    [&] { EXPECT_EQ(deviationlists::WriteProjectFieldListFile(list.mode), 1); });
}

TEST_F(FieldListSampleTest, AFileThatCannotBeMadeIsReportedAndNothingIsWritten) {
  deviationlists::FieldListOpt() = deviationlists::FieldListOptions{};
  std::strcpy(deviationlists::FieldListOpt().ProjectListDBASEName, "Nincs\\Ilyen");
  EXPECT_EQ(deviationlists::WriteProjectFieldListFile(1), 1);
  EXPECT_FALSE(std::filesystem::exists(Linux("Mintaprojekt.All/FieldsPlaceList.Dbf")));
  deviationlists::FieldListOpt() = deviationlists::FieldListOptions{};
}

TEST_F(FieldListSampleTest, TheDbaseTextsGoThroughTheChosenConversionOrTheMissingAddOnIsNamed) {
  deviationlists::FieldListOpt() = deviationlists::FieldListOptions{};
  docoutput::DbaseTextConvert() = docoutput::DbaseTextConvertState{};
  const std::string list = Linux("Mintaprojekt.All/ProjectFieldList.Dbf");
  // Without the settings add-on the box names what is missing, and the list is written
  // with the texts as they are.
  ASSERT_EQ(deviationlists::WriteProjectFieldListFile(2), 0);
  const int told = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Qv_Settings.dll", 0);
  ASSERT_GE(told, 0);
  AutomationEvent box{};
  ASSERT_TRUE(AutomationLogGet(told, &box));
  EXPECT_EQ(std::string(box.text).find("TarvoWin32"), std::string::npos) << "the name, not the path: " << box.text;
  const std::string plain = FileBytes(list);
  const std::string shown = ReadDbf(list);
  ASSERT_NE(shown.find("\xc3"), std::string::npos) << "the sample's texts hold accented letters: " << shown;

  for (const char* name : {"Qv_Settings.dll", "1250_852.klp"})
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + name,
                               drive_.Linux(std::string("TarvoWin32/") + name));
  ASSERT_EQ(deviationlists::WriteProjectFieldListFile(2), 0);
  EXPECT_NE(FileBytes(list), plain);
  EXPECT_EQ(ReadDbf(list, "cp852"), shown) << "every text field in code page 852";
  docoutput::DbaseTextConvert() = docoutput::DbaseTextConvertState{};
}

}  // namespace
