// The text-block state kept between runs: the last text in the user state ini (line
// ends as the byte pair 0x14 0x15), the last-used attributes in "TextBlokkState.Sta"
// and the templates in "TextBlokkSablon.Sta", each file its 15-byte header and the
// record. A file is written only when its record changed, as a new file put in the old
// one's place, so that a failed write leaves the old one whole.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "cp1250.h"
#include "file_replace.h"
#include "message_box.h"
#include "packed_field.h"
#include "text.h"
#include "text_block_internal.h"
#include "user_state.h"

namespace drawtext {
namespace {

constexpr auto kSampleDefault =
    "Ez egy minta\r\ntöbb soros szöveg\r\n\tOszlop1\tOszlop2\tOszlop3\r\n\tSor1A\tSor1B\tSor1C\r\n\tSor2A\tSor2B\tSor4C        "_cp;

TextBlokkTemplates g_Templates{};
TextBlokkTemplates g_TemplatesLoaded{};
TextBlokkAttrib g_LastLoaded{};
char g_Sample[128] = {};
bool g_TemplatesReady = false;

void TemplatesDefaults(TextBlokkTemplates* t) {
  std::memset(t, 0, sizeof *t);
  t->count = 1;
  t->selected = 0;
  TextBlokkAttribDefaults(&t->items[0]);
}

void EnsureTemplates() {
  if (g_TemplatesReady) return;
  g_TemplatesReady = true;
  TemplatesDefaults(&g_Templates);
  g_TemplatesLoaded = g_Templates;
  TextBlokkAttribDefaults(&g_LastLoaded);
}

std::string StatePath(const char* name) {
  return std::string(drawbase::Host()->InstallationRoot) + "TarvoWin32\\UserSettings\\" + name;
}

// The record after the header of a state file: true when the whole record was read
// under the right header.
bool ReadState(const char* name, void* record, size_t size) {
  const std::string path = StatePath(name);
  HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  char header[TEXT_BLOKK_HEADER_SIZE] = {};
  std::string data(size, '\0');
  DWORD got = 0, gotRecord = 0;
  const bool ok = ReadFile(f, header, sizeof header, &got, nullptr) && got == sizeof header &&
                  std::memcmp(header, TEXT_BLOKK_STATE_HEADER, TEXT_BLOKK_HEADER_SIZE) == 0 &&
                  ReadFile(f, data.data(), static_cast<DWORD>(size), &gotRecord, nullptr) && gotRecord == size;
  CloseHandle(f);
  if (ok) std::memcpy(record, data.data(), size);
  return ok;
}

bool WriteState(const char* name, const void* record, size_t size) {
  return BaseFileReplace(StatePath(name).c_str(), TEXT_BLOKK_STATE_HEADER, TEXT_BLOKK_HEADER_SIZE, record,
                         static_cast<uint32_t>(size)) == 1;
}

}  // namespace

// Values a damaged or hostile record may hold are brought into their ranges.
void TextBlokkSane(TextBlokkAttrib* a) {
  TextBlokkAttrib d;
  TextBlokkAttribDefaults(&d);
  // Fields of the packed attribute, copied by their bytes.
  for (void* v : std::initializer_list<void*>{&a->width, &a->indent, &a->lineGap, &a->spaceBefore, &a->spaceAfter,
                  &a->marginLeft, &a->marginRight, &a->marginTop, &a->marginBottom, &a->radius, &a->tabs[0].step,
                  &a->text.width, &a->text.height, &a->text.angle}) {
    const double value = PackedLoad<double>(v);
    if (!std::isfinite(value) || std::fabs(value) > 1e9) PackedStore<double>(v, 0);
  }
  if (!(a->text.height > 0)) a->text.height = d.text.height;
  a->text.alignment = std::clamp<int32_t>(+a->text.alignment, 0, 8);
  a->text.fontSlot = static_cast<uint8_t>(std::min<int>(a->text.fontSlot, 7));
}

const char* SampleText() { return g_Sample[0] ? g_Sample : kSampleDefault.c_str(); }

void PasteExtentSet(const double* box4) {
  BaseState& s = drawbase::State();
  std::memcpy(s.PasteFrame, box4, sizeof s.PasteFrame);
}

void BaseMessageBoxText(HWND owner, const char* text, const char* title) {
  BaseMessageBox(owner, text, title, 0x10);
}

// Each pair of bytes `from` in a text turned into the pair `to`: the line ends of the
// ini's text are the two bytes 0x14 0x15.
std::string PairsReplaced(const char* text, const char* from, const char* to) {
  std::string out;
  for (size_t i = 0; text[i]; ++i) {
    if (text[i] == from[0] && text[i + 1] == from[1]) {
      out += to;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace drawtext

using namespace drawtext;

TARVO_EXPORT TextBlokkTemplates* TextBlokkTemplateStore(void) {
  EnsureTemplates();
  return &g_Templates;
}

TARVO_EXPORT void TextBlokkSampleTextLoad(void) {
  char text[128] = {};
  if (drawbase::BaseStringLoad(801, text, 107) > 0) CopyText(g_Sample, sizeof g_Sample, text);
}

namespace drawtext {
namespace {

// The state files and the text as the user state is loaded; a missing or foreign file
// leaves the defaults.
void TextBlokkStateLoad(TextBlokkAttrib* last) {
  TemplatesDefaults(&g_Templates);
  char stored[260] = {};
  UserState_String("TextBlokk", "Text", stored, sizeof stored, 0);
  SetTextBlokkText(PairsReplaced(stored, "\x14\x15", "\r\n").c_str());
  TextBlokkAttrib a;
  if (ReadState("TextBlokkState.Sta", &a, sizeof a)) {
    TextBlokkSane(&a);
    *last = a;
  } else {
    TextBlokkAttribDefaults(last);
  }
  g_LastLoaded = *last;
  TextBlokkTemplates t;
  if (ReadState("TextBlokkSablon.Sta", &t, sizeof t)) {
    t.count = std::clamp<int32_t>(t.count, 0, TEXT_BLOKK_MAX_TEMPLATES);
    t.selected = std::clamp<int32_t>(t.selected, 0, std::max<int32_t>(t.count - 1, 0));
    for (TextBlokkAttrib& item : t.items) TextBlokkSane(&item);
    g_Templates = t;
  }
  g_TemplatesLoaded = g_Templates;
}

}  // namespace
}  // namespace drawtext

TARVO_EXPORT void TextBlokkStateSave(int32_t mode) {
  EnsureTemplates();
  TextBlokkAttrib* last = TextBlokkLastUsedAttrib();
  if (mode == 0) {
    TextBlokkStateLoad(last);
    return;
  }
  std::string text = PairsReplaced(TextBlokkCurrentText(), "\r\n", "\x14\x15");
  UserState_String("TextBlokk", "Text", text.data(), static_cast<int32_t>(text.size() + 1), 1);
  if (std::memcmp(last, &g_LastLoaded, sizeof *last) != 0 && WriteState("TextBlokkState.Sta", last, sizeof *last))
    g_LastLoaded = *last;
  if (std::memcmp(&g_Templates, &g_TemplatesLoaded, sizeof g_Templates) != 0 &&
      WriteState("TextBlokkSablon.Sta", &g_Templates, sizeof g_Templates))
    g_TemplatesLoaded = g_Templates;
}
