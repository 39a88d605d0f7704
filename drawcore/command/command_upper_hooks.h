// What the command layer asks of the text services and the shell above it: each slot
// is installed by the layer that does the work when the library loads, so the
// commands never call up; an empty slot answers 0 (refused or cancelled). The comment of a slot
// names the function installed in it.
#pragma once

#include <cstdint>

#include "../base/hook.h"
#include "win32.h"

namespace drawcmd {

struct CommandUpperHooks {
  // A selection command on a dimension block goes to the dimensioning module.
  drawdb::Hook<int32_t(int32_t)> dimensionCommand;  // DimensModulCommand
  // The attribute dialogs of the identified element: non-zero when it was rewritten.
  drawdb::Hook<int32_t(uint8_t, int32_t, int32_t)> elementAttributeDialog;  // ElementAttributeDialog
  drawdb::Hook<int32_t(int32_t, int32_t)> textAttributeDialog;              // TextAttributeDialog
  drawdb::Hook<int32_t(int32_t, int32_t)> groupAttributeDialog;             // GroupAttributeDialog
  // Set by the group dialog when the selection is to end.
  drawdb::Hook<int32_t()> groupDialogEndsSelection;
  // The attribute dialogs of the whole selection, and the text replace of its texts.
  drawdb::Hook<int32_t()> selectionLineAttribDialog;  // SelectionLineAttribDialog
  drawdb::Hook<int32_t()> selectionTextAttribDialog;  // SelectionTextAttribDialog
  drawdb::Hook<int32_t()> selectionFillAttribDialog;  // SelectionFillAttribDialog
  drawdb::Hook<void(int32_t)> textReplaceCommand;     // TextReplaceCommand
  // Text blocks: the selected texts or one text made a block (0 done), and the text
  // dialog of the identified block, which replaces it (1 done).
  drawdb::Hook<int32_t()> textBlockFromSelection;                              // TextBlokkFromSelection
  drawdb::Hook<int32_t(int32_t, double, double)> textBlockFromText;            // TextBlokkFromText
  drawdb::Hook<int32_t(HWND, double, double, double, int32_t)> textBlockModify;  // TextBlokkModify
  // The text block whose group was read: mode 0 takes its attributes over as the
  // current ones, mode 1 builds it again in the paste buffer with the current ones
  // (1 done, 0 when it cannot be read).
  drawdb::Hook<int32_t(int32_t)> textBlockRebuild;  // TextBlokkSelectionRebuild
  // The dictionary of the text entry dialog under one of its buttons: the text (128
  // bytes) taken from the chosen entry, non-zero when one was taken.
  drawdb::Hook<int32_t(HWND, int32_t, char*)> translationTable;  // TranslationTable
  // The drag of the text block's frame corner (its pointer's target): 1 started.
  drawdb::Hook<int32_t(int32_t)> textBlockFrameDrag;  // TextBlokkPointerMove
  // An idle mouse move over the drawing arms the element tool's hover timer.
  drawdb::Hook<void(LPARAM)> elementToolTimerArm;  // ElemToolTimerArm
};

CommandUpperHooks& UpperHooks();

}  // namespace drawcmd
