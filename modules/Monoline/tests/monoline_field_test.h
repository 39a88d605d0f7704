// Test support: a started Segbase with the test base's host record, the module's own
// resource library as its resources, and an empty field database open as unit 1 (the
// field open).
#pragma once

#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "frame/module_globals.h"
#include "platform_paths.h"
#include "stores/field_unit.h"
#include "title_blocks.h"

class MonolineFieldTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    host_ = TitleBlockHost();
    modulekit::ModuleGlobalsRecord().host = host_;
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MONOLINE_RC, windows, sizeof windows), 0u);
    modulekit::ModuleGlobalsRecord().resource = LoadLibraryA(windows);
    ASSERT_NE(+modulekit::ModuleGlobalsRecord().resource, nullptr);
    modulekit::FieldUnit() = modulekit::FieldUnitState{};
    int16_t sizes[5] = {12, 255, 256, 4090, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(1, Path("Mezo.Dat").c_str(), sizes), 0);
    modulekit::FieldUnit().unit = 1;
    modulekit::FieldUnit().fieldOpen = 1;
  }
  void TearDown() override {
    DataBaseUnitClose(1);
    FreeLibrary(modulekit::ModuleGlobalsRecord().resource);
    modulekit::ModuleGlobalsRecord().resource = nullptr;
    modulekit::ModuleGlobalsRecord().host = nullptr;
    SegbaseTest::TearDown();
  }
  ApplDllVezMu* host_ = nullptr;
};
