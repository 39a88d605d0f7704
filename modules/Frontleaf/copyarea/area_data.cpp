// The item "Copy Area Data" read, the groups' code and the copy areas' layers.
#include "copyarea/area_data.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "iec/page_fields.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kCodeLength = 8;
constexpr int32_t kLastSlot = LAYER_COUNT - 1;

}  // namespace

bool CopyAreaDataFromItem(const uint8_t* item, int32_t length, CopyAreaData* out, const CopyAreaCuts& currentCuts) {
  if (!item || !out || length < static_cast<int32_t>(sizeof out->version)) return false;
  if (std::memcmp(item, kCopyAreaVersion, 5) != 0) return false;
  CopyAreaData data{};
  const int32_t stored = length < static_cast<int32_t>(sizeof data) ? length : static_cast<int32_t>(sizeof data);
  std::memcpy(&data, item, static_cast<size_t>(stored));
  if (stored < static_cast<int32_t>(sizeof data)) {
    data.lineCut = currentCuts.line;
    data.textCut = currentCuts.text;
    data.symbolCut = currentCuts.symbol;
    data.pictureCut = currentCuts.picture;
    data.groupCut = currentCuts.group;
  }
  *out = data;
  return true;
}

bool CopyAreaDataOfGroup(const char* groupName, CopyAreaData* out, const CopyAreaCuts& currentCuts) {
  if (!groupName || std::strcmp(groupName, kCopyAreaGroupName) != 0) return false;
  uint8_t item[sizeof(CopyAreaData)] = {};
  const int32_t length = JellOlvAdat_Nev(kCopyAreaItemName, item, sizeof item);
  if (length <= 0) return false;
  return CopyAreaDataFromItem(item, length, out, currentCuts);
}

void CopyAreaCode(int32_t identifier, char out[9]) {
  char code[32];
  std::snprintf(code, sizeof code, "BlCp%i", static_cast<int>(identifier));
  std::memset(out, 0, kCodeLength + 1);
  std::memcpy(out, code, strnlen(code, kCodeLength));
}

int32_t LayerAppend(const char* name) {
  ApplDllVezMu* host = ModuleHost();
  DrawingSettings* settings = host ? host->DrawingSettingsRecord : nullptr;
  if (!settings || !name) return kLastSlot;
  LayerTable& layers = settings->Layers;
  for (int32_t i = 0; i < LAYER_COUNT; ++i) {
    if (layers.Names[i][0]) continue;
    std::memset(layers.Names[i], 0, LAYER_NAME_SIZE);
    std::memcpy(layers.Names[i], name, strnlen(name, LAYER_NAME_SIZE - 1));
    layers.States[i] = 0;
    settings->Modified = 1;
    return i;
  }
  return kLastSlot;
}

int32_t CopyAreaLayerNumber(const char* name) {
  int32_t index = LayerIndexByName(name);
  if (index >= 0) return index + 1;
  index = LayerAppend(name);
  // The copies are to be seen where they are made.
  ApplDllVezMu* host = ModuleHost();
  if (host && host->DrawingSettingsRecord && index < LAYER_COUNT) host->DrawingSettingsRecord->Layers.States[index] = 1;
  return index + 1;
}
