// The terminal modify dialog on a page's terminal, answered as a user would: the number
// field and its buttons, the out-of-range question, what a junction shows, and the name
// text written back onto the page through the name text dialog.
#include "terminals/terminal_modify_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "cp1250.h"
#include "terminal_fixture.h"
#include "terminals/terminal_cell_words.h"
#include "terminals/terminal_modify.h"
#include "terminals/terminal_name_dialog.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "terminals/terminal_placing.h"
#include "terminals/terminal_names_layer.h"
#include "terminals/terminal_sign_dialog.h"
#include "base_state.h"
#include "win32_commctrl.h"
#include "win32_user_commctrl.h"

using namespace modulekit;

namespace {

using Acts = std::function<void(HWND)>;

int RunActs(HWND dialog, const char*, void* context) {
  (*static_cast<Acts*>(context))(dialog);
  return AUTOMATION_DIALOG_DONE;
}

std::string TextOf(HWND dialog, int id) {
  char text[128] = {};
  AutomationGetText(dialog, id, text, sizeof text);
  return text;
}

class ModifyDialog : public TerminalPageTest {
 protected:
  void SetUp() override {
    TerminalPageTest::SetUp();
    TerminalModifyDialog() = nullptr;
    Places().records[0].railValue[0] = 100;
    FieldRecords().terminalTypes.typeNumber[0] = 1;
    std::memcpy(FieldRecords().terminalTypes.name[0], "UK 2,5", 7);
  }
  // Opens the dialog on the terminal at (10, 10) and lets `acts` use it; the result of
  // the modify operation.
  int32_t Modify(Acts acts, const char* box = "SorkapocsModositBox") {
    acts_ = std::move(acts);
    AutomationAnswerDialog(box, RunActs, &acts_);
    return LogicalTerminalModify(10, 10, 0);
  }
  static int32_t StoredNumber() { return static_cast<int32_t>((Word(3, 10, 10) & kContentNumber) >> kContentNumberShift); }
  struct ShownText {
    TextAttrib attrib{};
    double x = 0, y = 0;
    std::string text;
  };
  // The text records of the current drawing buffer, those of the name type or all.
  static std::vector<ShownText> Texts(bool namesOnly) {
    std::vector<ShownText> texts;
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      if (t != REC_TEXT || (namesOnly && GetGrafikType() != kTerminalNameType)) continue;
      record_data_read(REC_TEXT);
      ShownText shown;
      int32_t count = 0;
      double p[2] = {};
      char chars[MAX_TEXT_CHARS + 1] = {};
      GetText(&shown.attrib, &count, p, chars);
      shown.x = p[0], shown.y = p[1], shown.text = chars;
      texts.push_back(shown);
    }
    return texts;
  }
  static int32_t NameTexts(const char* text = nullptr) {
    DrawingDataAdress(1);
    int32_t n = 0;
    for (const ShownText& shown : Texts(true)) n += !text || shown.text == text;
    return n;
  }
  static void NameText(double dx, double dy, const char* text) {
    double p[2] = {};
    GridCellToPoint(10, 10, &p[0], &p[1]);
    p[0] += dx, p[1] += dy;
    TextAttrib a{};
    a.width = 1.5, a.height = 2.5;
    SetWriteGrafikType(kTerminalNameType);
    SetText(&a, static_cast<int32_t>(std::strlen(text)), p, text);
    DrawingDataAdress(1);
    record_write(REC_TEXT);
    SetWriteGrafikType(0);
  }
  Acts acts_;
};

