// Device placement and redraw marks.
#include "plans/device_placement.h"

#include "frame/module_log.h"

// Stand-in until the placement of devices is built: the pages are not marked, which the
// system log records so that a stale designation on a page can be traced.
void DeviceRedrawMarksSet() {
  ModuleSystemLog("Device redraw marks not available", "the page keeps its designations");
}
