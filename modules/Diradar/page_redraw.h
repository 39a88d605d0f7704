// The analysis module's pre-redraw callback: the log viewer's marks of the findings,
// the title block and the difference overlay over every redrawn page, painted only while
// the module is started.
#pragma once

#include "win32.h"

void PagePreRedraw(HDC dc);
