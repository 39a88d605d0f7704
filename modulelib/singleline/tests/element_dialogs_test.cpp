// The element dialogs run from the library's resource library: the modify dialog's
// angle controls, its delete, the controls that every element dialog shares (the
// refusal of a device already placed with the enable table, the offsets' steps and
// track bars, the anchor chooser), and the entry's Cancel of a replacement, each
// answered by the automation layer.
#include "singleline/element_entry_dialog.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "../../../segbase/tests/segbase_fixture.h"
#include "base_state.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "singleline/element_dialog_controls.h"
#include "singleline/element_edit_state.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "singleline/label_templates.h"
#include "plans/device_signs.h"
#include "platform_paths.h"
#include "record_api.h"
#include "singleline/single_line_symbols.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "symbols/symbol_place.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "win32_gdi.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class ElementDialogTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    ModuleGlobalsRecord().resource = LoadLibraryA(windows);
    ASSERT_NE(+ModuleGlobalsRecord().resource, nullptr);
    FieldUnit() = FieldUnitState{};
    int16_t sizes[5] = {12, 255, 256, 4090, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(1, Path("Mezo.Dat").c_str(), sizes), 0);
    FieldUnit().unit = 1;
    FieldUnit().fieldOpen = 1;
    Apparatus().record = ApparatusRecord{};
    DeviceEdit() = DeviceEditState{};
    singleline::LabelTemplates() = singleline::LabelTemplateState{};
    singleline::LabelTemplates().stored.count = 0;
    singleline::LabelTemplates().stored.current = -1;
    singleline::SingleLineElementEdit& e = singleline::SingleLineElement();
    e = singleline::SingleLineElementEdit{};
    e.text.height = 2.5;
    e.text.width = 2;
    SystemPathsWordSet(kPathsConfirmQuestions, 0);
  }
  void TearDown() override {
    DataBaseUnitClose(1);
    FreeLibrary(ModuleGlobalsRecord().resource);
    ModuleGlobalsRecord().resource = nullptr;
    ModuleGlobalsRecord().host = nullptr;
    SegbaseTest::TearDown();
  }
  // The modify dialog opened and handed to `look`; its result.
  INT_PTR Modify(AutomationDialogHandler look, void* context) {
    AutomationAnswerDialog("MonolineasModositBox", look, context);
    return DialogBoxParamA(ModuleGlobalsRecord().resource, "MonolineasModositBox", nullptr,
                           singleline::SingleLineElementModifyDlgProc, 0);
  }
};

bool Enabled(HWND dialog, int control) { return IsWindowEnabled(GetDlgItem(dialog, control)) != FALSE; }

// The working angle through the half-degree steps, the combo, the rotation buttons and
// the reset to the stored angle.
struct AngleSeen {
  bool resetAtOpen = true, resetAfterTyping = false, resetAfterReset = true;
  double afterDown = -1, afterUp = -1, afterTyping = -1, afterReset = -1;
  int32_t typedButton = -2;
};

int AnglesLooked(HWND dialog, const char*, void* context) {
  AngleSeen& seen = *static_cast<AngleSeen*>(context);
  singleline::SingleLineElementEdit& e = singleline::SingleLineElement();
  seen.resetAtOpen = Enabled(dialog, singleline::kAngleResetButton);
  AutomationClick(dialog, 10325);
  seen.afterDown = e.workingAngle;
  e.workingAngle = 359.8;
  AutomationClick(dialog, 10326);
  seen.afterUp = e.workingAngle;
  SetDlgItemTextA(dialog, 10324, "90");
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(10324, CBN_EDITCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, 10324)));
  seen.afterTyping = e.workingAngle;
  seen.typedButton = singleline::AngleButtonState(e.workingAngle);
  seen.resetAfterTyping = Enabled(dialog, singleline::kAngleResetButton);
  AutomationClick(dialog, singleline::kAngleResetButton);
  seen.afterReset = e.workingAngle;
  seen.resetAfterReset = Enabled(dialog, singleline::kAngleResetButton);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ElementDialogTest, TheWorkingAngleStepsTypesAndResets) {
  singleline::SingleLineElementEdit& e = singleline::SingleLineElement();
  e.angle = e.workingAngle = 0;
  AngleSeen seen;
  EXPECT_EQ(Modify(AnglesLooked, &seen), 0);
  EXPECT_FALSE(seen.resetAtOpen) << "the working angle is the stored one";
  EXPECT_EQ(seen.afterDown, 359.5);
  EXPECT_NEAR(seen.afterUp, 0.3, 1e-9);
  EXPECT_EQ(seen.afterTyping, 270.0) << "the user's 90 counts the other way round";
  EXPECT_EQ(seen.typedButton, 1);
  EXPECT_TRUE(seen.resetAfterTyping);
  EXPECT_EQ(seen.afterReset, 0.0);
  EXPECT_FALSE(seen.resetAfterReset);
}

