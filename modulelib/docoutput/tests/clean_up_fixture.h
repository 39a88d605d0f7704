// Test support for the clean-up: the project "Minta" in "C:\Projects\" of a drive of
// its own, with an empty inventory and the clean-up's default settings.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "docoutput/project_inventory.h"
#include "stores/field_database.h"
#include "temp_drive.h"

class CleanUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::strcpy(modulekit::FieldProject().projectFolder, "C:\\Projects\\");
    std::strcpy(modulekit::FieldProject().projectName, "Minta");
    docoutput::ProjectInventory() = docoutput::ProjectInventoryState{};
    docoutput::InventoryClear();
    std::filesystem::create_directories(drive_.Linux("Projects/Minta.All"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32"));
  }
  void TearDown() override {
    docoutput::InventoryClear();
    docoutput::ProjectInventory() = docoutput::ProjectInventoryState{};
    modulekit::FieldProject() = modulekit::FieldProjectState{};
  }
  TempDrive drive_;
};
