// The text services' answers to the layers below them: the dictionary reload after a
// drawing's translation settings were read, the lookups of the translation display and
// the text replace of the selection.
#include "../base/base_hooks.h"
#include "../command/command_upper_hooks.h"
#include "../database/database_hooks.h"
#include "../render/render_hooks.h"
#include "dictionary.h"
#include "element_attrib.h"
#include "element_edit.h"
#include "text.h"
#include "text_block.h"
#include "text_services.h"
#include "translation.h"

namespace {

bool Install() {
  drawdb::UpperHooks().dictionaryReload.fn = [] { drawtext::DictionaryReload(); };
  drawrender::RenderHooks& r = drawrender::UpperHooks();
  r.translateText.fn = TranslateText;
  r.translationPlace.fn = TranslateTranszfom;
  drawshell::TextBlockStateHook() = TextBlokkStateSave;
  drawcmd::CommandUpperHooks& c = drawcmd::UpperHooks();
  c.textBlockFromSelection.fn = TextBlokkFromSelection;
  c.textBlockFromText.fn = TextBlokkFromText;
  c.textBlockModify.fn = TextBlokkModify;
  c.textBlockRebuild.fn = TextBlokkSelectionRebuild;
  c.textBlockFrameDrag.fn = TextBlokkPointerMove;
  c.textReplaceCommand.fn = TextReplaceCommand;
  c.translationTable.fn = TranslationTable;
  c.elementAttributeDialog.fn = [](uint8_t kind, int32_t noPredraw, int32_t fromCommand) {
    return ElementLineAttribBox(kind, noPredraw, fromCommand) == 1 ? 1 : 0;
  };
  c.textAttributeDialog.fn = [](int32_t noPredraw, int32_t fromCommand) {
    return ElementTextAttribBox(noPredraw, fromCommand) == 1 ? 1 : 0;
  };
  c.groupAttributeDialog.fn = [](int32_t noPredraw, int32_t fromCommand) {
    return ElementDataAttribBox(noPredraw, fromCommand) == 1 ? 1 : 0;
  };
  c.groupDialogEndsSelection.fn = [] { return drawtext::Edit().takeFlag; };
  c.selectionLineAttribDialog.fn = DesignationLineAttribSet;
  c.selectionTextAttribDialog.fn = DesignationTextAttribSet;
  c.selectionFillAttribDialog.fn = DesignationFillAttribSet;
  return true;
}

[[maybe_unused]] const bool kInstalled = Install();

}  // namespace
