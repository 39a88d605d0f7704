// The terminals of V9.10 projects: matching to the makers' databases, the lookups, the
// stepping through a maker's codes, the project's code lists read behind their tag, and
// a project without its old database.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "cp1250.h"
#include "segbase.h"
#include "terminals/terminal_v910.h"
#include "terminal_v910_exports.h"
#include "volmark_fixture.h"

namespace {

using namespace volmark;

TerminalCodeRecord Code(int32_t number, const char* name, uint8_t maker) {
  TerminalCodeRecord c;
  c.number = number;
  std::snprintf(c.name, sizeof c.name, "%s", name);
  c.maker = maker;
  return c;
}

TerminalTable Table(int32_t typeNumber, const char* typeName, uint8_t maker, std::vector<TerminalCodeRecord> codes,
                    int32_t version = 0) {
  TerminalTypeRecord t;
  t.number = typeNumber;
  std::snprintf(t.name, sizeof t.name, "%s", typeName);
  t.maker = maker;
  t.version = version;
  for (auto& c : codes) c.version = version;
  t.codes = std::move(codes);
  TerminalGroupRecord g;
  g.number = 3;
  g.types.push_back(std::move(t));
  return TerminalTable{g};
}

TEST(TerminalV910, AShortMaker1CodeMatchesTheMakersTenCharacterCode) {
  char name[kTerminalNameSize] = "102000";
  TerminalCodeNameExtend(name, 1);
  EXPECT_STREQ(name, "1020000000");
  char other[kTerminalNameSize] = "102000";
  TerminalCodeNameExtend(other, 2);
  EXPECT_STREQ(other, "102000");

  TerminalTable project = Table(5, "WDU 2.5", 1, {Code(7, name, 1), Code(8, "nincs", 1)});
  const TerminalTable maker = Table(41, "WDU 2.5", 1, {Code(90, "1020000000", 1)}, 12);
  TerminalTablesMatch(project, maker, false);
  EXPECT_EQ(project[0].types[0].newNumber, 41);
  EXPECT_EQ(project[0].types[0].codes[0].newNumber, 90);
  EXPECT_EQ(project[0].types[0].codes[0].version, 12);
  EXPECT_EQ(project[0].types[0].codes[1].newNumber, 0);

  // The old reference, with the short text the old plans hold.
  int32_t type = 5, code = 7;
  char typeName[kTerminalNameSize] = "WDU 2.5", codeText[kTerminalNameSize] = "102000";
  ManufacturerReference out{};
  EXPECT_EQ(TerminalLookup(project, &type, &code, typeName, codeText, &out), 1);
  EXPECT_EQ(type, 41);
  EXPECT_EQ(code, 90);
  EXPECT_STREQ(out.Name, "Weidmuller");
  EXPECT_EQ(out.VersionNumber, 12);

  // By name alone when the numbers are gone; unknown texts give "<Ismeretlen>".
  type = 0, code = 0;
  EXPECT_EQ(TerminalLookup(project, &type, &code, typeName, codeText, &out), 1);
  EXPECT_EQ(code, 90);
  type = 5, code = 7;
  std::strcpy(codeText, "999");
  EXPECT_EQ(TerminalLookup(project, &type, &code, typeName, codeText, &out), 0);
  EXPECT_EQ(type, 0);
  EXPECT_STREQ(codeText, "<Ismeretlen>");
  EXPECT_STREQ(typeName, "<Ismeretlen>");
}

TEST(TerminalV910, MakerCodesAndAccessoryNumbers) {
  EXPECT_STREQ(TerminalMakerName(0), "Weidmuller");
  EXPECT_STREQ(TerminalMakerName(2), "WAGO");
  EXPECT_STREQ(TerminalMakerName(7), "Phoenix_Contact");

  TerminalTable project = Table(4, "Jelölő", 3, {Code(2, "ZB6", 3)});
  TerminalTable maker = Table(60, "Jelölő", 3, {Code(70, "ZB6", 3)}, 5);
  maker[0].number = 50;
  TerminalTablesMatch(project, maker, true);
  int16_t group = 3, type = 4, code = 2;
  ManufacturerReference out{};
  EXPECT_EQ(AccessoryByNumbers(project, &group, &type, &code, 3, &out), 1);
  EXPECT_EQ(group, 50);
  EXPECT_EQ(type, 60);
  EXPECT_EQ(code, 70);
  EXPECT_STREQ(out.Name, "Phoenix_Contact");
  group = 3, type = 4, code = 2;
  EXPECT_EQ(AccessoryByNumbers(project, &group, &type, &code, 0, &out), 0);  // a zero maker byte
  EXPECT_EQ(group + type + code, 0);
}

TEST(TerminalV910, SteppingThroughAMakersCodesStartsAgainWithMinusOnes) {
  TerminalTable table = Table(5, "A", 1, {Code(1, "x", 1), Code(2, "y", 2), Code(3, "z", 1)});
  TerminalCursor at;
  int32_t type = -1, code = -1, newType = 0, newCode = 0;
  std::vector<int32_t> seen;
  while (TerminalTableNext(table, at, 1, &type, &code, &newType, &newCode)) seen.push_back(code);
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(TerminalTableNext(table, at, 1, &type, &code, &newType, &newCode), 0);
  type = code = -1;
  ASSERT_EQ(TerminalTableNext(table, at, 1, &type, &code, &newType, &newCode), 1);
  EXPECT_EQ(code, 1);
}

// A list as the catalogue keeps it: the count as the element's characteristic, the
// bytes (after the tag of a tagged list) as its segment 1.
void ListWrite(int unit, int level, int element, const std::string& bytes, int16_t count) {
  ASSERT_EQ(DataBaseSetSegmens(unit, level, element, 1), 0);
  ASSERT_EQ(DataBaseJellemzoWrite(unit, level, element, &count, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(unit, level, element, 1, bytes.data(), static_cast<int>(bytes.size())), 0);
}
std::string ListEntry(int16_t element, const char* name) {
  std::string entry(23, '\0');
  std::memcpy(entry.data(), &element, 2);
  std::memcpy(entry.data() + 2, name, std::strlen(name));
  return entry;
}

TEST_F(VolmarkTest, TheCodesOfAV910ProjectAreReadBehindTheTagOfTheirList) {
  Start();
  std::memcpy(ell()->SystemPaths + 146, "C:\\TarvoWin32\\Projects\\", 23);
  std::memcpy(ell()->SystemPaths + 848, "Proba", 6);
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/Projects/Proba.All"));
  ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
  const int16_t levels[5] = {4, 8, 8, 0, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(40, "C:\\TarvoWin32\\Projects\\Proba.All\\Sorkapoc.Msf", levels), 0);
  // The single maker's database: its mark in segment 2 of the root; group 2, type 5 with
  // codes 3 and 4, which without nominal data carry no maker byte.
  ASSERT_EQ(DataBaseSetSegmens(40, 0, 1, 2), 0);
  const std::string mark = "Weidmüller 1.00"_cp.c_str();
  ASSERT_EQ(DataBaseSegmensWrite(40, 0, 1, 2, mark.c_str(), static_cast<int>(mark.size()) + 1), 0);
  ListWrite(40, 0, 1, ListEntry(2, "Sorkapcsok"), 1);
  ListWrite(40, 1, 2, ListEntry(5, "WDU 2.5"), 1);
  ListWrite(40, 2, 5, std::string("Terminal_KOD_V9.10", 19) + ListEntry(3, "1020000000") + ListEntry(4, "1020100000"),
            2);
  ASSERT_EQ(DataBaseUnitClose(40), 0);

  auto next = Export<decltype(&GetTerminalFromProject)>("GetTerminalFromProject");
  auto close = Export<decltype(&GetTerminalManufacturerFrom_V910_Close)>("GetTerminalManufacturerFrom_V910_Close");
  ASSERT_TRUE(next && close);
  std::vector<std::pair<int32_t, int32_t>> seen;
  int32_t type = -1, code = -1, newType = 0, newCode = 0;
  while (seen.size() < 4 && next(&type, &code, &newType, &newCode, 0)) seen.emplace_back(type, code);
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{5, 3}, {5, 4}}));
  close();
  DataBaseStop();
}

