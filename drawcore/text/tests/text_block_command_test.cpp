// The text-block command through script answers: the text typed into the dialog, the
// block placed with a click and its pointer with a second, as one group in the drawing;
// the attribute dialog's fields with their limits, and the template box.
#include "../../command/tests/command_fixture.h"
#include "../../command/tests/dialog_actions.h"
#include "cp1250.h"
#include "db_elem.h"
#include "win32_gdi_capture.h"
#include "designation.h"
#include "record_api.h"
#include "record_render.h"
#include "selection_lists.h"
#include "text_block.h"
#include "undo.h"

namespace {

class TextBlockCommandTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    UseArialFont();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::strcpy(host_->InstallationRoot, "C:\\");
    TextBlokkStateSave(0);
    TextBlokkAttrib* last = TextBlokkLastUsedAttrib();
    last->unitMode = 0;
    last->text.paperSize = 0;
    last->text.height = 4;
  }
  // The edit window's edit control of the text dialog.
  static HWND EditOf(HWND dialog) {
    for (HWND w = GetWindow(dialog, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
      char name[32] = {};
      GetClassNameA(w, name, sizeof name);
      if (std::strcmp(name, "TextBlokkWnd") == 0) return w;
    }
    return nullptr;
  }
  int Groups() {
    int n = 0;
    for (int32_t a : Walk()) n += get_record_type(a) == REC_GROUP_START;
    return n;
  }
  int Texts() {
    int n = 0;
    for (int32_t a : Walk()) n += get_record_type(a) == REC_TEXT;
    return n;
  }
};

