// The connection name of a page connector and its dialog.
#include "raster/connections/connect_names.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "block_dialogs.h"
#include "cp1250.h"
#include "command_sequencer.h"
#include "raster/connections/link_jump.h"
#include "raster/connections/page_connector.h"
#include "raster/connections/position_trackbars.h"
#include "drawing_scale.h"
#include "drawing_settings_record.h"
#include "frame/combo_history.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "layer_dialogs.h"
#include "highlight.h"
#include "logical_page.h"
#include "logical_page_draw.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "undo.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_user.h"
#include "window_redraw.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_point_labels.h"
#include "work_area.h"

namespace {

constexpr size_t kPageTemplateAt = 6086;
constexpr int kCommand = 16006;
constexpr int kPrompt = 408;
constexpr int kStepFlags = 11;
// The connection names layer is named by string 4651: 191 names the terminal names layer.
constexpr int kLayerNameText = 4651;
constexpr char kHistoryFile[] = "PageConnectName.Ini";
constexpr int kNameMax = 63;
// The name stands at most this far from the connector cell's point in x and y.
constexpr double kNameOffsetRange = 4.75;

// Controls of "ConnectNameBox".
constexpr int kNameCombo = 1656;
constexpr int kFirstAlignment = 2051, kLastAlignment = 2059;
constexpr int kHistoryWrite = 2071, kHistoryAdd = 2072;
constexpr int kHelpButton = 2082, kHelpTopic = 225;
constexpr int kTextAttributes = 302;
constexpr int kPreviewControl = 1616;
constexpr int kTemplateStore = 2073, kTemplateLoad = 2074;
constexpr int kChooseLayer = 32015, kLayerName = 32017, kCurrentLayer = 32018, kNamesLayer = 32019;
constexpr int kLayerMode = 32020;

// A connector of the neighbourhood shown in the preview.
struct NearConnector {
  int column = 0, row = 0;
  char first[kPointLabelChars + 1] = "";
  char second[kPointLabelChars + 1] = "";
  char name[65] = "";
  double nameDx = 0, nameDy = 0;
  TextAttrib nameAttrib{};
};

struct NameState {
  char name[kNameMax + 1] = "";
  double dx = 0, dy = 0;
  TextAttrib attrib{};
  int layer = 0;
  int kind = kPageNameKind;
  int column = 0, row = 0, rotation = 0, targetField = 0;
  int templateMode = 1;
  int savedTemplateMode = 1;
  bool modeRead = false;
  std::vector<NearConnector> near;
  bool painting = false;
  bool withName = true;
  ToolTipList tips{};
  PositionTrackbars bars;
  bool beside = false;
  POINT after{}, before{};
};
NameState& Names() {
  static NameState state;
  return state;
}

DrawingSettings* Drawing() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}

const char* LayerNameText() {
  static char text[32] = "";
  if (!text[0] && LoadStringA(ModuleResourceInstance(), kLayerNameText, text, sizeof text) <= 0)
    std::snprintf(text, sizeof text, "%s", "Lap,-mezőkapcsolat nevek..."_cp.c_str());
  return text;
}

const char* HistorySection(int kind) { return kind == kFieldNameKind ? "FieldConnectNames" : "PageConnectNames"; }

void LayerShow(HWND dialog) {
  const DrawingSettings* drawing = Drawing();
  const NameState& state = Names();
  char name[LAYER_NAME_SIZE + 1] = "";
  if (drawing && state.layer >= 1 && state.layer <= LAYER_COUNT)
    std::memcpy(name, drawing->Layers.Names[state.layer - 1], LAYER_NAME_SIZE);
  char text[64];
  std::snprintf(text, sizeof text, "%i: %s", state.layer, name);
  SetDlgItemTextA(dialog, kLayerName, text);
  ConnectNameLayerComboFill(dialog, state.layer);
}

void AlignmentShow(HWND dialog) {
  const int alignment = Names().attrib.alignment;
  for (int id = kFirstAlignment; id <= kLastAlignment; ++id)
    CheckDlgButton(dialog, id, id - kFirstAlignment == alignment ? BST_CHECKED : BST_UNCHECKED);
}

// The kind's template turned by the connector's rotation.
void TemplateLoad() {
  NameState& state = Names();
  const ConnectNameTemplate value = ConnectNameTemplateRead(state.kind);
  state.attrib = value.attrib;
  state.dx = value.dx;
  state.dy = value.dy;
  state.layer = value.layer;
  TextAlignmentTurn(state.rotation, &state.dx, &state.dy, &state.attrib);
  NameLayerEnsure(&state.layer);
}

