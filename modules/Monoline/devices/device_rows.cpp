// The single-line device list rows.
#include "devices/device_rows.h"

#include <cstdio>
#include <cstring>

#include "frame/list_ctrl.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "base/monoline_module_state.h"
#include "qualified_db.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/letter_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "cp1250.h"
#include "devices/device_dialog_controls.h"
#include "base/variants.h"
#include "win32_user_commctrl.h"

using namespace modulekit;

namespace {

constexpr int kTitleFirst = 20201, kListTitleFirst = 20221;

std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void Cell(HWND list, int row, int column, const std::string& text, int32_t device) {
  LVITEMA item{};
  item.iItem = row;
  item.iSubItem = column;
  item.mask = LVIF_TEXT;
  item.pszText = const_cast<char*>(text.c_str());
  if (column == 0) {
    // The row knows its device, for the selection to make it current.
    item.mask |= LVIF_PARAM;
    item.lParam = device;
    // A row that is there already is written over.
    if (row < ListView_GetItemCount(list))
      ListView_SetItem(list, &item);
    else
      ListView_InsertItem(list, &item);
  } else {
    ListView_SetItem(list, &item);
  }
}

// The three nominal values of the nominal text, separated as the type stores them.
void NominalSplit(const char* nominal, std::string values[3]) {
  std::string text(nominal);
  for (int i = 0; i < 3; ++i) {
    const size_t cut = text.find_first_of("\t;|");
    values[i] = text.substr(0, cut);
    text = cut == std::string::npos ? "" : text.substr(cut + 1);
  }
}

std::vector<std::string> RecordRowTexts();

void RowsOfLoadedList(HWND list, int unit, int& row) {
  const LetterListStore& lists = LetterLists();
  for (int i = 0; i < lists.numberCount; ++i) {
    const SignNumberEntry& entry = lists.numbers[i];
    if (entry.apparatus <= 0) continue;
    if (ApparatusRecordRead(unit, entry.apparatus, 0, 0) < 0) continue;
    FillSingleLineDeviceListRow(list, row, entry, entry.apparatus);
    ++row;
  }
}

}  // namespace

std::vector<std::string> SingleLineDeviceRowTexts(const ApparatusRecord* r, const char* field, const char* place,
                                                  const char* designation) {
  std::vector<std::string> texts(kSingleLineDeviceColumns);
  texts[0] = field ? field : "";
  texts[1] = place ? place : "";
  texts[2] = designation ? designation : "";
  if (!r) {
    texts[4] = std::string("-") + SingleLineDefaultText(197);
    return texts;
  }
  ManufacturerReference reference{};
  std::memcpy(&reference, r->manufacturer, sizeof reference);
  char maker[64] = "";
  GetManufacturerNameText(reference, 2, maker, sizeof maker);
  texts[3] = maker;
  texts[4] = r->typeNumber > 0 ? Text(r->typeText, sizeof r->typeText) : SingleLineDefaultText(139);
  texts[5] = Text(r->comment, sizeof r->comment);
  std::string values[3];
  NominalSplit(Text(r->nominal, sizeof r->nominal).c_str(), values);
  for (int i = 0; i < 3; ++i) texts[static_cast<size_t>(6 + i)] = values[i];
  texts[9] = cp1250::FromUtf8(EquipmentStateListText(r->state));
  return texts;
}

namespace {

// The row texts of the device whose record was read last, as the enter dialog shows them.
std::vector<std::string> RecordRowTexts() {
  const ApparatusRecord& r = Apparatus().record;
  const ProjectSettingsRecord& settings = CurrentProjectSettings();
  const char prefix = settings.designationChars[2] > ' ' ? settings.designationChars[2] : '-';
  char place[128] = "";
  PlaceFullSignText(1, r.place, r.rail, place);
  std::string field;
  FieldSignAppend(field, r.place - 1, 1);
  char designation[24];
  std::snprintf(designation, sizeof designation, "%c%.16s", prefix, r.designation);
  return SingleLineDeviceRowTexts(&r, field.c_str(), place, designation);
}

void ColumnsCreate(HWND list, int32_t firstTitle, const int* widths, int count) {
  if (!list) return;
  for (int c = 0; c < count; ++c) {
    char title[64] = "";
    LoadStringA(ModuleResourceInstance(), firstTitle + c, title, sizeof title);
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = widths[c];
    column.pszText = title;
    ListView_InsertColumn(list, c, &column);
  }
}

}  // namespace

std::string SingleLineSymbolPositionText(const ApparatusRecord& r) {
  if (r.singleLinePage < 1) return "";
  if (r.singleLinePageKind != static_cast<uint8_t>(CurrentFieldState().pageKind))
    return SingleLinePageKindText(r.singleLinePageKind);
  char text[96];
  std::snprintf(text, sizeof text, "%i.%s: X= %6.2f,  Y= %6.2f mm", +r.singleLinePage, SingleLinePageWord(),
                +r.singleLineX, +r.singleLineY);
  return text;
}

