// The text services' answers to the layers below them: the dictionary reload after a
// drawing's translation settings were read, the lookups of the translation display,
// and the dialogs that the commands ask for (element attributes, the selection's
// attributes and text replace, text blocks, the dictionary of the text entry), whose
// answers go back to the command that asked.
#include <cstdio>

#include "../base/base_hooks.h"
#include "../base/context.h"
#include "../command/command_answers.h"
#include "../command/command_upper_hooks.h"
#include "../database/database_hooks.h"
#include "dictionary.h"
#include "element_attrib.h"
#include "element_edit.h"
#include "grafik_record.h"
#include "selection_lists.h"
#include "text.h"
#include "text_block.h"
#include "text_services.h"
#include "translation.h"

namespace {

void ElementDialogAsked(uint8_t kind, int32_t, drawcmd::ElementDialogOrigin) {
  bool changed = false;
  if (kind == REC_TEXT) changed = ElementTextAttribBox(1, 0) == 1;
  else if (kind == REC_GROUP_START) changed = ElementDataAttribBox(1, 0) == 1;
  else changed = ElementLineAttribBox(kind, 1, 0) == 1;
  drawcmd::ElementDialogAnswered(changed, drawtext::Edit().takeFlag != 0);
}

void SelectionTextCommand(int32_t command) {
  switch (command) {
    case 8012: DesignationLineAttribSet(); return;
    case 8013: DesignationTextAttribSet(); return;
    case 8014: DesignationFillAttribSet(); return;
    case 8015: TextReplaceCommand(2); return;
    default: return;
  }
}

void TextBlockAsked(drawcmd::TextBlockRequest request, int32_t address, const double* reference) {
  using drawcmd::TextBlockRequest;
  bool done = false;
  switch (request) {
    case TextBlockRequest::kFromSelection: done = TextBlokkFromSelection() == 0; break;
    case TextBlockRequest::kFromText: done = TextBlokkFromText(address, reference[0], reference[1]) == 0; break;
    case TextBlockRequest::kModify:
    case TextBlockRequest::kEdit: {
      const int32_t rebuilt =
          TextBlokkModify(drawbase::Host()->MainWindowHandle, reference[0], reference[1], reference[2], 0);
      done = request == TextBlockRequest::kModify ? rebuilt == 1 : rebuilt != 0;
      break;
    }
  }
  drawcmd::TextBlockAnswered(done);
}

void TextBlockRebuildAsked(int32_t mode) {
  const int32_t built = TextBlokkSelectionRebuild(mode);
  if (mode == 1) drawcmd::TextBlockRebuilt(built == 1);
}

void EntryDictionaryAsked(HWND dialog, int32_t button, const char* current) {
  char text[TRANSLATE_TEXT_SIZE] = {};
  std::snprintf(text, sizeof text, "%s", current);
  if (!TranslationTable(dialog, button, text)) return;
  text[sizeof text - 1] = '\0';
  drawcmd::EntryFromDictionaryTaken(dialog, text);
}

bool Install() {
  drawdb::UpperHooks().dictionaryReload.fn = [] { drawtext::DictionaryReload(); };
  drawbase::UpperHooks().textBlockStateSync.fn = TextBlokkStateSave;
  drawcmd::CommandUpperHooks& c = drawcmd::UpperHooks();
  c.elementDialogAsked.fn = ElementDialogAsked;
  c.selectionTextCommand.fn = SelectionTextCommand;
  c.textBlockAsked.fn = TextBlockAsked;
  c.textBlockRebuild.fn = TextBlockRebuildAsked;
  c.translationTable.fn = EntryDictionaryAsked;
  c.textBlockFrameDrag.fn = [](int32_t address) { TextBlokkPointerMove(address); };
  return true;
}

[[maybe_unused]] const bool kInstalled = Install();

}  // namespace
