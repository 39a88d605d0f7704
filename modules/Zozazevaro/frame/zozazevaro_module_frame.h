// The module frame of the documentation module is the library's shared one.
#pragma once

#include "moduleframe/module_frame.h"
