// The run of one selection entry: what every family does around its dialogs.
#include "dialogs/catpicker_binding.h"
#include "dialogs/selection_run.h"

#include "dialogs/picker_dialogs.h"
#include "frame/frame_utils.h"
#include "optical_data.h"

using namespace modulekit;

namespace catpicker {

int32_t& SelectionKindCode() {
  static int32_t code = 0;
  return code;
}

int32_t SelectionRun(HWND owner, const SelectionFamily& family, int32_t flags, char* callerName, int32_t item) {
  SelectionState& g = Selection();
  Run& r = g.run;
  if (!g.ell || !g.host) return 0;
  r.savedEllEditWord = g.ell->ReservedWord;
  r.savedHostEditWord = g.host->EditAllowed;
  if (!Shell().opticalLoad(owner)) return 0;

  HGLOBAL handles[2] = {};
  void* blocks[2] = {};
  for (int i = 0; i < 2; ++i) {
    if (!family.workBlocks[i]) continue;
    blocks[i] = TarvoMemLock(&handles[i], family.workBlocks[i]);
    if (!blocks[i]) {
      for (HGLOBAL& handle : handles) TarvoMemFree(&handle);
      return 0;
    }
  }

  // A selection never writes a catalogue.
  g.host->EditAllowed = 0;
  SelectionKindCode() = family.kindCode;
  Shell().kindStateRead(owner, family.kind);
  r.callerFlags = flags;
  if (family.callerTake) family.callerTake(blocks);
  KindStatePreset(flags, callerName, family.kind, item);

  INT_PTR result = 0;
  for (;;) {
    const QualifiedKindState* state = KindState(family.kind);
    const int32_t mode = state ? state->Select : 0;
    INT_PTR (*dialog)(HWND) = mode == 1 ? family.listDialog : family.treeDialog;
    result = dialog ? dialog(owner) : 0;
    if (result != 0) break;
    // A dialog that ended with 0 after the user switched between the tree and the list
    // opens the other variant.
    state = KindState(family.kind);
    if (!state || state->Select == mode) break;
  }
  if (result != 0 && family.resultCopy) family.resultCopy(blocks);

  if (family.flagsSave) family.flagsSave(owner);
  for (HGLOBAL& handle : handles) TarvoMemFree(&handle);
  g.ell->ReservedWord = r.savedEllEditWord;
  g.host->EditAllowed = r.savedHostEditWord;
  ResourcesRelease();
  return result != 0 ? 1 : 0;
}

}  // namespace catpicker
