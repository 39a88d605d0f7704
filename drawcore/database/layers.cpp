// The layer table of the drawing settings as the record walk, the layer clears and the
// layer dialogs use it: states and the active layer, the table of layers holding
// records, the dialogs' working copy and the active layer's choice list.
#include "layers.h"

#include <cstdio>
#include <cstring>

#include "database_hooks.h"
#include "db_internal.h"
#include "layer_working_copy.h"
#include "list_control.h"
#include "undo.h"

using drawbase::BaseString;
using drawbase::DrawingMode;
using drawbase::Host;
using drawbase::Settings;

namespace drawdb {
namespace {

// Layers in use: 0 no records, 1 holds records, 2 reserved and empty, 3 reserved and
// holding records.
int32_t g_UsedLayers[LAYER_COUNT];

LayerWorkingCopy g_Working;

// Short state texts: hidden, shown, background, the active layer, the empty row.
char g_StateHidden[12], g_StateShown[12], g_StateBackground[12], g_StateActive[12],
    g_EmptyRow[12];
char g_LayerText80[15];
// The drag cursors of the layer lists.
HCURSOR g_CursorDelete = nullptr, g_CursorRefused = nullptr, g_CursorSort = nullptr;

// Layer index of each entry of the active layer's choice list, and the entry chosen.
int32_t g_ComboLayers[LAYER_COUNT];
int32_t g_ComboCount = 0;
int32_t g_ComboSelected = -1;

LayerTable& Table() { return Settings().Layers; }

bool Named(int32_t index) { return Table().Names[index][0] != 0; }

void CopyText(char* out, size_t size, const char* text) { std::snprintf(out, size, "%s", text); }

// The text a layer shows in the lists: its name, or its number when it has none.
void LayerDisplayName(int32_t index, char out[40]) {
  if (Named(index)) std::snprintf(out, 40, "%.31s", Table().Names[index]);
  else std::snprintf(out, 40, "(%i.) ???", index + 1);
}

void ClearLayer(LayerTable& t, int32_t index) {
  t.States[index] = 0;
  std::memset(t.Names[index], 0, LAYER_NAME_SIZE);
  t.OriginX[index] = t.OriginY[index] = t.Angle[index] = 0.0;
}

void MoveLayerDown(LayerTable& t, int32_t to, int32_t from) {
  t.States[to] = t.States[from];
  std::memcpy(t.Names[to], t.Names[from], LAYER_NAME_SIZE);
  t.OriginX[to] = t.OriginX[from];
  t.OriginY[to] = t.OriginY[from];
  t.Angle[to] = t.Angle[from];
}

}  // namespace

uint8_t LayerState(int32_t layer) {
  if (layer < 1 || layer > LAYER_COUNT) return 0;
  return static_cast<uint8_t>(Table().States[layer - 1]);
}

int32_t ActiveLayer() { return Settings().ActiveLayer; }

void SetActiveLayer(int32_t layer) {
  if (layer >= 1 && layer <= LAYER_COUNT) Settings().ActiveLayer = static_cast<int16_t>(layer);
}

void LayerTableRemove(int32_t layer) {
  if (layer < 1 || layer > LAYER_COUNT) return;
  LayerTable& t = Table();
  DrawingSettings& d = Settings();
  int32_t highest = 0;
  for (int32_t l = 1; l <= LAYER_COUNT; ++l)
    if (Named(l - 1)) highest = l;
  if (highest <= 1 && layer == 1) {
    // Only layer 1 existed: it starts again under the default name.
    ClearLayer(t, 0);
    CopyText(t.Names[0], LAYER_NAME_SIZE, BaseString(129));
    t.States[0] = 1;
    d.ActiveLayer = 1;
    return;
  }
  if (layer < highest)
    for (int32_t l = layer; l < LAYER_COUNT; ++l) MoveLayerDown(t, l - 1, l);
  ClearLayer(t, layer < highest ? LAYER_COUNT - 1 : layer - 1);
  if (d.ActiveLayer > layer) {
    --d.ActiveLayer;
  } else if (d.ActiveLayer == layer) {
    int32_t next = 0;
    for (int32_t l = 1; l <= LAYER_COUNT && !next; ++l)
      if (t.States[l - 1] == 1) next = l;
    for (int32_t l = 1; l <= LAYER_COUNT && !next; ++l)
      if (t.States[l - 1] == 2) next = l;
    if (!next) next = 1;
    t.States[next - 1] = 1;
    d.ActiveLayer = static_cast<int16_t>(next);
  }
}

int32_t UsedLayerMark(int32_t layer) {
  return layer >= 1 && layer <= LAYER_COUNT ? g_UsedLayers[layer - 1] : 0;
}

int32_t LayerDlgActiveRow() { return g_Working.active; }

LayerWorkingCopy& LayerWorking() { return g_Working; }

const char* LayerStateText(uint8_t state) {
  switch (state) {
    case 0: return g_StateHidden;
    case 1: return g_StateShown;
    case 2: return g_StateBackground;
    case kLayerEmptyRow: return g_EmptyRow;
    default: return "???";
  }
}

const char* LayerActiveText() { return g_StateActive; }
const char* LayerEmptyRowText() { return g_EmptyRow; }

void LayerDlgWriteBack() {
  LayerTable& t = Table();
  const LayerWorkingCopy& w = g_Working;
  for (int32_t i = 0; i < LAYER_COUNT; ++i) {
    const bool real = i < w.count && w.rows[i].state != kLayerEmptyRow;
    t.States[i] = real ? w.rows[i].state : 0;
    if (real) {
      std::memcpy(t.Names[i], w.rows[i].name, LAYER_NAME_SIZE);
      t.Names[i][LAYER_NAME_SIZE - 1] = 0;
    } else if (i < w.count) {
      std::memset(t.Names[i], 0, LAYER_NAME_SIZE);
    }
  }
  SetActiveLayer(w.active + 1);
}

// Moves every live record of one layer to another as one undo command; the moved
// records are appended again on the target layer.
void LayerRecordsMove(int32_t fromRow, int32_t toRow) {
  const int32_t from = fromRow + 1, to = toRow + 1;
  if (from < 1 || from > LAYER_COUNT || to < 1 || to > LAYER_COUNT) return;
  DrawingDataAdress(1);
  if (!g_Sel.position) return;
  CommandTypeChange();
  // Records going to a hidden layer are erased from the screen, those going to a
  // background layer drawn again in the back-light colour.
  const uint8_t target = LayerState(to);
  const bool show = target == 0 || target == 2;
  if (target == 0) drawdb::UpperHooks().drawMaskSet(0);
  else if (target == 2) drawdb::UpperHooks().backLightSet();
  if (show) drawdb::UpperHooks().screenOn();
  const int32_t writeLayer = GetWriteLayer();
  const int32_t end = g_Sel.position->end;
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    const int32_t at = get_record_adress(1002);
    if (at >= end) break;
    if (t == REC_EMPTY || g_Cur.header.layer != from) continue;
    record_data_read(t);
    if (show) drawdb::UpperHooks().recordView(t);
    SetWriteLayer_KeepGType(to);
    if (record_write(t) == 1) {
      set_record_sign(0, at);
      set_command_arrow();
    }
    set_record_adress(at);
  }
  SetWriteLayer_KeepGType(writeLayer);
  if (target == 0) drawdb::UpperHooks().drawMaskSet(1);
  else if (target == 2) drawdb::UpperHooks().drawLightSet();
  if (show) drawdb::UpperHooks().screenOff();
}

