// The multi-part placing dialog. It edits the multi-part settings and the part
// selection of the device being entered; the caller places what it chose.
#include "templates/multi_part_dialog.h"
#include "packed_field.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "attribute_samples.h"
#include "base_state.h"
#include "cp1250.h"
#include "devices/multi_part_placing.h"
#include "devices/multi_part_preview.h"
#include "devices/part_selection.h"
#include "devices/symbol_part_draw.h"
#include "devices/symbol_position.h"
#include "devices/type_change_check.h"
#include "frame/dialog_pos.h"
#include "frame/frame_utils.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "highlight.h"
#include "list_control.h"
#include "moduleentry/example_windows.h"
#include "output_targets.h"
#include "qualified_db.h"
#include "spin_buttons.h"
#include "volmarkmain.h"
#include "frame/name_lists.h"
#include "parts/row_paint.h"
#include "parts/symbol_part_rows.h"
#include "plans/device_signs.h"
#include "plans/device_symbol_grid.h"
#include "record_api.h"
#include "record_buffer_layout.h"
#include "stores/page_lists.h"
#include "stores/apparatus.h"
#include "templates/multi_part_settings.h"
#include "templates/part_label_dialog.h"
#include "templates/part_label_sync.h"
#include "win32_commctrl.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kDefaults = 1120, kHelpButton = 2082, kHelpTopic = 272;
constexpr int kOneByOne = 32101, kTogether = 32102, kFrame = 32104, kMechanic = 32114;
constexpr int kRaster = 32203, kRasterMm = 32302, kRasterUp = 32303, kRasterDown = 32403;
constexpr int kPartSetFirst = 32131, kLayerCombo = 32334;
constexpr int kAppendList = 1651, kPartList = 1828, kPreview = 1673;
constexpr int kMarginEdits[7] = {32207, 32209, 32211, 32213, 32217, 32219, 32221};
constexpr int kPresetSet0[3] = {32223, 32225, 32227}, kPresetSet1[3] = {32323, 32325, 32327};
constexpr int kPresetLabel[3] = {32423, 32425, 32427}, kLabelButton[3] = {32124, 32126, 32128};
constexpr int kPresetRows[3][2] = {{32122, 32123}, {32125, 0}, {32127, 0}};
constexpr int kFrameGroup[] = {32204, 32304, 32105, 32106, 32108, 32110, 32112, 32207, 32209, 32211,
                               32213, 32307, 32407, 32309, 32409, 32311, 32411, 32313, 32413};
constexpr int kMechanicGroup[] = {32314, 32115, 32116, 32118, 32120, 32217, 32219,
                                  32221, 32317, 32417, 32319, 32419, 32321, 32421};
constexpr int kLayerGroup[] = {32134, 32234, 32334};
constexpr int kStepUp[7] = {32307, 32309, 32311, 32313, 32317, 32319, 32321};
constexpr int kStepDown[7] = {32407, 32409, 32411, 32413, 32417, 32419, 32421};
constexpr int kTogetherPicture = 32202, kFramePicture = 32205, kMechanicPicture = 32215;
constexpr int32_t kResetColumns = 1006;
// The symbol library unit the parts' symbols come from.
constexpr int32_t kSymbolUnit = 4;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
// The six pictures: frame, mechanic line and row, each on and off.
enum { kPictureFrame, kPictureMechanic, kPictureRow, kPictureFrameOff, kPictureMechanicOff, kPictureRowOff };
constexpr const char* kPictureNames[6] = {"MultiDevice1",  "MultiDevice2",  "MultiDevice3",
                                          "MultiDevice1N", "MultiDevice2N", "MultiDevice3N"};
constexpr int32_t kPartWidths[4] = {81, 168, 70, 302};
constexpr int32_t kAppendWidths[6] = {38, 96, 134, 107, 107, 107};

struct DialogState {
  int32_t currentPart = -1;
  int32_t currentAppend = 0;
  int32_t appendsShown = 0;
  bool filling = false;
  HBITMAP pictures[6] = {};
  HWND partList = nullptr, appendList = nullptr;
};
DialogState& State() {
  static DialogState state;
  return state;
}

// The seven margins of the packed settings record, by their order on the dialog.
constexpr double MultiDevicePartSettings::*kMargins[7] = {
    &MultiDevicePartSettings::UpSide, &MultiDevicePartSettings::DownSide, &MultiDevicePartSettings::LeftSide,
    &MultiDevicePartSettings::RightSide, &MultiDevicePartSettings::UpLine, &MultiDevicePartSettings::LeftLine,
    &MultiDevicePartSettings::RightLine};

double Margin(int i) { return PackedGet(MultiDeviceParts(), kMargins[i]); }
void MarginSet(int i, double value) { PackedSet(MultiDeviceParts(), kMargins[i], value); }

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

const ApparatusStore& Device() { return Apparatus(); }

constexpr int32_t kNewDeviceNumber = -1000;
bool HasType() { return Device().record.typeNumber > 0; }
int32_t PartTotal() { return std::clamp<int32_t>(Device().record.symbolCount, 0, kApparatusSymbols); }
bool Defined(int32_t part) {
  return part >= 0 && part < kApparatusSymbols && Device().symbols.symbol[part].symbolNumber > 0;
}
bool Placed(int32_t part) { return Device().symbols.symbol[part].placed >= 1; }
bool Selectable(int32_t part) { return Defined(part) && !Placed(part); }

