// Registry: a small file-backed store under the drive root (RegOpenKeyExA and its kin).
#pragma once

#include "win32_base.h"
