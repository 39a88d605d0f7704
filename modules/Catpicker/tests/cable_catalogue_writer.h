// A small cable catalogue for the cable selection tests, written through the catalogue
// writers of the module library: the type "NYY-J" with a 3-core construction (its second
// core unnamed) and a 4-core one, and the type "Tartalek" without constructions.
#pragma once

#include "catpicker_fixture.h"

#include <utility>
#include <vector>

#include "cables/cable_selection.h"
#include "frame/name_lists.h"
#include "stores/catalogue_records.h"

namespace catpicker_test {

struct CableCatalogueWriter {
  int unit = kOwnUnit;

  void List(int level, int element, const char* tag, int tagLength,
            const std::vector<std::pair<int16_t, const char*>>& entries, int32_t life = 0) {
    std::vector<uint8_t> bytes(static_cast<size_t>(tagLength) + (entries.size() + 1) * 31, 0);
    for (size_t i = 0; i < entries.size(); ++i) {
      uint8_t* at = bytes.data() + tagLength + 31 * i;
      std::memcpy(at, &entries[i].first, 2);
      std::memcpy(at + 2, entries[i].second, std::strlen(entries[i].second));
      std::memcpy(at + 27, &life, sizeof life);
    }
    ASSERT_GE(modulekit::DataNameListKI_Version(unit, level, 31, bytes.data(), element, static_cast<int>(entries.size()), tag,
                                     tagLength),
              0);
  }
  void Element(int level, int element, const char* name, int segments) {
    ASSERT_EQ(DataBaseSetSegmens(unit, level, element, segments), 0);
    ASSERT_EQ(DataBaseNameWrite(unit, level, element, name), 0);
  }
  void Construction(int element, int16_t type, const char* name, const char* code,
                    const std::vector<const char*>& cores) {
    Element(2, element, name, 2);
    modulekit::CableTypeRecord record{};
    std::memcpy(record.version, "V10.0", 6);
    std::memcpy(record.text[0], code, std::strlen(code));
    record.coreCount = static_cast<int16_t>(cores.size());
    for (size_t i = 0; i < cores.size(); ++i) std::memcpy(record.core[i], cores[i], std::strlen(cores[i]));
    ASSERT_GE(DataBaseSegmensWrite(unit, 2, element, 1, &record, sizeof record), 0);
    ASSERT_GE(DataBaseSegmensWrite(unit, 2, element, 2, &type, 2), 0);
  }
  // `constructionLife`: the life-cycle word of the 4-core construction's list entry.
  void Write(const char* folder, int32_t constructionLife = 0) {
    const int16_t levels[5] = {2, 8, 16, 0, 0};
    modulekit::Catalogues().requestKind = modulekit::kCatalogueCables;
    ASSERT_EQ(modulekit::MsfDataBaseCreate(unit, folder, "Kabelek", levels, "KabelDataBase for TarvoCAD VOLMARK V9.3"), 0);
    List(0, 1, "CableType_V10.0", 16, {{1, "NYY-J"}, {2, "Tartalek"}});
    Element(1, 1, "NYY-J", 3);
    Element(1, 2, "Tartalek", 3);
    List(1, 1, "CableConstruct_V10.0", 21, {{5, "3x2,5"}});
    if (constructionLife) {
      // The 4-core construction alone carries the word: write the list again with both.
      std::vector<uint8_t> bytes(21 + 3 * 31, 0);
      const std::pair<int16_t, const char*> entries[2] = {{5, "3x2,5"}, {6, "4x10"}};
      for (int i = 0; i < 2; ++i) {
        uint8_t* at = bytes.data() + 21 + 31 * i;
        std::memcpy(at, &entries[i].first, 2);
        std::memcpy(at + 2, entries[i].second, std::strlen(entries[i].second));
        const int32_t life = i == 1 ? constructionLife : 0;
        std::memcpy(at + 27, &life, sizeof life);
      }
      ASSERT_GE(modulekit::DataNameListKI_Version(unit, 1, 31, bytes.data(), 1, 2, "CableConstruct_V10.0", 21), 0);
    } else {
      List(1, 1, "CableConstruct_V10.0", 21, {{5, "3x2,5"}, {6, "4x10"}});
    }
    List(1, 2, "CableConstruct_V10.0", 21, {});
    Construction(5, 1, "3x2,5", "NYY-325", {"L1", "", "PE"});
    Construction(6, 1, "4x10", "NYY-410", {"L1", "L2", "L3", "N"});
    DataBaseUnitClose(unit);
  }
};

}  // namespace catpicker_test
