// The multi-part placing dialog as a user leaves it: the parts chosen with CONTROL and
// SHIFT in the part list, a placed part refused, PlaceMode choosing between one at a
// time and together, and the raster buttons at their limits.
#include "templates/multi_part_dialog.h"

#include <gtest/gtest.h>

#include "plans/device_signs.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "drawing_settings_record.h"
#include "devices/multi_part_preview.h"
#include "devices/part_selection.h"
#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "frame/list_ctrl.h"
#include "list_control.h"
#include "moduleentry/example_windows.h"
#include "parts/symbol_part_rows.h"
#include "parts_dialog_fixture.h"
#include "row_picture.h"
#include "stores/apparatus.h"
#include "templates/multi_part_settings.h"
#include "templates/part_label_sync.h"
#include "win32_automation.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class MultiPartDialog : public PartsDialogTest {
 protected:
  void SetUp() override {
    PartsDialogTest::SetUp();
    ModuleInstallRootSet("C:\\");
    SettingsFileSet("");
    MultiDevicePartSettingsReset();
    ApparatusStore& d = Apparatus();
    std::memset(&d.record, 0, sizeof d.record);
    std::memset(&d.symbols, 0, sizeof d.symbols);
    d.record.symbolCount = 6;
    for (int i = 0; i < 6; ++i) {
      d.symbols.symbol[i].symbolNumber = 10 + i;
      d.symbols.symbol[i].terminalTextCount = 2;
    }
    d.symbols.symbol[3].placed = 2;  // part 4 is on a page already
    PartSelectionClear();
  }
  void TearDown() override {
    AutomationSetKeyState(VK_SHIFT, FALSE);
    AutomationSetKeyState(VK_CONTROL, FALSE);
    PartSelectionClear();
    MultiDevicePartSettingsReset();
    PartsDialogTest::TearDown();
  }
};

struct Visit {
  std::vector<std::pair<int, int>> clicks;  // row, modifier (0, VK_SHIFT, VK_CONTROL)
  std::vector<int> buttons;
  int end = IDOK;
  int rows = 0;
  bool rasterUp = true, rasterDown = true;
  bool frameEnabled = false;
};

int Choose(HWND dialog, const char*, void* context) {
  auto* v = static_cast<Visit*>(context);
  HWND list = GetDlgItem(dialog, 1828);
  v->rows = ListView_GetItemCount(list);
  for (const int id : v->buttons) AutomationClick(dialog, id);
  for (const auto& [row, key] : v->clicks) {
    if (key) AutomationSetKeyState(key, TRUE);
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    ListView_SetItemState(list, row, LVIS_SELECTED, LVIS_SELECTED);
    if (key) AutomationSetKeyState(key, FALSE);
  }
  v->rasterUp = IsWindowEnabled(GetDlgItem(dialog, 32303)) != 0;
  v->rasterDown = IsWindowEnabled(GetDlgItem(dialog, 32403)) != 0;
  v->frameEnabled = IsWindowEnabled(GetDlgItem(dialog, 32207)) != 0;
  AutomationClick(dialog, v->end);
  return AUTOMATION_DIALOG_DONE;
}

