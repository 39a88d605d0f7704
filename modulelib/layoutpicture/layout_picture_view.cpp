// The layout picture view "DuvezidoesWiewBox": the picture in the paste buffer drawn in
// the preview together with its symbol record, where it comes from, its sizes and the
// device's nominal data. The graphic base's view is borrowed while the dialog runs.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "drawing_settings_record.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "host_base_state.h"
#include "layoutpicture/layout_picture.h"
#include "layout_picture_load.h"
#include "qualified_db.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "symbols/symbol_drawing.h"
#include "user_transform.h"
#include "view.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace layoutpicture {

namespace {

enum : int {
  kRadioType = 32101, kRadioSymbol = 32102, kRadioNominal = 32103, kRadioOwn = 32104, kNominalList = 32109,
  kTypeName = 32210, kSymbolName = 32211, kNameFirst = 32212, kSignFirst = 32312, kValueFirst = 32412,
  kOwnName = 32215, kSourceText = 1668, kPreview = 1670, kWidth = 20120, kHeight = 20121, kDepth = 20122
};

constexpr char kDataFolder[] = "TarvoWin32\\Data\\";
constexpr char kLayoutBase[] = "Duvezido";
constexpr char kLayoutIdentification[] = "PlaceSymbolData for TarvoCAD VOLMARK V8.4";
constexpr int32_t kDatabaseStateSize = 955;

ApplDllVezMu* Host() {
  LayoutPictureState& s = LayoutPicture();
  return s.host ? s.host : ModuleHost();
}

HINSTANCE Resources() {
  LayoutPictureState& s = LayoutPicture();
  return s.resources ? s.resources : ModuleResourceInstance();
}

std::string DataFolder() { return std::string(ModuleInstallRoot()) + kDataFolder; }

bool OwnCode(int16_t code) { return code >= kLayoutPictureOwnFirst && code <= kLayoutPictureOwnLast; }

void Show(HWND dialog, int id, bool on) {
  if (HWND control = GetDlgItem(dialog, id)) ShowWindow(control, on ? SW_SHOW : SW_HIDE);
}

void Enable(HWND dialog, int id, bool on) {
  if (HWND control = GetDlgItem(dialog, id)) EnableWindow(control, on ? TRUE : FALSE);
}

HostVoidHook g_keptHook = nullptr;

void LayoutSymbolPreviewHook() { LayoutSymbolDrawCallback(); }

void PreviewHookSet(bool on) {
  if (ApplDllVezMu* host = Host()) host->PreviewPrePaintHook = on ? LayoutSymbolPreviewHook : g_keptHook;
}

int32_t SymbolLoadFrom(int32_t unit, int32_t number, RecordBufferDesc* buffer) {
  LayoutPictureState& s = LayoutPicture();
  if (number < 1) {
    s.record = PlaceSymbolRecord{};
    std::snprintf(s.symbolName, sizeof s.symbolName, "%s", kNothing);
    return 0;
  }
  const int32_t loaded = LayoutDrawingLoad(unit, 1, number, 1, buffer);
  LayoutRecordRead(unit, 1, number, 2);
  std::memset(s.symbolName, 0, sizeof s.symbolName);
  DataBaseNameRead(unit, 1, number, s.symbolName, kLayoutSymbolNameSize);
  s.symbolName[kLayoutSymbolNameSize] = 0;
  return loaded;
}

// A layout symbol of the type (1..2048) or of the nominal data (5001..7048): from the
// qualified layout database when one is open, else from unit 6; its name into
// `nameControl`.
void AssignedSymbolLoad(HWND dialog, int32_t number, int nameControl, const char* format) {
  LayoutPictureState& s = LayoutPicture();
  RecordBufferDesc* paste = GetPasteDataAdress();
  bool hook = true;
  if (QualifiedUnitUsable(s.qualifiedUnit)) {
    SymbolLoadFrom(s.qualifiedUnit, number, paste);
  } else if (s.source == kLayoutSourceQualified) {
    s.record = PlaceSymbolRecord{};
    std::snprintf(s.symbolName, sizeof s.symbolName, "%s", "Nincs elnevezve...");
    hook = false;
  } else {
    LayoutSymbolLoad(number, paste);
  }
  SetDlgItemTextA(dialog, nameControl, s.symbolName);
  Show(dialog, nameControl, true);
  Enable(dialog, nameControl, true);
  char text[160];
  std::snprintf(text, sizeof text, format, s.symbolName, number);
  SetDlgItemTextA(dialog, kSourceText, text);
  PreviewHookSet(hook);
}

void PictureLoad(HWND dialog) {
  LayoutPictureState& s = LayoutPicture();
  const LayoutPictureDevice& d = s.device;
  RecordBufferDesc* paste = GetPasteDataAdress();
  const int16_t code = s.code;
  if (code == kLayoutPictureNominal || code == kLayoutPictureType) {
    const bool nominal = code == kLayoutPictureNominal;
    const int32_t level = nominal ? 4 : 3, element = nominal ? d.nominalElement : d.typeElement;
    LayoutDrawingLoad(d.unit, level, element, nominal ? 8 : 10, paste);
    LayoutRecordRead(d.unit, level, element, nominal ? 7 : 9);
    SetDlgItemTextA(dialog, kSourceText,
                    nominal ? "Az elrendezési kép a névleges adathoz szerkesztett kép"_cp.c_str()
                            : "Az elrendezési kép a készülék típushoz szerkesztett kép"_cp.c_str());
    PreviewHookSet(true);
  } else if (OwnCode(code)) {
    AssignedSymbolLoad(dialog, code - kLayoutPictureType, kOwnName, "Névleges adathoz rendelt szimbólum: %s [%i]"_cp.c_str());
  } else if (code >= 1 && code <= kLayoutPictureSymbolLast) {
    AssignedSymbolLoad(dialog, code, kSymbolName, "Típushoz rendelt elrendezési szimbólum: %s [%i]"_cp.c_str());
  } else {
    SetDlgItemTextA(dialog, kSourceText, "Nincs elrendezési kép megadva!"_cp.c_str());
    s.record = PlaceSymbolRecord{};
    grafik_layers_clear();
  }
}

// The preview's window: the record's extent, or a 5 x 5 square about the origin for a
// record without one (the view window then stays as it is).
void PreviewWindowSet() {
  ApplDllVezMu* host = Host();
  if (!HostBaseState(host)) return;
  BaseState* base = HostBaseState(host);
  float e[4];  // x from, x to, y from, y to
  std::memcpy(e, LayoutPicture().record.extent, sizeof e);
  if (e[0] == e[1] || e[2] == e[3]) {
    const double square[4] = {-2.5, -2.5, 2.5, 2.5};
    std::memcpy(base->PasteFrame, square, sizeof square);
  } else {
    const double extent[4] = {e[0], e[2], e[1], e[3]};
    std::memcpy(base->PasteFrame, extent, sizeof extent);
    std::memcpy(base->ViewRect, extent, sizeof extent);
  }
  ViewSet();
}

void SizeShow(HWND dialog, int id, float value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f[mm]", static_cast<double>(value));
  SetDlgItemTextA(dialog, id, text);
}

}  // namespace

