// The log viewer window of the shell: a module asks for it with `OpenLogFile`, the
// graphic base hands the command back through `LogViewerMessage`. Inside the shell:
// the loading of a file, the filter, the refreshes the list needs, and the requests
// that send a row's finding to the module that shows its page.
#pragma once

#include <cstdint>

#include "log.h"
#include "win32.h"

namespace volmark {


void LogFileLoad(const char* path);
void LogFilterApply(const char* codeText);
void LogFilterFill();

// Sends the request letter for an element to the module that shows its plan.
void LogViewerRequest(int32_t element, char letter);

// Refreshes of the window (nothing while it does not exist).
void LogViewerScrollButtons();
void LogViewerStepButtons();
void LogViewerStatusRefresh();
void LogViewerRowsRedraw();

// The enable flags of the mark menu's commands 32101-32110.
struct LogMarkMenu;
LogMarkMenu LogMarkMenuState();
// Destroys the tooltip window of the marks.
void LogTipDestroy();


// The path that `OpenLogFile` remembered.
const char* LogViewerPath();
// The viewer window, null while it does not exist.
HWND LogViewerWindow();

}  // namespace volmark
