// The settings dialogs of the layout symbol and cabinet lists.
#include "dialogs/picture_list_settings.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "frame/module_shell.h"
#include "base/list_grid.h"
#include "base/list_settings.h"
#include "dialogs/lists_dialog.h"
#include "base/rowlister_module_state.h"
#include "spin_buttons.h"
#include "dialogs/symbol_list_settings.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int kScaled = 16310, kScaledLabel = 16311, kScales = 32014;
constexpr int kWidth = 16044, kHeight = 16047, kOffsetX = 16050, kOffsetY = 16053;
constexpr int kLabels[4] = {16056, 16057, 16058, 16059};
constexpr int kDimensions = 16034, kFirst = 16037, kSecond = 16041;
constexpr int kSizeCombo = 16011, kSizeDown = 16012, kSizeUp = 16013;
constexpr int kCellsCombo = 1851, kCellsDown = 1852, kCellsUp = 1853;
constexpr int32_t kHandIcon = 16, kSecondButton = 1;

struct PictureDialog {
  const char* name;
  int32_t help;
  int button;
  std::initializer_list<int> options;
  bool dimensions;
  int sizeCombo, sizeDown, sizeUp;  // the text size of the pictures' texts
  bool cellsPerRow;
};
const PictureDialog kLayout{"DuvezidoBeallit", 105, 16311, {16014, 16030, 16031, 16032, 16033, 16020},
                            true, kSizeCombo, kSizeDown, kSizeUp, true};
const PictureDialog kCabinet{"SzekrenyBeallit", 106, 16314, {16014, 16032, 16033, 16020},
                             false, kSizeCombo, kSizeDown, kSizeUp, true};
// The device list's layout pictures: their identifier is 16206 (16014 is the function
// diagram's first number there), their text size 16203.
const PictureDialog kDevice{"KeszulekBeallit", 107, 16317, {16206, 16030, 16031, 16032, 16033, 16020},
                            true, 16203, 16205, 16204, false};

struct PictureWork {
  const PictureDialog* dialog = nullptr;
  PictureCellBlock block{};
  uint8_t cells = 1;
  int maximum = 1;
  RECT button{};
};
PictureWork g_work;

ListCellOptions& O() { return g_work.block.options; }
ListCellSizes& Z() { return g_work.block.sizes; }
bool ScaledMode() { return O().scaled != 0; }

// An option's word in the cell block.
size_t OptionOffset(int id) {
  switch (id) {
    case 16206: return offsetof(ListCellOptions, identifierText);
    case 16030: return offsetof(ListCellOptions, fixingMarks);
    case 16031: return offsetof(ListCellOptions, fixingCoordinates);
    case 16033: return offsetof(ListCellOptions, pictureLayer2);
    case 16034: return offsetof(ListCellOptions, dimensionLines);
    case 16020: return offsetof(ListCellOptions, placeText);
    case 16032: return offsetof(ListCellOptions, sizeTexts);
    default: return offsetof(ListCellOptions, identifierText);
  }
}
int32_t Option(int id) {
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&O()) + OptionOffset(id), sizeof v);
  return v;
}
void OptionSet(int id, int32_t v) { std::memcpy(reinterpret_cast<uint8_t*>(&O()) + OptionOffset(id), &v, sizeof v); }

std::string Module(int id) { return ModuleString(kCellTextBase + id, "", 128); }

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void ShowMillimetres(HWND dialog, int id, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%5.1f[mm]", value);
  SetDlgItemTextA(dialog, id, text);
}

double ReadReal(HWND dialog, int id) {
  char text[32] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return std::strtod(text, nullptr);
}

