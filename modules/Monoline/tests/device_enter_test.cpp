// The enter dialog of a single-line device against a field database: a new device's
// designation text takes the project settings' attribute and offsets, which a changed
// dialog writes back into the settings record (marked changed, so that they are saved
// with the project); a mounting place made while the dialog is open goes again with
// Cancel and stays with OK; a row of the letter's devices chosen in the list names that
// device at its place; a letter entered in the letter box is the one the dialog lists,
// a number entered in the number box names its device; the letter's devices are
// owner-drawn rows; the sides found at the placement are the new device's; a stored
// device named keeps its own fields, a new QXV device its operating designation; a new
// device after a listed one is made at the current place, a place in another field is
// the device's field; a type removed from a stored device and a new device's typeless
// box are kept at OK; a symbol chosen and cancelled is not the one placed.
#include "devices/device_enter.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "checks/device_field_locate.h"
#include "cp1250.h"
#include "devices/device_dialog_controls.h"
#include "editing/device_utility_edit.h"
#include "singleline/element_edit_state.h"
#include "frame/module_root.h"
#include "devices/iec_panel.h"
#include "elements/iec_layers.h"
#include "list_control.h"
#include "monoline_field_test.h"
#include "single_line_templates.h"
#include "plans/device_signs.h"
#include "plans/mounting_places.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "symbols/symbol_place.h"
#include "utilitymode/utility_mode.h"
#include "base/variants.h"
#include "win32_automation.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"
#include "record_api.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

struct Seen {
  double height = 0, offsetX = 0, offsetY = 0;
  int32_t colour = 0;
};

int CancelAfterLooking(HWND dialog, const char*, void* context) {
  Seen& seen = *static_cast<Seen*>(context);
  const SingleLineEditState& e = SingleLineEdit();
  seen.height = e.text.height;
  seen.colour = e.text.color;
  seen.offsetX = e.offsetX;
  seen.offsetY = e.offsetY;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

class SingleLineEnterTest : public MonolineFieldTest {
 protected:
  void SetUp() override {
    MonolineFieldTest::SetUp();
    ASSERT_EQ(DataBaseSetSegmens(1, 0, 2, 2), 0);
    DrawingDataAdress(1);
  }
  // The project's designation text of new devices: 3.5 high, 2.5 wide, in the colour.
  static ProjectSettingsRecord& DesignationTextSet(int32_t colour) {
    ProjectSettingsRecord& settings = CurrentProjectSettings();
    settings.singleLineText.color = colour;
    settings.singleLineText.height = 3.5;
    settings.singleLineText.width = 2.5;
    return settings;
  }
};

TEST_F(SingleLineEnterTest, TheDesignationDefaultsAreTheProjectSettingsRecords) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  TextAttrib kept{};
  kept.color = 2;
  kept.height = 3.5;
  kept.width = 2.5;
  settings.singleLineText = kept;
  settings.singleLineOffsetX = 6.5;
  settings.singleLineOffsetY = -2.0;
  settings.changed = 255;
  // What a later run of the module reads is the project's, not what an earlier run kept.
  Seen seen;
  AutomationAnswerDialog("MonolineasMegadBox", CancelAfterLooking, &seen);
  EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 1);
  EXPECT_EQ(seen.height, 3.5);
  EXPECT_EQ(seen.colour, 2);
  EXPECT_EQ(seen.offsetX, 6.5);
  EXPECT_EQ(seen.offsetY, -2.0);
  EXPECT_EQ(+settings.changed, 255) << "Cancel changes no default";

  SingleLineEditState& e = SingleLineEdit();
  e.text.height = 4.0;
  e.offsetX = -3.0;
  e.offsetY = 1.5;
  SingleLineTextDefaultsTake();
  EXPECT_EQ(+settings.singleLineText.height, 4.0);
  EXPECT_EQ(+settings.singleLineOffsetX, -3.0);
  EXPECT_EQ(+settings.singleLineOffsetY, 1.5);
  EXPECT_EQ(+settings.changed, 1);
  std::memset(&settings, 0, sizeof settings);
}

// The enter dialog shows which template the designation text's settings are: the
// letter of the first equal slot with the template radio chosen, or '-' with the own
// settings radio, storing offered only then; applying needs a template.
struct TemplateSeen {
  std::string letter;
  bool templateChosen = false, ownChosen = false, applyEnabled = false, storeEnabled = false, templateEnabled = false;
  bool lineColourEnabled = true;
  uint8_t editLetter = 0;
};

int TemplateLooked(HWND dialog, const char*, void* context) {
  TemplateSeen& seen = *static_cast<TemplateSeen*>(context);
  char letter[4] = "";
  GetDlgItemTextA(dialog, kTemplateLetterText, letter, sizeof letter);
  seen.letter = letter;
  seen.templateChosen = IsDlgButtonChecked(dialog, kTemplateSetRadio) == BST_CHECKED;
  seen.ownChosen = IsDlgButtonChecked(dialog, kTemplateNoneRadio) == BST_CHECKED;
  seen.applyEnabled = IsWindowEnabled(GetDlgItem(dialog, kTemplateApplyButton)) != FALSE;
  seen.storeEnabled = IsWindowEnabled(GetDlgItem(dialog, kTemplateStoreButton)) != FALSE;
  seen.templateEnabled = IsWindowEnabled(GetDlgItem(dialog, kTemplateSetRadio)) != FALSE;
  seen.editLetter = SingleLineEdit().templateLetter;
  seen.lineColourEnabled = IsWindowEnabled(GetDlgItem(dialog, 10329)) != FALSE;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The user's template file with the table given.
void TemplatesWrite(const SingleLineTemplateTable& table) {
  uint8_t bytes[kSingleLineTemplateFileBytes] = "TarvoCAD V8.23";
  std::memcpy(bytes + kSingleLineTemplateHeaderBytes, &table, sizeof table);
  CreateDirectoryA((std::string(ModuleInstallRoot()) + "TarvoWin32\\UserSettings").c_str(), nullptr);
  HANDLE file = CreateFileA(SingleLineTemplateFilePath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                            nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD put = 0;
  WriteFile(file, bytes, sizeof bytes, &put, nullptr);
  CloseHandle(file);
}

TEST_F(SingleLineEnterTest, TheDialogShowsTheTemplateItsTextSettingsMatch) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  TextAttrib text{};
  text.color = 2;
  text.height = 3.5;
  text.width = 2.5;
  settings.singleLineText = text;
  settings.singleLineOffsetX = 6.5;
  settings.singleLineOffsetY = -2.0;
  auto write = TemplatesWrite;
  SingleLineTemplateTable table{};
  table.count = 3;
  table.current = -1;
  for (SingleLineTemplateEntry& slot : table.slots) slot = SingleLineTemplateEntry{1.0, 1.0, text, {}};
  table.slots[1] = SingleLineTemplateEntry{6.5, -2.0, text, {}};
  table.slots[2] = table.slots[1];   // two equal slots: the lower one is the match
  write(table);
  SingleLineTemplates() = SingleLineTemplateState{};

  TemplateSeen seen;
  AutomationAnswerDialog("MonolineasMegadBox", TemplateLooked, &seen);
  EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 1);
  EXPECT_EQ(seen.letter, "B");
  EXPECT_TRUE(seen.templateChosen);
  EXPECT_TRUE(seen.applyEnabled);
  EXPECT_FALSE(seen.storeEnabled) << "the settings are a template already";
  EXPECT_EQ(seen.editLetter, 2);

  table.slots[1].offsetX = table.slots[2].offsetX = 7.0;
  write(table);
  seen = TemplateSeen{};
  AutomationAnswerDialog("MonolineasMegadBox", TemplateLooked, &seen);
  EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 1);
  EXPECT_EQ(seen.letter, "-");
  EXPECT_TRUE(seen.ownChosen);
  EXPECT_FALSE(seen.templateEnabled);
  EXPECT_TRUE(seen.storeEnabled);
  EXPECT_TRUE(seen.applyEnabled);
  EXPECT_EQ(seen.editLetter, 0);

  table.count = 0;
  write(table);
  seen = TemplateSeen{};
  AutomationAnswerDialog("MonolineasMegadBox", TemplateLooked, &seen);
  EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 1);
  EXPECT_EQ(seen.letter, "-");
  EXPECT_FALSE(seen.applyEnabled) << "no template to apply";
  DeleteFileA(SingleLineTemplateFilePath().c_str());
  std::memset(&settings, 0, sizeof settings);
}