TEST_F(ModifyDialog, TheNumberFieldAndItsButtons) {
  Terminal(10, 10);
  Or(3, 10, 10, (12u << kContentNumberShift) | kContentPriority);
  std::string shown, first, stored;
  ASSERT_EQ(Modify([&](HWND d) {
              shown = TextOf(d, 10308), first = TextOf(d, 10314);
              AutomationSetText(d, 10308, "0");  // keeps the number
              EXPECT_EQ(CurrentTerminalEdit().number.edited, 12);
              AutomationSetText(d, 10308, "105");
              EXPECT_EQ(CurrentTerminalEdit().number.edited, 5);
              EXPECT_TRUE(CurrentTerminalEdit().priority.edited);
              AutomationSetText(d, 10308, "112");  // the loaded number: priority as it was
              EXPECT_TRUE(CurrentTerminalEdit().priority.edited);
              CurrentTerminalEdit().number.edited = 1021;
              AutomationClick(d, 10309);
              AutomationClick(d, 10309);
              EXPECT_EQ(CurrentTerminalEdit().number.edited, 1022) << "up stops at 1022";
              CurrentTerminalEdit().number.edited = 2;
              AutomationClick(d, 10310);
              AutomationClick(d, 10310);
              EXPECT_EQ(CurrentTerminalEdit().number.edited, 1) << "down stops at 1";
              AutomationSetText(d, 10308, "140");
              stored = TextOf(d, 10315);
              AutomationClick(d, IDOK);
            }),
            1);
  EXPECT_EQ(shown, "112");
  EXPECT_EQ(first, "101");
  EXPECT_EQ(stored, "40");
  EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, "", 0) >= 0, true);
  EXPECT_EQ(StoredNumber(), 40);
}

TEST_F(ModifyDialog, AnOutOfRangeNumberIsAskedAboutBeforeOk) {
  Terminal(10, 10);
  Or(3, 10, 10, 12u << kContentNumberShift);
  AutomationAnswerMessageBox("kívül esik", IDOK);
  bool stillOpen = false;
  ASSERT_EQ(Modify([&](HWND d) {
              CurrentTerminalEdit().number.edited = 1023;
              AutomationClick(d, IDOK);
              stillOpen = IsWindow(d) && IsWindowVisible(d);
              AutomationSetText(d, 10308, "150");
              AutomationClick(d, IDOK);
            }),
            1);
  EXPECT_TRUE(stillOpen) << "OK in the question returns to the dialog";
  EXPECT_TRUE(Shown("(1023)"));
  EXPECT_TRUE(Shown("101 és 1122"));
  EXPECT_EQ(StoredNumber(), 50);
  AutomationLogClear();
  AutomationAnswerMessageBox("kívül esik", IDCANCEL);
  EXPECT_EQ(Modify([&](HWND d) {
              CurrentTerminalEdit().number.edited = -3;
              AutomationClick(d, IDOK);
            }),
            0)
      << "Cancel in the question ends the dialog without a change";
  EXPECT_EQ(StoredNumber(), 50);
}

TEST_F(ModifyDialog, AJunctionShowsNoNumberAndNoNameControls) {
  Terminal(10, 10, 0);
  std::string number, first;
  bool nameOn = true, labelOn = true, signOn = true;
  Modify([&](HWND d) {
    number = TextOf(d, 10308), first = TextOf(d, 10314);
    nameOn = IsWindowEnabled(GetDlgItem(d, 1656));
    labelOn = IsWindowEnabled(GetDlgItem(d, 1828));
    signOn = IsWindowEnabled(GetDlgItem(d, 32102));
    AutomationSelect(d, 1652, 0);  // the field's type: numbering comes on
    EXPECT_EQ(CurrentTerminalEdit().typeCode.edited, 2);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, 1656)));
    EXPECT_EQ(TextOf(d, 10308), "???");
  });
  EXPECT_EQ(number, "-");
  EXPECT_EQ(first, "-");
  EXPECT_FALSE(nameOn);
  EXPECT_FALSE(labelOn);
  EXPECT_FALSE(signOn);
}

TEST_F(ModifyDialog, TheTypeListIsAListControlOfTheFieldsTypes) {
  FieldRecords().terminalTypes.typeNumber[1] = 2;
  std::memcpy(FieldRecords().terminalTypes.name[1], "UK 5", 5);
  Terminal(10, 10, 3);
  int rows = 0, selected = -1;
  std::string edited;
  Modify([&](HWND d) {
    HWND list = GetDlgItem(d, 1652);
    rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    selected = ListView_GetNextItem(list, -1, LVNI_SELECTED);
    AutomationClick(d, 10301);  // a junction: no row is the terminal's
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), -1);
    AutomationClick(d, 1616);   // the field's type list editor, and the list as it left it
  });
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(selected, 1) << "the terminal's type, the field's second";
  EXPECT_NE(AutomationLogFind(AUTOMATION_DIALOG, "SorkapocsListaModBox", 0), -1);
}

