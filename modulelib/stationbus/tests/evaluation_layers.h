// Test and bench support: the drawing layers a generated single-line page is drawn on,
// named as the module names its evaluation layers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "stationbus/check_log.h"
#include "drawing_settings_record.h"
#include "stationbus/page_field_check.h"

constexpr int32_t kOutlines = 11, kIdentifiers = 12, kDevices = 13, kBusbars = 14, kWires = 15;
constexpr int32_t kBusbarDots = 16, kWireDots = 17, kSymbols = 18, kOther = 20;

// The evaluation's layer names set in the module's texts and in the layer table, whose
// other names are cleared; layer kOther is "Egyeb". The walk reads only the layers that
// are shown: the caller shows them.
inline void EvaluationLayersName(LayerTable& layers) {
  std::memset(layers.Names, 0, sizeof layers.Names);
  const struct {
    stationbus::EvaluationLayer layer;
    int32_t index;
    const char* name;
  } named[] = {{stationbus::kLayerFieldOutlines, kOutlines, "Mezohatar"},   {stationbus::kLayerFieldIdentifiers, kIdentifiers, "Mezoazon"},
               {stationbus::kLayerDevices, kDevices, "Keszulekek"},         {stationbus::kLayerBusbars, kBusbars, "Gyujtosinek"},
               {stationbus::kLayerWires, kWires, "Vezetekek"},              {stationbus::kLayerBusbarDots, kBusbarDots, "Sinpontok"},
               {stationbus::kLayerWireDots, kWireDots, "Vezetekpontok"},    {stationbus::kLayerUnidentifiedSymbols, kSymbols, "Szimbolok"}};
  for (const auto& n : named) {
    std::snprintf(stationbus::EvaluationTextsOfModule().layerNames[n.layer], 32, "%s", n.name);
    std::snprintf(layers.Names[n.index - 1], LAYER_NAME_SIZE, "%s", n.name);
  }
  std::snprintf(layers.Names[kOther - 1], LAYER_NAME_SIZE, "Egyeb");
}
