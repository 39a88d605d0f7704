// The rows of the cable marks over a project of two fields: a core mark bound to a cable
// of the field's cable file (its reference with the field's number base and a core
// number above 63, a fixed length, the core count row with its button), an unbound mark
// with the field warnings of a field with and without mounting places, a field cable
// mark found or not found in the field connection cable file, and the summary row of a
// mark met on a traced wire.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "attribute_list_fixture.h"
#include "cable_list_fixture.h"
#include "cables/cable_data.h"
#include "raster/base/module_texts.h"
#include "logical/logical_page.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "wirograph_resources.h"

using namespace modulekit;

namespace {

class CableMarkRows : public CableListFixture {
 protected:
  void SetUp() override {
    CableListFixture::SetUp();
    resources_ = std::make_unique<WirographResources>(drive_);
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
    CurrentProjectSettings().currentField = 1;
    CurrentProjectSettings().optionBits = 0;
    char* settings = reinterpret_cast<char*>(&CurrentProjectSettings());
    std::strcpy(settings + 822, "W");
    std::strcpy(settings + 826, "x?");
    std::strcpy(ProjectFieldNames().designation[2], "C3");
    Write({{1, 1, 3, "W7", 4, 3, 1}});
  }
  void TearDown() override {
    logical::LogicalPageFree();
    std::memset(ProjectFieldNames().designation[2], 0, 17);
    char* settings = reinterpret_cast<char*>(&CurrentProjectSettings());
    std::memset(settings + 822, 0, 8);
    ToolCableShown() = ToolCableMark{};
    resources_.reset();
    CableListFixture::TearDown();
  }
  // A mark of part code 252 (core) or 251 (field cable) bound to cable `cable`.
  static void Mark(int32_t column, int32_t row, int32_t part, int32_t cable, int32_t core, int32_t letter,
                   uint32_t markBits, int32_t field, int32_t otherField = 0) {
    *logical::LogicalWordRef(1, column, row) = 1;
    *logical::LogicalWordRef(3, column, row) = (otherField << 9) | (part << 1);
    *logical::LogicalWordRef(2, column, row) = core >= 64 ? 0x10000 : 0;
    *logical::LogicalWordRef(4, column, row) = static_cast<int32_t>(
        markBits | (static_cast<uint32_t>(letter) << 3) | (static_cast<uint32_t>(core & 63) << 9) |
        (static_cast<uint32_t>(cable) << 15) | (static_cast<uint32_t>(field) << 25));
  }
  static const ListRow* Find(const std::vector<ListRow>& rows, const std::string& label) {
    for (const ListRow& row : rows)
      if (row.label() == label) return &row;
    return nullptr;
  }
  std::unique_ptr<WirographResources> resources_;
  AttributeList list_;
};

TEST_F(CableMarkRows, ABoundCoreMarkDescribesItsCable) {
  // A fixed length in force.
  CableFileRead(1);
  ASSERT_EQ(CableRecordRead(0, 2), 2);
  Cables().record.lengthSource = 1;
  Cables().record.measuredLength = 7.5;
  ASSERT_EQ(CableRecordWrite(0, 2), 2);
  ASSERT_EQ(CableFileCreate(), 2);

  Mark(10, 10, 252, 1, 70, 3, 2u, 1);
  EXPECT_EQ(*logical::LogicalWordRef(4, 10, 10) >> 9 & 63, 6) << "core 70 keeps 6 in its own bits";
  FillCableCoreAttributeList(list_.list(), list_.record(), 10, 10);
  const std::vector<ListRow> rows = list_.Rows();
  ASSERT_GE(rows.size(), 10u);
  EXPECT_EQ(rows[0].value(), "W7");
  EXPECT_EQ(rows[0].data, 0x1000u);
  EXPECT_EQ(rows[1].label(), E(423));
  EXPECT_EQ(rows[1].value(), "100/70 (C)") << "number base 100, cable 1, upper-case letter 3";
  EXPECT_EQ(rows[1].data, 0x2002u) << "no core names: the rule below the reference";
  const ListRow* length = Find(rows, E(416));
  ASSERT_TRUE(length);
  EXPECT_EQ(length->value(), "7.50 m [" + E(426) + "!]");
  EXPECT_EQ(length->data, 0xe000u);
  const ListRow* field = Find(rows, E(425));
  ASSERT_TRUE(field);
  EXPECT_EQ(field->data, 0x4000u) << "the current field, a number base above 1";
  const ListRow* base = Find(rows, E(421));
  ASSERT_TRUE(base);
  EXPECT_EQ(base->value(), "100.");
  ASSERT_TRUE(Find(rows, E(422)));
  EXPECT_EQ(Find(rows, E(422))->value(), "1.");
  EXPECT_EQ(rows.back().label(), E(432));
  EXPECT_EQ(rows.back().value(), "4. " + E(431) + "=3.");
  EXPECT_EQ(rows.back().data, 0x10010001u);
  EXPECT_EQ(ToolCableShown().CurrentCoreNumber, 70);
  EXPECT_EQ(ToolCableShown().CurrentCableIndex, 1);
  EXPECT_EQ(list_.record()->rowCount, static_cast<int32_t>(rows.size()));

  // With core names the core's name follows the reference.
  CurrentProjectSettings().optionBits = 4;
  AttributeList named;
  FillCableCoreAttributeList(named.list(), named.record(), 10, 10);
  const std::vector<ListRow> withNames = named.Rows();
  EXPECT_EQ(withNames[1].data, 0x2000u);
  EXPECT_EQ(withNames[2].label(), E(504) + ":");
  EXPECT_EQ(withNames[2].data, 0x2002u);
}

TEST_F(CableMarkRows, AMarkOfAFieldWithoutCableFileMakesNoFile) {
  Mark(12, 12, 252, 1, 1, 1, 0, 3);
  FillCableCoreAttributeList(list_.list(), list_.record(), 12, 12);
  EXPECT_FALSE(list_.Rows().empty());
  EXPECT_EQ(list_.Rows()[0].value(), "=A1")
      << "no cable of another file is shown: the project's default cable, in the field of the file held";
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("Proj/P.All/MEZO__1/Kabelok.3")));
  Mark(14, 12, 251, 1, 1, 1, 0, 3, 1);
  AttributeList fieldCable;
  FillCableAttributeList(fieldCable.list(), fieldCable.record(), 14, 12);
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("Proj/P.All/MEZO__1/Kabelok.3")));
}