// A two-cell terminal placed to the right, normal, with a short-circuit link on a type
// of two levels: its orientation buttons and the link swap they make.
TEST_F(ModifyDialog, TheOrientationPicturesAndTheLinkSwapOfATwoCellTerminal) {
  TerminalTypesRecord& types = FieldRecords().terminalTypes;
  StyleRecord style{1, 3, {0, 0, 0}, {5.0, 5.0}};
  std::memcpy(types.block1[0], &style, sizeof style);
  types.further[0] = 2 << 16;  // two levels
  for (int r = 0; r < logical::kLogicalRows; ++r)
    for (int c = 0; c < logical::kLogicalColumns; ++c) Or(1, c, r, 1u << 2);
  ASSERT_EQ(LogicalTerminalPlace(2, 0, kPlaceOptTwoCell | kPlaceOptRight, 10, 10), 2);
  Or(4, 10, 10, 5u << 7);
  Or(4, 11, 10, 5u << 7);
  struct Shown {
    HBITMAP normal, reversed, shift;
    bool normalPressed, reversedPressed;
  };
  const auto shown = [](HWND d) {
    return Shown{reinterpret_cast<HBITMAP>(SendDlgItemMessageA(d, 10327, BM_GETIMAGE, IMAGE_BITMAP, 0)),
                 reinterpret_cast<HBITMAP>(SendDlgItemMessageA(d, 10328, BM_GETIMAGE, IMAGE_BITMAP, 0)),
                 reinterpret_cast<HBITMAP>(SendDlgItemMessageA(d, 32110, STM_GETIMAGE, IMAGE_BITMAP, 0)),
                 IsDlgButtonChecked(d, 10327) == BST_CHECKED, IsDlgButtonChecked(d, 10328) == BST_CHECKED};
  };
  Shown opened{}, turned{}, unpaired{};
  HBITMAP pictures[kTerminalOrientationPictures] = {}, shifts[kTerminalShiftPictures] = {};
  LinkSwapRequest preview{};
  ASSERT_EQ(Modify([&](HWND d) {
              const TerminalEditState& s = CurrentTerminalEdit();
              std::copy(std::begin(s.orientationPictures), std::end(s.orientationPictures), pictures);
              std::copy(std::begin(s.shiftPictures), std::end(s.shiftPictures), shifts);
              opened = shown(d);
              AutomationClick(d, 10328);
              turned = shown(d);
              preview = CurrentLinkSwap();
              AutomationClick(d, 10326);
              unpaired = shown(d);
              AutomationClick(d, IDCANCEL);
            }),
            0);
  for (HBITMAP picture : pictures) EXPECT_NE(picture, nullptr);
  EXPECT_EQ(opened.normal, pictures[kLogTerminalHorN]);
  EXPECT_EQ(opened.reversed, pictures[kLogTerminalHorRr]);
  EXPECT_TRUE(opened.normalPressed);
  EXPECT_FALSE(opened.reversedPressed);
  EXPECT_EQ(opened.shift, shifts[kNoShift]);
  EXPECT_EQ(turned.normal, pictures[kLogTerminalHorNn]);
  EXPECT_EQ(turned.reversed, pictures[kLogTerminalHorR]);
  EXPECT_TRUE(turned.reversedPressed);
  EXPECT_EQ(turned.shift, shifts[kIsShift]) << "a reversal swaps the links without the swap choice";
  EXPECT_EQ(preview.column, 10);
  EXPECT_TRUE(preview.partner);
  EXPECT_TRUE(preview.shortMaySwap);
  EXPECT_TRUE(preview.reversalChanged) << "the page previews the swap the reversal makes";
  EXPECT_EQ(unpaired.normal, pictures[kLogTerminalHorNh]);
  EXPECT_EQ(unpaired.reversed, pictures[kLogTerminalHorRh]);
  EXPECT_FALSE(unpaired.normalPressed || unpaired.reversedPressed);
  EXPECT_FALSE(CurrentLinkSwap().reversalChanged) << "Cancel takes the preview back";
  EXPECT_EQ(CurrentTerminalEdit().shiftPictures[kIsShift], nullptr) << "the pictures live as long as the dialog";
}

