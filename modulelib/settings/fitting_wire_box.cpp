// The wire distance boxes of the fitting plan graphics.
#include "fitting_wire_box.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "attribute_samples.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "output_targets.h"
#include "record_api.h"
#include "settings/settings_box.h"
#include "spin_buttons.h"
#include "stores/fitting_settings_defaults.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "work_area.h"

using namespace modulekit;

namespace settings {

namespace {

// A box over the distances and the defaults that a new project's settings take.
constexpr FittingWireBoxKind WireBox(const char* name, int button, const FittingWireDistanceDefault& wire,
                                     double maximum, int32_t trackbarRange, int32_t helpTopic) {
  return {name,
          button,
          {wire.offset[0], wire.offset[1], wire.offset[2]},
          maximum,
          trackbarRange,
          {wire.value[0], wire.value[1], wire.value[2]},
          helpTopic};
}

}  // namespace

const FittingWireBoxKind kFittingWireKinds[3] = {
    WireBox("SetSzerAparatWire", 32110, kFittingWireDistances[0], 35.0, 70, 108),
    WireBox("SetSzerTerminalWire", 32112, kFittingWireDistances[1], 40.0, 80, 110),
    WireBox("SetSzerBusWire", 32111, kFittingWireDistances[2], 65.0, 130, 109)};

namespace {

constexpr int kPreview = 32101;
constexpr double kSpinStep = 0.5;
constexpr int kEditLength = 7;
constexpr int kSymbolCheck = 32112;
constexpr int kSymbolSamples[2] = {32217, 32218};
constexpr int kSymbolButtons[2] = {32317, 32318};

// A distance's controls; index 3 is the end symbol position of the device wires.
struct Distance {
  int trackbar, edit, up, down;
};
constexpr Distance kDistances[4] = {
    {32102, 32105, 32205, 32305}, {32103, 32106, 32206, 32306}, {32104, 32107, 32207, 32307},
    {32116, 32114, 32214, 32314}};

// The three button pictures first; the other eight are the boxes' own.
constexpr const char* kPictureNames[11] = {
    "MoutingWireSet",    "MoutingWireBus",    "MoutingWireTerm",   "MoutingWireSetS1",
    "MoutingWireSetS2",  "MoutingWireSetS3",  "MoutingWireSetDlg", "MoutingWireSetBus",
    "MoutingWireSetTerm", "MoutingWireSetS4", "MoutingTermSetS5"};
constexpr int kButtonPictures = 3;
HBITMAP g_pictures[11] = {};

// The explanatory picture and the three row pictures of each kind.
constexpr int kElementPicture = 32108;
constexpr int kRowPictures[3] = {32109, 32110, 32111};
constexpr int kEndSymbolPicture = 32115;
constexpr const char* kKindPictures[3][4] = {
    {"MoutingWireSetDlg", "MoutingWireSetS1", "MoutingWireSetS2", "MoutingWireSetS3"},
    {"MoutingWireSetTerm", "MoutingWireSetS1", "MoutingWireSetS2", "MoutingWireSetS3"},
    {"MoutingWireSetBus", "MoutingWireSetS4", "MoutingWireSetS4", "MoutingWireSetS4"}};

void PictureSet(HWND dialog, int id, const char* name) {
  if (HBITMAP picture = FittingWirePicture(name))
    SendDlgItemMessageA(dialog, id, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
}

struct Work {
  int kind = 0;
  double values[4] = {};
  int32_t symbolOn = 0;
  SymbolAttrib symbols[2] = {};
  bool filling = false;
  bool painting = false;
  SettingsAttribLoan loan;
  ToolTipList tips = {};
};
Work g_work;

const FittingWireBoxKind& Kind() { return kFittingWireKinds[g_work.kind]; }
int DistanceCount() { return g_work.kind == kFittingDeviceWires ? 4 : 3; }
double Maximum(int i) { return i == 3 ? kFittingWireKinds[0].maximum : Kind().maximum; }
int32_t Range(int i) { return i == 3 ? kFittingWireKinds[0].trackbarRange : Kind().trackbarRange; }
int SliderKind(int i) { return i == 3 ? kFittingDeviceWires : g_work.kind; }

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void SpinsEnable(HWND dialog, int i) {
  Enable(dialog, kDistances[i].up, g_work.values[i] < Maximum(i));
  Enable(dialog, kDistances[i].down, g_work.values[i] > 0);
}

void EditShow(HWND dialog, int i, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  SetDlgItemTextA(dialog, kDistances[i].edit, text);
}

void SliderSet(HWND dialog, int i) {
  SendDlgItemMessageA(dialog, kDistances[i].trackbar, TBM_SETPOS, TRUE,
                      FittingWireSliderPosition(SliderKind(i), g_work.values[i], Range(i)));
}

void Repaint(HWND dialog) { InvalidateRect(GetDlgItem(dialog, kPreview), nullptr, TRUE); }

void SymbolControlsShow(HWND dialog) {
  const bool on = g_work.symbolOn != 0;
  CheckDlgButton(dialog, kSymbolCheck, on ? BST_CHECKED : BST_UNCHECKED);
  for (int id : {32113, 32114, 32214, 32314, 32115, 32116, 32117, 32217, 32317, 32118, 32218, 32318})
    Enable(dialog, id, on);
  if (on) SpinsEnable(dialog, 3);
  for (int id : {32115, 32116}) ShowWindow(GetDlgItem(dialog, id), on ? SW_SHOW : SW_HIDE);
  for (int id : kSymbolSamples) InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE);
}

void LineWrite(const LineAttrib& line, double x0, double y0, double x1, double y1) {
  const double points[4] = {x0, y0, x1, y1};
  SetLine(&line, 2, points);
  record_write(REC_POLYLINE);
}

void TextWrite(TextAttrib text, double angle, double x, double y, const char* characters) {
  text.angle = angle;
  const double position[2] = {x, y};
  SetText(&text, static_cast<int32_t>(std::strlen(characters)), position, characters);
  record_write(REC_TEXT);
}

void BodyWrite(double x0, double y0, double x1, double y1) {
  const LineAttrib edge{};
  const BrushAttrib fill{};
  const double points[10] = {x0, y0, x1, y0, x1, y1, x0, y1, x0, y0};
  SetLine(&edge, 5, points);
  SetBrush(&fill);
  record_write(REC_FILLED_POLYLINE);
}

void PreviewPaint(HWND dialog) {
  BaseState* state = ModuleBaseState();
  if (!state || g_work.painting) return;
  g_work.painting = true;
  const double m = Kind().maximum, d1 = g_work.values[0], d2 = g_work.values[1], d3 = g_work.values[2];
  const LineAttrib stub{};
  if (g_work.kind == kFittingBusWires) {
    const double view[4] = {-2.5, -1, m + 2.5, 6};
    std::memcpy(state->PasteFrame, view, sizeof view);
    PreviewRecordsBegin();
    const LineAttrib edge = SettingsRecordGet<LineAttrib>(4657);
    for (double y : {0.0, 5.0}) LineWrite(edge, 0, y, m, y);
    for (double x : {0.0, m}) LineWrite(edge, x, -5, x, 15);
    const TextAttrib text = SettingsRecordGet<TextAttrib>(1660);
    TextWrite(text, 0, d1, 2.5, "-QS1L1");
    TextWrite(text, 0, d2, 2.5, ":14");
    for (double x : {d1, d2, d3}) LineWrite(stub, x, 0, x, -5);
    for (double x : {-2.8, -0.7, 1.4}) BodyWrite(d3 + x, 0.75, d3 + x + 1.4, 4.25);
  } else {
    const double view[4] = {-1, -2.5, 6, m + 2.5};
    std::memcpy(state->PasteFrame, view, sizeof view);
    PreviewRecordsBegin();
    const LineAttrib edge = SettingsRecordGet<LineAttrib>(1560);
    for (double x : {0.0, 5.0}) LineWrite(edge, x, -10, x, m + 10);
    for (double y : {0.0, m}) LineWrite(edge, -5, y, 15, y);
    const TextAttrib text = SettingsRecordGet<TextAttrib>(1660);
    const bool device = g_work.kind == kFittingDeviceWires;
    TextWrite(text, 90, 2.5, d1, device ? "-KM1" : "-X12");
    TextWrite(text, 90, 2.5, d2, device ? ":A2" : ":254");
    for (double y : {d1, d2, d3}) LineWrite(stub, 5, y, 10, y);
    if (device) {
      TextWrite(text, 90, 2.5, d3, "1.5");
      if (g_work.symbolOn) {
        const double position[2] = {2.5, g_work.values[3]}, angle = 0;
        SetSymbol(&g_work.symbols[0], position, &angle);
        record_write(REC_SYMBOL);
      }
    } else {
      BodyWrite(0.75, d3 - 1.75, 2.15, d3 + 1.75);
      BodyWrite(2.85, d3 - 1.75, 4.25, d3 + 1.75);
    }
  }
  ExamplePaint(dialog, kPreview, 0);
  PreviewRecordsEnd();
  g_work.painting = false;
}

void InitDialog(HWND dialog) {
  const char* const* pictures = kKindPictures[g_work.kind];
  PictureSet(dialog, kElementPicture, pictures[0]);
  for (int i = 0; i < 3; ++i) PictureSet(dialog, kRowPictures[i], pictures[i + 1]);
  if (g_work.kind == kFittingDeviceWires) PictureSet(dialog, kEndSymbolPicture, "MoutingTermSetS5");
  g_work.filling = true;
  for (int i = 0; i < DistanceCount(); ++i) {
    const Distance& d = kDistances[i];
    SendDlgItemMessageA(dialog, d.trackbar, TBM_SETRANGE, TRUE, MAKELPARAM(0, Range(i)));
    SendDlgItemMessageA(dialog, d.trackbar, TBM_SETTICFREQ, 5, 0);
    SliderSet(dialog, i);
    SendDlgItemMessageA(dialog, d.edit, EM_LIMITTEXT, kEditLength, 0);
    EditShow(dialog, i, g_work.values[i]);
    SpinsEnable(dialog, i);
  }
  g_work.filling = false;
  if (g_work.kind != kFittingDeviceWires) return;
  SymbolControlsShow(dialog);
  SetModulRc(ModuleResourceInstance());
  g_work.tips = {};
  SetToolTipWindow(&g_work.tips, dialog, kSymbolCheck, 1904, 0);
  for (int s = 0; s < 2; ++s) {
    SetToolTipWindow(&g_work.tips, dialog, kSymbolSamples[s], 1905 + s, 0);
    SetToolTipWindow(&g_work.tips, dialog, kSymbolButtons[s], 1905 + s, 0);
  }
}

void EditChanged(HWND dialog, int i) {
  char text[kEditLength + 1] = "";
  GetDlgItemTextA(dialog, kDistances[i].edit, text, sizeof text);
  const double value = std::clamp(std::atof(text), 0.0, Maximum(i));
  if (value == g_work.values[i]) return;
  g_work.values[i] = value;
  SliderSet(dialog, i);
  Repaint(dialog);
  SpinsEnable(dialog, i);
}

void Spin(HWND dialog, int i, int direction) {
  char text[kEditLength + 1] = "";
  GetDlgItemTextA(dialog, kDistances[i].edit, text, sizeof text);
  EditShow(dialog, i, std::clamp(std::atof(text) + direction * kSpinStep, 0.0, Maximum(i)));
  SpinsEnable(dialog, i);
}

void SliderMoved(HWND dialog, HWND trackbar) {
  for (int i = 0; i < DistanceCount(); ++i) {
    if (GetDlgItem(dialog, kDistances[i].trackbar) != trackbar) continue;
    const int32_t position = static_cast<int32_t>(SendMessageA(trackbar, TBM_GETPOS, 0, 0));
    const double value = FittingWireSliderValue(SliderKind(i), position, Range(i));
    if (value == g_work.values[i]) return;
    g_work.values[i] = value;
    g_work.filling = true;
    EditShow(dialog, i, value);
    g_work.filling = false;
    SpinsEnable(dialog, i);
    Repaint(dialog);
  }
}

bool Command(HWND dialog, int id, int code) {
  for (int i = 0; i < DistanceCount(); ++i) {
    const Distance& d = kDistances[i];
    if (id == d.edit) {
      if (code == EN_CHANGE && !g_work.filling) EditChanged(dialog, i);
      if (code == EN_KILLFOCUS) EditShow(dialog, i, g_work.values[i]);
      return true;
    }
    if (id == d.up || id == d.down) {
      Spin(dialog, i, id == d.up ? 1 : -1);
      return true;
    }
  }
  switch (id) {
    case IDOK: EndDialog(dialog, 1); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kSettingsHelp: SettingsBoxHelp(Kind().helpTopic); return true;
    default: break;
  }
  if (g_work.kind != kFittingDeviceWires) return false;
  if (id == kSymbolCheck) {
    g_work.symbolOn = g_work.symbolOn ? 0 : 1;
    SymbolControlsShow(dialog);
    Repaint(dialog);
    return true;
  }
  for (int s = 0; s < 2; ++s) {
    if (id != kSymbolSamples[s] && id != kSymbolButtons[s]) continue;
    if (!g_work.symbolOn) {
      MessageBeep(0);
      return true;
    }
    if (SettingsAttribEdit(g_work.loan, dialog, kSettingsSymbolAttrib,
                           reinterpret_cast<uint8_t*>(&g_work.symbols[s]))) {
      InvalidateRect(GetDlgItem(dialog, kSymbolSamples[s]), nullptr, TRUE);
      Repaint(dialog);
    }
    return true;
  }
  return false;
}

template <typename T>
bool Store(int32_t offset, const T& value) {
  if (std::memcmp(SettingsRecordBytes() + offset, &value, sizeof value) == 0) return false;
  std::memcpy(SettingsRecordBytes() + offset, &value, sizeof value);
  SettingsRecordMark(CurrentProjectSettings());
  return true;
}

INT_PTR Open(HWND owner, int kind) {
  g_work.kind = kind;
  const FittingWireBoxKind& k = Kind();
  for (int i = 0; i < 3; ++i) g_work.values[i] = SettingsRecordGet<double>(k.offsets[i]);
  if (kind == kFittingDeviceWires) {
    g_work.values[3] = SettingsRecordGet<double>(kWireSymbolPositionOffset);
    g_work.symbolOn = SettingsRecordGet<int32_t>(kWireSymbolFlagOffset);
    for (int s = 0; s < 2; ++s) g_work.symbols[s] = SettingsRecordGet<SymbolAttrib>(kWireSymbolAttribOffsets[s]);
  }
  // Opened without the graphics box, the box loads its pictures itself.
  const bool ownPictures = !FittingWirePicturesLoaded();
  if (ownPictures) FittingWirePicturesLoad(owner);
  SettingsAttribLoanBegin(g_work.loan);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), k.templateName, owner, FittingWireDlgProc, 0);
  SettingsAttribLoanEnd(g_work.loan);
  if (ownPictures) FittingWirePicturesFree();
  if (result == 0) return 0;
  for (int i = 0; i < 3; ++i) Store(k.offsets[i], g_work.values[i]);
  if (kind == kFittingDeviceWires) {
    Store(kWireSymbolPositionOffset, g_work.values[3]);
    Store(kWireSymbolFlagOffset, g_work.symbolOn);
    for (int s = 0; s < 2; ++s) {
      const SymbolAttrib stored = SettingsRecordGet<SymbolAttrib>(kWireSymbolAttribOffsets[s]);
      if (IsDiffrentSymbolAttrib(&stored, &g_work.symbols[s])) Store(kWireSymbolAttribOffsets[s], g_work.symbols[s]);
    }
  }
  return result;
}

}  // namespace

