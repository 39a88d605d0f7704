// A small device catalogue for the device type tests, written through the catalogue
// writers of the module library.
#pragma once

#include "catpicker_fixture.h"

#include "model/device_catalogue.h"
#include "frame/name_lists.h"

namespace catpicker_test {

constexpr char kCentral[] = "C:\\Kozponti\\";
constexpr char kNameTag[] = "NameList_V10.0";
constexpr char kTypeTag[] = "TypeList_V10.0";
constexpr char kNominalTag[] = "NominalList_V10.0";

// Main groups 2 "Megszakítók" (group 10, device 40 with types 300 and 301) and 3 "Relék"
// (group 11: device 42 without types, device 41). Type 300 carries symbol 15 and three
// connection points, type 301 symbol 16 and none; type 300 has two nominal rows of the
// characteristics "In" and "Un" of device 40.
struct CatalogueWriter {
  int unit = kOwnUnit;

  void Element(int level, int element, const char* name, int segments, int16_t parent) {
    ASSERT_EQ(DataBaseSetSegmens(unit, level, element, segments), 0);
    ASSERT_EQ(DataBaseNameWrite(unit, level, element, cp1250::FromUtf8(name).c_str()), 0);
    if (level > 0) {
      ASSERT_EQ(DataBaseSegmensWrite(unit, level, element, 2, &parent, sizeof parent), 0);
    }
  }
  // A child list as the writer takes it: room for the version text, then the entries.
  template <typename Entry, size_t TagSize>
  void List(int level, int element, const std::vector<Entry>& entries, const char (&tag)[TagSize]) {
    std::vector<uint8_t> block(TagSize + entries.size() * sizeof(Entry));
    if (!entries.empty()) std::memcpy(block.data() + TagSize, entries.data(), entries.size() * sizeof(Entry));
    ASSERT_GE(modulekit::DataNameListKI_Version(unit, level, sizeof(Entry), block.data(), element,
                                     static_cast<int>(entries.size()), tag, TagSize),
              0);
  }
  void Names(int level, int element, std::vector<std::pair<int16_t, const char*>> entries) {
    std::vector<modulekit::NameListEntry> list(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      list[i].element = entries[i].first;
      std::strcpy(list[i].name, cp1250::FromUtf8(entries[i].second).c_str());
    }
    List(level, element, list, kNameTag);
  }
  void Type(int16_t type, const char* name, int16_t symbol, int16_t points) {
    Element(3, type, name, 11, 40);
    std::vector<uint8_t> symbols(10 + 346, 0);
    symbols[0] = 1;
    std::memcpy(symbols.data() + 4, "V9.00", 6);
    std::memcpy(symbols.data() + 10 + 214, &symbol, 2);
    ASSERT_EQ(DataBaseSegmensWrite(unit, 3, type, 4, symbols.data(), static_cast<int>(symbols.size())), 0);
    std::vector<uint8_t> terminals(8 + 123 * static_cast<size_t>(points), 0);
    std::memcpy(terminals.data(), &points, 2);
    std::memcpy(terminals.data() + 2, "V10.0", 6);
    ASSERT_EQ(DataBaseSegmensWrite(unit, 3, type, 3, terminals.data(), static_cast<int>(terminals.size())), 0);
    const int16_t terminal = type == 300 ? 1 : 0;
    ASSERT_EQ(DataBaseSegmensWrite(unit, 3, type, 8, &terminal, 2), 0);
  }
  // The plan-sign index: `count` entries of the sign "Q" for device 41.
  void Signs(int16_t count) {
    std::vector<modulekit::PlanSignEntry> index(static_cast<size_t>(count));
    for (modulekit::PlanSignEntry& entry : index) {
      entry.device = 41;
      std::memcpy(entry.sign, "Q\0\0", 4);
    }
    ASSERT_EQ(DataBaseSegmensWrite(unit, 0, 1, 2, &count, 2), 0);
    ASSERT_EQ(DataBaseSegmensWrite(unit, 0, 1, 3, index.data(), static_cast<int>(index.size() * sizeof(modulekit::PlanSignEntry))),
              0);
  }

  void Write(int16_t signs = 2) {
    const int16_t levels[5] = {4, 16, 50, 400, 1000};
    modulekit::Catalogues().requestKind = modulekit::kCatalogueApparatus;
    ASSERT_EQ(modulekit::MsfDataBaseCreate(unit, kCentral, "Keszulek", levels, "AparatDataBase for TarvoCAD VOLMARK V9.3"), 0);
    ASSERT_EQ(DataBaseSetSegmens(unit, 0, 1, 3), 0);
    Names(0, 1, {{2, "Megszakítók"}, {3, "Relék"}});
    Element(0, 2, "Megszakítók", 1, 0);
    Element(0, 3, "Relék", 1, 0);
    Names(0, 2, {{10, "Kompakt megszakítók"}});
    Names(0, 3, {{11, "Segédrelék"}});
    Element(1, 10, "Kompakt megszakítók", 2, 2);
    Element(1, 11, "Segédrelék", 2, 3);
    Names(1, 10, {{40, "NZM2"}});
    Names(1, 11, {{42, "Üres"}, {41, "Relé"}});
    Element(2, 40, "NZM2", 5, 10);
    Element(2, 41, "Relé", 5, 11);
    Element(2, 42, "Üres", 5, 11);
    std::vector<uint8_t> header(79, 0);  // two characteristics: the values shown are two
    std::memcpy(header.data(), "Attribute_V10.0", 16);
    std::memcpy(header.data() + 16, "In", 3);
    std::memcpy(header.data() + 37, "Un", 3);
    ASSERT_EQ(DataBaseSegmensWrite(unit, 2, 40, 3, header.data(), 79), 0);
    std::vector<modulekit::TypeListEntry> types(2);
    types[0] = modulekit::TypeListEntry{300, "NZMN2-A100", 0};
    types[1] = modulekit::TypeListEntry{301, "NZMN2-A125", 0};
    List(2, 40, types, kTypeTag);
    Type(300, "NZMN2-A100", 15, 3);
    Type(301, "NZMN2-A125", 16, 0);
    std::vector<modulekit::NominalListEntry> rows(2);
    rows[0] = modulekit::NominalListEntry{900, "100 A\t690 V", 0};
    rows[1] = modulekit::NominalListEntry{901, "125 A\t400 V", 0};
    for (const modulekit::NominalListEntry& row : rows) {
      ASSERT_EQ(DataBaseSetSegmens(unit, 4, row.element, 4), 0);
      ASSERT_EQ(DataBaseNameWrite(unit, 4, row.element, row.text), 0);
    }
    List(3, 300, rows, kNominalTag);
    Signs(signs);
    DataBaseUnitClose(unit);
  }
};

}  // namespace catpicker_test