struct NameCase {
  const char* name;
  double dx, dy;
  int32_t near, far;  // the name texts at the cell, and 3 units away, after OK
};

TEST_F(ModifyDialog, TheNameTextIsRewrittenThroughTheNameDialog) {
  const NameCase cases[] = {{"X1 kapocs", 0.5, -0.25, 1, 1}, {"", 0, 0, 0, 2}};
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    DrawingDataAdress(1);
    Terminal(10, 10);
    Or(3, 10, 10, 3u << kContentNumberShift);
    NameText(0, 0, "régi"_cp.c_str());
    NameText(3, 0, "szomszéd"_cp.c_str());
    ASSERT_EQ(NameTexts("szomszéd"_cp.c_str()), c.far);
    Acts name = [&](HWND n) {
      AutomationSetText(n, 1656, cp1250::ToUtf8(c.name).c_str());
      const raster::PositionTrackbars& bars = raster::DialogPositionTrackbars();
      SendMessageA(bars.horizontal, TBM_SETPOS, TRUE, 10);
      SendMessageA(n, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(bars.horizontal));
      SendMessageA(bars.vertical, TBM_SETPOS, TRUE, 9);
      SendMessageA(n, WM_VSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(bars.vertical));
      AutomationClick(n, IDOK);
    };
    AutomationAnswerDialog("SorkapocsNevMegadBox", RunActs, &name);
    std::string inCombo;
    ASSERT_EQ(Modify([&](HWND d) {
                AutomationClick(d, 10204);
                inCombo = TextOf(d, 1656);
                AutomationClick(d, IDOK);
              }),
              1);
    EXPECT_EQ(inCombo, c.name);
    EXPECT_DOUBLE_EQ(CurrentTerminalEdit().nameDx, 0.5);
    EXPECT_DOUBLE_EQ(CurrentTerminalEdit().nameDy, -0.25);
    EXPECT_EQ(NameTexts("régi"_cp.c_str()), 0);
    EXPECT_EQ(NameTexts(c.name), c.near);
    EXPECT_EQ(NameTexts("szomszéd"_cp.c_str()), c.far) << "3 units away: not the terminal's name";
    if (c.name[0]) {
      EXPECT_STREQ(LastConfirmedTerminalName().text, c.name);
    }
  }
}

// The two history buttons beside the name: 2071 takes the entered name into the list,
// 2072 takes it out again; the list shown is the one the names file keeps.
TEST_F(ModifyDialog, TheNameHistoryButtonsAddAndRemoveTheEnteredName) {
  DrawingDataAdress(1);
  Terminal(10, 10);
  std::vector<std::string> listed;
  Acts name = [&](HWND n) {
    for (const char* entered : {"A1", "B2"}) {
      AutomationSetText(n, 1656, entered);
      AutomationClick(n, 2071);
    }
    AutomationSetText(n, 1656, "B2");
    AutomationClick(n, 2072);
    const LRESULT count = SendDlgItemMessageA(n, 1656, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char entry[128] = {};
      SendDlgItemMessageA(n, 1656, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(entry));
      listed.emplace_back(entry);
    }
    AutomationClick(n, IDCANCEL);
  };
  AutomationAnswerDialog("SorkapocsNevMegadBox", RunActs, &name);
  Modify([&](HWND d) {
    AutomationClick(d, 10204);
    AutomationClick(d, IDCANCEL);
  });
  EXPECT_EQ(listed, std::vector<std::string>{"A1"});
}