// Part slots shown at all: every slot of a typed device, else up to the last defined.
int32_t SlotRows() {
  if (HasType()) return PartTotal();
  for (int32_t p = kApparatusSymbols - 1; p >= 0; --p)
    if (Defined(p)) return p + 1;
  return 0;
}

int32_t BasePartCount() {
  const ApparatusRecord& r = Device().record;
  return r.groupType[0] > 0 ? std::clamp<int32_t>(r.tableAStart, 0, PartTotal()) : SlotRows();
}

bool HasAppends() { return Device().record.groupType[0] > 0; }

void TextsUpdate(HWND dialog) {
  const MultiDevicePartSettings& s = MultiDeviceParts();
  char text[32];
  std::snprintf(text, sizeof text, "%i raster", s.Raster);
  SetDlgItemTextA(dialog, kRaster, text);
  std::snprintf(text, sizeof text, "[%i mm]", s.Raster * 5);
  SetDlgItemTextA(dialog, kRasterMm, text);
  for (int i = 0; i < 7; ++i) {
    std::snprintf(text, sizeof text, "%.1fmm", Margin(i));
    SetDlgItemTextA(dialog, kMarginEdits[i], text);
  }
}

// The part list's record: the painter reads the current widths and the current part's
// row from it.
ListControlDesc& PartListRecord() {
  static ListControlDesc record = ListCtrlRecordMake("DeviceSymbolSetLst", 4, 0, kPartList, kPartWidths);
  return record;
}
ListControlDesc& AppendListRecord() {
  static ListControlDesc record = ListCtrlRecordMake("DeviceAppends", 6, 0, kAppendList, kAppendWidths);
  return record;
}

// The lines of a part row: the largest connection count of the device's parts, at least 8.
int32_t PartRowLines() {
  int32_t lines = 8;
  for (int32_t p = 0; p < kApparatusSymbols; ++p)
    lines = std::max<int32_t>(lines, std::clamp<int32_t>(Device().symbols.symbol[p].terminalTextCount, 0, 16));
  return lines;
}

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0);
constexpr COLORREF kRule = RGB(164, 164, 164), kGreyRow = RGB(167, 167, 167);
constexpr int32_t kLine = 14;
constexpr int kDesignationOption = 8, kNoPageReferenceOption = 13;

RECT ColumnRect(const DRAWITEMSTRUCT* item, const ListControlDesc* record, int32_t c) {
  RECT r = item->rcItem;
  for (int32_t i = 0; i < c; ++i) r.left += record->currentWidths[i];
  r.right = r.left + record->currentWidths[c];
  return r;
}

void CentredLine(HDC dc, const std::string& text, const RECT& column, int32_t top) {
  RowText(dc, text.c_str(), text.size(), RECT{column.left, top, column.right, top + kLine}, 0, DT_CENTER | DT_TOP);
}

COLORREF DrawingBackground() {
  return ModuleBaseState() ? static_cast<COLORREF>(ModuleBaseState()->BackgroundColor) : kWhite;
}

// The colours of a part row by the list's and the placing's state.
struct PartRowLook {
  COLORREF back, ink, picture;
};
PartRowLook PartRowLookOf(const DRAWITEMSTRUCT* item, const ListControlDesc* record, int32_t part) {
  const bool placed = Defined(part) && Placed(part);
  if (item->itemState & ODS_SELECTED) {
    const COLORREF picture = IsWorkColorLow() ? RGB(0, 0, 40) : RGB(255, 255, 216);
    return {placed || !Defined(part) ? RGB(102, 102, 102) : RGB(0, 0, 127), kWhite, picture};
  }
  if (item->itemState & ODS_FOCUS) return {kGreyRow, kBlack, kGreyRow};
  const COLORREF picture = DrawingBackground();
  if (placed) return {RGB(192, 192, 192), kBlack, picture};
  if (static_cast<int32_t>(item->itemID) == record->currentRow) return {RGB(0, 0, 127), kWhite, picture};
  if (PartSelectionRank(part) > 0) return {RGB(30, 150, 255), kWhite, picture};
  return {Defined(part) ? GetSysColor(COLOR_WINDOW) : kGreyRow, kBlack, picture};
}

constexpr int32_t kPictureBytes = 0x40000;
RecordBufferDesc& PictureBuffer() {
  static RecordBufferDesc buffer{};
  return buffer;
}
void PictureBufferRelease() {
  UnLockPageMemoryAll(&PictureBuffer());
  PictureBuffer() = RecordBufferDesc{};
}

// The picture of the part as it would be placed now: an unplaced part takes its symbol's
// geometry and the dialog's designation and page reference choices; the device's own
// record is left as it is.
void PartPicturePaint(HDC dc, const DRAWITEMSTRUCT* item, const ListControlDesc* record, int32_t part,
                      COLORREF background) {
  ApparatusSymbolRecord shown = Device().symbols.symbol[part];
  if (shown.placed < 2) {
    LoadSymbolConnectionGeometry(&shown, 0, 0);
    const DeviceEditState& d = DeviceEdit();
    shown.designationMark = static_cast<int8_t>(d.displayOptions[kDesignationOption] ? 1 : 0);
    shown.pageNumberMark = static_cast<uint8_t>(d.displayOptions[kNoPageReferenceOption] ? 1 : 0);
  }
  shown.labelBits = 0;
  RECT cell = ColumnRect(item, record, 1);
  cell.top -= 1;
  // The pictures are built in the dialog's own buffer: the paste buffer keeps what the
  // placing composed in it.
  RecordBufferDesc& own = PictureBuffer();
  if (!own.memoryHandle && LockPageMemoryAll(&own, "Dss", 1, kPictureBytes, 0) != 0) {
    PictureBufferRelease();
    return;
  }
  RecordBufferDesc* paste = PasteDataAdressExt(&own, 1);
  DrawingDataAdress(0);
  SymbolPartPreviewPaint(dc, background, cell, shown, part);
  DrawingDataAdress(1);
  PasteDataAdressExt(paste, 1);
}

