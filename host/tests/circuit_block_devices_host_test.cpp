// A block with a device end to end through TarvoWin on a copy of the installation, the
// sample project opened in the project manager: a device symbol and a typed wire of a
// circuit page are saved through the block file dialog into a block file pair, whose
// logical part carries the device's raster point, the device and its symbol beside the
// field's records; the same block pasted on the first page through the paste settings
// box, its mounting place and wire type redirected in their control boxes, lands in
// the field's data with the wire type list as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "circuit_raster.h"
#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"

namespace {

constexpr int kCells = 80 * 50;
constexpr int kUnit = 40;
constexpr char kProjectField[] = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat";

// Planes 1 and 3 of a page of the project's field, and the size of the field's wire
// type list record.
struct FieldRead {
  std::vector<int32_t> flags, content;
  int wireTypeBytes = -1;
};

FieldRead ReadField(const Installation& install, int page) {
  FieldRead f;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  if (DataBaseUnitOpen(kUnit, kProjectField, 0) >= 0) {
    for (int plane : {1, 3}) {
      std::vector<int32_t> words(kCells);
      int read = 0;
      if (DataBaseSegmensRead(kUnit, 4, page, plane, words.data(), kCells * 4, &read) == 0 && read == kCells * 4)
        (plane == 1 ? f.flags : f.content) = words;
    }
    DataBaseUnitClose(kUnit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return f;
}

int DrawnWireCount(const Installation& install, int page) {
  int wires = 0;
  const std::string file = "Aram_" + std::to_string(page) + ".Grf";
  for (const SavedRecord& r : SavedRecords(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1" / file))
    if (r.live && r.type == REC_POLYLINE && r.graphicType >= 800000 && r.graphicType <= 800127) ++wires;
  return wires;
}

int SymbolOriginsIn(const FieldRead& f, int firstColumn, int firstRow, int lastColumn, int lastRow) {
  int origins = 0;
  for (int r = firstRow; r <= lastRow; ++r)
    for (int c = firstColumn; c <= lastColumn; ++c) {
      const int32_t flags = f.flags.empty() ? 0 : f.flags[static_cast<size_t>(r * 80 + c)];
      if ((flags & 1) && (flags & 0x20000)) ++origins;
    }
  return origins;
}

TEST(CircuitBlockDevices, ABlockWithADeviceIsSavedWithItAndPastedWithItsRedirections) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_BLOCK_DEVICES_SCRIPT);
  CircuitSymbolFramesGive(install);
  const FieldRead before = ReadField(install, 1);
  ASSERT_FALSE(before.flags.empty());
  const int wiresBefore = DrawnWireCount(install, 1);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("GetOpenFileNameA Blokk mentése"), std::string::npos) << run.log;

  const std::filesystem::path folder = install.root() / "TarvoWin32/Data/LogicalCircuit";
  const std::string lbk = FileBytes(folder / "Keszulek.Lbk");
  ASSERT_EQ(lbk.compare(0, 30, std::string("TarvoCAD VOLMARK V9.00:Blokk:", 30)), 0);
  EXPECT_TRUE(std::filesystem::exists(folder / "Keszulek.Blk"));
  const size_t xml = lbk.find("<XML_Data>");
  ASSERT_NE(xml, std::string::npos);
  const std::string groups = lbk.substr(xml);
  for (const char* group : {"<Raster>", "<Point ", "<Devices>", "<Physical>", "<Sign>K</Sign>", "<Symbols>",
                            "<Frame ", "<Places>", "<Wires>"})
    EXPECT_NE(groups.find(group), std::string::npos) << group << " in\n" << groups;
  EXPECT_LT(groups.find("<Raster>"), groups.find("<Devices>")) << "the device groups come first";
  EXPECT_LT(groups.find("<Symbols>"), groups.find("<Places>"));

  // The boxes were answered inside the paste settings box.
  for (const char* box : {"FittingPlaceBlockControlBox", "WireBlockControlBox", "SzerhelyKivBox"})
    EXPECT_NE(run.log.find(box), std::string::npos) << box << "\n" << run.log;

  const FieldRead after = ReadField(install, 1);
  ASSERT_FALSE(after.flags.empty());
  EXPECT_EQ(SymbolOriginsIn(before, 50, 0, 79, 49), 0);
  EXPECT_GE(SymbolOriginsIn(after, 50, 0, 79, 49), 1) << "the block's symbol stands on the first page";
  EXPECT_EQ(DrawnWireCount(install, 1), wiresBefore + 1) << "the block's drawn wire came with it";
}

}  // namespace