int DeleteLooked(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 10411);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ElementDialogTest, DeleteWithoutConfirmationEndsAtOnce) {
  EXPECT_EQ(Modify(DeleteLooked, nullptr), 1);
  EXPECT_EQ(singleline::SingleLineModifyOutcome().deleteRequested, 1);
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0) << "nothing asked";
}

// The shared controls' enabling: a device whose symbol stands on page 3 is refused and
// only what does not edit it stays usable (the refusal's message is the electrical
// shell's box, whose resources these tests do not load); an editable device's
// step buttons follow the limits, and without templates only storing is offered.
struct EnableSeen {
  bool editable = true;
  bool okEnabled = true, symbolEnabled = true, chooserEnabled = true, barEnabled = true, historyEnabled = false;
  bool xUp = true, xDown = false, apply = true, linked = true, store = false;
};

int EnablesLooked(HWND dialog, const char*, void* context) {
  EnableSeen& seen = *static_cast<EnableSeen*>(context);
  seen.editable = singleline::SingleLineDialogControlsEnable(dialog);
  seen.okEnabled = Enabled(dialog, IDOK);
  seen.symbolEnabled = Enabled(dialog, 10323);
  seen.chooserEnabled = Enabled(dialog, 2055);
  seen.barEnabled = IsWindowEnabled(singleline::SingleLineElement().trackX) != FALSE;
  seen.historyEnabled = Enabled(dialog, 2071);
  seen.xUp = Enabled(dialog, singleline::kLabelOffsetXUp);
  seen.xDown = Enabled(dialog, singleline::kLabelOffsetXDown);
  seen.apply = Enabled(dialog, singleline::kTemplateApply);
  seen.linked = Enabled(dialog, singleline::kTemplateLinked);
  seen.store = Enabled(dialog, singleline::kTemplateStore);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ElementDialogTest, APlacedDeviceIsRefusedAndTheStepsFollowTheLimits) {
  ApparatusRecord& r = Apparatus().record;
  r.singleLineSymbol = 7;
  r.singleLinePage = 3;
  r.singleLinePageKind = 1;
  EnableSeen placed;
  Modify(EnablesLooked, &placed);
  EXPECT_FALSE(placed.editable);
  EXPECT_FALSE(placed.okEnabled);
  EXPECT_FALSE(placed.symbolEnabled);
  EXPECT_FALSE(placed.chooserEnabled);
  EXPECT_FALSE(placed.barEnabled);
  EXPECT_TRUE(placed.historyEnabled) << "the name history does not edit the device";

  r.singleLinePage = 0;
  singleline::SingleLineElement().offsetX = 15.0;
  EnableSeen free;
  Modify(EnablesLooked, &free);
  EXPECT_TRUE(free.editable);
  EXPECT_TRUE(free.okEnabled);
  EXPECT_TRUE(free.barEnabled);
  EXPECT_FALSE(free.xUp) << "X at the limit";
  EXPECT_TRUE(free.xDown);
  EXPECT_FALSE(free.apply) << "no templates";
  EXPECT_FALSE(free.linked);
  EXPECT_TRUE(free.store);
}