void FittingWirePicturesLoad(HWND window) {
  FittingWirePicturesFree();
  for (int i = 0; i < 11; ++i) {
    g_pictures[i] = LoadBitmapA(ModuleResourceInstance(), kPictureNames[i]);
    if (g_pictures[i] && i >= kButtonPictures) SetBmpBackColor(window, g_pictures[i]);
  }
}

void FittingWirePicturesFree() {
  for (HBITMAP& picture : g_pictures) {
    if (picture) DeleteObject(picture);
    picture = nullptr;
  }
}

bool FittingWirePicturesLoaded() {
  for (HBITMAP picture : g_pictures)
    if (picture) return true;
  return false;
}

HBITMAP FittingWirePicture(const char* name) {
  for (int i = 0; i < 11; ++i)
    if (std::strcmp(kPictureNames[i], name) == 0) return g_pictures[i];
  return nullptr;
}

void FittingWireDefaults(ProjectSettingsRecord& record) {
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&record);
  for (const FittingWireBoxKind& k : kFittingWireKinds)
    for (int i = 0; i < 3; ++i) std::memcpy(bytes + k.offsets[i], &k.defaults[i], sizeof(double));
  const int32_t off = 0;
  const double position = 32.5;
  const SymbolAttrib symbols[2] = {{0, 14, 0, 1, 0, 3.5, 3.5}, {0, 15, 0, 2, 0, 3.5, 3.5}};
  std::memcpy(bytes + kWireSymbolFlagOffset, &off, sizeof off);
  std::memcpy(bytes + kWireSymbolPositionOffset, &position, sizeof position);
  for (int s = 0; s < 2; ++s) std::memcpy(bytes + kWireSymbolAttribOffsets[s], &symbols[s], sizeof symbols[s]);
}