// Column 0: the choice marks of an unplaced part, then where it stands.
void PartStateLines(HDC dc, const DRAWITEMSTRUCT* item, const ListControlDesc* record, int32_t part) {
  const ApparatusSymbolRecord& r = Device().symbols.symbol[part];
  const RECT c0 = ColumnRect(item, record, 0);
  const int32_t top = item->rcItem.top;
  const int32_t rank = PartSelectionRank(part);
  if (!Placed(part) && (rank > 0 || static_cast<int32_t>(item->itemID) == record->currentRow)) {
    CentredLine(dc, "Kijelölt!"_cp.c_str(), c0, top + 1);
    if (rank > 0) {
      char text[24];
      std::snprintf(text, sizeof text, "(-%i.-)", rank);
      CentredLine(dc, text, c0, top + 1 + kLine);
    }
  }
  if (!Placed(part)) {
    CentredLine(dc, "Nincs", c0, top + 29);
    CentredLine(dc, "elhelyezve", c0, top + 29 + kLine);
    return;
  }
  char text[48];
  CentredLine(dc, "Elhelyezve:", c0, top + 29);
  std::snprintf(text, sizeof text, "%i. lap", r.page + PageList().counts[0] + PageList().counts[1]);
  CentredLine(dc, text, c0, top + 29 + kLine);
  std::string columnText, rowText;
  SymbolPartCellTexts(r.column, r.row, columnText, rowText);
  double x = 0, y = 0;
  GridCellToPoint(r.column, r.row, &x, &y);
  std::snprintf(text, sizeof text, " (%imm)", static_cast<int>(x));
  CentredLine(dc, columnText + text, c0, top + 29 + 2 * kLine);
  std::snprintf(text, sizeof text, " (%imm)", static_cast<int>(y));
  CentredLine(dc, rowText + text, c0, top + 29 + 3 * kLine);
}

// One line per connection: its name and its function text, a dotted rule below each.
void PartTerminalLines(HDC dc, const DRAWITEMSTRUCT* item, const ListControlDesc* record, int32_t part) {
  const ApparatusSymbolRecord& r = Device().symbols.symbol[part];
  const RECT terminals = ColumnRect(item, record, 2), functions = ColumnRect(item, record, 3);
  const int32_t count = std::clamp<int32_t>(r.terminalTextCount, 0, 16);
  for (int32_t k = 0; k < count; ++k) {
    const int32_t top = item->rcItem.top + kLine * k;
    RowLine(dc, kRule, PS_DOT, terminals.left, top + kLine, item->rcItem.right, top + kLine);
    const std::string name = SymbolPartTerminalName(part, r, k);
    RowText(dc, name.c_str(), name.size(), RECT{terminals.left, top, terminals.right, top + kLine}, 2,
            DT_LEFT | DT_TOP);
    RowText(dc, r.terminalLabel[k], strnlen(r.terminalLabel[k], 73),
            RECT{functions.left, top, functions.right, top + kLine}, 2, DT_LEFT | DT_TOP);
  }
}

void PartRowsRefresh(HWND dialog) { FillDeviceSymbolSetRows(GetDlgItem(dialog, kPartList)); }

// The composed group in the preview window; with `extent` the window shows it whole.
void PreviewRefresh(bool extent) { RefreshMultiPartPreview(BoxExample().window, extent ? 1 : 0); }

void Refresh(HWND dialog, bool extent = false) {
  MultiPartPlacingControlsUpdate(dialog);
  TextsUpdate(dialog);
  InvalidateRect(GetDlgItem(dialog, 32204), nullptr, TRUE);
  InvalidateRect(GetDlgItem(dialog, 32214), nullptr, TRUE);
  PreviewRefresh(extent);
}

void RowAdd(HWND list, int row, LPARAM data, const std::string* cells, int count) {
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = row;
  item.lParam = data;
  item.pszText = const_cast<char*>(cells[0].c_str());
  const int at = static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  for (int c = 1; c < count; ++c) {
    LVITEMA sub{};
    sub.iSubItem = c;
    sub.pszText = const_cast<char*>(cells[c].c_str());
    SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&sub));
  }
}

void RasterStep(HWND dialog, int delta) {
  MultiDevicePartSettings& s = MultiDeviceParts();
  const int next = s.Raster + delta;
  if (next < 1 || next > 20) {
    MessageBeep(0);
    return;
  }
  s.Raster = static_cast<int16_t>(next);
  Refresh(dialog, true);
}

