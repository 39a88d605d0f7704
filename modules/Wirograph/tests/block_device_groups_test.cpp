// The raster points, devices and free symbols of a logical block file: the device table
// filled from the record fields is written byte for byte as the golden file that
// fixtures/make_block_files.py writes, and read back into the same fields; the reader's
// options and ranges; the save preparation of the block planes; a block whose symbol
// has no frame is refused.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "blockfiles/block_data_groups.h"
#include "blockfiles/block_device_groups.h"
#include "blocks/block_devices.h"
#include "blocks/block_symbols.h"
#include "blocks/block_work.h"
#include "blocks/logical_block_file.h"
#include "boxes/box_model.h"
#include "cp1250.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "symbols/symbol_graphics.h"

using namespace modulekit;
using namespace modulelib;

using namespace circuit;

namespace {

std::vector<uint8_t> Golden(const char* name) {
  std::ifstream in(std::string(TARVO_TEST_FIXTURES) + "/blocks/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

template <size_t N>
void Put(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  std::strncpy(field, text, N - 1);
}

NominalTextBlock& Display(uint8_t (&block)[88]) { return *reinterpret_cast<NominalTextBlock*>(block); }

class BlockDeviceGroupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BlockPlanesAllocate(BlockWork().planes));
    ClearBlockPlanes();
    BlockRecordsFree();
    FreeBlockDeviceTables();
    Places() = PlaceStore{};
    FieldRecords().busWires = BusWireRecord{};
    FieldRecords().terminalTypes = TerminalTypesRecord{};
    FieldRecords().wireTypes = WireTypeList{};
    FieldUnit().currentField = 1;
    FieldUnit().unit = -1;
    BlockWork().function = 1;
    BlockWork().partName = 1;
  }
  void TearDown() override {
    FreeBlockDeviceTables();
    BlockWorkFree();
    BlockRecordsFree();
  }
  static BlockWorkState& W() { return BlockWork(); }

  // The XML part of a block file read into a block of four columns and three rows.
  static int32_t ReadSmallBlockXml(const std::string& xml) {
    W().lastColumnIndex = 3, W().lastRowIndex = 2;
    return ReadBlockXmlData("", reinterpret_cast<const uint8_t*>(xml.data()), xml.size(), 3, 2);
  }

  // The block of devices.Lbk through the table's fields.
  static void DevicesBlock() {
    W().lastColumnIndex = 3, W().lastRowIndex = 2;
    W().planes.At(1, 1, 1) = raster::kCellOccupied | raster::kCellSymbolOrigin;
    W().planes.At(3, 1, 1) = 1 << 22;
    ASSERT_EQ(AllocBlockDeviceTables(), 0);
    BlockDeviceTables& t = *BlockDevices();
    const int32_t points[3][5] = {{0, 0, 9, 1, 0}, {2, 0, 9, 1, 0}, {1, 1, 9, 1, 1}};
    for (const auto& p : points) {
      BlockSymbolPosition& e = t.positions[t.positionCount++];
      e.column = p[0], e.row = p[1], e.device = p[2], e.index = p[3], e.kind = p[4];
    }
    BlockDeviceEntry& d = t.devices[t.deviceCount++];
    d.deviceId = 9;
    ApparatusRecord& r = d.stored;
    r.typeNumber = 5, r.secondNumber = 3;
    r.symbolCount = 1, r.terminalCount = 2, r.tableAStart = 1, r.tableBStart = 2;
    r.cablable = 1, r.terminalDevice = 1, r.oppositeSide = 1, r.mainTableFlag = 1, r.kindBits = 3;
    Put(r.letterCode, "K");
    std::memcpy(r.manufacturer, "ABB", 3);
    Put(r.typeText, "Relé 24V"_cp);
    Put(r.nominal, "24V\t?\t5A");
    Put(r.comment, "Segédrelé"_cp);
    r.groupType[0] = 6, r.tableA[0] = 1, r.groupRepresentation[0] = 5;
    Put(r.groupName[0], "KA");
    Put(r.groupTypeText[0], "Érintkező"_cp);
    r.extraNumber[0] = 77;
    r.extraValue[0] = 2.5;
    ApparatusSymbolRecord& s = d.storedSymbols.symbol[0];
    s.designationMark = 3;
    s.terminalTextCount = 2;
    Put(s.terminalLabel[1], "Vezérlés"_cp);
    s.labelBits = 5;
    NominalTextBlock& part = Display(s.nominalText);
    part.flags = 3, part.position = 4, part.vertical = 90;
    Put(part.text, "Tekercs");
    TerminalPlacementRecord& box = d.terminals.placement[0];
    box.height = 15, box.width = 20, box.designationBits = 2, box.secondLabelBits = 1;
    d.terminals.point[0].placement = 1, d.terminals.point[0].x = -1, d.terminals.point[0].y = 5;
    d.terminals.point[1].placement = 1, d.terminals.point[1].x = 32000;
    Put(d.terminals.point[1].secondLabel, "Táp"_cp);
  }
};

