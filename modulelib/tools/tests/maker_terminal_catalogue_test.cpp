// The installation's maker terminal catalogue: the shipped file holds exactly what the
// generator writes; its head is the maker's qualified terminal database; every list of
// its trees and every function list names items that the trees hold, with their names;
// every item carries its data record and a picture; the screw terminal of the sample's
// field stands where the central catalogue puts it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "central_catalogue.h"
#include "frame/name_lists.h"
#include "maker_terminal_catalogue.h"
#include "qualified_db.h"
#include "terminal_v910_exports.h"
#include "unit_contents.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;
using Blob = std::vector<uint8_t>;

constexpr int kUnit = 22;
constexpr char kCodeTag[] = "Terminal_KOD_V9.10";

Blob Segment(int level, int element, int segment) {
  Blob bytes(200000);
  int length = 0;
  if (DataBaseSegmensRead(kUnit, level, element, segment, bytes.data(), static_cast<int>(bytes.size()), &length) != 0)
    return {};
  bytes.resize(static_cast<size_t>(length > 0 ? length : 0));
  return bytes;
}

std::vector<TerminalListEntry> List(int level, int element, bool codes) {
  const int tag = codes ? static_cast<int>(sizeof kCodeTag) : 0;
  Blob buffer(static_cast<size_t>(tag) + 257 * sizeof(TerminalListEntry));
  int count = 0;
  const int read = codes ? DataNameListBE_Version(kUnit, level, static_cast<int>(buffer.size()), sizeof(TerminalListEntry),
                                                  73, buffer.data(), element, &count, kCodeTag, tag)
                         : DataNameListBE(kUnit, level, static_cast<int>(buffer.size()), sizeof(TerminalListEntry), 256,
                                          buffer.data(), element, &count);
  std::vector<TerminalListEntry> entries(static_cast<size_t>(read == 0 && count > 0 ? count : 0));
  if (!entries.empty()) std::memcpy(entries.data(), buffer.data() + tag, entries.size() * sizeof(TerminalListEntry));
  return entries;
}

template <class T>
T At(const Blob& bytes, size_t at) {
  T value{};
  if (at + sizeof value <= bytes.size()) std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}
std::string TextAt(const Blob& bytes, size_t at, size_t size) {
  if (at + size > bytes.size()) return "";
  return std::string(reinterpret_cast<const char*>(bytes.data()) + at, strnlen(reinterpret_cast<const char*>(bytes.data()) + at, size));
}

// An item of a tree with the names and elements of its three levels.
struct Known {
  int group, type;
  std::string groupName, typeName, name;
  bool accessory;
};

class MakerTerminalCatalogueTest : public SegbaseTest {
 protected:
  void OpenShipped() { ASSERT_EQ(DataBaseUnitOpen(kUnit, Windows(shipped_).c_str(), 0), 0); }
  // Walks both trees of the open catalogue: every item by its element, every type with
  // the group it names.
  void Trees() {
    for (int root : {1, 2})
      for (const TerminalListEntry& g : List(0, root, false))
        for (const TerminalListEntry& t : List(1, g.element, false)) {
          const Blob group = Segment(2, t.element, 2);
          EXPECT_EQ(At<int16_t>(group, 0), g.element) << t.name;
          types_[t.element] = root == 2;
          for (const TerminalListEntry& i : List(2, t.element, true))
            items_[i.element] = {g.element, t.element, g.name, t.name, i.name, root == 2};
        }
  }
  const fs::path shipped_ = fs::path(DATA_SHIPPED) / kMakerTerminalFile;
  std::map<int, Known> items_;
  std::map<int, bool> types_;  // true: an accessory type
};

