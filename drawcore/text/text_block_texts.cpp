// The text of a text block as the search and replace see it: read from its group
// without touching the block the user works on, and written back by building the block
// again with the new text in its place.
#include <algorithm>
#include <cstring>
#include <string>

#include "../base/context.h"
#include "db_elem.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "record_api.h"
#include "record_render.h"
#include "text.h"
#include "text_block.h"
#include "text_block_internal.h"
#include "text_search.h"
#include "text_services.h"
#include "user_transform.h"

namespace drawtext {

bool TextBlokkGroupText(TextBlokkAttrib* attrib, std::string* text) {
  char name[64] = {};
  DbElemNamesGet(name, nullptr, nullptr);
  if (std::strcmp(name, TEXT_BLOKK_GROUP) != 0) return false;
  TextBlokkAttrib a{};
  if (JellOlvAdat_Nev(TEXT_BLOKK_ATTRIB_ITEM, reinterpret_cast<uint8_t*>(&a), sizeof a) == sizeof a)
    TextBlokkSane(&a);
  else
    a = *TextBlokkLastUsedAttrib();
  TextBlokkPoint point{};
  const bool pointRead =
      JellOlvAdat_Nev(TEXT_BLOKK_POINT_ITEM, reinterpret_cast<uint8_t*>(&point), sizeof point) == sizeof point;
  std::string chars(TEXT_BLOKK_MAX_TEXT + 1, '\0');
  const int32_t got = JellOlvAdat_Nev(TEXT_BLOKK_TEXT_ITEM, reinterpret_cast<uint8_t*>(chars.data()),
                                      TEXT_BLOKK_MAX_TEXT);
  int32_t length = got < 0 ? 0 : got;
  if (pointRead) length = std::min(length, std::clamp<int32_t>(point.textLength, 0, TEXT_BLOKK_MAX_TEXT));
  chars.resize(strnlen(chars.data(), static_cast<size_t>(length)));
  if (attrib) *attrib = a;
  if (text) *text = chars;
  return true;
}

namespace {

// The block the user works on, kept while a found block is built again.
struct CurrentBlock {
  TextBlokkAttrib attrib = *TextBlokkCurrentAttrib();
  TextBlokkPoint point = *TextBlokkCurrentPoint();
  std::string text = TextBlokkCurrentText();
  ~CurrentBlock() {
    *TextBlokkCurrentAttrib() = attrib;
    *TextBlokkCurrentPoint() = point;
    SetTextBlokkText(text.c_str());
  }
};

}  // namespace

int32_t TextBlokkReplaceWrite(const TextsElem& e, bool virtualOnly) {
  if (!DbElemReadAt(e.Address) || GetGrafikType() != TEXT_BLOKK_GRAPHIC_TYPE) return -1;
  const CurrentBlock kept;
  if (!ReadTextBlokkData()) return -1;
  double reference[3] = {};
  DbElemFrameGet(nullptr, reference);
  // The old group goes into the run's undo step with the new one.
  DbElemDeleteAt(e.Address);
  std::string text(e.NewText, strnlen(e.NewText, sizeof e.NewText));
  if (e.ReplaceMark == 3) {
    text.push_back('\0');
    ChangeTextBlokkChars(text.data(), static_cast<int32_t>(text.size() - 1), 0);
    text.resize(std::strlen(text.c_str()));
  }
  if (text.size() > TEXT_BLOKK_MAX_TEXT) text.resize(TEXT_BLOKK_MAX_TEXT);
  if (text.empty()) return 0;
  SetTextBlokkText(text.c_str());
  MadeTextBlokkElem();
  ApplDllVezMu* host = drawbase::Host();
  const int32_t pairing = host->BlockLayerPairingMode;
  host->BlockLayerPairingMode = 1;
  const double x = e.Position[0], y = e.Position[1], angle = -reference[2];
  SetTranszform(0, &x, &y, &angle);
  const int32_t address = get_record_adress(1001);
  set_draw_maszk(1);
  if (!virtualOnly) ScreenON();
  DrawingDataAdress(0);
  SetWriteGrafikType(TEXT_BLOKK_GRAPHIC_TYPE);
  PastePlaceDraw(1, 1, 1);
  SetWriteGrafikType(0);
  if (!virtualOnly) ScreenOFF();
  DrawingDataAdress(1);
  host->BlockLayerPairingMode = pairing;
  return address;
}

}  // namespace drawtext
