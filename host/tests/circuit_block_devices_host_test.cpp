// A block with a device end to end through TarvoWin on a copy of the installation, the
// sample project opened in the project manager: a device symbol and a typed wire of a
// circuit page are saved through the block file dialog into a block file pair, whose
// logical part carries the device's raster point, the device and its symbol beside the
// field's records; the same block pasted on the first page through the paste settings
// box, its mounting place and wire type redirected in their control boxes, lands in
// the field's data with the wire type list as it was. A device of two catalogue types
// pasted from the logical clipboard with the device-data option on becomes a device of
// the field with both types, their construction texts and a designation of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"
#include "segment_bytes.h"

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

// Device -K (a vacuum circuit breaker with the other breaker type appended) copied in a
// block and pasted: the new device, behind the sample's three and -K, keeps its own type
// and the appended one with their ids and construction texts, its own symbol and
// terminals first and the appended type's behind them, and is designated anew under its
// letter code.
TEST(CircuitBlockDevices, ADeviceOfTwoTypesIsPastedWithBothTypesAndTheirTexts) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_BLOCK_PARTS_SCRIPT);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("KeszulekHozzafuzBox"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("BlokkSetPasteBox"), std::string::npos) << run.log;

  const SampleDeviceSegments original = SampleFieldDevice(install.root().string(), kSampleFirstNewDevice);
  const SampleDeviceSegments pasted = SampleFieldDevice(install.root().string(), kSampleFirstNewDevice + 1);
  ASSERT_EQ(original.record.size(), 14609u);
  ASSERT_GT(SegmentInt16(original.record, 289), 0) << "-K has its appended type";
  ASSERT_EQ(pasted.record.size(), 14609u) << "the paste made a device of the field\n" << run.log;
  EXPECT_EQ(SegmentText(pasted.record, 171, 37), "VD4 24.06.16");
  EXPECT_EQ(SegmentText(pasted.record, 677, 37), "VD4 24.12.25");
  EXPECT_EQ(SegmentText(pasted.record, 677 + 37, 37), "");
  for (size_t at : {41, 43, 289, 385})  // the type and construction ids of both types
    EXPECT_EQ(SegmentInt16(pasted.record, at), SegmentInt16(original.record, at)) << at;
  for (auto [at, size] : {std::pair<size_t, size_t>{208, 63}, {2453, 63}}) {  // their construction texts
    EXPECT_NE(SegmentText(original.record, at, size), "") << at;
    EXPECT_EQ(SegmentText(pasted.record, at, size), SegmentText(original.record, at, size)) << at;
  }
  // Symbols and terminals: the device's own (1 and 6), then the appended type's.
  for (size_t at : {27, 29, 481, 483, 485, 581})
    EXPECT_EQ(SegmentInt16(pasted.record, at), SegmentInt16(original.record, at)) << at;
  EXPECT_EQ(SegmentInt16(pasted.record, 27), 2);
  EXPECT_EQ(SegmentInt16(pasted.symbols, 6 + 2546), SegmentInt16(original.symbols, 6 + 2546))
      << "the appended type's symbol";
  EXPECT_EQ(SegmentText(pasted.record, 23, 4), "K");
  EXPECT_EQ(SegmentText(pasted.record, 6, 1), "K");
  EXPECT_NE(SegmentText(pasted.record, 6, 17), SegmentText(original.record, 6, 17)) << "a designation of its own";
}

}  // namespace
