// The layer dialogs driven as a user would: the rows of the layer lists, the layer
// choice under a button, clearing, deleting and moving layers in the delete dialog, and
// the up and down and help buttons of the drawing settings dialog.
#include "layers.h"

#include <functional>
#include <string>
#include <vector>

#include "layer_dialog_fixture.h"
#include "drawing_settings.h"
#include "../layer_lists.h"
#include "layer_dialogs.h"
#include "drawing_settings_dialog.h"

namespace {

// Paints layer list rows into an off-screen bitmap, and works the layer choice, layer delete and
// drawing settings dialogs through handlers that run while the dialog is open. Names and records
// are set up before the opening call; afterwards the tests read captured variables, the records,
// the settings and the logs. Control 32015 is the layer list in these dialogs, and its rows count
// from 0 while layers count from 1, so row 1 is layer 2. A handler has to live until the call that
// opens its dialog returns.
class LayerDialogs : public LayerDialogTest {
 protected:
  void SetUp() override {
    LayerDialogTest::SetUp();
    ShellLogClear();
  }
  // The base's message boxes: their texts, answered with Yes (or No).
  void AnswerBoxes(bool yes) {
    // Held in a member because Answer passes on the handler's address and AnswerBoxes has returned
    // by the time a box opens. Calling it again replaces the answer for later boxes, even while a
    // dialog is open.
    boxes_ = [this, yes](HWND box) {
      char text[600] = {};
      GetDlgItemTextA(box, 2049, text, sizeof text);
      boxTexts_.push_back(text);
      AutomationClick(box, yes ? IDOK : 7);
      return AUTOMATION_DIALOG_DONE;
    };
    Answer("BaseMessageBox", boxes_);
  }
  // Gives one layer per record in walk order, repeats included, so the comparisons check the order
  // of the records as well as their layers. Each address has to be made current before its layer
  // can be read.
  std::vector<int32_t> LayersOfRecords() {
    std::vector<int32_t> layers;
    for (int32_t at : Walk()) {
      set_record_adress(at);
      layers.push_back(get_record_layer());
    }
    return layers;
  }
  bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
  std::string ShellLine(int index) {
    char line[600] = {};
    ShellLogGet(index, line, sizeof line);
    return line;
  }
  INT_PTR DialogResult(const char* name) {
    AutomationEvent e{};
    AutomationLogGet(AutomationLogFind(AUTOMATION_DIALOG, name, 0), &e);
    return e.result;
  }

