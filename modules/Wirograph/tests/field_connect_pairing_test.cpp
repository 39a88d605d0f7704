// The field list of the field pairing (27105): the project's fields in the field list
// control beside the field group window, a row click proposing its field, shown under
// the list, and a row without a field refused.
#include "elementopen/field_connect_pairing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "elementopen/page_connect_pairing.h"
#include "parts_dialog_fixture.h"
#include "raster/connections/page_wire.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "win32_automation.h"
#include "win32_user_commctrl.h"

namespace {

class FieldPairingList : public PartsDialogTest {
 protected:
  void SetUp() override {
    PartsDialogTest::SetUp();
    FieldTitleTable& titles = ProjectFieldTitles();
    std::memset(titles.flag, 0, sizeof titles.flag);
    for (int f : {0, 1, 4}) titles.flag[f] = 2;  // fields 1, 2 and 5 are in use
    std::snprintf(ProjectFieldNames().designation[4], sizeof ProjectFieldNames().designation[4], "%s", "=E05");
  }
};

struct Seen {
  int rows = 0;
  int columns = 0;
  std::string number, name;
};

int LookAtFields(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<Seen*>(context);
  HWND list = GetDlgItem(dialog, 2025);
  seen->rows = ListView_GetItemCount(list);
  while (seen->columns < 10 && SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(seen->columns), 0) > 0)
    ++seen->columns;
  // The row of field 5.
  for (int r = 0; r < seen->rows; ++r) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = r;
    SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    if (item.lParam == 4) FieldListRowSelect(dialog, r);
  }
  char text[64] = "";
  GetDlgItemTextA(dialog, 22024, text, sizeof text);
  seen->number = text;
  GetDlgItemTextA(dialog, 22025, text, sizeof text);
  seen->name = text;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(FieldPairingList, TheFieldsAreListedAndARowProposesItsField) {
  // The field pairing command with its list dialog left at once.
  ConnectAssignStart(27105);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "Mezőkapcsolat összerendelése: Mező:", 0), 0)
      << "the field pairing's own title";
  SelectedConnection& selected = CurrentSelectedConnection();
  selected = SelectedConnection{};
  selected.page = 1, selected.column = 10, selected.row = 20, selected.partnerField = 2;
  Seen seen;
  AutomationAnswerDialog("LapMezoListaRendelBox", LookAtFields, &seen);
  EXPECT_EQ(FieldConnectChooseField(owner_), 0);
  EXPECT_EQ(seen.columns, 6);
  EXPECT_GE(seen.rows, 3) << "the fields in use";
  EXPECT_EQ(seen.number, "5.");
  EXPECT_EQ(seen.name, "=E05");
}

}  // namespace