// The half-unit steps of the text's offset stop at the limit: 14.8 cannot go up, 14.5
// goes to 15.0 and its up button is then disabled.
struct StepSeen {
  double before = 0, after = 0;
  bool beeped = false, upEnabled = true;
  std::string shown;
};

int StepUpLooked(HWND dialog, const char*, void* context) {
  StepSeen& seen = *static_cast<StepSeen*>(context);
  seen.before = SingleLineEdit().offsetX;
  AutomationLogClear();
  AutomationClick(dialog, 12042);
  seen.after = SingleLineEdit().offsetX;
  seen.beeped = AutomationLogFind(AUTOMATION_BEEP, "", 0) >= 0;
  seen.upEnabled = IsWindowEnabled(GetDlgItem(dialog, 12042)) != FALSE;
  char text[32] = "";
  GetDlgItemTextA(dialog, 12041, text, sizeof text);
  seen.shown = text;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(SingleLineEnterTest, TheOffsetStepsStopAtTheLimit) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  const struct {
    double offset, after;
    bool beeped, upEnabled;
  } cases[] = {{14.8, 14.8, true, true}, {14.5, 15.0, false, false}, {3.0, 3.5, false, true}};
  TextAttrib text{};
  text.height = 3.5;
  text.width = 2.5;
  settings.singleLineText = text;
  settings.changed = 255;
  for (const auto& c : cases) {
    settings.singleLineOffsetX = c.offset;
    StepSeen seen;
    AutomationAnswerDialog("MonolineasMegadBox", StepUpLooked, &seen);
    EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 1);
    EXPECT_EQ(seen.before, c.offset);
    EXPECT_EQ(seen.after, c.after) << c.offset;
    EXPECT_EQ(seen.beeped, c.beeped) << c.offset;
    EXPECT_EQ(seen.upEnabled, c.upEnabled) << c.offset;
    char expected[16];
    std::snprintf(expected, sizeof expected, "%.2fmm", c.after);
    EXPECT_EQ(seen.shown, expected);
  }
  std::memset(&settings, 0, sizeof settings);
}

// Places S1, S2, ... of the open project in fields 3, 4, ...
void FieldPlacesMake(int count) {
  ProjectState().projectOpen = 1;
  PlaceStore& store = Places();
  store.records.assign(static_cast<size_t>(count + 1), PlaceRecord{});
  store.count = count;
  for (int i = 0; i < count; ++i) {
    store.records[i].order = static_cast<int16_t>(i + 1);
    store.records[i].field = static_cast<uint8_t>(3 + i);
    std::snprintf(store.records[i].name, sizeof store.records[i].name, "S%i", i + 1);
  }
  PlaceOrderIndexBuild();
  store.currentPlace = 1;
}

void FieldPlacesClear(std::initializer_list<int> fields) {
  for (int f : fields) {
    std::memset(ProjectFieldNames().designation[f], 0, sizeof ProjectFieldNames().designation[f]);
    ProjectFieldTitles().flag[f] = 0;
  }
  ProjectState().projectOpen = 0;
  Places().records.clear();
  Places().count = 0;
}

// At the IEC project level with voltage colouring the designation text takes the colour
// of its field's voltage level: a template that differs from the settings only in colour
// is still their template; without voltage colouring, or where the device's field has no
// voltage level, the colour counts.
TEST_F(SingleLineEnterTest, UnderAVoltageColourATemplateMatchesWhateverItsColour) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  TextAttrib text{};
  text.color = 2;
  text.height = 3.5;
  text.width = 2.5;
  settings.singleLineText = text;
  settings.singleLineOffsetX = 6.5;
  settings.singleLineOffsetY = -2.0;
  settings.currentField = kProjectLevelField;
  host_->SystemOptionBits |= kIecOptionBit;
  SingleLineTemplateTable table{};
  table.count = 2;
  table.current = -1;
  TextAttrib other = text;
  other.color = 5;
  table.slots[0] = SingleLineTemplateEntry{1.0, 1.0, other, {}};
  table.slots[1] = SingleLineTemplateEntry{6.5, -2.0, other, {}};
  TemplatesWrite(table);
  // The device's place lies in field 3, named by the voltage letter H.
  ProjectFieldTitles().flag[2] = 2;
  FieldPlacesMake(1);

  const struct {
    const char* name;
    int32_t colouring;
    const char* letter;
  } cases[] = {{"H1", 1, "B"}, {"H1", 0, "-"}, {"X1", 1, "-"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.colouring));
    std::strcpy(ProjectFieldNames().designation[2], c.name);
    IecSingleLineWordSet(c.colouring);
    SingleLineTemplates() = SingleLineTemplateState{};
    TemplateSeen seen;
    AutomationAnswerDialog("IECSetDeviceBox", TemplateLooked, &seen);
    EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 1);
    EXPECT_EQ(seen.letter, c.letter);
    EXPECT_EQ(SingleLineVoltageColourInForce(), c.letter[0] == 'B');
    // The voltage colour is the symbol's line colour too, not the designer's.
    EXPECT_EQ(seen.lineColourEnabled, c.letter[0] != 'B');
    if (c.letter[0] == 'B') {
      EXPECT_EQ(+SingleLineEdit().ownLine, 1);
      EXPECT_EQ(+SingleLineEdit().lineColour, 8 + 6) << "the colour slot of level H";
    }
  }
  host_->SystemOptionBits &= ~kIecOptionBit;
  DeleteFileA(SingleLineTemplateFilePath().c_str());
  std::memset(&settings, 0, sizeof settings);
  FieldPlacesClear({2});
}

