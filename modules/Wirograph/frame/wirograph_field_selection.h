// The module's build of the field selection dialog "MezoKijelolBox": the library's
// dialog with the module's own help topic, put in the library's field chooser while the
// module runs.
#pragma once

void CircuitFieldSelectionInstall(bool install);
