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
#include "circuit_cable_dump.h"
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
  EXPECT_EQ(CoreMarkCellsDump(after.planes, kPage) + CableFileDump(install),
            FileBytes(std::string(TARVO_TEST_FIXTURES) + "/circuit_cables_dump.txt"));
  ExpectGoldenPng(install.work() / "build/out/circuit_page_potentials_cables.png", "circuit_page_potentials_cables.png");
}

}  // namespace
