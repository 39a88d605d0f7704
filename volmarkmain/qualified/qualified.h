// What the start of the shell asks of the qualified databases at the close: the kind
// settings written back, the logos freed.
#pragma once

namespace volmark {

void QualifiedStatesSaveAndFree();

}  // namespace volmark