TEST_F(BlockDeviceGroupsTest, DevicesAreWrittenAsTheGoldenFileAndReadBackIntoTheirFields) {
  DevicesBlock();
  const std::vector<uint8_t> file = Golden("devices.Lbk");
  ASSERT_FALSE(file.empty());
  ASSERT_EQ(BlockFileBytes(), file);
  FreeBlockDeviceTables();
  ASSERT_EQ(BlockFileBytesRead(file.data(), file.size(), nullptr), 0);
  const BlockDeviceTables* t = BlockDevices();
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->positionCount, 3);
  EXPECT_EQ(t->positions[1].column, 2);
  EXPECT_EQ(t->positions[1].device, 9);
  EXPECT_EQ(t->positions[2].kind, 1) << "the box point";
  ASSERT_EQ(t->deviceCount, 1);
  const BlockDeviceEntry& d = t->devices[0];
  EXPECT_EQ(d.deviceId, 9);
  const ApparatusRecord& r = d.stored;
  EXPECT_EQ(r.typeNumber, 5);
  EXPECT_EQ(r.secondNumber, 3);
  EXPECT_STREQ(r.letterCode, "K");
  EXPECT_STREQ(r.designation, "K-?");
  EXPECT_STREQ(reinterpret_cast<const char*>(r.manufacturer), "ABB");
  EXPECT_STREQ(r.typeText, "Relé 24V"_cp);
  EXPECT_STREQ(r.nominal, "24V") << "a part beginning with '?' ends the nominal text";
  EXPECT_STREQ(r.comment, "Segédrelé"_cp);
  EXPECT_EQ(r.cablable, 1);
  EXPECT_EQ(r.terminalDevice, 1);
  EXPECT_EQ(r.oppositeSide, 1);
  EXPECT_EQ(r.mainTableFlag, 1);
  EXPECT_EQ(r.kindBits, 3);
  EXPECT_EQ(r.groupType[0], 6);
  EXPECT_EQ(r.tableA[0], 1);
  EXPECT_EQ(r.groupRepresentation[0], 5);
  EXPECT_STREQ(r.groupName[0], "KA");
  EXPECT_STREQ(r.groupTypeText[0], "Érintkező"_cp);
  EXPECT_EQ(r.extraNumber[0], 77);
  EXPECT_DOUBLE_EQ(r.extraValue[0], 2.5);
  EXPECT_EQ(r.symbolCount, 1) << "the highest placed symbol";
  EXPECT_EQ(r.terminalCount, 2) << "the highest terminal of a box";
  const ApparatusSymbolRecord& s = d.storedSymbols.symbol[0];
  EXPECT_EQ(s.placed, 2);
  EXPECT_EQ(s.designationMark, 3);
  EXPECT_STREQ(s.terminalLabel[1], "Vezérlés"_cp);
  EXPECT_EQ(s.labelBits, 5);
  const NominalTextBlock& part = *reinterpret_cast<const NominalTextBlock*>(s.nominalText);
  EXPECT_EQ(part.flags, 3);
  EXPECT_EQ(part.position, 4);
  EXPECT_FLOAT_EQ(part.vertical, 90);
  EXPECT_STREQ(part.text, "Tekercs");
  const TerminalPlacementRecord& box = d.terminals.placement[0];
  EXPECT_EQ(box.state, 2);
  EXPECT_EQ(box.height, 15);
  EXPECT_EQ(box.width, 20);
  EXPECT_EQ(box.designationBits, 2);
  EXPECT_EQ(box.secondLabelBits, 1);
  EXPECT_EQ(d.terminals.point[0].x, -1);
  EXPECT_EQ(d.terminals.point[0].y, 5);
  EXPECT_EQ(d.terminals.point[1].x, 32000);
  EXPECT_EQ(d.terminals.point[1].placement, 1);
  EXPECT_STREQ(d.terminals.point[1].secondLabel, "Táp"_cp);
  EXPECT_EQ(d.record.typeNumber, 5) << "the paste's working copy starts as read";
  EXPECT_EQ(W().planes.At(3, 1, 1), 1 << 22) << "the box cell as the file gives it";
}