// The active layer's choice list: the entries and the one selected.
const int32_t* ActiveLayerEntries(int32_t* count, int32_t* selected) {
  if (count) *count = g_ComboCount;
  if (selected) *selected = g_ComboSelected;
  return g_ComboLayers;
}

void ActiveLayerComboSelect(int32_t entry) {
  if (entry < 0 || entry >= g_ComboCount) return;
  g_ComboSelected = entry;
  SetActiveLayer(g_ComboLayers[entry] + 1);
  Settings().Modified = 1;
}

}  // namespace drawdb

using namespace drawdb;

TARVO_EXPORT void IniUresRtgFl(void) {
  std::memset(g_UsedLayers, 0, sizeof(g_UsedLayers));
  DrawingDataAdress(1);
  ApplDllVezMu* host = Host();
  const int32_t skip = host->GroupSkipMode;
  host->GroupSkipMode = 0;
  rewind_record();
  const int32_t end = get_record_adress(1001);
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (get_record_adress(1002) >= end) break;
    if (t == REC_EMPTY || t == REC_GROUP_END) continue;
    const int32_t layer = g_Cur.header.layer;
    if (layer < 1) continue;
    if (t == REC_GROUP_START) {
      // The walk has read the group's header: an empty group marks nothing.
      if (GroupLengthInHeaderBuffer() <= g_Cur.header.length - GRAFIK_RECORD_OVERHEAD + 30) continue;
    }
    g_UsedLayers[layer - 1] = 1;
  }
  host->GroupSkipMode = skip;
  const int32_t mode = DrawingMode();
  const int32_t reserved = mode == 6 || mode == 7 ? 18 : (mode >= 2 ? 4 : 0);
  for (int32_t i = 0; i < reserved; ++i) g_UsedLayers[i] = g_UsedLayers[i] ? 3 : 2;
}

TARVO_EXPORT void LatszikBufBeallit(void) {
  CopyText(g_StateHidden, sizeof(g_StateHidden), BaseString(77));
  CopyText(g_StateShown, sizeof(g_StateShown), BaseString(78));
  CopyText(g_StateBackground, sizeof(g_StateBackground), BaseString(119));
  CopyText(g_StateActive, sizeof(g_StateActive), BaseString(79));
  CopyText(g_EmptyRow, sizeof(g_EmptyRow), BaseString(19010));
  CopyText(g_LayerText80, sizeof(g_LayerText80), BaseString(80));
  const HINSTANCE resources = Host()->BaseResourceInstance;
  g_CursorDelete = LoadCursorA(resources, "CursorDel");
  g_CursorRefused = LoadCursorA(resources, "CursorNot");
  g_CursorSort = LoadCursorA(resources, "CursorSort");
}

