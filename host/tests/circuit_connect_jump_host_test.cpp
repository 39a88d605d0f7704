// The page connectors and the contact mirror of the circuit diagram module end to end
// through TarvoWin on a copy of the installation, the sample project opened in the
// project manager and its circuit pages opened from the project tree: a connector ended
// on each of two pages is paired from its dialog with the partner picked on the other
// page, and the element open command follows it there; the stored raster and the
// field's page connection work file hold what the generator of the dump writes from the
// layouts. A damaged work file is refused with the module's message and left as it was.
// A leave mark toward another field keeps the field and two label texts at the connector
// and writes no work file; from it the designer goes to the other field and picks the
// partner there, and both fields' cells and work files name the other end.
// The contact mirror of a relay whose coil and contact lie on two pages draws the
// contact under the coil and the coil's reference at the contact, as the stored pages
// hold them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "circuit_raster.h"
#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 80;

std::string Hex(const std::string& bytes, size_t offset, size_t count) {
  std::string out;
  char pair[3];
  for (size_t i = offset; i < offset + count && i < bytes.size(); ++i) {
    std::snprintf(pair, sizeof pair, "%02x", static_cast<uint8_t>(bytes[i]));
    out += pair;
  }
  return out;
}

fs::path FieldFolder(const Installation& install) {
  return install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1";
}

// Plane `segment` of page `page` of field `field` of the sample in the designer's
// project folder, read, or written when `words` is given.
std::vector<int32_t> FieldRasterPlane(const Installation& install, int field, int page, int segment,
                                      const std::vector<int32_t>* words = nullptr) {
  return CircuitFieldRasterPlane(install, "Projects", field, page, segment, words);
}

TEST(CircuitConnectJump, APairedConnectorLeadsToItsPartnersPage) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_CONNECT_JUMP_SCRIPT);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("LapKapcsolatBox"), std::string::npos) << run.log;

  const std::string work = FileBytes(FieldFolder(install) / "PageWire.Inf");
  std::vector<int32_t> flags[3], numbers[3];
  for (int page : {1, 2}) {
    flags[page] = CircuitRasterPlane(install, "Projects", page, 1);
    numbers[page] = CircuitRasterPlane(install, "Projects", page, 4);
    ASSERT_EQ(flags[page].size(), 4000u) << page;
    ASSERT_EQ(numbers[page].size(), 4000u) << page;
  }
  std::istringstream dump(FileBytes(std::string(TARVO_TEST_FIXTURES) + "/circuit_connect_dump.txt"));
  int checked = 0;
  for (std::string line; std::getline(dump, line); ++checked) {
    SCOPED_TRACE(line);
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "size") {
      size_t size = 0;
      fields >> size;
      EXPECT_EQ(work.size(), size);
    } else if (kind == "workfile") {
      size_t offset = 0;
      std::string expected;
      fields >> offset >> expected;
      EXPECT_EQ(Hex(work, offset, expected.size() / 2), expected);
    } else {
      int page = 0, column = 0, row = 0;
      fields >> page >> column >> row;
      ASSERT_TRUE(page == 1 || page == 2);
      const size_t cell = static_cast<size_t>(row * kColumns + column);
      uint32_t mask = 0xFFFFFFFFu, value = 0;
      if (kind == "flags") fields >> std::hex >> mask;
      fields >> std::hex >> value;
      const uint32_t word = static_cast<uint32_t>(kind == "flags" ? flags[page][cell] : numbers[page][cell]);
      EXPECT_EQ(word & mask, value) << run.log;
    }
  }
  EXPECT_EQ(checked, 9);
}

TEST(CircuitConnectJump, ADamagedWorkFileIsRefusedWithTheModulesMessage) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_CONNECT_DAMAGED_SCRIPT);
  // A file of another program: no signature of a version that wrote connection ends.
  const std::string damaged = "TarvoCAD_VOLMARK Windows'NT/XP V9.99 Lap conectings:" + std::string(300, '\x7f');
  const fs::path file = FieldFolder(install) / "PageWire.Inf";
  std::ofstream(file, std::ios::binary) << damaged;

  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(FileBytes(file), damaged);
  // The module's message after the connector's dialog, told once for the two ends of the
  // pairing.
  const size_t dialog = run.log.find("[dialog] LapKapcsolatBox");
  ASSERT_NE(dialog, std::string::npos) << run.log;
  size_t told = 0;
  for (size_t at = run.log.find("[dialog] VolmarkBox", dialog); at != std::string::npos;
       at = run.log.find("[dialog] VolmarkBox", at + 1))
    ++told;
  EXPECT_EQ(told, 1u) << run.log;
  // Neither connector got a target its record could not follow.
  const std::vector<int32_t> numbers = CircuitRasterPlane(install, "Projects", 2, 4);
  const std::vector<int32_t> flags = CircuitRasterPlane(install, "Projects", 2, 1);
  ASSERT_EQ(numbers.size(), 4000u);
  for (int row : {25, 17}) {
    EXPECT_EQ(flags[row * kColumns + 56] & 0x20001, 0x20001) << row;
    EXPECT_EQ(numbers[row * kColumns + 56], 0) << row;
  }
}