void RasterEdited(HWND dialog) {
  char text[32] = {};
  GetDlgItemTextA(dialog, kRaster, text, sizeof text);
  const int value = std::atoi(text);
  MultiDevicePartSettings& s = MultiDeviceParts();
  if (value < 1 || value > 20 || value == s.Raster) {
    TextsUpdate(dialog);
    return;
  }
  s.Raster = static_cast<int16_t>(value);
  Refresh(dialog, true);
}

void MarginEdited(HWND dialog, int i) {
  char text[32] = {};
  GetDlgItemTextA(dialog, kMarginEdits[i], text, sizeof text);
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end != text && value >= -20.0 && value <= 20.0) MarginSet(i, value);
  Refresh(dialog, true);
}

void MarginStep(HWND dialog, int i, double delta) {
  const double next = Margin(i) + delta;
  if (next < -20.0 - 1e-9 || next > 20.0 + 1e-9) {
    MessageBeep(0);
    return;
  }
  MarginSet(i, next);
  Refresh(dialog, true);
}

// A line of the row edited in the graphic system's line dialog; its own line attribute
// is given back afterwards.
void LineEdit(HWND dialog, LineAttrib& line, int sample) {
  BaseState* state = ModuleBaseState();
  if (!state) return;
  const LineAttrib kept = state->LineAttribSetting;
  state->LineAttribSetting = line;
  const bool taken = SetLineAttrib(dialog) == IDOK;
  if (taken) line = state->LineAttribSetting;
  state->LineAttribSetting = kept;
  InvalidateRect(GetDlgItem(dialog, sample), nullptr, TRUE);
  if (taken) PreviewRefresh(false);
}

// A line sample of the frame or the mechanic line.
void LineSampleDraw(HWND dialog, int id) {
  const MultiDevicePartSettings& s = MultiDeviceParts();
  const bool frame = id == 32204;
  LineAttrib line = frame ? s.TogetherLine : s.MechanicLine;
  const bool on = s.PlaceMode == 1 && (s.Set & (frame ? 1 : 2));
  BaseState* state = ModuleBaseState();
  const int32_t colour = line.color;
  if (on || !state || colour < 0 || colour >= 32) {
    DlgItemLineSample(dialog, id, line, 1);
    return;
  }
  // A line that is off is shown grey: its colour entry lent for the sample.
  const uint32_t kept = state->ColorsInUse[colour];
  state->ColorsInUse[colour] = RGB(192, 192, 192);
  DlgItemLineSample(dialog, id, line, 1);
  state->ColorsInUse[colour] = kept;
}

// A label preset edited in the part label dialog through the label work area, which is
// given back as it was in every case.
void LabelPresetEdit(HWND dialog, int k) {
  PartLabelSet& preset = MultiDeviceParts().LabelSets[k];
  circuit::PartLabelBlock& work = circuit::DeviceEdit().label;
  const circuit::PartLabelBlock kept = work;
  std::memset(&work, 0, sizeof work);
  std::memcpy(work.text, preset.PartName, sizeof preset.PartName);
  work.text[72] = 0;
  PartLabelFlagsSet(work, preset.From);
  PartLabelPositionSet(work, preset.Poz);
  PartLabelAngleSet(work, preset.Rotate ? 90.0f : 0.0f);
  DialogAnchorControl() = GetDlgItem(dialog, kLabelButton[k]);
  HWND preview = BoxExample().window;
  if (preview) EnableWindow(preview, FALSE);
  const INT_PTR chosen = DialogBoxParamA(ModuleResourceInstance(), "MultiSymbolPictureSet", dialog, PartLabelDlgProc, 0);
  if (preview && IsWindow(preview)) EnableWindow(preview, TRUE);
  if (chosen == 1) {
    std::memset(preset.PartName, 0, sizeof preset.PartName);
    preset.Poz = PartLabelPosition(work);
    preset.From = PartLabelFlags(work);
    preset.Rotate = PartLabelAngle(work) > 45.0f ? 1 : 0;
    if ((preset.From & kLabelOn) && !(preset.From & kLabelTypeText))
      std::memcpy(preset.PartName, work.text, sizeof preset.PartName - 1);
  }
  work = kept;
  Refresh(dialog);
}