// The four fields' values of the mode shown, with their limits and range questions.
struct SizeField {
  int id;
  size_t scaled, fixed;  // the value of each mode in the cell block
  bool offset;
  int32_t scaledLow, scaledHigh, fixedLow, fixedHigh;  // message numbers
};
const SizeField kSizeFields[4] = {
    {kWidth, offsetof(ListCellSizes, largestWidth), offsetof(ListCellSizes, cellWidth), false, 118, 119, 120, 121},
    {kHeight, offsetof(ListCellSizes, largestHeight), offsetof(ListCellSizes, cellHeight), false, 122, 123, 124, 125},
    {kOffsetX, offsetof(ListCellSizes, scaledOffsetX), offsetof(ListCellSizes, fixedOffsetX), true, 126, 127, 128, 129},
    {kOffsetY, offsetof(ListCellSizes, scaledOffsetY), offsetof(ListCellSizes, fixedOffsetY), true, 130, 131, 132, 133},
};

void Limits(const SizeField& f, double* low, double* high) {
  const double limit = g_work.block.limit;
  if (ScaledMode()) {
    *low = f.offset ? 0 : 100;
    *high = f.offset ? limit * 0.5 : limit;
  } else {
    *low = f.offset ? 0 : 10;
    *high = f.offset ? 105 : 210;
  }
}

double Value(const SizeField& f) {
  double v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&Z()) + (ScaledMode() ? f.scaled : f.fixed), sizeof v);
  return v;
}
void ValueSet(const SizeField& f, double v) {
  std::memcpy(reinterpret_cast<uint8_t*>(&Z()) + (ScaledMode() ? f.scaled : f.fixed), &v, sizeof v);
}

void GridRecompute(HWND dialog) {
  if (!g_work.dialog->cellsPerRow) return;
  g_work.maximum = ScaledCellGridCompute(g_work.block, ListPageAreaOf().usableWidth, g_work.cells).maximum;
  listsettings::CellsFill(dialog, g_work.maximum, g_work.cells);
}

void CellSizeControlsShow(HWND dialog) {
  const bool scaled = ScaledMode();
  Check(dialog, kScaled, scaled);
  Enable(dialog, kScales, scaled);
  SetDlgItemTextA(dialog, kScaled, Module(scaled ? 144 : 150).c_str());
  SetDlgItemTextA(dialog, kScaledLabel, scaled ? Module(145).c_str() : "");
  const double limit = g_work.block.limit;
  const int labels[4] = {scaled ? 146 : 151, scaled ? 147 : 152, 148, 149};
  for (int i = 0; i < 4; ++i) {
    char range[40];
    if (scaled) std::snprintf(range, sizeof range, i < 2 ? " [100-%5.1f]:" : " [0-%5.1f]:", i < 2 ? limit : limit * 0.5);
    else std::snprintf(range, sizeof range, "%s", i < 2 ? "[10-210]:" : "[0-105]:");
    SetDlgItemTextA(dialog, kLabels[i], (Module(labels[i]) + range).c_str());
  }
  for (const SizeField& f : kSizeFields) ShowMillimetres(dialog, f.id, Value(f));
  HWND combo = GetDlgItem(dialog, kScales);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < kListScales; ++i) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ListScales()[i].text));
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(ListScaleIndex(Z().scale)), 0);
  ShowWindow(combo, scaled ? SW_SHOW : SW_HIDE);
}

void DimensionLineControlsShow(HWND dialog) {
  const bool on = O().dimensionLines != 0;
  Check(dialog, kDimensions, on);
  for (int id : {kFirst, kFirst + 1, kFirst + 2, kSecond, kSecond + 1, kSecond + 2}) Enable(dialog, id, on);
  ShowMillimetres(dialog, kFirst, Z().firstDimension);
  ShowMillimetres(dialog, kSecond, Z().secondDimension);
}

int Ask(HWND dialog, int32_t message, double limit, bool withLimit) {
  char text[32] = "";
  if (withLimit) std::snprintf(text, sizeof text, "%5.1f", limit);
  const int answer =
      VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kCellTextBase + message, text, kHandIcon, kSecondButton);
  // A box that could not be shown keeps the dialog open: a value out of range is never
  // taken unasked.
  return answer > 0 ? answer : 1;
}

