// The plan sign direction dialog and the terminal sample.
#include "terminals/terminal_sign_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "block_dialogs.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "raster/base/module_run.h"
#include "record_api.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "terminals/terminal_modify.h"
#include "terminals/terminal_modify_dialog.h"

namespace {

constexpr int kSample = 1616;
constexpr int kVertical = 32101, kHorizontal = 32102, kFirstPosition = 32103, kLastPosition = 32106;
constexpr size_t kSettingsTextAttrib = 867;

struct SignDialog {
  bool noGuides = false;
  int32_t direction = 0, mode = 0;  // as the dialog found them
};
SignDialog& Sign() {
  static SignDialog sign;
  return sign;
}

TextAttrib SettingsTextAttrib() {
  TextAttrib attrib{};
  std::memcpy(&attrib, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + kSettingsTextAttrib,
              sizeof attrib);
  if (!(attrib.height > 0.1) || !(attrib.width > 0.1)) {
    attrib.height = 1.8;
    attrib.width = 1.8;
  }
  return attrib;
}

std::string StripSign(const TerminalEditState& s) {
  const PlaceStore& places = Places();
  const int strip = s.stripIndex.edited;
  const int place = places.currentPlace;
  if (place < 1 || place > static_cast<int>(places.records.size()) || strip < 0 || strip >= kPlaceRails) return "-X";
  const char* name = places.records[place - 1].stripName[strip];
  return "-" + std::string(name, strnlen(name, sizeof places.records[0].stripName[0]));
}

void Line(const LineAttrib& attrib, double x1, double y1, double x2, double y2) {
  WorkPolylineAddPoint(&attrib, x1, y1);
  WorkPolylineAddPoint(nullptr, x2, y2);
  WorkPolylineWrite(0, 0);
}

void SampleDraw(HWND dialog) {
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  TerminalSamplePaint();
  BlokkExamplePaint(dialog, kSample, 1);
  DrawingDataAdress(1);
}

}  // namespace

void TerminalSignOffset(int32_t direction, int32_t mode, double* dx, double* dy) {
  const bool horizontal = direction == 2;
  switch (mode) {
    case 1: *dx = horizontal ? -4.5 : 0; *dy = horizontal ? 0 : 4.5; break;
    case 2: *dx = 2.5; *dy = horizontal ? 0 : 1.5; break;
    case 3: *dx = horizontal ? 4.5 : 0; *dy = horizontal ? 0 : -4.5; break;
    default: *dx = 0; *dy = horizontal ? 2.5 : 0; break;
  }
}

void TerminalSamplePaint() {
  const TerminalEditState& s = CurrentTerminalEdit();
  const LineAttrib frame{2, 7, 0}, axes{3, 7, 0}, guides{2, 3, 0}, terminal{0, 1, 0};
  if (!Sign().noGuides) {
    WorkPolylineAddPoint(&frame, 2, 2);
    WorkPolylineAddPoint(nullptr, -2, 2);
    WorkPolylineAddPoint(nullptr, -2, -2);
    WorkPolylineAddPoint(nullptr, 2, -2);
    WorkPolylineAddPoint(nullptr, 2, 2);
    WorkPolylineWrite(0, 0);
    Line(axes, 0, -18, 0, 21);
    Line(axes, -18, 0, 21, 0);
    Line(guides, s.nameDx, -18, s.nameDx, s.nameDy);
    Line(guides, 21, s.nameDy, s.nameDx, s.nameDy);
  }
  ArcRecordWrite(&terminal, 0, 0, 1.0);
  if (s.partner) {
    const double px = s.partnerColumn > s.column ? 5 : s.partnerColumn < s.column ? -5 : 0;
    const double py = s.partnerRow > s.row ? -5 : s.partnerRow < s.row ? 5 : 0;
    ArcRecordWrite(&terminal, px, py, 1.0);
  }
  TextAttrib attrib = SettingsTextAttrib();
  char number[16];
  std::snprintf(number, sizeof number, "%i", s.shownNumber);
  attrib.alignment = 0;
  TextRecordWrite(&attrib, 1.2, -2.2, 0, 0, number);
  if (s.planSign.edited) {
    double dx = 0, dy = 0;
    TerminalSignOffset(s.signOrientation.edited, s.signPosition.edited, &dx, &dy);
    TextAttrib sign = attrib;
    sign.alignment = 4;
    TextRecordWrite(&sign, dx, dy, s.signOrientation.edited == 2 ? 0 : 90, 0, StripSign(s).c_str());
  }
  if (s.name.edited.text[0]) TextRecordWrite(&attrib, s.nameDx, s.nameDy, 0, 0, s.name.edited.text);
}

INT_PTR CALLBACK TerminalSignDirDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  TerminalEditState& s = CurrentTerminalEdit();
  SignDialog& sign = Sign();
  switch (message) {
    case WM_INITDIALOG:
      sign.noGuides = true;
      sign.direction = s.signOrientation.edited;
      sign.mode = s.signPosition.edited;
      SignPositionRadiosShow(dialog);
      return TRUE;
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlID != kSample) return FALSE;
      SampleDraw(dialog);
      return TRUE;
    }
    case WM_HELP:
      CircuitHelpShow();
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == kVertical || id == kHorizontal) {
        s.signOrientation.edited = id == kVertical ? 0 : 2;
      } else if (id >= kFirstPosition && id <= kLastPosition) {
        s.signPosition.edited = id - kFirstPosition;
      } else if (id == IDOK) {
        sign.noGuides = false;
        EndDialog(dialog, IDOK);
        return TRUE;
      } else if (id == IDCANCEL) {
        s.signOrientation.edited = sign.direction;
        s.signPosition.edited = sign.mode;
        sign.noGuides = false;
        EndDialog(dialog, 0);
        return TRUE;
      } else {
        return FALSE;
      }
      SignPositionRadiosShow(dialog);
      InvalidateRect(GetDlgItem(dialog, kSample), nullptr, TRUE);
      SampleDraw(dialog);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

int32_t TerminalSignDirDialog(HWND owner) {
  return DialogBoxParamA(ModuleResourceInstance(), "TerminalSignDirBox", owner, TerminalSignDirDlgProc, 0) == IDOK
             ? 1
             : 0;
}
