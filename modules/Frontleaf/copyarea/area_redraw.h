// The redraw hooks of the copy-area dialogs, in the host's slots while their pages are
// held: before the records of the drawing shown its copy areas are filled by their kind
// (and the area the dialog works on in its own colour), so that the page's own lines stay
// visible over the fills; after them the dialog's overlay is drawn: the copy dialog's
// clipped copy with the marked outline and its points, the refresh dialog's old, fresh and
// differing graphics over the cover page shown.
#pragma once

#include "win32.h"

// The hooks in the host's pre- and post-redraw slots; each calls the hook the slot held
// before first. Installing twice keeps the first ones; the removal puts those back.
void CopyAreaRedrawHooksInstall();
void CopyAreaRedrawHooksRemove();

void CopyAreaPreRedraw(HDC dc);
void CopyAreaPostRedraw();