TEST_F(VolmarkTest, AProjectWithoutItsOldTerminalDatabaseLogsOnceAndFindsNothingUntilTheClose) {
  Start();
  auto lookup = Export<decltype(&GetTerminalManufacturerFrom_V910)>("GetTerminalManufacturerFrom_V910");
  auto next = Export<decltype(&GetTerminalFromProject)>("GetTerminalFromProject");
  auto close = Export<decltype(&GetTerminalManufacturerFrom_V910_Close)>("GetTerminalManufacturerFrom_V910_Close");
  ASSERT_TRUE(lookup && next && close);
  const size_t before = ReadFile("TarvoWin32/Volmark/Config/System.Map").size();
  for (int k = 0; k < 3; ++k) {
    int32_t type = 5, code = 7;
    char typeName[kTerminalNameSize] = "WDU 2.5", codeText[kTerminalNameSize] = "102000";
    ManufacturerReference out{};
    EXPECT_EQ(lookup(&type, &code, typeName, codeText, &out, 3), 0);
    EXPECT_EQ(type, 0);
    int32_t t = -1, c = -1, nt = 0, nc = 0;
    EXPECT_EQ(next(&t, &c, &nt, &nc, 1), 0);
  }
  const std::string log = ReadFile("TarvoWin32/Volmark/Config/System.Map").substr(before);
  size_t entries = 0;
  for (size_t at = log.find("[0001]"); at != std::string::npos; at = log.find("[0001]", at + 1)) ++entries;
  EXPECT_EQ(entries, 1u);
  close();
}

}  // namespace
