// The logical block file against the golden files that fixtures/make_block_files.py
// writes from the format's layout: the same blocks built from the records' fields are
// written byte for byte and read back with their field records; the older 6.00 files
// are read; damaged and hostile files are refused with nothing half-taken.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "blockfiles/block_data_groups.h"
#include "blockfiles/block_file_sections.h"
#include "blockfiles/block_stores.h"
#include "blocks/block_work.h"
#include "blocks/logical_block_file.h"
#include "cp1250.h"
#include "frame/circuit_module.h"
#include "frame/xml_file.h"
#include "iec/cross_links.h"
#include "le_bytes.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"

using namespace modulekit;
using namespace modulelib;

using namespace circuit;

namespace {

std::vector<uint8_t> Golden(const char* name) {
  std::ifstream in(std::string(TARVO_TEST_FIXTURES) + "/blocks/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class BlockFileFormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BlockPlanesAllocate(BlockWork().planes));
    ClearBlockPlanes();
    BlockWork().kindWord = 0;
    BlockRecordsFree();
    Places() = PlaceStore{};
    FieldRecords().busWires = BusWireRecord{};
    FieldRecords().terminalTypes = TerminalTypesRecord{};
    FieldRecords().wireTypes = WireTypeList{};
    FieldUnit().currentField = 1;
  }
  void TearDown() override {
    BlockWorkFree();
    BlockRecordsFree();
    Places() = PlaceStore{};
  }
  static BlockWorkState& W() { return BlockWork(); }

  // The blocks of the generator, through the planes' and records' fields.
  static void CellsBlock() {
    ClearBlockPlanes();
    W().lastColumnIndex = 2, W().lastRowIndex = 1;
    W().planes.At(1, 0, 0) = raster::kCellOccupied | raster::kCellSymbolOrigin;
    W().planes.At(3, 0, 0) = (12 << 9) | (1 << 1);
    W().planes.At(2, 1, 0) = raster::kLinkRight;
    W().planes.At(1, 2, 1) = raster::kCellStopMark;
    W().planes.At(4, 2, 1) = 0x81;
    W().planes.At(5, 2, 1) = 77;
    W().planes.At(5, 0, 0) = 55;
    W().planes.At(1, 1, 1) = raster::kCellStopMark;
    W().planes.At(5, 1, 1) = 0x300;
  }
  static void RecordsBlock() {
    ClearBlockPlanes();
    W().lastColumnIndex = 3, W().lastRowIndex = 2;
    W().planes.At(1, 0, 0) = 2 << 2;
    W().planes.At(2, 1, 0) = raster::kLinkRunOn | raster::kLinkRight | ((4 + 1) << 8);
    W().planes.At(1, 2, 1) = raster::kCellStopMark;
    W().planes.At(3, 2, 1) = (3 + 2) << 3;
    W().planes.At(5, 2, 1) = 0x107;
    PlaceStore& places = Places();
    places.count = 2;
    places.records.assign(3, PlaceRecord{});
    for (int i = 0; i < 2; ++i) {
      PlaceRecord& p = places.records[static_cast<size_t>(i)];
      for (int j = 0; j < kPlaceRails; ++j) {
        PlaceRailDefaultName(p.railName[j], j);
        std::snprintf(p.stripName[j], sizeof p.stripName[j], "X%i", j + 1);
      }
      p.order = i + 1;
    }
    PlaceRecord& a = places.records[0];
    std::strcpy(a.name, "+A1");
    std::strcpy(a.description, "Vezérlőszekrény"_cp);
    a.kind = 2, a.planned = 1, a.field = 1;
    std::strcpy(a.railName[0], "Sín 1"_cp);
    std::strcpy(a.stripName[1], "X9");
    a.railValue[2] = 5;
    PlaceRecord& b = places.records[1];
    std::strcpy(b.name, "+B2");
    std::strcpy(b.description, kUnnamedPlace);
    b.field = 3;
    std::strcpy(ProjectFieldNames().designation[2], "=M3");
    BlockRedirect().basePlace = 1, BlockRedirect().baseRail = 1;
    BusWireRecord& r = FieldRecords().busWires;
    r.groupOrder[1] = 1;
    std::strcpy(r.groupName[1], "Táp"_cp);
    r.groupOptions[1] = 3;
    r.groupLine[1] = LineAttrib{2, 4, 1};
    r.order[4] = 1, r.group[4] = 2;
    std::strcpy(r.name[4], "L1");
    std::strcpy(r.text[4], "Fázis"_cp);
    TerminalTypesRecord& t = FieldRecords().terminalTypes;
    t.typeNumber[3] = 1, t.secondNumber[3] = 2, t.catalogueId1[3] = 15;
    std::strcpy(t.manufacturer[3], "Phoenix");
    const StyleRecord symbol{1, 2, {1, 3, 1}, {5.0, 5.0}};
    std::memcpy(t.block1[3], &symbol, sizeof symbol);
  }
};

TEST_F(BlockFileFormatTest, CellsAreWrittenAsTheGoldenFileAndReadBack) {
  CellsBlock();
  ASSERT_EQ(BlockFileBytes(), Golden("cells.Lbk"));
  const std::vector<uint8_t> file = Golden("cells.Lbk");
  ClearBlockPlanes();
  int32_t old = -1;
  ASSERT_EQ(BlockFileBytesRead(file.data(), file.size(), &old), 0);
  EXPECT_EQ(old, 0);
  EXPECT_EQ(W().lastColumnIndex, 2);
  EXPECT_EQ(W().lastRowIndex, 1);
  EXPECT_EQ(W().kindWord, kBlockLogicalDataMark);
  EXPECT_EQ(W().planes.At(3, 0, 0), (12 << 9) | (1 << 1));
  EXPECT_EQ(W().planes.At(2, 1, 0), raster::kLinkRight);
  EXPECT_EQ(W().planes.At(4, 2, 1), 0x81);
  EXPECT_EQ(W().planes.At(5, 2, 1), 77);
  EXPECT_EQ(W().planes.At(5, 0, 0), 0) << "no terminal cell";
  EXPECT_EQ(W().planes.At(5, 1, 1), 0) << "a label with a zero low byte";
}

TEST_F(BlockFileFormatTest, PlanesWithoutCellsHaveNoSectionAndKeepWhatTheyHeld) {
  ClearBlockPlanes();
  W().lastColumnIndex = 1, W().lastRowIndex = 1;
  W().planes.At(1, 1, 1) = raster::kCellOccupied;
  const std::vector<uint8_t> bytes = BlockFileBytes();
  std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("<LOG_Halo>"), std::string::npos);
  for (const char* tag : {"<LOG_Leir>", "<LOG_Kieg>", "<LOG_Wire>", "<LOG_Term>"})
    EXPECT_EQ(text.find(tag), std::string::npos) << tag;
  W().planes.At(3, 0, 0) = 99;
  ASSERT_EQ(BlockFileBytesRead(bytes.data(), bytes.size(), nullptr), 0);
  EXPECT_EQ(W().planes.At(3, 0, 0), 99);
}