  Handler boxes_;
  // One text per box in the order they opened, so the size also tells how many boxes appeared.
  std::vector<std::string> boxTexts_;
};

// --- rows of the layer lists -------------------------------------------------------------

class LayerRows : public LayerDialogs {
 protected:
  void SetUp() override {
    LayerDialogs::SetUp();
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    // Made from the screen DC: a bitmap made from a fresh memory DC would be monochrome and the
    // colour checks would fail.
    surface_ = CreateCompatibleBitmap(screen, 320, 20);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, surface_);
    pictures_ = LoadBitmapA(library_, "LayerSet");
    ASSERT_TRUE(pictures_);
    // A second copy to compare with: a bitmap is selected into one DC at a time.
    reference_ = LoadBitmapA(library_, "LayerSet");
    picturesDc_ = CreateCompatibleDC(nullptr);
    oldPictures_ = SelectObject(picturesDc_, reference_);
    desc_ = drawcmd::LayerListDesc{};
    desc_.columnCount = 3;
    desc_.controlId = 32015;
    // The columns start at 0, 100 and 160 and end at 300, the width of the item that Draw passes.
    // The usage pictures are therefore looked for at x = 100.
    desc_.currentWidths[0] = desc_.storedWidths[0] = 100;
    desc_.currentWidths[1] = desc_.storedWidths[1] = 60;
    desc_.currentWidths[2] = desc_.storedWidths[2] = 140;
  }
  void TearDown() override {
    // A bitmap cannot be deleted while it is selected into a DC, so both DCs get their old objects
    // back first.
    SelectObject(picturesDc_, oldPictures_);
    DeleteDC(picturesDc_);
    DeleteObject(reference_);
    DeleteObject(pictures_);
    SelectObject(dc_, old_);
    DeleteObject(surface_);
    DeleteDC(dc_);
    LayerDialogs::TearDown();
  }
  // Fills the whole 320 by 20 surface with the sentinel colour before painting an item of 300 by
  // 18. A pixel that still has the sentinel was not touched, which shows both a refused item and
  // painting outside the rectangle.
  void Draw(int32_t row, UINT state, UINT type = ODT_LISTVIEW, UINT id = 32015) {
    RECT all{0, 0, 320, 20};
    HBRUSH sentinel = CreateSolidBrush(kSentinel);
    FillRect(dc_, &all, sentinel);
    DeleteObject(sentinel);
    DRAWITEMSTRUCT item{type, id, static_cast<UINT>(row), ODA_DRAWENTIRE, state, nullptr, dc_,
                        RECT{0, 0, 300, 18}, static_cast<ULONG_PTR>(row)};
    DrawLayerListItem(&item, nullptr, &desc_, pictures_);
  }
  // The 14-pixel picture drawn at x equals the bitmap's picture at left.
  bool PictureAt(int x, int left) {
    for (int dy = 0; dy < 14; ++dy)
      for (int dx = 0; dx < 14; ++dx)
        if (GetPixel(dc_, x + 1 + dx, 2 + dy) != GetPixel(picturesDc_, left + dx, dy)) return false;
    return true;
  }
  static constexpr COLORREF kSentinel = 0x123456;
  HDC dc_ = nullptr, picturesDc_ = nullptr;
  HBITMAP surface_ = nullptr, pictures_ = nullptr, reference_ = nullptr;
  HGDIOBJ old_ = nullptr, oldPictures_ = nullptr;
  drawcmd::LayerListDesc desc_{};
};

TEST_F(LayerRows, BackgroundTellsSelectionCurrentActiveAndEmptyRows) {
  Name(1, "Alap", 1);
  Name(2, "Hatter", 2);
  Name(3, "Rejtett", 0);
  settings().ActiveLayer = 2;
  IniUresRtgFl();
  ASSERT_EQ(SetLayerDlgList(&desc_, 1), 4);   // three layers and the empty row
  EXPECT_EQ(desc_.rowCount, 4);
  EXPECT_EQ(desc_.currentRow, 1);
  // Separates the current row from the active layer's row, which are both row 1 after filling, so
  // that each can show its own colour.
  desc_.currentRow = 0;
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  struct Case {
    int32_t row;
    UINT state;
    COLORREF back;
  } cases[] = {
      {0, ODS_SELECTED, 0x7F0000},          // the list's current row
      {1, ODS_SELECTED, 0x7F7F7F},          // the active row, selected
      {2, ODS_SELECTED, 0xC40000},
      {2, ODS_SELECTED | ODS_FOCUS, 0xC40000},
      {2, ODS_FOCUS, 0x7F7F7F},
      {1, 0, 0xD7D7FF},                     // the active row
      {3, 0, 0xC4C4C4},                     // the empty row
      {2, 0, window},
  };
  for (const Case& c : cases) {
    Draw(c.row, c.state);
    // This is the last pixel inside the item, at the bottom right corner and away from the
    // pictures, so it shows the plain background.
    EXPECT_EQ(GetPixel(dc_, 299, 17), c.back) << c.row << " " << c.state;
    EXPECT_EQ(GetPixel(dc_, 310, 5), kSentinel);   // nothing beyond the item
  }
}