// A block file that ends inside a group is read up to its cut: what the group held
// before the cut stays, an element the cut runs into is left out.
TEST_F(BlockDeviceGroupsTest, AFileCutInsideAGroupIsReadUpToItsCut) {
  struct Case {
    const char* what;
    const char* fixture;
    const char* cutAfter;  // the file ends right after the first of these
    int32_t points, devices, places;
  };
  const Case cases[] = {
      {"in the raster points", "devices.Lbk", "P=\"1\"/>\r\n\t<Point X=\"2\" Y=\"0\" D=\"9\" P=\"1\"/>", 2, 0, 0},
      {"after a device", "devices.Lbk", "</Physical>", 3, 1, 0},
      {"inside a device", "devices.Lbk", "</Device>", 3, 0, 0},
      {"after a place", "records.Lbk", "</Place>", 0, 0, 1},
  };
  for (const Case& c : cases) {
    FreeBlockDeviceTables();
    BlockRecordsFree();
    std::vector<uint8_t> file = Golden(c.fixture);
    const std::string text(file.begin(), file.end());
    const size_t cut = text.find(c.cutAfter);
    ASSERT_NE(cut, std::string::npos) << c.what;
    file.resize(cut + std::strlen(c.cutAfter));
    ASSERT_EQ(BlockFileBytesRead(file.data(), file.size(), nullptr), 0) << c.what;
    const BlockDeviceTables* t = BlockDevices();
    EXPECT_EQ(t ? t->positionCount : 0, c.points) << c.what;
    EXPECT_EQ(t ? t->deviceCount : 0, c.devices) << c.what;
    EXPECT_EQ(BlockRedirect().placeCount, c.places) << c.what;
  }
  EXPECT_STREQ(BlockRedirect().places[0].name, "+A1");
}

// A part shown by its name alone keeps its text size and angle in the file: "PartSet"
// goes with every part display setting, not only with the shown flag.
TEST_F(BlockDeviceGroupsTest, APartWithOnlyANameKeepsItsPartSet) {
  DevicesBlock();
  Display(BlockDevices()->devices[0].storedSymbols.symbol[0].nominalText).flags = 0;
  const std::vector<uint8_t> file = BlockFileBytes();
  const std::string text(file.begin(), file.end());
  EXPECT_NE(text.find("<PartSet K=\"4\" D=\"y\"/>\r\n\t\t\t<PartName>Tekercs</PartName>"), std::string::npos);
}

