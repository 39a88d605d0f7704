// Layers: the table of layers in use, the working copy that the layer dialogs edit,
// their short state texts, the active layer's choice list, and moving the records of
// one layer to another.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

TARVO_EXPORT void IniUresRtgFl(void);
TARVO_EXPORT void LatszikBufBeallit(void);
TARVO_EXPORT int32_t SetLayerDlgList(void* list, int32_t addEmptyRow);
TARVO_EXPORT void SetAktivLayerText(void);
