// The plan-nature record's XML file: a filled record written byte for byte as the golden
// file and read back whole; the user's file never sets the mode or the compared
// project; ranges, missing attributes, a method of another type, the exclusion of a
// change and a deletion, the text limits, the older two-root files and damaged files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cp1250.h"
#include "plan_nature.h"
#include "platform_file_faults.h"
#include "platform_paths.h"
#include "volmark_fixture.h"
#include "win32_automation.h"

#define VM(name) Export<decltype(&name)>(#name)

using namespace modulekit;

namespace {

std::string Golden() {
  std::ifstream in(TARVO_TEST_FIXTURES "/plan_nature_project.xml", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

template <size_t N>
void Set(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

PlanNatureMethod Method(int seed) {
  PlanNatureMethod m{};
  Set(m.CompareProject, seed ? "Alállomás \"B\" <régi> & 'új'"_cp.c_str() : "");
  m.Mode = static_cast<uint8_t>(1 + seed);
  m.Line = LineAttrib{3, 18 + seed, 5};
  m.Brush = BrushAttrib{2, 16 + seed, 11, 1};
  m.Wire = 2.5;
  m.Elem = 1.25 + seed;
  m.CrossLine = LineAttrib{1, 24, 2 + seed};
  m.Dispozition = 0.5;
  m.Rail = 1;
  m.RailFitting = static_cast<uint8_t>(seed);
  m.ShortCut = 1;
  m.ShortCutFitting = 0;
  m.Change = 1;
  m.Long = 30 + seed;
  m.CostCode = static_cast<uint8_t>(seed);
  m.DeviceTable = 1;
  m.DBaseList = 0;
  m.ContextRefresh = 1;
  m.SameDevice = 1;
  m.Circuit = PlanNaturePlan{1, 2, {}, 1};
  Set(m.Circuit.LayerName, "Bontás"_cp.c_str());
  m.Fitting = PlanNaturePlan{1, 0, {}, 0};
  m.Disposition = PlanNaturePlan{static_cast<uint8_t>(seed), 1, {}, 2};
  Set(m.Disposition.LayerName, "Elrendezés"_cp.c_str());
  return m;
}

PlanNatureRecord Filled() {
  PlanNatureRecord r{};
  r.Mode = 2;
  r.BreakDown = Method(0);
  r.Construction = Method(1);
  PlanNatureRealization& z = r.Realization;
  const uint8_t plans[9] = {1, 1, 0, 1, 0, 1, 0, 0, 1};
  std::memcpy(z.Plans, plans, sizeof plans);
  std::memset(z.SignDelete, 1, sizeof z.SignDelete);
  z.SignDelete[6] = 0;
  std::memset(z.CostCode, 1, sizeof z.CostCode);
  z.CostCode[4] = 0;
  std::memset(z.Fixed, 1, sizeof z.Fixed);
  z.DataSet = 1;
  z.ChangeSet = 1;
  z.ChangeMode = 1;
  Set(z.Sign, "A1");
  Set(z.Date, "2024.05.17.");
  Set(z.Description, "Átépítés a 2. ütemben <bővítés> & csere"_cp.c_str());
  Set(z.Boss, "Nagy Éva"_cp.c_str());
  Set(z.Controller, "");
  z.DeleteSet = 0;
  z.DeleteLast = 1;
  z.CodeSet = 1;
  Set(z.Code, "KT-2024/17");
  z.NatureSet = 0;
  Set(z.Nature, "");
  return r;
}

class PlanNatureTest : public VolmarkTest {
 protected:
  void SetUp() override {
    VolmarkTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Projects/Proba.All"));
    Start();
    uint8_t* paths = ell()->SystemPaths;
    std::memset(paths + 146, 0, 64);
    std::strcpy(reinterpret_cast<char*>(paths + 146), "C:\\TarvoWin32\\Projects\\");
    std::memset(paths + 848, 0, 33);
    std::strcpy(reinterpret_cast<char*>(paths + 848), "Proba");
  }
  static constexpr const char* kProject = "TarvoWin32/Projects/Proba.All/UserSettings.xml";
  static constexpr const char* kUser = "TarvoWin32/UserSettings/UserSettings.xml";
  PlanNatureRecord Load(int32_t which, const std::string& xml, PlanNatureRecord start = {}) {
    WriteFile(which ? kProject : kUser, xml);
    VM(LoadPlanNatureState)(which, &start);
    return start;
  }
  static std::string Doc(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\" ?>\r\n" + body;
  }
};

TEST_F(PlanNatureTest, AFilledRecordIsWrittenAsTheGoldenFileAndReadBackWhole) {
  const PlanNatureRecord record = Filled();
  VM(SavePlanNatureState)(1, &record);
  const std::string written = ReadFile(kProject);
  EXPECT_EQ(written, Golden());
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux(std::string(kProject) + ".new")));
  const std::string lint = "xmllint --noout '" + drive_.Linux(kProject) + "' 2>&1";
  EXPECT_EQ(std::system(lint.c_str()), 0) << "one well-formed document";
  PlanNatureRecord back{};
  VM(LoadPlanNatureState)(1, &back);
  EXPECT_EQ(std::memcmp(&back, &record, sizeof record), 0);

  // The user's file never carries the compared project, and never sets the mode.
  VM(SavePlanNatureState)(0, &record);
  EXPECT_EQ(ReadFile(kUser).find("CompareProject"), std::string::npos);
  PlanNatureRecord user{};
  user.Mode = 3;
  VM(LoadPlanNatureState)(0, &user);
  EXPECT_EQ(user.Mode, 3);
  EXPECT_EQ(user.Construction.CompareProject[0], 0);
  EXPECT_EQ(+user.Construction.Elem, +record.Construction.Elem);
}

TEST_F(PlanNatureTest, RangesAndMissingAttributesTakeTheTablesValues) {
  const std::string datas = Doc(
      "<PlanNature><Nature Mode=\"2\"/><Method Type=\"BreakDown\"><Datas Long=\"5\" Wire=\"12\"/>"
      "<Line Color=\"40\"/></Method><Method Type=\"Construction\"><Datas Long=\"500\" Elem=\"-1\"/>"
      "<Plan Type=\"Fitting\"><Datas Mode=\"7\"/><Layer Set=\"1\"/></Plan></Method></PlanNature>");
  PlanNatureRecord start{};
  start.BreakDown.Line = LineAttrib{4, 5, 6};
  start.Construction.Fitting.Set = 0;
  Set(start.Construction.Fitting.LayerName, "Régi"_cp.c_str());
  const PlanNatureRecord project = Load(1, datas, start);
  EXPECT_EQ(project.Mode, 2);
  EXPECT_EQ(project.BreakDown.Long, 10);
  EXPECT_EQ(+project.BreakDown.Wire, 10);
  EXPECT_EQ(+project.BreakDown.Elem, 2.5) << "missing: the read default";
  EXPECT_EQ(project.BreakDown.Rail, 1);
  EXPECT_EQ(+project.BreakDown.Line.color, 31);
  EXPECT_EQ(+project.BreakDown.Line.lineType, 4) << "a missing line attribute keeps its value";
  EXPECT_EQ(+project.Construction.Long, 100);
  EXPECT_EQ(+project.Construction.Elem, 0);
  EXPECT_EQ(project.Construction.Fitting.Set, 1);
  EXPECT_EQ(project.Construction.Fitting.Mode, 2);
  EXPECT_EQ(project.Construction.Fitting.LayerName[0], 0) << "a missing layer name is empty";
  EXPECT_EQ(Load(0, datas).Mode, 0) << "the user's file leaves the mode";
}

TEST_F(PlanNatureTest, AMethodOfAnotherTypeEndsThePlanNatureReading) {
  const PlanNatureRecord r = Load(1, Doc(
      "<PlanNature><Method Type=\"Other\"><Datas Long=\"50\"/></Method>"
      "<Method Type=\"Construction\"><Datas Long=\"60\"/></Method></PlanNature>"
      "<Realization><Fixed Set=\"0\" Cable=\"0\" Terminal=\"0\"/></Realization>"));
  EXPECT_EQ(r.BreakDown.Long, 0);
  EXPECT_EQ(+r.Construction.Long, 0) << "not read after the other method";
  EXPECT_EQ(r.Realization.Fixed[0], 0) << "the realization is not reached either";
}

TEST_F(PlanNatureTest, OldTwoRootFilesChangeAndDeleteAndTextLimits) {
  const std::string long80(80, 'x');
  const PlanNatureRecord r = Load(1, cp1250::FromUtf8(Doc(
      "<PlanNature><Nature Mode=\"1\"/></PlanNature>\r\n<Realization><Plan Register=\"1\"/>"
      "<Data Set=\"1\"><Change Set=\"1\" Sign=\"ABCDE\" Date=\"2024.01.01/12:00:00\"><Description>" + long80 +
      "</Description><Boss>&lt;Fő&gt; &amp; társa</Boss></Change><Delete Set=\"1\" Last=\"0\"/>"
      "<Code Set=\"1\" Code=\"" + std::string(30, 'k') + "\"/></Data></Realization>")));
  EXPECT_EQ(r.Mode, 1);
  EXPECT_EQ(r.Realization.Plans[0], 1);
  EXPECT_EQ(r.Realization.Plans[1], 1) << "missing flags take their defaults";
  EXPECT_EQ(r.Realization.DeleteSet, 0) << "a change excludes the deletion";
  EXPECT_EQ(r.Realization.DeleteLast, 0);
  EXPECT_STREQ(r.Realization.Sign, "ABC");
  EXPECT_STREQ(r.Realization.Date, "2024.01.01/12:0");
  EXPECT_EQ(std::string(r.Realization.Description), std::string(72, 'x'));
  EXPECT_STREQ(r.Realization.Boss, "<Fő> & társa"_cp.c_str());
  EXPECT_EQ(std::string(r.Realization.Code), std::string(24, 'k'));

  // A 72-character description survives a save and a load.
  PlanNatureRecord full = Filled();
  Set(full.Realization.Description, std::string(72, 'd'));
  VM(SavePlanNatureState)(1, &full);
  PlanNatureRecord back{};
  VM(LoadPlanNatureState)(1, &back);
  EXPECT_EQ(std::string(back.Realization.Description), std::string(72, 'd'));
}

TEST_F(PlanNatureTest, DamagedOrMissingFilesLeaveTheRecordAsItWas) {
  PlanNatureRecord start = Filled();
  PlanNatureRecord r = start;
  VM(LoadPlanNatureState)(1, &r);  // no file yet
  EXPECT_EQ(std::memcmp(&r, &start, sizeof r), 0);
  const std::string golden = Golden();
  for (size_t cut : {size_t{0}, size_t{40}, golden.size() / 3, golden.size() / 2, golden.size() - 9}) {
    PlanNatureRecord loaded = Load(1, golden.substr(0, cut), start);
    EXPECT_EQ(loaded.Mode, start.Mode) << cut;
  }
  const std::string garbage = "<<PlanNature \"<<<>>><Method Type=\"BreakDown\"><Datas Long=\"abc\"/>";
  EXPECT_EQ(Load(1, garbage, start).Mode, start.Mode);
  // Without an open project nothing is read or written.
  std::memset(ell()->SystemPaths + 848, '.', 16);
  std::filesystem::remove(drive_.Linux(kProject));
  VM(SavePlanNatureState)(1, &start);
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("TarvoWin32/Projects/.All")));
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux(kProject)));
}