// The symbol record drawn under the paste buffer's drawing, in the look the layout
// symbol database's settings give, with the device's name as the symbol's name.
int32_t LayoutSymbolDrawCallback() {
  const LayoutPictureState& s = LayoutPicture();
  std::vector<uint8_t> state(kDatabaseStateSize);
  LoadDataBaseState(DataFolder().c_str(), state.data());
  PlaceSymbolLook look;
  std::memcpy(&look.fill, state.data() + 167, sizeof look.fill);
  std::memcpy(&look.fixing, state.data() + 183, sizeof look.fixing);
  std::memcpy(&look.label, state.data() + 219, sizeof look.label);
  std::memcpy(&look.outline, state.data() + 271, sizeof look.outline);
  std::snprintf(look.labelText, sizeof look.labelText, "%s", s.deviceName);
  return PlaceSymbolRecordDraw(s.record, look);
}

LayoutPictureState& LayoutPicture() {
  static LayoutPictureState state;
  return state;
}

void LayoutPictureBind(ApplDllVezMu* host, HINSTANCE resources) {
  LayoutPicture().host = host;
  LayoutPicture().resources = resources;
}

void LayoutPictureSourceSet(int32_t source, const char* manufacturerName) {
  LayoutPictureState& s = LayoutPicture();
  s.source = source;
  std::memset(s.manufacturerName, 0, sizeof s.manufacturerName);
  if (source == kLayoutSourceQualified && manufacturerName)
    std::snprintf(s.manufacturerName, sizeof s.manufacturerName, "%.24s", manufacturerName);
}

void LayoutPictureDeviceSet(const LayoutPictureDevice& device) { LayoutPicture().device = device; }

void LayoutRecordRead(int32_t unit, int32_t level, int32_t element, int32_t segment) {
  PlaceSymbolRecord& record = LayoutPicture().record;
  if (PlaceSymbolRecordRead(unit, level, element, segment, &record) < 0) record = PlaceSymbolRecord{};
}

int32_t LayoutDrawingLoad(int32_t unit, int32_t level, int32_t element, int32_t segment, RecordBufferDesc* buffer) {
  if (!buffer) return 0;
  std::vector<uint8_t> drawing(kLayoutDrawingMost);
  int read = 0;
  if (element < 1 || DataBaseSegmensRead(unit, level, element, segment, drawing.data(), kLayoutDrawingMost, &read) != 0 ||
      read <= 0 || SymbolDrawingIntoBuffer(buffer, drawing.data(), read) <= 0) {
    grafik_layers_clear();
    return 0;
  }
  rewind_record();
  return 1;
}

int32_t LayoutSymbolLoad(int32_t number, RecordBufferDesc* buffer) {
  return SymbolLoadFrom(kLayoutSymbolUnit, number, buffer);
}

