// The requests of the command layer to the dialogs of the layers above it, kept until
// the dialog's answer comes back, and the answers passed on to the command that asked.
#include "command_answers.h"

#include "command_upper_hooks.h"
#include "designation_internal.h"
#include "record_api.h"
#include "selection_lists.h"

namespace drawcmd {
namespace {

struct ElementDialogRequest {
  ElementDialogOrigin origin;
  uint8_t kind;
  int32_t address;
  int32_t end;
};
ElementDialogRequest g_Element{};

struct TextBlockPending {
  TextBlockRequest request;
  int32_t end;
  double reference[3];
};
TextBlockPending g_Block{};

}  // namespace

void ElementDialogAsk(ElementDialogOrigin origin, uint8_t kind, int32_t address) {
  // A double click goes on without the drawing's end: it does not look for the
  // rewritten record.
  const int32_t end = origin == ElementDialogOrigin::kDoubleClick ? 0 : DrawingEndAddress();
  g_Element = ElementDialogRequest{origin, kind, address, end};
  UpperHooks().elementDialogAsked(kind, address, origin);
}

void ElementDialogAnswered(bool changed, bool selectionEnds) {
  const ElementDialogRequest r = g_Element;
  switch (r.origin) {
    case ElementDialogOrigin::kSelectionCommand:
      ElementDialogAfterCommand(r.kind, r.address, r.end, changed, selectionEnds);
      return;
    case ElementDialogOrigin::kGrip:
      GripDialogAfter(r.kind, r.address, r.end, changed, selectionEnds);
      return;
    case ElementDialogOrigin::kDoubleClick:
      if (changed) DoubleClickEnd();
      return;
  }
}

void TextBlockAsk(TextBlockRequest request, int32_t address, const double* reference3) {
  const int32_t end = request == TextBlockRequest::kEdit ? 0 : DrawingEndAddress();
  g_Block = TextBlockPending{request, end, {reference3[0], reference3[1], reference3[2]}};
  UpperHooks().textBlockAsked(request, address, g_Block.reference);
}

void TextBlockAnswered(bool done) {
  const TextBlockPending r = g_Block;
  switch (r.request) {
    case TextBlockRequest::kFromSelection:
    case TextBlockRequest::kFromText:
      if (!done || get_record_type(r.end) != REC_GROUP_START) WarningBeep();
      else NewBlockSelected(r.end, r.reference);
      return;
    case TextBlockRequest::kModify:
      if (done) NewBlockSelected(r.end, r.reference);
      return;
    case TextBlockRequest::kEdit:
      TextBlockEditAfter(done);
      return;
  }
}

void TextBlockRebuilt(bool built) { TextBlockRebuildAfter(built); }

}  // namespace drawcmd