// The track bars beside the example move the offsets (Y upwards), the edit shows them,
// and a typed offset beyond the limit beeps; the anchor chooser takes its square.
struct LabelSeen {
  int startX = -1, startY = -1;
  double offsetX = 0, offsetY = 0, afterTyping = 0;
  std::string shownX;
  bool beeped = false;
  int32_t alignment = -1;
  COLORREF chosen = 0, other = 0;
};

int LabelLooked(HWND dialog, const char*, void* context) {
  LabelSeen& seen = *static_cast<LabelSeen*>(context);
  singleline::SingleLineElementEdit& e = singleline::SingleLineElement();
  seen.startX = static_cast<int>(SendMessageA(e.trackX, TBM_GETPOS, 0, 0));
  seen.startY = static_cast<int>(SendMessageA(e.trackY, TBM_GETPOS, 0, 0));
  SendMessageA(e.trackX, TBM_SETPOS, TRUE, 3);
  SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 3), reinterpret_cast<LPARAM>(e.trackX));
  SendMessageA(e.trackY, TBM_SETPOS, TRUE, 30);
  SendMessageA(dialog, WM_VSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(e.trackY));
  seen.offsetX = e.offsetX;
  seen.offsetY = e.offsetY;
  char text[32] = "";
  GetDlgItemTextA(dialog, singleline::kLabelOffsetXEdit, text, sizeof text);
  seen.shownX = text;
  AutomationLogClear();
  SetDlgItemTextA(dialog, singleline::kLabelOffsetXEdit, "15.01");
  seen.beeped = AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0;
  SetDlgItemTextA(dialog, singleline::kLabelOffsetXEdit, "15");
  seen.afterTyping = e.offsetX;
  AutomationClick(dialog, 2055);
  seen.alignment = e.text.alignment;
  HWND chosen = GetDlgItem(dialog, 2055), other = GetDlgItem(dialog, 2051);
  HDC dc = GetDC(chosen);
  seen.chosen = GetPixel(dc, 3, 3);
  ReleaseDC(chosen, dc);
  dc = GetDC(other);
  seen.other = GetPixel(dc, 3, 3);
  ReleaseDC(other, dc);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ElementDialogTest, TheTrackBarsEditsAndChooserSetTheLabel) {
  singleline::SingleLineElementEdit& e = singleline::SingleLineElement();
  e.offsetX = -15;
  e.offsetY = -15;
  LabelSeen seen;
  Modify(LabelLooked, &seen);
  EXPECT_EQ(seen.startX, 0) << "X of -15";
  EXPECT_EQ(seen.startY, 30) << "Y of -15";
  EXPECT_EQ(seen.offsetX, -12.0);
  EXPECT_EQ(seen.offsetY, -15.0);
  EXPECT_EQ(seen.shownX, "-12.00mm");
  EXPECT_TRUE(seen.beeped);
  EXPECT_EQ(seen.afterTyping, 15.0) << "the limit itself is taken";
  EXPECT_EQ(seen.alignment, 4);
  EXPECT_EQ(seen.chosen, RGB(0, 0, 0));
  EXPECT_EQ(seen.other, RGB(255, 255, 255));
  EXPECT_EQ(e.textChanged, 1);
}

}  // namespace