TEST_F(LayerRows, PicturesShowStateActiveLayerAndUsage) {
  SetDrawingMod(7);                 // layers 1..18 reserved for the module
  Name(1, "Keret", 1);
  Name(2, "Hatter", 2);
  Name(3, "Rejtett", 0);
  for (int32_t l = 4; l <= 20; ++l) Name(l, "Reteg", 1);
  WriteLine(2, 2);
  WriteLine(19, 2);
  settings().ActiveLayer = 4;
  // Runs after the two lines are written. The later change of active layer only refills the list,
  // and layer 2 still shows as holding elements.
  IniUresRtgFl();
  SetLayerDlgList(&desc_, 0);
  struct Case {
    // Pictures are 14 pixels wide and lie side by side, so an offset is 14 times the picture's
    // index: 98 is index 7. Row 3 shows that the active layer's picture wins over the reserved
    // one, since layer 4 is also within 1 to 18.
    int32_t row;
    int stateIcon;
    int markIcon;                   // -1: no picture in the usage column
  } cases[] = {
      {0, 28, 98},                  // shown, reserved and empty
      {1, 14, 112},                 // background, reserved and holding elements
      {2, 0, 98},                   // hidden
      {3, 42, 42},                  // the active layer, empty
      {18, 28, 70},                 // holds elements
      {19, 28, -1},                 // empty
  };
  for (const Case& c : cases) {
    Draw(c.row, 0);
    EXPECT_TRUE(PictureAt(0, c.stateIcon)) << c.row;
    if (c.markIcon >= 0) {
      EXPECT_TRUE(PictureAt(100, c.markIcon)) << c.row;
    } else {
      // The pixel lies inside the area a usage picture would cover, so the window colour there
      // means that none was drawn.
      EXPECT_EQ(GetPixel(dc_, 105, 8), GetSysColor(COLOR_WINDOW)) << c.row;
    }
  }
  // The active layer holding elements has its own picture.
  settings().ActiveLayer = 2;
  SetLayerDlgList(&desc_, 0);
  Draw(1, 0);
  // Layer 2 is a background layer, yet as the active one it shows 42 instead of 14.
  EXPECT_TRUE(PictureAt(0, 42));
  EXPECT_TRUE(PictureAt(100, 84));
}

TEST_F(LayerRows, OnlyItsOwnListIsPainted) {
  Name(1, "Alap", 1);
  IniUresRtgFl();
  SetLayerDlgList(&desc_, 0);
  // The type is right but the control id differs from the one in desc_; the next call has the
  // right id and a wrong type. Both must leave the surface as it was.
  Draw(0, 0, ODT_LISTVIEW, 32016);
  EXPECT_EQ(GetPixel(dc_, 150, 8), kSentinel);
  Draw(0, 0, ODT_BUTTON);
  EXPECT_EQ(GetPixel(dc_, 150, 8), kSentinel);
  // A row beyond the working copy is only filled, as an empty row.
  Draw(7, 0);
  EXPECT_EQ(GetPixel(dc_, 5, 8), 0xC4C4C4u);
}

// --- the layer choice ---------------------------------------------------------------------