TEST_F(CableMarkRows, AnUnboundMarkWarnsOfAFieldWithoutPlaces) {
  struct Case {
    int32_t field;
    uint32_t data;
    bool warned;
  } cases[] = {{1, 0x4000, false}, {2, 0xe000, false}, {3, 0xd000, true}};
  int32_t column = 5;
  for (const Case& c : cases) {
    Mark(column, 20, 252, 0, 0, 0, 0, c.field);
    AttributeList list;
    FillCableCoreAttributeList(list.list(), list.record(), column, 20);
    const std::vector<ListRow> rows = list.Rows();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].value(), "W/x? (?)") << "the unbound designation and the placeholder core";
    EXPECT_EQ(rows[0].data, 0x1002u);
    EXPECT_EQ(rows[6].label(), E(425));
    EXPECT_EQ(rows[6].data, c.data) << c.field;
    const std::string warning = " -" + E(119) + "!";
    const std::string& value = rows[6].value();
    EXPECT_EQ(value.size() > warning.size() && value.compare(value.size() - warning.size(), warning.size(), warning) == 0,
              c.warned)
        << value;
    column += 2;
  }
}

TEST_F(CableMarkRows, AFieldCableCountsItsCoresInTheFieldConnectionCableFile) {
  Mark(30, 5, 251, 1, 2, 1, 0, 1, 1);
  FillCableAttributeList(list_.list(), list_.record(), 30, 5);
  std::vector<ListRow> rows = list_.Rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].label(), E(433));
  EXPECT_EQ(rows.back().value(), raster::CircuitTextGet(raster::kTextNo)) << "no field connection cable file";
  EXPECT_EQ(rows.back().data, 0x1001u);

  // The file lists the cable under (0, 0, 1) with three cores, two of them with a page.
  std::ifstream in(std::string(TARVO_TEST_FIXTURES) + "/field_connect/v100.000", std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  bytes[47 + 4] = 0;
  bytes[47 + 5] = 0;
  bytes[47 + 6] = 1;
  std::ofstream(drive_.Linux("Proj/P.All/MEZO__1/Kabelok.000"), std::ios::binary) << bytes;
  AttributeList found;
  FillCableAttributeList(found.list(), found.record(), 30, 5);
  rows = found.Rows();
  EXPECT_EQ(rows[1].value(), "W7") << "the cable read from the file of its own field";
  EXPECT_EQ(rows[2].value(), "100/2 (-)") << "no letter in the cable index";
  EXPECT_EQ(rows.back().value(), "3. " + E(431) + "=2.");
  EXPECT_EQ(rows.back().data, 0x10010001u);
}

