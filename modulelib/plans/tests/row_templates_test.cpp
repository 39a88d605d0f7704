// The terminal strip function templates: the project's file written byte for byte as
// fixtures/make_template_files.py writes it and read back, the system copy read over
// the count, the template relation of the places and the editing of the template rows.
#include "../model/row_templates.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "cp1250.h"
#include "plans/mounting_places.h"
#include "stores/field_database.h"
#include "template_file_fixture.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class RowTemplatesTest : public TemplateFileTest {
 protected:
  void SetUp() override {
    TemplateFileTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("Data/Minta.All"));
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Minta");
    RowTemplatesFree();
    RowTemplates().current = 0;
    RowTemplates().selectionMode = 0;
    PlaceEditor() = PlaceEditState{};
    Places().count = 4;
    Places().records.assign(8, PlaceRecord{});
    for (int i = 0; i < 4; ++i) Places().records[i].order = i + 1;
    Places().records[2].order = 0;  // not in use
    RowTemplatesRead(1);
    ASSERT_NE(RowTemplates().working, nullptr);
  }
  void TearDown() override {
    RowTemplatesFree();
    TemplateFileTest::TearDown();
  }
  static void Function(int place, int sub, const char* text) {
    std::memset(Places().records[place].railEntry[sub], 0, 38);
    std::memcpy(Places().records[place].railEntry[sub], text, std::strlen(text));
  }
  static RowTemplateSet& Set() { return *RowTemplates().working; }
  static void Template(int t, int sub, const char* text) { std::strcpy(Set().templates[t][sub], text); }
  std::string ProjectLinux() const { return drive_.Linux("Data/Minta.All/TerminalBlockFunction.Sta"); }
};

TEST_F(RowTemplatesTest, TheProjectCopyIsWrittenAsTheGoldenFileAndReadBack) {
  EXPECT_EQ(Set().count, 0) << "no file: no templates";
  Set().count = 2;
  Template(0, 0, "Betáp"_cp);
  Template(0, 2, "Vezérlés"_cp);
  Template(1, 61, "Mérés"_cp);
  EXPECT_EQ(RowTemplatesChanged(), 1);
  RowTemplatesWrite(1);
  EXPECT_TRUE(Bytes(ProjectLinux()) == Golden("terminal_block_function.Sta"));
  RowTemplatesFree();
  RowTemplatesRead(1);
  EXPECT_EQ(Set().count, 2);
  EXPECT_STREQ(Set().templates[0][2], "Vezérlés"_cp);
  EXPECT_STREQ(Set().templates[1][61], "Mérés"_cp);
  EXPECT_EQ(RowTemplatesChanged(), 0);
  // Without templates there is no file at all.
  Set().count = 0;
  RowTemplatesWrite(1);
  EXPECT_FALSE(std::filesystem::exists(ProjectLinux()));
}

TEST_F(RowTemplatesTest, TheSystemCopyWithoutNumbersKeepsTheCountAndEmptiesWhatItLacks) {
  Set().count = 2;
  Template(0, 0, "Régi");
  Template(1, 5, "Régi");
  File("TerminalBlockFunction.Sta", {"[Template1]", "Function2=Új"});
  RowTemplatesRead(0);
  EXPECT_EQ(Set().count, 2);
  EXPECT_STREQ(Set().templates[0][0], "");
  EXPECT_STREQ(Set().templates[0][1], "Új"_cp);
  EXPECT_STREQ(Set().templates[1][5], "");
  File("TerminalBlockFunction.Sta", {"[Set]", "Numbers=40"});
  RowTemplatesRead(0);
  EXPECT_EQ(Set().count, 26);
  File("TerminalBlockFunction.Sta", {"[Set]", "Numbers=-3"});
  RowTemplatesRead(0);
  EXPECT_EQ(Set().count, 0);
}

