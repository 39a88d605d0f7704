// The wire type selection and the wire type list editor answered as a user would: the
// type chosen in the list becomes the drawn wires' type only on OK, the finish button
// ends the command, and the editor keeps its changes on OK and drops them on Cancel;
// the rows show the base type's mark and the marking mode.
#include "wirecommands/wire_type_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "stores/field_records.h"
#include "terminal_fixture.h"
#include "win32_automation.h"
#include "raster/wires/drawn_wires.h"
#include "raster/wires/wire_type_list.h"
#include "raster/wires/wire_type_usage.h"

using namespace modulekit;

namespace {

using Acts = std::function<void(HWND)>;

int RunActs(HWND dialog, const char*, void* context) {
  (*static_cast<Acts*>(context))(dialog);
  return AUTOMATION_DIALOG_DONE;
}

class WireTypeDialogs : public TerminalPageTest {
 protected:
  void SetUp() override {
    TerminalPageTest::SetUp();
    ell_ = std::make_unique<Ell>();
    ell_->ProjectWritable = 1;
    ModuleGlobalsRecord().ell = ell_.get();
    FieldRecordStore& s = FieldRecords();
    WireTypesDefault(s.wireTypes, s.wireLineAttribute);
    s.currentWireType = 0;
    Add("Cu 2.5mm2", 1);
    Add("Cu 4mm2", 2);
    s.currentWireType = 0;
    s.wireTypesChanged = 0;
    raster::DrawnWires() = raster::DrawnWireState{};
  }
  void TearDown() override {
    ModuleGlobalsRecord().ell = nullptr;
    TerminalPageTest::TearDown();
  }

  static int32_t Add(const char* name, uint8_t marking) {
    raster::WireTypeCopy(nullptr, 0);
    const int32_t slot = FieldRecords().currentWireType;
    WireTypeEntry& e = FieldRecords().wireTypes.entry[slot];
    std::memset(e.name, 0, sizeof e.name);
    std::strncpy(e.name, name, 32);
    reinterpret_cast<uint8_t*>(&e)[raster::kWireTypeMarking] = marking;
    return slot;
  }
  static int32_t Listed() {
    int32_t slots[raster::kWireTypeEditorSlots];
    return raster::WireTypeDisplayOrder(slots, raster::kWireTypeEditorSlots);
  }
  void Answer(const char* box, Acts acts) {
    acts_.push_back(std::make_unique<Acts>(std::move(acts)));
    AutomationAnswerDialog(box, RunActs, acts_.back().get());
  }
  static std::string TextOf(HWND dialog, int id) {
    char text[128] = {};
    AutomationGetText(dialog, id, text, sizeof text);
    return text;
  }

  std::unique_ptr<Ell> ell_;
  std::vector<std::unique_ptr<Acts>> acts_;
};

TEST_F(WireTypeDialogs, TheChosenTypeIsTakenOnlyOnOkAndTheFinishButtonEndsTheCommand) {
  const struct {
    int button;
    int32_t result, type;
  } cases[] = {{IDOK, 1, 2}, {IDCANCEL, 0, 0}, {32109, -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    raster::DrawnWires().currentType = 0;
    std::string shown;
    Answer("SetAramWireBox", [&](HWND d) {
      AutomationSelect(d, kWireTypeListControl, 2);
      shown = TextOf(d, 32101) + "|" + TextOf(d, 32106);
      AutomationClick(d, c.button);
    });
    EXPECT_EQ(WireTypeSelect(nullptr, 109, 0, 0), c.result);
    EXPECT_EQ(raster::DrawnWires().currentType, c.type);
    EXPECT_EQ(shown, std::string("Cu 4mm2|Rövidnév...")) << "the row's type in the controls";
  }
}

TEST_F(WireTypeDialogs, TheSelectionOpensOnTheCurrentTypeAndHidesWhatItIsAskedTo) {
  raster::DrawnWires().currentType = 1;
  bool finishShown = true, layerShown = true;
  std::string name;
  Answer("SetAramWireBox", [&](HWND d) {
    name = TextOf(d, 32101);
    finishShown = IsWindowVisible(GetDlgItem(d, 32109));
    layerShown = IsWindowVisible(GetDlgItem(d, 32108));
    AutomationClick(d, IDOK);
  });
  EXPECT_EQ(WireTypeSelect(nullptr, 109, 1, 1), 1);
  EXPECT_EQ(name, "Cu 2.5mm2");
  EXPECT_FALSE(finishShown);
  EXPECT_FALSE(layerShown);
  EXPECT_EQ(raster::DrawnWires().currentType, 1);
}

TEST_F(WireTypeDialogs, TheEditorKeepsACopyOnOkAndReadsTheListBackOnCancel) {
  // Cancel: the field holds no stored list, so the read gives the default one back.
  Answer("AramWireListBox", [&](HWND d) {
    AutomationSelect(d, kWireTypeListControl, 1);
    AutomationClick(d, 1614);
    AutomationClick(d, IDCANCEL);
  });
  WireTypeListDlg(nullptr);
  EXPECT_EQ(Listed(), 1) << "the edits are dropped";

  Add("Cu 2.5mm2", 1);
  FieldRecords().currentWireType = 0;
  bool deleteEnabledOnBase = true;
  std::string copied;
  Answer("AramWireListBox", [&](HWND d) {
    deleteEnabledOnBase = IsWindowEnabled(GetDlgItem(d, 1615));
    AutomationSelect(d, kWireTypeListControl, 1);
    AutomationClick(d, 1614);
    copied = TextOf(d, 32101);
    AutomationClick(d, IDOK);
  });
  WireTypeListDlg(nullptr);
  EXPECT_FALSE(deleteEnabledOnBase) << "the base type cannot be deleted";
  EXPECT_EQ(Listed(), 3);
  EXPECT_EQ(copied, "Cu 2.5mm2-másolt...") << "the controls show the text in the user's letters";
  EXPECT_STREQ(FieldRecords().wireTypes.entry[FieldRecords().currentWireType].name, "Cu 2.5mm2-másolt..."_cp);
}

TEST_F(WireTypeDialogs, TheSortDialogSortsByNameOnOkAndPutsTheOrderBackOnCancel) {
  Add("K10", 0);
  Add("K2", 0);
  auto names = [] {
    int32_t slots[raster::kWireTypeEditorSlots];
    const int32_t n = raster::WireTypeDisplayOrder(slots, raster::kWireTypeEditorSlots);
    std::string out;
    for (int32_t i = 0; i < n; ++i) out += std::string(FieldRecords().wireTypes.entry[slots[i]].name) + ";";
    return out;
  };
  const std::string before = names();
  for (int button : {IDCANCEL, IDOK}) {
    Answer("DirectionSortABCBox", [](HWND d) {
      AutomationClick(d, 32101);
      AutomationClick(d, IDOK);
    });
    Answer("AramWireListSortBox", [&](HWND d) {
      AutomationClick(d, 10215);
      AutomationClick(d, button);
    });
    Answer("AramWireListBox", [](HWND d) {
      AutomationClick(d, 10215);
      AutomationClick(d, IDOK);
    });
    WireTypeListDlg(nullptr);
    if (button == IDCANCEL) {
      EXPECT_EQ(names(), before);
    }
  }
  EXPECT_EQ(names(), "Cu 1.5mm2;Cu 2.5mm2;Cu 4mm2;K2;K10;");
}

}  // namespace
