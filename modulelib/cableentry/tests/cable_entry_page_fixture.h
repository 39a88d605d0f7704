// A page of the cable entry dialog on its own template from the module's resource
// library, made a child of a plain owner window as on the dialog's tab, with the
// automation calls the page tests type and press through.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "frame/module_shell.h"
#include "layout_resources.h"
#include "sample_place_fixture.h"
#include "win32_automation.h"

class CableEntryPageTest : public SamplePlaceTest {
 protected:
  void SetUp() override {
    SamplePlaceTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(LayoutResourcesLoad(resources_));
    AutomationReset();
  }
  void TearDown() override {
    if (page_) DestroyWindow(page_);
    if (owner_) DestroyWindow(owner_);
    AutomationReset();
    modulekit::ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    SamplePlaceTest::TearDown();
  }
  HWND Open(const char* templateName, DLGPROC proc) {
    owner_ = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 900, 500, nullptr, nullptr, nullptr, nullptr);
    page_ = CreateDialogParamA(resources_, templateName, owner_, proc, 0);
    return page_;
  }
  std::string Text(int id) {
    char text[128] = "";
    AutomationGetText(page_, id, text, sizeof text);
    return text;
  }
  static int Beeps() {
    int n = 0;
    for (int at = AutomationLogFind(AUTOMATION_BEEP, nullptr, 0); at >= 0;
         at = AutomationLogFind(AUTOMATION_BEEP, nullptr, at + 1))
      ++n;
    return n;
  }
  void Leave(int id) { SendMessageA(page_, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), 0); }
  void Press(int id) { SendMessageA(page_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

  HMODULE resources_ = nullptr;
  HWND owner_ = nullptr, page_ = nullptr;
};