int32_t FittingWireSliderPosition(int kind, double value, int32_t range) {
  double p = 2 * value;
  if (kind != kFittingBusWires) p = range - p;
  if (p >= range) return range;
  if (p <= 0) return 0;
  return static_cast<int32_t>(p + 0.45);
}

double FittingWireSliderValue(int kind, int32_t position, int32_t range) {
  int32_t p = kind != kFittingBusWires ? range - position : position;
  return std::clamp(p, 0, range) * 0.5;
}

INT_PTR DeviceWireSettings(HWND owner) { return Open(owner, kFittingDeviceWires); }
INT_PTR TerminalWireSettings(HWND owner) { return Open(owner, kFittingTerminalWires); }
INT_PTR BusWireFittingSettings(HWND owner) { return Open(owner, kFittingBusWires); }

INT_PTR CALLBACK FittingWireDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_HELP: SettingsBoxHelp(Kind().helpTopic); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (LOWORD(wParam) == TB_ENDTRACK || LOWORD(wParam) == TB_THUMBTRACK)
        SliderMoved(dialog, reinterpret_cast<HWND>(lParam));
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      const int id = static_cast<int>(item->CtlID);
      if (id == kPreview) PreviewPaint(dialog);
      for (int s = 0; s < 2; ++s)
        if (id == kSymbolSamples[s] && g_work.symbolOn) DlgItemSymbolSample(dialog, id, g_work.symbols[s], 0);
      for (const Distance& d : kDistances) {
        if (id == d.up) CheckIncrementButton(item, 1, dialog);
        if (id == d.down) CheckIncrementButton(item, 2, dialog);
      }
      return TRUE;
    }
    default: {
      // The tooltip timer and the spin timer both come as WM_TIMER: each takes its own.
      INT_PTR result = FALSE, spin = FALSE;
      if (g_work.kind == kFittingDeviceWires) SettingsTipMessage(g_work.tips, dialog, message, wParam, lParam, result);
      if (SettingsSpinMessage(dialog, message, wParam, spin)) result = result || spin;
      return result;
    }
  }
}

}  // namespace settings