TEST_F(BlockFileFormatTest, FieldRecordsAreWrittenAsTheGoldenFileAndReadBackWithTheirTargets) {
  RecordsBlock();
  const std::vector<uint8_t> file = Golden("records.Lbk");
  ASSERT_EQ(BlockFileBytes(), file);
  BlockRecordsFree();
  ASSERT_EQ(BlockFileBytesRead(file.data(), file.size(), nullptr), 0);
  const BlockRedirectState& b = BlockRedirect();
  ASSERT_EQ(b.placeCount, 2);
  EXPECT_STREQ(b.places[0].name, "+A1");
  EXPECT_STREQ(b.places[0].description, "Vezérlőszekrény"_cp);
  EXPECT_EQ(b.places[0].kind, 2);
  EXPECT_STREQ(b.places[0].railName[0], "Sín 1"_cp);
  EXPECT_STREQ(b.places[0].railName[1], "./B") << "an unnamed rail keeps its default name";
  EXPECT_STREQ(b.places[0].stripName[1], "X9");
  EXPECT_EQ(b.places[0].railValue[2], 5);
  EXPECT_EQ(b.framingPlaceSet, 1);
  EXPECT_EQ(b.framingPlace, 1);
  EXPECT_EQ(b.framingRail, 1);
  EXPECT_STREQ(b.places[1].description, kUnnamedPlace) << "the unnamed place gets its name again";
  EXPECT_EQ(b.places[1].planned, 0);
  EXPECT_EQ(b.places[1].field, 3) << "found by the field's name";
  EXPECT_EQ(b.placeMatch[0], 1);
  EXPECT_EQ(b.placeMatch[1], 2);
  ASSERT_EQ(b.busGroupCount, 1);
  EXPECT_STREQ(b.busWires->groupName[0], "Táp"_cp);
  EXPECT_EQ(b.busWires->groupOptions[0], 3);
  EXPECT_EQ(b.busWires->groupLine[0].color, 4);
  EXPECT_EQ(b.busGroupTarget[0], 2);
  ASSERT_EQ(b.busWireCount, 1);
  EXPECT_STREQ(b.busWires->name[0], "L1");
  EXPECT_STREQ(b.busWires->text[0], "Fázis"_cp);
  EXPECT_EQ(b.busWireGroup[0], 2);
  EXPECT_EQ(b.busWireMatch[0], 5);
  ASSERT_EQ(b.terminalTypeCount, 1);
  EXPECT_EQ(b.terminalTypes->typeNumber[0], 4);
  EXPECT_EQ(b.terminalTypes->secondNumber[0], 2);
  EXPECT_EQ(b.terminalTypes->catalogueId1[0], 15);
  EXPECT_EQ(b.terminalTypes->catalogueId2[0], -1) << "absent: the reader's default";
  EXPECT_STREQ(b.terminalTypes->name[0], "Nincs tipusa");
  EXPECT_STREQ(b.terminalTypes->manufacturer[0], "Phoenix");
  StyleRecord symbol;
  std::memcpy(&symbol, b.terminalTypes->block1[0], sizeof symbol);
  EXPECT_EQ(symbol.kind, 1);
  EXPECT_EQ(symbol.values[1], 3);
}

