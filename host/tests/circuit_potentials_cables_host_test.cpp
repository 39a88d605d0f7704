// Potentials and cables of the circuit diagram module end to end through TarvoWin on a
// copy of the installation, the sample project opened in the project manager: the
// potential numbering is switched on in the module settings dialog, a wire drawn between
// two symbols gets a sign through the sign point command and the sign is edited through
// the sign edit command; a cable mark on the wire is given a new cable of the catalogue
// with its core and sign through the core mark dialog and its cable data dialog; the
// page is stored and opened again. The page's raster, the project database (with its
// integrity and foreign key checks), the field's cable file and the picture tell.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue_files.h"
#include "circuit_raster.h"
#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"
#include "sqlite3.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 80;
constexpr int kRows = 50;
constexpr int kPlanes = 5;
constexpr int kPage = 2;
constexpr uint32_t kSignBit = 0x20;

struct Raster {
  std::vector<int32_t> planes[kPlanes];
  int32_t Word(int plane, int column, int row) const {
    const std::vector<int32_t>& p = planes[plane - 1];
    return p.empty() ? 0 : p[static_cast<size_t>(row * kColumns + column)];
  }
};

Raster ReadRaster(const Installation& install) {
  Raster raster;
  for (int plane = 1; plane <= kPlanes; ++plane)
    raster.planes[plane - 1] = CircuitRasterPlane(install, "Projects", kPage, plane);
  return raster;
}

// The rows of a query, one line each, columns separated by a space.
std::string Rows(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return "error: " + sql + "\n";
  std::string out;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      const unsigned char* text = sqlite3_column_text(statement, i);
      out += (i ? " " : "") + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
    }
    out += "\n";
  }
  sqlite3_finalize(statement);
  return out;
}

// What the run left of the potentials, in the lines of the generator's dump.
std::string PotentialsDump(const Installation& install, const Raster& raster) {
  std::ostringstream out;
  std::vector<int32_t> ids;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      if (static_cast<uint32_t>(raster.Word(2, column, row)) & kSignBit) {
        out << "sign " << kPage << " " << column << " " << row << "\n";
        ids.push_back(raster.Word(5, column, row));
      }
  sqlite3* db = nullptr;
  const fs::path database = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.sqlite";
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return "no database\n";
  for (int32_t id : ids)
    out << "potential " << Rows(db, "SELECT NAME, STATE, POS_FIELD, POS_PAGE, POS_X, POS_Y, MAIN_GROUP_ID, SUB_GROUP_ID, "
                                    "NUMBER, (SELECT NAME FROM POT_EQUAL WHERE ID = POT_EQUAL_ID) FROM POT_POTENTIAL "
                                    "WHERE ID = " + std::to_string(id));
  out << "potentials " << Rows(db, "SELECT COUNT(*) FROM POT_POTENTIAL");
  out << "equals " << Rows(db, "SELECT COUNT(*) FROM POT_EQUAL");
  out << "integrity " << Rows(db, "PRAGMA integrity_check");
  out << "foreign keys " << Rows(db, "PRAGMA foreign_key_check").size() << "\n";
  sqlite3_close(db);
  return out.str();
}