// A block saved before its box cells kept the box bit: the box's origin carries no content
// at all, and the box record's width and height give the bit back to the box's cells.
TEST_F(BlockDeviceGroupsTest, ABoxSavedWithoutItsBoxBitIsReadAsABox) {
  DevicesBlock();
  W().planes.At(3, 1, 1) = 0;
  W().planes.At(1, 2, 1) = raster::kCellOccupied;
  W().planes.At(1, 3, 0) = raster::kCellOccupied;
  W().planes.At(1, 0, 1) = raster::kCellOccupied;  // left of the box: not one of its cells
  const std::vector<uint8_t> file = BlockFileBytes();
  FreeBlockDeviceTables();
  ClearBlockPlanes();
  ASSERT_EQ(BlockFileBytesRead(file.data(), file.size(), nullptr), 0);
  EXPECT_EQ(W().planes.At(3, 1, 1), 1 << 22);
  EXPECT_EQ(W().planes.At(3, 2, 1), 1 << 22);
  EXPECT_EQ(W().planes.At(3, 3, 0), 1 << 22);
  EXPECT_EQ(W().planes.At(3, 0, 1), 0);
  EXPECT_EQ(W().planes.At(3, 2, 0), 0) << "a free cell inside the box's frame stays free";
}

// The box got back from its record covers the cells a box placement of that width and
// height writes, border columns and rows included, and not one cell more: a box 20 wide
// and three rows (15) high at (1, 4) stands on columns 1-5 and rows 1-4, so its occupied
// neighbours in column 6 and rows 0 and 5 stay what they were.
TEST_F(BlockDeviceGroupsTest, TheBoxGotBackCoversTheCellsOfItsWidthAndHeight) {
  constexpr int32_t kBoxBit = 1 << 22, kBoxOutline = 0x800000;
  W().lastColumnIndex = 7, W().lastRowIndex = 5;
  Apparatus() = ApparatusStore{};
  BoxWorkGeometrySet(1, 4, 20, 3);
  const BoxCells cells = BoxWorkCells();
  {
    const BlockPlanesInPlace inPlace(W().planes);
    RasterBoxWrite(9, 1, 1, cells.left, cells.bottom, cells.right, cells.top);
  }
  // Saved before the box bit was kept: every box cell lost element, part and box bit.
  std::vector<std::pair<int32_t, int32_t>> boxCells;
  for (int32_t r = 0; r <= 5; ++r)
    for (int32_t c = 0; c <= 7; ++c) {
      int32_t& content = W().planes.At(3, c, r);
      if (content & kBoxBit) boxCells.emplace_back(c, r);
      content &= kBoxOutline;
      if (!(W().planes.At(1, c, r) & raster::kCellOccupied)) W().planes.At(1, c, r) = raster::kCellOccupied;
    }
  ASSERT_EQ(boxCells.size(), 20u) << "five columns of four rows";
  ASSERT_EQ(AllocBlockDeviceTables(), 0);
  BlockDeviceTables& t = *BlockDevices();
  BlockSymbolPosition& p = t.positions[t.positionCount++];
  p.column = 1, p.row = 4, p.device = 9, p.index = 1, p.kind = 1;
  BlockDeviceEntry& d = t.devices[t.deviceCount++];
  d.deviceId = 9;
  d.terminals.placement[0].width = 20;
  d.terminals.placement[0].height = 15;
  BlockBoxCellsRestore(W().planes, 7, 5);
  std::vector<std::pair<int32_t, int32_t>> restored;
  for (int32_t r = 0; r <= 5; ++r)
    for (int32_t c = 0; c <= 7; ++c)
      if (W().planes.At(3, c, r) & kBoxBit) restored.emplace_back(c, r);
  EXPECT_EQ(restored, boxCells);
}

TEST_F(BlockDeviceGroupsTest, WithTheOptionsOffFunctionsAndPartNamesAreReadPast) {
  DevicesBlock();
  const std::vector<uint8_t> file = Golden("devices.Lbk");
  FreeBlockDeviceTables();
  W().function = 0;
  W().partName = 0;
  ASSERT_EQ(BlockFileBytesRead(file.data(), file.size(), nullptr), 0);
  const BlockDeviceEntry& d = BlockDevices()->devices[0];
  const ApparatusSymbolRecord& s = d.storedSymbols.symbol[0];
  const NominalTextBlock& part = *reinterpret_cast<const NominalTextBlock*>(s.nominalText);
  EXPECT_STREQ(s.terminalLabel[1], "");
  EXPECT_EQ(s.labelBits, 0);
  EXPECT_STREQ(part.text, "");
  EXPECT_EQ(part.flags, 0);
  EXPECT_STREQ(d.terminals.point[1].secondLabel, "");
  EXPECT_EQ(d.terminals.placement[0].secondLabelBits, 0);
  EXPECT_STREQ(d.stored.typeText, "Relé 24V"_cp) << "the rest is read as ever";
}