bool Command(HWND dialog, int id, int code) {
  MultiDevicePartSettings& s = MultiDeviceParts();
  const bool together = s.PlaceMode == 1;
  const auto needsTogether = [&]() {
    if (together) return true;
    MessageBeep(0);
    return false;
  };
  switch (id) {
    case IDOK:
      EndDialog(dialog, 1);
      return true;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return true;
    case kHelpButton:
      LogicalHelpShow(GetDesktopWindow(), kHelpTopic);
      return true;
    case kDefaults: {
      const MultiDevicePartSettings kept = s;
      s = MultiDevicePartsDefaults();
      s.PartSet = kept.PartSet;
      s.PlaceMode = kept.PlaceMode;
      s.MultiMode = kept.MultiMode;
      Refresh(dialog, true);
      return true;
    }
    case kOneByOne:
    case kTogether:
      if (s.PlaceMode == (id == kTogether ? 1 : 0)) return true;
      s.PlaceMode = static_cast<int16_t>(id == kTogether ? 1 : 0);
      Refresh(dialog, true);
      return true;
    case kFrame:
      if (!needsTogether()) return true;
      s.Set ^= 1;
      Refresh(dialog);
      return true;
    case kMechanic:
      if (!needsTogether()) return true;
      s.Set ^= 2;
      Refresh(dialog);
      return true;
    case kRaster:
      if (code == EN_KILLFOCUS && needsTogether()) RasterEdited(dialog);
      return true;
    case kRasterUp:
      if (needsTogether()) RasterStep(dialog, 1);
      return true;
    case kRasterDown:
      if (needsTogether()) RasterStep(dialog, -1);
      return true;
    case 32204:
    case 32304:
      if (!together || !(s.Set & 1)) {
        MessageBeep(0);
        return true;
      }
      LineEdit(dialog, s.TogetherLine, 32204);
      return true;
    case 32214:
    case 32314:
      if (!together || !(s.Set & 2)) {
        MessageBeep(0);
        return true;
      }
      LineEdit(dialog, s.MechanicLine, 32214);
      return true;
    case kLayerCombo:
      if (code == CBN_SELCHANGE && together) {
        const LRESULT row = SendDlgItemMessageA(dialog, kLayerCombo, CB_GETCURSEL, 0, 0);
        if (row >= 0 && row < LAYER_COMBO_ENTRIES && LayerComboIndex()[row])
          MultiPartLayer().number = LayerComboIndex()[row];
        LayerByNameSync(0);
      }
      return true;
    default:
      break;
  }
  for (int i = 0; i < 7; ++i) {
    if (id == kMarginEdits[i]) {
      if (code == EN_KILLFOCUS && needsTogether()) MarginEdited(dialog, i);
      return true;
    }
    if (id == kStepUp[i] || id == kStepDown[i]) {
      if (needsTogether()) MarginStep(dialog, i, id == kStepUp[i] ? 0.5 : -0.5);
      return true;
    }
  }
  for (int k = 0; k < 3; ++k) {
    PartLabelSet& preset = s.LabelSets[k];
    if (id == kPresetSet0[k] || id == kPresetSet1[k]) {
      if (!needsTogether()) return true;
      preset.Set ^= static_cast<int16_t>(id == kPresetSet0[k] ? 1 : 2);
      Refresh(dialog);
      return true;
    }
    if (id == kLabelButton[k]) {
      if (!together || !(preset.From & 1)) {
        MessageBeep(0);
        return true;
      }
      LabelPresetEdit(dialog, k);
      return true;
    }
    if (id == kPresetLabel[k]) {
      if (!needsTogether()) return true;
      preset.From ^= 1;
      Refresh(dialog);
      return true;
    }
  }
  if (id >= kPartSetFirst && id <= kPartSetFirst + 2) {
    if (!HasAppends()) {
      MessageBeep(0);
      return true;
    }
    s.PartSet = static_cast<int16_t>(id - kPartSetFirst);
    PartSetModeShow(dialog);
    PreviewRefresh(true);
    return true;
  }
  return false;
}

// A row that becomes selected is the user's click on it (with SHIFT or CONTROL as
// held); the refills of the lists select rows of their own and are not clicks.
// A click on the row of the current part changes no selection, the row being selected
// already (or, with CONTROL, toggles it off): the click itself counts for that row.
int32_t RowPart(HWND list, int32_t row) {
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (row < 0 || !SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return -1;
  return static_cast<int32_t>(item.lParam);
}

bool Notify(HWND dialog, const NMHDR* header) {
  // The click that just selected another row was taken by its selection change.
  static bool clickTaken = false;
  if (header->code == NM_CLICK && header->idFrom == kPartList) {
    const int32_t part = RowPart(header->hwndFrom, reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem);
    if (!clickTaken && part >= 0 && part == State().currentPart && !State().filling)
      DeviceSymbolSetClick(dialog, part, (GetKeyState(VK_SHIFT) & 0x8000) != 0,
                           (GetKeyState(VK_CONTROL) & 0x8000) != 0);
    clickTaken = false;
    return true;
  }
  if (header->code != LVN_ITEMCHANGED) return false;
  if (header->idFrom != kPartList && header->idFrom != kAppendList) return false;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  if (State().filling || !(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED)) return true;
  if (header->idFrom == kAppendList) {
    DeviceAppendsClick(dialog, change->iItem);
    return true;
  }
  clickTaken = true;
  DeviceSymbolSetClick(dialog, RowPart(header->hwndFrom, change->iItem), (GetKeyState(VK_SHIFT) & 0x8000) != 0,
                       (GetKeyState(VK_CONTROL) & 0x8000) != 0);
  return true;
}

void ColumnTitlesSet(HWND list, const char* const* titles, int count) {
  for (int i = 0; i < count; ++i) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT;
    column.pszText = const_cast<char*>(titles[i]);
    SendMessageA(list, LVM_SETCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
  }
}

// The lists with the widths the user keeps in UserList.ini, and their titles.
void ListsCreate(HWND dialog) {
  DialogState& st = State();
  st.partList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &PartListRecord(), kUserList);
  st.appendList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &AppendListRecord(), kUserList);
  const char* partTitles[4] = {"Állapot"_cp.c_str(), "Szimbólum"_cp.c_str(), "Kapocs"_cp.c_str(),
                               "Kapocspontok"_cp.c_str()};
  const char* appendTitles[6] = {"Név"_cp.c_str(),     "Gyártó"_cp.c_str(),  "Megnevezés"_cp.c_str(),
                                 "Típus 1"_cp.c_str(), "Típus 2"_cp.c_str(), "Típus 3"_cp.c_str()};
  if (st.partList) ColumnTitlesSet(st.partList, partTitles, 4);
  if (st.appendList) ColumnTitlesSet(st.appendList, appendTitles, 6);
}