TEST_F(BlockFileFormatTest, RecordsTheBlockDoesNotUseStayOut) {
  RecordsBlock();
  FieldRecords().busWires.order[4] = 0;  // the bus wire is not in use
  FieldRecords().terminalTypes.typeNumber[3] = 0;
  std::strcpy(FieldRecords().terminalTypes.manufacturer[2], "\xC9rt");
  const std::vector<uint8_t> bytes = BlockFileBytes();
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text.find("<BusWires>"), std::string::npos);
  EXPECT_EQ(text.find("<BusGroups>"), std::string::npos);
  EXPECT_EQ(text.find("<Terminals>"), std::string::npos);
  EXPECT_NE(text.find("<Places>"), std::string::npos);
}

TEST_F(BlockFileFormatTest, WireTypesTravelWithTheirStyles) {
  WireTypeList& list = FieldRecords().wireTypes;
  list.count = 3;
  WireTypeEntry& e = list.entry[2];
  e.number = 1, e.flag = 2;
  std::strcpy(e.name, "Vezérlő"_cp);
  std::strcpy(e.crossText, "1,5");
  const LineAttrib line{3, 5, 0};
  std::memcpy(e.lineAttribute, &line, sizeof line);
  TextAttrib text{};
  text.color = 4, text.bold = 1, text.width = 30, text.height = 3.5, text.angle = 90;
  std::memcpy(reinterpret_cast<uint8_t*>(&e) + 93, &text, sizeof text);
  std::strcpy(list.entry[1].name, "Egyéb"_cp);
  list.entry[1].number = 2;
  uint8_t used[128] = {};
  used[2] = 1;
  std::string xml;
  ASSERT_EQ(WriteBlockXmlData("", W().planes, 0, 0, used, xml), 0);
  EXPECT_NE(xml.find("<Wire I=\"3\" M=\"2\">"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("Egyéb"_cp), std::string::npos) << "a type no drawn wire has";
  // The block is read into a project whose same type stands elsewhere.
  std::swap(list.entry[2], list.entry[0]);
  ASSERT_EQ(ReadBlockXmlData("", reinterpret_cast<const uint8_t*>(xml.data()), xml.size()), 0);
  const BlockRedirectState& b = BlockRedirect();
  ASSERT_EQ(b.wireTypeCount, 1);
  EXPECT_EQ(b.wireTypeMatch[0], 1);
  const WireTypeEntry& read = b.wireTypes[0];
  EXPECT_EQ(read.number, 3);
  EXPECT_STREQ(read.crossText, "1,5");
  LineAttrib readLine;
  std::memcpy(&readLine, read.lineAttribute, sizeof readLine);
  EXPECT_EQ(readLine.lineType, 3);
  EXPECT_EQ(readLine.color, 5);
  TextAttrib readText;
  std::memcpy(&readText, reinterpret_cast<const uint8_t*>(&read) + 93, sizeof readText);
  EXPECT_EQ(readText.color, 4);
  EXPECT_EQ(readText.bold, 1);
  EXPECT_DOUBLE_EQ(readText.angle, 90);
  EXPECT_DOUBLE_EQ(readText.width, 2.5) << "a width beyond 20 reads as the default";
  EXPECT_DOUBLE_EQ(readText.height, 3.5);
}

TEST_F(BlockFileFormatTest, OldFileIsReadUpToItsCutLabelRows) {
  const std::vector<uint8_t> file = Golden("old.Lbk");
  W().planes.At(5, 0, 1) = 123;
  int32_t old = 0;
  ASSERT_EQ(BlockFileBytesRead(file.data(), file.size(), &old), 0);
  EXPECT_EQ(old, 1);
  EXPECT_EQ(W().lastColumnIndex, 2);
  EXPECT_EQ(W().lastRowIndex, 1);
  EXPECT_EQ(W().kindWord, kBlockLogicalDataMark);
  EXPECT_EQ(W().planes.At(3, 0, 0), (7 << 9) | (2 << 1));
  EXPECT_EQ(W().planes.At(2, 1, 1), 1);
  EXPECT_EQ(W().planes.At(4, 2, 0), 0x40);
  EXPECT_EQ(W().planes.At(5, 2, 0), 9);
  EXPECT_EQ(W().planes.At(5, 0, 1), 123) << "the cut row is not read";
}

TEST_F(BlockFileFormatTest, UnknownTagIsPassedOver) {
  CellsBlock();
  std::vector<uint8_t> bytes = BlockFileBytes();
  const std::string tag = "<LOG_Xtra>";
  const auto at = bytes.end() - static_cast<long>(kBlockTagBytes);
  bytes.insert(at, tag.begin(), tag.end());
  ClearBlockPlanes();
  ASSERT_EQ(BlockFileBytesRead(bytes.data(), bytes.size(), nullptr), 0);
  EXPECT_EQ(W().planes.At(5, 2, 1), 77);
}

TEST_F(BlockFileFormatTest, DamagedAndHostileFilesAreRefused) {
  CellsBlock();
  const std::vector<uint8_t> good = BlockFileBytes();
  const size_t sizeAt = 30 + kBlockTagBytes;
  const size_t linksAt = std::string(good.begin(), good.end()).find("<LOG_Kieg>") + kBlockTagBytes;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int32_t result;
  };
  std::vector<Case> cases;
  cases.push_back({"shorter than the signature", std::vector<uint8_t>(good.begin(), good.begin() + 29), 1});
  auto sig = good;
  sig[29] = '!';
  cases.push_back({"signature without its zero byte", sig, 1});
  cases.push_back({"cut in a dense plane", std::vector<uint8_t>(good.begin(), good.begin() + 60), 2});
  auto wide = good;
  wide[sizeAt] = 80;
  cases.push_back({"extent beyond the page's columns", wide, 2});
  auto high = good;
  high[sizeAt + 1] = 50;
  cases.push_back({"extent beyond the page's rows", high, 2});
  auto count = good;
  le::PutU16(count.data() + linksAt, 0xFFFF);
  cases.push_back({"sparse count beyond the file", count, 2});
  auto cell = good;
  cell[linksAt + 2] = 80;
  cases.push_back({"sparse cell outside the page", cell, 2});
  auto row = good;
  row[linksAt + 3] = 200;
  cases.push_back({"sparse row outside the page", row, 2});
  std::vector<uint8_t> old(kBlockFileHeaderOld, kBlockFileHeaderOld + kBlockFileHeaderBytes);
  old.resize(old.size() + 8);
  le::PutU32(old.data() + 30, 200);
  le::PutU32(old.data() + 34, 3);
  cases.push_back({"older file beyond the page", old, 2});
  auto oldCut = old;
  le::PutU32(oldCut.data() + 30, 2);
  cases.push_back({"older file cut in its planes", oldCut, 2});
  for (const Case& c : cases) {
    CellsBlock();
    W().kindWord = 7;
    EXPECT_EQ(BlockFileBytesRead(c.bytes.data(), c.bytes.size(), nullptr), c.result) << c.what;
    if (c.result == 1) {
      EXPECT_EQ(W().planes.At(3, 0, 0), (12 << 9) | (1 << 1)) << c.what << ": the block is not touched";
      EXPECT_EQ(W().kindWord, 7) << c.what;
    } else {
      EXPECT_EQ(W().planes.At(3, 0, 0), 0) << c.what << ": nothing half-taken";
      EXPECT_EQ(W().lastColumnIndex, 0) << c.what;
      EXPECT_EQ(W().kindWord, 0) << c.what;
      EXPECT_EQ(BlockRedirect().places, nullptr) << c.what << ": no block records left for a paste";
      EXPECT_EQ(BlockRedirect().placeCount, 0) << c.what;
    }
    EXPECT_EQ(xml::XmlOpenCount(), 0) << c.what;
  }
}

