// The bus-wire template files: the list and the group template written byte for byte
// as fixtures/make_template_files.py writes them from the section tables, read back
// over a field by group name and designation, and refused with their messages when
// they cannot be opened or carry another head line.
#include "plans/bus_wire_templates.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "template_file_fixture.h"

#include "cp1250.h"
#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "plans/bus_wire_editing.h"
#include "platform_paths.h"
#include "stores/record_text.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "win32_ini.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class BusWireTemplatesTest : public TemplateFileTest {
 protected:
  void SetUp() override {
    TemplateFileTest::SetUp();
    BusWireDefaults(R());
    BusWireView() = BusWireViewState{};
    BusWireTemplates() = BusWireTemplateSettings{};
    FieldRecords().currentBusWireGroup = 0;
  }

  static BusWireRecord& R() { return FieldRecords().busWires; }
  // The field of the generator's sample.
  static void SampleField() {
    RecordTextSet(R().groupName[2], "Sín A"_cp);
    R().groupOrder[2] = 1;
    R().groupOptions[2] = 3;
    R().groupLine[2] = LineAttrib{1, 3, 2};
    RecordTextSet(R().groupName[0], "Sín B"_cp);
    R().groupOrder[0] = 2;
    R().groupLine[0] = LineAttrib{9, 9, 9};  // not written without own line
    Wire(0, "A1", "Fő sín"_cp, 1, 3);
    Wire(4, "A2", "", 2, 3);
    Wire(2, "B1", "", 1, 1);
    Wire(7, "N1", "Nulla", 1, 0);
  }
  static void Wire(int slot, const char* designation, const char* name, int order, int group) {
    RecordTextSet(R().name[slot], designation);
    RecordTextSet(R().text[slot], name);
    R().order[slot] = static_cast<uint8_t>(order);
    R().group[slot] = static_cast<uint8_t>(group);
  }
  static int SlotOf(const char* designation) {
    for (int w = 0; w < kBusWires; ++w)
      if (R().order[w] && std::strcmp(R().name[w], designation) == 0) return w;
    return -1;
  }
};

TEST_F(BusWireTemplatesTest, BothFilesAreWrittenAsTheirGoldenFilesAndReadBack) {
  SampleField();
  FieldRecords().currentBusWireGroup = 3;  // a group selected: the list still holds them all
  ASSERT_EQ(BusWireListTemplateWrite(owner_, Path("List.Bus").c_str()), 0);
  ASSERT_EQ(BusWireGroupTemplateWrite(owner_, Path("Groups.BusWireGroup").c_str()), 0);
  EXPECT_EQ(+FieldRecords().currentBusWireGroup, 3);
  EXPECT_EQ(BusWireViewLength(), 2) << "the selection's view is back";
  EXPECT_TRUE(Written("List.Bus") == Golden("bus_wire_list.Bus"));
  EXPECT_TRUE(Written("Groups.BusWireGroup") == Golden("bus_wire_group.BusWireGroup"));
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("TarvoWin32/Template/List.Bus.$$$")));

  // Read into an empty field the list gives the same groups and bus wires.
  GoldenCopy("bus_wire_list.Bus", "Golden.Bus");
  BusWireDefaults(R());
  ASSERT_EQ(BusWireListTemplateRead(owner_, Path("Golden.Bus").c_str()), 0);
  EXPECT_STREQ(R().groupName[0], "Sín A"_cp);
  EXPECT_EQ(+R().groupOrder[0], 1);
  EXPECT_EQ(+R().groupOptions[0], 3);
  EXPECT_EQ(+R().groupLine[0].color, 3);
  EXPECT_EQ(+R().groupLine[0].lineType, 1);
  EXPECT_EQ(+R().groupLine[0].width, 2);
  EXPECT_STREQ(R().groupName[1], "Sín B"_cp);
  EXPECT_EQ(+R().groupOptions[1], 0);
  // The file's group numbers are its own field's slots: 3 lies beyond the two groups read.
  EXPECT_EQ(SlotOf("A1"), 0);
  EXPECT_STREQ(R().text[0], "Fő sín"_cp);
  EXPECT_EQ(+R().group[SlotOf("B1")], 1);
  EXPECT_EQ(+R().group[SlotOf("A1")], 0);
  EXPECT_EQ(SlotOf("A2"), 4);
  EXPECT_EQ(SlotOf("N1"), 7);
  EXPECT_STREQ(R().text[7], "Nulla");
}

