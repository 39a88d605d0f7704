// Test support: an installation drive with a central material catalogue written from
// its layout (one group, one sub-group, three materials with their material numbers
// and cost data), the materials list record at its defaults, and the project-wide
// device list files written entry by entry.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "cp1250.h"
#include "materialsedit/devices_list_item.h"
#include "cablelists/cable_list.h"
#include "materialsedit/devices_lists.h"
#include "frame/name_lists.h"
#include "frame/worker.h"
#include "materials_frame.h"
#include "materialsedit/materials_cable_list.h"
#include "materialsedit/materials_list_file.h"
#include "segbase.h"
#include "materialsedit/specification/specification_columns.h"
#include "materialsedit/specification/specification_lists.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "temp_drive.h"

using namespace materialsedit;

struct CatalogueMaterial {
  int16_t element;
  const char* name;
  const char* number;
  double unitPrice;
  double unitTime;
  const char* maker;
};

class SpecificationFixture : public ::testing::Test {
 protected:
  static constexpr const char* kIdentMaterials = "MaterialDataBase for TarvoCAD VOLMARK V9.3";

  void SetUp() override {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll",
                               drive_.Linux("TarvoWin32/SegbaseRc.dll"));
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    log_ = std::make_unique<ErrorLogCapture>(drive_);
    modulekit::MaterialIndexFree();
    materialsedit::SpecificationListsRelease();
    cablelists::CableListMemoryFree();
    materialsedit::Specification().materialNumbers = 1;
    modulekit::WorkerKeepRunningSet(1);
    materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
    std::memset(&list, 0, sizeof list);
    materialsedit::SetMaterialsListExportDefaults(list);
    std::snprintf(list.deviceListName, sizeof list.deviceListName, "Keszulekek");
    std::snprintf(list.otherListName, sizeof list.otherListName, "EgyebAnyagok");
    list.deviceListMultiplier = list.otherListMultiplier = list.cableListMultiplier = 1;
    std::snprintf(list.commonText, sizeof list.commonText, "-Közös-"_cp.c_str());
    std::snprintf(list.listNameText, sizeof list.listNameText, "-Anyagok-");
    std::snprintf(MaterialsModule().dataFolder, sizeof MaterialsModule().dataFolder, "C:\\TarvoWin32\\Data\\");
    materialsedit::CaptionsToLoad() = 1;
  }
  void TearDown() override {
    cablelists::CableListMemoryFree();
    materialsedit::SpecificationListsRelease();
    modulekit::MaterialIndexFree();
    log_.reset();
    DataBaseStop();
  }

  // Group 1 "Szerelvények", sub-group 1 "Kábelsaruk" and its materials on level 3.
  static void MaterialCatalogue(const std::vector<CatalogueMaterial>& materials) {
    const int16_t levels[] = {8, 64, 4096, 8192, 0};
    ASSERT_EQ(modulekit::MsfDataBaseCreate(10, "TarvoWin32\\Data\\", "Anyagok", levels, kIdentMaterials), 0);
    modulekit::MaterialListEntry group{1, {}, 0};
    std::snprintf(group.name, sizeof group.name, "%s", "Szerelvények"_cp.c_str());
    TaggedList(0, 1, {group});
    modulekit::MaterialListEntry sub{1, {}, 0};
    std::snprintf(sub.name, sizeof sub.name, "%s", "Kábelsaruk"_cp.c_str());
    TaggedList(1, 1, {sub});
    std::vector<modulekit::MaterialListEntry> entries;
    for (const CatalogueMaterial& m : materials) {
      modulekit::MaterialListEntry e{m.element, {}, 0};
      std::snprintf(e.name, sizeof e.name, "%s", m.name);
      entries.push_back(e);
      ASSERT_EQ(DataBaseSetSegmens(10, 3, m.element, 3), 0);
      char number[15] = {};
      std::memcpy(number, m.number, std::strlen(m.number));
      ASSERT_EQ(DataBaseSegmensWrite(10, 3, m.element, 1, number, 15), 0);
      modulekit::CostDataRecord& cost = modulekit::CatalogueRecords().cost;
      modulekit::CostDataDefaults(cost);
      cost.values[0] = m.unitPrice;
      cost.values[1] = m.unitTime;
      std::snprintf(cost.text33, sizeof cost.text33, "%s", m.maker);
      ASSERT_EQ(modulekit::CostDataWrite(10, 3, m.element, 3), 0);
    }
    TaggedList(2, 1, entries);
    DataBaseUnitClose(10);
  }

  // A tagged name list of an open catalogue: the tag, then the entries.
 public:
  template <class Entry>
  static void TaggedList(int unit, int level, int element, const std::vector<Entry>& entries, const char* tag) {
    const size_t tagLength = std::strlen(tag) + 1;
    std::vector<uint8_t> buffer(tagLength + entries.size() * sizeof(Entry));
    std::memcpy(buffer.data() + tagLength, entries.data(), entries.size() * sizeof(Entry));
    ASSERT_EQ(modulekit::DataNameListKI_Version(unit, level, sizeof(Entry), buffer.data(), element,
                                     static_cast<int>(entries.size()), tag, static_cast<int>(tagLength)), 0);
  }
  static void TaggedList(int level, int element, const std::vector<modulekit::MaterialListEntry>& entries) {
    TaggedList(10, level, element, entries, "Material_V10.0");
  }

 protected:
  // A central device catalogue of one device with two types; the first type has two
  // nominal values whose element names hold the values joined by tabs.
  static void DeviceCatalogue() {
    modulekit::Catalogues().requestKind = modulekit::kCatalogueApparatus;
    const int16_t levels[] = {8, 16, 64, 256, 1024, 0};
    ASSERT_EQ(modulekit::MsfDataBaseCreate(2, "TarvoWin32\\Data\\", "Keszulek", levels, "AparatDataBase for TarvoCAD VOLMARK V9.3"), 0);
    auto names = [](std::initializer_list<std::pair<int16_t, const char*>> list) {
      std::vector<modulekit::NameListEntry> entries;
      for (const auto& [element, name] : list) {
        modulekit::NameListEntry e{element, {}};
        std::snprintf(e.name, sizeof e.name, "%s", name);
        entries.push_back(e);
      }
      return entries;
    };
    TaggedList(2, 0, 1, names({{2, "Kapcsolók"_cp.c_str()}}), "NameList_V10.0");
    TaggedList(2, 0, 2, names({{1, "Megszakítók"_cp.c_str()}}), "NameList_V10.0");
    TaggedList(2, 1, 1, names({{1, "Megszakító"_cp.c_str()}}), "NameList_V10.0");
    std::vector<modulekit::TypeListEntry> types = {{1, {}, 0}, {2, {}, 0}};
    std::snprintf(types[0].name, sizeof types[0].name, "NZM1");
    std::snprintf(types[1].name, sizeof types[1].name, "NZM2");
    TaggedList(2, 2, 1, types, "TypeList_V10.0");
    ASSERT_EQ(DataBaseSetSegmens(2, 2, 1, 3), 0);
    uint8_t attributes[79] = {};
    std::memcpy(attributes, "Attribute_V10.0", 16);
    std::memcpy(attributes + 16, "In", 2);
    std::memcpy(attributes + 37, "Icu", 3);
    std::memcpy(attributes + 58, "?", 1);
    ASSERT_EQ(DataBaseSegmensWrite(2, 2, 1, 3, attributes, sizeof attributes), 0);
    std::vector<modulekit::NominalListEntry> nominals = {{1, {}, 0}, {2, {}, 0}};
    std::snprintf(nominals[0].text, sizeof nominals[0].text, "63A\t25kA");
    std::snprintf(nominals[1].text, sizeof nominals[1].text, "100A\t?");
    TaggedList(2, 3, 1, nominals, "NominalList_V10.0");
    for (int16_t n : {1, 2}) {
      ASSERT_EQ(DataBaseSetSegmens(2, 4, n, 3), 0);
      ASSERT_EQ(DataBaseNameWrite(2, 4, n, n == 1 ? "63A\t25kA" : "100A\t?"), 0);
      char number[15] = {};
      std::snprintf(number, sizeof number, "K-%03i", n);
      ASSERT_EQ(DataBaseSegmensWrite(2, 4, n, 1, number, 15), 0);
      modulekit::CostDataRecord& cost = modulekit::CatalogueRecords().cost;
      modulekit::CostDataDefaults(cost);
      std::snprintf(cost.text33, sizeof cost.text33, "Eaton");
      // Each circuit breaker of nominal 1 takes two terminal lugs of the material catalogue.
      if (n == 1) {
        cost.rowValue[0] = 2;
        std::memcpy(cost.rowCode[0], "M-001", 5);
        cost.rowNumber[0] = 1;
      }
      ASSERT_EQ(modulekit::CostDataWrite(2, 4, n, 3), 0);
    }
    DataBaseUnitClose(2);
  }

  static materialsedit::DevicesListItem Other(int16_t material, double quantity, uint8_t status = materialsedit::kItemNew) {
    materialsedit::DevicesListItem item{};
    std::snprintf(item.kindMark, sizeof item.kindMark, "%s", "!Egyéb.."_cp.c_str());
    item.number2 = material;
    item.quantity = quantity;
    item.status = status;
    return item;
  }
  static materialsedit::DevicesListItem Device(int16_t type, int16_t nominal, double quantity, const char* typeText) {
    materialsedit::DevicesListItem item{};
    std::snprintf(item.kindMark, sizeof item.kindMark, "K: %3i", 1);
    std::snprintf(item.type, sizeof item.type, "%s", typeText);
    item.number1 = type;
    item.number2 = nominal;
    item.quantity = quantity;
    return item;
  }
  // A project device list file: the 175-byte header, then the entries.
  void DevicesListFile(const char* name, const char* ending, const std::vector<materialsedit::DevicesListItem>& items) {
    std::vector<char> header(sizeof(materialsedit::DevicesListHeader), 0);
    std::memcpy(header.data(), materialsedit::kDevicesListText, sizeof materialsedit::kDevicesListText);
    const int32_t count = static_cast<int32_t>(items.size());
    std::memcpy(header.data() + sizeof materialsedit::kDevicesListText, &count, 4);
    std::ofstream out(drive_.Linux(std::string("TarvoWin32/Data/") + name + "." + ending), std::ios::binary);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    out.write(reinterpret_cast<const char*>(items.data()), static_cast<std::streamsize>(items.size() * sizeof items[0]));
  }

  // The records (813 bytes each) saved as the cable list file "Proba", which the list
  // then names and the run's start loads.
  static void CableListFile(const std::vector<uint8_t>& records) {
    cablelists::CableListMemoryFree();
    cablelists::CableListHeaderReset(false);
    for (size_t at = 0; at + sizeof(cablelists::CableListRecord) <= records.size(); at += sizeof(cablelists::CableListRecord)) {
      cablelists::CableListRecord* row = cablelists::CableListAppend();
      ASSERT_NE(row, nullptr);
      std::memcpy(row, records.data() + at, sizeof *row);
    }
    cablelists::CableList().changed = 1;
    ASSERT_EQ(cablelists::SaveKabFile("Proba"), 1);
    cablelists::CableListMemoryFree();
    std::snprintf(materialsedit::MaterialsList().list.cableListName, sizeof materialsedit::MaterialsList().list.cableListName, "Proba");
    KabFileOpenRead(materialsedit::MaterialsList().list.cableListName);
    ASSERT_EQ(cablelists::CableListCount() * sizeof(cablelists::CableListRecord), records.size());
  }

  TempDrive drive_;
  std::unique_ptr<ErrorLogCapture> log_;
};
