// The terminals of V9.10 projects: matching to the makers' databases, the lookups, the
// stepping through a maker's codes, and a project without its old database.
#include <gtest/gtest.h>

#include <cstring>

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
