// The edit state of the single-line element dialogs and what they share over it: the
// template controls and buttons, the example of control 1616, the placement texts, the
// type button and the offset trackbars.
#include "singleline/element_edit_state.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "cp1250.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "line_draw.h"
#include "markers.h"
#include "moduleentry/preview_view.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/apparatus.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "symbols/symbol_position_box.h"
#include "singleline/table_drawing.h"
#include "text_draw.h"
#include "user_transform.h"
#include "view.h"
#include "volmarkmain.h"
#include "win32_gdi_shell.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace singleline {

namespace {

int g_examplePainting = 0;
char g_exampleLabel[48] = "";

void Enable(HWND dialog, int control, bool on) {
  if (HWND item = GetDlgItem(dialog, control)) EnableWindow(item, on ? TRUE : FALSE);
}

int TrackPosition(double value) {
  const double p = std::trunc(value);
  return p < 0 ? 0 : (p > 30 ? 30 : static_cast<int>(p));
}

// A point of the example turned by the symbol's angle when the example shows it so.
void Turned(double angle, double& x, double& y) {
  if (angle == 0) return;
  const double r = angle * M_PI / 180.0, c = std::cos(r), s = std::sin(r);
  const double tx = x * c - y * s, ty = x * s + y * c;
  x = tx;
  y = ty;
}

double ExampleAngle() {
  const SingleLineElementEdit& e = SingleLineElement();
  return e.exampleRotate ? e.workingAngle - ElementViewRotation() : 0.0;
}

void ExampleLine(double angle, const LineAttrib& attrib, double x1, double y1, double x2, double y2) {
  Turned(angle, x1, y1);
  Turned(angle, x2, y2);
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&attrib, 2, points);
  LineDraw(0);
}

// The module's default label of new symbols, from the project settings.
TextAttrib DefaultLabelText() { return CurrentProjectSettings().singleLineText; }

}  // namespace

double ElementViewRotation() {
  const BaseState* s = ModuleBaseState();
  return s && s->OrthoOn && s->OrthoViewTurned ? +s->OrthoAngle : 0.0;
}

double ElementAngleIn360(double angle) {
  while (angle < 0) angle += 360;
  while (angle > 360) angle -= 360;
  // A negated 0 is shown as 0, never as "-0.0".
  return angle + 0.0;
}

SingleLineElementEdit& SingleLineElement() {
  static SingleLineElementEdit edit;
  return edit;
}

SingleLineElementModule& SingleLineTexts() {
  static SingleLineElementModule texts = [] {
    SingleLineElementModule t{};
    std::snprintf(t.coverPage, sizeof t.coverPage, "%s", " -Fedőlap- ...."_cp.c_str());
    std::snprintf(t.singleLinePage, sizeof t.singleLinePage, "%s", " -Egyvonalas- ...."_cp.c_str());
    std::snprintf(t.pageWord, sizeof t.pageWord, "%s", "lap..");
    return t;
  }();
  return texts;
}

void SingleLineElementTextsLoad() {
  SingleLineElementModule& t = SingleLineTexts();
  // A text the electrical resources do not have keeps its default.
  const auto take = [](int32_t id, char* into, int32_t size) {
    char loaded[32] = "";
    ElSysString(id, loaded, sizeof loaded);
    if (loaded[0]) std::snprintf(into, static_cast<size_t>(size), "%s", loaded);
  };
  take(204, t.coverPage, sizeof t.coverPage);
  take(205, t.singleLinePage, sizeof t.singleLinePage);
  take(101, t.pageWord, sizeof t.pageWord);
}