void TemplateStore() {
  NameState& state = Names();
  ConnectNameTemplate value{};
  double dx = state.dx, dy = state.dy;
  TextAttrib attrib = state.attrib;
  TextAlignmentTurn(-state.rotation, &dx, &dy, &attrib);
  value.attrib = attrib;
  value.dx = dx;
  value.dy = dy;
  value.layer = static_cast<int16_t>(state.layer);
  ConnectNameTemplateWrite(state.kind, value);
}

void HistoryShow(HWND dialog) {
  SendDlgItemMessageA(dialog, kNameCombo, CB_RESETCONTENT, 0, 0);
  ComboHistoryLoad(dialog, kNameCombo, HistorySection(Names().kind), kHistoryFile);
  SetDlgItemTextA(dialog, kNameCombo, Names().name);
}

void TemplateModeRead() {
  NameState& state = Names();
  if (state.modeRead) return;
  state.modeRead = true;
  SettingIntRead("ConnectNameSablon", "SablonMod", &state.templateMode, &state.savedTemplateMode, 0, 1);
}

int32_t ConnectNamePick() {
  int column = 0, row = 0;
  if (RasterPickRead(&column, &row) != 1) {
    EnabledToolBarAll();
    return 0;
  }
  if (IsPageConnectorCell(column, row)) {
    // The connector stands out while its name is edited.
    SetHighLight();
    set_draw_maszk(1);
    LogicalCellRedraw(3, column, row);
    SetDrawLight();
    ConnectNameEdit(ModuleMainWindow(), column, row, true);
    LogicalCellRedraw(3, column, row);
    WindowRedraw();
  } else {
    MessageBeep(0);
  }
  ConnectNameStart();
  return 0;
}

}  // namespace

ConnectNameTemplate ConnectNameTemplateRead(int kind) {
  ConnectNameTemplate value{};
  const auto* bytes = reinterpret_cast<const uint8_t*>(&CurrentProjectSettings());
  std::memcpy(&value, bytes + kPageTemplateAt + (kind == kFieldNameKind ? sizeof value : 0), sizeof value);
  return value;
}

void ConnectNameTemplateWrite(int kind, const ConnectNameTemplate& value) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  auto* bytes = reinterpret_cast<uint8_t*>(&settings);
  std::memcpy(bytes + kPageTemplateAt + (kind == kFieldNameKind ? sizeof value : 0), &value, sizeof value);
  settings.changed = 1;
}

void TextAlignmentTurn(int turn, double* dx, double* dy, TextAttrib* attrib) {
  static const int kQuarter[9] = {8, 1, 6, 5, 4, 3, 2, 7, 0};
  static const int kHalf[9] = {2, 1, 0, 5, 4, 3, 8, 7, 6};
  const double x = *dx, y = *dy;
  const int a = attrib->alignment;
  const bool known = a >= 0 && a <= 8;
  switch (turn) {
    case 0: break;
    case 1:
      if (known) attrib->alignment = kQuarter[a];
      *dx = -y;
      *dy = x;
      break;
    case -1:
      if (known) attrib->alignment = kQuarter[a];
      *dx = y;
      *dy = -x;
      break;
    case 2:
    case -2:
      if (known) attrib->alignment = kHalf[a];
      *dy = -y;
      break;
    case 3:
      *dx = y;
      *dy = -x;
      break;
    case -3:
      *dx = -y;
      *dy = x;
      break;
    default: break;
  }
  attrib->angle = (turn == 0 || turn == 2) ? 90.0 : 0.0;
}

void ConnectNameTextPlace(int column, int row, const char* name, int layer, double dx, double dy,
                          const TextAttrib& attrib) {
  const int32_t removed = DeleteNearestTextAtRaster(column, row, 1, 1);
  if (!name || !name[0]) return;
  if (removed == 0) CommandTypeChange();
  double x = 0, y = 0;
  GridCellToPoint(column, row, &x, &y);
  const int32_t current = GetWriteLayer();
  SetWriteLayer(layer >= 1 && layer <= LAYER_COUNT ? layer : current);
  SetWriteGrafikType(kPointText);
  TextRecordWrite(&attrib, x + dx, y + dy, attrib.angle, kNameMax, name);
  SetWriteGrafikType(0);
  SetWriteLayer(current);
}

