// The symbol lines of the page's devices. Reading them from the single-line symbol
// drawings (the line colours, the thin and broken line settings, the small arcs) is not
// in this build: the device line list stays as the page walk left it, so the devices get
// their terminals only where a test or a later step gave them lines.
#include "evaluation/single_line_page.h"

void CollectDeviceSymbolLines() {}