namespace {

// Cancel of an entry that was to replace an identified element: the element stays in
// the drawing and the mirror bits are those from before the dialog, whatever the
// dialog did with them.
int MirrorAndCancel(HWND dialog, const char*, void* context) {
  *static_cast<uint8_t*>(context) = singleline::SingleLineElement().mirror;
  AutomationClick(dialog, 10333);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ElementDialogTest, ACancelledReplacementLeavesTheElementAndTheMirrorBits) {
  DrawingDataAdress(1);
  const LineAttrib line{0, 7, 1};
  const double points[4] = {0, 0, 10, 0};
  SetLine(&line, 2, points);
  record_write(REC_POLYLINE);
  RecordBufferDesc* drawing = DrawingDataAdress(1);
  RecordBufferDesc* paste = PasteDataAdressExt(drawing, 1);
  DbElemHeaderReset();
  const SymbolGroupItem item{kSymbolSingleLine, 12, 0, 0, 2, 0, 0, 0, 4};
  JellDataAppend(kSymbolItemName, reinterpret_cast<const uint8_t*>(&item), sizeof item);
  RecordsToDbElem(kUnboundSingleLineGroup);
  PasteDataAdressExt(paste, 1);
  DrawingDataAdress(1);
  int32_t group = 0;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != REC_TERMINATOR; t = next_record(252, 1))
    if (t == REC_GROUP_START) group = get_record_adress(1002);
  ASSERT_EQ(singleline::SingleLineGroupKind(group), singleline::kPlainSymbolElement);
  singleline::IdentifiedSingleLineGroup() = group;
  SymbolPlace().mirror = 2;
  uint8_t seen = 0xFF;
  AutomationAnswerDialog("MonolineasMegadBox", MirrorAndCancel, &seen);
  EXPECT_EQ(singleline::SingleLineElementEntryBox(0, 1, 12, 0, 40, 40), 1);
  EXPECT_EQ(seen, 2) << "the dialog starts from the placement's mirror bits";
  EXPECT_EQ(singleline::SingleLineElement().mirror, 2);
  EXPECT_NE(get_record_sign(group), 0) << "the element stays";
  grafik_layers_clear();
}

}  // namespace

namespace {

// Erasing the pending image draws it in the background colour; what is drawn after it
// is drawn normally again.
TEST_F(ElementDialogTest, AnErasedPreviewLeavesTheDrawModeNormal) {
  BaseState* state = modulekit::ModuleBaseState();
  ASSERT_NE(state, nullptr);
  singleline::RedrawSymbolPastePreview(0, 0);
  EXPECT_EQ(+state->DrawMode, R2_COPYPEN);
  singleline::RedrawSymbolPastePreview(1, 2);
  EXPECT_EQ(+state->DrawMode, R2_COPYPEN);
}

}  // namespace

namespace {

std::string ItemText(HWND dialog, int control) {
  char text[64] = {};
  GetDlgItemTextA(dialog, control, text, sizeof text);
  return text;
}

// The entry dialog answered by `look` and cancelled: what the opener returns.
int EntryLooked(AutomationDialogHandler look, void* context) {
  AutomationAnswerDialog("MonolineasMegadBox", look, context);
  return singleline::SingleLineElementEntryBox(0, 0, 12, 0, 40, 40);
}

struct LettersSeen {
  int codes = -1, letters = -1, letterChosen = -2;
  std::string code, number;
  int32_t device = 0;
};

// The field's letters and the letter used last in their own lists; a device of the list
// chosen shows its number.
int LettersLooked(HWND dialog, const char*, void* context) {
  LettersSeen& seen = *static_cast<LettersSeen*>(context);
  seen.codes = static_cast<int>(SendDlgItemMessageA(dialog, 10401, CB_GETCOUNT, 0, 0));
  seen.code = ItemText(dialog, 10401);
  seen.letters = static_cast<int>(SendDlgItemMessageA(dialog, 10402, CB_GETCOUNT, 0, 0));
  SendDlgItemMessageA(dialog, 10402, CB_SETCURSEL, 1, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(10402, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 10402)));
  seen.letterChosen = static_cast<int>(SendDlgItemMessageA(dialog, 10402, CB_GETCURSEL, 0, 0));
  SendDlgItemMessageA(dialog, 10402, CB_SETCURSEL, 0, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(10402, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 10402)));
  singleline::EntryListRowSelected(dialog, 1);
  seen.number = ItemText(dialog, 10404);
  seen.device = DeviceEdit().device;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ElementDialogTest, TheEntryOffersTheLastLetterAndShowsTheChosenDevicesNumber) {
  LetterListStore& lists = LetterLists();
  lists = LetterListStore{};
  lists.codeCount = 2;
  lists.codes[0] = SignCodeEntry{1, "Q"};
  lists.codes[1] = SignCodeEntry{2, "F"};
  ASSERT_EQ(SignCodesWrite(1), 0);
  lists.numberCount = 2;
  lists.numbers[0] = SignNumberEntry{5, 0, 0, "Q1"};
  lists.numbers[1] = SignNumberEntry{6, 0, 0, "Q2"};
  ASSERT_EQ(SignNumbersWrite(1, 1), 0);
  LettersSeen seen;
  EXPECT_EQ(EntryLooked(LettersLooked, &seen), 1);
  EXPECT_EQ(seen.codes, 1) << "the letter codes start from the one letter used last";
  EXPECT_EQ(seen.code, "Q") << "none used yet: the field's first";
  EXPECT_EQ(seen.letters, 2);
  EXPECT_EQ(seen.letterChosen, 1) << "F chosen";
  EXPECT_EQ(seen.number, "2");
  EXPECT_EQ(seen.device, 6);
  grafik_layers_clear();
}

}  // namespace

