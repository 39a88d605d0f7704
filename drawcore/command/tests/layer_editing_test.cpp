// Layer editing in the drawing settings dialog driven as a user would: states, the
// active layer, names, rows removed and inserted, and layer list files saved and
// loaded; every change reaches the drawing only through the dialog's OK, Cancel leaves
// the layer table as it was, and a file without layer entries is refused.
#include "layer_editing.h"

#include <fstream>
#include <functional>
#include <string>

#include "cp1250.h"
#include "layer_dialog_fixture.h"
#include "dialog_actions.h"
#include "drawing_settings.h"
#include "layers.h"
#include "drawing_settings_dialog.h"

namespace {

class LayerEditing : public LayerDialogTest {
 protected:
  void SetUp() override {
    LayerDialogTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Reteg"));
    host_->EditAllowed = 1;
    Name(1, "Alap", 1);
    Name(2, "Kábelek", 1);
    Name(3, "Méretek", 2);
    Name(4, "Segédvonalak", 0);
  }
  std::string LayerName(int32_t layer) { return cp1250::ToUtf8(settings().Layers.Names[layer - 1]); }
  // The settings dialog run with the actions, ended with the button.
  int32_t Settings(std::function<void(HWND)> actions, int button) {
    dialog_ = [actions, button](HWND dialog) {
      actions(dialog);
      AutomationClick(dialog, button);
      return AUTOMATION_DIALOG_DONE;
    };
    AutomationAnswerDialog("BoxSetDrawing", RunHandler, &dialog_);
    return SetDrawing(main_, 1);
  }
  void Row(HWND dialog, int row) { ASSERT_TRUE(AutomationSelect(dialog, 32015, row)); }
  void TypeName(HWND dialog, const char* utf8) { AutomationSetText(dialog, 32039, utf8); }
  void AnswerLoad(int unknownState, bool addNew, bool takeActive) {
    load_ = [=](HWND dialog) {
      AutomationClick(dialog, 32032 + unknownState);
      if ((IsDlgButtonChecked(dialog, 32035) == BST_CHECKED) != addNew) AutomationClick(dialog, 32035);
      if ((IsDlgButtonChecked(dialog, 32036) == BST_CHECKED) != takeActive) AutomationClick(dialog, 32036);
      AutomationClick(dialog, IDOK);
      return AUTOMATION_DIALOG_DONE;
    };
    AutomationAnswerDialog("RetegListaBetoltVegrehajtDlgBox", RunHandler, &load_);
  }
  void WriteList(const std::string& text) {
    std::ofstream(drive_.Linux("TarvoWin32/Reteg/lista.Rtg"), std::ios::binary) << cp1250::FromUtf8(text);
  }
  std::string ReadList() {
    std::ifstream in(drive_.Linux("TarvoWin32/Reteg/lista.Rtg"), std::ios::binary);
    return cp1250::ToUtf8(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  }
  static constexpr const char* kListPath = "C:\\TarvoWin32\\Reteg\\lista.Rtg";

  Handler dialog_, load_;
};

TEST_F(LayerEditing, EditsReachTheLayerTableOnlyThroughOk) {
  auto edits = [this](HWND dialog) {
    Row(dialog, 1);
    TypeName(dialog, "Erősáramú kábelek");
    Row(dialog, 2);  // the name is committed on leaving the row
    AutomationClick(dialog, 32037);  // background -> hidden
    AutomationClick(dialog, 32038);  // row 2 becomes the active layer, shown
    Row(dialog, 3);
    AutomationClick(dialog, 32037);  // hidden -> shown
  };
  const DrawingSettings before = settings();
  EXPECT_EQ(Settings(edits, IDCANCEL), 0);
  EXPECT_EQ(std::memcmp(&before.Layers, &settings().Layers, sizeof before.Layers), 0);
  EXPECT_EQ(settings().ActiveLayer, 1);

  EXPECT_EQ(Settings(edits, IDOK), 1);
  EXPECT_EQ(LayerName(2), "Erősáramú kábelek");
  EXPECT_EQ(settings().ActiveLayer, 3);
  EXPECT_EQ(settings().Layers.States[2], 1);
  EXPECT_EQ(settings().Layers.States[3], 1);
  EXPECT_EQ(LayerName(1), "Alap");
}

TEST_F(LayerEditing, TheRightClickMenuSetsStatesAndInsertsRows) {
  Settings([this](HWND dialog) {
    Row(dialog, 3);
    AutomationAnswerPopupMenu(32041);
    LayerListPopupMenu();
    // A row inserted before the current one moves the rows after it down.
    Row(dialog, 2);
    AutomationAnswerPopupMenu(32044);
    LayerListPopupMenu();
    TypeName(dialog, "Beszúrt");
    Row(dialog, 0);
  }, IDOK);
  EXPECT_EQ(LayerName(3), "Beszúrt");
  EXPECT_EQ(LayerName(4), "Méretek");
  EXPECT_EQ(LayerName(5), "Segédvonalak");
  EXPECT_EQ(settings().Layers.States[4], 2);
}

// A double click on a name cell opens the editor over it: Enter takes the typed name
// into the row (and the drawing on OK), Escape gives the row its name back.
TEST_F(LayerEditing, TheNameIsEditedInPlaceOverItsCell) {
  Settings([&](HWND dialog) {
    Row(dialog, 1);
    EXPECT_TRUE(CellEditedInPlace(dialog, 32015, 1, 2, cp1250::FromUtf8("Földelés")));
    Row(dialog, 3);
    EXPECT_TRUE(CellEditedInPlace(dialog, 32015, 3, 2, ""));
    Row(dialog, 0);
  }, IDOK);
  EXPECT_EQ(LayerName(2), "Földelés");
  EXPECT_EQ(LayerName(4), "Segédvonalak");
}

TEST_F(LayerEditing, ADuplicateNameIsAskedAboutAndFallsBack) {
  AutomationAnswerMessageBox("", IDOK);
  Settings([this](HWND dialog) {
    Row(dialog, 1);
    TypeName(dialog, "Alap");
    Row(dialog, 2);
  }, IDOK);
  EXPECT_EQ(LayerName(2), "Kábelek");
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Alap", 0), 0);
}

TEST_F(LayerEditing, RowsHoldingRecordsOrBeforeThemAreNotRemoved) {
  WriteLine(3, 2);
  IniUresRtgFl();
  Settings([this](HWND dialog) {
    // Row 1 lies before layer 3, which holds records: refused.
    Row(dialog, 1);
    LayerRowsDelete();
    Row(dialog, 3);
    LayerRowsDelete();  // layer 4 holds nothing and lies after them: removed
    // A new row inserted at the current row.
    Row(dialog, 2);
    EXPECT_EQ(LayerRowCanDelete(), 0);
  }, IDOK);
  EXPECT_EQ(LayerName(2), "Kábelek");
  EXPECT_EQ(LayerName(4), "");
  EXPECT_EQ(settings().Layers.States[3], 0);
}

TEST_F(LayerEditing, AListFileSavedIsLoadedByNameIntoAnotherDrawingOnlyOnOk) {
  AutomationAnswerFileDialog("GetOpenFileNameA", kListPath);
  Settings([](HWND dialog) { LayerListSaveBox(dialog); }, IDCANCEL);
  const std::string saved = ReadList();
  EXPECT_NE(saved.find("ActLay=1"), std::string::npos);
  EXPECT_NE(saved.find("Rtg1=1:Kábelek"), std::string::npos);
  EXPECT_NE(saved.find("Rtg2=2:Méretek"), std::string::npos);
  EXPECT_NE(saved.find("Rtg3=0:Segédvonalak"), std::string::npos);

  // Another drawing: its own order, one layer the file does not name.
  std::memset(&settings().Layers, 0, sizeof settings().Layers);
  Name(1, "Méretek", 1);
  Name(2, "Alap", 0);
  Name(3, "Kiegészítő", 1);
  const DrawingSettings before = settings();
  AnswerLoad(0, true, false);
  AutomationAnswerFileDialog("GetOpenFileNameA", kListPath);
  Settings([](HWND dialog) { AutomationClick(dialog, 32030); }, IDCANCEL);
  EXPECT_EQ(std::memcmp(&before.Layers, &settings().Layers, sizeof before.Layers), 0);

  AnswerLoad(0, true, false);
  AutomationAnswerFileDialog("GetOpenFileNameA", kListPath);
  Settings([](HWND dialog) { AutomationClick(dialog, 32030); }, IDOK);
  EXPECT_EQ(settings().Layers.States[0], 1);  // the active layer stays shown
  EXPECT_EQ(settings().Layers.States[1], 1);  // "Alap" as the file has it
  EXPECT_EQ(settings().Layers.States[2], 0);  // not in the file: hidden
  EXPECT_EQ(LayerName(4), "Kábelek");
  EXPECT_EQ(LayerName(5), "Segédvonalak");
  EXPECT_EQ(settings().Layers.States[4], 0);
  EXPECT_EQ(GetPrivateProfileIntA("RetegLista", "NemAzonAllapot", -1, host_->MainIniPath), 0);
}

TEST_F(LayerEditing, BadEntriesAreSkippedAndAFileWithoutEntriesIsRefused) {
  WriteList("[Header]\r\nActLay=2\r\n[Retegek]\r\nRtg0=7\r\nRtg1=9:Idegen\r\nRtg2=1:Új réteg\r\n"
            "Rtg3=2:" + std::string(80, 'x') + "\r\n");
  AnswerLoad(-1, true, true);
  AutomationAnswerFileDialog("GetOpenFileNameA", kListPath);
  Settings([](HWND dialog) { AutomationClick(dialog, 32030); }, IDOK);
  EXPECT_EQ(LayerName(5), "Új réteg");
  EXPECT_EQ(LayerName(6).size(), 31u);
  EXPECT_EQ(settings().Layers.Names[6][0], 0);
  EXPECT_EQ(settings().ActiveLayer, 1);

  WriteList("nem rétegjegyzék\r\n");
  const DrawingSettings before = settings();
  AnswerLoad(-1, true, true);
  AutomationAnswerFileDialog("GetOpenFileNameA", kListPath);
  Settings([](HWND dialog) { AutomationClick(dialog, 32030); }, IDOK);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "lista.Rtg", 0), 0);
  EXPECT_EQ(std::memcmp(&before.Layers, &settings().Layers, sizeof before.Layers), 0);
}

TEST_F(LayerEditing, LoadingInto254NamedLayersAddsOneAndStops) {
  for (int i = 1; i <= 254; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "R%03d", i);
    Name(i, name, 1);
  }
  WriteList("[Retegek]\r\nRtg0=1:Egy\r\nRtg1=1:Kettő\r\n");
  AnswerLoad(-1, true, false);
  AutomationAnswerFileDialog("GetOpenFileNameA", kListPath);
  Settings([](HWND dialog) { AutomationClick(dialog, 32030); }, IDOK);
  EXPECT_EQ(LayerName(255), "Egy");
  EXPECT_EQ(LayerName(254), "R254");
}

}  // namespace