// The example of the symbol sits in its frame with the offsets' track bars under and
// beside it: moving them moves the designation text of the device (Y counts upwards),
// and a square of the anchor chooser sets where the text hangs on its point.
struct ExampleSeen {
  bool barsMade = false, exampleInFrame = false;
  int startX = 0, startY = 0;
  double offsetX = 0, offsetY = 0;
  std::string shownX;
  int32_t alignment = -1, textChanged = 0;
};

int ExampleLooked(HWND dialog, const char*, void* context) {
  ExampleSeen& seen = *static_cast<ExampleSeen*>(context);
  const singleline::SingleLineElementEdit& shared = singleline::SingleLineElement();
  seen.barsMade = shared.trackX && shared.trackY;
  if (!seen.barsMade) {
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }
  RECT frame{}, example{};
  GetWindowRect(GetDlgItem(dialog, 10304), &frame);
  GetWindowRect(GetDlgItem(dialog, 1616), &example);
  // Sized from the frame by the dialog frame's width, the bars 26 thick under and
  // beside it.
  RECT barX{}, barY{};
  GetWindowRect(shared.trackX, &barX);
  GetWindowRect(shared.trackY, &barY);
  const int dlgFrame = GetSystemMetrics(SM_CXDLGFRAME);
  seen.exampleInFrame = example.right - example.left == frame.right - frame.left - 3 * dlgFrame - 26 &&
                        barX.top == example.bottom + 1 && barX.bottom - barX.top == 26 &&
                        barY.left == example.right + 1 && barY.bottom - barY.top == example.bottom - example.top;
  seen.startX = static_cast<int>(SendMessageA(shared.trackX, TBM_GETPOS, 0, 0));
  seen.startY = static_cast<int>(SendMessageA(shared.trackY, TBM_GETPOS, 0, 0));
  SendMessageA(shared.trackX, TBM_SETPOS, TRUE, 20);
  SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 20), reinterpret_cast<LPARAM>(shared.trackX));
  SendMessageA(shared.trackY, TBM_SETPOS, TRUE, 10);
  SendMessageA(dialog, WM_VSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(shared.trackY));
  AutomationClick(dialog, 2055);
  const SingleLineEditState& e = SingleLineEdit();
  seen.offsetX = e.offsetX;
  seen.offsetY = e.offsetY;
  seen.alignment = e.text.alignment;
  seen.textChanged = e.textChanged;
  char text[32] = "";
  GetDlgItemTextA(dialog, 12041, text, sizeof text);
  seen.shownX = text;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(SingleLineEnterTest, TheTrackBarsAndTheAnchorChooserMoveTheDesignation) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  TextAttrib text{};
  text.height = 3.5;
  text.width = 2.5;
  text.alignment = 3;
  settings.singleLineText = text;
  settings.singleLineOffsetX = 6.5;
  settings.singleLineOffsetY = -2.0;
  ExampleSeen seen;
  AutomationAnswerDialog("MonolineasMegadBox", ExampleLooked, &seen);
  EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 1);
  ASSERT_TRUE(seen.barsMade);
  EXPECT_TRUE(seen.exampleInFrame);
  EXPECT_EQ(seen.startX, 21) << "6.5 + 15, cut to a whole";
  EXPECT_EQ(seen.startY, 17) << "15 - (-2)";
  EXPECT_EQ(seen.offsetX, 5.0);
  EXPECT_EQ(seen.offsetY, 5.0);
  EXPECT_EQ(seen.shownX, "5.00mm");
  EXPECT_EQ(seen.alignment, 4);
  EXPECT_EQ(seen.textChanged, 1);
  EXPECT_EQ(singleline::SingleLineElement().trackX, nullptr) << "the bars went with the dialog";
  std::memset(&settings, 0, sizeof settings);
}

// The enter dialog's device list keeps the widths its columns were left at in
// "UserList.ini"; the system menu's command 1006 puts its defaults back.
struct WidthsSeen {
  int first = 0, count = 0, afterDefaults = 0;
};

int WidthsLooked(HWND dialog, const char*, void* context) {
  WidthsSeen& seen = *static_cast<WidthsSeen*>(context);
  HWND list = GetDlgItem(dialog, 10408);
  seen.first = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
  seen.count = 0;
  while (SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(seen.count), 0) > 0) ++seen.count;
  SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(93, 0));
  SendMessageA(dialog, WM_SYSCOMMAND, 1006, 0);
  seen.afterDefaults = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
  SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(140, 0));
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(SingleLineEnterTest, TheDeviceListKeepsItsColumnWidths) {
  ProjectSettingsRecord& settings = DesignationTextSet(0);
  CreateDirectoryA((std::string(ModuleInstallRoot()) + "TarvoWin32\\UserSettings").c_str(), nullptr);
  WidthsSeen seen;
  AutomationAnswerDialog("MonolineasMegadBox", WidthsLooked, &seen);
  EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 1);
  EXPECT_EQ(seen.count, 12);
  EXPECT_EQ(seen.afterDefaults, 56);
  char stored[16] = "";
  GetPrivateProfileStringA("SinglAparatList", "Button0", "", stored, sizeof stored,
                           (std::string(ModuleInstallRoot()) + "TarvoWin32\\UserSettings\\UserList.ini").c_str());
  EXPECT_STREQ(stored, "140");
  AutomationAnswerDialog("MonolineasMegadBox", WidthsLooked, &seen);
  EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 1);
  EXPECT_EQ(seen.first, 140) << "the width the list was left at";
  std::memset(&settings, 0, sizeof settings);
}

int BeepCount() {
  int count = 0;
  for (int at = AutomationLogFind(AUTOMATION_BEEP, "", 0); at >= 0; at = AutomationLogFind(AUTOMATION_BEEP, "", at + 1))
    ++count;
  return count;
}

