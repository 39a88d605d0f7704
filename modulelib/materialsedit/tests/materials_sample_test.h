// Test support of the materials list's tests on a copy of the sample project: its field 1
// open as the user's field, an electrical record that lets the project be written, the
// module's resource library installed and loaded, the place list state cleared.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "../../../segbase/tests/segbase_fixture.h"
#include "ell.h"
#include "frame/module_shell.h"
#include "materials_list_unit.h"
#include "sample_project_open.h"
#include "stores/field_unit.h"

class MaterialsSampleTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    SampleProjectPrepare(Linux("Mintaprojekt.All"), 1);
    std::memset(ell_.get(), 0, sizeof(Ell));
    ell_->ProjectWritable = 1;
    ModuleGlobalsRecord().ell = ell_.get();
    ModuleGlobalsRecord().settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
    ASSERT_EQ(ProjectOpen(), 0);
    ASSERT_EQ(FieldUnit().currentField, 1);
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
    std::filesystem::copy_file(MATERIALS_RC, drive_.Linux("TarvoWin32/Volmark/MaterialsRc.dll"));
    resources_ = LoadLibraryA("C:\\TarvoWin32\\Volmark\\MaterialsRc.dll");
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    MaterialsListUnit() = MaterialsListUnitState{};
  }
  void TearDown() override {
    ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
    SampleProjectRelease();
    SegbaseTest::TearDown();
  }

  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
  HINSTANCE resources_ = nullptr;
};
