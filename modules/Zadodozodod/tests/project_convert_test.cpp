// A V6.4 project's conversion stopped at each of its steps, as a kill stops it, and the
// project opened again: the field folders renamed so far get their old names back and
// the project is the V6.4 one it was, or, once every folder had its new name, the
// project stays marked as not converted whole; either way a new run of the conversion
// ends in the current version with every field's data.
#include "projects/project_convert.h"

#include <gtest/gtest.h>

#include "stopped_run.h"

using namespace modulekit;

namespace fs = std::filesystem;

namespace {

class ConversionStopTest : public StoppedRunTest {
 protected:
  void SetUp() override {
    StoppedRunTest::SetUp();
    AutomationAnswerDialog("DataKonversion_To_V900Box", [](HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; },
                           nullptr);
    // Three fields with data, then the project made a V6.4 one: its folders named the
    // old way, with two places for the number.
    for (int field : {1, 2, 3}) FieldWithData(field, "ME0" + std::to_string(field));
    ASSERT_EQ(DataBaseNameWrite(kProjectUnit, 0, 1, "ProjectDataBase for TarvoCAD VOLMARK V6.4"), 0);
    for (int field : {1, 2, 3}) fs::rename(Linux(NewFolder(field)), Linux(OldFolder(field)));
    ProjectKept();
  }
  static std::string OldFolder(int field) { return "Uj.All/MEZO_" + std::to_string(field); }
  static std::string NewFolder(int field) { return "Uj.All/MEZO__" + std::to_string(field); }
};

TEST_F(ConversionStopTest, AConversionStoppedAtAnyStepIsPutBackOrKeptMarkedAndTheNextRunEndsConverted) {
  int stop = 1;
  for (;; ++stop) {
    SCOPED_TRACE("stopped at step " + std::to_string(stop));
    ProjectAsKept();
    const int outcome = RunStoppedAt(stop, [] { ProjectConvertRun(nullptr); });
    if (outcome == kRanThrough) break;
    ASSERT_EQ(outcome, kStopped);

    ASSERT_EQ(Open(), 0);
    EXPECT_FALSE(fs::exists(Linux("Uj.All/Konvertalas.Jrn")));
    const int code = FieldProject().versionCode;
    for (int field : {1, 2, 3}) {
      if (code == 8) {
        // Put back: the V6.4 project with its old folders, each field's data opening.
        EXPECT_TRUE(fs::exists(Linux(OldFolder(field) + "/Mezo.Dat"))) << field;
        EXPECT_FALSE(fs::exists(Linux(NewFolder(field)))) << field;
        EXPECT_TRUE(FieldOpens(field)) << field;
      } else {
        EXPECT_TRUE(fs::exists(Linux(NewFolder(field) + "/Mezo.Dat"))) << field;
        EXPECT_FALSE(fs::exists(Linux(OldFolder(field)))) << field;
      }
    }
    // Kept marked as not converted whole (V?.0), the conversion is offered again; or it ended.
    EXPECT_TRUE(code == 8 || code == 1 || code == kCurrentVersionCode) << code;
    if (code != kCurrentVersionCode) {
      ProjectConvertRun(nullptr);
      ASSERT_EQ(Open(), 0);
    }
    EXPECT_EQ(FieldProject().versionCode, kCurrentVersionCode);
    for (int field : {1, 2, 3}) {
      EXPECT_TRUE(FieldOpens(field)) << field;
      EXPECT_FALSE(fs::exists(Linux(OldFolder(field)))) << field;
    }
    ProjectClose(nullptr, 0);
  }
  // The journal, three renames, the folders renamed, the project data grown, the common
  // part, three fields' data and the identification.
  EXPECT_EQ(stop, 12);
}

// Every version the conversion asks about has its own question in the manager's
// resources: the version it names, never a text of another string of the same number.
class ConversionQuestionTextTest : public ProjectDriveTest {};

TEST_F(ConversionQuestionTextTest, EachConvertedVersionIsAskedAboutByItsOwnQuestion) {
  HINSTANCE resources = ModuleResourcesLoad();
  ASSERT_NE(resources, nullptr);
  const struct {
    int code;
    const char* version;
  } cases[] = {{6, "V6.20"}, {7, "V6.30"}, {8, "V6.42"}, {9, "V7.10"}, {13, "V8.10"},
               {17, "V8.30"}, {21, "V8.40"}, {25, "V8.50"}, {29, "V9.00"}, {33, "V9.10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const int question = ConversionQuestion(c.code);
    ASSERT_GT(question, 0);
    char text[256] = "";
    ASSERT_GT(LoadStringA(resources, static_cast<UINT>(ConversionQuestionText(question)), text, sizeof text), 0);
    EXPECT_NE(std::string(text).find(std::string(" projekt ") + c.version + " form"), std::string::npos) << text;
  }
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
}

}  // namespace