void LayoutPictureDlgInit(HWND dialog) {
  LayoutPictureState& s = LayoutPicture();
  const LayoutPictureDevice& d = s.device;
  const int16_t code = s.code;
  char title[160] = {};
  GetWindowTextA(dialog, title, 100);
  std::strncat(title, " ", sizeof title - std::strlen(title) - 1);
  std::strncat(title, d.typeText, sizeof title - std::strlen(title) - 1);
  SetWindowTextA(dialog, title);
  SetDlgItemTextA(dialog, kTypeName, d.typeText);
  Enable(dialog, kTypeName, code == kLayoutPictureType);

  const bool nominal = d.nominalElement > 0;
  const bool nominalCode = code == kLayoutPictureNominal || OwnCode(code);
  for (int i = 0; i < 3; ++i) {
    const char* name = CatalogueRecords().attributes[i];
    const bool shown = nominal && std::strcmp(name, "?") != 0 && name[0] != 0;
    if (nominal) {
      SetDlgItemTextA(dialog, kNameFirst + i, name);
      SetDlgItemTextA(dialog, kValueFirst + i, d.values[i]);
    }
    for (int row : {kNameFirst, kSignFirst, kValueFirst}) {
      Show(dialog, row + i, shown);
      Enable(dialog, row + i, nominal && nominalCode);
    }
  }
  if (!nominal)
    for (int id : {kRadioNominal, kRadioOwn, kNominalList}) Enable(dialog, id, false);

  int checked = 0;
  if (code == kLayoutPictureType) checked = kRadioType;
  if (code >= 1 && code <= kLayoutPictureSymbolLast) checked = kRadioSymbol;
  if (nominal && code == kLayoutPictureNominal) checked = kRadioNominal;
  if (nominal && OwnCode(code)) checked = kRadioOwn;
  for (int id = kRadioType; id <= kRadioOwn; ++id) CheckDlgButton(dialog, id, id == checked ? BST_CHECKED : BST_UNCHECKED);
  Show(dialog, kSymbolName, false);
  Show(dialog, kOwnName, false);

  PictureLoad(dialog);
  PreviewWindowSet();
  SizeShow(dialog, kWidth, s.record.sizeX);
  SizeShow(dialog, kHeight, s.record.sizeY);
  SizeShow(dialog, kDepth, s.record.sizeZ);
}

INT_PTR CALLBACK LayoutPictureDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      LayoutPictureDlgInit(dialog);
      return TRUE;
    case WM_DRAWITEM:
      if (wParam != kPreview) return FALSE;
      ExamplePaint(dialog, kPreview, 0);
      return TRUE;
    case WM_HELP:
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case kNominalList:
          DialogBoxParamA(Resources(), "NominalDataWiewBox", dialog, NominalDataListDlgProc, 0);
          return TRUE;
      }
      return FALSE;
  }
  (void)lParam;
  return FALSE;
}

void ShowLayoutPicture(HWND dialog, int16_t code, const char* deviceName, int32_t open) {
  LayoutPictureState& s = LayoutPicture();
  ApplDllVezMu* host = Host();
  if (!HostBaseState(host) || !host->DrawingSettingsRecord) return;
  BaseState* base = HostBaseState(host);
  DrawingDataAdress(0);
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
  double window[4], factors[2];
  std::memcpy(window, base->ViewRect, sizeof window);
  std::memcpy(factors, base->PasteFactors, sizeof factors);
  const double square[4] = {-2.5, -2.5, 2.5, 2.5};
  std::memcpy(base->ViewRect, square, sizeof square);
  const double scale = host->DrawingSettingsRecord->DrawingScale;
  host->DrawingSettingsRecord->DrawingScale = 0.1;
  auto restore = [&]() {
    host->DrawingSettingsRecord->DrawingScale = scale;
    std::memcpy(base->ViewRect, window, sizeof window);
    const RECT& work = host->WorkAreaRect;
    const int32_t rect[4] = {work.left, work.top, work.right, work.bottom};
    std::memcpy(base->WindowRect, rect, sizeof rect);
    std::memcpy(base->PasteFactors, factors, sizeof factors);
    DrawingDataAdress(1);
    ViewSet();
  };

  s.code = code;
  s.qualifiedUnit = -1;
  const bool qualified = s.source == kLayoutSourceQualified;
  bool opened = false;
  if (qualified) {
    const int32_t unit = OpenQualifiedDataBase_Manufacturer(dialog, kLayoutSymbolKind, s.manufacturerName, 1);
    if (QualifiedUnitUsable(unit)) s.qualifiedUnit = unit;
  } else if (open) {
    if (MsfDataBaseOpen(kLayoutSymbolUnit, DataFolder().c_str(), kLayoutSymbolFileKind, kLayoutBase,
                        kLayoutIdentification, 0) < 0) {
      restore();
      return;
    }
    opened = true;
  }

  std::snprintf(s.deviceName, sizeof s.deviceName, "%s", deviceName ? deviceName : "");
  g_keptHook = host->PreviewPrePaintHook;
  if (code > 0) PreviewHookSet(true);
  DialogBoxParamA(Resources(), "DuvezidoesWiewBox", dialog, LayoutPictureDlgProc, 0);
  host->PreviewPrePaintHook = g_keptHook;
  g_keptHook = nullptr;
  if (opened) DataBaseUnitCloseQuiet(kLayoutSymbolUnit);
  restore();
}

}  // namespace layoutpicture
