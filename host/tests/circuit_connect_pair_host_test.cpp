// The pairing of two page connections of the circuit diagram module end to end through
// TarvoWin on a copy of the installation, the sample project opened in the project
// manager and a circuit page opened from the project tree, with a page connection work
// file in the field: the designer chooses an end and its partner in the pairing dialogs;
// each end's cell of the stored raster holds the other as its target and each end's
// record of the work file names the other as its partner, the third end untouched.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "circuit_raster.h"
#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"

namespace {

constexpr int kCells = 80 * 50;
constexpr char kSignature[] = "TarvoCAD_VOLMARK Windows'NT/XP V8.41 Lap conectings:";

// A 240-byte record of an end as the analysis writes it (offsets of the layout).
std::string End(int number, int page, int column, int row, int partnerField) {
  std::string record(240, '\0');
  record[0] = static_cast<char>(number);
  record[3] = static_cast<char>(page);
  record[5] = static_cast<char>(column);
  record[6] = static_cast<char>(row);
  record[9] = static_cast<char>(partnerField);
  record[28] = 1;  // the end's place lies in field 1
  return record;
}

TEST(CircuitConnectPair, BothEndsOfAPairNameEachOther) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_CONNECT_PAIR_SCRIPT);
  // A field connection, then two ends of page 2 without partner.
  const std::string work = std::string(kSignature, sizeof kSignature) + End(11, 2, 10, 20, 2) + End(12, 2, 30, 5, 0) +
                           End(13, 2, 60, 20, 0);
  const auto field = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1";
  std::ofstream(field / "PageWire.Inf", std::ios::binary) << work;

  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;

  const std::string after = FileBytes(field / "PageWire.Inf");
  ASSERT_EQ(after.size(), work.size());
  auto record = [&](int i) { return after.substr(53 + 240 * i, 240); };
  EXPECT_EQ(record(0), work.substr(53, 240));
  // Partner number, field, page, column, row of the two paired ends.
  auto partner = [](const std::string& r) {
    return std::vector<int>{static_cast<uint8_t>(r[7]), static_cast<uint8_t>(r[9]), static_cast<uint8_t>(r[10]),
                            static_cast<uint8_t>(r[12]), static_cast<uint8_t>(r[13])};
  };
  EXPECT_EQ(partner(record(1)), (std::vector<int>{13, 1, 2, 60, 20}));
  EXPECT_EQ(partner(record(2)), (std::vector<int>{12, 1, 2, 30, 5}));

  const std::vector<int32_t> numbers = CircuitRasterPlane(install, "Projects", 2, 4);
  ASSERT_EQ(numbers.size(), static_cast<size_t>(kCells));
  EXPECT_EQ(static_cast<uint32_t>(numbers[20 * 80 + 60]), 1u | (2u << 7) | (30u << 16) | (5u << 24));
  EXPECT_EQ(static_cast<uint32_t>(numbers[5 * 80 + 30]), 1u | (2u << 7) | (60u << 16) | (20u << 24));
}

}  // namespace