TEST_F(LayerDialogs, ChoiceUnderAButtonGivesTheChosenLayer) {
  // The hidden layer 4 still takes up row 3, which is why choosing row 4 below gives layer 5.
  for (int32_t l = 1; l <= 5; ++l) Name(l, "Reteg", l == 4 ? 0 : 1);
  HWND owner = CreateWindowExA(0, kLayerDialogMainClass, "", WS_POPUP | WS_VISIBLE, 200, 300, 300,
                               200, main_, nullptr, nullptr, nullptr);
  HWND button = CreateWindowExA(0, "Button", "...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 30, 150,
                                60, 20, owner, reinterpret_cast<HMENU>(32043), nullptr, nullptr);
  state().LayerDialogPosition[0] = 11;
  state().LayerDialogPosition[1] = 22;
  struct Seen {
    bool okAtStart, okOnOther, endShown, pressed;
    LONG top;
  } seen{};
  Handler choose = [&](HWND dialog) {
    seen.okAtStart = Enabled(dialog, IDOK);
    seen.endShown = IsWindowVisible(GetDlgItem(dialog, 7)) != FALSE;
    // The button is expected to look pressed for as long as the choice is open, and to be released
    // again once the call returns.
    seen.pressed = (SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    RECT r{};
    GetWindowRect(dialog, &r);
    seen.top = r.top;
    AutomationSelect(dialog, 32015, 1);       // the starting layer: OK stays off
    AutomationSelect(dialog, 32015, 4);
    seen.okOnOther = Enabled(dialog, IDOK);
    AutomationClick(dialog, 2082);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  };
  Answer("BoxSetLayer", choose);
  int32_t layer = 2;
  EXPECT_EQ(ChooseLayer(owner, 32043, &layer), 1);
  EXPECT_EQ(layer, 5);
  EXPECT_FALSE(seen.okAtStart);
  EXPECT_TRUE(seen.okOnOther);
  EXPECT_FALSE(seen.endShown);
  EXPECT_TRUE(seen.pressed);
  // Beside a point 140 pixels above the button.
  RECT b{};
  GetWindowRect(button, &b);
  // The owner is a borderless popup at y = 300 and the button sits 150 below its top, so the
  // button is at 450 and the dialog at 310.
  EXPECT_EQ(seen.top, b.top - 140);
  EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  EXPECT_NE(ShellLine(ShellLogCount() - 1).find("ReveRozara.chm 15 228"), std::string::npos);
  // The place the choice was shown at is not kept.
  EXPECT_EQ(state().LayerDialogPosition[0], 11);
  EXPECT_EQ(state().LayerDialogPosition[1], 22);

  // Cancel leaves the layer alone.
  Handler cancel = [&](HWND dialog) {
    AutomationSelect(dialog, 32015, 0);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  };
  Answer("BoxSetLayer", cancel);
  EXPECT_EQ(ChooseLayer(owner, 32043, &layer), 0);
  EXPECT_EQ(layer, 5);
  DestroyWindow(owner);
}

TEST_F(LayerDialogs, ChoiceIsNotOpenedTwice) {
  Name(1, "Alap", 1);
  Name(2, "Masik", 1);
  int32_t nested = -1, nestedLayer = 1;
  Handler twice = [&](HWND dialog) {
    // Opened from inside the first choice, this call must return 0 and leave its layer alone,
    // while the outer choice still works to the end.
    nested = ChooseLayer(dialog, IDOK, &nestedLayer);
    AutomationSelect(dialog, 32015, 1);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  };
  Answer("BoxSetLayer", twice);
  int32_t layer = 1;
  EXPECT_EQ(ChooseLayer(main_, 32043, &layer), 1);
  EXPECT_EQ(layer, 2);
  EXPECT_EQ(nested, 0);
  EXPECT_EQ(nestedLayer, 1);
  // The first choice found in the log is also the log's last entry, so no second one was recorded
  // after it.
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "BoxSetLayer", 0),
            AutomationLogCount() - 1);   // one choice only
}

// --- the layer delete dialog ---------------------------------------------------------------

