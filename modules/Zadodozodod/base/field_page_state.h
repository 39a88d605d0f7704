// The page-state bits of a field: the four low bits of the state words of its pages,
// combined over every plan kind, which the field list shows beside the field.
#pragma once

#include <cstdint>

// The bits of the open field (the common part has no circuit, layout or fitting pages);
// the scan stops once all four are set.
int32_t FieldPageStateScan();