void PicturesLoad(HWND dialog) {
  DialogState& st = State();
  for (int i = 0; i < 6; ++i) {
    st.pictures[i] = LoadBitmapA(ModuleResourceInstance(), kPictureNames[i]);
    // The greyed pictures and the row stand on the button face.
    if (st.pictures[i] && (i >= kPictureFrameOff || i == kPictureRow)) SetBmpBackColor(dialog, st.pictures[i]);
  }
}

void PicturesFree() {
  for (HBITMAP& picture : State().pictures) {
    if (picture) DeleteObject(picture);
    picture = nullptr;
  }
}

void PictureShow(HWND dialog, int id, int picture) {
  HBITMAP bitmap = State().pictures[picture];
  if (bitmap) SendDlgItemMessageA(dialog, id, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
}

// The drawing's used layers with the multi-part layer selected.
void LayerComboShow(HWND dialog) {
  FillLayerCombo(dialog, kLayerCombo);
  const int32_t* layers = LayerComboIndex();
  for (int32_t row = 0; row < LAYER_COMBO_ENTRIES && layers[row]; ++row)
    if (layers[row] == MultiPartLayer().number) SendDlgItemMessageA(dialog, kLayerCombo, CB_SETCURSEL, row, 0);
}

void Open(HWND dialog) {
  SetDlgSysMenu(dialog);
  PicturesLoad(dialog);
  ListsCreate(dialog);
  SendDlgItemMessageA(dialog, kRaster, EM_LIMITTEXT, 9, 0);
  for (const int id : kMarginEdits) SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, 7, 0);
  LayerComboShow(dialog);
  Refresh(dialog);
  FillDeviceAppendsRows(dialog, 0);
  if (!HasAppends()) {
    Enable(dialog, kPartSetFirst, false);
    Enable(dialog, kPartSetFirst + 2, false);
    MultiDeviceParts().PartSet = 1;
  }
  PartSetModeShow(dialog);
  BoxExampleWindowCreate(dialog, kPreview, PreviewWindowRedraw, [](BoxExampleRedrawProc) { StorePreviewExtent(); });
  PreviewRefresh(true);
}

void Close(HWND dialog) {
  DialogState& st = State();
  BoxExampleWindowClose();
  KillTimer(dialog, INCREMENT_BUTTON_TIMER);
  PicturesFree();
  ListCtrlColumnWidthsSave(&st.partList, &PartListRecord(), kUserList);
  ListCtrlColumnWidthsSave(&st.appendList, &AppendListRecord(), kUserList);
}

bool IsStepButton(UINT id) {
  if (id == static_cast<UINT>(kRasterUp) || id == static_cast<UINT>(kRasterDown)) return true;
  for (int i = 0; i < 7; ++i)
    if (id == static_cast<UINT>(kStepUp[i]) || id == static_cast<UINT>(kStepDown[i])) return true;
  return false;
}

bool IsStepUp(UINT id) {
  if (id == static_cast<UINT>(kRasterUp)) return true;
  for (int i = 0; i < 7; ++i)
    if (id == static_cast<UINT>(kStepUp[i])) return true;
  return false;
}

// The OK of a row placed together: the parts take their geometry for the placing's
// direction, and the picture is composed again for it when that is not the preview's.
void TogetherGeometryStore() {
  const int32_t direction = SymbolPosition().rotation & 3;
  const SymbolDataRecord kept = CurrentSymbolData();
  for (const int32_t slot : MultiPartRowSlots(direction)) {
    if (slot < 0 || slot >= kApparatusSymbols || !Defined(slot)) continue;
    if (SymbolFrameRecordLoad(kSymbolUnit, Device().symbols.symbol[slot].symbolNumber) != 0) continue;
    StorePartSymbolGeometry(slot, direction);
  }
  CurrentSymbolData() = kept;
  if (direction != 0) BuildMultiPartPreview(direction, 0);
}

}  // namespace

void DrawDeviceSymbolSetRow(const DRAWITEMSTRUCT* item, HWND /*list*/, ListControlDesc* record, int32_t /*mode*/) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != record->controlId)
    return;
  if (item->itemData >= static_cast<ULONG_PTR>(kApparatusSymbols)) return;
  ListColumnWidthsGet(item, record);
  HDC dc = item->hDC;
  SetBkMode(dc, TRANSPARENT);
  const int32_t part = static_cast<int32_t>(item->itemData);
  const PartRowLook look = PartRowLookOf(item, record, part);
  const RECT& row = item->rcItem;
  RowFill(dc, row, look.back);
  if (!Defined(part)) {
    SetTextColor(dc, kRed);
    const char* none = "Nincs megadva!";
    RowText(dc, none, std::strlen(none), RECT{row.left, row.top + 42, row.right, row.top + 84}, 0,
            DT_CENTER | DT_TOP);
    return;
  }
  PartPicturePaint(dc, item, record, part, look.picture);
  RowLine(dc, kRule, PS_SOLID, row.left, row.top, row.right, row.top);
  RowLine(dc, kRule, PS_SOLID, row.left, row.bottom - 1, row.right, row.bottom - 1);
  SetTextColor(dc, look.ink);
  PartStateLines(dc, item, record, part);
  PartTerminalLines(dc, item, record, part);
}