// The typed sizes into the working values: without asking an out-of-range value beeps
// and takes the limit; asking, each is questioned and the answer 2 ends at once. 0 when
// nothing was asked, else the last answer.
int CellSizesValidate(HWND dialog, bool ask) {
  int answer = 0;
  for (const SizeField& f : kSizeFields) {
    double low, high;
    Limits(f, &low, &high);
    double v = ReadReal(dialog, f.id);
    const bool below = v < low, above = v > high;
    if (below || above) {
      if (!ask) {
        MessageBeep(MB_OK);
        v = below ? low : high;
      } else {
        const int32_t message = ScaledMode() ? (below ? f.scaledLow : f.scaledHigh) : (below ? f.fixedLow : f.fixedHigh);
        answer = Ask(dialog, message, high, message == f.scaledHigh && ScaledMode());
        if (answer == 2) return 2;
      }
    }
    ValueSet(f, v);
  }
  return answer;
}

void SizeStep(HWND dialog, const SizeField& f, double step) {
  double low, high;
  Limits(f, &low, &high);
  // The offsets' buttons of the scaled cells stop at 600 whatever the limit allows typed.
  if (ScaledMode() && f.offset) high = 600;
  double v = ReadReal(dialog, f.id) + step;
  if (v < low || v > high) {
    MessageBeep(MB_OK);
    v = std::clamp(v, low, high);
  }
  ShowMillimetres(dialog, f.id, v);
}

void DistanceStep(HWND dialog, int id, double step) {
  double v = ReadReal(dialog, id) + step;
  if (v < 0 || v > 20) {
    MessageBeep(MB_OK);
    v = std::clamp(v, 0.0, 20.0);
  }
  if (id == kFirst) Z().firstDimension = v;
  else Z().secondDimension = v;
  ShowMillimetres(dialog, id, v);
}

void Refresh(HWND dialog) {
  if (g_work.dialog->dimensions) DimensionLineControlsShow(dialog);
  CellSizesValidate(dialog, false);
  CellSizeControlsShow(dialog);
  GridRecompute(dialog);
}

// ---- the device list's dialog: its own parts around the layout pictures' block ----

ListSettingsRecord g_device{};

int32_t DeviceWord(size_t offset) {
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&g_device) + offset, sizeof v);
  return v;
}
void DeviceWordSet(size_t offset, int32_t v) { std::memcpy(reinterpret_cast<uint8_t*>(&g_device) + offset, &v, sizeof v); }
uint8_t& DeviceByte(size_t offset) { return reinterpret_cast<uint8_t*>(&g_device)[offset]; }

bool IsDevice() { return g_work.dialog == &kDevice; }

struct DeviceSwitch {
  int control;
  size_t offset;
};
// The plain switches, the part switches and the texts that enable their size controls.
constexpr DeviceSwitch kDeviceSwitches[] = {{16060, 413}, {16061, 417}, {16062, 590}, {16063, 594}, {1102, 421},
                                            {16064, 425}, {16014, 430}, {16021, 434}, {16026, 439}, {1663, 443},
                                            {1103, 448},  {16066, 452}, {16071, 457}, {1104, 461},  {16201, 465}};
struct DeviceTextSize {
  int combo, down, up;
  size_t offset;
};
constexpr DeviceTextSize kDeviceSizes[] = {{16011, 16012, 16013, 429}, {16023, 16025, 16024, 438}, {16068, 16070, 16069, 456}};

bool DeviceUpButton(int id) { return IsDevice() && (id == 16013 || id == 16024 || id == 16069); }
bool DeviceDownButton(int id) { return IsDevice() && (id == 16012 || id == 16025 || id == 16070); }

void EnableAll(HWND dialog, std::initializer_list<int> ids, bool on) {
  for (int id : ids) Enable(dialog, id, on);
}

size_t SwitchOffset(int id) {
  for (const DeviceSwitch& w : kDeviceSwitches)
    if (w.control == id) return w.offset;
  return 0;
}

