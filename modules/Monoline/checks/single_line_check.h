// The QXV-PELO check of one single-line page: the page's field areas and identifiers,
// then its bus bars, connecting wires, connection points, devices and single-line
// symbols against the fields, the device catalogue (unit 2) and the single-line symbol
// catalogue (unit 5), every finding a message of the error list with its detail lines.
#pragma once

#include <cstdint>

constexpr int32_t kSingleLineCheckDevices = 4090;

// The detail lines' field caption and page word of the shared page lists' lines, set
// from the module's captions.
void SingleLineCheckTextsSet();

// Checks the current page. `met` holds one byte per apparatus number 1-4090 (0 not met
// yet, 2 met on a page), kept by the caller across the pages of the run. The catalogues
// are open, the page loaded and the keep-running word set; with the utility settings'
// "Graphics" every examined element is drawn marked as wrong or right.
void BuildSingleLineCheckReport(uint8_t* met);