int32_t DeviceSymbolSetRowParts(int32_t* parts, int32_t size) {
  const MultiDevicePartSettings& s = MultiDeviceParts();
  int32_t first = 0, count = SlotRows();
  if (s.PartSet == 1) {
    count = HasType() ? BasePartCount() : std::min(BasePartCount(), SlotRows());
  } else if (s.PartSet == 2 && HasAppends()) {
    const ApparatusRecord& r = Device().record;
    first = BasePartCount();
    const int32_t current = State().currentAppend;
    for (int32_t g = 0; g < current && g < kApparatusGroups && r.groupType[g] > 0; ++g)
      first += std::max<int16_t>(r.tableA[g], 0);
    count = current < kApparatusGroups ? std::max<int16_t>(r.tableA[current], 0) : 0;
  }
  int32_t n = 0;
  for (int32_t p = first; p < first + count && p < kApparatusSymbols && n < size; ++p) parts[n++] = p;
  return n;
}

void FillDeviceSymbolSetRows(HWND list) {
  DialogState& st = State();
  ListControlDesc& record = PartListRecord();
  st.filling = true;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  int32_t parts[kApparatusSymbols];
  const int32_t n = DeviceSymbolSetRowParts(parts, kApparatusSymbols);
  record.rowCount = n;
  record.currentRow = -1;
  const std::string empty;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t p = parts[i];
    RowAdd(list, i, p, &empty, 1);
    if (p == st.currentPart) record.currentRow = i;
    if (p == st.currentPart || PartSelectionRank(p) > 0) {
      LVITEMA state{};
      state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
      state.state = p == st.currentPart ? LVIS_SELECTED | LVIS_FOCUSED : 0;
      SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&state));
    }
  }
  if (record.currentRow >= 0) SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(record.currentRow), FALSE);
  st.filling = false;
}

void FillDeviceAppendsRows(HWND dialog, int32_t current) {
  DialogState& st = State();
  HWND list = GetDlgItem(dialog, kAppendList);
  st.filling = true;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const ApparatusRecord& r = Device().record;
  int32_t rows = 0;
  for (int32_t g = 0; g < kApparatusGroups && r.groupType[g] > 0; ++g) {
    std::string cells[6];
    cells[0].assign(r.groupName[g], strnlen(r.groupName[g], 7));
    if (cells[0].empty()) cells[0] = "[" + std::to_string(g + 1) + "]";
    ManufacturerReference reference{};
    std::memcpy(&reference, r.groupManufacturer[g], std::min(sizeof reference, sizeof r.groupManufacturer[g]));
    char source[64] = "";
    GetManufacturerNameText(reference, 1, source, sizeof source);
    cells[1] = source;
    cells[2].assign(r.groupTypeText[g], strnlen(r.groupTypeText[g], 37));
    if (r.groupType[g] > 0) {
      // The type code's three tab-separated fields; a field still asked for ("?") is empty.
      char code[64] = {}, field[3][64] = {};
      std::memcpy(code, r.groupNominal[g], std::min(sizeof code - 1, sizeof r.groupNominal[g]));
      TabTextSplit3(code, field[0], field[1], field[2]);
      for (int f = 0; f < 3; ++f)
        if (field[f][0] != '?') cells[3 + f].assign(field[f], strnlen(field[f], 20));
    }
    RowAdd(list, rows, g, cells, 6);
    ++rows;
  }
  st.appendsShown = rows;
  st.currentAppend = std::clamp(current, 0, std::max(rows - 1, 0));
  AppendListRecord().rowCount = rows;
  AppendListRecord().currentRow = st.currentAppend;
  if (rows > 0) {
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(st.currentAppend), reinterpret_cast<LPARAM>(&state));
  }
  st.filling = false;
}

void PartSetModeShow(HWND dialog) {
  const MultiDevicePartSettings& s = MultiDeviceParts();
  for (int i = 0; i < 3; ++i) Check(dialog, kPartSetFirst + i, s.PartSet == i);
  PartRowsRefresh(dialog);
}

void MultiPartPlacingControlsUpdate(HWND dialog) {
  const MultiDevicePartSettings& s = MultiDeviceParts();
  const bool together = s.PlaceMode == 1;
  const bool frame = together && (s.Set & 1);
  const bool mechanic = together && (s.Set & 2);
  Check(dialog, kOneByOne, !together);
  Check(dialog, kTogether, together);
  PictureShow(dialog, kTogetherPicture, together ? kPictureRow : kPictureRowOff);
  PictureShow(dialog, kFramePicture, frame ? kPictureFrame : kPictureFrameOff);
  PictureShow(dialog, kMechanicPicture, mechanic ? kPictureMechanic : kPictureMechanicOff);
  for (const int id : {32103, 32302, kRaster, kFrame, kMechanic}) Enable(dialog, id, together);
  for (int k = 0; k < 3; ++k) {
    for (const int id : kPresetRows[k])
      if (id) Enable(dialog, id, together);
    Enable(dialog, kPresetSet0[k], together);
    Enable(dialog, kPresetSet1[k], together);
    Enable(dialog, kPresetLabel[k], together);
    const PartLabelSet& preset = s.LabelSets[k];
    Check(dialog, kPresetSet0[k], preset.Set & 1);
    Check(dialog, kPresetSet1[k], preset.Set & 2);
    Check(dialog, kPresetLabel[k], preset.From & 1);
    Enable(dialog, kLabelButton[k], together && (preset.From & 1));
  }
  Enable(dialog, kRasterUp, together && s.Raster < 20);
  Enable(dialog, kRasterDown, together && s.Raster >= 2);
  Check(dialog, kFrame, s.Set & 1);
  Check(dialog, kMechanic, s.Set & 2);
  for (const int id : kFrameGroup) Enable(dialog, id, frame);
  for (const int id : kMechanicGroup) Enable(dialog, id, mechanic);
  for (int i = 0; i < 7; ++i) {
    const bool group = i < 4 ? frame : mechanic;
    Enable(dialog, kStepUp[i], group && Margin(i) < 20.0);
    Enable(dialog, kStepDown[i], group && Margin(i) > -20.0);
  }
  for (const int id : kLayerGroup) Enable(dialog, id, frame || mechanic);
}