void FunctionDiagramControlsShow(HWND dialog) {
  for (int id : {1102, 16064, 16014, 16021, 16026, 1663}) Check(dialog, id, DeviceWord(SwitchOffset(id)) != 0);
  const bool part = DeviceWord(421) != 0;
  EnableAll(dialog, {16064, 16065, 16014, 16021, 16022, 16026, 1663}, part);
  EnableAll(dialog, {16011, 16012, 16013}, part && DeviceWord(425) != 0);
  EnableAll(dialog, {16023, 16024, 16025}, part && DeviceWord(434) != 0);
}

void SymbolRowsControlsShow(HWND dialog) {
  Check(dialog, 1103, DeviceWord(448) != 0);
  Check(dialog, 16066, DeviceWord(452) != 0);
  Check(dialog, 16071, DeviceWord(457) != 0);
  const bool part = DeviceWord(448) != 0;
  EnableAll(dialog, {16066, 16067, 16071}, part);
  EnableAll(dialog, {16068, 16069, 16070}, part && DeviceWord(452) != 0);
}

void LayoutPicturesControlsShow(HWND dialog) {
  Check(dialog, 1104, DeviceWord(461) != 0);
  Check(dialog, 16201, DeviceWord(465) != 0);
  const bool part = DeviceWord(461) != 0;
  EnableAll(dialog, {16201, 16202}, part);
  EnableAll(dialog, {16203, 16204, 16205}, part && DeviceWord(465) != 0);
  EnableAll(dialog, {16206, 16030, 16031, 16032, 16033, 16020, 16034, 16035, 16036, 16040, 16310, 16311, 16312, kScales,
                     16056, 16057, 16058, 16059, kWidth, kWidth + 1, kWidth + 2, kHeight, kHeight + 1, kHeight + 2, kOffsetX,
                     kOffsetX + 1, kOffsetX + 2, kOffsetY, kOffsetY + 1, kOffsetY + 2},
            part);
  const bool distances = part && O().dimensionLines != 0;
  EnableAll(dialog, {kFirst, kFirst + 1, kFirst + 2, kSecond, kSecond + 1, kSecond + 2}, distances);
}

void DeviceInit(HWND dialog) {
  for (int id : {16060, 16061, 16062, 16063}) Check(dialog, id, DeviceWord(SwitchOffset(id)) != 0);
  for (const DeviceTextSize& t : kDeviceSizes) listsettings::TextSizeFill(dialog, t.combo, DeviceByte(t.offset));
  FunctionDiagramControlsShow(dialog);
  SymbolRowsControlsShow(dialog);
  LayoutPicturesControlsShow(dialog);
}

// The device dialog's own controls; false for the picture block's.
bool DeviceCommand(HWND dialog, int id, int notification) {
  for (const DeviceSwitch& w : kDeviceSwitches)
    if (w.control == id) {
      DeviceWordSet(w.offset, DeviceWord(w.offset) ? 0 : 1);
      Check(dialog, id, DeviceWord(w.offset) != 0);
      FunctionDiagramControlsShow(dialog);
      SymbolRowsControlsShow(dialog);
      LayoutPicturesControlsShow(dialog);
      return true;
    }
  for (const DeviceTextSize& t : kDeviceSizes) {
    if (id == t.combo) {
      if (notification == CBN_SELCHANGE)
        DeviceByte(t.offset) = static_cast<uint8_t>(listsettings::TextSizeSelected(dialog, id, DeviceByte(t.offset)));
      return true;
    }
    if (id == t.down || id == t.up) {
      DeviceByte(t.offset) = static_cast<uint8_t>(listsettings::TextSizeStep(dialog, t.combo, id == t.up ? 1 : -1));
      return true;
    }
  }
  return false;
}

void Init(HWND dialog) {
  listsettings::PlaceAtButton(dialog, g_work.button);
  listsettings::TextSizeFill(dialog, g_work.dialog->sizeCombo, g_work.block.textSize);
  for (int id : g_work.dialog->options) Check(dialog, id, Option(id) != 0);
  GridRecompute(dialog);
  if (g_work.dialog->dimensions) DimensionLineControlsShow(dialog);
  CellSizeControlsShow(dialog);
  if (IsDevice()) DeviceInit(dialog);
}