int LetterTyped(HWND dialog, const char*, void*) {
  SetDlgItemTextA(dialog, 1511, "K");
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

struct DesignationSeen {
  std::string listed, prefix, number;
  int32_t place = 0, rail = 0;
  int beepsBefore = 0, beepsAfter = 0;
};

std::string ItemText(HWND dialog, int id) {
  char text[16] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// The letter box first; then two rows of the letter's devices, one of a stored device
// and one without, chosen one after the other.
int DesignationChosen(HWND dialog, const char*, void* context) {
  DesignationSeen& seen = *static_cast<DesignationSeen*>(context);
  AutomationAnswerDialog("TervjelMegadBox", LetterTyped, nullptr);
  AutomationClick(dialog, 1511);
  seen.listed = ItemText(dialog, 10401);
  seen.prefix = ItemText(dialog, 1511);
  SetDlgItemTextA(dialog, 10401, "Q");
  LetterListStore& lists = LetterLists();
  lists.numberCount = 1;
  lists.numbers[0] = SignNumberEntry{7, 4, 2, "Q12"};
  HWND list = GetDlgItem(dialog, 10408);
  ListView_DeleteAllItems(list);
  const struct {
    const char* text;
    int32_t device;
  } rows[] = {{"-Q12", 7}, {"", 0}};
  for (int i = 0; i < 2; ++i) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = i;
    item.pszText = const_cast<char*>(rows[i].text);
    item.lParam = rows[i].device;
    ListView_InsertItem(list, &item);
  }
  ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
  seen.number = ItemText(dialog, 10404);
  seen.place = DeviceEdit().place;
  seen.rail = DeviceEdit().rail;
  seen.beepsBefore = BeepCount();
  ListView_SetItemState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
  seen.beepsAfter = BeepCount();
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The letter entered in the letter box is the one listed; the device of a chosen row is
// the one the letter and number name, at its own place; a row without a stored device
// beeps.
TEST_F(SingleLineEnterTest, TheLetterBoxAndTheRowsOfTheListNameTheDevice) {
  DesignationSeen seen;
  AutomationAnswerDialog("MonolineasMegadBox", DesignationChosen, &seen);
  EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 1);
  EXPECT_EQ(seen.listed, "K");
  EXPECT_EQ(seen.prefix.substr(1), "K");
  EXPECT_EQ(seen.number, "12");
  EXPECT_EQ(seen.place, 4);
  EXPECT_EQ(seen.rail, 2);
  EXPECT_EQ(seen.beepsAfter, seen.beepsBefore + 1);
  LetterLists().numberCount = 0;
}

// A device whose symbol lies on another page: message 401 names it once, however often
// the number box names it again, and a number box cancelled asks nothing.
struct ElsewhereSeen {
  bool towardCancel = false;
  int boxesAfterFirst = -1, boxesAfterSecond = -1;
  bool okEnabled = true, okEnabledForNew = false, okEnabledAgain = true;
  std::string boxStartedWith, shownNumber;
};

int MessageBoxCount() {
  int count = 0;
  for (int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0); at >= 0;
       at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", at + 1))
    ++count;
  return count;
}

// The number box answered with a number (null: cancelled); what it started with is kept.
struct NumberAnswer {
  const char* number = nullptr;
  std::string startedWith;
};

int NumberBoxAnswered(HWND box, const char*, void* context) {
  NumberAnswer& answer = *static_cast<NumberAnswer*>(context);
  char text[32] = "";
  GetDlgItemTextA(box, 10404, text, sizeof text);
  answer.startedWith = text;
  if (!answer.number) {
    AutomationClick(box, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }
  SetDlgItemTextA(box, 10404, answer.number);
  AutomationClick(box, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

void NumberEnter(HWND dialog, NumberAnswer& answer) {
  AutomationAnswerDialog("TervjelSorszamBox", NumberBoxAnswered, &answer);
  AutomationClick(dialog, 10404);
}

int NumberLeft(HWND dialog, const char*, void* context) {
  ElsewhereSeen& seen = *static_cast<ElsewhereSeen*>(context);
  // Device 1, "Q1", is the letter's device at the dialog's place.
  LetterListStore& lists = LetterLists();
  lists.numberCount = 1;
  lists.numbers[0] = SignNumberEntry{1, DeviceEdit().place, DeviceEdit().rail, "Q1"};
  SignNumbersWrite(1, 1);
  SetDlgItemTextA(dialog, 10401, "Q");
  // The letter box left (its devices shown, the next number proposed) before the number
  // is set.
  SetFocus(GetDlgItem(dialog, 10404));
  SetDlgItemTextA(dialog, 10404, "3");
  if (seen.towardCancel) {
    NumberAnswer cancelled;
    NumberEnter(dialog, cancelled);
    seen.boxStartedWith = cancelled.startedWith;
    seen.shownNumber = ItemText(dialog, 10404);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }
  NumberAnswer one{"1", ""};
  NumberEnter(dialog, one);
  seen.boxStartedWith = one.startedWith;
  seen.shownNumber = ItemText(dialog, 10404);
  seen.boxesAfterFirst = MessageBoxCount();
  seen.okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
  // A new device's number, then the stored one's again.
  NumberAnswer two{"2", ""};
  NumberEnter(dialog, two);
  seen.okEnabledForNew = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
  NumberAnswer again{"1", ""};
  NumberEnter(dialog, again);
  seen.okEnabledAgain = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
  seen.boxesAfterSecond = MessageBoxCount();
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(SingleLineEnterTest, ADeviceWithItsSymbolElsewhereIsToldOnce) {
  LetterListStore& lists = LetterLists();
  lists = LetterListStore{};
  lists.codeCount = 1;
  lists.codes[0] = SignCodeEntry{1, "Q"};
  ASSERT_EQ(SignCodesWrite(1), 0);
  std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
  ApparatusRecord& r = Apparatus().record;
  std::memcpy(r.designation, "Q1", 3);
  r.singleLineSymbol = 5;
  r.singleLinePage = 3;
  ASSERT_EQ(ApparatusRecordWrite(1, 1, 1, 0, 0), 0);

  ElsewhereSeen seen;
  AutomationLogClear();
  AutomationAnswerDialog("MonolineasMegadBox", NumberLeft, &seen);
  EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 1);
  EXPECT_EQ(seen.boxStartedWith, "3") << "the box starts from the number shown";
  EXPECT_EQ(seen.shownNumber, "1");
  EXPECT_EQ(seen.boxesAfterFirst, 1) << "message 401";
  EXPECT_FALSE(seen.okEnabled) << "editing is off for the device";
  EXPECT_TRUE(seen.okEnabledForNew) << "a new device can take the symbol";
  EXPECT_FALSE(seen.okEnabledAgain);
  EXPECT_EQ(seen.boxesAfterSecond, 1) << "asked once";

  seen = ElsewhereSeen{};
  seen.towardCancel = true;
  AutomationLogClear();
  AutomationAnswerDialog("MonolineasMegadBox", NumberLeft, &seen);
  EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 1);
  EXPECT_EQ(MessageBoxCount(), 0) << "a cancelled number box asks nothing";
  EXPECT_EQ(seen.shownNumber, seen.boxStartedWith) << "the number stays";
  lists = LetterListStore{};
}

struct FieldMoveSeen {
  int32_t colourBefore = -1, colourAfter = -1;
  bool lineColourEnabled = true;
};

int FirstPlaceChosen(HWND dialog, const char*, void*) {
  AutomationSelect(dialog, 10201, 0);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int PlaceMoved(HWND dialog, const char*, void* context) {
  FieldMoveSeen& seen = *static_cast<FieldMoveSeen*>(context);
  seen.colourBefore = SingleLineEdit().text.color;
  AutomationAnswerDialog("SzerhelyKivBox", FirstPlaceChosen, nullptr);
  AutomationClick(dialog, 10209);
  seen.colourAfter = SingleLineEdit().text.color;
  seen.lineColourEnabled = IsWindowEnabled(GetDlgItem(dialog, 10330)) != FALSE;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// At the IEC project level with voltage colouring, a place chosen in a field of another
// voltage level gives the designation and the line that level's colour.
TEST_F(SingleLineEnterTest, APlaceInAnotherFieldBringsItsVoltageColour) {
  ProjectSettingsRecord& settings = DesignationTextSet(2);
  settings.currentField = kProjectLevelField;
  host_->SystemOptionBits |= kIecOptionBit;
  IecSingleLineWordSet(1);
  // Place 1 in a field of voltage level H, place 2 in one without a level.
  for (int f : {2, 3}) ProjectFieldTitles().flag[f] = 2;
  std::strcpy(ProjectFieldNames().designation[2], "H1");
  std::strcpy(ProjectFieldNames().designation[3], "X1");
  FieldPlacesMake(2);
  Places().currentPlace = 2;
  FieldMoveSeen seen;
  AutomationAnswerDialog("IECSetDeviceBox", PlaceMoved, &seen);
  EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 1);
  EXPECT_EQ(seen.colourBefore, 2) << "no voltage level in the field of the place it had";
  EXPECT_EQ(seen.colourAfter, 8 + 6) << "the colour slot of level H";
  EXPECT_FALSE(seen.lineColourEnabled);
  EXPECT_EQ(+SingleLineEdit().lineColour, 8 + 6);
  host_->SystemOptionBits &= ~kIecOptionBit;
  IecSingleLineWordSet(0);
  std::memset(&settings, 0, sizeof settings);
  FieldPlacesClear({2, 3});
}

TEST_F(SingleLineEnterTest, APlaceMadeDuringTheEntryGoesWithCancel) {
  PlaceStore& store = Places();
  store.records.assign(4, PlaceRecord{});
  store.count = 1;
  store.records[0].order = 1;
  std::strcpy(store.records[0].name, "S1");
  PlaceOrderIndexBuild();
  store.currentPlace = 1;
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    const std::vector<bool> before = SingleLinePlacesInUse();
    // The place dialog of the entry makes place 2 and takes it as the current one.
    store.count = 2;
    store.records[1].order = 2;
    std::strcpy(store.records[1].name, "S2");
    PlaceOrderIndexBuild();
    store.currentPlace = 2;
    EXPECT_EQ(SingleLineEnterPlaceFinish(ok, before, 1), ok ? 0 : 1);
    EXPECT_EQ(store.records[1].order >= 1, ok);
    EXPECT_EQ(store.currentPlace, ok ? 2 : 1);
    store.records[1].order = 0;
    store.count = 1;
    PlaceOrderIndexBuild();
    store.currentPlace = 1;
  }
  // What Cancel took back is what the field's file holds.
  PlaceHeader header{};
  int32_t length = 0;
  ASSERT_EQ(DataBaseSegmensRead(1, 0, 2, 1, &header, sizeof header, &length), 0);
  EXPECT_STREQ(header.version, "V10.0");
}

}  // namespace

namespace {

// The rows of the letter's devices as the list paints them: the list owner-drawn, an
// empty list one disabled placeholder row, a filled one enabled with the selected row in
// the selection colour of a focused list and the others in the window colour.
struct RowsSeen {
  bool ownerDrawn = false;
  int emptyRows = -1;
  LPARAM emptyData = 0;
  bool emptyEnabled = true;
  int rows = -1;
  bool enabled = false;
  std::string designation;
  COLORREF selected = 0, other = 0;
};

int RowsLooked(HWND dialog, const char*, void* context) {
  RowsSeen& seen = *static_cast<RowsSeen*>(context);
  HWND list = GetDlgItem(dialog, 10408);
  seen.ownerDrawn = (GetWindowLongA(list, GWL_STYLE) & LVS_OWNERDRAWFIXED) != 0;
  seen.emptyRows = ListView_GetItemCount(list);
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  if (ListView_GetItem(list, &item)) seen.emptyData = item.lParam;
  seen.emptyEnabled = IsWindowEnabled(list) != FALSE;
  // The letter typed; leaving its box lists its devices.
  SetFocus(GetDlgItem(dialog, 10401));
  SetDlgItemTextA(dialog, 10401, "Q");
  SetFocus(GetDlgItem(dialog, 10409));
  seen.rows = ListView_GetItemCount(list);
  seen.enabled = IsWindowEnabled(list) != FALSE;
  char text[32] = "";
  ListView_GetItemText(list, 0, 2, text, sizeof text);
  seen.designation = text;
  ListView_SetItemState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  SetFocus(list);
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  RECT first{}, second{};
  first.left = second.left = LVIR_BOUNDS;
  SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  SendMessageA(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  HDC dc = GetDC(list);
  // Near the right end of the first cell, where no text reaches.
  seen.other = GetPixel(dc, first.left + 50, (first.top + first.bottom) / 2) & 0xFFFFFF;
  seen.selected = GetPixel(dc, second.left + 50, (second.top + second.bottom) / 2) & 0xFFFFFF;
  ReleaseDC(list, dc);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(SingleLineEnterTest, TheLettersDevicesAreOwnerDrawnRows) {
  LetterListStore& lists = LetterLists();
  lists = LetterListStore{};
  lists.codeCount = 1;
  lists.codes[0] = SignCodeEntry{1, "Q"};
  ASSERT_EQ(SignCodesWrite(1), 0);
  lists.numberCount = 2;
  for (int device : {1, 2}) {
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    ApparatusRecord& r = Apparatus().record;
    std::snprintf(r.designation, sizeof r.designation, "Q%i", device);
    r.place = 1;
    ASSERT_EQ(ApparatusRecordWrite(1, device, 1, 0, 0), 0);
    lists.numbers[device - 1] = SignNumberEntry{static_cast<int16_t>(device), 1, 0, ""};
    std::snprintf(lists.numbers[device - 1].designation, sizeof lists.numbers[device - 1].designation, "Q%i", device);
  }
  SignNumbersWrite(1, 1);
  lists.numberCount = 0;
  RowsSeen seen;
  AutomationAnswerDialog("MonolineasMegadBox", RowsLooked, &seen);
  EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 1);
  EXPECT_TRUE(seen.ownerDrawn);
  EXPECT_EQ(seen.emptyRows, 1) << "the placeholder row";
  EXPECT_EQ(seen.emptyData, LIST_MODULE_PLACEHOLDER_ROW);
  EXPECT_FALSE(seen.emptyEnabled);
  EXPECT_EQ(seen.rows, 2);
  EXPECT_TRUE(seen.enabled);
  EXPECT_EQ(seen.designation.substr(1), "Q1");
  EXPECT_EQ(seen.selected, RGB(0, 0, 127));
  EXPECT_EQ(seen.other, GetSysColor(COLOR_WINDOW) & 0xFFFFFF);
  lists = LetterListStore{};
}

// The sides the placement found for a three-winding transformer standing on the border
// of fields H1, K1 and M1 (their places 1, 2 and 3) and its three phases are the IEC
// panel's and the stored device's; without voltage colouring, or where no field was
// found, the panel keeps what it had.
struct SidesSeen {
  int16_t second = -1, third = -1;
  uint16_t phases = 0;
  std::string secondText, thirdText;
  bool allPhases = true;
  const char* number = "1";  // a new device's
};

int SidesLooked(HWND dialog, const char*, void* context) {
  SidesSeen& seen = *static_cast<SidesSeen*>(context);
  const SingleLineEditState& e = SingleLineEdit();
  seen.second = e.secondPlace;
  seen.third = e.thirdPlace;
  char text[64] = "";
  GetDlgItemTextA(dialog, 32121, text, sizeof text);
  seen.secondText = text;
  GetDlgItemTextA(dialog, 32124, text, sizeof text);
  seen.thirdText = text;
  seen.allPhases = IsDlgButtonChecked(dialog, 32114) == BST_CHECKED;
  SetDlgItemTextA(dialog, 10401, "T");
  SetDlgItemTextA(dialog, 10404, seen.number);
  AutomationClick(dialog, IDOK);
  seen.phases = SingleLineEdit().phases;
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(SingleLineEnterTest, TheSidesFoundAtThePlacementAreTheNewDevices) {
  ProjectSettingsRecord& settings = DesignationTextSet(2);
  settings.currentField = kProjectLevelField;
  host_->SystemOptionBits |= kIecOptionBit;
  const char* names[3] = {"H1", "K1", "M1"};
  for (int f = 0; f < 3; ++f) {
    ProjectFieldTitles().flag[2 + f] = 2;
    std::strcpy(ProjectFieldNames().designation[2 + f], names[f]);
  }
  const struct {
    int32_t colouring;
    int32_t mainField;
    bool taken;
    const char* number;
  } cases[] = {{1, 2, true, "1"}, {0, 2, false, "2"}, {1, -1, false, "3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "colouring " << c.colouring << ", field " << c.mainField);
    FieldPlacesMake(3);
    IecSingleLineWordSet(c.colouring);
    SingleLineUtilityDefault() = SingleLineUtilityDefaults{};
    DeviceFieldState& located = DeviceField();
    located = DeviceFieldState{};
    located.field[0] = c.mainField;
    if (c.mainField >= 0) {
      located.field[1] = 3;
      located.field[2] = 4;
      located.otherPlace[0] = 2;
      located.otherPlace[1] = 3;
    }
    located.phases = 7;
    SidesSeen seen;
    seen.number = c.number;
    AutomationAnswerDialog("IECSetDeviceBox", SidesLooked, &seen);
    SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40);
    EXPECT_EQ(seen.second, c.taken ? 2 : 0);
    EXPECT_EQ(seen.third, c.taken ? 3 : 0);
    EXPECT_EQ(seen.secondText.find("K1") != std::string::npos, c.taken) << seen.secondText;
    EXPECT_EQ(seen.thirdText.find("M1") != std::string::npos, c.taken) << seen.thirdText;
    EXPECT_EQ(seen.allPhases, !c.taken);
    // What OK stores for the new device.
    const ApparatusRecord& r = Apparatus().record;
    EXPECT_EQ(+r.secondaryPlace, c.taken ? 2 : 0);
    EXPECT_EQ(+r.tertiaryPlace, c.taken ? 3 : 0);
    EXPECT_EQ(+r.builtInMark, c.taken ? 7 : kPhaseAll);
  }
  DeviceField() = DeviceFieldState{};
  SingleLineUtilityDefault() = SingleLineUtilityDefaults{};
  host_->SystemOptionBits &= ~kIecOptionBit;
  IecSingleLineWordSet(0);
  std::memset(&settings, 0, sizeof settings);
  FieldPlacesClear({2, 3, 4});
}

}  // namespace

namespace {

// Device 1, "Q1", stored at the dialog's place with its own state and description and
// the three phases R, S, T; the letter Q lists it.
void StoredDeviceWrite() {
  LetterListStore& lists = LetterLists();
  lists = LetterListStore{};
  lists.codeCount = 1;
  lists.codes[0] = SignCodeEntry{1, "Q"};
  ASSERT_EQ(SignCodesWrite(1), 0);
  lists.numberCount = 1;
  lists.numbers[0] = SignNumberEntry{1, Places().currentPlace, 0, "Q1"};
  ASSERT_EQ(SignNumbersWrite(1, 1), 0);
  ApparatusRecord& r = Apparatus().record;
  std::memset(&r, 0, sizeof r);
  std::memcpy(r.designation, "Q1", 3);
  std::memcpy(r.letterCode, "Q", 2);
  r.place = static_cast<int16_t>(Places().currentPlace);
  r.state = 3;
  RecordTextSet(r.comment, cp1250::FromUtf8("Főkapcsoló").c_str());
  r.builtInMark = 1 | 2 | 4;
  ASSERT_EQ(ApparatusRecordWrite(1, 1, 1, 0, 0), 0);
}

struct OwnFieldsSeen {
  bool numberBox = true;   // false: the number typed as OK is pressed
  bool phaseToggled = false;
  LRESULT state = -1;
  std::string description;
};

// A description typed for the new device first; then device 1 named and confirmed.
int StoredDeviceConfirmed(HWND dialog, const char*, void* context) {
  OwnFieldsSeen& seen = *static_cast<OwnFieldsSeen*>(context);
  SetDlgItemTextA(dialog, 10409, "Új leírás"_cp);
  SetDlgItemTextA(dialog, 10401, "Q");
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(10401, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 10401)));
  if (seen.numberBox) {
    NumberAnswer one{"1", ""};
    NumberEnter(dialog, one);
    seen.state = SendDlgItemMessageA(dialog, 10410, CB_GETCURSEL, 0, 0);
    char text[40] = "";
    GetDlgItemTextA(dialog, 10409, text, sizeof text);
    seen.description = text;
    // Phase R off: the device keeps S and T.
    if (seen.phaseToggled) AutomationClick(dialog, 32111);
  } else {
    SetDlgItemTextA(dialog, 10404, "1");
  }
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The symbol given to a stored device leaves the device's own state and description as
// they were: the dialog shows them once it names the device, and OK keeps them, also
// when the number was only typed as OK was pressed.
TEST_F(SingleLineEnterTest, AStoredDeviceKeepsItsOwnStateAndDescription) {
  for (const bool numberBox : {true, false}) {
    SCOPED_TRACE(numberBox ? "number box" : "number typed");
    StoredDeviceWrite();
    OwnFieldsSeen seen;
    seen.numberBox = numberBox;
    AutomationAnswerDialog("MonolineasMegadBox", StoredDeviceConfirmed, &seen);
    EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 0);
    if (numberBox) {
      EXPECT_EQ(seen.state, 3);
      EXPECT_EQ(seen.description, cp1250::FromUtf8("Főkapcsoló"));
    }
    ASSERT_GE(ApparatusRecordRead(1, 1, 1, 1), 0);
    const ApparatusRecord& r = Apparatus().record;
    EXPECT_EQ(r.state, 3);
    EXPECT_EQ(std::string(r.comment, strnlen(r.comment, sizeof r.comment)), cp1250::FromUtf8("Főkapcsoló"));
    EXPECT_EQ(r.singleLineSymbol, 5);
  }
  LetterLists() = LetterListStore{};
}

// At the IEC project level the stored device's phases are the panel's once it is named,
// and a phase changed there is what OK stores, not the record's old phases again.
TEST_F(SingleLineEnterTest, AStoredDevicesPhasesChangedInThePanelAreStored) {
  ProjectSettingsRecord& settings = DesignationTextSet(2);
  settings.currentField = kProjectLevelField;
  host_->SystemOptionBits |= kIecOptionBit;
  const int32_t keptEdit = host_->EditAllowed;
  host_->EditAllowed = 1;
  StoredDeviceWrite();
  OwnFieldsSeen seen;
  seen.phaseToggled = true;
  AutomationAnswerDialog("IECSetDeviceBox", StoredDeviceConfirmed, &seen);
  EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 0);
  ASSERT_GE(ApparatusRecordRead(1, 1, 1, 1), 0);
  EXPECT_EQ(+Apparatus().record.builtInMark, 2 | 4);
  host_->EditAllowed = keptEdit;
  host_->SystemOptionBits &= ~kIecOptionBit;
  std::memset(&settings, 0, sizeof settings);
  LetterLists() = LetterListStore{};
}

int FindingsAccepted(HWND dialog, const char*, void*) {
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int OperatingDesignationTyped(HWND dialog, const char*, void* context) {
  *static_cast<bool*>(context) = IsWindowEnabled(GetDlgItem(dialog, 1631)) != FALSE;
  SetDlgItemTextA(dialog, 10401, "Q");
  SetDlgItemTextA(dialog, 10404, "2");
  SetDlgItemTextA(dialog, 1631, "UZ-7");
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// A new QXV device is stored with the operating designation typed for it.
TEST_F(SingleLineEnterTest, ANewQxvDeviceKeepsItsOperatingDesignation) {
  ProjectSettingsRecord& settings = DesignationTextSet(2);
  settings.currentField = kProjectLevelField;
  utilitymode::UtilityMode().mode = 2;
  ASSERT_EQ(SingleLineVariantNow(), SingleLineVariant::kQxv);
  StoredDeviceWrite();
  bool editable = false;
  AutomationAnswerDialog("QuestionErrorBox", FindingsAccepted, nullptr);
  AutomationAnswerDialog("QXVMegadasBox", OperatingDesignationTyped, &editable);
  EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 0);
  AutomationAnswerDialog("QuestionErrorBox", nullptr, nullptr);
  EXPECT_TRUE(editable);
  const ApparatusRecord& r = Apparatus().record;
  EXPECT_EQ(std::string(r.designation, strnlen(r.designation, sizeof r.designation)), "Q2");
  EXPECT_EQ(std::string(r.transformerCatalogue, strnlen(r.transformerCatalogue, sizeof r.transformerCatalogue)),
            "UZ-7");
  utilitymode::UtilityMode() = utilitymode::UtilityModeState{};
  std::memset(&settings, 0, sizeof settings);
  LetterLists() = LetterListStore{};
}

int TextColourThenSymbol(HWND dialog, const char*, void* colour) {
  // A colour of the designer's own, then another symbol.
  SingleLineEdit().text.color = 5;
  AutomationClick(dialog, 10323);
  *static_cast<int32_t*>(colour) = SingleLineEdit().text.color;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// Under voltage colouring another symbol chosen brings the designation back to the
// colour of the device's voltage level.
TEST_F(SingleLineEnterTest, AnotherSymbolTakesTheVoltageColourAgain) {
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark"));
  std::filesystem::copy_file(FAKE_CATPICKER_PATH, drive_.Linux("TarvoWin32/Volmark/Catpicker.dll"));
  ProjectSettingsRecord& settings = DesignationTextSet(2);
  settings.currentField = kProjectLevelField;
  host_->SystemOptionBits |= kIecOptionBit;
  IecSingleLineWordSet(1);
  ProjectFieldTitles().flag[2] = 2;
  std::strcpy(ProjectFieldNames().designation[2], "H1");
  FieldPlacesMake(1);
  int32_t colour = -1;
  AutomationAnswerDialog("IECSetDeviceBox", TextColourThenSymbol, &colour);
  SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40);
  EXPECT_EQ(SingleLineEdit().symbol, 3) << "the picker's symbol";
  EXPECT_EQ(colour, 8 + 6) << "the colour slot of level H";
  host_->SystemOptionBits &= ~kIecOptionBit;
  IecSingleLineWordSet(0);
  std::memset(&settings, 0, sizeof settings);
  FieldPlacesClear({2});
}

// The row of the list that holds the stored device, selected.
void DeviceRowSelect(HWND dialog, int32_t device) {
  HWND list = GetDlgItem(dialog, 10408);
  for (int i = 0; i < ListView_GetItemCount(list); ++i) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = i;
    if (ListView_GetItem(list, &item) && item.lParam == device) {
      ListView_SetItemState(list, i, LVIS_SELECTED, LVIS_SELECTED);
      return;
    }
  }
  ADD_FAILURE() << "no row of device " << device;
}

void LetterQ(HWND dialog) {
  SetDlgItemTextA(dialog, 10401, "Q");
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(10401, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 10401)));
}

