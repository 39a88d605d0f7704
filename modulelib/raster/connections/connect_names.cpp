// The connection name of a page connector and its dialog.
#include "raster/connections/connect_names.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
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
#include "logical/logical_output.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "moduleentry/dialog_tips.h"
#include "raster/raster_command_ids.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "undo.h"
#include "user_transform.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_user.h"
#include "win32_gdi.h"
#include "window_redraw.h"
#include "logical/wire_lines.h"
#include "raster/wires/raster_point_input.h"
#include "raster/wires/raster_point_labels.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace raster {

namespace {

constexpr size_t kPageTemplateAt = 6086;
constexpr int kCommand = IDM_RASTER_CONNECT_NAME;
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
constexpr int kPicker = 2050, kFirstAlignment = 2051, kLastAlignment = 2059;
constexpr int kHistoryWrite = 2071, kHistoryAdd = 2072;
constexpr int kHelpTopic = 225;
constexpr int kTextAttributes = 302;
constexpr int kPreviewControl = 1616;
constexpr int kTemplateStore = 2073, kTemplateLoad = 2074;
constexpr int kChooseLayer = 32015, kLayerName = 32017, kCurrentLayer = 32018, kNamesLayer = 32019;
constexpr int kLayerMode = 32020;
// Tool tip texts of the electrical library's string table; the others are the module's.
constexpr int32_t kElectricalTexts = 1;
constexpr int32_t kEndAddress = 1001;

// A connector shown in the preview: its cell and point there, its labels, its name
// and the leader lines ending at it, their points in the preview's units.
struct PreviewConnector {
  int column = 0, row = 0;
  double x = 0, y = 0;
  PointLabelText labels[2];
  char name[kNameMax + 1] = "";
  double nameDx = 0, nameDy = 0;
  TextAttrib nameAttrib{};
  std::vector<logical::CollectedPolyline> lines;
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
  std::vector<PreviewConnector> near;
  PreviewConnector self;
  bool painting = false;
  ToolTipList tips{};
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

void AlignmentShow(HWND dialog) { DrawPositionPicker(dialog, Names().attrib.alignment); }

void PreviewRepaint(HWND dialog) {
  if (HWND preview = GetDlgItem(dialog, kPreviewControl)) InvalidateRect(preview, nullptr, TRUE);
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

// The working values turned back to a connector of rotation 0, stored, turned forward.
void TemplateStore() {
  NameState& state = Names();
  TextAlignmentTurn(-state.rotation, &state.dx, &state.dy, &state.attrib);
  ConnectNameTemplate value{};
  value.attrib = state.attrib;
  value.dx = state.dx;
  value.dy = state.dy;
  value.layer = static_cast<int16_t>(state.layer);
  ConnectNameTemplateWrite(state.kind, value);
  TextAlignmentTurn(state.rotation, &state.dx, &state.dy, &state.attrib);
}

void HistoryShow(HWND dialog) {
  SendDlgItemMessageA(dialog, kNameCombo, CB_RESETCONTENT, 0, 0);
  ComboHistoryLoad(dialog, kNameCombo, HistorySection(Names().kind), kHistoryFile);
  SetDlgItemTextA(dialog, kNameCombo, Names().name);
}

void TemplateModeRead() {
  NameState& state = Names();
  SettingIntRead("ConnectNameSablon", "SablonMod", &state.templateMode, &state.savedTemplateMode, 0, 1);
}

// The connector, its labels and its name drawn on the screen and the virtual display,
// highlighted or normally.
void PickedConnectorShow(int column, int row, bool highlighted, bool withName) {
  if (highlighted) SetHighLight();
  set_draw_maszk(1);
  logical::LogicalCellRedraw(3, column, row);
  if (highlighted) SetDrawLight();
  RasterPointLabels(column, row, nullptr, nullptr, 0, 0, highlighted ? 0 : 1, highlighted ? 1 : 0, 3);
  if (withName) FindNearestTextAtRaster(column, row, nullptr, nullptr, nullptr, nullptr, nullptr, 1, highlighted, 3);
}

int32_t ConnectNamePick() {
  int column = 0, row = 0;
  if (RasterPickRead(&column, &row) != 1) {
    EnabledToolBarAll();
    return 0;
  }
  if (IsPageConnectorCell(column, row)) {
    // The connector stands out while its name is edited.
    PickedConnectorShow(column, row, true, true);
    const int confirmed = ConnectNameEdit(ModuleMainWindow(), column, row, true);
    // After OK the new name is drawn already; after Cancel the old one again normally.
    PickedConnectorShow(column, row, false, confirmed == 0);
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
  const DrawingSettings* drawing = Drawing();
  const int32_t current = drawing ? drawing->ActiveLayer : GetWriteLayer();
  const double position[2] = {x + dx, y + dy};
  SetText(&attrib, static_cast<int32_t>(strnlen(name, kNameMax)), position, name);
  SetWriteGrafikType(kPointText);
  SetWriteLayer(layer >= 1 && layer <= LAYER_COUNT ? layer : current);
  DrawingDataAdress(1);
  // The new record goes to the end of the drawing, where it is drawn from.
  const int32_t address = get_record_adress(kEndAddress);
  if (record_write(REC_TEXT) > 0) {
    set_draw_maszk(1);
    DrawRecordOnTargets(3, address);
  }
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
  // The three display modes are the base system's own texts (12 bytes each).
  char modes[3][12] = {};
  const ApplDllVezMu* host = ModuleHost();
  const int ids[3] = {77, 78, 119};
  const char* fallbacks[3] = {" --- ", "Látható"_cp, "Háttér"_cp};
  for (int i = 0; i < 3; ++i)
    if (!host || LoadStringA(host->BaseResourceInstance, static_cast<UINT>(ids[i]), modes[i], sizeof modes[i]) <= 0)
      std::snprintf(modes[i], sizeof modes[i], "%s", fallbacks[i]);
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
  PositionTrackbarsSet(DialogPositionTrackbars(), state.dx, state.dy, kNameOffsetRange);
}

bool TrackbarMoved(HWND dialog, HWND bar, int code) {
  NameState& state = Names();
  const PositionTrackbars& bars = DialogPositionTrackbars();
  if (code != TB_THUMBTRACK && code != TB_ENDTRACK) return false;
  if (!bar || (bar != bars.horizontal && bar != bars.vertical)) return false;
  const int32_t position = static_cast<int32_t>(SendMessageA(bar, TBM_GETPOS, 0, 0));
  double& value = bar == bars.horizontal ? state.dx : state.dy;
  const double moved = bar == bars.horizontal ? PositionTrackbarDx(position, kNameOffsetRange)
                                              : PositionTrackbarDy(position, kNameOffsetRange);
  if (moved == value) return true;
  value = moved;
  PreviewRepaint(dialog);
  return true;
}

void TipsSet(HWND dialog) {
  ToolTipList& tips = Names().tips;
  SetModulRc(ModuleResourceInstance());
  SetToolTipWindow(&tips, dialog, kHistoryAdd, 15002, kElectricalTexts);
  SetToolTipWindow(&tips, dialog, kHistoryWrite, 15001, kElectricalTexts);
  const int pairs[6][2] = {{kTextAttributes, 4645}, {kTemplateLoad, 4647}, {kTemplateStore, 4646},
                           {kNamesLayer, 4648},     {kCurrentLayer, 4650},  {kChooseLayer, 4652}};
  for (const auto& pair : pairs) SetToolTipWindow(&tips, dialog, pair[0], pair[1], 0);
}

// The name as the combo box holds it: typed into its edit, or the history entry chosen
// (the edit takes the entry only after the notice).
void ComboNameRead(HWND dialog, int code, char* name) {
  char text[256] = "";
  const LRESULT index = code == CBN_SELCHANGE ? SendDlgItemMessageA(dialog, kNameCombo, CB_GETCURSEL, 0, 0) : CB_ERR;
  if (index >= 0 && SendDlgItemMessageA(dialog, kNameCombo, CB_GETLBTEXTLEN, index, 0) < LRESULT{sizeof text})
    SendDlgItemMessageA(dialog, kNameCombo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
  else
    GetDlgItemTextA(dialog, kNameCombo, text, sizeof text);
  std::snprintf(name, kNameMax + 1, "%s", text);
}

void DialogOpen(HWND dialog) {
  NameState& state = Names();
  if (state.beside) DialogBesideConnector(dialog, state.after, state.before);
  TemplateModeRead();
  const int field = FieldUnit().currentField;
  const bool otherField = state.targetField != 0 && state.targetField != field;
  state.kind = (otherField || (state.targetField == 0 && state.templateMode == 0)) ? kFieldNameKind : kPageNameKind;
  CheckRadioButton(dialog, kPageNameKind, kFieldNameKind, state.kind);
  SendDlgItemMessageA(dialog, kNameCombo, CB_LIMITTEXT, kNameMax, 0);
  TemplateLoad();
  CreatePositionTrackbars(dialog);
  TipsSet(dialog);
  state.name[0] = '\0';
  HistoryShow(dialog);
  ConnectNamesCollect(state.column, state.row);
  // An existing name brings its own wording, offset, layer and attribute.
  char name[64] = "";
  double dx = 0, dy = 0;
  int32_t layer = 0;
  TextAttrib attrib{};
  if (FindNearestTextAtRaster(state.column, state.row, name, &dx, &dy, &layer, &attrib, 0, 0, 3) != 0) {
    std::snprintf(state.name, sizeof state.name, "%s", name);
    state.dx = dx;
    state.dy = dy;
    state.layer = layer;
    state.attrib = attrib;
    SetDlgItemTextA(dialog, kNameCombo, state.name);
  }
  NameLayerEnsure(&state.layer);
  LayerShow(dialog);
  AlignmentShow(dialog);
  TrackbarsShow();
  PreviewRepaint(dialog);
  SetFocus(GetDlgItem(dialog, kNameCombo));
}

void DialogConfirm(HWND dialog) {
  NameState& state = Names();
  GetDlgItemTextA(dialog, kNameCombo, state.name, sizeof state.name);
  ConnectNameLayerComboRead(dialog, state.layer);
  SetDrawLight();
  ConnectNameTextPlace(state.column, state.row, state.name, state.layer, state.dx, state.dy, state.attrib);
  SettingIntWrite("ConnectNameSablon", "SablonMod", state.savedTemplateMode, state.templateMode);
  state.savedTemplateMode = state.templateMode;
  EndDialog(dialog, 1);
}

BOOL DialogCommand(HWND dialog, int id, int code) {
  NameState& state = Names();
  if (id >= kFirstAlignment && id <= kLastAlignment) {
    state.attrib.alignment = id - kFirstAlignment;
    AlignmentShow(dialog);
    PreviewRepaint(dialog);
    return TRUE;
  }
  switch (id) {
    case kNameCombo:
      if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE) {
        char name[kNameMax + 1] = "";
        ComboNameRead(dialog, code, name);
        if (std::strcmp(name, state.name) != 0) {
          std::memcpy(state.name, name, sizeof name);
          PreviewRepaint(dialog);
        }
      }
      return TRUE;
    case kTextAttributes: {
      TextAttrib kept{};
      GetTextAttrib(&kept);
      PutTextAttrib(&state.attrib);
      if (SetTextAttrib(dialog)) {
        GetTextAttrib(&state.attrib);
        PreviewRepaint(dialog);
        AlignmentShow(dialog);
      }
      PutTextAttrib(&kept);
      return TRUE;
    }
    case kTemplateStore:
      TemplateStore();
      return TRUE;
    case kTemplateLoad:
      TemplateLoad();
      PreviewRepaint(dialog);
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
      PreviewRepaint(dialog);
      AlignmentShow(dialog);
      LayerShow(dialog);
      TrackbarsShow();
      return TRUE;
    case IDOK:
      DialogConfirm(dialog);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}
}  // namespace

INT_PTR CALLBACK ConnectNamesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&Names().tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      DialogOpen(dialog);
      return FALSE;
    case WM_HSCROLL:
    case WM_VSCROLL:
      return TrackbarMoved(dialog, reinterpret_cast<HWND>(lParam), LOWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP:
      LogicalHelpShow(dialog, kHelpTopic);
      return TRUE;
    case WM_DRAWITEM: {
      const int id = static_cast<int>(wParam);
      if (id >= kPicker && id <= kLastAlignment)
        AlignmentShow(dialog);
      else
        ConnectNamePreviewPaint(dialog, id, 1);
      return TRUE;
    }
    case WM_COMMAND:
      return DialogCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    default:
      return FALSE;
  }
}

namespace {

constexpr int kDrawScreen = 1;
constexpr double kHalfCell = 4.75;
constexpr double kViewHalf = 20.5;
constexpr double kAxisHalf = 22.5;
// The settings' wire line attribute, drawn for every link of the cells around.
constexpr size_t kWirePen = 446;
constexpr int kLeaderLinesEach = 8;
constexpr uint32_t kGreyed = RGB(180, 180, 180);

LineAttrib WirePen() {
  LineAttrib pen{};
  std::memcpy(&pen, reinterpret_cast<const uint8_t*>(&CurrentProjectSettings()) + kWirePen, sizeof pen);
  return pen;
}

// A name too small to see takes the settings' point text attribute.
TextAttrib ShownNameAttrib(const TextAttrib& attrib) {
  if (attrib.width > 0.1 && attrib.height > 0.1) return attrib;
  TextAttrib shown = CurrentProjectSettings().wireText;
  shown.alignment = attrib.alignment;
  shown.angle = attrib.angle;
  return shown;
}

void PreviewLine(const LineAttrib& pen, double x1, double y1, double x2, double y2) {
  logical::LogicalPageEmitLine(kDrawScreen, pen, x1, y1, x2, y2);
}

void PreviewText(const TextAttrib& attrib, double x, double y, const char* text) {
  logical::LogicalEmitText(kDrawScreen, attrib, x, y, attrib.angle, attrib.alignment, text);
}

void LeaderLinesDraw(const PreviewConnector& connector) {
  for (const logical::CollectedPolyline& line : connector.lines)
    logical::LogicalEmitPolyline(kDrawScreen, line.attrib, line.points, line.count);
}

void LabelsDraw(const PreviewConnector& connector) {
  for (const PointLabelText& label : connector.labels)
    PreviewText(label.attrib, connector.x + label.dx, connector.y + label.dy, label.text);
}

PreviewConnector CollectedAt(int column, int row, int c, int r, bool withName) {
  PreviewConnector connector;
  connector.column = c;
  connector.row = r;
  connector.x = 5.0 * (c - column);
  connector.y = -5.0 * (r - row);
  RasterPointLabelsRead(c, r, connector.labels);
  if (withName) {
    int32_t layer = 0;
    FindNearestTextAtRaster(c, r, connector.name, &connector.nameDx, &connector.nameDy, &layer, &connector.nameAttrib,
                            0, 0, 3);
  }
  // The leader lines in the preview's units: relative to the connector in its middle.
  connector.lines.resize(kLeaderLinesEach);
  int32_t count = 0;
  logical::TerminalLeaderLinesCollect(c, r, column, row, kLeaderLinesEach, &count, connector.lines.data());
  connector.lines.resize(static_cast<size_t>(count));
  return connector;
}

}  // namespace

void ConnectNamesCollect(int column, int row) {
  NameState& state = Names();
  state.near.clear();
  state.self = CollectedAt(column, row, column, row, false);
  for (int dr = -4; dr <= 3; ++dr) {
    for (int dc = -5; dc <= 4; ++dc) {
      const int c = column + dc, r = row + dr;
      if ((dc == 0 && dr == 0) || !logical::LogicalCellInside(c, r) || !IsPageConnectorCell(c, r)) continue;
      if (state.near.size() >= 6) return;
      state.near.push_back(CollectedAt(column, row, c, r, true));
    }
  }
}

int ConnectNamesCollected() { return static_cast<int>(Names().near.size()); }

void PageConnectorDrawAt(int column, int row, double x, double y) {
  logical::LogicalCellPageConnectorTextDraw(kDrawScreen, column, row, x, y);
}

void PreviewCrossDraw() {
  const LineAttrib axis{3, 7, 0}, cell{2, 7, 0};
  PreviewLine(axis, -kAxisHalf, 0, kAxisHalf, 0);
  PreviewLine(axis, 0, -kAxisHalf, 0, kAxisHalf);
  PreviewLine(cell, -kHalfCell, -kHalfCell, kHalfCell, -kHalfCell);
  PreviewLine(cell, kHalfCell, -kHalfCell, kHalfCell, kHalfCell);
  PreviewLine(cell, kHalfCell, kHalfCell, -kHalfCell, kHalfCell);
  PreviewLine(cell, -kHalfCell, kHalfCell, -kHalfCell, -kHalfCell);
}

void ConnectNamePreviewCells(int column, int row) {
  const NameState& state = Names();
  // The links of the cells around the connector, one 5-unit line per link bit.
  const LineAttrib pen = WirePen();
  for (int dr = -4; dr <= 3; ++dr) {
    for (int dc = -5; dc <= 4; ++dc) {
      const int c = column + dc, r = row + dr;
      if (!logical::LogicalCellInside(c, r)) continue;
      const uint32_t link = static_cast<uint32_t>(logical::LogicalWord(2, c, r));
      const double x = 5.0 * dc, y = -5.0 * dr;
      if (link & 1u) PreviewLine(pen, x, y, x, y - 5);
      if (link & 2u) PreviewLine(pen, x, y, x + 5, y);
      if (link & 4u) PreviewLine(pen, x, y, x + 5, y - 5);
      if (link & 8u) PreviewLine(pen, x, y, x + 5, y + 5);
    }
  }
  // The other connectors greyed: every colour slot the same grey meanwhile.
  BaseState* base = ModuleBaseState();
  if (!state.near.empty() && base) {
    uint32_t kept[32];
    std::memcpy(kept, base->ColorsInUse, sizeof kept);
    uint32_t grey[32];
    for (uint32_t& slot : grey) slot = kGreyed;
    std::memcpy(base->ColorsInUse, grey, sizeof grey);
    for (const PreviewConnector& near : state.near) {
      PageConnectorDrawAt(near.column, near.row, near.x, near.y);
      LeaderLinesDraw(near);
      LabelsDraw(near);
      PreviewText(near.nameAttrib, near.x + near.nameDx, near.y + near.nameDy, near.name);
    }
    std::memcpy(base->ColorsInUse, kept, sizeof kept);
  }
  LeaderLinesDraw(state.self);
  LabelsDraw(state.self);
  PageConnectorDrawAt(column, row, 0, 0);
}

void ConnectNamePreviewDraw() {
  const NameState& state = Names();
  PreviewCrossDraw();
  // Guide lines from the name's point to the left and the upper edge.
  const LineAttrib guide{2, 7, 0};
  PreviewLine(guide, state.dx, state.dy, -kViewHalf, state.dy);
  PreviewLine(guide, state.dx, state.dy, state.dx, kViewHalf);
  ConnectNamePreviewCells(state.column, state.row);
  PreviewText(ShownNameAttrib(state.attrib), state.dx, state.dy, state.name);
}

void ConnectNamePreviewPaint(HWND dialog, int controlId, int withName) {
  NameState& state = Names();
  ApplDllVezMu* host = ModuleHost();
  if (controlId != kPreviewControl || state.painting || !ModuleBaseState()) return;
  state.painting = true;
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  Sort_grafik_layers_clear();
  // The preview draws itself on the control while the sample area is painted; the
  // drawing's own output is put back afterwards.
  const logical::LogicalOutputOps output = logical::LogicalOutput();
  logical::LogicalOutputScreenInstall();
  const HostVoidHook paint = host->PreviewPrePaintHook;
  host->PreviewPrePaintHook = withName ? ConnectNamePreviewDraw : PreviewCrossDraw;
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  double* frame = ModuleBaseState()->PasteFrame;
  double kept[4];
  std::memcpy(kept, frame, sizeof kept);
  const double window[4] = {-kViewHalf, -kViewHalf, kViewHalf, kViewHalf};
  std::memcpy(frame, window, sizeof window);
  // The sample area's painter that gives the view back after it.
  BlokkExamplePaint(dialog, controlId, 0);
  std::memcpy(frame, kept, sizeof kept);
  host->PreviewPrePaintHook = paint;
  logical::LogicalOutput() = output;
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

}  // namespace raster