// OK: the distances first (layout), then the sizes with their questions.
void Confirm(HWND dialog) {
  if (g_work.dialog->dimensions) {
    const struct {
      int id;
      int32_t low, high;
    } distances[] = {{kFirst, 114, 115}, {kSecond, 116, 117}};
    for (const auto& d : distances) {
      const double v = ReadReal(dialog, d.id);
      if (v >= 0 && v <= 20) {
        if (d.id == kFirst) Z().firstDimension = v;
        else Z().secondDimension = v;
        continue;
      }
      if (Ask(dialog, v < 0 ? d.low : d.high, 0, false) == 2) EndDialog(dialog, 0);
      return;
    }
  }
  const int result = CellSizesValidate(dialog, true);
  if (result == 2) EndDialog(dialog, 0);
  else if (result != 1) EndDialog(dialog, 1);
}

bool SizeButton(HWND dialog, int id) {
  for (const SizeField& f : kSizeFields)
    if (id == f.id + 1 || id == f.id + 2) {
      SizeStep(dialog, f, id == f.id + 1 ? 1 : -1);
      return true;
    }
  return false;
}

BOOL Command(HWND dialog, int id, int notification) {
  const PictureDialog& d = *g_work.dialog;
  if (IsDevice() && DeviceCommand(dialog, id, notification)) return TRUE;
  if (std::find(d.options.begin(), d.options.end(), id) != d.options.end() || (d.dimensions && id == kDimensions)) {
    OptionSet(id, Option(id) ? 0 : 1);
    Check(dialog, id, Option(id) != 0);
    Refresh(dialog);
    return TRUE;
  }
  if (SizeButton(dialog, id)) return TRUE;
  if (id == d.sizeCombo) {
    if (notification != CBN_SELCHANGE) return TRUE;
    g_work.block.textSize = static_cast<uint8_t>(listsettings::TextSizeSelected(dialog, id, g_work.block.textSize));
    Refresh(dialog);
    return TRUE;
  }
  if (id == d.sizeDown || id == d.sizeUp) {
    g_work.block.textSize = static_cast<uint8_t>(listsettings::TextSizeStep(dialog, d.sizeCombo, id == d.sizeUp ? 1 : -1));
    Refresh(dialog);
    return TRUE;
  }
  switch (id) {
    case kScaled:
      CellSizesValidate(dialog, false);
      O().scaled = O().scaled ? 0 : 1;
      CellSizeControlsShow(dialog);
      GridRecompute(dialog);
      return TRUE;
    case kScales:
      if (notification != CBN_SELCHANGE) return TRUE;
      if (const LRESULT at = SendDlgItemMessageA(dialog, kScales, CB_GETCURSEL, 0, 0); at < 0 || at >= kListScales) {
        MessageBeep(MB_OK);
      } else {
        CellSizesValidate(dialog, false);
        Z().scale = ListScales()[at].factor;
        CellSizeControlsShow(dialog);
        GridRecompute(dialog);
      }
      return TRUE;
    case kFirst + 1:
    case kFirst + 2: DistanceStep(dialog, kFirst, id == kFirst + 1 ? 0.5 : -0.5); return TRUE;
    case kSecond + 1:
    case kSecond + 2: DistanceStep(dialog, kSecond, id == kSecond + 1 ? 0.5 : -0.5); return TRUE;
    case kCellsCombo:
      if (notification == CBN_SELCHANGE) g_work.cells = static_cast<uint8_t>(listsettings::CellsSelected(dialog, g_work.maximum, g_work.cells));
      return TRUE;
    case kCellsDown:
    case kCellsUp: g_work.cells = static_cast<uint8_t>(listsettings::CellsStep(dialog, g_work.maximum, id == kCellsUp ? 1 : -1)); return TRUE;
    case IDOK: Confirm(dialog); return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case 2082: RowlisterHelpContext(d.help); return TRUE;
    default: return FALSE;
  }
}