TEST_F(BlockDeviceGroupsTest, ReaderKeepsItsRangesAndDropsWhatHasNoPlace) {
  const std::string xml =
      "<Raster><Point X=\"9\" Y=\"1\" D=\"5000\" P=\"1\"/><Point/></Raster>"
      "<Devices><Physical><Data I=\"4\" S=\"2\" B=\"2\"/>"
      "<Material P=\"12\" T=\"5\" Q=\"1.0\"/>"
      "<Symbol P=\"1\"/>"
      "<Part P=\"1\"><PartSet T=\"y\" N=\"y\" K=\"30\"/></Part>"
      "<Box P=\"2\" H=\"400\" W=\"1\"><Value B=\"600\" D=\"7\"/></Box>"
      "</Physical></Devices>";
  ASSERT_EQ(ReadSmallBlockXml(xml), 0);
  const BlockDeviceTables& t = *BlockDevices();
  ASSERT_EQ(t.positionCount, 2) << "a point without attributes counts too";
  EXPECT_EQ(t.positions[0].column, 3) << "clamped to the block";
  EXPECT_EQ(t.positions[0].device, 4090);
  ASSERT_EQ(t.deviceCount, 1);
  const BlockDeviceEntry& d = t.devices[0];
  for (int i = 0; i < 12; ++i) EXPECT_EQ(d.stored.extraNumber[i], 0) << "a thirteenth material is not stored";
  EXPECT_EQ(d.stored.symbolCount, 2);
  const NominalTextBlock& part = *reinterpret_cast<const NominalTextBlock*>(d.storedSymbols.symbol[1].nominalText);
  EXPECT_EQ(part.flags, 0) << "without V the type and value bits stay clear";
  EXPECT_EQ(part.position, 24);
  EXPECT_EQ(d.terminals.placement[2].height, 15);
  EXPECT_EQ(d.terminals.placement[2].width, 15);
  EXPECT_EQ(d.terminals.point[509].placement, 3) << "the terminal index clamped into the 510";
}

// Inside a sub-device only its own tags and the flagged ones count: a stray "Name" does
// not rename the device and a stray "Part" does not leave the sub-device, whose nominal
// text is still joined at its end. A function slot beyond the sixteen is held to the last.
TEST_F(BlockDeviceGroupsTest, StrayTagsInASubDeviceAreReadPast) {
  const std::string xml =
      "<Devices><Physical><Data I=\"4\" S=\"1\"/><Name>Fo</Name>"
      "<Device P=\"0\"><Data T=\"3\" S=\"1\"/><Name>Idegen</Name>"
      "<Part P=\"2\"><PartName>Resz</PartName></Part><Nominal N=\"1\">24V</Nominal></Device>"
      "<Symbol P=\"0\"/>"
      "<Part P=\"0\"><Function N=\"20\">Utolso</Function><Function>Nincs</Function></Part>"
      "</Physical></Devices>";
  ASSERT_EQ(ReadSmallBlockXml(xml), 0);
  ASSERT_EQ(BlockDevices()->deviceCount, 1);
  const BlockDeviceEntry& d = BlockDevices()->devices[0];
  EXPECT_STREQ(d.stored.comment, "Fo");
  EXPECT_STREQ(d.stored.groupNominal[0], "24V");
  EXPECT_STREQ(d.storedSymbols.symbol[0].terminalLabel[15], "Utolso");
  EXPECT_STREQ(d.storedSymbols.symbol[0].terminalLabel[0], "") << "a function without its slot is read past";
}

