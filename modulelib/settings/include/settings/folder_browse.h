// The folder picker of the folder box and the deviation box: the common file-open
// dialog with the module's template 1537 and its hook `DriveDlgProc`, which takes the
// folder the designer went into (or the kind's default folder) instead of a file.
#pragma once

#include <string>

#include "tarvo_export.h"
#include "win32.h"

namespace settings {

// The kinds, named by the buttons that open the picker.
constexpr int kFolderBrowseProject = 15111;
constexpr int kFolderBrowseWork = 15112;
constexpr int kFolderBrowseCentral = 15113;
constexpr int kFolderBrowseDeviation = 15114;

// Runs the picker over `folder` (the kind's current folder text); a chosen folder,
// always ending with "\", replaces `folder` and goes into the owner's control of the
// kind (15101 for the project and deviation kinds, 15102 work, 15103 central). False
// when nothing was chosen.
bool FolderBrowse(HWND owner, int kind, std::string& folder);
// The hook of the picker (help context 100).
extern "C" TARVO_EXPORT INT_PTR CALLBACK DriveDlgProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace settings