TEST_F(MakerTerminalCatalogueTest, TheShippedFileIsWhatTheGeneratorWritesAndItsHeadNamesTheMaker) {
  ASSERT_EQ(MakerTerminalCatalogueWrite(20, "C:\\Data\\"), 0);
  EXPECT_EQ(UnitContents(20, Linux(kMakerTerminalFile)), UnitContents(21, shipped_));
  EXPECT_NE(MakerTerminalCatalogueWrite(20, "C:\\Data\\"), 0) << "an existing file is not written over";

  // What the shell checks of a qualified terminal database, and the maker's mark the
  // terminal catalogue takes its manufacturer number from.
  OpenShipped();
  char name[65] = {};
  ASSERT_EQ(DataBaseNameRead(kUnit, 0, 1, name, 64), 0);
  EXPECT_STREQ(name, "SwichPointDataBase for TarvoCAD VOLMARK V9.1");
  int count = 0;
  int lengths[64] = {};
  ASSERT_EQ(DataBaseGetSegmens(kUnit, 0, 1, &count, lengths, 64), 0);
  EXPECT_GE(count, QUALIFIED_HEAD_SEGMENTS);
  const Blob certification = Segment(0, 1, 6);
  EXPECT_EQ(std::string(certification.begin(), certification.end()),
            std::string(QUALIFIED_CERTIFICATION, QUALIFIED_CERTIFICATION_SIZE));
  Blob sheet = Segment(0, 1, 8);
  ASSERT_EQ(sheet.size(), static_cast<size_t>(QUALIFIED_DATA_SHEET_SIZE));
  ConvertString(reinterpret_cast<char*>(sheet.data() + QDS_IDENTIFICATION), QUALIFIED_NAME_SIZE, -1);
  EXPECT_STREQ(reinterpret_cast<const char*>(sheet.data() + QDS_IDENTIFICATION), kMakerTerminalDatabase);
  EXPECT_EQ(GetTerminalManufacturerNumber(kUnit, nullptr), 1);
  DataBaseUnitClose(kUnit);
}

TEST_F(MakerTerminalCatalogueTest, EveryItemCarriesItsRecordAndAPictureAndEveryAccessoryFitsTerminalsOfTheTree) {
  OpenShipped();
  Trees();
  std::set<std::string> terminals, typeNames;
  for (const auto& [element, item] : items_) {
    if (!item.accessory) terminals.insert(item.name);
    typeNames.insert(item.typeName);
  }
  for (const char* kind : {"WDU 2.5", "WDU 4", "WDU 10", "WDU 16", "WDK 2.5", "WSI 6", "WPE 4", "WAP", "WEW", "WQV",
                           "DEK", "TS", "TW"})
    EXPECT_TRUE(typeNames.count(kind)) << kind;
  for (const auto& [element, item] : items_) {
    int count = 0;
    int lengths[8] = {};
    ASSERT_EQ(DataBaseGetSegmens(kUnit, 3, element, &count, lengths, 8), 0) << item.name;
    EXPECT_GE(count, 6) << item.name;
    char material[16] = {};
    std::memcpy(material, Segment(3, element, 1).data(), std::min<size_t>(15, Segment(3, element, 1).size()));
    EXPECT_EQ(std::string(material).rfind("SK-", 0), 0u) << item.name;
    const Blob record = Segment(3, element, 4);
    ASSERT_EQ(record.size(), item.accessory ? 415u : 427u) << item.name;
    EXPECT_FALSE(TextAt(record, item.accessory ? 287 : 299, 128).empty()) << "its description: " << item.name;
    if (item.accessory) {
      // Its width and height, which a strip row picked from the browser takes.
      if (item.typeName != "WQV") {
        EXPECT_GT(At<double>(record, 72), 0.0) << item.name;
        EXPECT_GT(At<double>(record, 80), 0.0) << item.name;
      }
      const Blob fits = Segment(3, element, 5);
      ASSERT_EQ(fits.size(), At<int32_t>(record, 100) * 22u) << item.name;
      for (size_t k = 0; k < fits.size(); k += 22) {
        EXPECT_TRUE(terminals.count(TextAt(fits, k, 21))) << item.name << " fits " << TextAt(fits, k, 21);
        EXPECT_NE(fits[k + 21], 0) << "its rail";
      }
    }
    // A JPEG image of 48 x 80 pixels: its start and end marks, and the size in its frame
    // header (an independent reader opens it in the host test).
    const Blob picture = Segment(3, element, 6);
    ASSERT_GT(picture.size(), 24u) << item.name;
    EXPECT_EQ(Blob(picture.begin(), picture.begin() + 3), (Blob{0xff, 0xd8, 0xff})) << item.name;
    EXPECT_EQ(Blob(picture.end() - 2, picture.end()), (Blob{0xff, 0xd9})) << item.name;
    size_t frame = 2;
    while (frame + 9 < picture.size() && !(picture[frame] == 0xff && picture[frame + 1] == 0xc0))
      frame += 2 + (picture[frame + 2] << 8 | picture[frame + 3]);
    ASSERT_LT(frame + 9, picture.size()) << item.name;
    EXPECT_EQ(Blob(picture.begin() + static_cast<long>(frame) + 5, picture.begin() + static_cast<long>(frame) + 9),
              (Blob{0, 80, 0, 48}))
        << "height and width";
    EXPECT_EQ(picture, MakerTerminalPicture(item.name.c_str()));
  }
  DataBaseUnitClose(kUnit);
}