TEST_F(LayerDialogs, ReservedLayersCannotBeDeleted) {
  SetDrawingMod(7);
  for (int32_t l = 1; l <= 20; ++l) Name(l, "Reteg", 1);
  WriteLine(2, 2);
  WriteLine(20, 2);
  struct Row {
    int32_t row;
    bool clear, remove;
  };
  std::vector<Row> seen;
  Handler look = [&](HWND dialog) {
    // These rows are layers 1, 2, 19 and 20: reserved and empty, reserved with elements, free and
    // empty, free with elements.
    for (int32_t row : {0, 1, 18, 19}) {
      AutomationSelect(dialog, 32015, row);
      seen.push_back({row, Enabled(dialog, 32025), Enabled(dialog, 32026)});
    }
    // A refused deletion only beeps.
    AutomationSelect(dialog, 32015, 1);
    // Sent straight to the dialog because the button is disabled; the dialog has to refuse the
    // command itself.
    SendMessageA(dialog, WM_COMMAND, 32026, 0);
    return AUTOMATION_DIALOG_DONE;
  };
  Answer("DeleteLayerDlg", look);
  for (int32_t deletion : {1, 0}) {
    // The handler appends, so each pass must start from an empty list for the four indexes below
    // to be its own.
    seen.clear();
    host_->LayerDeletionSwitch = deletion;
    DeleteLayerBox();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen[0].clear);             // reserved, empty
    EXPECT_FALSE(seen[0].remove);
    EXPECT_TRUE(seen[1].clear);             // reserved, holding elements
    EXPECT_FALSE(seen[1].remove);
    EXPECT_FALSE(seen[2].clear);            // layer 19: nothing to clear
    // Only the free layers follow LayerDeletionSwitch; the reserved ones cannot be removed with
    // either value.
    EXPECT_EQ(seen[2].remove, deletion == 1);
    EXPECT_TRUE(seen[3].clear);
    EXPECT_EQ(seen[3].remove, deletion == 1);
  }
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  EXPECT_EQ(LayersOfRecords(), (std::vector<int32_t>{2, 20}));
}

TEST_F(LayerDialogs, ClearingALayerAsksAndKeepsAModulesLayerReserved) {
  SetDrawingMod(7);
  Name(1, "Alap", 1);
  Name(2, "Kabel", 1);
  Name(3, "Rejtett", 0);
  WriteLine(2, 2);
  WriteLine(3, 2);
  host_->LayerDeletionSwitch = 1;
  bool removeAfter = true, clearAfter = true;
  Handler clear = [&](HWND dialog) {
    AutomationSelect(dialog, 32015, 2);     // a hidden layer is refused
    AutomationClick(dialog, 32025);
    AutomationSelect(dialog, 32015, 1);
    AutomationClick(dialog, 32025);
    removeAfter = Enabled(dialog, 32026);
    clearAfter = Enabled(dialog, 32025);
    return AUTOMATION_DIALOG_DONE;
  };
  Answer("DeleteLayerDlg", clear);
  AnswerBoxes(true);
  DeleteLayerBox();
  ASSERT_EQ(boxTexts_.size(), 2u);
  EXPECT_NE(boxTexts_[0].find("csak l"), std::string::npos);   // message 130
  EXPECT_NE(boxTexts_[1].find("\"Kabel\""), std::string::npos); // question 46
  EXPECT_EQ(LayersOfRecords(), (std::vector<int32_t>{3}));
  // The emptied layer 2 is still reserved in this mode, so it cannot be removed, and its clear
  // button stays enabled although nothing is left on it.
  EXPECT_FALSE(removeAfter);
  EXPECT_TRUE(clearAfter);
  EXPECT_EQ(Is_Undo_Command(1), 1);
}

TEST_F(LayerDialogs, DeletingALayerMovesTheLayersAboveItDown) {
  Name(1, "Alap", 1);
  Name(2, "Ures", 1);
  Name(3, "Harom", 1);
  WriteLine(3, 2);
  WriteLine(1, 2);
  host_->LayerDeletionSwitch = 1;
  int rowsAfter = 0;
  Handler remove = [&](HWND dialog) {
    AutomationSelect(dialog, 32015, 1);
    AutomationClick(dialog, 32026);          // answered No: nothing changes
    // Switches the answer to Yes while the dialog is open, so the same button is refused first and
    // carried out the second time. Both questions land in boxTexts_.
    AnswerBoxes(true);
    AutomationClick(dialog, 32026);
    rowsAfter = static_cast<int>(SendDlgItemMessageA(dialog, 32015, LVM_GETITEMCOUNT, 0, 0));
    return AUTOMATION_DIALOG_DONE;
  };
  Answer("DeleteLayerDlg", remove);
  AnswerBoxes(false);
  DeleteLayerBox();
  ASSERT_EQ(boxTexts_.size(), 2u);
  EXPECT_NE(boxTexts_[1].find("\"Ures\""), std::string::npos);  // question 128
  EXPECT_EQ(rowsAfter, 2);
  // The arrays count from 0: index 1 is layer 2, which takes over the name of the old layer 3, and
  // the slot that layer 3 had becomes blank.
  EXPECT_STREQ(settings().Layers.Names[1], "Harom");
  EXPECT_EQ(settings().Layers.Names[2][0], 0);
  // The elements above moved down a layer (written again after the others).
  EXPECT_EQ(LayersOfRecords(), (std::vector<int32_t>{1, 2}));
}