struct PlaceSeen {
  int32_t listed = 0, afterNewNumber = 0;
};

// Device 1's row chosen (it lies at place 2), then a new number.
int RowThenNewNumber(HWND dialog, const char*, void* context) {
  PlaceSeen& seen = *static_cast<PlaceSeen*>(context);
  LetterQ(dialog);
  DeviceRowSelect(dialog, 1);
  seen.listed = DeviceEdit().place;
  NumberAnswer two{"2", ""};
  NumberEnter(dialog, two);
  seen.afterNewNumber = DeviceEdit().place;
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// A listed device of another place only shows that device: a new number after it is a
// new device at the module's current place, where OK makes it.
TEST_F(SingleLineEnterTest, ANewDeviceAfterAListedOneIsMadeAtTheCurrentPlace) {
  FieldPlacesMake(2);
  Places().currentPlace = 2;
  StoredDeviceWrite();
  Places().currentPlace = 1;
  PlaceSeen seen;
  AutomationAnswerDialog("MonolineasMegadBox", RowThenNewNumber, &seen);
  EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 0);
  EXPECT_EQ(seen.listed, 2);
  EXPECT_EQ(seen.afterNewNumber, 1);
  const ApparatusRecord& r = Apparatus().record;
  EXPECT_EQ(std::string(r.designation, strnlen(r.designation, sizeof r.designation)), "Q2");
  EXPECT_EQ(+r.place, 1);
  LetterLists() = LetterListStore{};
  FieldPlacesClear({});
}

