// The target pages kept in the field's page connects brought up to date after pages
// were inserted, exchanged or deleted: a map gives each page its new number, the pages
// that do not move are walked, the moved ones remapped as the page moves store them.
#pragma once

#include <cstdint>

// The new number of every page (index 1..512; 0 the page is gone).
int16_t* PageConnectPageMap();
// Pages from `first` on moved up by `count`: the map, then pages 1..first-1 remapped.
void PageConnectsRenumberOnInsert(int32_t first, int32_t count);
// Pages a and b exchanged: the map, then every page remapped.
void PageConnectsRenumberOnSwap(int32_t a, int32_t b);
// Page s deleted: the map, then pages 1..s-1 remapped.
void PageConnectsRenumberOnDelete(int32_t page);
// The current drawing's connects of the same field whose target page the map changes
// written again with the new page (stored only): true when one was.
bool PageConnectsRemapPage();
// The page moves' hooks of the cover page set (or taken away).
void PageConnectRenumberHooksSet(bool install);