TEST_F(LayerDialogs, MovingALayersElementsToAChosenLayer) {
  Name(1, "Alap", 1);
  Name(2, "Cel", 1);
  Name(3, "Forras", 1);
  WriteLine(3, 2);
  WriteLine(1, 2);
  WriteText(3, "szoveg");
  bool targetClearable = false, sourceClearable = true;
  Handler choose = [&](HWND dialog) {
    AutomationSelect(dialog, 32015, 1);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  };
  Handler move = [&](HWND dialog) {
    AutomationSelect(dialog, 32015, 2);
    // Opens the layer choice, answered by the other handler. Row 1 there is the target, layer 2,
    // while row 2 selected here is the source, layer 3.
    AutomationClick(dialog, 32043);
    sourceClearable = Enabled(dialog, 32025);   // the emptied layer has nothing to clear
    AutomationSelect(dialog, 32015, 1);
    targetClearable = Enabled(dialog, 32025);
    return AUTOMATION_DIALOG_DONE;
  };
  Answer("BoxSetLayer", choose);
  Answer("DeleteLayerDlg", move);
  DeleteLayerBox();
  // The records were written as 3, 1, 3. The moved ones now come after the one left alone.
  EXPECT_EQ(LayersOfRecords(), (std::vector<int32_t>{1, 2, 2}));
  EXPECT_FALSE(sourceClearable);
  EXPECT_TRUE(targetClearable);
  // One undo step takes the move back.
  CommandUndo(1);
  // Undo has to bring back the order of the records too, not just their layers.
  EXPECT_EQ(LayersOfRecords(), (std::vector<int32_t>{3, 1, 3}));
}

TEST_F(LayerDialogs, SecondDeleteDialogIsRefused) {
  Name(1, "Alap", 1);
  Handler nested = [&](HWND) {
    // A second dialog would run this same handler again, so the call has to end in a single
    // message box instead.
    DeleteLayerBox();
    return AUTOMATION_DIALOG_DONE;
  };
  Answer("DeleteLayerDlg", nested);
  AnswerBoxes(true);
  DeleteLayerBox();
  ASSERT_EQ(boxTexts_.size(), 1u);
  EXPECT_NE(boxTexts_[0].find("nyitva"), std::string::npos);
}

// --- up and down and help buttons of the drawing settings ---------------------------------