int SecondPlaceThenOk(HWND dialog, const char*, void*) {
  AutomationAnswerDialog("SzerhelyKivBox", [](HWND box, const char*, void*) {
    AutomationSelect(box, 10201, 1);
    AutomationClick(box, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationClick(dialog, 10209);
  LetterQ(dialog);
  SetDlgItemTextA(dialog, 10404, "2");
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// A place chosen in the dialog that lies in another field makes that field the device's:
// the store takes the layer of the symbol from it.
TEST_F(SingleLineEnterTest, APlaceInAnotherFieldIsTheDevicesField) {
  FieldPlacesMake(2);
  StoredDeviceWrite();
  ASSERT_NE(PlaceFieldIndex(0), PlaceFieldIndex(1));
  DeviceField().field[0] = PlaceFieldIndex(0);
  AutomationAnswerDialog("MonolineasMegadBox", SecondPlaceThenOk, nullptr);
  EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 0);
  EXPECT_EQ(DeviceField().field[0], PlaceFieldIndex(1));
  EXPECT_EQ(+Apparatus().record.place, 2);
  DeviceFieldStateReset();
  LetterLists() = LetterListStore{};
  FieldPlacesClear({});
}

// Device 1 with type 5 and two rows of the type's own texts, none placed, and an
// appended type.
void TypedStoredDeviceWrite() {
  StoredDeviceWrite();
  ApparatusStore& s = Apparatus();
  std::memset(&s.symbols, 0, sizeof s.symbols);
  std::memset(&s.terminals, 0, sizeof s.terminals);
  s.record.typeNumber = 5;
  s.record.symbolCount = 2;
  s.record.terminalCount = 1;
  RecordTextSet(s.record.typeText, "Relé"_cp);
  s.record.groupType[0] = 9;
  RecordTextSet(s.symbols.symbol[1].terminalText[0].text, "B1");
  RecordTextSet(s.terminals.point[0].number, "T1");
  ASSERT_EQ(ApparatusRecordWrite(1, 1, 1, 1, 1), 0);
}

int StoredTypeRemovedThenOk(HWND dialog, const char*, void*) {
  LetterQ(dialog);
  NumberAnswer one{"1", ""};
  NumberEnter(dialog, one);
  AutomationClick(dialog, 10205);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The type of a stored device removed in the enter dialog stays removed at OK: the
// record is stored typeless, without its appended types, with the rows reset.
TEST_F(SingleLineEnterTest, AStoredDevicesRemovedTypeIsStoredWithOk) {
  TypedStoredDeviceWrite();
  AutomationAnswerMessageBox("Megmaradjanak", IDNO);
  AutomationAnswerDialog("MonolineasMegadBox", StoredTypeRemovedThenOk, nullptr);
  EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 0);
  ApparatusStore& s = Apparatus();
  std::memset(&s.symbols, 0, sizeof s.symbols);
  std::memset(&s.terminals, 0, sizeof s.terminals);
  ASSERT_GE(ApparatusRecordRead(1, 1, 1, 1), 0);
  EXPECT_EQ(std::string(s.record.typeText), cp1250::FromUtf8("Típus nélkül"));
  EXPECT_LE(s.record.typeNumber, 0);
  EXPECT_EQ(+s.record.groupType[0], 0) << "the appended type goes with the type";
  EXPECT_EQ(+s.record.symbolCount, kApparatusSymbols);
  EXPECT_STREQ(s.symbols.symbol[1].terminalText[0].text, "20");
  EXPECT_EQ(s.record.singleLineSymbol, 5);
  LetterLists() = LetterListStore{};
}

struct TypelessSeen {
  std::string offeredName;
};

int FieldNameTyped(HWND box, const char*, void* context) {
  char text[32] = "";
  GetDlgItemTextA(box, 1628, text, sizeof text);
  static_cast<TypelessSeen*>(context)->offeredName = text;
  AutomationSetText(box, 1633, "Saját típus");
  AutomationSetText(box, 1628, "Ik");
  AutomationClick(box, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The list read device 1 (field names "In") last; the new device's typeless box then
// OK.
int NewDeviceTypelessThenOk(HWND dialog, const char*, void* context) {
  LetterQ(dialog);
  SetDlgItemTextA(dialog, 10404, "2");
  NumberAnswer two{"2", ""};
  NumberEnter(dialog, two);
  AutomationAnswerDialog("WithoutTypeDeviceSetBox", FieldNameTyped, context);
  AutomationClick(dialog, 10205);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The typeless box of a new device is the new device's, not that of the device the list
// read last; the type text and field names typed there are stored with OK.
TEST_F(SingleLineEnterTest, ANewDevicesTypelessBoxIsItsOwnAndKeptWithOk) {
  StoredDeviceWrite();
  RecordTextSet(Apparatus().record.nominalFieldName[0], "In");
  ASSERT_EQ(ApparatusRecordWrite(1, 1, 1, 0, 0), 0);
  TypelessSeen seen;
  AutomationAnswerDialog("MonolineasMegadBox", NewDeviceTypelessThenOk, &seen);
  EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 0);
  EXPECT_EQ(seen.offeredName, "");
  const ApparatusRecord& r = Apparatus().record;
  EXPECT_EQ(std::string(r.designation, strnlen(r.designation, sizeof r.designation)), "Q2");
  EXPECT_EQ(std::string(r.typeText), cp1250::FromUtf8("Saját típus"));
  EXPECT_STREQ(r.nominalFieldName[0], "Ik");
  const int32_t device = DeviceEdit().device;
  ASSERT_GT(device, 1);
  ASSERT_GE(ApparatusRecordRead(1, device, 1, 1), 0);
  EXPECT_STREQ(Apparatus().record.nominalFieldName[0], "Ik") << "as stored";
  LetterLists() = LetterListStore{};
}

int SymbolChosenThenCancel(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 10323);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// A symbol chosen in the dialog that is then cancelled is not the one being placed.
TEST_F(SingleLineEnterTest, ASymbolChosenAndCancelledIsNotKept) {
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark"));
  std::filesystem::copy_file(FAKE_CATPICKER_PATH, drive_.Linux("TarvoWin32/Volmark/Catpicker.dll"));
  SymbolPlaceState& s = SymbolPlace();
  s.number = 5;
  AutomationAnswerDialog("MonolineasMegadBox", SymbolChosenThenCancel, nullptr);
  EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 1);
  EXPECT_EQ(SingleLineEdit().symbol, 3) << "the picker's symbol was taken in the dialog";
  EXPECT_EQ(s.number, 5);
}

struct ClearedSeen {
  LRESULT stateShown = -1, stateCleared = -1;
  int32_t deviceCleared = 0;
};

int LetterClearedAfterDevice(HWND dialog, const char*, void* context) {
  ClearedSeen& seen = *static_cast<ClearedSeen*>(context);
  LetterQ(dialog);
  NumberAnswer one{"1", ""};
  NumberEnter(dialog, one);
  seen.stateShown = SendDlgItemMessageA(dialog, 10410, CB_GETCURSEL, 0, 0);
  SetDlgItemTextA(dialog, 10401, "");
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(10401, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 10401)));
  seen.stateCleared = SendDlgItemMessageA(dialog, 10410, CB_GETCURSEL, 0, 0);
  seen.deviceCleared = SingleLineEdit().device;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// A letter cleared after a stored device was shown names no device: the dialog is the
// new device's again, with its own state.
TEST_F(SingleLineEnterTest, AClearedLetterBringsTheNewDeviceBack) {
  StoredDeviceWrite();
  ClearedSeen seen;
  AutomationAnswerDialog("MonolineasMegadBox", LetterClearedAfterDevice, &seen);
  EXPECT_EQ(SingleLineDeviceEnterDlg(0, 1, 5, 0, 40, 40), 1);
  EXPECT_EQ(seen.stateShown, 3);
  EXPECT_EQ(seen.stateCleared, 0);
  EXPECT_EQ(seen.deviceCleared, kNewSingleLineDevice);
  LetterLists() = LetterListStore{};
}

}  // namespace
