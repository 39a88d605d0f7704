// The checks of the order numbers that a designer gives bus wires and terminal types:
// whether a numbering can be relied on (every number once, no gap in 1..n). They only
// test; the warnings are the callers'.
#pragma once

namespace settings {

// 1 when the bus wires of the open field are numbered inconsistently: without numbered
// groups over all wires, else within each group and among the wires without a group.
int BusWireOrderCheck();
// 1 when the order numbers of the field's 30 terminal types repeat or leave a gap.
int TerminalListOrderCheck();

}  // namespace settings