TEST_F(LayerDialogs, SettingsUpAndDownButtonsStepAndRepeatWhileHeld) {
  host_->EditAllowed = 1;
  std::string width, height, originX;
  Handler steps = [&](HWND dialog) {
    AutomationClick(dialog, 32003);          // width + 1
    AutomationClick(dialog, 32006);          // height − 1
    AutomationClick(dialog, 32009);          // origin x + 1
    // Held down: the drawing of the pressed button starts the repeat, each tick steps.
    HWND up = GetDlgItem(dialog, 32003);
    SendMessageA(up, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    // Paints the button at once. The repeat begins when the pressed button is drawn, and no paint
    // message would be processed while this handler is running.
    UpdateWindow(up);
    // The ticks are sent by hand so that their number does not depend on the clock.
    for (int tick = 0; tick < 3; ++tick) SendMessageA(dialog, WM_TIMER, 32000, 0);
    // The steps arrive as posted WM_COMMAND messages. The dialog's own loop waits for this handler
    // to return, so they have to be dispatched here before the texts are read.
    MSG msg;
    while (PeekMessageA(&msg, dialog, WM_COMMAND, WM_COMMAND, PM_REMOVE)) DispatchMessageA(&msg);
    SendMessageA(up, WM_LBUTTONUP, 0, 0);    // the release is one more click
    UpdateWindow(up);
    SendMessageA(dialog, WM_TIMER, 32000, 0);  // released: no more steps
    while (PeekMessageA(&msg, dialog, WM_COMMAND, WM_COMMAND, PM_REMOVE)) DispatchMessageA(&msg);
    char text[64];
    AutomationGetText(dialog, 32001, text, sizeof text);
    width = text;
    AutomationGetText(dialog, 32002, text, sizeof text);
    height = text;
    AutomationGetText(dialog, 32007, text, sizeof text);
    originX = text;
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  };
  Answer("BoxSetDrawing", steps);
  EXPECT_EQ(SetDrawing(main_, 1), 1);
  // The paper starts at 420: one click gives 421, three ticks 424 and the release 425. The tick
  // after the release adds nothing.
  EXPECT_EQ(width, "425 [mm]");             // 1 + 3 ticks + the release
  EXPECT_EQ(height, "296 [mm]");
  EXPECT_EQ(originX, "       1.000");
  EXPECT_EQ(settings().PaperWidth, 425);
  EXPECT_EQ(settings().PaperHeight, 296);
  // The unary plus hands the macro a value, not a reference to the field in the record.
  EXPECT_EQ(+settings().OriginX, 1.0);
}

TEST_F(LayerDialogs, SettingsHelpDependsOnTheDrawingMode) {
  Handler help = [&](HWND dialog) {
    AutomationClick(dialog, 2082);
    // The help key must open the same topic as the help button, hence two equal lines in the shell
    // log for each mode.
    SendMessageA(dialog, WM_HELP, 0, 0);
    return AUTOMATION_DIALOG_DONE;
  };
  Answer("BoxSetDrawing", help);
  for (int32_t mode : {1, 3}) {
    ShellLogClear();
    // The handler finishes without pressing OK, and the call then returns 0.
    EXPECT_EQ(SetDrawing(main_, mode), 0);
    ASSERT_EQ(ShellLogCount(), 2) << mode;
    const std::string expected = mode == 1 ? "ReveRozara.chm 15 113" : "Register.chm 15 304";
    EXPECT_NE(ShellLine(0).find(expected), std::string::npos) << ShellLine(0);
    EXPECT_EQ(ShellLine(1), ShellLine(0));
  }
}

TEST_F(LayerDialogs, SettingsOkWritesTheLayerRowsBackAndTheListShowsThem) {
  host_->EditAllowed = 1;
  Name(1, "Alap", 1);
  Name(2, "Masodik", 2);
  settings().Layers.States[5] = 1;          // unnamed, beyond the named layers
  int rows = 0;
  Handler ok = [&](HWND dialog) {
    rows = static_cast<int>(SendDlgItemMessageA(dialog, 32015, LVM_GETITEMCOUNT, 0, 0));
    AutomationSelect(dialog, 32015, 1);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  };
  Answer("BoxSetDrawing", ok);
  EXPECT_EQ(SetDrawing(main_, 1), 1);
  EXPECT_EQ(rows, 3);                       // two layers and the empty row
  EXPECT_STREQ(settings().Layers.Names[0], "Alap");
  EXPECT_EQ(settings().Layers.States[1], 2);
  // Index 5 is layer 6, which has no name and so no row; writing the rows back resets its state to
  // 0.
  EXPECT_EQ(settings().Layers.States[5], 0);
  // Selecting row 1 before OK does not make layer 2 the active one.
  EXPECT_EQ(settings().ActiveLayer, 1);
  EXPECT_EQ(settings().Modified, 1);
}

}  // namespace