// The field's cable file in the lines of the generator's dump: every index entry with a
// record, its record's designation and core count, and its placed cores.
std::string CablesDump(const Installation& install) {
  constexpr size_t kHeader = 41, kEntry = 25, kEntries = 1023, kCores = 1003, kCore = 100;
  const std::string file = FileBytes(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Kabelok.1");
  if (file.size() < kHeader + kEntry * kEntries) return "short cable file\n";
  auto i16 = [&](size_t at) { return at + 2 <= file.size() ? static_cast<int>(static_cast<int16_t>(
                                                                  static_cast<uint8_t>(file[at]) | (static_cast<uint8_t>(file[at + 1]) << 8)))
                                                            : 0; };
  auto u8 = [&](size_t at) { return at < file.size() ? static_cast<int>(static_cast<uint8_t>(file[at])) : 0; };
  std::ostringstream out;
  out << "header " << std::string(file.data(), strnlen(file.data(), kHeader)) << "\n";
  for (size_t e = 0; e < kEntries; ++e) {
    const size_t at = kHeader + kEntry * e;
    const size_t record = static_cast<uint32_t>(i16(at) & 0xFFFF) | (static_cast<uint32_t>(i16(at + 2) & 0xFFFF) << 16);
    if (record == 0) continue;
    out << "cable " << e + 1 << " ends " << i16(at + 4) << " " << i16(at + 6) << " " << i16(at + 8) << " "
        << i16(at + 10) << " sign " << i16(at + 20) << " fixed " << i16(at + 18) << "\n";
    if (record + kCores > file.size()) {
      out << "record beyond the file\n";
      continue;
    }
    const int cores = u8(record + 76);
    out << "record " << std::string(file.data() + record, strnlen(file.data() + record, 9)) << " cores " << cores
        << " designation " << std::string(file.data() + record + 131, strnlen(file.data() + record + 131, 5))
        << " number " << std::string(file.data() + record + 136, strnlen(file.data() + record + 136, 3)) << "\n";
    for (int c = 0; c < cores; ++c) {
      const size_t core = record + kCores + kCore * static_cast<size_t>(c);
      if (u8(core) == 0) continue;
      out << "core " << c + 1 << " used " << u8(core) << " confirmed " << u8(core + 1) << " page " << i16(core + 2)
          << " cell " << u8(core + 8) << " " << u8(core + 11) << " wire " << u8(core + 9) << " " << u8(core + 12)
          << " " << u8(core + 10) << " " << u8(core + 13) << "\n";
    }
  }
  return out.str();
}

// The core mark cells of the page: cable, core and sign of each.
std::string CoreMarksDump(const Raster& raster) {
  std::ostringstream out;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const uint32_t flags = static_cast<uint32_t>(raster.Word(1, column, row));
      const uint32_t part = (static_cast<uint32_t>(raster.Word(3, column, row)) >> 1) & 0xFF;
      if ((flags & 1) == 0 || part != 252) continue;
      const uint32_t fourth = static_cast<uint32_t>(raster.Word(4, column, row));
      out << "mark " << kPage << " " << column << " " << row << " cable " << ((fourth >> 15) & 0x3FF) << " core "
          << ((fourth >> 9) & 0x3F) << " sign " << ((fourth >> 3) & 0x3F) << "\n";
    }
  return out.str();
}

TEST(CircuitPotentialsCables, ASignAndACoreMarkOnAWireAreStoredWithTheirPotentialAndCable) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_POTENTIALS_CABLES_SCRIPT);
  const char* catalogue = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Kabelek.Msf";
  ASSERT_TRUE(CableCatalogueWrite(install.root(), catalogue,
                                  {{1, "NYY-J", {{5, "3x2,5"}, {6, "4x10"}}}, {2, "Jelző"_cp.c_str(), {{7, "LiYCY"}}}}));
  ASSERT_TRUE(CableCoresWrite(install.root(), catalogue, 6, {"L1", "L2", "L3", "N"}));
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("VOLMARK System Error"), std::string::npos) << run.log;

  const Raster after = ReadRaster(install);
  ASSERT_FALSE(after.planes[1].empty());
  ASSERT_FALSE(after.planes[4].empty());
  EXPECT_EQ(PotentialsDump(install, after),
            FileBytes(std::string(TARVO_TEST_FIXTURES) + "/circuit_potentials_dump.txt"));
  EXPECT_EQ(CoreMarksDump(after) + CablesDump(install),
            FileBytes(std::string(TARVO_TEST_FIXTURES) + "/circuit_cables_dump.txt"));
  ExpectGoldenPng(install.work() / "build/out/circuit_page_potentials_cables.png", "circuit_page_potentials_cables.png");
}

}  // namespace
