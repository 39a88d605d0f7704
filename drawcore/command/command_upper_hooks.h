// What the command layer tells the text services and the shell above it: each slot is
// installed by the layer that does the work when the library loads, so the commands
// never call up. A slot tells of a request; the layer that owns the dialog opens it and
// hands its answer back to the command through the calls of command_answers.h. The
// comment of a slot names the function installed in it.
#pragma once

#include <cstdint>

#include "../base/hook.h"
#include "win32.h"

namespace drawcmd {

// Where the attribute dialog of a selected element was asked for.
enum class ElementDialogOrigin : int32_t { kSelectionCommand, kGrip, kDoubleClick };
// What is asked of a text block: made of the selected texts, made of one text, edited
// in its dialog from the selection or from the text edit command.
enum class TextBlockRequest : int32_t { kFromSelection, kFromText, kModify, kEdit };

struct CommandUpperHooks {
  // A selection command on a dimension block goes to the dimensioning module.
  drawbase::Hook<void(int32_t)> dimensionCommand;  // DimensModulCommand
  // The attribute dialog of the selected element at an address (read into the work
  // area): the text services open it and answer with ElementDialogAnswered.
  drawbase::Hook<void(uint8_t, int32_t, ElementDialogOrigin)> elementDialogAsked;  // drawtext::ElementDialogAsked
  // The attribute dialogs of the whole selection (8012 lines, 8013 texts, 8014 fills)
  // and the text replace of its texts (8015).
  drawbase::Hook<void(int32_t)> selectionTextCommand;  // drawtext::SelectionTextCommand
  // A text block asked for at an address with its reference point and angle (three
  // doubles); the text services answer with TextBlockAnswered.
  drawbase::Hook<void(TextBlockRequest, int32_t, const double*)> textBlockAsked;  // drawtext::TextBlockAsked
  // The text block whose group was read: mode 0 takes its attributes over as the
  // current ones, mode 1 builds it again in the paste buffer with the current ones
  // (answered with TextBlockRebuilt).
  drawbase::Hook<void(int32_t)> textBlockRebuild;  // drawtext::TextBlockRebuildAsked
  // The dictionary of the text entry dialog under its button, opened on the entry's
  // text: the text services answer with EntryFromDictionaryTaken when an entry was
  // chosen.
  drawbase::Hook<void(HWND, int32_t, const char*)> translationTable;  // drawtext::EntryDictionaryAsked
  // The drag of the text block's frame corner (its pointer's target).
  drawbase::Hook<void(int32_t)> textBlockFrameDrag;  // TextBlokkPointerMove
  // An idle mouse move over the drawing arms the element tool's hover timer.
  drawbase::Hook<void(LPARAM)> elementToolTimerArm;  // ElemToolTimerArm

  // Every slot with its name, for the check that each is installed.
  template <typename Visit>
  void ForEachSlot(Visit visit) const {
    visit("dimensionCommand", dimensionCommand.fn != nullptr);
    visit("elementDialogAsked", elementDialogAsked.fn != nullptr);
    visit("selectionTextCommand", selectionTextCommand.fn != nullptr);
    visit("textBlockAsked", textBlockAsked.fn != nullptr);
    visit("textBlockRebuild", textBlockRebuild.fn != nullptr);
    visit("translationTable", translationTable.fn != nullptr);
    visit("textBlockFrameDrag", textBlockFrameDrag.fn != nullptr);
    visit("elementToolTimerArm", elementToolTimerArm.fn != nullptr);
  }
};

CommandUpperHooks& UpperHooks();

}  // namespace drawcmd
