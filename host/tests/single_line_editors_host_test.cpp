// The single-line module's bus wires, their groups and mounting places end to end
// through TarvoWin: the designer opens the sample project in the project manager and
// field 1's single-line page from the project tree, then edits through the module's
// menu commands. What the dialogs changed is read back from the field's database and
// from the template files written.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"

namespace {

namespace fs = std::filesystem;

constexpr int kUnit = 41;

// A segment of field 1's database in the installation's copy of the sample, as stored;
// empty when it cannot be read, which fails the test where a record is expected.
std::string FieldSegment(const Installation& install, int level, int element, int segment, int size) {
  std::string bytes;
  if (!PlatformSetDriveRoot(install.root().c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) {
    ADD_FAILURE() << "the installation's databases cannot be read";
    return bytes;
  }
  if (DataBaseUnitOpen(kUnit, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 0) == 0) {
    bytes.assign(static_cast<size_t>(size), '\0');
    int length = 0;
    if (DataBaseSegmensRead(kUnit, level, element, segment, bytes.data(), size, &length) != 0 || length < 0) length = 0;
    bytes.resize(static_cast<size_t>(length));
    DataBaseUnitClose(kUnit);
  }
  DataBaseStop();
  return bytes;
}

// A text of a record, to its end or its width, in UTF-8.
std::string TextAt(const std::string& record, size_t offset, size_t width) {
  if (offset + width > record.size()) return "?";
  return cp1250::ToUtf8(std::string(record.data() + offset, strnlen(record.data() + offset, width)));
}

uint8_t ByteAt(const std::string& record, size_t offset) {
  return offset < record.size() ? static_cast<uint8_t>(record[offset]) : 0xFF;
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return cp1250::ToUtf8(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

// The bus wire record of a field (level 0, element 3): the group of each bus wire at
// 6, the group names (33 bytes each) at 261, their order numbers at 1317, the bus
// wires' order numbers at 1765 and names (11 bytes each) at 2020.
constexpr int kBusWireRecordSize = 13240;
constexpr size_t kGroupOf = 6, kGroupNames = 261, kGroupOrder = 1317, kBusWireOrder = 1765, kBusWireNames = 2020;

// The list shows the field's own bus wires and writes them back with the new one.
TEST(SingleLineBusWires, ABusWireAddedInTheListJoinsTheFieldsOwnBusWires) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_BUS_WIRE_LIST_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;

  const std::string record = FieldSegment(install, 0, 3, 1, kBusWireRecordSize);
  ASSERT_GE(record.size(), static_cast<size_t>(kBusWireRecordSize)) << run.log;
  EXPECT_EQ(TextAt(record, kBusWireNames, 11), "A-B-C 20kV") << "the field's own bus wire was lost";
  EXPECT_EQ(ByteAt(record, kBusWireOrder), 1);
  EXPECT_EQ(TextAt(record, kBusWireNames + 11, 11), "S1");
  EXPECT_EQ(ByteAt(record, kBusWireOrder + 1), 2);
}

// The list's group management: a group made there with the field's bus wire in it is
// kept by the field and saved as a group template.
TEST(SingleLineBusWireGroups, AGroupMadeFromTheBusWireListIsKeptByTheFieldAndSavedAsATemplate) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_BUS_WIRE_GROUP_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("NewBusWireGroupBox"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("nem érhető el"), std::string::npos) << run.log;

  const std::string record = FieldSegment(install, 0, 3, 1, kBusWireRecordSize);
  ASSERT_GE(record.size(), static_cast<size_t>(kBusWireRecordSize)) << run.log;
  EXPECT_EQ(TextAt(record, kBusWireNames, 11), "A-B-C 20kV");
  EXPECT_EQ(TextAt(record, kGroupNames, 33), "20 kV sínek");
  EXPECT_EQ(ByteAt(record, kGroupOrder), 1);
  EXPECT_EQ(ByteAt(record, kGroupOrder + 1), 0) << "one group only";
  EXPECT_EQ(ByteAt(record, kGroupOf), 1) << "the field's bus wire joined the group";

  const std::string group = FileText(install.root() / "TarvoWin32/Projects/Sinek.BusWireGroup");
  EXPECT_NE(group.find("[HeadLine]"), std::string::npos) << group;
  EXPECT_NE(group.find("BusWireGroupHead=TarvoCAD_VOLMARK Windows10 V10.0 BusWireGroup Template"), std::string::npos)
      << group;
  EXPECT_NE(group.find("[GroupID0]"), std::string::npos) << group;
  EXPECT_NE(group.find("-Description=20 kV sínek"), std::string::npos) << group;
  EXPECT_EQ(group.find("[GroupID1]"), std::string::npos) << group;
}

// The place records of a field: the count at the head of segment 1 of level 0,
// element 2, the records (4722 bytes each) in segment 2, the name (17 bytes) at 14 and
// the description (33 bytes) at 31 of each.
constexpr int kPlaceRecordSize = 4722;

TEST(SingleLineMountingPlaces, ThePlaceEditedInThePlaceDialogIsStoredInTheFieldAndItsTemplate) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_MOUNTING_PLACE_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;

  const std::string head = FieldSegment(install, 0, 2, 1, 10);
  ASSERT_GE(head.size(), 4u);
  int32_t count = 0;
  std::memcpy(&count, head.data(), 4);
  EXPECT_EQ(count, 1) << "no place was made or lost";
  const std::string places = FieldSegment(install, 0, 2, 2, 4 * kPlaceRecordSize);
  ASSERT_GE(places.size(), static_cast<size_t>(kPlaceRecordSize)) << run.log;
  EXPECT_EQ(TextAt(places, 14, 17), "J01A");
  EXPECT_EQ(TextAt(places, 31, 33), "20 kV kábeles cella");
  EXPECT_EQ(TextAt(places, 64, 17), "Sorkapocs") << "what the dialog left alone stays";

  const std::string list = FileText(install.root() / "TarvoWin32/Projects/Helyek.Pls");
  EXPECT_NE(list.find("PlaceHead=TarvoCAD_VOLMARK Windows'9x/NT/XP V7.12 Place Stamp"), std::string::npos) << list;
  EXPECT_NE(list.find("[Place0]"), std::string::npos) << list;
  EXPECT_NE(list.find("-Place=J01A"), std::string::npos) << list;
  EXPECT_NE(list.find("-Name=20 kV kábeles cella"), std::string::npos) << list;
  EXPECT_EQ(list.find("[Place1]"), std::string::npos) << list;
}

// The module's plan-sign list is the shared list of the field's letter codes and their
// devices, not the notice that the module lacks it: a code renamed there renames its
// device in the field's lists at once.
TEST(SingleLinePlanSigns, ACodeRenamedInThePlanSignListRenamesItsDevice) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, SINGLE_LINE_PLAN_SIGN_LIST_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("TervListaModBox"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("nem érhető el"), std::string::npos) << run.log;

