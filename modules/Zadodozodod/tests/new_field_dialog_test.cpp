// The new-field dialog's list: the common part first while it is not defined, then one
// row per undefined field with its number, its identifier after the field prefix and its
// first title; a defined field is not offered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "projects/fields.h"
#include "project_drive.h"
#include "stores/project_records.h"

using namespace modulekit;

namespace {

class NewFieldDialogTest : public ProjectDriveTest {
 protected:
  std::vector<std::string> Rows() {
    HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    HWND list = CreateWindowExA(0, "ListBox", "", WS_CHILD, 0, 0, 280, 180, dialog,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(2025)), nullptr, nullptr);
    UjMezoDlg(dialog, WM_INITDIALOG, 0, 0);
    std::vector<std::string> rows;
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char text[256] = "";
      SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      rows.push_back(text);
    }
    DestroyWindow(dialog);
    return rows;
  }
};

TEST_F(NewFieldDialogTest, AnUndefinedFieldIsOfferedWithItsIdentifier) {
  FieldTitleTable& titles = ProjectFieldTitles();
  FieldNameTable& names = ProjectFieldNames();
  for (int f = 0; f < kFieldSlots; ++f) titles.flag[f] = 2;
  titles.flag[4] = 0;   // field 5 is not defined
  std::snprintf(names.designation[4], sizeof names.designation[4], "TR5");
  std::snprintf(titles.title[4], sizeof titles.title[4], "Transzformator");
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].substr(0, 4), " 5.\t");
  EXPECT_NE(rows[0].find("TR5\tTranszformator"), std::string::npos) << rows[0];
}

}  // namespace
