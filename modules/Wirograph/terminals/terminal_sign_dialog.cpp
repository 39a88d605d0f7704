// The plan sign direction dialog and the terminal sample.
#include "terminals/terminal_sign_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "raster/base/module_run.h"
#include "record_api.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "logical/logical_output.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "terminals/terminal_cells.h"
#include "terminals/terminal_links.h"
#include "terminals/terminal_modify.h"
#include "terminals/terminal_modify_dialog.h"

using namespace modulekit;

namespace {

constexpr int kSample = 1616;
constexpr int kVertical = 32101, kHorizontal = 32102, kFirstPosition = 32103, kLastPosition = 32106;
constexpr size_t kSettingsTextAttrib = 867;
constexpr int kSignHelp = 102;
constexpr int32_t kSampleLinesEach = 4;

struct SignDialog {
  bool noGuides = false;
  int32_t direction = 0, mode = 0;  // as the dialog found them
};
// The collected lines: leaders and links of the cell, then of the partner.
struct SampleLines {
  bool collected = false;
  int32_t count[4] = {};
  logical::CollectedPolyline lines[4][kSampleLinesEach];
};
SampleLines& Lines() {
  static SampleLines lines;
  return lines;
}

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
  TerminalSampleWindowSet();
  BlokkExamplePaint(dialog, kSample, 1);
  DrawingDataAdress(1);
}

}  // namespace

void TerminalSampleWindowSet() {
  if (!ModuleBaseState()) return;
  const double window[4] = {-13.0, -13.0, 13.0, 13.0};
  std::memcpy(ModuleBaseState()->PasteFrame, window, sizeof window);
}

void TerminalSignOffset(int32_t direction, int32_t mode, double* dx, double* dy) {
  const bool horizontal = direction == 2;
  switch (mode) {
    case 1: *dx = horizontal ? -4.5 : 0; *dy = horizontal ? 0 : 4.5; break;
    case 2: *dx = 2.5; *dy = horizontal ? 0 : 1.5; break;
    case 3: *dx = horizontal ? 4.5 : 0; *dy = horizontal ? 0 : -4.5; break;
    default: *dx = 0; *dy = horizontal ? 2.5 : 0; break;
  }
}

namespace {

// The number as the page shows it: its own label, else the number counted from the
// strip's start, "?" for a terminal not yet numbered.
std::string SampleNumberText(const TerminalEditState& s) {
  if (s.label.edited.text[0]) return std::string(s.label.edited.text, strnlen(s.label.edited.text, 4));
  if (s.number.edited <= 0) return "?";
  return std::to_string(s.shownNumber);
}

void SampleTexts(const TerminalEditState& s, double x, double y, bool continues) {
  const int32_t placement = s.signPosition.edited;
  const bool turned = s.signOrientation.edited == 2;
  logical::LogicalTerminalTextDraw(1, x, y, placement, turned, continues, false, SampleNumberText(s).c_str());
  if (s.planSign.edited) logical::LogicalTerminalTextDraw(1, x, y, placement, turned, continues, true, StripSign(s).c_str());
}

}  // namespace

void TerminalSampleGuides(bool shown) { Sign().noGuides = !shown; }

void TerminalSampleLinesCollect() {
  SampleLines& l = Lines();
  if (l.collected) return;
  const TerminalEditState& s = CurrentTerminalEdit();
  logical::TerminalLeaderLinesCollect(s.column, s.row, s.column, s.row, kSampleLinesEach, &l.count[0], l.lines[0]);
  TerminalLinkLinesCollect(s.column, s.row, s.column, s.row, kSampleLinesEach, &l.count[1], l.lines[1]);
  l.count[2] = l.count[3] = 0;
  if (s.partner) {
    logical::TerminalLeaderLinesCollect(s.partnerColumn, s.partnerRow, s.column, s.row, kSampleLinesEach, &l.count[2],
                               l.lines[2]);
    TerminalLinkLinesCollect(s.partnerColumn, s.partnerRow, s.column, s.row, kSampleLinesEach, &l.count[3],
                             l.lines[3]);
  }
  l.collected = true;
}

void TerminalSampleLinesForget() { Lines().collected = false; }

void TerminalSamplePaint() {
  const TerminalEditState& s = CurrentTerminalEdit();
  const LineAttrib frame{2, 7, 0}, axes{3, 7, 0}, guides{2, 3, 0};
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
  // The terminal is drawn by the page's own drawing, into the sample's records.
  const logical::LogicalOutputOps kept = logical::LogicalOutput();
  logical::LogicalOutputRecordsInstall();
  DrawTerminalStubs(s.column, s.row, 0, 0);
  if (const SampleLines& l = Lines(); l.collected)
    for (int list = 0; list < 4; ++list)
      for (int32_t i = 0; i < l.count[list] && i < kSampleLinesEach; ++i) {
        const logical::CollectedPolyline& line = l.lines[list][i];
        if (line.count >= 2 && line.count <= MAX_WORK_POINTS) logical::LogicalEmitPolyline(1, line.attrib, line.points, line.count);
      }
  const int32_t type = s.typeCode.edited;
  const int32_t symbol = type >= 2 ? std::max(2, logical::TerminalTypeSymbol(type - 2)) : std::max(0, type);
  logical::LogicalPointMarkDraw(1, symbol, 0, 0);
  const bool continues = logical::LogicalCellWireContinues(0, s.column, s.row) == 2;
  if (type >= 2) SampleTexts(s, 0, 0, continues);
  if (s.partner) {
    const double px = s.partnerColumn > s.column ? 5 : s.partnerColumn < s.column ? -5 : 0;
    const double py = s.partnerRow > s.row ? -5 : s.partnerRow < s.row ? 5 : 0;
    const bool turned = s.partnerColumn == s.column;
    // The type's end mark stands at the first cell of the pair.
    const bool partnerFirst = s.partnerReversed.edited != s.firstCell;
    if (type >= 2)
      logical::LogicalTerminalEndMarkDraw(1, type, partnerFirst ? px : 0, partnerFirst ? py : 0, turned,
                                 s.partnerReversed.edited, true);
    logical::LogicalPointMarkDraw(1, symbol, px, py);
    DrawTerminalStubs(s.partnerColumn, s.partnerRow, px, py);
  }
  logical::LogicalOutput() = kept;
  // The name as the page will show it: in its own attribute while that has a size.
  const TextAttrib name =
      s.nameAttrib.height > 0.1 && s.nameAttrib.width > 0.1 ? s.nameAttrib : SettingsTextAttrib();
  if (s.name.edited.text[0]) TextRecordWrite(&name, s.nameDx, s.nameDy, name.angle, 0, s.name.edited.text);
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
      raster::CircuitHelpTopicShow(kSignHelp);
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
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "TerminalSignDirBox", owner, TerminalSignDirDlgProc, 0);
  TerminalSampleGuides(true);
  return result == IDOK ? 1 : 0;
}
