// The field areas of a single-line page and the check of their identifiers: the outline
// lines and "=name" texts collected from the layers of the utility data mode, the area
// traced around each identifier, and the designation letter each identified field may
// carry in the mode. Findings go into the module's error list and log.
#pragma once

#include <cstdint>

#include "iec/page_fields.h"

constexpr int32_t kFieldLetterBelix = 2180, kFieldLetterOther = 2307;

// The layers whose polylines are field boundaries and whose texts identify fields, by
// the stored utility data mode (1 BELIX, 2 PELO/SORAN, else the IEC layer names).
modulelib::PageFieldLayers FieldBoundaryLayersOfMode(int32_t mode);

// Whether a field passes the designation rule of the mode: its first letter in modes 1
// and 2, otherwise the IEC option with a voltage level in the field's bay entry.
bool FieldDesignationPermitted(int32_t mode, int32_t field);

// The boundary segments and field marks of the current page into the page's lists
// (which the caller empties first). With `report` the identifier texts that name no
// field, lack the "=" or are too long are written to the error list; `locationFlag`
// makes their location lines of kind 6 rather than 3.
void FieldBoundariesCollect(int32_t report, int32_t locationFlag);

// The whole check of the current page: lists emptied and refilled, the areas traced, the
// designation letters checked, and with the BELIX "Graphics" setting every traced
// outline drawn. Leaves the lists filled for the caller; stops when the user stops.
void FieldIdentifierCheck(int32_t locationFlag);