// The plan sign dialog's sample shows the terminal in its own window, -13 to 13 units
// around the cell's point, whatever frame a block or a text dialog left in the base.
TEST_F(ModifyDialog, TheSamplesWindowIsItsOwnWhateverFrameWasLeftBefore) {
  DrawingDataAdress(1);
  Terminal(10, 10);
  Or(3, 10, 10, 3u << kContentNumberShift);
  BaseState* base = ModuleGlobalsRecord().host->BaseStateRecord;
  ASSERT_NE(base, nullptr);
  double frame[4] = {};
  Acts sign = [&](HWND d) {
    const double left[4] = {0, 0, 400, 300};
    std::memcpy(base->PasteFrame, left, sizeof left);
    HWND sample = GetDlgItem(d, 1616);
    InvalidateRect(sample, nullptr, TRUE);
    UpdateWindow(sample);
    std::memcpy(frame, base->PasteFrame, sizeof frame);
    AutomationClick(d, IDCANCEL);
  };
  AutomationAnswerDialog("TerminalSignDirBox", RunActs, &sign);
  Modify([&](HWND d) {
    AutomationClick(d, 32107);
    AutomationClick(d, IDCANCEL);
  });
  EXPECT_EQ(std::vector<double>(frame, frame + 4), (std::vector<double>{-13, -13, 13, 13}));
}

TEST_F(ModifyDialog, ThePlanSignDirectionIsChosenInItsOwnDialog) {
  for (const int button : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(button);
    DrawingDataAdress(1);
    Terminal(10, 10);
    Or(3, 10, 10, 3u << kContentNumberShift);
    std::string vertical, position;
    Acts sign = [&](HWND d) {
      AutomationClick(d, 32102);
      AutomationClick(d, 32106);
      vertical = TextOf(d, 32104);
      AutomationClick(d, button);
    };
    AutomationAnswerDialog("TerminalSignDirBox", RunActs, &sign);
    ASSERT_EQ(Modify([&](HWND d) {
                AutomationClick(d, 32107);
                position = IsDlgButtonChecked(d, 32106) == BST_CHECKED ? "alul" : "";
                AutomationClick(d, IDOK);
              }),
              1);
    EXPECT_EQ(vertical, "Balra.....") << "the texts follow the direction";
    const TerminalEditState& s = CurrentTerminalEdit();
    EXPECT_EQ(s.signOrientation.edited, button == IDOK ? 2 : 0);
    EXPECT_EQ(s.signPosition.edited, button == IDOK ? 3 : 0);
    EXPECT_EQ(position, button == IDOK ? "alul" : "");
  }
}

// The sample shows the name as the page will: in the name's own text attribute, the
// settings' only for a name without a usable size.
TEST_F(ModifyDialog, TheSampleDrawsTheNameInItsOwnAttribute) {
  TerminalEditState& s = CurrentTerminalEdit();
  const TerminalEditState kept = s;
  std::strcpy(s.name.edited.text, "PE");
  s.nameDx = 4, s.nameDy = 3;
  struct Case {
    double height, width, angle;
    double shownHeight, shownAngle;
  };
  TextAttrib settings{};
  std::memcpy(&settings, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + 867, sizeof settings);
  const bool usable = settings.height > 0.1 && settings.width > 0.1;
  const double settingsHeight = usable ? settings.height : 1.8;
  const double settingsAngle = usable ? settings.angle : 0;
  for (const Case& c : {Case{3.5, 2.5, 90, 3.5, 90}, Case{0.1, 2.5, 90, settingsHeight, settingsAngle}}) {
    SCOPED_TRACE(c.height);
    s.nameAttrib = TextAttrib{};
    s.nameAttrib.height = c.height, s.nameAttrib.width = c.width, s.nameAttrib.angle = c.angle;
    DrawingDataAdress(0);
    all_grafik_layers_clear();
    TerminalSamplePaint();
    bool found = false;
    for (const ShownText& shown : Texts(false)) {
      if (shown.text != "PE") continue;
      found = true;
      EXPECT_DOUBLE_EQ(shown.attrib.height, c.shownHeight);
      EXPECT_DOUBLE_EQ(shown.attrib.angle, c.shownAngle);
      EXPECT_DOUBLE_EQ(shown.x, 4);
      EXPECT_DOUBLE_EQ(shown.y, 3);
    }
    EXPECT_TRUE(found);
    all_grafik_layers_clear();
    DrawingDataAdress(1);
  }
  s = kept;
}