TEST_F(BlockFileFormatTest, XmlOddsAreTolerated) {
  // Unknown elements, out-of-range values, indices beyond the records and texts longer
  // than their fields.
  const std::string xml =
      "\r\n<Unknown a=\"1\"/><Places><Place I=\"999\" P=\"y\"><Indent>+ABCDEFGHIJKLMNOPQRSTUVWXYZ</Indent>"
      "<Panel P=\"77\">far</Panel><Terminal P=\"1\">9000</Terminal><Other/></Place></Places>"
      "<Terminals><Terminal F=\"9\" T=\"-5\"></Terminal></Terminals>";
  ASSERT_EQ(ReadBlockXmlData("", reinterpret_cast<const uint8_t*>(xml.data()), xml.size()), 0);
  const BlockRedirectState& b = BlockRedirect();
  ASSERT_EQ(b.placeCount, 1);
  EXPECT_EQ(b.places[0].valueA, 255);
  EXPECT_EQ(b.places[0].kind, 4);
  EXPECT_EQ(std::strlen(b.places[0].name), 16u);
  EXPECT_EQ(b.places[0].railValue[1], 0) << "beyond 8975";
  ASSERT_EQ(b.terminalTypeCount, 1);
  EXPECT_EQ(b.terminalTypes->secondNumber[0], 6);
  EXPECT_EQ(b.terminalTypes->catalogueId1[0], 1);
}

