// A small material catalogue for the material selection tests, written through the
// catalogue writers of the module library.
#pragma once

#include "catpicker_fixture.h"

#include "frame/name_lists.h"
#include "materials/material_selection.h"
#include "stores/catalogue_records.h"

namespace catpicker_test {

constexpr char kTag[] = "Material_V10.0";
constexpr char kCentral[] = "C:\\Kozponti\\";

// A small material catalogue: two groups; the second has the subgroup "Tömszelencék" with
// two glands (one of them obsolete) and a cable end seal, which has a cost record.
struct CatalogueWriter {
  int unit = kOwnUnit;

  void List(int level, int element, std::vector<std::pair<int16_t, const char*>> entries, int32_t life = 0) {
    MaterialList list{};
    for (size_t i = 0; i < entries.size(); ++i) {
      list.entries[i].element = entries[i].first;
      std::strcpy(list.entries[i].name, cp1250::FromUtf8(entries[i].second).c_str());
      list.entries[i].lifeCycle = entries[i].first == 12 ? life : 0;
    }
    ASSERT_GE(modulekit::DataNameListKI_Version(unit, level, sizeof(modulekit::MaterialListEntry), &list, element,
                                     static_cast<int>(entries.size()), kTag, sizeof kTag),
              0);
  }
  void Element(int level, int element, const char* name, int segments) {
    ASSERT_EQ(DataBaseSetSegmens(unit, level, element, segments), 0);
    ASSERT_EQ(DataBaseNameWrite(unit, level, element, cp1250::FromUtf8(name).c_str()), 0);
  }
  void Int16(int level, int element, int segment, int16_t value) {
    ASSERT_EQ(DataBaseSegmensWrite(unit, level, element, segment, &value, sizeof value), 0);
  }
  void Material(int element, int16_t subgroup, const char* name, const char* code, int32_t type) {
    Element(3, element, name, 4);
    ASSERT_EQ(DataBaseSegmensWrite(unit, 3, element, 1, code, static_cast<int>(std::strlen(code))), 0);
    Int16(3, element, 2, subgroup);
    modulekit::MaterialProperties properties{};
    std::memcpy(properties.version, "V10.0", 6);
    properties.type = type;
    ASSERT_EQ(DataBaseSegmensWrite(unit, 3, element, 4, &properties, sizeof properties), 0);
  }

  void Write(bool withSubgroups) {
    const int16_t levels[5] = {2, 8, 8, 20, 0};
    modulekit::Catalogues().requestKind = modulekit::kCatalogueMaterials;
    ASSERT_EQ(modulekit::MsfDataBaseCreate(unit, kCentral, "Anyagok", levels, kMaterials), 0);
    List(0, 1, {{1, "Kötőelemek"}, {2, "Kábelbevezetők"}});
    Element(1, 1, "Kötőelemek", 1);
    Element(1, 2, "Kábelbevezetők", 1);
    if (withSubgroups) {
      List(1, 2, {{5, "Tömszelencék"}});
      Element(2, 5, "Tömszelencék", 3);
      Int16(2, 5, 2, 2);
      List(2, 5, {{11, "M20 tömszelence"}, {12, "M25 tömszelence"}, {13, "Kábelvégelzáró"}}, 4);
      Material(11, 5, "M20 tömszelence", "TSZ-M20", 3);
      Material(12, 5, "M25 tömszelence", "TSZ-M25", 3);
      Material(13, 5, "Kábelvégelzáró", "KVE-4", 1);
      modulekit::CostDataRecord cost{};
      std::strcpy(cost.version, "CostData_V10.0");
      std::strcpy(cost.text, cp1250::FromUtf8("Kábelvégelzáró, 4 eres").c_str());
      cost.values[0] = 1500;
      cost.values[1] = 0.25;
      std::strcpy(cost.unit, "db");
      cost.flag = 2;
      ASSERT_EQ(DataBaseSegmensWrite(unit, 3, 13, 3, &cost, sizeof cost), 0);
    }
    DataBaseUnitClose(unit);
  }
};

}  // namespace catpicker_test
