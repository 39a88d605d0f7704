// The device catalogue table of the refresh over a small catalogue written here: the
// table built from the catalogue's lists, a TERONIS type and its nominal entries added
// to both, and a nominal text taken by other data found again under its "|n" mark.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "frame/name_lists.h"
#include "frame/worker.h"
#include "frame/monoline_frame.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "teronis/teronis_catalogue.h"
#include "teronis/teronis_data.h"
#include "teronis/teronis_identify.h"

using namespace modulekit;

namespace {

using cp1250::FromUtf8;
constexpr char kNameTag[] = "NameList_V10.0";
const int32_t kCode = TeronisDeviceCode(3, 0);  // current transformer, 120 kV

class TeronisCatalogueTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    const int16_t levels[5] = {4, 16, 500, 400, 1000};
    Catalogues().requestKind = kCatalogueApparatus;
    ASSERT_EQ(MsfDataBaseCreate(kCatalogueUnit, "C:\\Data\\", "Keszulek", levels,
                                "AparatDataBase for TarvoCAD VOLMARK V9.3"),
              0);
    Element(0, 1, "Készülékek", 3);
    Names(0, 1, 2, "Berendezések");
    Element(0, 2, "Berendezések", 1);
    Names(0, 2, 10, "Mérőváltók");
    Element(1, 10, "Mérőváltók", 2);
    Names(1, 10, static_cast<int16_t>(kCode), "Áramváltó 120 kV");
    Element(2, kCode, "Áramváltó 120 kV", 5);
    WorkerKeepRunningSet(1);
    table_ = std::make_unique<DeviceCatalogueTable>();
    CatalogueTable() = table_.get();
    ASSERT_EQ(CatalogueListsTake(), 1);
    TeronisImportRecordReset();
  }
  void TearDown() override {
    CatalogueListsFree();
    CatalogueTable() = nullptr;
    DataBaseUnitClose(kCatalogueUnit);
    SegbaseTest::TearDown();
  }
  static void Element(int level, int element, const char* name, int segments) {
    ASSERT_EQ(DataBaseSetSegmens(kCatalogueUnit, level, element, segments), 0);
    ASSERT_EQ(DataBaseNameWrite(kCatalogueUnit, level, element, FromUtf8(name).c_str()), 0);
  }
  static void Names(int level, int element, int16_t child, const char* name) {
    std::vector<uint8_t> block(sizeof kNameTag + sizeof(NameListEntry));
    NameListEntry entry{child, ""};
    std::strcpy(entry.name, FromUtf8(name).c_str());
    std::memcpy(block.data() + sizeof kNameTag, &entry, sizeof entry);
    ASSERT_GE(DataNameListKI_Version(kCatalogueUnit, level, sizeof entry, block.data(), element, 1, kNameTag,
                                     sizeof kNameTag),
              0);
  }
  static void Nameplate(const char* rated, const char* primary, const char* secondary, const char* weight) {
    std::memset(&NameplateData(), 0, sizeof(NameplateDataBlock));
    std::strcpy(NameplateData().slot[0], rated);
    std::strcpy(NameplateData().slot[1], primary);
    std::strcpy(NameplateData().slot[2], secondary);
    std::strcpy(NameplateData().slot[28], weight);
    TeronisDataValuesFill(0);
  }

  std::unique_ptr<DeviceCatalogueTable> table_;
};