  // The code list (level 0, element 4): the count, then int16 group and 4 characters per
  // code; the group's number list (level 2): the count, then int32 device, place and
  // rail and the 17-character name per device.
  const std::string count = FieldSegment(install, 0, 4, 1, 4);
  const std::string codes = FieldSegment(install, 0, 4, 2, 257 * 6);
  ASSERT_EQ(count.size(), 4u) << run.log;
  int32_t codeCount = 0;
  std::memcpy(&codeCount, count.data(), 4);
  int16_t group = 0;
  std::vector<std::string> names;
  for (int c = 0; c < codeCount && static_cast<size_t>(c * 6 + 6) <= codes.size(); ++c) {
    names.push_back(TextAt(codes, static_cast<size_t>(c * 6 + 2), 4));
    if (names.back() == "FB") std::memcpy(&group, codes.data() + c * 6, 2);
  }
  // F renamed FB among the field's letters, with the lamps' H and the push buttons' S of
  // its circuit pages.
  EXPECT_EQ(names, (std::vector<std::string>{"FB", "H", "Q", "S", "T"}));
  ASSERT_GT(group, 0) << run.log;
  const std::string numbers = FieldSegment(install, 2, group, 2, 257 * 29);
  EXPECT_EQ(TextAt(numbers, 12, 17), "FB1");
  ExpectGoldenPng(install.work() / "build/out/single_line_plan_sign_list.png", "single_line_plan_sign_list.png");
}

}  // namespace
