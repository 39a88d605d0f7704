// The log file reader lives in log/; the module library still reaches it here by path.
#pragma once
#include "log/log_file.h"