TEST_F(TeronisCatalogueTest, ATypeAndItsNominalEntriesAreAddedToTheCatalogueAndTheTable) {
  DeviceCatalogueTableBuild(kCatalogueUnit, table_.get());
  ASSERT_EQ(table_->count, 1) << "the subgroup without types";
  EXPECT_EQ(table_->row[0].subgroupElement, kCode);
  EXPECT_EQ(cp1250::ToUtf8(table_->row[0].groupName), "Mérőváltók");

  const std::string type = FromUtf8("ÁTV123");
  Nameplate("120", "600", "1", "85");
  EXPECT_EQ(CatalogueTypeFind(type.c_str(), 3, 0), 0);
  ASSERT_EQ(CatalogueTypeAdd(type.c_str(), 3, 0), 1);
  const int16_t typeElement = TeronisImportRecord().typeNumber;
  EXPECT_GT(typeElement, 0);
  EXPECT_EQ(TeronisImportRecord().deviceCode, kCode);
  ASSERT_EQ(NominalListEntryAdd(FromUtf8("Mérőgyár").c_str()), 1);
  const int16_t first = TeronisImportRecord().nominalNumber;
  EXPECT_GT(first, 0);
  EXPECT_EQ(table_->count, 1) << "the subgroup's row took the type";

  // Other data under another text: a second row of the same type.
  Nameplate("120", "300", "1", "80");
  ASSERT_EQ(CatalogueNominalFind(), 0);
  ASSERT_EQ(NominalListEntryAdd(""), 1);
  EXPECT_EQ(table_->count, 2);

  // What was added reads back from the catalogue as the table had it.
  auto rebuilt = std::make_unique<DeviceCatalogueTable>();
  DeviceCatalogueTableBuild(kCatalogueUnit, rebuilt.get());
  ASSERT_EQ(rebuilt->count, 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rebuilt->row[i].typeElement, typeElement);
    EXPECT_EQ(std::string(rebuilt->row[i].typeName), type);
    EXPECT_EQ(rebuilt->row[i].dataCode, table_->row[i].dataCode);
    EXPECT_STREQ(rebuilt->row[i].nominalText, table_->row[i].nominalText);
    EXPECT_STREQ(rebuilt->row[i].data[28], table_->row[i].data[28]);
  }
  EXPECT_STREQ(rebuilt->row[0].nominalText, "120\t600\t1");
  EXPECT_STREQ(rebuilt->row[1].data[1], "300");
  char name[64] = "";
  DataBaseNameRead(kCatalogueUnit, 0, 1, name, sizeof name);
  EXPECT_STREQ(name, "AparatDataBase for TarvoCAD VOLMARK V9.3");

  // The first data again: found, with its nominal number.
  CatalogueTable() = rebuilt.get();
  Nameplate("120", "600", "1", "85");
  ASSERT_EQ(CatalogueTypeFind(type.c_str(), 3, 0), 1);
  ASSERT_EQ(CatalogueNominalFind(), 1);
  EXPECT_EQ(TeronisImportRecord().nominalNumber, first);

  // The first text with other data: the last value marked "|1" and looked for again.
  Nameplate("120", "600", "1", "90");
  EXPECT_EQ(CatalogueNominalFind(), 0);
  EXPECT_STREQ(TeronisImportRecord().dataText, "120\t600\t1|1");
}

// A nameplate value longer than the catalogue keeps (a long remark, say) finds its
// nominal entry again on the next refresh instead of adding one more every time.
TEST_F(TeronisCatalogueTest, ALongNameplateValueFindsItsNominalEntryOnTheNextRefresh) {
  DeviceCatalogueTableBuild(kCatalogueUnit, table_.get());
  const std::string type = FromUtf8("ÁTV123");
  ASSERT_EQ(CatalogueTypeAdd(type.c_str(), 3, 0), 1);
  for (const size_t length : {size_t{63}, size_t{64}, size_t{71}}) {
    SCOPED_TRACE(length);
    Nameplate("120", "600", "1", "85");
    const std::string remark(length, static_cast<char>('a' + length % 26));
    std::strcpy(NameplateData().slot[31], remark.c_str());
    ASSERT_EQ(CatalogueNominalFind(), 0);
    ASSERT_EQ(NominalListEntryAdd(""), 1);
    const int16_t added = TeronisImportRecord().nominalNumber;
    EXPECT_EQ(CatalogueNominalFind(), 1) << "in the same refresh";
    auto rebuilt = std::make_unique<DeviceCatalogueTable>();
    DeviceCatalogueTableBuild(kCatalogueUnit, rebuilt.get());
    CatalogueTable() = rebuilt.get();
    TeronisImportRecord().nominalNumber = -1;
    EXPECT_EQ(CatalogueNominalFind(), 1) << "in the next refresh";
    EXPECT_EQ(TeronisImportRecord().nominalNumber, added);
    EXPECT_EQ(std::strlen(rebuilt->row[rebuilt->count - 1].data[31]), std::min<size_t>(length, 63));
    CatalogueTable() = table_.get();
  }
}

// The data values start as the module's "none" caption, whatever the string table says.
TEST_F(TeronisCatalogueTest, TheImportRecordStartsWithTheModulesNoneCaption) {
  std::strcpy(SingleLineModule().defaultTexts[0], FromUtf8("Semmi...").c_str());
  TeronisImportRecordReset();
  for (const auto& value : TeronisImportRecord().dataValue) EXPECT_EQ(cp1250::ToUtf8(value), "Semmi...");
  SingleLineModule().defaultTexts[0][0] = 0;
}

}  // namespace
