// The links of the circuit diagram module end to end through TarvoWin on a copy of the
// installation, the sample project opened in the project manager: two links of the
// project database on a circuit page, an output and an input, show their marks when the
// module draws the page; a link of another page and one of the cover pages show none.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

TEST(CircuitPageLinks, ThePageShowsTheMarksOfItsOwnLinks) {
  Installation install("VolmarkMain");
  const std::string script =
      SampleProjectScript(install, std::string(TARVO_TEST_FIXTURES) + "/circuit_page_links.script");
  const fs::path database = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.sqlite";
  ASSERT_TRUE(fs::exists(database));
  sqlite3* connection = nullptr;
  ASSERT_EQ(sqlite3_open(database.c_str(), &connection), SQLITE_OK);
  const char* rows =
      "INSERT INTO LINK(NAME,STATE,PLANTYPE,POS_FIELD,POS_PAGE,POS_X,POS_Y,LINK_FIELD,LINK_PAGE,LINK_X,LINK_Y) VALUES"
      "('L1',1,'CURRENT-LOGICAL',1,2,100,60,1,1,50,60),"
      "('L2',0,'CURRENT-LOGICAL',1,2,200,150,1,1,80,40),"
      "('L3',1,'CURRENT-LOGICAL',1,1,150,100,1,2,100,60),"
      "('L4',1,'CURRENT-COVER',1,2,300,100,1,1,0,0);";
  EXPECT_EQ(sqlite3_exec(connection, rows, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(connection);

  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  ExpectGoldenPng(install.work() / "build/out/circuit_page_links.png", "circuit_page_links.png");
}

}  // namespace