TARVO_EXPORT int32_t SetLayerDlgList(void* list, int32_t addEmptyRow) {
  LayerWorkingCopy& w = g_Working;
  w.current = w.active = ActiveLayer() - 1;
  for (LayerDlgRow& r : w.rows) r = LayerDlgRow{kLayerEmptyRow, {}};
  int32_t n = -1;
  for (int32_t i = 0; i < LAYER_COUNT; ++i)
    if (Named(i)) n = i;
  for (int32_t i = n + 1; i < LAYER_COUNT; ++i)
    if (g_UsedLayers[i] != 0) n = i;
  const LayerTable& t = Table();
  for (int32_t i = 0; i <= n; ++i) {
    w.rows[i].state = static_cast<uint8_t>(t.States[i] & 0xFF);
    std::memcpy(w.rows[i].name, t.Names[i], LAYER_NAME_SIZE);
    w.rows[i].name[LAYER_NAME_SIZE - 1] = 0;
  }
  w.count = n + 1;
  if (addEmptyRow && w.count < LAYER_COUNT) ++w.count;
  if (auto* desc = static_cast<ListControlDesc*>(list)) {
    desc->rowCount = w.count;
    desc->currentRow = w.current;
  }
  return w.count;
}

namespace drawdb {
namespace {

constexpr int kActiveLayerComboId = 1009;

// The main window's layer combo box shows the choice list: each entry's text with its
// layer index as item data, and the chosen entry selected.
// What the combo box was filled with last. Every page a job loads refills it, mostly
// with the same layers, and from a worker each entry is a round trip to the window's
// thread: a fill that would give the box what it holds is left out. The box's count is
// asked for all the same, so that a box someone else filled or emptied is filled again.
struct ComboFilled {
  HWND combo = nullptr;
  int32_t count = 0;
  int32_t layers[LAYER_COUNT];
  char texts[LAYER_COUNT][40];
};
ComboFilled g_ComboFilled;

bool ComboHoldsChoice(HWND combo) {
  const ComboFilled& f = g_ComboFilled;
  if (f.combo != combo || f.count != g_ComboCount) return false;
  for (int32_t e = 0; e < g_ComboCount; ++e) {
    char text[40];
    LayerDisplayName(g_ComboLayers[e], text);
    if (f.layers[e] != g_ComboLayers[e] || std::strcmp(f.texts[e], text) != 0) return false;
  }
  return SendMessageA(combo, CB_GETCOUNT, 0, 0) == g_ComboCount;
}

void ActiveLayerComboFill(HWND combo) {
  ComboFilled& f = g_ComboFilled;
  f.combo = nullptr;
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  bool whole = true;
  for (int32_t e = 0; e < g_ComboCount; ++e) {
    LayerDisplayName(g_ComboLayers[e], f.texts[e]);
    f.layers[e] = g_ComboLayers[e];
    const LRESULT at = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.texts[e]));
    if (at >= 0) whole = SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), g_ComboLayers[e]) != CB_ERR && whole;
    else whole = false;
  }
  f.count = g_ComboCount;
  if (whole) f.combo = combo;
}

void ActiveLayerComboShow() {
  const ApplDllVezMu* host = Host();
  HWND combo = host && host->MainWindowHandle ? GetDlgItem(host->MainWindowHandle, kActiveLayerComboId) : nullptr;
  if (!combo) return;
  if (!ComboHoldsChoice(combo)) ActiveLayerComboFill(combo);
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(g_ComboSelected), 0);
}

void ActiveLayerChoiceFill() {
  g_ComboCount = 0;
  g_ComboSelected = -1;
  int32_t last = -1;
  for (int32_t i = 0; i < LAYER_COUNT; ++i)
    if (Named(i)) last = i;
  for (int32_t i = 0; i <= last; ++i)
    if (Table().States[i] == 1) g_ComboLayers[g_ComboCount++] = i;
  if (g_ComboCount == 0) return;
  char active[40] = {};
  const int32_t activeIndex = ActiveLayer() - 1;
  if (activeIndex >= 0 && activeIndex < LAYER_COUNT) LayerDisplayName(activeIndex, active);
  for (int32_t e = 0; e < g_ComboCount && g_ComboSelected < 0; ++e) {
    char text[40];
    LayerDisplayName(g_ComboLayers[e], text);
    if (std::strcmp(text, active) == 0) g_ComboSelected = e;
  }
  if (g_ComboSelected >= 0) return;
  // The active layer is not shown: the first shown layer takes its place.
  g_ComboSelected = 0;
  SetActiveLayer(g_ComboLayers[0] + 1);
  SetWriteLayer(g_ComboLayers[0] + 1);
}

}  // namespace
}  // namespace drawdb

TARVO_EXPORT void SetAktivLayerText(void) {
  DrawingSettings& d = Settings();
  if (d.CoordinateLayer > 254) d.CoordinateLayer = 0;
  drawdb::UpperHooks().originPanelsPaint();
  drawdb::ActiveLayerChoiceFill();
  drawdb::ActiveLayerComboShow();
}
