// Plan number generator: stand-in until the generator is built; it tells the user that
// this version has no plan numbering and numbers nothing.
#include "plan_number_dialog.h"

#include "frame/module_entry.h"
#include "volmarkmain.h"

int ShowPlanNumberDialog(HWND owner, int) {
  VolmarkBoxQuestion(owner, ModuleResourceInstance(), 903, "", 64, 0);
  return 0;
}