// Real clicks on the rows, as the user gives them (with the key held): one on the row of
// the current part counts as well, though that row is selected already.
int ClickRows(HWND dialog, const char*, void* context) {
  auto* v = static_cast<Visit*>(context);
  for (const int id : v->buttons) AutomationClick(dialog, id);
  for (const auto& [row, key] : v->clicks) {
    if (key) AutomationSetKeyState(key, TRUE);
    AutomationSelect(dialog, 1828, row);
    if (key) AutomationSetKeyState(key, FALSE);
  }
  AutomationClick(dialog, v->end);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(MultiPartDialog, AClickOnTheCurrentPartsRowCounts) {
  // A plain click on the current part leaves it the only one chosen.
  Visit v;
  v.buttons = {32102};  // together
  v.clicks = {{1, 0}, {2, VK_CONTROL}, {2, 0}};
  AutomationAnswerDialog("MultiDevicePartPlacingBox", ClickRows, &v);
  MultiDevicePartPlacingDlg(owner_);
  EXPECT_EQ(PartSelectionRank(1), 0);
  EXPECT_EQ(PartSelectionRank(2), 1);
  EXPECT_EQ(PartSelectionMax(), 1);
  // CONTROL on a row of another part adds it behind the current one, once.
  v.clicks = {{1, 0}, {2, VK_CONTROL}, {0, VK_CONTROL}};
  AutomationAnswerDialog("MultiDevicePartPlacingBox", ClickRows, &v);
  MultiDevicePartPlacingDlg(owner_);
  EXPECT_EQ(PartSelectionRank(1), 1);
  EXPECT_EQ(PartSelectionRank(2), 2);
  EXPECT_EQ(PartSelectionRank(0), 3);
  EXPECT_EQ(PartSelectionMax(), 3);
}

// A device not stored yet is previewed under the designation typed for it.
TEST_F(MultiPartDialog, ANewDeviceTakesTheTypedDesignation) {
  modulelib::DeviceEditState& d = modulelib::DeviceEdit();
  const ::DeviceEditState kept = d;
  d.device = -1000;
  std::snprintf(d.deviceName, sizeof d.deviceName, "%s", "K17");
  Visit v;
  v.end = IDCANCEL;
  AutomationAnswerDialog("MultiDevicePartPlacingBox", ClickRows, &v);
  EXPECT_EQ(MultiDevicePartPlacingDlg(owner_), 0);
  EXPECT_STREQ(Apparatus().record.designation, "K17");
  d = kept;
}

TEST_F(MultiPartDialog, PartsChosenWithControlAndShiftArePlacedTogetherInTheirOrder) {
  Visit v;
  v.buttons = {32102};  // together
  // Part 2 first, then a run up to part 6 past the placed part 4.
  v.clicks = {{1, 0}, {5, VK_SHIFT}};
  AutomationAnswerDialog("MultiDevicePartPlacingBox", Choose, &v);
  EXPECT_EQ(MultiDevicePartPlacingDlg(owner_), 2);
  EXPECT_EQ(v.rows, 6);
  EXPECT_TRUE(v.frameEnabled);
  EXPECT_EQ(PartSelectionRowOfRank(1), 1);
  EXPECT_EQ(PartSelectionRowOfRank(2), 2);
  EXPECT_EQ(PartSelectionMax(), 4);
  EXPECT_EQ(PartSelectionRank(3), 0);  // placed: never selected
  EXPECT_EQ(PartSelectionRowOfRank(4), 5);
  // CONTROL puts a part at the end of the order; one at a time gives 1.
  Visit again;
  again.buttons = {32101};
  again.clicks = {{1, VK_CONTROL}};
  AutomationAnswerDialog("MultiDevicePartPlacingBox", Choose, &again);
  EXPECT_EQ(MultiDevicePartPlacingDlg(owner_), 1);
  EXPECT_FALSE(again.frameEnabled);
  EXPECT_EQ(PartSelectionRank(1), PartSelectionMax());
  // The choice is kept in the settings file.
  char mode[8] = {};
  GetPrivateProfileStringA("MultiDevicePart", "PlaceMode", "", mode, sizeof mode, SettingsFilePath());
  EXPECT_STREQ(mode, "0");
}

struct PreviewSeen {
  bool open = false, overPlaceholder = false, disabledInLabelDialog = false, enabledAfter = false;
  double viewAtOpen[4] = {}, viewTogether[4] = {}, extentTogether[4] = {};
};

int PreviewLabelLook(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<PreviewSeen*>(context);
  seen->disabledInLabelDialog = !IsWindowEnabled(BoxExample().window);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

int PreviewLook(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<PreviewSeen*>(context);
  HWND preview = BoxExample().window;
  seen->open = preview && IsWindow(preview) && GetParent(preview) == dialog;
  RECT window{}, placeholder{};
  GetWindowRect(preview, &window);
  GetWindowRect(GetDlgItem(dialog, 1673), &placeholder);
  seen->overPlaceholder = std::memcmp(&window, &placeholder, sizeof window) == 0;
  std::memcpy(seen->viewAtOpen, BoxExample().view, sizeof seen->viewAtOpen);
  AutomationClick(dialog, 32102);
  std::memcpy(seen->viewTogether, BoxExample().view, sizeof seen->viewTogether);
  std::memcpy(seen->extentTogether, MultiPartPreview().extent, sizeof seen->extentTogether);
  AutomationAnswerDialog("MultiSymbolPictureSet", PreviewLabelLook, seen);
  AutomationClick(dialog, 32124);
  seen->enabledAfter = IsWindowEnabled(preview) != FALSE;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The dialog's preview window stands over control 1673 while the dialog is open, shows
// the composed group whole, rests while a label preset is edited and goes with the
// dialog.
TEST_F(MultiPartDialog, ThePreviewWindowShowsTheComposedGroupWhole) {
  MultiDevicePartSettingsRead();
  MultiDeviceParts().LabelSets[0].From = 1;
  const double unseen[4] = {1, 2, 3, 4};
  std::memcpy(BoxExample().view, unseen, sizeof unseen);
  PreviewSeen seen;
  AutomationAnswerDialog("MultiDevicePartPlacingBox", PreviewLook, &seen);
  EXPECT_EQ(MultiDevicePartPlacingDlg(owner_), 0);
  EXPECT_TRUE(seen.open);
  EXPECT_TRUE(seen.overPlaceholder);
  EXPECT_NE(std::memcmp(seen.viewAtOpen, unseen, sizeof unseen), 0) << "the group's extent is the view";
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(seen.viewTogether[i], seen.extentTogether[i]) << i;
  EXPECT_TRUE(seen.disabledInLabelDialog);
  EXPECT_TRUE(seen.enabledAfter);
  EXPECT_EQ(BoxExample().window, nullptr) << "closed with the dialog";
}

TEST_F(MultiPartDialog, TheRasterButtonsStopAtTheirLimitsAndCancelReturnsNothing) {
  MultiDevicePartSettingsRead();
  MultiDeviceParts().PlaceMode = 1;
  MultiDeviceParts().Raster = 19;
  Visit v;
  v.buttons = {32303};
  v.end = IDCANCEL;
  AutomationAnswerDialog("MultiDevicePartPlacingBox", Choose, &v);
  EXPECT_EQ(MultiDevicePartPlacingDlg(owner_), 0);
  EXPECT_EQ(MultiDeviceParts().Raster, 20);
  EXPECT_FALSE(v.rasterUp);
  EXPECT_TRUE(v.rasterDown);
  MultiDeviceParts().Raster = 1;
  Visit low;
  low.end = IDCANCEL;
  AutomationAnswerDialog("MultiDevicePartPlacingBox", Choose, &low);
  MultiDevicePartPlacingDlg(owner_);
  EXPECT_TRUE(low.rasterUp);
  EXPECT_FALSE(low.rasterDown);
}

}  // namespace

#include <filesystem>
#include <fstream>
#include <iterator>

#include "templates/part_label_sync.h"

namespace {

struct LabelVisit {
  std::vector<int> clicks;
  std::string text;
  int end = IDOK;
  bool positionEnabledAtStart = true;
};

int LabelChoose(HWND dialog, const char*, void* context) {
  auto* v = static_cast<LabelVisit*>(context);
  v->positionEnabledAtStart = IsWindowEnabled(GetDlgItem(dialog, 32406)) != 0;
  for (const int id : v->clicks) {
    if (id == 32428) {
      AutomationSetText(dialog, 32428, v->text.c_str());
      continue;
    }
    AutomationClick(dialog, id);
  }
  AutomationClick(dialog, v->end);
  return AUTOMATION_DIALOG_DONE;
}

struct PresetVisit {
  int button = 32124;
};

int PresetChoose(HWND dialog, const char*, void* context) {
  AutomationClick(dialog, static_cast<PresetVisit*>(context)->button);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(MultiPartDialog, ALabelPresetIsEditedInThePartLabelDialogAndCancelKeepsIt) {
  MultiDevicePartSettingsRead();
  MultiDeviceParts().PlaceMode = 1;
  circuit::PartLabelBlock& work = circuit::DeviceEdit().label;
  std::memset(&work, 0, sizeof work);
  std::strcpy(work.text, "munka");
  PresetVisit preset;
  LabelVisit label;
  label.clicks = {32406, 32432, 32428, 32430};
  label.text = "Motorvédő";  // typed
  AutomationAnswerDialog("MultiDevicePartPlacingBox", PresetChoose, &preset);
  AutomationAnswerDialog("MultiSymbolPictureSet", LabelChoose, &label);
  MultiDeviceParts().LabelSets[0].From = 1;
  MultiDevicePartPlacingDlg(owner_);
  const PartLabelSet& first = MultiDeviceParts().LabelSets[0];
  EXPECT_TRUE(label.positionEnabledAtStart);
  EXPECT_EQ(first.Poz, 5);
  EXPECT_EQ(first.Rotate, 1);
  EXPECT_STREQ(first.PartName, "Motorvédő"_cp);
  EXPECT_STREQ(work.text, "munka");  // the work area is given back
  std::ifstream names(drive_.Linux("TarvoWin32/UserSettings/TerminalsName.Ini"), std::ios::binary);
  const std::string stored{std::istreambuf_iterator<char>(names), {}};
  EXPECT_NE(stored.find(std::string("Modul0=") + "Motorvédő"_cp.c_str()), std::string::npos) << stored;
  // Cancel leaves the preset as it was.
  LabelVisit cancelled;
  cancelled.clicks = {32401};
  cancelled.end = IDCANCEL;
  AutomationAnswerDialog("MultiSymbolPictureSet", LabelChoose, &cancelled);
  MultiDevicePartPlacingDlg(owner_);
  EXPECT_EQ(MultiDeviceParts().LabelSets[0].Poz, 5);
  // With the label off the position is locked.
  LabelVisit off;
  off.clicks = {32425, 32401};
  AutomationAnswerDialog("MultiSymbolPictureSet", LabelChoose, &off);
  MultiDevicePartPlacingDlg(owner_);
  EXPECT_EQ(MultiDeviceParts().LabelSets[0].Poz, 5);
  EXPECT_EQ(MultiDeviceParts().LabelSets[0].From & 1, 0);
}

// The part list's rows: the current part dark blue, a chosen one light blue with its
// rank, a placed one grey with where it stands, an undefined one with its notice; every
// defined part with its symbol's picture and one line per connection.
TEST_F(MultiPartDialog, ThePartRowsShowEachPartsStateAndPicture) {
  ApparatusStore& d = Apparatus();
  const char* names[3] = {"1", "2", "PE"};
  const char* functions[3] = {"Betap", "Vezerles", ""};
  for (int i = 0; i < 6; ++i) {
    ApparatusSymbolRecord& r = d.symbols.symbol[i];
    r.symbolNumber = i == 5 ? 0 : 7;
    r.terminalTextCount = 3;
    for (int k = 0; k < 3; ++k) {
      std::strcpy(r.terminalText[k].text, names[k]);
      std::strcpy(r.terminalLabel[k], functions[k]);
    }
  }
  d.symbols.symbol[3].page = 2;
  d.symbols.symbol[3].column = 12;
  d.symbols.symbol[3].row = 21;
  PartSelectionUpdate(false, false, 1, 1, kApparatusSymbols, [](int32_t) { return true; });
  const int32_t widths[4] = {81, 90, 50, 130};
  ListControlDesc record = ListCtrlRecordMake("DeviceSymbolSetLst", 4, 0, 1828, widths);
  record.currentRow = 0;
  const auto paint = [](const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* r) {
    DrawDeviceSymbolSetRow(item, list, r, 0);
  };
  ExpectRowsPicture(nullptr, record, paint, 351, SymbolRowHeight(8),
                    {0, 0, ODS_SELECTED, 0, ODS_FOCUS, 0}, "device_symbol_set_rows.png");
}

}  // namespace

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "frame/module_globals.h"
#include "templates/part_label_dialog.h"

namespace {

struct AttributeVisit {
  int button = 32433;
  int attributeAnswer = IDOK;
  bool secondEnabled = true;
};

int AttributeAnswer(HWND dialog, const char*, void* context) {
  AutomationClick(dialog, static_cast<AttributeVisit*>(context)->attributeAnswer);
  return AUTOMATION_DIALOG_DONE;
}

int AttributeChoose(HWND dialog, const char*, void* context) {
  auto* v = static_cast<AttributeVisit*>(context);
  v->secondEnabled = IsWindowEnabled(GetDlgItem(dialog, 32434)) != 0;
  AutomationAnswerDialog("SetTextAttribBox", AttributeAnswer, v);
  AutomationClick(dialog, v->button);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The label's text attribute of the settings record is lent to the graphic system's
// attribute dialog and taken back after OK, the record marked changed; the graphic
// system keeps its own attribute; the type label's attribute needs bits 1 and 2.
TEST_F(MultiPartDialog, ThePartLabelsTextAttributeIsEditedInTheSettingsRecord) {
  ModuleGlobalsRecord().host = TitleBlockHost();
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Drawcore32Rc.dll",
                             drive_.Linux("TarvoWin32/Drawcore32Rc.dll"));
  HINSTANCE base = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
  ASSERT_NE(base, nullptr);
  TitleBlockHost()->BaseResourceInstance = base;
  std::vector<uint8_t> record(15423, 0);
  ModuleGlobalsRecord().settings = record.data();
  TextAttrib label{};
  label.color = 3, label.width = 2.25, label.height = 4.5;
  std::memcpy(record.data() + 15131, &label, sizeof label);
  BaseState& state = *TitleBlockHost()->BaseStateRecord;
  const TextAttrib drawing = state.TextAttribSetting;
  circuit::PartLabelBlock& work = circuit::DeviceEdit().label;
  std::memset(&work, 0, sizeof work);
  PartLabelFlagsSet(work, kLabelOn);
  for (const int answer : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(answer);
    AttributeVisit visit;
    visit.attributeAnswer = answer;
    AutomationAnswerDialog("MultiSymbolPictureSet", AttributeChoose, &visit);
    EXPECT_EQ(DialogBoxParamA(ModuleResourceInstance(), "MultiSymbolPictureSet", owner_, PartLabelDlgProc, 0), 1);
    EXPECT_FALSE(visit.secondEnabled) << "the type label's attribute without bits 1 and 2";
    EXPECT_EQ(record[0], answer == IDOK ? 1 : 0) << "changed only after OK";
    TextAttrib stored{};
    std::memcpy(&stored, record.data() + 15131, sizeof stored);
    EXPECT_EQ(stored.width, 2.25) << "the dialog showed the record's attribute";
    EXPECT_EQ(stored.color, 3);
    EXPECT_EQ(state.TextAttribSetting.width, drawing.width) << "the graphic system's own attribute back";
  }
  ModuleGlobalsRecord().settings = nullptr;
  ModuleGlobalsRecord().host = nullptr;
  TitleBlockHost()->BaseResourceInstance = nullptr;
  FreeLibrary(base);
}

struct AppendsSeen {
  std::vector<std::vector<std::string>> rows;
  HBITMAP rowPicture[2] = {};
  int widthAfterReset = 0;
};

std::string CellOf(HWND list, int row, int column) {
  char text[128] = "";
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return text;
}

int LookAtAppends(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<AppendsSeen*>(context);
  HWND list = GetDlgItem(dialog, 1651);
  for (int r = 0; r < ListView_GetItemCount(list); ++r) {
    std::vector<std::string> cells;
    for (int c = 0; c < 6; ++c) cells.push_back(CellOf(list, r, c));
    seen->rows.push_back(cells);
  }
  AutomationClick(dialog, 32101);
  seen->rowPicture[0] = reinterpret_cast<HBITMAP>(SendDlgItemMessageA(dialog, 32202, STM_GETIMAGE, IMAGE_BITMAP, 0));
  AutomationClick(dialog, 32102);
  seen->rowPicture[1] = reinterpret_cast<HBITMAP>(SendDlgItemMessageA(dialog, 32202, STM_GETIMAGE, IMAGE_BITMAP, 0));
  SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, 200);
  SendMessageA(dialog, WM_SYSCOMMAND, 1006, 0);
  seen->widthAfterReset = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(MultiPartDialog, TheAppendListShowsNamesTextsAndTypeFieldsAndThePicturesFollowTheMode) {
  ApparatusRecord& r = Apparatus().record;
  r.groupType[0] = 5;
  std::memcpy(r.groupName[0], "K1", 2);
  std::memcpy(r.groupTypeText[0], "Segédérintkező"_cp.c_str(), std::strlen("Segédérintkező"_cp.c_str()));
  std::memcpy(r.groupNominal[0], "HN-11\t?\t230V", 12);
  r.groupType[1] = 7;  // no name of its own
  AppendsSeen seen;
  AutomationAnswerDialog("MultiDevicePartPlacingBox", LookAtAppends, &seen);
  EXPECT_EQ(MultiDevicePartPlacingDlg(owner_), 0);
  ASSERT_EQ(seen.rows.size(), 2u);
  EXPECT_EQ(seen.rows[0][0], "K1");
  EXPECT_EQ(seen.rows[0][1], std::string("<Létesítmény>"_cp.c_str())) << "no manufacturer of its own";
  EXPECT_EQ(seen.rows[0][2], std::string("Segédérintkező"_cp.c_str()));
  EXPECT_EQ(seen.rows[0][3], "HN-11");
  EXPECT_EQ(seen.rows[0][4], "") << "a field still asked for stays empty";
  EXPECT_EQ(seen.rows[0][5], "230V");
  EXPECT_EQ(seen.rows[1][0], "[2]");
  EXPECT_NE(seen.rowPicture[0], nullptr);
  EXPECT_NE(seen.rowPicture[1], nullptr);
  EXPECT_NE(seen.rowPicture[0], seen.rowPicture[1]) << "one at a time shows the greyed row";
  EXPECT_EQ(seen.widthAfterReset, 38) << "the system menu command gives the compiled widths back";
}

// The layer combo opens on the multi-part layer and a choice there becomes it; the
// first click on the append list already places the appends.
struct LayerSeen {
  std::string shownAtOpen;
  int32_t layerAfter = 0;
  int16_t partSetAfterClick = 0;
};

int LayerAndAppend(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<LayerSeen*>(context);
  char text[64] = "";
  GetDlgItemTextA(dialog, 32334, text, sizeof text);
  seen->shownAtOpen = text;
  AutomationClick(dialog, 32102);  // together: the layer is chosen here
  AutomationSelect(dialog, 32334, 1);
  seen->layerAfter = MultiPartLayer().number;
  HWND appends = GetDlgItem(dialog, 1651);
  ListView_SetItemState(appends, 1, LVIS_SELECTED, LVIS_SELECTED);  // the fill selected the first
  seen->partSetAfterClick = MultiDeviceParts().PartSet;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(MultiPartDialog, TheLayerComboShowsAndTakesTheMultiPartLayerAndTheFirstAppendClickCounts) {
  ModuleGlobalsRecord().host = TitleBlockHost();
  DrawingSettings* drawing = ModuleHost()->DrawingSettingsRecord;
  ASSERT_NE(drawing, nullptr);
  const DrawingSettings kept = *drawing;
  for (int i = 0; i < LAYER_COUNT; ++i) drawing->Layers.States[i] = 0;
  const std::pair<int, const char*> used[] = {{1, "Alap"}, {3, "Sorkapcsok"}, {5, "Motorok"}};
  for (const auto& [layer, name] : used) {
    drawing->Layers.States[layer - 1] = 1;
    std::snprintf(drawing->Layers.Names[layer - 1], LAYER_NAME_SIZE, "%s", name);
  }
  MultiPartLayer().number = 5;
  MultiPartLayer().name[0] = 0;
  ApparatusRecord& r = Apparatus().record;
  r.groupType[0] = 5;
  std::memcpy(r.groupName[0], "K1", 2);
  r.groupType[1] = 5;
  std::memcpy(r.groupName[1], "K2", 2);
  MultiDeviceParts().PartSet = 1;
  LayerSeen seen;
  AutomationAnswerDialog("MultiDevicePartPlacingBox", LayerAndAppend, &seen);
  MultiDevicePartPlacingDlg(owner_);
  EXPECT_EQ(seen.shownAtOpen, "Motorok") << "the multi-part layer, not the write layer";
  EXPECT_EQ(seen.layerAfter, 3) << "the second used layer";
  EXPECT_EQ(seen.partSetAfterClick, 2) << "the first click on an append places the appends";
  *drawing = kept;
  ModuleGlobalsRecord().host = nullptr;
}

}  // namespace
