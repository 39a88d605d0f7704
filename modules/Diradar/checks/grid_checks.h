// The logical grid checks of the current page: symbols that belong to no device,
// terminals whose type the field does not use, and bus wire runs whose bus wire is not
// defined. They only report.
#pragma once

#include <cstdint>

void CheckPageGrid(int32_t page);