int FindConnectNameLayer(int* layer) {
  const DrawingSettings* drawing = Drawing();
  if (!drawing) return 0;
  const char* wanted = LayerNameText();
  for (int i = 1; i <= LAYER_COUNT; ++i) {
    char name[LAYER_NAME_SIZE + 1] = "";
    std::memcpy(name, drawing->Layers.Names[i - 1], LAYER_NAME_SIZE);
    if (std::strcmp(name, wanted) == 0) {
      *layer = i;
      return 1;
    }
  }
  return 0;
}

void ConnectNameLayerCreate(int* layer) {
  if (FindConnectNameLayer(layer)) return;
  DrawingSettings* drawing = Drawing();
  if (drawing) {
    for (int i = 1; i <= LAYER_COUNT; ++i) {
      if (drawing->Layers.Names[i - 1][0] != '\0') continue;
      std::snprintf(drawing->Layers.Names[i - 1], LAYER_NAME_SIZE, "%s", LayerNameText());
      drawing->Layers.States[i - 1] = 1;
      drawing->Modified = 1;
      *layer = i;
      return;
    }
  }
  MessageBeep(0);
}

void NameLayerEnsure(int* layer) {
  const DrawingSettings* drawing = Drawing();
  const bool named = drawing && *layer >= 1 && *layer <= LAYER_COUNT && drawing->Layers.Names[*layer - 1][0] != '\0';
  if (named) return;
  int found = 0;
  if (FindConnectNameLayer(&found))
    *layer = found;
  else
    *layer = drawing ? drawing->ActiveLayer : 1;
}

void ConnectNameLayerComboFill(HWND dialog, int layer) {
  HWND combo = GetDlgItem(dialog, kLayerMode);
  if (!combo) return;
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  // The two display modes are the base system's own texts (12 bytes each).
  char modes[3][12] = {" --- ", "", ""};
  const ApplDllVezMu* host = ModuleHost();
  const int ids[2] = {78, 119};
  const char* fallbacks[2] = {"Látható"_cp, "Háttér"_cp};
  for (int i = 0; i < 2; ++i)
    if (!host || LoadStringA(host->BaseResourceInstance, static_cast<UINT>(ids[i]), modes[i + 1], sizeof modes[i + 1]) <= 0)
      std::snprintf(modes[i + 1], sizeof modes[i + 1], "%s", fallbacks[i]);
  for (const char* mode : modes) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(mode));
  int names = 0;
  const bool isNames = FindConnectNameLayer(&names) && names == layer;
  const DrawingSettings* drawing = Drawing();
  const int mode = drawing && layer >= 1 && layer <= LAYER_COUNT ? drawing->Layers.States[layer - 1] : 0;
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(mode >= 0 && mode <= 2 ? mode : 0), 0);
  EnableWindow(combo, isNames ? TRUE : FALSE);
}

void ConnectNameLayerComboRead(HWND dialog, int layer) {
  int names = 0;
  DrawingSettings* drawing = Drawing();
  if (!drawing || !FindConnectNameLayer(&names) || names != layer) return;
  const LRESULT mode = SendDlgItemMessageA(dialog, kLayerMode, CB_GETCURSEL, 0, 0);
  if (mode >= 0 && mode <= 2) drawing->Layers.States[layer - 1] = static_cast<int16_t>(mode);
}

namespace {
// The trackbars give the offset from -4.75 to +4.75 in 16 steps.
void TrackbarsShow() {
  const NameState& state = Names();
  PositionTrackbarsSet(state.bars, state.dx, state.dy, kNameOffsetRange);
}

bool TrackbarMoved(HWND dialog, HWND bar, int code) {
  NameState& state = Names();
  if (code != TB_THUMBTRACK && code != TB_ENDTRACK) return false;
  if (!bar || (bar != state.bars.horizontal && bar != state.bars.vertical)) return false;
  const int32_t position = static_cast<int32_t>(SendMessageA(bar, TBM_GETPOS, 0, 0));
  double& value = bar == state.bars.horizontal ? state.dx : state.dy;
  const double moved = bar == state.bars.horizontal ? PositionTrackbarDx(position, kNameOffsetRange)
                                                    : PositionTrackbarDy(position, kNameOffsetRange);
  if (moved == value) return true;
  value = moved;
  if (HWND preview = GetDlgItem(dialog, kPreviewControl)) InvalidateRect(preview, nullptr, TRUE);
  return true;
}

void TipsSet(HWND dialog) {
  ToolTipList& tips = Names().tips;
  const int pairs[8][2] = {{kHistoryAdd, 15002},    {kHistoryWrite, 15001}, {kTextAttributes, 4645},
                           {kTemplateLoad, 4647},   {kTemplateStore, 4646}, {kNamesLayer, 4648},
                           {kCurrentLayer, 4650},   {kChooseLayer, 4652}};
  for (const auto& pair : pairs) SetToolTipWindow(&tips, dialog, pair[0], pair[1], 0);
}
}  // namespace

