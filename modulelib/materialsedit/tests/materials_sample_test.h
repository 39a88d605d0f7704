// Test support of the materials list's tests on a copy of the sample project: its field 1
// open as the user's field, an electrical record that lets the project be written, the
// module's resource library installed and loaded, the place list state cleared.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "materialsedit/materials_list_unit.h"
#include "sample_project_open.h"
#include "stores/field_unit.h"
#include "stores/places.h"

// A mounting place of a test's own place list: its order, its list mark and its element.
struct TestPlace {
  int32_t order, listed, element;
};

class MaterialsSampleTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    SampleProjectPrepare(Linux("Mintaprojekt.All"), 1);
    ASSERT_EQ(SampleProjectOpenWritable(*ell_), 0);
    ASSERT_EQ(modulekit::FieldUnit().currentField, 1);
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
    std::filesystem::copy_file(MATERIALS_RC, drive_.Linux("TarvoWin32/Volmark/MaterialsRc.dll"));
    resources_ = LoadLibraryA("C:\\TarvoWin32\\Volmark\\MaterialsRc.dll");
    ASSERT_NE(resources_, nullptr);
    modulekit::ModuleResourceInstance() = resources_;
    materialsedit::MaterialsListUnit() = materialsedit::MaterialsListUnitState{};
  }
  void TearDown() override {
    modulekit::ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
    SampleProjectRelease();
    SegbaseTest::TearDown();
  }

  // The field's places as given, named P1, P2, ..., and their order index.
  static void PlacesSet(const std::vector<TestPlace>& places) {
    modulekit::PlaceStore& store = modulekit::Places();
    store.count = static_cast<int32_t>(places.size());
    store.records.assign(places.size() + 1, modulekit::PlaceRecord{});
    for (size_t i = 0; i < places.size(); ++i) {
      modulekit::PlaceRecord& r = store.records[i];
      r.order = places[i].order;
      r.planned = places[i].listed;
      r.valueA = places[i].element;
      std::snprintf(r.name, sizeof r.name, "P%d", static_cast<int>(i + 1));
    }
    modulekit::PlaceOrderIndexBuild();
  }

  std::unique_ptr<modulekit::Ell> ell_ = std::make_unique<modulekit::Ell>();
  HINSTANCE resources_ = nullptr;
};
