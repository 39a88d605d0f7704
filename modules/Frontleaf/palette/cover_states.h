// The enabling of the cover page's tool bar buttons and menu entries, which follows the
// host's edit switch; the IEC 61850 buttons and entries only while that option is on.
// The frame calls both after a page change and when the edit switch changes.
#pragma once

void CoverPageToolBarEnable();
void CoverPageMenuEnable();