TEST_F(BusWireTemplatesTest, FilesThatCannotBeReadOrCarryAnotherHeadLineAreRefused) {
  GoldenCopy("bus_wire_list_damaged.Bus", "Damaged.Bus");
  SampleField();
  const BusWireRecord before = R();
  EXPECT_EQ(BusWireListTemplateRead(owner_, Path("Damaged.Bus").c_str()), -2);
  EXPECT_TRUE(MessageShown("nem körvezeték sablon adatokat tartalmaz"));
  EXPECT_EQ(BusWireListTemplateRead(owner_, Path("Missing.Bus").c_str()), -1);
  EXPECT_TRUE(MessageShown("nem nyitható meg olvasásra"));
  // The list's head line is not a group template's.
  GoldenCopy("bus_wire_list.Bus", "List.BusWireGroup");
  EXPECT_EQ(BusWireGroupTemplateRead(owner_, Path("List.BusWireGroup").c_str()), -2);
  EXPECT_TRUE(MessageShown("nem körvezetékcsoport sablon adatokat tartalmaz"));
  EXPECT_EQ(std::memcmp(&before, &R(), sizeof before), 0);
  // A file that cannot be written leaves no part of itself.
  EXPECT_EQ(BusWireListTemplateWrite(owner_, "C:\\TarvoWin32\\Nowhere\\List.Bus"), -3);
  EXPECT_TRUE(MessageShown("nem hozható létre"));
}

TEST_F(BusWireTemplatesTest, ReadingTheListMergesByDesignationAndStopsAtTheFirstGap) {
  Wire(3, "L1", "régi", 1, 0);
  Wire(4, "X", "", 2, 0);
  File("Merge.Bus", {"[HeadLine]", "BusHead=TarvoCAD_VOLMARK Windows'9x/NT/XP V7.12 BusWire Stamp",
                     "[GroupID0]", "-Description=Első", "[GroupID1]", "-Description=Második",
                     "[BusName0]", "-Number=9", "-Bus=L1", "-Name=új",
                     "[BusName1]", "-Number=5", "-Bus=L2", "-Group=3",
                     "[BusName2]", "-Number=1", "-Bus=L3", "-Group=2",
                     "[BusName4]", "-Number=2", "-Bus=L5"});
  ASSERT_EQ(BusWireListTemplateRead(owner_, Path("Merge.Bus").c_str()), 0);
  EXPECT_EQ(SlotOf("L1"), 3) << "the bus wire of that designation keeps its slot";
  EXPECT_STREQ(R().text[3], "új"_cp);
  EXPECT_EQ(SlotOf("L2"), 0) << "slot 4 is taken: the first free one";
  EXPECT_EQ(+R().group[0], 0) << "group 3 of two groups: none";
  EXPECT_EQ(SlotOf("L3"), 1) << "slot 0 went to L2: the first free one";
  EXPECT_EQ(+R().group[SlotOf("L3")], 2);
  EXPECT_EQ(SlotOf("L5"), -1) << "section 3 is missing: the reading ends";
  // Numbering: without group L1, X, L2 in turn; L3 first of its group.
  EXPECT_EQ(+R().order[SlotOf("L2")], 3);
  EXPECT_EQ(+R().order[SlotOf("L3")], 1);
}

// A bus wire without designation is left out of the list without a gap in the section
// numbers, so that the bus wires behind it are read back; a group number that names no
// group in use gives no group, so that the bus wire stays in the lists.
TEST_F(BusWireTemplatesTest, NoBusWireIsLostBehindAnUnwrittenOneOrInAGroupNotInUse) {
  Wire(0, "L1", "", 1, 0);
  Wire(1, "", "", 2, 0);
  Wire(2, "L3", "", 3, 0);
  ASSERT_EQ(BusWireListTemplateWrite(owner_, Path("Gap.Bus").c_str()), 0);
  char designation[16] = {};
  GetPrivateProfileStringA("BusName1", "-Bus", "", designation, sizeof designation, Path("Gap.Bus").c_str());
  EXPECT_STREQ(designation, "L3");
  BusWireDefaults(R());
  ASSERT_EQ(BusWireListTemplateRead(owner_, Path("Gap.Bus").c_str()), 0);
  EXPECT_EQ(SlotOf("L3"), 2);

  BusWireDefaults(R());
  RecordTextSet(R().groupName[1], "Kettő"_cp);
  R().groupOrder[1] = 1;
  RecordTextSet(R().groupName[2], "Három"_cp);
  R().groupOrder[2] = 2;
  File("Free.Bus", {"[HeadLine]", "BusHead=TarvoCAD_VOLMARK Windows'9x/NT/XP V7.12 BusWire Stamp",
                    "[BusName0]", "-Number=1", "-Bus=M1", "-Group=1",
                    "[BusName1]", "-Number=2", "-Bus=M2", "-Group=2"});
  ASSERT_EQ(BusWireListTemplateRead(owner_, Path("Free.Bus").c_str()), 0);
  EXPECT_EQ(+R().group[SlotOf("M1")], 0) << "group slot 0 is free";
  EXPECT_EQ(+R().group[SlotOf("M2")], 2);
  FieldRecords().currentBusWireGroup = kBusWireSelectAll;
  BusWireGroupOrderRebuild();
  EXPECT_EQ(BusWireViewLength(), 2);
}

