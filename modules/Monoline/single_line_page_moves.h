// The page insertion, exchange and deletion of the page list (buttons 12002-12004) in
// the single-line module: the shared page moves, with the single-line devices of a moved
// page stamped with its new number and those of a deleted page released.
#pragma once

void SingleLinePageMovesInstall();
