// The cable list editor of the circuit diagram module end to end through TarvoWin on a
// copy of the installation, the sample project opened in the project manager: the
// editor is opened from the module's menu command, a cable's type is chosen in the
// catalogue and its spare count raised, the summary of the changes is confirmed and the
// cable file is read back; a cable's core row is dragged onto another and the cores
// are read back from the cable file in their new order after the page walk saved them;
// a field whose cable file is another program's file is told and its file left as it
// was.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cable_group_steps.h"
#include "catalogue_files.h"
#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

const char kCatalogue[] = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Kabelek.Msf";

fs::path CableFile(const Installation& install, int field) {
  return install.root() / ("TarvoWin32/Projects/Mintaprojekt.All/MEZO__" + std::to_string(field) + "/Kabelok." +
                           std::to_string(field));
}

// A text of the file, code page 1250 bytes above 127 written as \xNN.
std::string Text(const std::string& file, size_t at, size_t size) {
  std::string out;
  for (size_t i = at; i < at + size && i < file.size() && file[i] != 0; ++i) {
    const unsigned char c = static_cast<unsigned char>(file[i]);
    if (c < 128) {
      out += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    }
  }
  return out;
}

// The field's cable file in the lines of the generator's dump.
std::string CableListDump(const Installation& install, int field = 1) {
  constexpr size_t kHeader = 41, kEntry = 25, kEntries = 1023, kCores = 1003, kCore = 100;
  const std::string file = FileBytes(CableFile(install, field));
  if (file.size() < kHeader + kEntry * kEntries) return "short cable file\n";
  auto u8 = [&](size_t at) { return at < file.size() ? static_cast<int>(static_cast<uint8_t>(file[at])) : 0; };
  auto i16 = [&](size_t at) { return static_cast<int>(static_cast<int16_t>(u8(at) | (u8(at + 1) << 8))); };
  std::ostringstream out;
  out << "header " << Text(file, 0, kHeader) << "\n";
  for (size_t e = 0; e < kEntries; ++e) {
    const size_t at = kHeader + kEntry * e;
    const size_t record = static_cast<uint32_t>(u8(at) | (u8(at + 1) << 8) | (u8(at + 2) << 16) | (u8(at + 3) << 24));
    if (record == 0) continue;
    if (record + kCores > file.size()) {
      out << "record beyond the file\n";
      continue;
    }
    const int cores = u8(record + 76);
    out << "cable " << e + 1 << " ends " << i16(at + 4) << " " << i16(at + 6) << " " << i16(at + 8) << " "
        << i16(at + 10) << " designation " << Text(file, record + 131, 17) << " cores " << cores << " spares "
        << u8(record + 77) << " state " << u8(record + 78) << " numbers " << i16(record + 38) << " "
        << i16(record + 40) << " type " << Text(file, record + 822, 25) << " construction "
        << Text(file, record + 847, 28) << "\n";
    for (int c = 0; c < cores; ++c) {
      const size_t core = record + kCores + kCore * static_cast<size_t>(c);
      out << "core " << c + 1 << " used " << u8(core) << " name " << Text(file, core + 32, 16) << "\n";
    }
  }
  return out.str();
}

TEST(CircuitCableList, ACableTypeAndSparesEditedInTheListAreSaved) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_CABLE_LIST_SCRIPT);
  ASSERT_TRUE(CableCatalogueWrite(install.root(), kCatalogue,
                                  {{1, "NYY-J", {{5, "3x2,5"}, {6, "4x10"}}}, {2, "Jelző"_cp.c_str(), {{7, "LiYCY"}}}}));
  ASSERT_TRUE(CableCoresWrite(install.root(), kCatalogue, 6, {"L1", "L2", "L3", "N"}));
  const std::string field2 = FileBytes(CableFile(install, 2));
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(CableListDump(install), FileBytes(std::string(TARVO_TEST_FIXTURES) + "/circuit_cable_list_dump.txt"));
  EXPECT_EQ(FileBytes(CableFile(install, 2)), field2) << "the other fields' files stay as they were";
  EXPECT_FALSE(fs::exists(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Kabelok.0"));
  ExpectGoldenPng(install.work() / "build/out/circuit_cable_list_dialog.png", "circuit_cable_list_dialog.png");
  ExpectGoldenPng(install.work() / "build/out/circuit_cable_list_question.png", "circuit_cable_list_question.png");
}

// The lines of cable `number` in the dump with its cores.
std::string CableLines(const std::string& dump, int number) {
  const size_t at = dump.find("cable " + std::to_string(number) + " ");
  if (at == std::string::npos) return "no cable " + std::to_string(number);
  const size_t next = dump.find("\ncable ", at);
  return dump.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at);
}

TEST(CircuitCableList, ACoreRowDraggedInTheListGivesTheCoresTheirNewNumbers) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_CABLE_LIST_DRAG_SCRIPT);
  const std::string before = CableListDump(install);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  const std::string after = CableListDump(install);
  // The first core goes to the third place, the second and third move up by one.
  EXPECT_EQ(CableLines(after, 2),
            "cable 2 ends 1 2 1 3 designation -W2 cores 7 spares 0 state 0 numbers 2 7 type JB-YY "
            "construction 7x1,5\n"
            "core 1 used 1 name 2\ncore 2 used 1 name 3\ncore 3 used 1 name 1\ncore 4 used 1 name 4\n"
            "core 5 used 1 name 5\ncore 6 used 1 name 6\ncore 7 used 1 name 7\n");
  EXPECT_EQ(CableLines(after, 1), CableLines(before, 1)) << "the other cable stays as it was";
  ExpectGoldenPng(install.work() / "build/out/circuit_cable_list_cores.png", "circuit_cable_list_cores.png");
}

// The designations of the cables in a field's dump, one a line.
std::string Designations(const std::string& dump) {
  std::string out;
  for (size_t at = dump.find(" designation "); at != std::string::npos; at = dump.find(" designation ", at + 1)) {
    const size_t from = at + 13;
    out += dump.substr(from, dump.find(' ', from) - from) + "\n";
  }
  return out;
}

// The group change of the cable designations (1212 of the editor): the old pattern "**2"
// and the new "**5" applied to every listed cable rename each cable whose third character
// is a 2, the -W2 of every field, and leave -W1 and -W12; the editor's OK saves them.
TEST(CircuitCableList, TheGroupChangeRenamesTheCablesItMatches) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectStepsScript(install, "circuit_cable_group.script",
      kCableGroupChangeSteps);
  std::string before[3];
  for (int field = 1; field <= 3; ++field) before[field - 1] = Designations(CableListDump(install, field));
  ASSERT_NE(before[1].find("-W1\n"), std::string::npos) << before[1];
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  for (int field = 1; field <= 3; ++field) {
    std::string renamed = before[field - 1];
    const size_t at = renamed.find("-W2\n");
    ASSERT_NE(at, std::string::npos) << renamed;
    renamed[at + 2] = '5';
    EXPECT_EQ(Designations(CableListDump(install, field)), renamed) << field;
  }
}

TEST(CircuitCableList, AForeignCableFileIsToldAndLeftAsItWas) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_CABLE_LIST_DAMAGED_SCRIPT);
  const std::string foreign = "Another program's file in the place of the field's cable file.\r\n";
  { std::ofstream(CableFile(install, 2), std::ios::binary | std::ios::trunc) << foreign; }
  const std::string field1 = FileBytes(CableFile(install, 1));
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(FileBytes(CableFile(install, 2)), foreign);
  EXPECT_EQ(FileBytes(CableFile(install, 1)), field1) << "Cancel writes nothing";
}

}  // namespace
