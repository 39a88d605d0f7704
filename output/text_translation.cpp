// The dictionary translation of texts on the output device and in DXF, through the
// base's own lookups so that paper and file show what the screen shows.
#include "text_translation.h"

#include <algorithm>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_settings_record.h"
#include "host_base_state.h"
#include "output_engine.h"
#include "selection_lists.h"
#include "translation.h"

bool OutputTranslationOf(const TextAttrib& text, OutputTranslation* out) {
  const ApplDllVezMu* host = OutputHostRecord();
  const TranslationSettings* t = host ? host->TranslationSettingsRecord : nullptr;
  if (!t || !t->On || !text.translation) return false;
  out->flags = t->Mode;
  out->slot1 = t->FontSlotA;
  out->slot2 = t->FontSlotB;
  out->spacing = t->Gap;
  return true;
}

void TranslationNextLine(const TextAttrib& text, double angle, const OutputTranslation& tr, double* x, double* y) {
  TranslateTranszfom(text.paperSize, text.height, angle, tr.spacing, *x, *y, x, y);
}

void TranslationIntoWorkArea(const char* text, int32_t length, int32_t number) {
  BaseState& s = *HostBaseState(OutputHostRecord());
  char translated[TRANSLATE_TEXT_SIZE] = {};
  int32_t count = 0;
  TranslateText(text, length, translated, &count, number);
  count = std::clamp<int32_t>(count, 0, MAX_RECORD_TEXT_CHARS);
  std::memcpy(s.TextCharacters, translated, static_cast<size_t>(count));
  s.TextCharacters[count] = '\0';
  s.CharacterCount = count;
}
