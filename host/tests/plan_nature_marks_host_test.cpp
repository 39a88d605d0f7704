// The plan nature marks of the circuit diagrams end to end through TarvoWin on a copy of
// the installation: the sample project is copied beside itself as the compare project,
// in which =J01's place has another name, the project's plan nature settings name it for
// construction plans, and the designer, in the plan analysis module's main dialog, first
// analyses =J01 and then, in the plan nature box, marks =J01 alone and runs the circuit
// diagram marking. The stored circuit pages of =J01 are read back from their files: the
// marks lie there, as filled areas with their outline, all on one layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "drawing_records.h"
#include "installation.h"
#include "run_program.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"
#include "segment_bytes.h"

namespace {

namespace fs = std::filesystem;

// The project's plan nature settings: construction plans against "Referencia", the
// circuit diagrams marked on the layer "Tervjelleg" (made when missing), outlined.
constexpr char kPlanNatureSettings[] =
    "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n"
    "<UserSettings>\r\n"
    "<PlanNature>\r\n"
    "<Nature Mode=\"2\"/>\r\n"
    "<Method Type=\"Construction\">\r\n"
    "<CompareProject Name=\"Referencia\"/>\r\n"
    "<Datas Mode=\"1\" Elem=\"2\" Wire=\"1.5\" SameDevice=\"0\" Dispozition=\"2\" Rail=\"1\" RailFitt=\"1\" "
    "ShortCat=\"1\" ShortCatFitt=\"1\" Change=\"0\" Long=\"30\"/>\r\n"
    "<Execute CostCode=\"0\" DeviceTable=\"0\" dDBaseList=\"0\" ContextRefresh=\"0\"/>\r\n"
    "<Plan Type=\"Circiuit\">\r\n"
    "<Datas Set=\"1\" Mode=\"0\"/>\r\n"
    "<Layer Name=\"Tervjelleg\" Set=\"2\"/>\r\n"
    "</Plan>\r\n"
    "</Method>\r\n"
    "</PlanNature>\r\n"
    "</UserSettings>\r\n";

// The main dialog's run-all button analyses the current field (its progress dialog closed
// once the run is over); its plan nature button opens the box, whose circuit button runs
// the marking behind "PlanNature_M"; OK ends the module.
constexpr char kSteps[] =
    "answer dialog Diradar shows 2 \"Bezárás\" click 2\n"
    "answer dialog PlanNature_M shows 2 \"Bezárás\" click 2\n"
    "answer dialog PlanNature_Analyze_Box click 2063 dblclick 1819 0 click 5011\n"
    "answer dialog ApplDialogBox click 1818 click 32101 click 1\n"
    "command 32103\n"
    "wait idle\n"
    "expect log \"PlanNature_M\"\n";

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return cp1250::ToUtf8(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

// The compare project's place of =J01 under another name, written with Segbase into the
// place records of its field (segment 2 of element 2: 4722-byte records, the name at 14):
// the comparison finds no place of the current name there, so all that =J01's place
// holds is new in the construction plan.
void ComparePlaceRenamed(const Installation& install, const std::string& from, const std::string& to) {
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  constexpr int kUnit = 40;
  ASSERT_GE(DataBaseUnitOpen(kUnit, "C:\\TarvoWin32\\Projects\\Referencia.All\\MEZO__1\\Mezo.Dat", 1), 0);
  std::vector<char> places = SegmentBytes(kUnit, 0, 2, 2);
  int renamed = 0;
  for (size_t at = 0; at + 4722 <= places.size(); at += 4722) {
    char* name = places.data() + at + 14;
    if (std::string(name, strnlen(name, 17)) != from) continue;
    std::memset(name, 0, 17);
    std::memcpy(name, to.c_str(), to.size());
    ++renamed;
  }
  EXPECT_EQ(renamed, 1);
  EXPECT_EQ(DataBaseSegmensWrite(kUnit, 0, 2, 2, places.data(), static_cast<int>(places.size())), 0);
  DataBaseUnitClose(kUnit);
  EXPECT_EQ(DataBaseStop(), 0);
}

bool PlanNatureMark(int32_t graphicType) { return graphicType >= 10111 && graphicType <= 10113; }

TEST(PlanNatureMarks, TheCircuitPagesOfTheFieldCarryTheMarksOfWhatTheComparisonFoundNew) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectStepsScript(install, "plan_nature_marks.script", kSteps);
  const fs::path projects = install.root() / "TarvoWin32/Projects";
  const fs::path project = projects / "Mintaprojekt.All";
  // The compare project: the sample as shipped, never analysed.
  fs::copy(project, projects / "Referencia.All", fs::copy_options::recursive);
  fs::rename(projects / "Referencia.All/Mintaprojekt.Let", projects / "Referencia.All/Referencia.Let");
  ComparePlaceRenamed(install, "J01", "J99");
  std::ofstream(project / "UserSettings.xml", std::ios::binary | std::ios::trunc) << kPlanNatureSettings;
  // The fitting module compares the devices and terminal strips of the places (the
  // project settings' switches of those fitting steps, words at 234 and 238).
  {
    std::fstream settings(project / "Mintaprojekt.Sta", std::ios::binary | std::ios::in | std::ios::out);
    const int32_t on = 1;
    for (int offset : {234, 238}) {
      settings.seekp(offset);
      settings.write(reinterpret_cast<const char*>(&on), sizeof on);
    }
    ASSERT_TRUE(settings.good());
  }

  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  if (getenv("SHOWLOG")) std::cout << run.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el", "ebben a változatban"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  // The analysis and the marking each behind their progress dialog, and no box on the way.
  for (const char* dialog : {"[dialog] Diradar ", "[dialog] PlanNature_Analyze_Box", "[dialog] PlanNature_M"})
    EXPECT_EQ(LogCount(run.log, dialog), 1u) << dialog << run.log;
  EXPECT_EQ(LogCount(run.log, "[message box]"), 0u) << run.log;

  const std::string log = FileText(project / "ElemzésHiba.txt");
  EXPECT_NE(log.find("Tervjelleg jelölése az áramutas terveken."), std::string::npos) << log;
  EXPECT_NE(log.find("=J01"), std::string::npos) << log;
  EXPECT_EQ(log.find("elmaradnak"), std::string::npos) << log;
  EXPECT_EQ(log.find("Az elemzés megszakadt"), std::string::npos) << log;

  // Every stored circuit page of =J01, read from its file: the fill and outline records
  // of the marks, each on one layer, the same for all.
  std::vector<int32_t> types;
  std::vector<int> layers;
  int pages = 0;
  for (int page = 1; fs::exists(project / ("MEZO__1/Aram_" + std::to_string(page) + ".Grf")); ++page) {
    ++pages;
    for (const SavedRecord& r : SavedRecords(project / ("MEZO__1/Aram_" + std::to_string(page) + ".Grf"))) {
      if (!r.live || !PlanNatureMark(r.graphicType)) continue;
      types.push_back(r.graphicType);
      layers.push_back(r.layer);
    }
  }
  ASSERT_GT(pages, 0);
  ASSERT_FALSE(types.empty()) << "no plan nature mark on the " << pages << " circuit pages of =J01\n"
                              << FileText(project / "MEZO__1/ElemzésHiba.txt");
  for (int32_t type : {10111, 10112, 10113})
    EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << type;
  for (int layer : layers) EXPECT_EQ(layer, layers.front());
}

}  // namespace