void DeviceSymbolSetClick(HWND dialog, int32_t part, bool shift, bool control) {
  DialogState& st = State();
  if (!Selectable(part)) {
    MessageBeep(0);
    return;
  }
  const int32_t from = Selectable(st.currentPart) ? st.currentPart : part;
  PartSelectionUpdate(shift, control, part, from, kApparatusSymbols, Selectable);
  st.currentPart = part;
  PartRowsRefresh(dialog);
  PreviewRefresh(true);
}

void DeviceAppendsClick(HWND dialog, int32_t row) {
  DialogState& st = State();
  if (row < 0 || row >= st.appendsShown) {
    MessageBeep(0);
    return;
  }
  st.currentAppend = row;
  MultiDevicePartSettings& s = MultiDeviceParts();
  if (s.PartSet == 2) {
    PartRowsRefresh(dialog);
    return;
  }
  s.PartSet = 2;
  PartSetModeShow(dialog);
  PreviewRefresh(true);
  SendDlgItemMessageA(dialog, kAppendList, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

INT_PTR CALLBACK MultiDevicePartPlacingDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Open(dialog);
      return TRUE;
    case WM_COMMAND:
      return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_NOTIFY:
      return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam)) ? TRUE : FALSE;
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (measure->CtlID != static_cast<UINT>(kPartList)) return FALSE;
      measure->itemHeight = static_cast<UINT>(SymbolRowHeight(PartRowLines()));
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      if (item->CtlID == 32204 || item->CtlID == 32214) {
        LineSampleDraw(dialog, static_cast<int>(item->CtlID));
        return TRUE;
      }
      if (IsStepButton(item->CtlID)) {
        CheckIncrementButton(item, IsStepUp(item->CtlID) ? 1 : 2, dialog);
        return TRUE;
      }
      if (item->CtlID != static_cast<UINT>(kPartList)) return FALSE;
      DrawDeviceSymbolSetRow(item, GetDlgItem(dialog, kPartList), &PartListRecord(), 0);
      return TRUE;
    }
    case WM_HELP:
      LogicalHelpShow(GetDesktopWindow(), kHelpTopic);
      return TRUE;
    case WM_TIMER:
      if (wParam != INCREMENT_BUTTON_TIMER) return FALSE;
      IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_SYSCOMMAND:
      if (wParam != static_cast<WPARAM>(kResetColumns)) return FALSE;
      ListCtrlColumnWidthsSet(GetDlgItem(dialog, kPartList), kPartWidths, 4);
      ListCtrlColumnWidthsSet(GetDlgItem(dialog, kAppendList), kAppendWidths, 6);
      return TRUE;
    case WM_DESTROY:
      Close(dialog);
      return FALSE;
    default:
      return FALSE;
  }
}

int32_t MultiDevicePartPlacingDlg(HWND owner) {
  MultiDevicePartSettingsRead();
  DialogState& st = State();
  st = DialogState{};
  // The current part: the first selected, else the first that can be placed.
  st.currentPart = PartSelectionRowOfRank(1);
  if (st.currentPart < 0)
    for (int32_t p = 0; p < SlotRows() && st.currentPart < 0; ++p)
      if (Selectable(p)) st.currentPart = p;
  // A device not stored yet is previewed under the designation typed for it.
  const ::DeviceEditState& edit = modulelib::DeviceEdit();
  if (edit.device == kNewDeviceNumber) {
    ApparatusRecord& r = Apparatus().record;
    std::memset(r.designation, 0, sizeof r.designation);
    std::memcpy(r.designation, edit.deviceName, strnlen(edit.deviceName, sizeof r.designation - 1));
  }
  // The graphic system's line attribute is the line dialogs' to change meanwhile.
  BaseState* state = ModuleBaseState();
  const LineAttrib keptLine = state ? state->LineAttribSetting : LineAttrib{};
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "MultiDevicePartPlacingBox", owner, MultiDevicePartPlacingDlgProc, 0);
  PictureBufferRelease();
  MultiModeShow(owner);
  int32_t outcome = 0;
  if (result == 1) {
    MultiDevicePartSettingsWrite();
    outcome = 1;
    if (MultiDeviceParts().PlaceMode == 1) {
      TogetherGeometryStore();
      outcome = 2;
    }
  }
  if (state) state->LineAttribSetting = keptLine;
  return outcome;
}
