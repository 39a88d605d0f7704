// The qualified databases' format lives in qualified/; the module library still reaches it here by path.
#pragma once
#include "qualified/qualified_format.h"
