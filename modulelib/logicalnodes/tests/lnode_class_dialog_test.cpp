// The class dialog from the library's own resources: OK appends the typed class while
// the working list has room for it (capacity 129) and refuses an invalid class; the
// check's texts come from the same resources.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "logicalnodes/apparatus_functions.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "logicalnodes/lnode_classes.h"
#include "platform_paths.h"
#include "temp_drive.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

int TypeAnswer(HWND dialog, const char*, void* context) {
  AutomationSetText(dialog, 19980, static_cast<const char*>(context));
  // A refused OK leaves the dialog open; the automation then cancels it.
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST(LNodeClassDialog, OkAppendsTheClassWhileTheListHasRoom) {
  TempDrive drive;
  AutomationReset();
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
  HINSTANCE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;
  const struct {
    int32_t count;
    const char* typed;
    int result;
    int32_t after;
  } cases[] = {
      {0, "XCBR", 1, 1},
      {127, "XCBR", 1, 128},
      {128, "XCBR", 1, 129},   // the last entry of the capacity
      {129, "XCBR", 0, 129},   // above 128: refused
      {0, "XCB", 0, 0},
      {0, "xcbr", 0, 0},
  };
  logicalnodes::FunctionWorkingList& list = logicalnodes::PlanwiseFunctions().list;
  for (const auto& c : cases) {
    std::memset(&list, 0, sizeof list);
    list.count = c.count;
    list.capacity = logicalnodes::kFunctionListCapacity;
    AutomationAnswerDialog("IEC_61850_Lnode_Box", TypeAnswer, const_cast<char*>(c.typed));
    EXPECT_EQ(logicalnodes::LNodeTypeBox(nullptr, false, false, ""), c.result) << c.count << " " << c.typed;
    EXPECT_EQ(list.count, c.after) << c.count << " " << c.typed;
    if (c.result == 1) {
      EXPECT_STREQ(list.entries[c.count].IEClNode, c.typed);
    }
  }
  EXPECT_EQ(logicalnodes::LNodeClassTexts().noClass, std::string("- ") + "Nincs ilyen nevű osztály!"_cp.c_str())
      << "the texts of the library's resources";
  AutomationReset();
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
}

}  // namespace