TEST_F(BlockFileFormatTest, TransferStoreStartsWithoutTheRecordsOfAnEarlierBlock) {
  RecordsBlock();
  const std::vector<uint8_t> file = Golden("records.Lbk");
  ASSERT_EQ(BlockFileBytesRead(file.data(), file.size(), nullptr), 0);
  ASSERT_EQ(BlockRedirect().placeCount, 2);
  ASSERT_EQ(AllocBlockTransferStore(), 0);
  EXPECT_EQ(BlockRedirect().placeCount, 0);
  EXPECT_EQ(BlockRedirect().places, nullptr);
  EXPECT_EQ(BlockRedirect().busWireCount, 0);
  EXPECT_TRUE(W().planes.Ready());
  EXPECT_TRUE(W().recordsLocked);
}

// A pasted block's field records wait for the next block read; the module's end gives
// back those of the last one, so that nothing of them outlives the module's library.
TEST_F(BlockFileFormatTest, TheRecordsOfTheLastPastedBlockGoWithTheModulesEnd) {
  RecordsBlock();
  const std::vector<uint8_t> file = Golden("records.Lbk");
  for (int paste = 0; paste < 2; ++paste) {
    ASSERT_EQ(BlockFileBytesRead(file.data(), file.size(), nullptr), 0);
    ASSERT_NE(BlockRedirect().places, nullptr);
    ASSERT_NE(BlockRedirect().busWires, nullptr);
    ASSERT_NE(BlockRedirect().terminalTypes, nullptr);
  }
  CircuitModuleRelease();
  const BlockRedirectState& b = BlockRedirect();
  EXPECT_EQ(b.places, nullptr);
  EXPECT_EQ(b.busWires, nullptr);
  EXPECT_EQ(b.terminalTypes, nullptr);
  EXPECT_EQ(b.wireTypes, nullptr);
  EXPECT_EQ(b.placeCount, 0);
}

// The cross links the module loaded go with its end: the next module's link marks and
// tool tips never show them.
TEST_F(BlockFileFormatTest, TheModulesEndEmptiesTheLinkList) {
  ModuleLinkList& links = LinkList();
  links.links.resize(2);
  links.loaded = true;
  CircuitModuleRelease();
  EXPECT_TRUE(LinkList().links.empty());
  EXPECT_FALSE(LinkList().loaded);
}

TEST_F(BlockFileFormatTest, SnapshotsReportSuccessWithOneAndGiveTheFieldBack) {
  EXPECT_EQ(AllocRotationSnapshot(), 1);
  EXPECT_TRUE(RotationSnapshot().Ready());
  RotationSnapshotRelease();
  EXPECT_FALSE(RotationSnapshot().Ready());
  RecordsBlock();
  ASSERT_EQ(SaveFieldRecordPointers(), 1);
  std::strcpy(FieldRecords().busWires.name[4], "L9");
  Places().count = 0;
  FieldRecordPointersRestore();
  EXPECT_STREQ(FieldRecords().busWires.name[4], "L1");
  EXPECT_EQ(Places().count, 2);
}

}  // namespace