TEST_F(BusWireTemplatesTest, GroupSectionsUpdateGroupsOfTheSameNameAndCheckTheirLineValues) {
  RecordTextSet(R().groupName[5], "Első"_cp);
  R().groupOrder[5] = 1;
  BusWireView().defaultLines[0] = LineAttrib{0, 4, 1};
  File("Groups.BusWireGroup",
       {"[HeadLine]", "BusWireGroupHead=TarvoCAD_VOLMARK Windows10 V10.0 BusWireGroup Template",
        "[GroupID0]", "-Description=Első", "-Line=+", "-Color=40", "-Style=255", "-Widht=7", "-Text=+",
        "[GroupID1]", "-Description=Második", "-Line=+", "-Color=31", "-Widht=8",
        "[GroupID2]", "-Description=Harmadik", "-Line=-", "-Color=5", "-Text=+",
        "[GroupID3]", "-Description=*", "[GroupID4]", "-Description=Ötödik"});
  ASSERT_EQ(BusWireGroupTemplateRead(owner_, Path("Groups.BusWireGroup").c_str()), 0);
  EXPECT_EQ(BusWireGroupCount(), 3);
  EXPECT_EQ(+R().groupOptions[5], 3);
  EXPECT_EQ(+R().groupLine[5].color, 4) << "colour 40 keeps the default";
  EXPECT_EQ(+R().groupLine[5].lineType, 255);
  EXPECT_EQ(+R().groupLine[5].width, 7);
  EXPECT_EQ(+R().groupOrder[5], 1) << "an updated group keeps its place";
  EXPECT_STREQ(R().groupName[0], "Második"_cp);
  EXPECT_EQ(+R().groupOrder[0], 2);
  EXPECT_EQ(+R().groupLine[0].color, 31);
  EXPECT_EQ(+R().groupLine[0].width, 1) << "width 8 keeps the default";
  EXPECT_EQ(+R().groupOptions[0], 1);
  EXPECT_STREQ(R().groupName[1], "Harmadik"_cp);
  EXPECT_EQ(+R().groupOptions[1], 0) << "no own line, whatever -Text says";
  EXPECT_EQ(+R().groupLine[1].color, 4);
  EXPECT_EQ(+FieldRecords().currentBusWireGroup, 2) << "the last group added is selected";
  // Thirty-two groups: one message for the reading, the existing ones still updated.
  for (int g = 0; g < kBusWireGroups; ++g)
    if (R().groupOrder[g] == 0) {
      RecordTextSet(R().groupName[g], ("G" + std::to_string(g)).c_str());
      R().groupOrder[g] = static_cast<uint8_t>(4 + g);
    }
  File("More.BusWireGroup", {"[HeadLine]", "BusWireGroupHead=TarvoCAD_VOLMARK Windows10 V10.0 BusWireGroup Template",
                             "[GroupID0]", "-Description=Új egy", "[GroupID1]", "-Description=Új kettő",
                             "[GroupID2]", "-Description=Második"});
  AutomationLogClear();
  ASSERT_EQ(BusWireGroupTemplateRead(owner_, Path("More.BusWireGroup").c_str()), 0);
  int shown = 0;
  for (int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Már nem lehet több", 0); at >= 0;
       at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Már nem lehet több", at + 1))
    ++shown;
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(+R().groupOptions[0], 0) << "Második updated to no own line";
}

TEST_F(BusWireTemplatesTest, SavingAsksBeforeOverwritingAndKeepsTheChosenFileInTheSettings) {
  SampleField();
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\TarvoWin32\\Template\\Mine.Bus");
  ASSERT_TRUE(SaveBusWireListTemplate(owner_));
  EXPECT_TRUE(std::filesystem::exists(drive_.Linux("TarvoWin32/Template/Mine.Bus")));
  char name[64] = {}, folder[260] = {};
  GetPrivateProfileStringA("BusUserList", "BusName", "", name, sizeof name, "C:\\TarvoWin32\\UserSettings\\User.ini");
  GetPrivateProfileStringA("BusUserList", "BusPath", "", folder, sizeof folder, "C:\\TarvoWin32\\UserSettings\\User.ini");
  EXPECT_STREQ(name, "Mine.Bus");
  EXPECT_STREQ(folder, "C:\\TarvoWin32\\Template\\");
  // No to the question keeps the file as it was.
  Wire(9, "Z9", "", 2, 0);
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\TarvoWin32\\Template\\Mine.Bus");
  AutomationAnswerMessageBox("Mine.Bus", IDNO);
  EXPECT_FALSE(SaveBusWireListTemplate(owner_));
  EXPECT_TRUE(Written("Mine.Bus") == Golden("bus_wire_list.Bus"));
  // The file chosen is loaded through the list dialog's load command.
  BusWireDefaults(R());
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\TarvoWin32\\Template\\Mine.Bus");
  ASSERT_TRUE(LoadBusWireListTemplate(owner_));
  EXPECT_EQ(SlotOf("N1"), 7);
}

}  // namespace