TEST_F(TextBlockCommandTest, TheBlockIsTypedPlacedAndPointedAndTheCommandStartsAgain) {
  int opened = 0;
  DialogAction type = [&](HWND dialog) {
    if (++opened > 1) return;  // the command starts again: then cancelled
    HWND frame = EditOf(dialog);
    ASSERT_TRUE(frame);
    AutomationSetText(frame, 12000, "Első sor\r\nMásodik sor");
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("MadeBlkAttrDlgBox", type);
  MadeTextBlokk(window_, 626);
  ASSERT_EQ(IsPointInputFlag(), 1);
  ClickAt(30, 40);  // the block
  ASSERT_EQ(IsPointInputFlag(), 1);
  // The pointer follows the mouse.
  MoveTo(70, 20);
  double rubber[2];
  UserOf(70, 20, rubber);
  EXPECT_EQ(TextBlokkCurrentPoint()->defaultTarget, 0);
  EXPECT_NEAR(TextBlokkCurrentPoint()->targetX, rubber[0] - 30, 1e-6);
  ClickAt(90, 10);  // its pointer: then the dialog again, cancelled
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(Groups(), 1);
  EXPECT_EQ(Texts(), 4);
  EXPECT_EQ(MessageLineText(), BaseText(114));
  // The text was kept for the next block.
  EXPECT_STREQ(TextBlokkCurrentText(), "Első sor\r\nMásodik sor"_cp);
  // The group is a text block whose point record has the stored pointer target.
  for (int32_t a : Walk()) {
    if (get_record_type(a) == REC_GROUP_START) {
      ASSERT_GE(DbElemReadAt(a), 0);
    }
  }
  char name[64] = {};
  DbElemNamesGet(name, nullptr, nullptr);
  EXPECT_STREQ(name, "TextBlokk");
  ASSERT_EQ(ReadTextBlokkData(), 1);
  EXPECT_EQ(TextBlokkCurrentPoint()->defaultTarget, 0);
}

TEST_F(TextBlockCommandTest, TheAttributeDialogTakesItsFieldsWithinTheirLimits) {
  DialogAction edit = [](HWND dialog) {
    AutomationSetText(dialog, 15018, "3,5");    // left margin, decimal comma
    AutomationSetText(dialog, 15027, "-4");     // bottom margin below 0: 0
    AutomationClick(dialog, 15040);             // rounded corners
    AutomationClick(dialog, 2059);              // position 8
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("TxtBlkAttrDlgBox", edit);
  ASSERT_EQ(TxtBlkAttrDlg(window_, 1), 1);
  const TextBlokkAttrib& a = *TextBlokkLastUsedAttrib();
  EXPECT_EQ(+a.marginLeft, 3.5);
  EXPECT_EQ(+a.marginBottom, 0.0);
  EXPECT_EQ(a.rounded, 1);
  EXPECT_EQ(a.text.alignment, 8);
  // Cancel keeps the record.
  DialogAction cancel = [](HWND dialog) {
    AutomationSetText(dialog, 15018, "9");
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("TxtBlkAttrDlgBox", cancel);
  EXPECT_EQ(TxtBlkAttrDlg(window_, 1), 0);
  EXPECT_EQ(+TextBlokkLastUsedAttrib()->marginLeft, 3.5);
}

TEST_F(TextBlockCommandTest, TemplatesAreSavedAndChosenInTheTemplateBox) {
  TextBlokkTemplates* store = TextBlokkTemplateStore();
  ASSERT_EQ(store->count, 1);
  // Save: the new-template row takes the current attributes.
  DialogAction save = [](HWND dialog) {
    AutomationClick(dialog, 15044);
    AutomationClick(dialog, IDOK);
  };
  DialogAction newRow = [](HWND box) {
    const int rows = static_cast<int>(SendDlgItemMessageA(box, 2100, LVM_GETITEMCOUNT, 0, 0));
    ASSERT_EQ(rows, 2);
    AutomationSelect(box, 2100, 1);
    AutomationClick(box, IDOK);
  };
  AnswerWith("TxtBlkAttrDlgBox", save);
  AnswerWith("TextBlokkSablonBox", newRow);
  TextBlokkLastUsedAttrib()->width = 55;
  TxtBlkAttrDlg(window_, 1);
  ASSERT_EQ(store->count, 2);
  EXPECT_EQ(+store->items[1].width, 55);
  // Choose: the first template becomes the current attributes.
  DialogAction choose = [](HWND dialog) {
    AutomationClick(dialog, 15045);
    AutomationClick(dialog, IDOK);
  };
  DialogAction first = [](HWND box) {
    AutomationSelect(box, 2100, 0);
    AutomationClick(box, IDOK);
  };
  AnswerWith("TxtBlkAttrDlgBox", choose);
  AnswerWith("TextBlokkSablonBox", first);
  TxtBlkAttrDlg(window_, 1);
  EXPECT_EQ(+TextBlokkLastUsedAttrib()->width, 80);
  // The store is written at the user-state save.
  TextBlokkStateSave(1);
  EXPECT_TRUE(std::filesystem::exists(drive_.Linux("TarvoWin32/UserSettings/TextBlokkSablon.Sta")));
}

TEST_F(TextBlockCommandTest, SelectedTextsBecomeOneBlockWithinTheLengthLimit) {
  EXPECT_EQ(TextBlokkFromSelection(), 1);  // nothing selected
  std::vector<int32_t> addresses;
  for (const char* t : {"Egy", "", "Ketto", "Harom"}) {
    ASSERT_EQ(WriteText(1, t), 1);
    addresses.push_back(Walk().back());
  }
  DesignationElemListaReset();
  for (int32_t a : addresses) DesignationElemListaAdd(REC_TEXT, a, 0);
  SetDesignationReference(50, 40, 0);
  ASSERT_EQ(TextBlokkFromSelection(), 0);
  EXPECT_STREQ(TextBlokkCurrentText(), "Egy\r\nKetto\r\nHarom");
  EXPECT_EQ(Groups(), 1);
  for (int32_t a : Walk()) EXPECT_EQ(std::count(addresses.begin(), addresses.end(), a), 0);

  // Texts of 127 characters: 31 of them fit in 4095 characters with their line ends.
  addresses.clear();
  const std::string line(127, 'x');
  for (int i = 0; i < 33; ++i) {
    ASSERT_EQ(WriteText(1, line), 1);
    addresses.push_back(Walk().back());
  }
  DesignationElemListaReset();
  for (int32_t a : addresses) DesignationElemListaAdd(REC_TEXT, a, 0);
  SetDesignationReference(50, 40, 0);
  ASSERT_EQ(TextBlokkFromSelection(), 0);
  EXPECT_EQ(std::strlen(TextBlokkCurrentText()), 31u * 127 + 30 * 2);
  // The two that did not fit stay in the drawing.
  const std::vector<int32_t> live = Walk();
  EXPECT_EQ(std::count(live.begin(), live.end(), addresses[30]), 0);
  EXPECT_EQ(std::count(live.begin(), live.end(), addresses[31]), 1);
  EXPECT_EQ(std::count(live.begin(), live.end(), addresses[32]), 1);

  // One text into a block at a point; an empty one is refused.
  ASSERT_EQ(WriteText(1, "Egyedul"), 1);
  const int32_t single = Walk().back();
  ASSERT_EQ(TextBlokkFromText(single, 20, 20), 0);
  EXPECT_STREQ(TextBlokkCurrentText(), "Egyedul");
  ASSERT_EQ(WriteText(1, ""), 1);
  EXPECT_EQ(TextBlokkFromText(Walk().back(), 20, 20), 1);
}

TEST_F(TextBlockCommandTest, AModifiedBlockTakesTheEditedTextAndAttributes) {
  // Not a text block: refused with a beep.
  DbElemHeaderReset();
  DbElemNamesSet("Masik", "", "");
  EXPECT_EQ(TextBlokkModify(window_, 0, 0, 0, 0), 0);
  // A loaded state: the dialog edits it in modify mode.
  SetTextBlokkText("Regi");
  ASSERT_EQ(ReadTextBlokkData(), 0);
  std::string title;
  DialogAction edit = [&](HWND dialog) {
    char text[128] = {};
    GetWindowTextA(dialog, text, sizeof text);
    title = text;
    AutomationSetText(EditOf(dialog), 12000, "Uj szoveg");
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("MadeBlkAttrDlgBox", edit);
  EXPECT_EQ(TextBlokkModify(window_, 0, 0, 0, 1), 1);
  EXPECT_STREQ(TextBlokkCurrentText(), "Uj szoveg");
  EXPECT_EQ(title, BaseText(218));
}

TEST_F(TextBlockCommandTest, TheSampleShowsTheBlockInTheDialog) {
  int inked = 0;
  DialogAction look = [&](HWND dialog) {
    HWND sample = GetDlgItem(dialog, 2049);
    InvalidateRect(sample, nullptr, TRUE);
    UpdateWindow(sample);
    HDC dc = GetDC(sample);
    RECT r{};
    GetClientRect(sample, &r);
    for (int y = 0; y < r.bottom; y += 2)
      for (int x = 0; x < r.right; x += 2) inked += (GetPixel(dc, x, y) & 0xFFFFFF) != 0xFFFFFF;
    ReleaseDC(sample, dc);
    if (const char* out = std::getenv("TARVO_SAMPLE_PNG")) GdiSaveWindowPng(dialog, out);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("MadeBlkAttrDlgBox", look);
  MadeTextBlokk(window_, 626);
  EXPECT_GT(inked, 20);
  EXPECT_EQ(MessageLineText(), BaseText(114));
}

TEST_F(TextBlockCommandTest, ThePointerOfAPlacedBlockMovesToANewTarget) {
  DialogAction type = [](HWND dialog) {
    AutomationSetText(EditOf(dialog), 12000, "Mutato");
    AutomationClick(dialog, IDOK);
  };
  int opened = 0;
  DialogAction once = [&](HWND dialog) {
    if (++opened == 1) type(dialog);
  };
  AnswerWith("MadeBlkAttrDlgBox", once);
  MadeTextBlokk(window_, 626);
  ClickAt(30, 40);
  ClickAt(90, 10);
  int32_t group = 0;
  for (int32_t a : Walk())
    if (get_record_type(a) == REC_GROUP_START) group = a;
  ASSERT_NE(group, 0);
  ASSERT_EQ(TextBlokkPointerMove(group), 1);
  ASSERT_EQ(IsPointInputFlag(), 1);
  ClickAt(5, 70);
  EXPECT_EQ(Groups(), 1);
  for (int32_t a : Walk()) {
    if (get_record_type(a) == REC_GROUP_START) {
      ASSERT_EQ(DbElemReadAt(a), 1);
    }
  }
  ASSERT_EQ(ReadTextBlokkData(), 1);
  double p[2];
  UserOf(5, 70, p);
  EXPECT_NEAR(TextBlokkCurrentPoint()->targetX, p[0] - 30, 1e-6);
  EXPECT_NEAR(TextBlokkCurrentPoint()->targetY, p[1] - (79 - 40 - 1), 1e-6);
  EXPECT_STREQ(TextBlokkCurrentText(), "Mutato");
  // No group there: refused.
  EXPECT_EQ(TextBlokkPointerMove(0), 0);
}

TEST_F(TextBlockCommandTest, ASelectedBlockGivesItsAttributesOrIsRebuiltWithTheCurrentOnes) {
  host_->SystemOptionBits = 0;
  ASSERT_EQ(WriteText(1, "Egyedul"), 1);
  ASSERT_EQ(TextBlokkFromText(Walk().back(), 20, 20), 0);
  auto group = [&] {
    for (int32_t a : Walk())
      if (get_record_type(a) == REC_GROUP_START) return a;
    return -1;
  };
  const int32_t block = group();
  ASSERT_GT(block, 0);
  auto heightOf = [](int32_t address) {
    ReadRecordAdress(address);
    TextBlokkAttrib a{};
    JellOlvAdat_Nev(TEXT_BLOKK_ATTRIB_ITEM, reinterpret_cast<uint8_t*>(&a), sizeof a);
    return a.text.height;
  };
  const double own = heightOf(block);
  DesignationElemListaReset();
  DesignationElemListaAdd(REC_GROUP_START, block, 0);
  // Rebuilt with the current attributes in its place: text kept, the old block gone.
  TextBlokkLastUsedAttrib()->text.height = 7;
  DesignationWindowClear(8205);
  EXPECT_EQ(get_record_sign(block), 0);
  const int32_t rebuilt = group();
  ASSERT_GT(rebuilt, block);
  EXPECT_EQ(heightOf(rebuilt), 7);
  EXPECT_STREQ(TextBlokkCurrentText(), "Egyedul");
  GetDesignationElemNumber();
  uint8_t kind = 0;
  int32_t address = 0;
  ASSERT_TRUE(GetNextDesignationElem(&kind, &address));
  EXPECT_EQ(address, rebuilt);
  // Its attributes taken over as the current ones.
  TextBlokkLastUsedAttrib()->text.height = own;
  DesignationWindowClear(8204);
  EXPECT_EQ(TextBlokkLastUsedAttrib()->text.height, 7);
  EXPECT_EQ(group(), rebuilt);
}

// The frame corner of a selected block dragged from the selection menu: the block is
// built again with the new target, and one undo gives the old block back; a drawing
// that may not be edited refuses the drag.
TEST_F(TextBlockCommandTest, TheSelectedBlocksFrameCornerIsDraggedAsOneUndoStep) {
  ASSERT_EQ(WriteText(1, "Keret"), 1);
  TextBlokkLastUsedAttrib()->pointer = 1;
  TextBlokkLastUsedAttrib()->outline = 1;
  ASSERT_EQ(TextBlokkFromText(Walk().back(), 30, 40), 0);
  auto liveGroups = [&] {
    std::vector<int32_t> out;
    for (int32_t a : Walk())
      if (get_record_type(a) == REC_GROUP_START) out.push_back(a);
    return out;
  };
  ASSERT_EQ(liveGroups().size(), 1u);
  const int32_t block = liveGroups()[0];

  host_->SystemOptionBits = 1;
  host_->EditAllowed = 0;
  DesignationElemListaReset();
  DesignationElemListaAdd(REC_GROUP_START, block, 0);
  DesignationWindowClear(8203);
  EXPECT_EQ(IsPointInputFlag(), 0);

  host_->SystemOptionBits = 0;
  DesignationElemListaReset();
  DesignationElemListaAdd(REC_GROUP_START, block, 0);
  DesignationWindowClear(8203);
  ASSERT_EQ(IsPointInputFlag(), 1);
  ClickAt(5, 70);
  EXPECT_EQ(get_record_sign(block), 0);
  ASSERT_EQ(liveGroups().size(), 1u);
  const int32_t moved = liveGroups()[0];
  ASSERT_EQ(DbElemReadAt(moved), 1);
  ASSERT_EQ(ReadTextBlokkData(), 1);
  EXPECT_EQ(TextBlokkCurrentPoint()->defaultTarget, 0);
  EXPECT_STREQ(TextBlokkCurrentText(), "Keret");

  CommandUndo(1);
  EXPECT_EQ(get_record_sign(block), 1);
  EXPECT_EQ(get_record_sign(moved), 0);
}

}  // namespace
