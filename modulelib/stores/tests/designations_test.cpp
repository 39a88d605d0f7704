// Designations of fields, places and rails with the project's prefix characters, letter
// codes, page grid references, the main window title and the module's boxes.
#include "stores/designations.h"
#include "moduleentry/module_boxes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/module_globals.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "win32.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class DesignationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    ProjectSettingsDefaults(CurrentProjectSettings());
    FieldNamesDefault(ProjectFieldNames());
    std::strcpy(ProjectFieldNames().designation[2], "E03");
    PlaceStore& places = Places();
    places.count = 12;
    places.records.assign(13, PlaceRecord{});
    std::strcpy(places.records[0].name, "S1");
    std::strcpy(places.records[0].railName[2], "X2");
    std::strcpy(places.records[1].name, "S2");
    places.records[1].field = 3;
  }
  static std::string Sign(int prefix, int place, int rail) {
    char out[64];
    PlaceSignText(prefix, place, rail, out);
    return out;
  }
};

TEST_F(DesignationsTest, PrefixesComeFromTheSettingsOrTheirStandBy) {
  char text[16] = "K";
  AppendFieldPrefix(text);
  AppendPlacePrefix(text);
  AppendDevicePrefix(text);
  AppendTerminalStripPrefix(text);
  AppendFieldMarkChar(text);
  EXPECT_STREQ(text, "K=+-:#");
  std::memset(CurrentProjectSettings().designationChars, 0, 5);
  text[0] = 0;
  AppendFieldPrefix(text);
  AppendPlacePrefix(text);
  AppendDevicePrefix(text);
  AppendTerminalStripPrefix(text);
  AppendFieldMarkChar(text);
  EXPECT_STREQ(text, "=+--");
}

TEST_F(DesignationsTest, PlacesAndRails) {
  EXPECT_EQ(Sign(0, 1, 0), "S1");
  EXPECT_EQ(Sign(1, 1, 3), "+S1/X2");
  EXPECT_EQ(Sign(0, 1, 4), "S1/");
  EXPECT_EQ(Sign(1, 300, 28), "+?\?\?\?/AB");
  EXPECT_EQ(Sign(0, 300, 53), "?\?\?\?/BA");
  EXPECT_EQ(Sign(1, 0, 1), "");
  EXPECT_EQ(Sign(1, 1, -1), "");
  CurrentProjectSettings().designationChars[4] = ' ';
  EXPECT_EQ(Sign(0, 1, 3), "S1/X2");
  char full[64];
  PlaceFullSignText(1, 2, 0, full);
  EXPECT_STREQ(full, "=E03+S2");
  PlaceFullSignText(0, 1, 0, full);
  EXPECT_STREQ(full, "ME001S1");
}

TEST_F(DesignationsTest, LetterCodes) {
  struct Case {
    int number, upper;
    const char* code;
  };
  const Case cases[] = {{0, 1, "A"},  {25, 1, "Z"},  {26, 1, "AA"}, {51, 1, "AZ"}, {52, 1, "BA"},
                        {-4, 1, "A"}, {3, 0, "d"},   {62, 0, "-"},  {62, 1, " "},  {100000, 1, "ZE"}};
  for (const Case& c : cases) {
    char out[8];
    EXPECT_EQ(NumberToLetterCode(c.number, c.upper, out, sizeof out), static_cast<int>(std::strlen(c.code)));
    EXPECT_STREQ(out, c.code) << c.number;
  }
}

TEST_F(DesignationsTest, GridReferences) {
  struct Case {
    int page, column, row;
    const char* text;
  };
  const Case cases[] = {
      {7, 12, 23, "  7/   3  /  E+ "}, {7, 14, 24, "  7/   3++/  E++"}, {7, 10, 20, "  7/-- 3  /--E  "},
      {7, 11, 21, "  7/ - 3  / -E  "}, {0, 5, 5, " ?\?/?\?"},            {12, 500, -3, " 12/  16++/--A  "},
  };
  for (const Case& c : cases) {
    char out[17];
    PageGridRefFormat(c.page, c.column, c.row, out);
    EXPECT_STREQ(out, c.text) << c.page << " " << c.column << " " << c.row;
  }
  // A page number wider than its three places never runs past the 17 bytes.
  char out[18];
  out[17] = 'x';
  PageGridRefFormat(123456, 0, 0, out);
  EXPECT_EQ(std::strlen(out), 16u);
  EXPECT_EQ(out[17], 'x');
}

TEST_F(DesignationsTest, MainTitleAndBoxes) {
  auto host = std::make_unique<ApplDllVezMu>();
  std::memset(host.get(), 0, sizeof *host);
  host->MainWindowHandle =
      CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ModuleGlobalsRecord().host = host.get();
  std::strcpy(FieldProject().projectName, "Minta");
  ProjectHeaderDefault(ProjectHeader());
  std::strcpy(ProjectHeader().designation, "MP-1");
  std::strcpy(ProjectHeader().title, "Alállomás"_cp.c_str());
  CurrentFieldTextSet(CurrentFieldHeader(), 3);
  std::strcpy(CurrentFieldHeader().title, "Elosztó"_cp.c_str());
  FieldUnit().currentField = 3;
  EXPECT_TRUE(MainTitleUpdate());
  char title[512];
  GetWindowTextA(host->MainWindowHandle, title, sizeof title);
  EXPECT_EQ(std::string(title), "TarvoCAD VOLMARK V10.1 - Létesítmény:... [Minta] MP-1 Alállomás, Mező:...(3.) =E03, "
                                "Elosztó Nincs elnevezve..., - - - "_cp.c_str());
  FieldUnit().currentField = 0;
  MainTitleUpdate();
  EXPECT_EQ(FieldUnit().currentField, 1);

  ModuleMessagesOn() = 0;
  EXPECT_EQ(ModuleQuestionBox(1, 1), 1);
  ModuleErrorBox(1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
  ModuleMessagesOn() = 1;
  ModuleErrorBox(1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0);
  DestroyWindow(host->MainWindowHandle);
  ModuleGlobalsRecord().host = nullptr;
}

}  // namespace
