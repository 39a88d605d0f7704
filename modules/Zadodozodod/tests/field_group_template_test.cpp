// Field group templates: written in list order under numbered sections, read back into
// another project by identifier, and refused whole without the signature.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "fieldgroups/field_group_edit.h"
#include "fieldgroups/field_group_template.h"
#include "plandata/field_groups.h"
#include "project_drive.h"
#include "stores/project_data.h"

using namespace modulekit;

namespace {

constexpr char kTemplate[] = "C:\\Data\\Minta.FieldGroup";

class FieldGroupTemplateTest : public ProjectDriveTest {
 protected:
  void SetUp() override {
    ProjectDriveTest::SetUp();
    CurrentFieldGroupSet(0);
  }
  std::string Text() const {
    std::ifstream in(Linux("Minta.FieldGroup"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const std::string& text) const { std::ofstream(Linux("Minta.FieldGroup"), std::ios::binary) << text; }
  static std::string Description(int slot) {
    const FieldGroupRecord g = FieldGroupGet(slot - 1);
    return std::string(g.description, strnlen(g.description, 64));
  }
  static const char* Head() {
    return "[HeadLine]\r\nFieldGroupHead=TarvoCAD_VOLMARK Windows10 V10.0 FieldGroup Template\r\n";
  }
};

TEST_F(FieldGroupTemplateTest, SavesTheGroupsInListOrderAndSkipsOneWithoutIdentifier) {
  FieldGroupNew("A", "elso");
  FieldGroupNew("B", "");
  FieldGroupNew("C", "harmadik");
  FieldGroupNew("D", "negyedik");
  CurrentFieldGroupSet(3);
  FieldGroupMove(1);            // C B... order: C, A, B, D
  FieldGroupTextsSet(2, "", "");  // B loses its identifier
  ASSERT_EQ(FieldGroupTemplateWrite(kTemplate), 0);
  const std::string text = Text();
  EXPECT_NE(text.find("FieldGroupHead=TarvoCAD_VOLMARK Windows10 V10.0 FieldGroup Template"), std::string::npos);
  EXPECT_NE(text.find("[GroupID0]\r\n-Indentifier=C\r\n-Description=harmadik"), std::string::npos) << text;
  EXPECT_NE(text.find("[GroupID1]\r\n-Indentifier=A\r\n-Description=elso"), std::string::npos) << text;
  EXPECT_EQ(text.find("[GroupID2]"), std::string::npos) << text;
  EXPECT_NE(text.find("[GroupID3]\r\n-Indentifier=D"), std::string::npos) << text;

  // Read into an empty project the gap ends the groups.
  ProjectFieldNames() = FieldNameTable{};
  ASSERT_EQ(FieldGroupTemplateRead(nullptr, kTemplate), 0);
  EXPECT_EQ(FieldGroupsInUse(), 2);
  EXPECT_EQ(FieldGroupFind("C"), 1);
  EXPECT_EQ(FieldGroupFind("A"), 2);
  EXPECT_EQ(FieldGroupFind("D"), 0);
}

TEST_F(FieldGroupTemplateTest, LoadingTwiceOnlyRefreshesTheDescriptions) {
  Write(std::string(Head()) + "[GroupID0]\r\n-Indentifier=A\r\n-Description=uj\r\n[GroupID1]\r\n-Indentifier=B\r\n");
  FieldGroupNew("B", "regi");
  ASSERT_EQ(FieldGroupTemplateRead(nullptr, kTemplate), 0);
  ASSERT_EQ(FieldGroupTemplateRead(nullptr, kTemplate), 0);
  EXPECT_EQ(FieldGroupsInUse(), 2);
  EXPECT_EQ(Description(FieldGroupFind("A")), "uj");
  EXPECT_EQ(Description(FieldGroupFind("B")), "");  // the template's empty description clears it
}

TEST_F(FieldGroupTemplateTest, AFullTableTakesTheNewGroupsWhileSlotsAreFreeAndStillRefreshesDescriptions) {
  for (int i = 1; i <= 62; ++i) FieldGroupNew(("G" + std::to_string(i)).c_str(), "");
  std::string text = Head();
  for (int i = 0; i < 5; ++i)
    text += "[GroupID" + std::to_string(i) + "]\r\n-Indentifier=N" + std::to_string(i) + "\r\n";
  text += "[GroupID5]\r\n-Indentifier=G1\r\n-Description=frissitett\r\n";
  Write(text);
  ASSERT_EQ(FieldGroupTemplateRead(nullptr, kTemplate), 0);
  EXPECT_EQ(FieldGroupsInUse(), 64);
  EXPECT_NE(FieldGroupFind("N1"), 0);
  EXPECT_EQ(FieldGroupFind("N2"), 0);
  EXPECT_EQ(Description(1), "frissitett");
}

TEST_F(FieldGroupTemplateTest, AnotherHeadLineIsRefusedWhole) {
  Write("[HeadLine]\r\nFieldGroupHead=TarvoCAD_VOLMARK Windows10 V9.1 FieldGroup Template\r\n"
        "[GroupID0]\r\n-Indentifier=A\r\n");
  EXPECT_EQ(FieldGroupTemplateRead(nullptr, kTemplate), 1);
  EXPECT_EQ(FieldGroupsInUse(), 0);
}

}  // namespace