TEST_F(RowTemplatesTest, MarksNameTheTemplateOrAGroupOfPlacesWithTheSameTexts) {
  Set().count = 2;
  Template(0, 0, "X");
  Template(1, 0, "Betáp");
  Function(0, 0, "Betáp");   // template B
  Function(1, 3, "Egyedi");  // a group of its own, shared with record 3
  Function(3, 3, "Egyedi");
  Places().records[4].order = 5;
  Places().count = 5;         // record 4: no texts
  Places().records[5].order = 6;
  Places().count = 6;
  Function(5, 7, "Más");
  Function(2, 0, "Betáp");   // not in use
  PlaceTemplateMarksBuild(nullptr);
  const RowTemplateState& s = RowTemplates();
  EXPECT_EQ(PlaceTemplateMarkText(s.marks[0]), "Sablon: B");
  EXPECT_EQ(PlaceTemplateMarkText(s.marks[1]), "Egyedi: a");
  EXPECT_EQ(PlaceTemplateMarkText(s.marks[3]), "Egyedi: a");
  EXPECT_EQ(PlaceTemplateMarkText(s.marks[4]), " -");
  EXPECT_EQ(PlaceTemplateMarkText(s.marks[5]), "Egyedi: b");
  EXPECT_EQ(s.marks[2], 0);
  EXPECT_EQ(PlaceTemplateMarkText(123), "Egyedi: aa");
  EXPECT_EQ(PlaceTemplateMarkText(148), "Egyedi: az");
  EXPECT_EQ(PlaceTemplateMarkText(149), "Egyedi: ba");
  PlaceEditor().currentPlace = 1;
  EXPECT_EQ(ActivePlaceFunctionsStorable(), 0) << "its texts are template B";
  PlaceEditor().currentPlace = 2;
  EXPECT_EQ(ActivePlaceFunctionsStorable(), 1);
  PlaceEditor().currentPlace = 5;
  EXPECT_EQ(ActivePlaceFunctionsStorable(), 0) << "no text";
}

TEST_F(RowTemplatesTest, TemplateRowsAreInsertedMovedAndDeleted) {
  PlaceEditor().currentPlace = 1;
  Function(0, 0, "Első");
  ASSERT_TRUE(RowTemplateInsert());
  EXPECT_EQ(Set().count, 1);
  EXPECT_FALSE(RowTemplateInsert()) << "the same texts are a template already";
  Function(0, 0, "Második");
  RowTemplates().current = 0;
  ASSERT_TRUE(RowTemplateInsert());
  EXPECT_STREQ(Set().templates[0][0], "Második");
  EXPECT_STREQ(Set().templates[1][0], "Első");
  Function(0, 0, "Harmadik");
  ASSERT_TRUE(RowTemplateAppend());
  EXPECT_EQ(RowTemplates().current, 2);
  ASSERT_TRUE(RowTemplateMove(0));
  EXPECT_STREQ(Set().templates[0][0], "Harmadik");
  EXPECT_STREQ(Set().templates[1][0], "Második");
  EXPECT_TRUE(RowTemplateMove(9)) << "past the last row: the last position";
  EXPECT_STREQ(Set().templates[2][0], "Harmadik");
  // Deleting every template in edit mode leaves one of the current place's texts.
  RowTemplates().current = 0;
  for (int i = 0; i < 3; ++i) RowTemplateDelete();
  EXPECT_EQ(Set().count, 1);
  EXPECT_STREQ(Set().templates[0][0], "Harmadik");
  RowTemplates().selectionMode = 1;
  RowTemplateDelete();
  EXPECT_EQ(Set().count, 0) << "selection mode leaves none";
  EXPECT_FALSE(RowTemplateInsert()) << "no insert in selection mode";
  RowTemplates().selectionMode = 0;
  for (int t = 0; t < kRowTemplates; ++t) {
    Function(0, 1, std::to_string(t).c_str());
    ASSERT_TRUE(RowTemplateAppend());
  }
  Function(0, 1, "27.");
  EXPECT_FALSE(RowTemplateInsert());
  EXPECT_FALSE(RowTemplateAppend());
  // A place takes a template's texts, each slot cleared first.
  Function(1, 9, "Marad?");
  PlaceFunctionsTake(Places().records[1], Set().templates[3]);
  EXPECT_EQ(PlaceFunction(Places().records[1], 9), "");
  EXPECT_EQ(PlaceFunction(Places().records[1], 1), "3");
}

}  // namespace
