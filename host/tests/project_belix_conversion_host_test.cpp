// A project of the earlier DUNO/TIVAR BELIX single-line handling, as the sample generator
// writes it (a V9.1 copy of the sample whose own catalogues carry the earlier BELIX
// stamp, its data on the common part), opened in the project manager of the shipped
// installation beside the utility's centre of current BELIX catalogues. The manager
// offers its conversion (button 2007); answered Yes, the project becomes a current one
// of the utility: its identification the current version's, its characteristic the
// utility's, and of its folder only the project data, its state and the common part
// stay. A centre of other catalogues refuses the switch with its message.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "installation.h"
#include "run_program.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"
#include "utility_sample.h"

namespace {

namespace fs = std::filesystem;

// The generator's earlier BELIX project in the designer's project folder, and the centre
// of the `centre` variant's catalogues ("--belix" or "--pelo") named by the main ini.
void EarlierBelixProjectPlaced(const Installation& install, const char* centre) {
  Installation generator;
  const fs::path earlier = generator.root() / "TarvoWin32/Tmp/belix_earlier";
  const fs::path current = generator.root() / "TarvoWin32/Tmp/utility_centre";
  ASSERT_NO_FATAL_FAILURE(UtilitySampleGenerate(generator, "--belix-earlier", earlier));
  ASSERT_NO_FATAL_FAILURE(UtilitySampleGenerate(generator, centre, current));
  const fs::path projects = install.root() / "TarvoWin32/Projects";
  fs::create_directories(projects);
  fs::copy(earlier / "Mintaprojekt.All", projects / "Mintaprojekt.All", fs::copy_options::recursive);
  ASSERT_NO_FATAL_FAILURE(
      UtilityCentreSet(install, current / "Mintaprojekt.All", current / "Mintaprojekt.All", "DUNO", "DUNO-Center"));
  // The graphic symbol table the installation's sample brings, in the project and the
  // centre alike.
  const fs::path symbols = install.root() / "TarvoWin32/Data/Mintaprojekt.All/GrfSymbol.Dat";
  for (const fs::path& to : {projects / "Mintaprojekt.All", install.root() / "TarvoWin32/DUNO"})
    fs::copy_file(symbols, to / "GrfSymbol.Dat", fs::copy_options::overwrite_existing);
}

// The designer opens the project manager, picks the project and presses the conversion
// button, answering its question (the manager's box) Yes; the manager is then closed.
ProgramOutcome ConversionChosen(const Installation& install) {
  const fs::path script = install.work() / "belix_conversion.script";
  const std::string manager = " select 2006 0 click 2007 click 1\n";
  std::ofstream(script) << "answer dialog UserProtect set 102 \"Kovács Péter\" set 103 \"T-2024\" click 1\n"
                           "answer dialog VolmarkBox click 1\n"
                           "answer dialog ApplDialogBox768"
                        << manager << "answer dialog ApplDialogBox1024" << manager
                        << "command 32100\n"
                           "wait idle\n"
                           "expect log \"ApplDialogBox\"\n";
  return install.Run(script.string());
}

struct ProjectData {
  std::string identification, characteristic;
};

ProjectData ProjectDataRead(const Installation& install) {
  ProjectData data;
  if (!PlatformSetDriveRoot(install.root().c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) {
    ADD_FAILURE() << "Segbase does not start";
    return data;
  }
  if (DataBaseUnitOpen(0, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Mintaprojekt.Let", 1) == 0) {
    char name[65] = {};
    if (DataBaseNameRead(0, 0, 1, name, 64) == 0) data.identification = name;
    int16_t values[12] = {};
    if (DataBaseJellemzoRead(0, 0, 1, values, 12) == 0) {
      char mark[25] = {};
      std::memcpy(mark, values, 24);
      data.characteristic = mark;
    }
    DataBaseUnitClose(0);
  } else {
    ADD_FAILURE() << "the project data file does not open";
  }
  DataBaseStop();
  return data;
}

TEST(ProjectBelixConversion, TheManagerConvertsAnEarlierBelixProjectToTheUtilitysHandling) {
  Installation install("VolmarkMain");
  ASSERT_NO_FATAL_FAILURE(EarlierBelixProjectPlaced(install, "--belix"));
  ASSERT_EQ(ProjectDataRead(install).identification, "ProjectData for TarvoCAD VOLMARK V9.1");
  const ProgramOutcome run = ConversionChosen(install);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // The start's box and the question.
  EXPECT_EQ(LogCount(run.log, "[dialog] VolmarkBox"), 2u) << run.log;
  const ProjectData data = ProjectDataRead(install);
  EXPECT_EQ(data.identification, "ProjectData for TarvoCAD VOLMARK V100");
  EXPECT_EQ(data.characteristic, "<DUNO SingleLine:V2.00>");
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  for (const char* kept : {"Mintaprojekt.Let", "Mintaprojekt.Sta", "Project"})
    EXPECT_TRUE(fs::exists(project / kept)) << kept;
  for (const char* gone : {"Keszulek.Msf", "Monoline.Msf", "MEZO__1", "MEZO__2", "MEZO__3"})
    EXPECT_FALSE(fs::exists(project / gone)) << gone;
}

TEST(ProjectBelixConversion, ACentreOfOtherCataloguesRefusesTheSwitch) {
  Installation install("VolmarkMain");
  ASSERT_NO_FATAL_FAILURE(EarlierBelixProjectPlaced(install, "--pelo"));
  const ProgramOutcome run = ConversionChosen(install);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // The start's box, the question and the refusal.
  EXPECT_EQ(LogCount(run.log, "[dialog] VolmarkBox"), 3u) << run.log;
  const ProjectData data = ProjectDataRead(install);
  EXPECT_EQ(data.identification, "ProjectData for TarvoCAD VOLMARK V9.1");
  EXPECT_EQ(data.characteristic, "");
  EXPECT_TRUE(fs::exists(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1"));
}

}  // namespace
