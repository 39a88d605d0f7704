// The element tool window of a stamp field: the host's element tool hook that the module
// installs opens the module's window for a stamp field's text (the field's name, the
// layer, the text with its attributes, its reference data), leaves every other text to
// the graphic base, closes on its keys, and gives the slot back at the module's stop.
#include "stamp/stamp_field_tool.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/elem_tool_window.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "plandata/stamp.h"
#include "platform_paths.h"
#include "record_api.h"
#include "stamp/stamp_fields.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32.h"
#include "win32_commctrl.h"
#include "work_area.h"

using namespace modulekit;

namespace {

int32_t g_baseNotices = 0;
// What the slot held before the module: the shell's own callback.
int32_t ShellHook(int32_t, intptr_t, intptr_t, intptr_t) {
  ++g_baseNotices;
  return 0;
}

// The rows of a list as "label|value".
std::vector<std::string> Rows(HWND list) {
  std::vector<std::string> rows;
  const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::string row;
    for (int column : {0, 1}) {
      char text[260] = {};
      LVITEMA item{};
      item.iSubItem = column;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      row += column ? std::string("|") + text : std::string(text);
    }
    rows.push_back(row);
  }
  return rows;
}

class StampFieldToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    keptHost_ = ModuleGlobalsRecord().host;
    ModuleGlobalsRecord().host = TitleBlockHost();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(ZIRADAD_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    LoadStampFieldTexts();
    DrawingSettings* settings = TitleBlockHost()->DrawingSettingsRecord;
    ASSERT_NE(settings, nullptr);
    std::snprintf(settings->Layers.Names[2], LAYER_NAME_SIZE, "%s", "Emblema");
    settings->Layers.States[2] = 1;
    TitleBlockHost()->ApplicationHook = ShellHook;
    g_baseNotices = 0;
    StampFieldToolHookInstall();
  }
  void TearDown() override {
    if (ElemToolWindowHandle()) DestroyWindow(ElemToolWindowHandle());
    StampFieldToolHookRemove();
    TitleBlockHost()->ApplicationHook = nullptr;
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    grafik_layers_clear();
    ModuleGlobalsRecord().host = keptHost_;
  }
  // A text of the title block of graphic type `type` on layer 3, made the current record
  // as the element tool leaves the one it found.
  static void Text(int32_t type, const char* utf8) {
    grafik_layers_clear();
    SetWriteGrafikType(type);
    SetWriteLayer(3);
    TextAttrib attrib{};
    attrib.width = 2;
    attrib.height = 3;
    const double at[2] = {10, 20};
    const std::string text = cp1250::FromUtf8(utf8);
    SetText(&attrib, static_cast<int32_t>(text.size()), at, text.c_str());
    ASSERT_EQ(record_write(REC_TEXT), 1);
    SetWriteGrafikType(0);
    SetWriteLayer(1);
    rewind_record();
    ASSERT_EQ(next_record(254, 1), REC_TEXT);
    record_data_read(REC_TEXT);
  }
  // The base's notice as it calls the host record's hook.
  static int32_t Notice(int32_t notice, int32_t type) {
    HostApplicationHook hook = TitleBlockHost()->ApplicationHook;
    return hook ? hook(notice, type, 0, 0) : -1;
  }

  TempDrive drive_;
  HINSTANCE resources_ = nullptr;
  ApplDllVezMu* keptHost_ = nullptr;
};

TEST_F(StampFieldToolTest, APickedFieldShowsItsNameLayerTextAndReference) {
  // Position 27 is the page number, code 12.
  Text(kStampFieldTypeBase + 12, "<Lap>");
  TitleBlockHost()->ElementToolSearchState = 3;
  ASSERT_EQ(Notice(10, REC_TEXT), 1);
  EXPECT_EQ(TitleBlockHost()->ElementToolSearchState, 0) << "the selected element's window clears the tool word";
  HWND window = ElemToolWindowHandle();
  ASSERT_NE(window, nullptr);
  char title[64] = {};
  GetWindowTextA(window, title, sizeof title);
  EXPECT_EQ(cp1250::ToUtf8(title), "Pecsét felirat:");
  const std::vector<std::string> rows = Rows(GetDlgItem(window, 14001));
  ASSERT_GE(rows.size(), 4u) << "the field, the layer, the text and its attributes";
  EXPECT_EQ(cp1250::ToUtf8(rows[0]), "Pecsét felirat:|" + cp1250::ToUtf8(StampFieldTable().fields[27].name));
  EXPECT_EQ(cp1250::ToUtf8(rows[0]), "Pecsét felirat:|Lapszám") << "the module's name of the field";
  EXPECT_EQ(cp1250::ToUtf8(rows[1]), "Réteg:|Emblema") << "the layer's name only";
  EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                         [](const std::string& r) { return r.size() >= 6 && r.compare(r.size() - 6, 6, "|<Lap>") == 0; }),
            rows.end())
      << ::testing::PrintToString(rows);
  HWND reference = GetDlgItem(window, 14011);
  EXPECT_TRUE(IsWindowVisible(reference));
  EXPECT_GT(SendMessageA(reference, LVM_GETITEMCOUNT, 0, 0), 0) << "the text's reference data";
  EXPECT_EQ(g_baseNotices, 0) << "the shell's callback is not asked while the module's hook is in";
  SendMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(ElemToolWindowHandle(), nullptr);
  EXPECT_FALSE(IsWindow(window));
}

// Texts that are not stamp fields, and other records, go to the graphic base's own window;
// the last type the base accepts opens the window with no field to name.
TEST_F(StampFieldToolTest, OnlyStampFieldTextsOpenTheWindow) {
  const struct {
    int32_t type, notice, kind, opened;
  } cases[] = {{0, 10, REC_TEXT, 0},
               {kStampFieldTypeBase - 1, 9, REC_TEXT, 0},
               {kStampFieldTypeBase + 106, 10, REC_TEXT, 0},
               {kStampFieldTypeBase, 10, REC_GROUP_START, 0},
               {kStampFieldTypeBase, 7, REC_TEXT, 0},
               {kStampFieldTypeBase, 9, REC_TEXT, 1},
               {kStampFieldTypeBase + 105, 10, REC_TEXT, 1}};
  for (const auto& c : cases) {
    Text(c.type, "<x>");
    EXPECT_EQ(Notice(c.notice, c.kind), c.opened) << c.type << " " << c.notice;
    EXPECT_EQ(ElemToolWindowHandle() != nullptr, c.opened == 1) << c.type;
    if (HWND window = ElemToolWindowHandle()) {
      const std::vector<std::string> rows = Rows(GetDlgItem(window, 14001));
      ASSERT_FALSE(rows.empty());
      const std::string name = c.type == kStampFieldTypeBase ? "Létesítménynév I.sor" : " -";
      EXPECT_EQ(cp1250::ToUtf8(rows[0]), "Pecsét felirat:|" + name) << c.type;
      SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
      EXPECT_EQ(ElemToolWindowHandle(), nullptr);
    }
  }
}

TEST_F(StampFieldToolTest, TheStopGivesTheShellItsCallbackBack) {
  EXPECT_NE(TitleBlockHost()->ApplicationHook, &ShellHook);
  StampFieldToolHookRemove();
  EXPECT_EQ(TitleBlockHost()->ApplicationHook, &ShellHook);
}

}  // namespace
