// Showing a device's part on its page. The view's search over the page's raster comes
// with the wires and cross-references; until then the request is refused with the
// module's message.
#include "wires/element_show.h"

#include "frame/circuit_module.h"
#include "frame/module_entry.h"
#include "volmarkmain.h"

namespace {

constexpr int32_t kNotAvailable = 906;

}  // namespace

int32_t ShowElementOnPage(int32_t kind, int32_t terminal, int32_t part, int32_t mark) {
  (void)kind;
  (void)terminal;
  (void)part;
  (void)mark;
  VolmarkBoxQuestion(CircuitMainWindow(), ModuleResourceInstance(), kNotAvailable, "", MB_ICONINFORMATION, 0);
  return 1;
}
