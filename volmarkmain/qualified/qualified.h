// What the start of the shell asks of the qualified databases at the close: the kind
// settings written back, the logos freed; and what a module start asks: the warning
// about newer symbol database versions may be shown again.
#pragma once

namespace volmark {

void QualifiedStatesSaveAndFree();
void NewVersionWarningReset();

}  // namespace volmark
