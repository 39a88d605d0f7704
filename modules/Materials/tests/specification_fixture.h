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
#include "devices_list_item.h"
#include "docfiles/list_files.h"
#include "frame/name_lists.h"
#include "frame/worker.h"
#include "materials_frame.h"
#include "materials_list_file.h"
#include "segbase.h"
#include "specification/specification_columns.h"
#include "specification/specification_lists.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "temp_drive.h"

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
    MaterialIndexFree();
    SpecificationListsRelease();
    Specification().cableRecords = nullptr;
    Specification().cableRecordCount = 0;
    Specification().materialNumbers = 1;
    WorkerKeepRunningSet(1);
    MaterialsListFile& list = MaterialsList().list;
    std::memset(&list, 0, sizeof list);
    SetMaterialsListExportDefaults(list);
    std::snprintf(list.deviceListName, sizeof list.deviceListName, "Keszulekek");
    std::snprintf(list.otherListName, sizeof list.otherListName, "EgyebAnyagok");
    list.deviceListMultiplier = list.otherListMultiplier = list.cableListMultiplier = 1;
    std::snprintf(list.commonText, sizeof list.commonText, "-Közös-"_cp.c_str());
    std::snprintf(list.listNameText, sizeof list.listNameText, "-Anyagok-");
    std::snprintf(MaterialsModule().dataFolder, sizeof MaterialsModule().dataFolder, "C:\\TarvoWin32\\Data\\");
    CaptionsToLoad() = 1;
  }
  void TearDown() override {
    SpecificationListsRelease();
    MaterialIndexFree();
    log_.reset();
    DataBaseStop();
  }

  // Group 1 "Szerelvények", sub-group 1 "Kábelsaruk" and its materials on level 3.
  static void MaterialCatalogue(const std::vector<CatalogueMaterial>& materials) {
    const int16_t levels[] = {8, 64, 4096, 8192, 0};
    ASSERT_EQ(MsfDataBaseCreate(10, "TarvoWin32\\Data\\", "Anyagok", levels, kIdentMaterials), 0);
    MaterialListEntry group{1, {}, 0};
    std::snprintf(group.name, sizeof group.name, "%s", "Szerelvények"_cp.c_str());
    TaggedList(0, 1, {group});
    MaterialListEntry sub{1, {}, 0};
    std::snprintf(sub.name, sizeof sub.name, "%s", "Kábelsaruk"_cp.c_str());
    TaggedList(1, 1, {sub});
    std::vector<MaterialListEntry> entries;
    for (const CatalogueMaterial& m : materials) {
      MaterialListEntry e{m.element, {}, 0};
      std::snprintf(e.name, sizeof e.name, "%s", m.name);
      entries.push_back(e);
      ASSERT_EQ(DataBaseSetSegmens(10, 3, m.element, 3), 0);
      char number[15] = {};
      std::memcpy(number, m.number, std::strlen(m.number));
      ASSERT_EQ(DataBaseSegmensWrite(10, 3, m.element, 1, number, 15), 0);
      CostDataRecord& cost = CatalogueRecords().cost;
      CostDataDefaults(cost);
      cost.values[0] = m.unitPrice;
      cost.values[1] = m.unitTime;
      std::snprintf(cost.text33, sizeof cost.text33, "%s", m.maker);
      ASSERT_EQ(CostDataWrite(10, 3, m.element, 3), 0);
    }
    TaggedList(2, 1, entries);
    DataBaseUnitClose(10);
  }

  // A "Material_V10.0" list of the open catalogue: the tag, then the entries.
  static void TaggedList(int level, int element, const std::vector<MaterialListEntry>& entries) {
    std::vector<uint8_t> buffer(15 + entries.size() * sizeof(MaterialListEntry));
    std::memcpy(buffer.data() + 15, entries.data(), entries.size() * sizeof(MaterialListEntry));
    ASSERT_EQ(DataNameListKI_Version(10, level, sizeof(MaterialListEntry), buffer.data(), element,
                                     static_cast<int>(entries.size()), "Material_V10.0", 15), 0);
  }
  static DevicesListItem Other(int16_t material, double quantity, uint8_t status = kItemNew) {
    DevicesListItem item{};
    std::snprintf(item.kindMark, sizeof item.kindMark, "%s", "!Egyéb.."_cp.c_str());
    item.number2 = material;
    item.quantity = quantity;
    item.status = status;
    return item;
  }
  static DevicesListItem Device(int16_t type, int16_t nominal, double quantity, const char* typeText) {
    DevicesListItem item{};
    std::snprintf(item.kindMark, sizeof item.kindMark, "K: %3i", 1);
    std::snprintf(item.type, sizeof item.type, "%s", typeText);
    item.number1 = type;
    item.number2 = nominal;
    item.quantity = quantity;
    return item;
  }
  // A project device list file: the 175-byte header, then the entries.
  void DevicesListFile(const char* name, const char* ending, const std::vector<DevicesListItem>& items) {
    std::vector<char> header(kDeviceListHeaderSize, 0);
    std::memcpy(header.data(), kDeviceListIdentification, sizeof kDeviceListIdentification);
    const int32_t count = static_cast<int32_t>(items.size());
    std::memcpy(header.data() + sizeof kDeviceListIdentification, &count, 4);
    std::ofstream out(drive_.Linux(std::string("TarvoWin32/Data/") + name + "." + ending), std::ios::binary);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    out.write(reinterpret_cast<const char*>(items.data()), static_cast<std::streamsize>(items.size() * sizeof items[0]));
  }

  TempDrive drive_;
  std::unique_ptr<ErrorLogCapture> log_;
};