namespace {

struct TypeSeen {
  std::string typeText = "-";
  int32_t typeNumber = 99;
};

// The device's type taken away with the typeless button: the dialog shows the type of
// the record as the removal left it.
int TypeRemoved(HWND dialog, const char*, void* context) {
  TypeSeen& seen = *static_cast<TypeSeen*>(context);
  ApparatusRecord& r = Apparatus().record;
  r.typeNumber = 4;
  std::strcpy(r.typeText, "NSX 630");
  DeviceEdit().typeNumber = 4;
  SetDlgItemTextA(dialog, 1722, "NSX 630");
  AutomationClick(dialog, 10205);
  seen = TypeSeen{ItemText(dialog, 1722), DeviceEdit().typeNumber};
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ElementDialogTest, TheTypelessButtonShowsTheDeviceWithoutItsType) {
  TypeSeen seen;
  EXPECT_EQ(EntryLooked(TypeRemoved, &seen), 1);
  EXPECT_EQ(seen.typeNumber, Apparatus().record.typeNumber);
  EXPECT_LT(seen.typeNumber, 1);
  EXPECT_EQ(seen.typeText, std::string(Apparatus().record.typeText, strnlen(Apparatus().record.typeText, 37)));
  EXPECT_NE(seen.typeText, "NSX 630");
  grafik_layers_clear();
}

}  // namespace

namespace {

// The system menu's command 1006 puts the device list's columns back to their defaults,
// whatever width they were dragged to.
int WidthsReset(HWND dialog, const char*, void* context) {
  int* widths = static_cast<int*>(context);
  HWND list = GetDlgItem(dialog, 10408);
  SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(131, 0));
  SendMessageA(list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(17, 0));
  SendMessageA(dialog, WM_SYSCOMMAND, 1006, 0);
  widths[0] = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
  widths[1] = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 1, 0));
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ElementDialogTest, TheSystemMenuPutsTheListWidthsBack) {
  int widths[2] = {};
  EXPECT_EQ(EntryLooked(WidthsReset, widths), 1);
  EXPECT_EQ(widths[0], 72);
  EXPECT_EQ(widths[1], 150);
  grafik_layers_clear();
}

}  // namespace

namespace {

int OffsetShown(HWND dialog, const char*, void* context) {
  char text[32] = "";
  GetDlgItemTextA(dialog, singleline::kLabelOffsetYEdit, text, sizeof text);
  *static_cast<std::string*>(context) = text;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The offsets are shown in the drawing's own length unit.
TEST_F(ElementDialogTest, TheOffsetsShowTheDrawingsUnit) {
  DrawingSettings* settings = TitleBlockHost()->DrawingSettingsRecord;
  ASSERT_NE(settings, nullptr);
  char kept[sizeof settings->UnitText];
  std::memcpy(kept, settings->UnitText, sizeof kept);
  for (const auto& [unit, shown] : {std::pair{"cm", "1.50cm"}, {"m ", "1.50m"}, {"mm", "1.50mm"}}) {
    std::memcpy(settings->UnitText, unit, 2);
    singleline::SingleLineElement().offsetY = 1.5;
    std::string text;
    Modify(OffsetShown, &text);
    EXPECT_EQ(text, shown) << unit;
  }
  std::memcpy(settings->UnitText, kept, sizeof kept);
}

}  // namespace
