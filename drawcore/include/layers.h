// Layers: the table of layers in use, the working copy that the layer dialogs edit,
// their short state texts, the active layer's choice list and moving the records of
// one layer to another (the layer dialogs are layer_dialogs.h's).
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

TARVO_EXPORT void IniUresRtgFl(void);
TARVO_EXPORT void LatszikBufBeallit(void);
// list: the list descriptor of the dialog's layer list (row count and current row are
// set), or null.
TARVO_EXPORT int32_t SetLayerDlgList(void* list, int32_t addEmptyRow);
TARVO_EXPORT void SetAktivLayerText(void);