bool UpButton(int id) {
  return id == g_work.dialog->sizeUp || DeviceUpButton(id) || id == kCellsUp || id == kFirst + 1 || id == kSecond + 1 || id == kWidth + 1 ||
         id == kHeight + 1 || id == kOffsetX + 1 || id == kOffsetY + 1;
}
bool DownButton(int id) {
  return id == g_work.dialog->sizeDown || DeviceDownButton(id) || id == kCellsDown || id == kFirst + 2 || id == kSecond + 2 || id == kWidth + 2 ||
         id == kHeight + 2 || id == kOffsetX + 2 || id == kOffsetY + 2;
}

INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const listsettings::SettingsDialog d{Init, Command, UpButton, DownButton, g_work.dialog ? g_work.dialog->help : 0};
  return listsettings::SettingsDialogMessage(d, dialog, message, wParam, lParam);
}

INT_PTR Run(HWND owner, const PictureDialog& d) {
  g_work.dialog = &d;
  GetWindowRect(GetDlgItem(owner, d.button), &g_work.button);
  return DialogBoxParamA(ModuleResourceInstance(), d.name, owner, Procedure, 0);
}

}  // namespace

INT_PTR EditLayoutListSettings(HWND dialog) {
  ListSettingsRecord& s = ListSettings();
  g_work.block = LayoutSettingsLoad(s);
  g_work.cells = s.layoutCellsPerRow;
  const INT_PTR result = Run(dialog, kLayout);
  if (result == 1) {
    s.layoutTextSize = g_work.block.textSize;
    s.layoutOptions = g_work.block.options;
    s.layoutSizes = g_work.block.sizes;
    s.layoutCellsPerRow = g_work.cells;
    s.changed = kListSettingsChanged;
  }
  return result;
}

INT_PTR EditCabinetListSettings(HWND dialog) {
  ListSettingsRecord& s = ListSettings();
  // The cabinet block keeps neither fixing points nor dimension lines.
  g_work.block = CabinetSettingsLoad(s);
  g_work.cells = s.cabinetCellsPerRow;
  const INT_PTR result = Run(dialog, kCabinet);
  if (result == 1) {
    const ListCellOptions& o = g_work.block.options;
    s.cabinetTextSize = g_work.block.textSize;
    s.cabinetIdentifierText = o.identifierText;
    s.cabinetPictureLayer2 = o.pictureLayer2;
    s.cabinetPlaceText = o.placeText;
    s.cabinetSizeTexts = o.sizeTexts;
    s.cabinetScaled = o.scaled;
    s.cabinetSizes = g_work.block.sizes;
    s.cabinetCellsPerRow = g_work.cells;
    s.changed = kListSettingsChanged;
  }
  return result;
}

INT_PTR EditDeviceListSettings(HWND dialog) {
  ListSettingsRecord& s = ListSettings();
  g_device = s;
  g_work.block = DevicePictureBlock(s);
  g_work.cells = 1;
  const INT_PTR result = Run(dialog, kDevice);
  if (result == 1) {
    // The device block from its first switch to its last, then the pictures' block.
    constexpr size_t kFirstWord = offsetof(ListSettingsRecord, deviceContents);
    constexpr size_t kEnd = offsetof(ListSettingsRecord, oneDevicePerPage) + sizeof(int32_t);
    std::memcpy(reinterpret_cast<uint8_t*>(&s) + kFirstWord, reinterpret_cast<const uint8_t*>(&g_device) + kFirstWord,
                kEnd - kFirstWord);
    s.pictureTextSize = g_work.block.textSize;
    s.pictureOptions = g_work.block.options;
    s.pictureSizes = g_work.block.sizes;
    s.changed = kListSettingsChanged;
  }
  return result;
}

INT_PTR CALLBACK DeviceSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Procedure(dialog, message, wParam, lParam);
}

INT_PTR CALLBACK LayoutSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Procedure(dialog, message, wParam, lParam);
}
INT_PTR CALLBACK CabinetSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Procedure(dialog, message, wParam, lParam);
}
