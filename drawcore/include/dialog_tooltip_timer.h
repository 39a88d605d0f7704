// The timer id of the rest before a dialog control's tooltip shows, the same in every
// family of dialog tooltips: the base's, the shell's for the modules, and the relay of
// the dialogs below the shell.
#pragma once

#define DLG_TOOLTIP_TIMER 32200