// A save that cannot be written (the disk full part way through the project's file, a
// folder in the way of the user's) keeps the old file as it was, leaves nothing beside
// it, and tells the designer which file it was.
TEST_F(PlanNatureTest, AFileThatCannotBeWrittenKeepsTheOldOneAndIsToldByName) {
  namespace fs = std::filesystem;
  const PlanNatureRecord record = Filled();
  const std::string old = Doc("<UserSettings><PlanNature Mode=\"1\"/></UserSettings>\r\n");
  WriteFile(kProject, old);
  AutomationLogClear();
  PlatformFileFaultSet("Proba.All/UserSettings.xml", ERROR_DISK_FULL, 200);
  VM(SavePlanNatureState)(1, &record);
  PlatformFileFaultSet(nullptr, 0, 0);
  EXPECT_EQ(ReadFile(kProject), old);
  EXPECT_GE(AutomationLogFind(0, ("A beállításfájl nem írható: „" + PlatformShownPath(drive_.Linux(kProject)) + "”").c_str(), 0), 0);

  fs::create_directories(drive_.Linux(kUser));
  AutomationLogClear();
  VM(SavePlanNatureState)(0, &record);
  EXPECT_TRUE(fs::is_directory(drive_.Linux(kUser)));
  EXPECT_GE(AutomationLogFind(0, ("A beállításfájl nem írható: „" + PlatformShownPath(drive_.Linux(kUser)) + "”").c_str(), 0), 0);

  for (const char* folder : {"TarvoWin32/Projects/Proba.All", "TarvoWin32/UserSettings"})
    for (const auto& entry : fs::directory_iterator(drive_.Linux(folder))) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("UserSettings.xml", 0) != 0) continue;
      EXPECT_EQ(name, "UserSettings.xml") << "nothing left beside it";
    }
}

}  // namespace