// A device whose sub-device is not closed ends at its own end tag, the sub-device with
// it: the next device is read as a device of its own.
TEST_F(BlockDeviceGroupsTest, ADeviceEndingInsideASubDeviceEndsTheSubDeviceToo) {
  const std::string xml =
      "<Devices><Physical><Data I=\"4\"/><Device P=\"0\"><Data T=\"3\"/></Physical>"
      "<Physical><Data I=\"5\" T=\"7\"/><Sign>Q</Sign></Physical></Devices>";
  ASSERT_EQ(ReadSmallBlockXml(xml), 0);
  ASSERT_EQ(BlockDevices()->deviceCount, 2);
  const BlockDeviceEntry& first = BlockDevices()->devices[0];
  EXPECT_EQ(first.deviceId, 4);
  EXPECT_EQ(first.stored.groupType[0], 3);
  const BlockDeviceEntry& second = BlockDevices()->devices[1];
  EXPECT_EQ(second.deviceId, 5);
  EXPECT_EQ(second.stored.typeNumber, 7);
  EXPECT_STREQ(second.stored.letterCode, "Q");
  EXPECT_STREQ(second.stored.groupName[0], "") << "the sign is the device's, not a sub-device's";
}

TEST_F(BlockDeviceGroupsTest, FramesOfTheSymbolsAreReadAndASymbolWithoutOneRefusesTheBlock) {
  const std::string xml =
      "<Symbols><Symbol N=\"12\"><Name>Rele</Name><Frame N=\"3\" C=\"2\"><Name>Keret</Name>"
      "<Data R=\"1\" Xa=\"-5\" Ya=\"-90\" Xf=\"5\" Yf=\"10\"><Value N=\"1\" X=\"4\" Y=\"-3\"/>"
      "<Value N=\"2\" X=\"1\" Y=\"1\"/></Data></Frame></Symbol></Symbols>";
  ASSERT_EQ(ReadSmallBlockXml(xml), 0);
  const BlockSymbolRecord& s = BlockSymbolTable()[11];
  EXPECT_EQ(s.used, 1);
  EXPECT_STREQ(s.name, "Rele");
  EXPECT_STREQ(s.dataName, "Keret");
  EXPECT_EQ(s.dataPresence, 3);
  EXPECT_EQ(s.data.terminalCount, 2);
  EXPECT_EQ(s.variant[1], 1);
  EXPECT_FLOAT_EQ(s.data.y1[1], -80) << "clamped";
  EXPECT_FLOAT_EQ(s.data.terminal[1].point[1][0], 4);
  EXPECT_FLOAT_EQ(s.data.terminal[2].point[1][0], 0) << "beyond the point count";
  EXPECT_EQ(BlockSymbolWithoutFrame(), 0);

  // The same block with a symbol that names no frame.
  std::vector<uint8_t> file = Golden("cells.Lbk");
  const std::string unframed = "<Symbols><Symbol N=\"7\"><Name>X</Name></Symbol></Symbols>";
  file.insert(file.end(), unframed.begin(), unframed.end());
  EXPECT_EQ(BlockFileBytesRead(file.data(), file.size(), nullptr), 3);
  EXPECT_EQ(BlockDevices(), nullptr) << "nothing of the block stays";
  EXPECT_EQ(W().kindWord, 0);
  EXPECT_EQ(W().lastColumnIndex, 0);
}