// The lists of level-0 elements 3 to 11 as the strip check and the browser's function
// pages read them: their kinds, and entries that name items of the trees by element
// and by name; the titles end at element 12.
TEST_F(MakerTerminalCatalogueTest, EveryFunctionListNamesItemsOfTheTreesForTerminalTypesOrRailKinds) {
  OpenShipped();
  Trees();
  const int16_t kinds[] = {1, 1, 1, 2, 2, 2, 2, 3, 3};
  for (int element = 3; element <= 11; ++element) {
    SCOPED_TRACE(element);
    char title[17] = {};
    ASSERT_EQ(DataBaseNameRead(kUnit, 0, element, title, 16), 0);
    EXPECT_NE(title[0], 0);
    const Blob list = Segment(0, element, 1);
    ASSERT_GE(list.size(), 10u);
    const int16_t kind = At<int16_t>(list, 0), count = At<int16_t>(list, 2);
    EXPECT_EQ(kind, kinds[element - 3]);
    EXPECT_EQ(TextAt(list, 4, 6), "V9.10");
    const size_t size = kind == 1 ? 544 : 636;
    ASSERT_EQ(list.size(), 10 + count * size);
    if (element != 4 && element != 5) {
      EXPECT_GT(count, 0);
    }
    for (int e = 0; e < count; ++e) {
      const size_t at = 10 + e * size;
      const auto item = items_.find(At<int16_t>(list, at + 67));
      ASSERT_NE(item, items_.end()) << "entry " << e;
      EXPECT_TRUE(item->second.accessory);
      EXPECT_EQ(At<int16_t>(list, at + 21), item->second.group);
      EXPECT_EQ(At<int16_t>(list, at + 44), item->second.type);
      EXPECT_EQ(TextAt(list, at, 21), item->second.groupName);
      EXPECT_EQ(TextAt(list, at + 23, 21), item->second.typeName);
      EXPECT_EQ(TextAt(list, at + 46, 21), item->second.name);
      const int16_t owner = At<int16_t>(list, at + (kind == 1 ? 228 : 90));
      if (kind == 3) {
        EXPECT_TRUE(owner == 1 || owner == 2) << "a rail kind";
      } else {
        ASSERT_TRUE(types_.count(owner)) << owner;
        EXPECT_FALSE(types_.at(owner)) << "a terminal type";
      }
    }
  }
  char title[17] = {};
  DataBaseNameRead(kUnit, 0, 12, title, 16);
  EXPECT_EQ(title[0], 0);
  DataBaseUnitClose(kUnit);
}

TEST_F(MakerTerminalCatalogueTest, TheSamplesScrewTerminalStandsWhereTheCentralCatalogueHasIt) {
  CentralTerminalItem central;
  ASSERT_TRUE(CentralTerminalItemOf("WDU 4", 0, central));
  MakerTerminalItem maker;
  ASSERT_TRUE(MakerTerminalItemOf("WDU 4", central.article, maker));
  EXPECT_EQ(maker.type, central.type);
  EXPECT_EQ(maker.item, central.code);
  EXPECT_FALSE(MakerTerminalItemOf("WDU 10", central.article, maker));
}

}  // namespace
