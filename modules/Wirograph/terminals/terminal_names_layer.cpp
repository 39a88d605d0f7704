// The terminal names layer of the drawing and its mode choice.
#include "terminals/terminal_names_layer.h"

#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "win32_commctrl.h"

using namespace modulekit;

namespace {

constexpr int kLayerNameText = 191;
constexpr int kModeCombo = 32020;

struct LayerTexts {
  bool loaded = false;
  char layerName[19] = "Sorkapocs nevek...";
  char modes[3][40] = {};
  LayerTexts() {
    std::memcpy(modes[0], " --- ", 6);
    std::memcpy(modes[1], "Látható"_cp.c_str(), sizeof "Látható"_cp.bytes);
    std::memcpy(modes[2], "Háttér"_cp.c_str(), sizeof "Háttér"_cp.bytes);
  }
};
LayerTexts& Texts() {
  static LayerTexts texts;
  return texts;
}

void TextLoad(int id, char* buffer, size_t size) {
  char loaded[64] = {};
  if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), loaded, sizeof loaded) <= 0) return;
  const size_t length = strnlen(loaded, size - 1);
  std::memcpy(buffer, loaded, length);
  buffer[length] = '\0';
}

const char* LayerName() {
  LayerTexts& t = Texts();
  if (!t.loaded) {
    t.loaded = true;
    TextLoad(kLayerNameText, t.layerName, sizeof t.layerName);
    // Texts 77 and 78 of the table are the module library's page copy messages here;
    // the first two modes keep their own texts.
    TextLoad(119, t.modes[2], sizeof t.modes[2]);
  }
  return t.layerName;
}

DrawingSettings* Drawing() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}

bool SlotNamed(const DrawingSettings& d, int32_t layer) {
  return layer >= 1 && layer <= LAYER_COUNT && d.Layers.Names[layer - 1][0] != '\0';
}

}  // namespace

int32_t FindTerminalNamesLayer(int32_t* layer) {
  DrawingSettings* d = Drawing();
  if (!d) return 0;
  const char* name = LayerName();
  for (int32_t n = 1; n <= LAYER_COUNT; ++n)
    if (std::strncmp(d->Layers.Names[n - 1], name, LAYER_NAME_SIZE) == 0) {
      if (layer) *layer = n;
      return 1;
    }
  return 0;
}

void EnsureTerminalNamesLayer(int32_t* layer) {
  if (FindTerminalNamesLayer(layer)) return;
  DrawingSettings* d = Drawing();
  if (!d) return;
  for (int32_t n = 1; n <= LAYER_COUNT; ++n) {
    if (d->Layers.Names[n - 1][0] != '\0') continue;
    std::memset(d->Layers.Names[n - 1], 0, LAYER_NAME_SIZE);
    std::memcpy(d->Layers.Names[n - 1], LayerName(), strnlen(LayerName(), LAYER_NAME_SIZE - 1));
    d->Layers.States[n - 1] = 1;
    d->Modified = 1;
    if (layer) *layer = n;
    return;
  }
  MessageBeep(0);
}

void TerminalNameLayerCheck(int32_t* layer) {
  DrawingSettings* d = Drawing();
  if (!d || !layer) return;
  if (*layer != 0 && SlotNamed(*d, *layer)) return;
  int32_t found = 0;
  *layer = FindTerminalNamesLayer(&found) ? found : d->ActiveLayer;
}

void FillLayerModeCombo(HWND dialog, int32_t layer) {
  LayerName();
  HWND combo = GetDlgItem(dialog, kModeCombo);
  int32_t names = 0;
  EnableWindow(combo, FindTerminalNamesLayer(&names) && names == layer);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (const char* mode : Texts().modes) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(mode));
  const DrawingSettings* d = Drawing();
  const int32_t mode = d && layer >= 1 && layer <= LAYER_COUNT ? d->Layers.States[layer - 1] : 0;
  SendMessageA(combo, CB_SETCURSEL, mode >= 0 && mode <= 2 ? mode : 0, 0);
}