// The sample is the terminal as the page draws it: its dot and number, the strip's
// plan sign when it is shown, and a second dot for the partner of a two-cell terminal.
TEST_F(ModifyDialog, TheSampleDrawsTheTerminalWithItsNumberAndPartner) {
  TerminalEditState& s = CurrentTerminalEdit();
  const TerminalEditState kept = s;
  s.typeCode.edited = 2;
  s.number.edited = 3;
  s.shownNumber = 103;
  s.planSign.edited = false;
  s.partner = false;
  s.name.edited.text[0] = 0;
  auto arcs = [] {
    int n = 0;
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) n += t == REC_ARC || t == REC_FILLED_ARC;
    return n;
  };
  auto paint = [] {
    DrawingDataAdress(0);
    all_grafik_layers_clear();
    TerminalSamplePaint();
  };
  paint();
  const int single = arcs();
  std::vector<std::string> texts;
  for (const ShownText& t : Texts(false)) texts.push_back(t.text);
  EXPECT_GE(single, 1);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "103"), texts.end());
  s.partner = true;
  s.partnerColumn = s.column + 1;
  s.partnerRow = s.row;
  paint();
  EXPECT_EQ(arcs(), 2 * single) << "the partner's dot";
  all_grafik_layers_clear();
  DrawingDataAdress(1);
  s = kept;
}

// The sample shows the wire drawn up to the terminal once the modify dialog collected
// it, and the next edit starts without it.
TEST_F(ModifyDialog, TheSampleShowsTheCollectedLinesOfTheTerminal) {
  DrawingDataAdress(1);
  Terminal(10, 10);
  double x = 0, y = 0;
  GridCellToPoint(10, 10, &x, &y);
  const double points[4] = {x, y, x, y - 7.5};
  const LineAttrib line{0, 1, 0};
  SetWriteGrafikType(800000);
  SetLine(&line, 2, points);
  record_write(REC_POLYLINE);
  SetWriteGrafikType(0);
  auto polylines = [] {
    DrawingDataAdress(0);
    all_grafik_layers_clear();
    TerminalSamplePaint();
    int n = 0;
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) n += t == REC_POLYLINE;
    all_grafik_layers_clear();
    DrawingDataAdress(1);
    return n;
  };
  ASSERT_TRUE(TerminalEditLoad(10, 10, 0));
  const int without = polylines();
  DrawingDataAdress(1);
  TerminalSampleLinesCollect();
  EXPECT_EQ(polylines(), without + 1);
  ASSERT_TRUE(TerminalEditLoad(10, 10, 0));
  EXPECT_EQ(polylines(), without) << "a new edit collects again";
}

TEST(TerminalSign, TheSampleSetsThePlanSignAroundTheCell) {
  double dx = 0, dy = 0;
  TerminalSignOffset(0, 1, &dx, &dy);
  EXPECT_GT(dy, 0);
  TerminalSignOffset(2, 1, &dx, &dy);
  EXPECT_LT(dx, 0);
  TerminalSignOffset(2, 3, &dx, &dy);
  EXPECT_GT(dx, 0);
}

TEST(NameOffsetSliders, PositionsAndOffsets) {
  const struct {
    int32_t position;
    double dx, dy;
  } cases[] = {{0, -2, 2}, {8, 0, 0}, {16, 2, -2}, {9, 0.25, -0.25}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(NameOffsetDx(c.position), c.dx) << c.position;
    EXPECT_DOUBLE_EQ(NameOffsetDy(c.position), c.dy) << c.position;
  }
}

}  // namespace
