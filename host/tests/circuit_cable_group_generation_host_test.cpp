// The designation group change of the cable list editor, followed through to the dBASE
// lists, on a copy of the installation with the sample project opened in the project
// manager: the circuit module's cable list editor (22027) renames the fields' cables -W2
// with the old pattern "**2" and the new "**5" from its group change dialog (1212), its
// OK stores them; then the plan analysis module runs the analysis and the total
// generation over the three fields, and python's dbfread reads the fields' dBASE cable
// lists: each field's -W2 is now -W5, its -W1 and the common -W12 keep their names.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cable_group_steps.h"
#include "installation.h"
#include "sample_job_pdf.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

// The field number and designation columns of a dBASE cable list, one "field|designation"
// line per record, as dbfread reads them through the installation's code page 852.
std::vector<std::string> CableListRows(const fs::path& file) {
  const std::string out = SampleJobCommandOutput(
      "/usr/bin/python3 -c \"import dbfread, sys\n"
      "for r in dbfread.DBF(sys.argv[1], encoding='cp852', char_decode_errors='strict'):"
      " print(r['MEZOSZAM'] + '|' + r['AZONOSITO'])\n\" '" +
      file.string() + "' 2>&1");
  std::vector<std::string> rows;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  return rows;
}

TEST(CircuitCableGroupGeneration, TheRenamedCablesOfTheFieldReachItsDbaseCableList) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectStepsScript(install, "circuit_cable_group_generation.script",
      std::string(kCableGroupChangeSteps) +
      "answer box \"Menti\" no\n"
      "answer dialog ApplDialogBox click 10202 click 1\n"
      "answer dialog MultiSzerhelyBox click 32104 click 1\n"
      "answer dialog MultiFieldBox select 1819 0 click 32305 select 1819 1 click 32305 select 1819 2 click 32305"
      " click 2061 click 1713 click 32104 click 32105 click 32106 click 32107 click 1\n"
      "answer dialog Diradar_M shows 2 \"Bez\xC3\xA1r\xC3\xA1s\" click 2\n"
      "command 32103\n"
      "wait idle\n"
      "expect log \"Diradar_M\"\n");
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;

  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  // Each field's list: its -W2 now -W5, its -W1 (and in =T01's the common -W12) as it was.
  for (const char* folder : {"MEZO__1", "MEZO__2", "MEZO__3"}) {
    const std::vector<std::string> rows = CableListRows(project / folder / "Kabel.Dbf");
    int renamed = 0, kept = 0;
    for (const std::string& row : rows) {
      EXPECT_EQ(row.find("|-W2"), std::string::npos) << folder << " " << row;
      renamed += row.find("|-W5") != std::string::npos;
      kept += row.find("|-W1") != std::string::npos;
    }
    EXPECT_EQ(renamed, 1) << folder << ::testing::PrintToString(rows);
    EXPECT_GE(kept, 1) << folder << ::testing::PrintToString(rows);
  }
}

}  // namespace
