// The cores of a cable and the cable move of the circuit diagram module end to end
// through TarvoWin on a copy of the installation, the sample project opened in the
// project manager: a core mark of a new cable is given its second core, the core order
// dialog orders the cores by their places (the placed core first) and the page walk
// renumbers the mark and moves the core record; the cable move dialog sends another
// cable to another field and renumbers the first one. The page's raster and the field's cable file
// tell, and the pictures of the dialogs. A damaged cable file is told and kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue_files.h"
#include "circuit_cable_dump.h"
#include "circuit_raster.h"
#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPage = 2;

void CatalogueWrite(const Installation& install) {
  const char* catalogue = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Kabelek.Msf";
  ASSERT_TRUE(CableCatalogueWrite(install.root(), catalogue,
                                  {{1, "NYY-J", {{5, "3x2,5"}, {6, "4x10"}}}, {2, "Jelző"_cp.c_str(), {{7, "LiYCY"}}}}));
  ASSERT_TRUE(CableCoresWrite(install.root(), catalogue, 6, {"L1", "L2", "L3", "N"}));
}

fs::path CableFile(const Installation& install) {
  return install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Kabelok.1";
}

TEST(CircuitCableCores, CoresRenumberedByTheirPlacesAndCablesMovedToAnotherFieldAndNumberReachPagesAndCableFiles) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_CABLE_CORES_SCRIPT);
  CatalogueWrite(install);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;

  std::vector<int32_t> planes[5];
  for (int plane = 1; plane <= 5; ++plane) planes[plane - 1] = CircuitRasterPlane(install, "Projects", kPage, plane);
  ASSERT_FALSE(planes[3].empty());
  // The cable files of the other cable fields that the move made beside the field's own.
  std::string others;
  for (int n = 2; n <= 255; ++n)
    if (fs::exists(CableFile(install).parent_path() / ("Kabelok." + std::to_string(n))))
      others += "file Kabelok." + std::to_string(n) + "\n" + CableFileDump(install, n);
  EXPECT_EQ(CoreMarkCellsDump(planes, kPage) + CableFileDump(install) + others,
            FileBytes(std::string(TARVO_TEST_FIXTURES) + "/circuit_cable_cores_dump.txt"));
  ExpectGoldenPng(install.work() / "build/out/cable_core_order.png", "cable_core_order.png");
  ExpectGoldenPng(install.work() / "build/out/cable_core_question.png", "cable_core_question.png");
  ExpectGoldenPng(install.work() / "build/out/cable_move.png", "cable_move.png");
  ExpectGoldenPng(install.work() / "build/out/cable_core_area.png", "cable_core_area.png");
}

TEST(CircuitCableCores, ADamagedCableFileIsToldAndTheMoveDialogRefused) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_CABLE_MOVE_DAMAGED_SCRIPT);
  const fs::path file = CableFile(install);
  ASSERT_TRUE(fs::exists(file));
  fs::resize_file(file, 300);
  const std::string before = FileBytes(file);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const size_t told = run.log.find("Kabelok.1");
  ASSERT_NE(told, std::string::npos) << run.log;
  EXPECT_NE(run.log.find("[dialog] VolmarkBox", told), std::string::npos) << "the refusal is told\n" << run.log;
  EXPECT_EQ(run.log.find("KabelAthelyezesBox"), std::string::npos) << "the dialog does not open\n" << run.log;
  EXPECT_EQ(FileBytes(file), before) << "the damaged file is kept as it was";
}

// Plane 2 of the sample field's second circuit page cut short, as a damaged field
// database leaves it; the plane's stored length afterwards.
int RasterPlaneCut(const Installation& install, const char* folder, bool cut) {
  constexpr int kUnit = 40, kPlaneBytes = 80 * 50 * 4;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  const std::string path = std::string("C:\\TarvoWin32\\") + folder + "\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat";
  int length = -1;
  if (DataBaseUnitOpen(kUnit, path.c_str(), cut ? 1 : 0) >= 0) {
    std::vector<char> plane(kPlaneBytes);
    if (DataBaseSegmensRead(kUnit, 4, kPage, 2, plane.data(), kPlaneBytes, &length) == 0 && cut) {
      EXPECT_EQ(DataBaseSegmensWrite(kUnit, 4, kPage, 2, plane.data(), kPlaneBytes / 2), 0);
    }
    DataBaseUnitClose(kUnit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return length;
}

TEST(CircuitCableCores, AMoveThatCannotReadEveryPageWritesNothing) {
  Installation install("VolmarkMain");
  EXPECT_EQ(RasterPlaneCut(install, "Data", true), 80 * 50 * 4);
  const std::string script = SampleProjectScript(install, CIRCUIT_CABLE_MOVE_STOPPED_SCRIPT);
  const std::string before = FileBytes(CableFile(install));
  ASSERT_FALSE(before.empty());
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const size_t closed = run.log.find("KabelAthelyezesBox");
  ASSERT_NE(closed, std::string::npos) << run.log;
  // The question was answered yes inside the move dialog, and a box told the refusal.
  const size_t asked = run.log.rfind("VolmarkBox TarvoCAD VOLMARK V10.1:  -> 6", closed);
  ASSERT_NE(asked, std::string::npos) << run.log;
  EXPECT_NE(run.log.find("VolmarkBox", asked + 10), std::string::npos) << run.log;
  EXPECT_EQ(FileBytes(CableFile(install)), before) << "the cable file stays as it was\n" << run.log;
  EXPECT_EQ(RasterPlaneCut(install, "Projects", false), 80 * 50 * 2) << "the damaged raster is kept";
}

}  // namespace
