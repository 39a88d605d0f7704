// The block layer pairing dialog as a user works it: pairing block layers with drawing
// layers or new ones, the new layer that nobody uses leaving the targets, the row
// selection buttons, and Cancel giving the pairing back.
#include "../../render/tests/render_fixture.h"

#include <cstring>
#include <functional>
#include <string>

#include "block_commands.h"
#include "block_file.h"
#include "block_layer_pairing.h"
#include "win32_automation.h"

namespace {

char g_BlockNames[3][32] = {"Alap", "Kabel", "Szoveg"};

using Action = std::function<void(HWND)>;
int RunAction(HWND dialog, const char*, void* context) {
  (*static_cast<Action*>(context))(dialog);
  return AUTOMATION_DIALOG_DONE;
}

class BlockLayerPairingTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    library_ = BaseResourcesLoad();
    DrawingSettings& d = *host_->DrawingSettingsRecord;
    std::memset(d.Layers.Names, 0, sizeof d.Layers.Names);
    std::strcpy(d.Layers.Names[0], "Alap");
    std::strcpy(d.Layers.Names[1], "Keret");
    d.Layers.States[0] = d.Layers.States[1] = 1;
    d.ActiveLayer = 1;
    host_->BlockLayerTableNames = g_BlockNames;
    host_->BlockLayerTableCount = 3;
    host_->BlockLayerPairingMode = 0;
    BlokkReteg_ParositasIni(nullptr);
  }
  void TearDown() override {
    AutomationAnswerDialog("BlokkRetegParosit", nullptr, nullptr);
    host_->BlockLayerTableNames = nullptr;
    host_->BlockLayerTableCount = 0;
    host_->BaseResourceInstance = nullptr;
    FreeLibrary(library_);
    RenderTest::TearDown();
  }
  INT_PTR Open(Action action) {
    action_ = std::move(action);
    AutomationAnswerDialog("BlokkRetegParosit", RunAction, &action_);
    return DialogBoxParamA(library_, "BlokkRetegParosit", window_, BlkRtgParositDlg, 0);
  }
  static int Count(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0)); }
  static std::string Text(HWND dialog, int id, int row) {
    char text[64] = {};
    SendDlgItemMessageA(dialog, id, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return text;
  }
  static bool Selected(HWND dialog, int row) {
    return (SendDlgItemMessageA(dialog, 11034, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) &
            LVIS_SELECTED) != 0;
  }

  HINSTANCE library_ = nullptr;
  Action action_;
};

TEST_F(BlockLayerPairingTest, AnUnusedNewLayerLeavesTheTargetsAndCancelGivesThePairingBack) {
  int targets = -1, targetsAfter = -1, freeNames = -1;
  std::string freeName;
  BOOL newLayerEnabled = TRUE;
  const INT_PTR result = Open([&](HWND dialog) {
    // Two drawing layers and the two block layers the drawing lacks, as new layers.
    targets = Count(dialog, 11040);
    newLayerEnabled = IsWindowEnabled(GetDlgItem(dialog, 11043));
    // "Kabel" goes to the drawing's "Alap": its new layer is used no more.
    AutomationSelect(dialog, 11034, 1);
    AutomationSelect(dialog, 11040, 0);
    AutomationClick(dialog, 11042);
    targetsAfter = Count(dialog, 11040);
    freeNames = Count(dialog, 11041);
    if (freeNames > 0) freeName = Text(dialog, 11041, 0);
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(targets, 4);
  EXPECT_FALSE(newLayerEnabled);
  EXPECT_EQ(targetsAfter, 3);
  // "Kabel" may become a new layer again; "Alap", a drawing layer's name, never.
  EXPECT_EQ(freeNames, 1);
  EXPECT_EQ(freeName, "Kabel");

  int reopened = -1;
  Open([&](HWND dialog) {
    reopened = Count(dialog, 11040);
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(reopened, 4);
}

TEST_F(BlockLayerPairingTest, ANewLayerNamedAfterABlockLayerIsKeptOnOk) {
  int targets = -1;
  const INT_PTR result = Open([&](HWND dialog) {
    AutomationSelect(dialog, 11034, 1);
    AutomationSelect(dialog, 11040, 0);
    AutomationClick(dialog, 11042);
    // Back to a new layer of its own name.
    AutomationSelect(dialog, 11034, 1);
    AutomationSelect(dialog, 11041, 0);
    AutomationClick(dialog, 11043);
    targets = Count(dialog, 11040);
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(targets, 4);
  int reopened = -1;
  Open([&](HWND dialog) {
    reopened = Count(dialog, 11040);
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_EQ(reopened, 4);
}

TEST_F(BlockLayerPairingTest, InvertingAFullSelectionLeavesTheFirstRowSelected) {
  bool first = false, second = true, third = true;
  Open([&](HWND dialog) {
    AutomationClick(dialog, 11044);
    AutomationClick(dialog, 11046);
    first = Selected(dialog, 0);
    second = Selected(dialog, 1);
    third = Selected(dialog, 2);
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  EXPECT_FALSE(third);
}

}  // namespace