// Box 1 of device 7 (four columns by three rows, its origin at the lower left) stands in
// the saved block as box cells without element and part, its outline kept; its raster
// point tells whose it is.
TEST_F(BlockDeviceGroupsTest, SavePreparationKeepsTheBoxBitOnEveryCellOfABox) {
  W().lastColumnIndex = 4, W().lastRowIndex = 2;
  constexpr int32_t kOutline = 0x800000;
  for (int32_t c = 0; c <= 3; ++c)
    for (int32_t r = 0; r <= 2; ++r) {
      const bool border = c == 0 || c == 3 || r == 0 || r == 2;
      W().planes.At(1, c, r) = raster::kCellOccupied | (c == 0 && r == 2 ? raster::kCellSymbolOrigin : 0);
      W().planes.At(3, c, r) = (7 << 9) | (1 << 1) | (1 << 22) | (border ? kOutline : 0);
    }
  PrepareBlockForSave();
  for (int32_t c = 0; c <= 3; ++c)
    for (int32_t r = 0; r <= 2; ++r) {
      const bool border = c == 0 || c == 3 || r == 0 || r == 2;
      EXPECT_EQ(W().planes.At(3, c, r), (1 << 22) | (border ? kOutline : 0)) << c << "," << r;
    }
  const BlockDeviceTables* t = BlockDevices();
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->positionCount, 1);
  EXPECT_EQ(t->positions[0].column, 0);
  EXPECT_EQ(t->positions[0].row, 2);
  EXPECT_EQ(t->positions[0].device, 7);
  EXPECT_EQ(t->positions[0].index, 1);
  EXPECT_EQ(t->positions[0].kind, 1);
}

TEST_F(BlockDeviceGroupsTest, SavePreparationDropsWhatStaysBehindAndCollectsTheRasterPoints) {
  W().lastColumnIndex = 5, W().lastRowIndex = 1;
  auto origin = [](int32_t c, int32_t r, int32_t content) {
    W().planes.At(1, c, r) = raster::kCellOccupied | raster::kCellSymbolOrigin | 0x40000;
    W().planes.At(3, c, r) = content;
  };
  origin(0, 0, (252 << 1) | (5 << 9));  // a mounting-place mark of field 130 with a reference
  W().planes.At(4, 0, 0) = (2 << 25) | 0x4 | (0x15 << 9) | 0x1000000;
  W().planes.At(2, 0, 0) = static_cast<int32_t>(0x80000000u) | 0x10000 | 0x1234;
  origin(1, 0, (251 << 1) | (3 << 9));  // dropped
  W().planes.At(4, 1, 0) = 0x55;
  origin(2, 0, (253 << 1) | (3 << 9));
  W().planes.At(2, 2, 0) = 0x7FFFFFFF;
  origin(3, 0, 40 << 9);                // a free symbol
  origin(4, 0, (2 << 1) | (8 << 9));    // a device symbol whose record cannot be read
  W().planes.At(1, 5, 1) = raster::kCellStopMark;  // a terminal cell
  W().planes.At(3, 5, 1) = 0x3FFFF;
  PrepareBlockForSave();
  EXPECT_EQ(static_cast<uint32_t>(W().planes.At(2, 0, 0)), 0x80010034u) << "links cut to their low byte, field and reference";
  EXPECT_EQ(static_cast<uint32_t>(W().planes.At(4, 0, 0)), (2u << 25) | 0x4u | (0x15u << 9));
  EXPECT_EQ(W().planes.At(1, 1, 0), 0) << "a dropped cell keeps nothing of its flags";
  EXPECT_EQ(W().planes.At(3, 1, 0), 0);
  EXPECT_EQ(W().planes.At(4, 1, 0), 0);
  EXPECT_EQ(W().planes.At(3, 2, 0), 253 << 1);
  EXPECT_EQ(W().planes.At(2, 2, 0), 0x4001FFFF);
  EXPECT_EQ(W().planes.At(3, 4, 0), (2 << 1) | (8 << 9)) << "a device that cannot be read stays as it stands";
  EXPECT_EQ(W().planes.At(3, 5, 1), 0x3FFFF & ~(0x1 | 0x2 | 0x3FF00));
  const BlockDeviceTables* t = BlockDevices();
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->positionCount, 1);
  EXPECT_EQ(t->positions[0].column, 3);
  EXPECT_EQ(t->positions[0].device, 40);
  EXPECT_EQ(t->positions[0].index, 0);
  EXPECT_EQ(t->deviceCount, 0);
  PrepareBlockForSave();
  EXPECT_EQ(BlockDevices()->positionCount, 1) << "a second save starts from an empty list";
}

}  // namespace