void SingleLineElementHelp(HWND dialog, int32_t topic) {
  HtmlHelpA(dialog, SingleLineTexts().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

LabelSettings CurrentLabelSettings() {
  const SingleLineElementEdit& e = SingleLineElement();
  return LabelSettingsOf(e.offsetX, e.offsetY, e.text);
}

void SyncLabelTemplateSelection(HWND dialog) {
  LabelTemplateState& t = LabelTemplates();
  SingleLineElementEdit& e = SingleLineElement();
  LabelTemplateSetClamp(t.stored);
  if (t.stored.count > 0) {
    t.working = t.stored;
    t.stored.current = LabelTemplateFind(t.working, CurrentLabelSettings());
  }
  const int32_t current = t.stored.current;
  Enable(dialog, kTemplateApply, t.stored.count > 0);
  Enable(dialog, kTemplateStore, current < 0);
  const char letter[2] = {current < 0 ? '-' : static_cast<char>('A' + current), 0};
  SetDlgItemTextA(dialog, kTemplateLetter, letter);
  e.templateLink = static_cast<uint8_t>(current + 1);
  CheckDlgButton(dialog, kTemplateNone, current < 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kTemplateLinked, current >= 0 ? BST_CHECKED : BST_UNCHECKED);
  Enable(dialog, kTemplateLinked, current >= 0);
}

void LabelTemplateLinkCommand(HWND, int control) {
  SingleLineElementEdit& e = SingleLineElement();
  const LabelTemplateState& t = LabelTemplates();
  if (control == kTemplateNone) e.templateLink = 0;
  if (control == kTemplateLinked) {
    const int32_t same = LabelTemplateFind(t.stored, CurrentLabelSettings());
    if (same >= 0) e.templateLink = static_cast<uint8_t>(same + 1);
  }
}

void LabelTemplateButtonIconsSet(HWND dialog) {
  // The icons are the module's; a module without them takes the host's.
  const ApplDllVezMu* host = ModuleHost();
  const HINSTANCE sources[2] = {ModuleResourceInstance(), host ? host->BaseResourceInstance : nullptr};
  for (const auto& [control, name] : {std::pair{kTemplateStore, "LoadSablonIco"}, {kTemplateApply, "SaveSablonIco"}})
    for (HINSTANCE from : sources)
      if (HICON icon = from ? LoadIconA(from, name) : nullptr) {
        SendDlgItemMessageA(dialog, control, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
        break;
      }
}

const char* ElementUnitText() {
  SingleLineElementEdit& e = SingleLineElement();
  const std::string unit = TableUnitText();
  if (!unit.empty()) std::snprintf(e.unitText, sizeof e.unitText, "%s", unit.c_str());
  return e.unitText;
}

void LabelOffsetsShow(HWND dialog) {
  const SingleLineElementEdit& e = SingleLineElement();
  char text[48];
  const char* unit = ElementUnitText();
  std::snprintf(text, sizeof text, "%.2f%s", e.offsetX, unit);
  SetDlgItemTextA(dialog, kLabelOffsetXEdit, text);
  std::snprintf(text, sizeof text, "%.2f%s", e.offsetY, unit);
  SetDlgItemTextA(dialog, kLabelOffsetYEdit, text);
}

void TextOffsetTrackbarsSet() {
  const SingleLineElementEdit& e = SingleLineElement();
  if (e.trackX) SendMessageA(e.trackX, TBM_SETPOS, TRUE, TrackPosition(e.offsetX + 15));
  if (e.trackY) SendMessageA(e.trackY, TBM_SETPOS, TRUE, TrackPosition(15 - e.offsetY));
}

bool& SingleLineTemplateDialogOpen() {
  static bool open = false;
  return open;
}

void SymbolExampleLabelSet(const char* text) {
  std::snprintf(g_exampleLabel, sizeof g_exampleLabel, "%s", text ? text : "");
}

void DeviceExampleLabelSet() {
  const DeviceEditState& d = DeviceEdit();
  char label[48];
  std::snprintf(label, sizeof label, "%c%.16s", d.devicePrefix ? d.devicePrefix : '-', d.deviceName);
  SymbolExampleLabelSet(label);
}

void SymbolExampleDraw() {
  SingleLineElementEdit& e = SingleLineElement();
  const double angle = ExampleAngle();
  const LineAttrib axes{3, 7, 0}, guides{2, 3, 0};
  ExampleLine(angle, axes, 0, -18, 0, 21);
  ExampleLine(angle, axes, -18, 0, 21, 0);
  ExampleLine(angle, guides, e.offsetX, -18, e.offsetX, e.offsetY);
  ExampleLine(angle, guides, 21, e.offsetY, e.offsetX, e.offsetY);
  if (e.symbol <= 0) return;
  if (+e.text.height <= 0.1 || +e.text.width <= 0.1) e.text = DefaultLabelText();
  SymbolExampleTextDraw(angle, e.offsetX, e.offsetY, e.text, g_exampleLabel);
  if (void (*extras)(double) = SingleLineTexts().exampleExtras) extras(angle);
}

void SymbolExampleTextDraw(double angle, double x, double y, const TextAttrib& attrib, const char* text) {
  const int length = text ? static_cast<int>(strnlen(text, 127)) : 0;
  if (length < 1) return;
  double at[2] = {x, y};
  Turned(angle, at[0], at[1]);
  TextAttrib turned = attrib;
  turned.angle = turned.angle + angle;
  SetText(&turned, length, at, text);
  TextDraw(0);
}

void PaintSymbolExample(HWND dialog, int control) {
  if (control != kElementExample || g_examplePainting > 0) return;
  ApplDllVezMu* host = ModuleHost();
  BaseState* state = ModuleBaseState();
  if (!host || !state) return;
  ++g_examplePainting;
  auto kept = std::make_unique<BaseState>(*state);
  const HostVoidHook keptHook = host->PreviewPrePaintHook;
  DrawingDataAdress(0);
  host->PreviewPrePaintHook = SymbolExampleDraw;
  const double origin = 0.0, angle = ExampleAngle();
  SetTranszform(0, &origin, &origin, &angle);
  const double window[4] = {-15, -15, 15, 15};
  std::memcpy(state->PasteFrame, window, sizeof window);
  ExamplePaint(dialog, control, 0);
  host->PreviewPrePaintHook = keptHook;
  *state = *kept;
  ViewSet();
  DrawingDataAdress(1);
  --g_examplePainting;
}

void ElementPlacementTextShow(HWND dialog, double angle) {
  const ApparatusRecord& r = Apparatus().record;
  if (r.singleLinePage <= 0) {
    SetDlgItemTextA(dialog, kPlacementPageText, "Nincs elhelyezve!...");
    SetDlgItemTextA(dialog, kPlacementPointText, "-");
    Enable(dialog, kShowOnPageButton, false);
    return;
  }
  const SingleLineElementModule& texts = SingleLineTexts();
  char text[160];
  std::snprintf(text, sizeof text, "%.23s :%i.%.7s ", r.singleLinePageKind == 1 ? texts.coverPage : texts.singleLinePage,
                +r.singleLinePage, texts.pageWord);
  SetDlgItemTextA(dialog, kPlacementPageText, text);
  std::snprintf(text, sizeof text, "X= %.1f, Y= %.1f mm Fi=%.1f %s", +r.singleLineX, +r.singleLineY,
                ElementAngleIn360(-angle), AngleUnitText());
  SetDlgItemTextA(dialog, kPlacementPointText, text);
  Enable(dialog, kShowOnPageButton, r.singleLinePageKind == CurrentFieldState().pageKind);
}

void DeviceTypeButtonShow(HWND dialog, int enable) {
  const bool typed = Apparatus().record.typeNumber > 0;
  SetDlgItemTextA(dialog, kTypelessButton, typed ? "Típus nélkül"_cp.c_str() : "Típus nélkül >>>"_cp.c_str());
  Enable(dialog, kTypelessButton, enable && !DeviceHasPlacedSymbols() && !DeviceHasExtraEntries());
}

void PaintLabelTemplatePreview(HDC dc, COLORREF background, const RECT& rect, const LabelSettings& settings) {
  ApplDllVezMu* host = ModuleHost();
  BaseState* state = ModuleBaseState();
  if (!host || !state) return;
  SingleLineElementEdit& e = SingleLineElement();
  PreviewViewKept kept;
  if (!PreviewViewSetup(dc, background, rect, -16, -16, 16, 16, &kept, 0)) return;
  const double origin = 0.0;
  SetTranszform(0, &origin, &origin, &origin);
  const double keptX = e.offsetX, keptY = e.offsetY;
  const TextAttrib keptText = e.text;
  e.offsetX = settings.offsetX;
  e.offsetY = settings.offsetY;
  e.text = settings.text;
  DrawingDataAdress(0);
  SymbolExampleDraw();
  e.offsetX = keptX;
  e.offsetY = keptY;
  e.text = keptText;
  aktual_layer_redraw(1);
  DrawingDataAdress(1);
  // The origin marked where it falls inside the row.
  const int32_t window[4] = {rect.left, rect.top, rect.right, rect.bottom};
  double view[4];
  std::memcpy(view, state->ViewRect, sizeof view);
  if (view[0] <= 0 && view[2] >= 0 && view[1] <= 0 && view[3] >= 0 && view[2] > view[0] && view[3] > view[1]) {
    const int x = window[0] + static_cast<int>((0 - view[0]) / (view[2] - view[0]) * (window[2] - window[0]));
    const int y = window[3] - static_cast<int>((0 - view[1]) / (view[3] - view[1]) * (window[3] - window[1]));
    DrawScreenPointMarker(dc, x, y, 0);
  }
  PreviewViewRestore(kept);
}

bool PreviewViewSetup(HDC dc, COLORREF colour, const RECT& rect, double x1, double y1, double x2, double y2,
                      PreviewViewKept* saved, double scale) {
  const double world[4] = {x1, y1, x2, y2};
  if (!PreviewViewSet(dc, colour, rect, world, scale, saved)) return false;
  BaseState* state = ModuleBaseState();
  if (scale > 0 && state) {
    // With a scale the view is the user window as it stands, not fitted.
    std::memcpy(state->ViewRect, world, sizeof world);
    ViewSet();
  }
  return true;
}

}  // namespace singleline
