// Commands 10112 and 13031: a one-point pick on the page's raster whose picked symbol
// part is exchanged for another part of its device, again until the user ends it.
#pragma once

void StartPartExchangePick();
