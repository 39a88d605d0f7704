// The drawing name of the host record and the main window's title: the path shortened
// for the title, the plan page alone in the drawing module, the module and the drawing
// title for a module's page, and name texts that do not fit.
#include "drawing_name.h"

#include <cstring>
#include <string>

#include "base_utils.h"
#include "cp1250.h"
#include "drawing_settings.h"
#include "../../render/tests/render_fixture.h"

namespace {

// Copies a text into a fixed field of the packed base state, without its end when full.
template <size_t N>
void PutField(char (&field)[N], const std::string& text) {
  char copy[N] = {};
  std::memcpy(copy, text.data(), std::min(N, text.size()));
  std::memcpy(field, copy, N);
}

// The render fixture gives the base a main window whose title the tests read.
class DrawingName : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    PutField(state().PageName, "");
    PutField(state().ModuleName, "RAJZ");
    host_->DrawingSettingsRecord->Title[0] = 0;
  }
  std::string Title() {
    char text[512] = {};
    GetWindowTextA(window_, text, sizeof text);
    return text;
  }
};

TEST_F(DrawingName, TitleNamesThePathThePageOrTheModuleAndItsPage) {
  struct Case {
    const char* page;
    const char* module;
    const char* drawingTitle;
    std::string expected;
  } cases[] = {
      {"", "RAJZ", "", "TarvoCAD V10.1 - C:\\Rajz\\a.RAJ"},
      {"", "Wirograph.Dll", "Alállomás"_cp, "TarvoCAD V10.1 - C:\\Rajz\\a.RAJ"},
      {"=1+2/3", "RAJZ", "Alállomás"_cp, "TarvoCAD V10.1 - =1+2/3"},
      {"=1+2/3", "Wirograph.Dll", "", "TarvoCAD V10.1 - \\Wirograph\\=1+2/3"},
      {"=1+2/3", "Wirograph.Dll", "Alállomás"_cp, std::string("TarvoCAD V10.1 - \\Wirograph\\") + "Alállomás"_cp.c_str()},
      {"=1+2/3", "Monoline", "", "TarvoCAD V10.1 - \\Monoline\\=1+2/3"},
      // Full fields without their end: 21 characters each, the module searched for "."
      // only within them.
      {"LLLLLLLLLLLLLLLLLLLLLLLLL", "MMMMMMMMMMMMMMMMMMMMMMMM.Dll", "",
       "TarvoCAD V10.1 - \\" + std::string(21, 'M') + "\\" + std::string(21, 'L')},
  };
  std::strcpy(host_->DrawingFolder, "C:\\Rajz\\");
  std::strcpy(host_->DrawingFileName, "a.RAJ");
  for (const Case& c : cases) {
    PutField(state().PageName, c.page);
    PutField(state().ModuleName, c.module);
    std::strcpy(host_->DrawingSettingsRecord->Title, c.drawingTitle);
    SetWindowTextFileName();
    EXPECT_EQ(Title(), c.expected) << c.page << " / " << c.module;
  }
}

TEST_F(DrawingName, LongPathsAreShortenedToFitTheTitle) {
  const std::string folder = "C:\\" + std::string(150, 'f') + "\\" + std::string(40, 'g') + "\\";
  SetDrawingName(folder.c_str(), "Terv.RAJ");
  char shortened[128];
  AbbreviatePath(shortened, 110, folder.c_str(), "Terv.RAJ");
  EXPECT_EQ(Title(), std::string("TarvoCAD V10.1 - ") + shortened);
  EXPECT_NE(Title().find("...\\Terv.RAJ"), std::string::npos);
  EXPECT_LE(Title().size(), 127u);
}

TEST_F(DrawingName, SetJoinsFolderAndNameAndRefusesTextsThatDoNotFit) {
  SetDrawingName("C:\\Rajz\\", "b.RAJ");
  EXPECT_STREQ(host_->DrawingFolder, "C:\\Rajz\\");
  EXPECT_STREQ(host_->DrawingPath, "C:\\Rajz\\b.RAJ");
  EXPECT_EQ(Title(), "TarvoCAD V10.1 - C:\\Rajz\\b.RAJ");

  // 260 characters do not fit the fields: the earlier texts stay.
  const std::string tooLong(260, 'x');
  SetDrawingName(tooLong.c_str(), tooLong.c_str());
  EXPECT_STREQ(host_->DrawingFolder, "C:\\Rajz\\");
  EXPECT_STREQ(host_->DrawingFileName, "b.RAJ");

  // 259 and 259 fit each, their path is cut at 259.
  const std::string folder = "C:\\" + std::string(255, 'f') + "\\";
  const std::string name(259, 'n');
  SetDrawingName(folder.c_str(), name.c_str());
  EXPECT_EQ(std::string(host_->DrawingFolder), folder);
  EXPECT_EQ(std::string(host_->DrawingFileName), name);
  EXPECT_EQ(std::string(host_->DrawingPath), folder.substr(0, 259));

  // The record's own texts handed back.
  std::strcpy(host_->DrawingFileName, "c.RAJ");
  SetDrawingName(host_->DrawingFolder, host_->DrawingFileName);
  EXPECT_EQ(std::string(host_->DrawingFolder), folder);
  EXPECT_STREQ(host_->DrawingFileName, "c.RAJ");
}

TEST_F(DrawingName, GetCopiesTextsThatFitAndTellsWhenOneDidNot) {
  SetDrawingName("C:\\Rajz\\", "a.RAJ");  // 8 and 5 characters
  struct Case {
    int32_t folderLength, nameLength, result;
    const char *folder, *name;
  } cases[] = {
      {260, 260, 0, "C:\\Rajz\\", "a.RAJ"},
      {9, 6, 0, "C:\\Rajz\\", "a.RAJ"},
      {8, 6, 1, "", "a.RAJ"},
      {9, 5, 1, "C:\\Rajz\\", ""},  // a cut name is not reported as copied
      {8, 5, 1, "", ""},
      {0, 0, 1, "?", "?"},            // nothing written into a buffer of no length
  };
  for (const Case& c : cases) {
    char folder[260] = "?", name[260] = "?";
    EXPECT_EQ(GetDrawingName(folder, c.folderLength, name, c.nameLength), c.result)
        << c.folderLength << " " << c.nameLength;
    EXPECT_STREQ(folder, c.folder);
    EXPECT_STREQ(name, c.name);
  }
  EXPECT_EQ(GetDrawingName(nullptr, 260, nullptr, 260), 1);
}

}  // namespace
