// The data sheet dialogs of the qualified databases and their version list: the state of
// the one dialog open at a time and the version list dialog's procedure.
#pragma once

#include <cstdint>

#include "win32.h"

namespace volmark {

// The rows of the version list: the database's versions up to its current one, and up to
// the element's version when the element was made with a newer database.
int32_t VersionListRowCount(int32_t databaseVersion, int32_t elementVersion);

void VersionListAnchorSet(HWND anchor);
INT_PTR CALLBACK VersionListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace volmark
