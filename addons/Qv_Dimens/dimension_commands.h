// The dimensioning commands' first steps, step functions and rubber bands, exported
// under their names: the sequencer receives them as addresses in the step tables.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

extern "C" {
// Linear dimensions: horizontal flag, section flag.
TARVO_EXPORT void HosszMeretIni(int32_t horizontal, int32_t section);
TARVO_EXPORT int32_t HosszMeretElsoPont(void);
TARVO_EXPORT int32_t MetszetEgyenesSzamol(void);
TARVO_EXPORT int32_t PontokMeretIni(void);
TARVO_EXPORT int32_t PontokMeret(void);
TARVO_EXPORT int32_t MetszetMeretIni(void);
TARVO_EXPORT int32_t LineDrawPoint(void);
TARVO_EXPORT int32_t PontokDrawing(void);
TARVO_EXPORT int32_t MetszetMeret(void);
TARVO_EXPORT void VonalRubber(int32_t flags);
TARVO_EXPORT void MeretIranyRubber(int32_t flags);
TARVO_EXPORT void PontokMeretRubber(int32_t flags);
TARVO_EXPORT void MetszetMeretRubber(int32_t flags);
TARVO_EXPORT void LineDrawPointRedraw(int32_t flag);

// Radius and diameter dimensions: mode 1 radius, 0 diameter.
TARVO_EXPORT void SugarMeretIni(int32_t mode);
TARVO_EXPORT int32_t SugarMeret(void);
TARVO_EXPORT int32_t SugarMeretHely(void);
TARVO_EXPORT void RadianRubber(int32_t flags);

// Angle dimensions.
TARVO_EXPORT void IvSzogMeretIni(void);
TARVO_EXPORT int32_t IvSzogMeret(void);
TARVO_EXPORT int32_t IvSzogMeretHely(void);
TARVO_EXPORT void EgyenesekSzogeMeretIni(void);
TARVO_EXPORT int32_t EgyenesekSzogeMeret1(void);
TARVO_EXPORT int32_t EgyenesekSzogeMeret2(void);
TARVO_EXPORT int32_t EgyenesekSzogeMeretHely(void);
TARVO_EXPORT void PontokSzogeMeretIni(void);
TARVO_EXPORT int32_t PontokSzogeMeretHely(void);
TARVO_EXPORT void SzogRubber(int32_t flags);
TARVO_EXPORT void EgyenesSzogElsoRubber(int32_t flags);
TARVO_EXPORT void EgyenesSzogRubber(int32_t flags);
TARVO_EXPORT void PontokSzogRubber1(int32_t flags);
TARVO_EXPORT void PontokSzogRubber2(int32_t flags);

// Editing a selected dimension block through its grips.
TARVO_EXPORT void MeretModositIni(int32_t id);
TARVO_EXPORT int32_t MeretModositPont(void);
TARVO_EXPORT void MeretSzarRubber(int32_t flags);
TARVO_EXPORT void MeretSugarRubber(int32_t flags);
TARVO_EXPORT void MeretPontRubber(int32_t flags);
}