TEST(CircuitConnectJump, ALeaveMarkKeepsTheFieldAndTheLabelsWithoutAPartner) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_LEAVE_MARK_SCRIPT);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("LapMezoElhagyBox"), std::string::npos) << run.log;
  const std::vector<int32_t> links = CircuitRasterPlane(install, "Projects", 2, 2);
  const std::vector<int32_t> numbers = CircuitRasterPlane(install, "Projects", 2, 4);
  ASSERT_EQ(links.size(), 4000u);
  ASSERT_EQ(numbers.size(), 4000u);
  const size_t cell = 25 * kColumns + 56;
  // The second field of the list, no target position; the leave mark and the labels bit.
  EXPECT_EQ(static_cast<uint32_t>(numbers[cell]), 2u) << run.log;
  EXPECT_EQ(static_cast<uint32_t>(links[cell]) & 0xE0000000u, (1u << 29) | (1u << 30)) << run.log;
  // A leave mark changes only the cell: the work file is not written.
  EXPECT_FALSE(fs::exists(FieldFolder(install) / "PageWire.Inf"));
  const std::string page = FileBytes(FieldFolder(install) / "Aram_2.Grf");
  EXPECT_NE(page.find("=H02"), std::string::npos);
  EXPECT_NE(page.find("-X1:5"), std::string::npos);
}

TEST(CircuitConnectJump, AFieldConnectionIsPairedWithAConnectorPickedInTheOtherField) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_FIELD_CONNECT_SCRIPT);
  // Field 2's first page gets a connector (connection number 9) at cell (40, 25).
  const size_t partnerCell = 25 * kColumns + 40;
  std::vector<int32_t> flags = FieldRasterPlane(install, 2, 1, 1);
  std::vector<int32_t> content = FieldRasterPlane(install, 2, 1, 3);
  ASSERT_EQ(flags.size(), 4000u);
  ASSERT_EQ(content.size(), 4000u);
  flags[partnerCell] = 1 | (1 << 17);
  content[partnerCell] = (9 << 9) | (253 << 1);
  FieldRasterPlane(install, 2, 1, 1, &flags);
  FieldRasterPlane(install, 2, 1, 3, &content);

  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  // Each end leads to the other's field, page and cell, and shows its two labels.
  const size_t ownCell = 25 * kColumns + 56;
  const std::vector<int32_t> ownNumbers = FieldRasterPlane(install, 1, 2, 4);
  const std::vector<int32_t> ownLinks = FieldRasterPlane(install, 1, 2, 2);
  const std::vector<int32_t> partnerNumbers = FieldRasterPlane(install, 2, 1, 4);
  const std::vector<int32_t> partnerLinks = FieldRasterPlane(install, 2, 1, 2);
  ASSERT_EQ(ownNumbers.size(), 4000u);
  ASSERT_EQ(partnerNumbers.size(), 4000u);
  EXPECT_EQ(static_cast<uint32_t>(ownNumbers[ownCell]), 2u | (1u << 7) | (40u << 16) | (25u << 24)) << run.log;
  EXPECT_EQ(static_cast<uint32_t>(partnerNumbers[partnerCell]), 1u | (2u << 7) | (56u << 16) | (25u << 24)) << run.log;
  EXPECT_EQ(static_cast<uint32_t>(ownLinks[ownCell]) & 0xE0000000u, 1u << 30);
  EXPECT_EQ(static_cast<uint32_t>(partnerLinks[partnerCell]) & 0xE0000000u, 1u << 30);
  // Each field's work file names the partner in the other field.
  const std::string own = FileBytes(FieldFolder(install) / "PageWire.Inf");
  const std::string partner =
      FileBytes(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__2/PageWire.Inf");
  ASSERT_EQ(own.size(), 53u + 240u) << run.log;
  ASSERT_EQ(partner.size(), 53u + 240u) << run.log;
  // Page, column, row; partner number, field, page, column, row.
  EXPECT_EQ(Hex(own, 53 + 3, 11), "0200381909000201002819");
  EXPECT_EQ(Hex(partner, 53 + 3, 11), "0100281904000102003819");
}

// A step changed in the contact mirror dialog and cancelled is gone when the command
// opens it again: the OK that follows keeps the old offset.
TEST(CircuitConnectJump, ACancelledContactMirrorDialogKeepsTheOldSettings) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_CONTACT_MIRROR_CANCEL_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("ErintkezoTukorBox"), std::string::npos) << run.log;
  const std::string settings = FileBytes(install.root() / "TarvoWin32/UserSettings/User.ini");
  const size_t at = settings.find("Tipus_X=");
  if (at != std::string::npos) {
    EXPECT_DOUBLE_EQ(std::stod(settings.substr(at + 8)), 2.0) << "the cancelled step was kept:\n" << settings;
  }
  EXPECT_EQ(settings.find("Tipus_X=2.5"), std::string::npos) << settings;
}

TEST(CircuitConnectJump, TheContactOfARelayIsMirroredUnderItsCoil) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_CONTACT_MIRROR_SCRIPT);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("ErintkezoTukorBox"), std::string::npos) << run.log;
  // The stored pages: the coil's (the second) holds the type text of the relay, its
  // designation under the mirror and the mirrored contact's reference (the first page,
  // shown as 2 with the field's page offset, column 56 / 5 + 1); the contact's page holds
  // the coil's reference.
  const std::string coilPage = FileBytes(FieldFolder(install) / "Aram_2.Grf");
  const std::string contactPage = FileBytes(FieldFolder(install) / "Aram_1.Grf");
  EXPECT_NE(coilPage.find("T\xEDpus n\xE9lk\xFCl"), std::string::npos);
  EXPECT_NE(coilPage.find("-K1"), std::string::npos);
  // The page's other devices with several parts (the transformers', the breaker's) have
  // mirrors of their own, written before the relay's: from the relay's reference on, none
  // names the coil's own page.
  const size_t reference = coilPage.find("2/12");
  ASSERT_NE(reference, std::string::npos);
  EXPECT_EQ(coilPage.find("3/12", reference), std::string::npos);
  EXPECT_NE(contactPage.find("3/12"), std::string::npos);
  EXPECT_EQ(contactPage.find("T\xEDpus n\xE9lk\xFCl"), std::string::npos);
}

}  // namespace
