// The graphic base's print view values: what the printing deliverables take as their
// working copies when a print starts and write back when the user confirms the print
// dialog. One record for the process, kept by the base beside its base state.
#pragma once

#include <cstdint>

#include "tarvo_export.h"

// Copies, page offset on the paper (millimetres), page scale and the black-print flag;
// and the two background-layer print options.
struct PrintViewValues {
  int32_t copies;
  int32_t paperX, paperY;
  double rateX, rateY;
  int32_t blackText;
  int32_t viewBackLayer;     // the view's background-layer option
  int32_t printBackLayer;    // the host's background-layer print option
};

// The record, from the start one copy, no offset, scale 1 and colours.
TARVO_EXPORT PrintViewValues* GetPrintViewValues(void);
