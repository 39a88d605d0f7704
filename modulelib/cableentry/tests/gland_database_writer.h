// Test support: a material database of one material, written as the catalogue tools
// write one: main group 1, its group 2 (which names its main group), material 3 of the
// given property kind with its clamping range and material number. Segbase must be
// started; the unit is closed again.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "frame/name_lists.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"

inline void GlandDatabaseWrite(const char* folder, const std::string& base, double minimum, double maximum,
                               const char* number, int32_t kind = 3) {
  const int unit = GetFirstFreeUnit();
  const int16_t levels[5] = {2, 8, 8, 20, 0};
  modulekit::Catalogues().requestKind = modulekit::kCatalogueMaterials;
  ASSERT_EQ(modulekit::MsfDataBaseCreate(unit, folder, base.c_str(), levels, "MaterialDataBase for TarvoCAD VOLMARK V9.3"), 0);
  const auto list = [&](int level, int element, int16_t child, const char* childName) {
    uint8_t block[3070] = {};
    modulekit::MaterialListEntry e{};
    e.element = child;
    std::strcpy(e.name, childName);
    std::memcpy(block + 15, &e, sizeof e);
    ASSERT_GE(modulekit::DataNameListKI_Version(unit, level, sizeof e, block, element, 1, "Material_V10.0", 15), 0);
  };
  const auto element = [&](int level, int at, const char* text, int segments) {
    ASSERT_EQ(DataBaseSetSegmens(unit, level, at, segments), 0);
    ASSERT_EQ(DataBaseNameWrite(unit, level, at, text), 0);
  };
  list(0, 1, 1, "Kabelbevezetok");
  element(1, 1, "Kabelbevezetok", 1);
  list(1, 1, 2, "Tomszelencek");
  element(2, 2, "Tomszelencek", 2);
  const int16_t mainGroup = 1;
  ASSERT_EQ(DataBaseSegmensWrite(unit, 2, 2, 2, &mainGroup, sizeof mainGroup), 0);
  list(2, 2, 3, "M20");
  element(3, 3, "M20", 4);
  char code[15] = {};
  std::memcpy(code, number, std::min(std::strlen(number), sizeof code));
  ASSERT_EQ(DataBaseSegmensWrite(unit, 3, 3, 1, code, sizeof code), 0);
  modulekit::MaterialProperties properties{};
  std::memcpy(properties.version, "V10.0", 6);
  properties.type = kind;
  properties.gland.minimumDiameter = minimum;
  properties.gland.maximumDiameter = maximum;
  properties.gland.holeDiameter = 20.5;
  ASSERT_EQ(DataBaseSegmensWrite(unit, 3, 3, 4, &properties, sizeof properties), 0);
  DataBaseUnitClose(unit);
}