void SingleLineDeviceListRowShow(HWND list, int row, int32_t device) {
  std::vector<std::string> texts = RecordRowTexts();
  texts.insert(texts.begin() + kSingleLineListPositionColumn, SingleLineSymbolPositionText(Apparatus().record));
  for (int c = 0; c < kSingleLineListColumns; ++c) Cell(list, row, c, texts[static_cast<size_t>(c)], device);
}

namespace {

constexpr int32_t kListWidths[kSingleLineListColumns] = {40, 40, 50, 120, 120, 120, 158, 60, 60, 60, 68};
constexpr const char* kUserList = "TarvoWin32\\UserSettings\\UserList.ini";

// The device list's columns as the user left them, kept in "UserList.ini".
ListControlDesc& DeviceListRecord() {
  static ListControlDesc record =
      ListCtrlRecordMake("SinglAparatList", kSingleLineListColumns, kListTitleFirst, 10408, kListWidths);
  return record;
}

}  // namespace

void SingleLineDeviceListColumnsCreate(HWND list) {
  HWND dialog = list ? GetParent(list) : nullptr;
  if (!dialog || !ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &DeviceListRecord(), kUserList))
    ColumnsCreate(list, kListTitleFirst, kListWidths, kSingleLineListColumns);
}

void SingleLineDeviceListWidthsKeep(HWND list) {
  if (!list) return;
  const std::string ini = std::string(ModuleInstallRoot()) + kUserList;
  ListColumnWidthsWrite(list, &DeviceListRecord(), ini.c_str(), LIST_MODULE_STYLE);
}

void SingleLineDeviceListWidthsDefault(HWND list) { ListCtrlColumnWidthsSet(list, kListWidths, kSingleLineListColumns); }

namespace {

constexpr int32_t kEnterWidths[kSingleLineEnterColumns] = {56, 68, 66, 104, 102, 120, 72, 72, 72, 68, 72, 96};
constexpr const char* kEnterUserList = "TarvoWin32\\UserSettings\\UserList.ini";

// The enter dialog's device columns as the user left them, kept in "UserList.ini".
ListControlDesc& EnterListRecord() {
  static ListControlDesc record =
      ListCtrlRecordMake("SinglAparatList", kSingleLineEnterColumns, kTitleFirst, 10408, kEnterWidths);
  return record;
}

}  // namespace

void SingleLineDeviceColumnsCreate(HWND list) {
  HWND dialog = list ? GetParent(list) : nullptr;
  if (!dialog || !ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &EnterListRecord(), kEnterUserList))
    ColumnsCreate(list, kTitleFirst, kEnterWidths, kSingleLineEnterColumns);
}

void SingleLineDeviceColumnsDefault(HWND list) {
  if (list) ListCtrlColumnWidthsSet(list, kEnterWidths, kSingleLineEnterColumns);
}

void SingleLineDeviceColumnsKeep(HWND list) {
  if (!list) return;
  const std::string ini = std::string(ModuleInstallRoot()) + kEnterUserList;
  ListColumnWidthsWrite(list, &EnterListRecord(), ini.c_str(), LIST_MODULE_STYLE);
}

int SingleLineDeviceRowsShow(HWND list, int unit) {
  if (!list) return 0;
  const int rows = FillSingleLineDeviceListView(list, unit);
  ListControlDesc& record = EnterListRecord();
  record.rowCount = rows;
  record.currentRow = -1;
  ListCtrlSelectionShow(list, &record);
  return rows;
}

void SingleLineDeviceRowDraw(const DRAWITEMSTRUCT* item) {
  if (!item) return;
  ListCtrlRowDraw(item, item->hwndItem, &EnterListRecord(), GetFocus() == item->hwndItem ? 1 : 0);
}

void FillSingleLineDeviceListRow(HWND list, int row, const SignNumberEntry&, int32_t device) {
  std::vector<std::string> texts = RecordRowTexts();
  // In the PELO mode at the project level the operating designation may stand for the
  // designation.
  const SingleLineVariantInputs in = SingleLineVariantInputsNow();
  const ApparatusRecord& r = Apparatus().record;
  if (in.utilityMode == 2 && in.currentField == kProjectLevelField && r.transformerCatalogue[0] != 0)
    texts[2] = Text(r.transformerCatalogue, sizeof r.transformerCatalogue);
  for (int c = 0; c < kSingleLineDeviceColumns; ++c) Cell(list, row, c, texts[static_cast<size_t>(c)], device);
}

int FillSingleLineDeviceListView(HWND list, int unit) {
  if (!list) return 0;
  ListView_DeleteAllItems(list);
  int row = 0;
  RowsOfLoadedList(list, unit, row);
  return row;
}