INT_PTR CALLBACK ConnectNamesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  NameState& state = Names();
  switch (message) {
    case WM_INITDIALOG: {
      if (state.beside) DialogBesideConnector(dialog, state.after, state.before);
      TemplateModeRead();
      const int field = FieldUnit().currentField;
      const bool otherField = state.targetField != 0 && state.targetField != field;
      state.kind = (otherField || (state.targetField == 0 && state.templateMode == 0)) ? kFieldNameKind : kPageNameKind;
      CheckRadioButton(dialog, kPageNameKind, kFieldNameKind, state.kind);
      SendDlgItemMessageA(dialog, kNameCombo, CB_LIMITTEXT, kNameMax, 0);
      TemplateLoad();
      // An existing name brings its own wording, offset, layer and attribute.
      char name[65] = "";
      double dx = 0, dy = 0;
      int32_t layer = 0;
      TextAttrib attrib{};
      if (FindNearestTextAtRaster(state.column, state.row, name, &dx, &dy, &layer, &attrib, 0, 0, 3) != 0) {
        std::snprintf(state.name, sizeof state.name, "%s", name);
        state.dx = dx;
        state.dy = dy;
        state.layer = layer;
        state.attrib = attrib;
      } else {
        state.name[0] = '\0';
      }
      NameLayerEnsure(&state.layer);
      ConnectNamesCollect(state.column, state.row);
      HistoryShow(dialog);
      AlignmentShow(dialog);
      LayerShow(dialog);
      TipsSet(dialog);
      PositionTrackbarsCreate(dialog, kPreviewControl, kPreviewControl, &state.bars);
      TrackbarsShow();
      return TRUE;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      return TrackbarMoved(dialog, reinterpret_cast<HWND>(lParam), LOWORD(wParam)) ? TRUE : FALSE;
    case WM_SETCURSOR:
      CallToolTipWindow(&state.tips, dialog, wParam, lParam);
      return FALSE;
    case WM_TIMER:
      if (wParam != TOOLTIP_TIMER) return FALSE;
      CallTimerToolTipWindow(&state.tips, dialog);
      return TRUE;
    case WM_MOUSEACTIVATE:
      CloseToolTipWindow(&state.tips, dialog);
      return FALSE;
    case WM_DESTROY:
      DestroyToolTipWindow(&state.tips, dialog);
      return FALSE;
    case WM_HELP:
      LogicalHelpShow(dialog, kHelpTopic);
      return TRUE;
    case WM_DRAWITEM:
      ConnectNamePreviewPaint(dialog, static_cast<int>(wParam), 1);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == kNameCombo && (HIWORD(wParam) == CBN_EDITCHANGE || HIWORD(wParam) == CBN_SELCHANGE))
        GetDlgItemTextA(dialog, kNameCombo, state.name, sizeof state.name);
      if (id != IDOK && id != IDCANCEL)
        if (HWND preview = GetDlgItem(dialog, kPreviewControl)) InvalidateRect(preview, nullptr, TRUE);
      if (id >= kFirstAlignment && id <= kLastAlignment) {
        state.attrib.alignment = id - kFirstAlignment;
        AlignmentShow(dialog);
        return TRUE;
      }
      switch (id) {
        case kTextAttributes: {
          TextAttrib kept{};
          GetTextAttrib(&kept);
          PutTextAttrib(&state.attrib);
          if (SetTextAttrib(dialog)) GetTextAttrib(&state.attrib);
          PutTextAttrib(&kept);
          AlignmentShow(dialog);
          return TRUE;
        }
        case kTemplateStore:
          TemplateStore();
          return TRUE;
        case kTemplateLoad:
          TemplateLoad();
          AlignmentShow(dialog);
          LayerShow(dialog);
          TrackbarsShow();
          return TRUE;
        case kHistoryWrite:
        case kHistoryAdd: {
          int changed = 0;
          GetDlgItemTextA(dialog, kNameCombo, state.name, sizeof state.name);
          if (id == kHistoryAdd)
            ComboHistoryAddText(dialog, kNameCombo, HistorySection(state.kind), kHistoryFile, kNameMax + 1, &changed);
          else
            ComboHistoryWrite(dialog, kNameCombo, HistorySection(state.kind), kHistoryFile, kNameMax + 1, &changed);
          HistoryShow(dialog);
          return TRUE;
        }
        case kHelpButton:
          LogicalHelpShow(dialog, kHelpTopic);
          return TRUE;
        case kCurrentLayer:
          if (const DrawingSettings* drawing = Drawing()) state.layer = drawing->ActiveLayer;
          LayerShow(dialog);
          return TRUE;
        case kNamesLayer:
          ConnectNameLayerCreate(&state.layer);
          LayerShow(dialog);
          return TRUE;
        case kChooseLayer: {
          SetDrawingMod(7);
          int32_t chosen = state.layer;
          if (ChooseLayer(dialog, kChooseLayer, &chosen) == 1 && chosen >= 1 && chosen <= LAYER_COUNT)
            state.layer = chosen;
          LayerShow(dialog);
          return TRUE;
        }
        case kPageNameKind:
        case kFieldNameKind:
          GetDlgItemTextA(dialog, kNameCombo, state.name, sizeof state.name);
          state.kind = id;
          if (state.targetField == 0) state.templateMode = id == kPageNameKind ? 1 : 0;
          TemplateLoad();
          HistoryShow(dialog);
          AlignmentShow(dialog);
          LayerShow(dialog);
          TrackbarsShow();
          return TRUE;
        case IDOK:
          GetDlgItemTextA(dialog, kNameCombo, state.name, sizeof state.name);
          ConnectNameLayerComboRead(dialog, state.layer);
          ConnectNameTextPlace(state.column, state.row, state.name, state.layer, state.dx, state.dy, state.attrib);
          if (state.templateMode != state.savedTemplateMode) {
            SettingIntWrite("ConnectNameSablon", "SablonMod", state.savedTemplateMode, state.templateMode);
            state.savedTemplateMode = state.templateMode;
          }
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

namespace {

constexpr double kHalfCell = 4.75;
constexpr int32_t kGreyInk = 7;

void PreviewLine(int32_t colour, int32_t type, double x1, double y1, double x2, double y2) {
  const LineAttrib attrib{type, colour, 0};
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&attrib, 2, points);
  record_write(REC_POLYLINE);
}

void PreviewText(const TextAttrib& attrib, double x, double y, const char* text) {
  if (!text || !text[0]) return;
  const double position[2] = {x, y};
  SetText(&attrib, static_cast<int32_t>(strnlen(text, 127)), position, text);
  record_write(REC_TEXT);
}

TextAttrib PreviewAttrib(int32_t colour) {
  TextAttrib attrib{};
  attrib.color = colour;
  attrib.width = 1.5;
  attrib.height = 2.5;
  return attrib;
}

}  // namespace

void ConnectNamesCollect(int column, int row) {
  NameState& state = Names();
  state.near.clear();
  for (int dr = -4; dr <= 3; ++dr) {
    for (int dc = -5; dc <= 4; ++dc) {
      const int c = column + dc, r = row + dr;
      if ((dc == 0 && dr == 0) || !LogicalCellInside(c, r) || !IsPageConnectorCell(c, r)) continue;
      if (state.near.size() >= 6) return;
      NearConnector near;
      near.column = c;
      near.row = r;
      if (static_cast<uint32_t>(LogicalWord(2, c, r)) & kConnectorLabelsBit)
        RasterPointLabels(c, r, near.first, near.second, 0, 0, 0, 0, 3);
      int32_t layer = 0;
      FindNearestTextAtRaster(c, r, near.name, &near.nameDx, &near.nameDy, &layer, &near.nameAttrib, 0, 0, 3);
      state.near.push_back(near);
    }
  }
}

int ConnectNamesCollected() { return static_cast<int>(Names().near.size()); }

void PageConnectorDrawAt(int column, int row, double x, double y) {
  const PageConnectTarget target = PageConnectTargetOf(column, row);
  const uint32_t link = static_cast<uint32_t>(LogicalWord(2, column, row));
  char text[32] = "";
  if (link & kConnectorLeaveBit)
    std::snprintf(text, sizeof text, "(%i.)", target.field);
  else if (target.page > 0)
    std::snprintf(text, sizeof text, "%i/%i", target.page, target.column / 5 + 1);
  PreviewLine(1, 0, x - 2, y - 2, x + 2, y - 2);
  PreviewLine(1, 0, x + 2, y - 2, x, y + 2);
  PreviewLine(1, 0, x, y + 2, x - 2, y - 2);
  PreviewText(PreviewAttrib(1), x + 2.5, y - 1, text);
}

void PreviewCrossDraw() {
  PreviewLine(kGreyInk, 3, -22.5, 0, 22.5, 0);
  PreviewLine(kGreyInk, 3, 0, -22.5, 0, 22.5);
  PreviewLine(kGreyInk, 2, -kHalfCell, -kHalfCell, kHalfCell, -kHalfCell);
  PreviewLine(kGreyInk, 2, kHalfCell, -kHalfCell, kHalfCell, kHalfCell);
  PreviewLine(kGreyInk, 2, kHalfCell, kHalfCell, -kHalfCell, kHalfCell);
  PreviewLine(kGreyInk, 2, -kHalfCell, kHalfCell, -kHalfCell, -kHalfCell);
}

void ConnectNamePreviewCells(int column, int row) {
  // The links of the cells around the connector, one 5-unit line per link bit.
  for (int dr = -4; dr <= 3; ++dr) {
    for (int dc = -5; dc <= 4; ++dc) {
      const int c = column + dc, r = row + dr;
      if (!LogicalCellInside(c, r)) continue;
      const uint32_t link = static_cast<uint32_t>(LogicalWord(2, c, r));
      const double x = 5.0 * dc, y = -5.0 * dr;
      if (link & 1u) PreviewLine(1, 0, x, y, x, y - 5);
      if (link & 2u) PreviewLine(1, 0, x, y, x + 5, y);
      if (link & 4u) PreviewLine(1, 0, x, y, x + 5, y - 5);
      if (link & 8u) PreviewLine(1, 0, x, y, x + 5, y + 5);
    }
  }
  for (const NearConnector& near : Names().near) {
    const double x = 5.0 * (near.column - column), y = -5.0 * (near.row - row);
    PageConnectorDrawAt(near.column, near.row, x, y);
    PreviewText(PreviewAttrib(kGreyInk), x - 6, y + 1, near.first);
    PreviewText(PreviewAttrib(kGreyInk), x + 6, y + 1, near.second);
    TextAttrib nameAttrib = near.nameAttrib;
    nameAttrib.color = kGreyInk;
    PreviewText(nameAttrib, x + near.nameDx, y + near.nameDy, near.name);
  }
  PageConnectorDrawAt(column, row, 0, 0);
}

void ConnectNamePreviewDraw() {
  const NameState& state = Names();
  PreviewCrossDraw();
  PreviewLine(kGreyInk, 2, state.dx, state.dy, -20.5, state.dy);
  PreviewLine(kGreyInk, 2, state.dx, state.dy, state.dx, 20.5);
  ConnectNamePreviewCells(state.column, state.row);
  if (!state.withName) return;
  TextAttrib attrib = state.attrib;
  if (attrib.width <= 0.1 || attrib.height <= 0.1) attrib = PreviewAttrib(1);
  PreviewText(attrib, state.dx, state.dy, state.name);
}

void ConnectNamePreviewPaint(HWND dialog, int controlId, int withName) {
  NameState& state = Names();
  if (controlId != kPreviewControl || state.painting) return;
  state.painting = true;
  state.withName = withName != 0;
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  ConnectNamePreviewDraw();
  BlokkExamplePaint(dialog, controlId, 1);
  DrawingDataAdress(1);
  state.painting = false;
}

void ConnectNameStart() {
  RasterPickStart(kCommand, ConnectNamePick, nullptr, kPrompt, kStepFlags, 0);
}

int ConnectNameEdit(HWND owner, int column, int row, bool beside) {
  NameState& state = Names();
  state.beside = beside;
  if (beside) ConnectorDialogAnchors(column, row, &state.after, &state.before);
  PickedConnectorRead(column, row);
  const PickedConnector& picked = CurrentPickedConnector();
  state.column = column;
  state.row = row;
  state.rotation = picked.rotation;
  state.targetField = picked.targetField;
  return static_cast<int>(
      DialogBoxParamA(ModuleResourceInstance(), "ConnectNameBox", owner, ConnectNamesDlgProc, 0));
}
