// The colours in use switched as a whole: the drawing's own, highlight, back-light of
// background layers, semi-highlight of fills and the faded set of rubber bands, each
// kept visible against the background; and the two elements a command highlights.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

TARVO_EXPORT void SetDrawLight(void);
TARVO_EXPORT void SetHighLight(void);
TARVO_EXPORT void SetBackLight(void);
TARVO_EXPORT void SetOldColor(uint32_t color);
TARVO_EXPORT uint32_t SetSemiHighLightColor(void);
TARVO_EXPORT void SetNewHighLightColor(void);
TARVO_EXPORT int32_t IsWorkColorLow(void);
TARVO_EXPORT void SetHighLightElemAdress(int32_t address);
TARVO_EXPORT void SetHighLightElem(void);
TARVO_EXPORT void DrawHighLightElem(int32_t mode, int32_t target);
TARVO_EXPORT void HighLightElemRedrawHook(int32_t flag);
