// The redirection control boxes of a block paste as a user leaves them: each lists the
// block's entries, undo-all clears the manual targets, Cancel puts every one back and OK
// keeps what the box did; an empty list shows its placeholder row; the target texts of
// a row.
#include <gtest/gtest.h>

#include <cstring>

#include "blockfiles/block_redirect.h"
#include "blocks/block_redirect_boxes.h"
#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "parts_dialog_fixture.h"
#include "stores/field_records.h"
#include "stores/places.h"
#include "win32_automation.h"
#include "win32_user_commctrl.h"

using namespace modulekit;

using namespace circuit;

namespace {

struct Kind {
  const char* templateName;
  int32_t list;
  int32_t (*show)(HWND);
  int32_t* manual;
};

struct Visit {
  int32_t list = 0;
  int32_t end = IDCANCEL;
  int32_t rows = -1;
  bool okEnabled = false;
};

int UndoAllAndEnd(HWND dialog, const char*, void* context) {
  auto* v = static_cast<Visit*>(context);
  v->rows = static_cast<int32_t>(SendMessageA(GetDlgItem(dialog, v->list), LVM_GETITEMCOUNT, 0, 0));
  v->okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != 0;
  AutomationClick(dialog, 1513);
  AutomationClick(dialog, v->end);
  return AUTOMATION_DIALOG_DONE;
}

class BlockRedirectBoxes : public PartsDialogTest {
 protected:
  void SetUp() override {
    PartsDialogTest::SetUp();
    BlockRecordsFree();
    BlockRedirectState& b = BlockRedirect();
    b.places = new PlaceRecord[kBlockPlaces]();
    b.busWires = new BusWireRecord[1]();
    b.terminalTypes = new TerminalTypesRecord[1]();
    b.wireTypes = new WireTypeEntry[kBlockWireTypes]();
    b.placeCount = b.busWireCount = b.terminalTypeCount = b.wireTypeCount = 2;
    for (int32_t* targets : {b.placeTarget, b.busWireTarget, b.terminalTypeTarget, b.wireTypeTarget}) {
      targets[0] = 3;
      targets[1] = 1;
    }
    std::strcpy(b.busWires->name[0], "L1");
    std::strcpy(b.busWires->text[0], "Fázis"_cp);
    FieldRecords().busWires = BusWireRecord{};
    std::strcpy(FieldRecords().busWires.name[2], "L3");
    std::strcpy(FieldRecords().busWires.text[2], "Harmadik"_cp);
  }
  void TearDown() override {
    BlockRecordsFree();
    FieldRecords().busWires = BusWireRecord{};
    PartsDialogTest::TearDown();
  }
  static Kind Kinds(int i) {
    BlockRedirectState& b = BlockRedirect();
    const Kind kinds[] = {{"FittingPlaceBlockControlBox", 10201, ShowPlaceBlockControlBox, b.placeTarget},
                          {"BusWireBlockControlBox", 10034, ShowBusWireBlockControlBox, b.busWireTarget},
                          {"TerminalBlockControlBox", 1652, ShowTerminalBlockControlBox, b.terminalTypeTarget},
                          {"WireBlockControlBox", 1651, ShowWireBlockControlBox, b.wireTypeTarget}};
    return kinds[i];
  }
};

TEST_F(BlockRedirectBoxes, CancelPutsEveryManualTargetBackAndOkKeepsTheBoxsWork) {
  for (int i = 0; i < 4; ++i) {
    const Kind k = Kinds(i);
    Visit cancelled;
    cancelled.list = k.list;
    AutomationAnswerDialog(k.templateName, UndoAllAndEnd, &cancelled);
    EXPECT_EQ(k.show(owner_), 0) << k.templateName;
    EXPECT_EQ(cancelled.rows, 2) << k.templateName << ": a row per block entry";
    EXPECT_TRUE(cancelled.okEnabled) << k.templateName;
    EXPECT_EQ(k.manual[0], 3) << k.templateName << ": Cancel gives the targets back";
    EXPECT_EQ(k.manual[1], 1) << k.templateName;

    Visit accepted;
    accepted.list = k.list;
    accepted.end = IDOK;
    AutomationAnswerDialog(k.templateName, UndoAllAndEnd, &accepted);
    EXPECT_EQ(k.show(owner_), 1) << k.templateName;
    EXPECT_EQ(k.manual[0], 0) << k.templateName << ": OK keeps the undo";
    EXPECT_EQ(k.manual[1], 0) << k.templateName;
  }
}

TEST_F(BlockRedirectBoxes, AnEmptyListShowsItsPlaceholderRowAndOffersNoOk) {
  BlockRedirect().wireTypeCount = 0;
  ListCtrlPlaceholderTextSet("Nincsenek lista elemek!.....");
  Visit v;
  v.list = 1651;
  AutomationAnswerDialog("WireBlockControlBox", UndoAllAndEnd, &v);
  ShowWireBlockControlBox(owner_);
  EXPECT_EQ(v.rows, 1) << "the placeholder row";
  EXPECT_FALSE(v.okEnabled);
  ListCtrlPlaceholderTextSet("");
}

TEST_F(BlockRedirectBoxes, TargetTextsSayWhereARowGoes) {
  BlockRedirectState& b = BlockRedirect();
  EXPECT_EQ(RedirectTargetText(RedirectKind::BusWires, 0), "---> L3 (Harmadik)");
  b.busWireTarget[0] = 0;
  b.busWireMatch[0] = 3;
  EXPECT_EQ(RedirectTargetText(RedirectKind::BusWires, 0), "!!! (Harmadik)") << "found, but described otherwise";
  std::strcpy(b.busWires->text[0], "Harmadik");
  EXPECT_EQ(RedirectTargetText(RedirectKind::BusWires, 0), "") << "found whole";
  b.busWireMatch[0] = 0;
  EXPECT_EQ(RedirectTargetText(RedirectKind::BusWires, 0), std::string("Új körvezeték!...."_cp.c_str()));
  b.wireTypeTarget[1] = 0;
  b.wireTypeMatch[1] = 0;
  EXPECT_EQ(RedirectTargetText(RedirectKind::WireTypes, 1), std::string("Új vezeték!...."_cp.c_str()));
  EXPECT_EQ(RedirectTargetText(RedirectKind::WireTypes, 5), "") << "beyond the block's entries";
}

}  // namespace