TEST_F(CableMarkRows, AnOpticalCableGetsItsFibreAndConnectorRows) {
  struct Case {
    uint8_t flags;
    std::vector<std::string> labels;
    std::vector<uint32_t> data;
  } cases[] = {
      {0, {}, {}},
      {1, {E(1594) + ":", GraphicText(353), E(1579) + ":", E(1581) + ":"}, {0xc001, 0, 0, 0x2}},
      {2, {E(1599) + ":", E(412) + " -" + E(1601), E(413) + " -" + E(1601)}, {0xc001, 0, 0x2}},
      {2 | 8, {E(1599) + ":", E(412) + " -" + E(1601), E(413) + " -" + E(1601), E(1600) + ":"},
       {0xc001, 0, 0, 0xc002}},
  };
  for (const Case& c : cases) {
    Cables().record.flags = c.flags;
    AttributeList list;
    AddOpticalCableRows(list.list(), list.record(), 0);
    const std::vector<ListRow> rows = list.Rows();
    ASSERT_EQ(rows.size(), c.labels.size()) << int(c.flags);
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].label(), c.labels[i]) << int(c.flags) << " " << i;
      EXPECT_EQ(rows[i].data, c.data[i]) << int(c.flags) << " " << i;
    }
  }
  Cables().record.flags = 0;
}

TEST_F(CableMarkRows, TheSummaryRowOfAMarkOnATracedWire) {
  struct Case {
    int32_t part, cable, core, letter;
    uint32_t bits;
    int32_t field, other, fieldCable;
    std::string label, value;
    uint32_t data;
  } cases[] = {
      {252, 1, 3, 2, 2u, 1, 0, 0, E(347) + ":", "100/3 (B)", 0},
      {252, 1, 3, 2, 0u, 1, 0, 0, E(347) + ":", "100/3 (b)", 0},
      {252, 0, 3, 2, 2u, 1, 0, 0, E(347) + ":", "B/3", 0x1000},
      {252, 0, 0, 0, 0u, 1, 0, 0, E(347) + ":", "W/x?", 0x1000},
      {252, 2, 5, 1, 2u, 2, 0, 0, E(347) + ":", "==B2 201/5 (A)", 0},
      {251, 1, 3, 2, 2u, 1, 3, 1, E(407), "[ =C3 ] -> 100/3 (B)", 0x2000},
  };
  int32_t column = 40;
  for (const Case& c : cases) {
    Mark(column, 30, c.part, c.cable, c.core, c.letter, c.bits, c.field, c.other);
    AttributeList list;
    AddCableCoreSummaryRow(list.list(), list.record(), column, 30, c.fieldCable);
    const std::vector<ListRow> rows = list.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].label(), c.label) << c.value;
    EXPECT_EQ(rows[0].value(), c.value);
    EXPECT_EQ(rows[0].data, c.data) << c.value;
    column += 2;
  }
}

}  // namespace
