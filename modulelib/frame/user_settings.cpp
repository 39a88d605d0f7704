// The user settings file, typed readers and writers, presets and ini exchange.
#include "frame/user_settings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "frame/module_root.h"
#include "packed_field.h"
#include "win32_ini.h"

namespace modulekit {

namespace {

std::string g_file;
bool g_chosen = false;
bool g_force = false;

const char* File() {
  SettingsDefaultFile();
  return g_file.c_str();
}

// The stored text of a key, or empty when it is missing ("*").
std::string Stored(const char* section, const char* key, int size = 256) {
  // `size` characters and the end of the text.
  std::string buffer(static_cast<size_t>(size) + 1, '\0');
  GetPrivateProfileStringA(section, key, "*", buffer.data(), static_cast<DWORD>(size + 1), File());
  buffer.resize(std::strlen(buffer.c_str()));
  return buffer == "*" ? std::string() : buffer;
}

template <typename T>
T Clamp(T v, T minimum, T maximum) {
  return v < minimum ? minimum : v > maximum ? maximum : v;
}

// The writes of an open batch, in the order made: they go to the file one section at a
// time when the batch closes, so that a record of settings is one rewrite of the file
// and not one a key.
struct PendingWrite {
  std::string section, key, text;
};
int g_batchDepth = 0;
std::vector<PendingWrite> g_pending;

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The entries of a section as the file holds them, "key=value" each.
std::vector<std::string> SectionEntries(const std::string& section, const char* file) {
  std::vector<char> buffer(8192);
  for (;;) {
    const DWORD got = GetPrivateProfileSectionA(section.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()), file);
    if (got + 2 < buffer.size()) break;
    buffer.assign(buffer.size() * 2, '\0');
  }
  std::vector<std::string> entries;
  for (const char* p = buffer.data(); *p; p += std::strlen(p) + 1) entries.emplace_back(p);
  return entries;
}

// Writes the pending keys of each section in one call: a key the section holds keeps its
// place and its spelling, a new one goes after the others, as a write of each key would.
void FlushPending() {
  std::vector<PendingWrite> pending;
  pending.swap(g_pending);
  const char* file = File();
  std::vector<std::string> done;
  for (const PendingWrite& first : pending) {
    bool seen = false;
    for (const std::string& d : done) seen = seen || SameName(d, first.section);
    if (seen) continue;
    done.push_back(first.section);
    std::vector<std::string> entries = SectionEntries(first.section, file);
    for (const PendingWrite& w : pending) {
      if (!SameName(w.section, first.section)) continue;
      bool replaced = false;
      for (std::string& e : entries) {
        const std::string_view name = std::string_view(e).substr(0, e.find('='));
        if (SameName(name, w.key)) {
          e = std::string(name) + "=" + w.text;
          replaced = true;
          break;
        }
      }
      if (!replaced) entries.push_back(w.key + "=" + w.text);
    }
    std::string block;
    for (const std::string& e : entries) block.append(e).push_back('\0');
    block.push_back('\0');
    WritePrivateProfileSectionA(first.section.c_str(), block.data(), file);
  }
}

void Write(const char* section, const char* key, const char* text) {
  if (g_batchDepth > 0) {
    g_pending.push_back({section, key, text});
    return;
  }
  WritePrivateProfileStringA(section, key, text, File());
}

std::string Format(const char* format, double v) {
  char text[64];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

void WriteInt(const char* section, const char* key, int32_t saved, int32_t current) {
  if (saved == current && !g_force) return;
  Write(section, key, std::to_string(current).c_str());
}

std::string IniRead(const char* file, const char* section, const char* key, int size) {
  std::string buffer(static_cast<size_t>(size) + 1, '\0');
  GetPrivateProfileStringA(section, key, "", buffer.data(), static_cast<DWORD>(size + 1), file);
  buffer.resize(std::strlen(buffer.c_str()));
  return buffer;
}

void BitExchange(const char* stored, char fallback, int32_t* bits, int write, int32_t mask) {
  const char c = stored && *stored ? *stored : fallback;
  if (!write) {
    PackedStore(bits, c == '+' ? PackedLoad(bits) | mask : PackedLoad(bits) & ~mask);
  }
}

}  // namespace

SettingsWriteBatch::SettingsWriteBatch() { ++g_batchDepth; }

SettingsWriteBatch::~SettingsWriteBatch() {
  if (--g_batchDepth == 0 && !g_pending.empty()) FlushPending();
}

void SettingsFileSet(const char* path) {
  if (!g_pending.empty()) FlushPending();
  if (path != nullptr && *path != 0) {
    g_file = path;
    g_chosen = true;
    g_force = true;
    return;
  }
  g_chosen = false;
  SettingsDefaultFile();
}

void SettingsDefaultFile() {
  if (g_chosen) return;
  g_file = std::string(ModuleInstallRoot()) + "TarvoWin32\\UserSettings\\User.ini";
  g_chosen = true;
  g_force = false;
}

void SettingsForceWriteOff() { g_force = false; }
void SettingsForceWriteOn() { g_force = true; }
const char* SettingsFilePath() { return File(); }

void SettingIntRead(const char* section, const char* key, int32_t* current, int32_t* saved,
                    int32_t minimum, int32_t maximum) {
  const std::string text = Stored(section, key, 255);
  if (text.empty()) {
    PackedStore(current, PackedLoad(saved));
    return;
  }
  const long long v = std::strtoll(text.c_str(), nullptr, 10);
  const int32_t value = static_cast<int32_t>(Clamp<long long>(v, minimum, maximum));
  PackedStore(current, value);
  PackedStore(saved, value);
}

void SettingCharRead(const char* section, const char* key, int8_t* current, int8_t* saved,
                     int8_t minimum, int8_t maximum) {
  // One character only: the values 0-9.
  const std::string text = Stored(section, key, 1);
  if (text.empty()) {
    *current = *saved;
    return;
  }
  const int v = std::atoi(text.c_str());
  *current = *saved = static_cast<int8_t>(Clamp<int>(v, minimum, maximum));
}

void SettingUByteRead(const char* section, const char* key, uint8_t* current, uint8_t* saved,
                      uint8_t minimum, uint8_t maximum) {
  const std::string text = Stored(section, key, 5);
  if (text.empty()) {
    *current = *saved;
    return;
  }
  const int v = std::atoi(text.c_str());
  *current = *saved = static_cast<uint8_t>(Clamp<int>(v, minimum, maximum));
}

void SettingDoubleRead(const char* section, const char* key, double* current, double* saved,
                       double minimum, double maximum) {
  const std::string text = Stored(section, key, 255);
  if (text.empty()) {
    PackedStore(current, PackedLoad(saved));
    return;
  }
  double v = std::strtod(text.c_str(), nullptr);
  if (!(v >= minimum)) v = minimum;
  PackedStore(current, std::min(v, maximum));
  PackedStore(saved, std::min(v, maximum));
}

void SettingTextRead(const char* section, const char* key, char* current, char* saved, int size) {
  size = std::clamp(size, 1, 256);
  const std::string text = Stored(section, key, size - 1);
  if (text.empty()) {
    std::memcpy(current, saved, static_cast<size_t>(size));
    current[size - 1] = 0;
    return;
  }
  std::memset(current, 0, static_cast<size_t>(size));
  std::memset(saved, 0, static_cast<size_t>(size));
  const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(current, text.data(), n);
  std::memcpy(saved, text.data(), n);
}

// The attribute blocks are packed: each value goes through a local pair, copied by its
// bytes, since a member pointer does not carry the packing.
template <typename Block, typename T, typename Read>
void Field(Block* current, Block* saved, T Block::*field, Read read) {
  T c = PackedGet(*current, field), s = PackedGet(*saved, field);
  read(&c, &s);
  PackedSet(*current, field, c);
  PackedSet(*saved, field, s);
}

void LineAttribSettingsRead(const char* section, LineAttrib* c, LineAttrib* s) {
  struct Key { int32_t LineAttrib::*field; const char* key; int32_t maximum; };
  for (const Key& k : {Key{&LineAttrib::lineType, "LineStyle", 128}, Key{&LineAttrib::color, "LineColor", 32},
                       Key{&LineAttrib::width, "LineWidht", 7}})
    Field(c, s, k.field, [&](int32_t* a, int32_t* b) { SettingIntRead(section, k.key, a, b, 0, k.maximum); });
}

void BrushAttribSettingsRead(const char* section, BrushAttrib* c, BrushAttrib* s) {
  struct Key { int32_t BrushAttrib::*field; const char* key; int32_t maximum; };
  for (const Key& k : {Key{&BrushAttrib::kind, "BrushStyle", 3}, Key{&BrushAttrib::color, "BrushColor", 32},
                       Key{&BrushAttrib::pattern, "BrushType", 112}})
    Field(c, s, k.field, [&](int32_t* a, int32_t* b) { SettingIntRead(section, k.key, a, b, 0, k.maximum); });
}

void TextAttribSettingsRead(const char* section, TextAttrib* c, TextAttrib* s) {
  struct IntKey { int32_t TextAttrib::*field; const char* key; int32_t maximum; };
  const IntKey ints[] = {{&TextAttrib::color, "TextColor", 32},   {&TextAttrib::italic, "TextItalic", 1},
                         {&TextAttrib::bold, "TextBold", 1},      {&TextAttrib::underline, "TextUnderline", 1},
                         {&TextAttrib::alignment, "TextPosition", 8}, {&TextAttrib::paperSize, "TextMeret", 1}};
  for (const IntKey& k : ints)
    Field(c, s, k.field, [&](int32_t* a, int32_t* b) { SettingIntRead(section, k.key, a, b, 0, k.maximum); });
  Field(c, s, &TextAttrib::opaque, [&](uint8_t* a, uint8_t* b) { SettingUByteRead(section, "TextAtlatszo", a, b, 0, 1); });
  Field(c, s, &TextAttrib::keepUpsideDown, [&](uint8_t* a, uint8_t* b) { SettingUByteRead(section, "Atfordul", a, b, 0, 1); });
  struct RealKey { double TextAttrib::*field; const char* key; double minimum, maximum; };
  for (const RealKey& k : {RealKey{&TextAttrib::width, "TextWidht", 0.05, 100},
                           RealKey{&TextAttrib::height, "TextHeigth", 0.05, 100},
                           RealKey{&TextAttrib::angle, "TextDirection", -360, 360}})
    Field(c, s, k.field, [&](double* a, double* b) { SettingDoubleRead(section, k.key, a, b, k.minimum, k.maximum); });
}

void ColorSettingRead(const char* section, const char* key, uint32_t* current, uint32_t* saved) {
  int32_t parts[3];
  for (int i = 0; i < 3; ++i) {
    int32_t savedPart = static_cast<int32_t>((PackedLoad(saved) >> (8 * i)) & 0xFF);
    const std::string name = std::string(key) + (i == 0 ? "-R" : i == 1 ? "-G" : "-B");
    SettingIntRead(section, name.c_str(), &parts[i], &savedPart, 0, 255);
  }
  const uint32_t value = static_cast<uint32_t>(parts[0] | (parts[1] << 8) | (parts[2] << 16));
  PackedStore(current, value);
  PackedStore(saved, value);
}

void SettingIntWrite(const char* section, const char* key, int32_t saved, int32_t current) {
  WriteInt(section, key, saved, current);
}

void SettingByteWrite(const char* section, const char* key, int8_t saved, int8_t current) {
  WriteInt(section, key, saved, current);
}

void SettingUByteWrite(const char* section, const char* key, uint8_t saved, uint8_t current) {
  WriteInt(section, key, saved, current);
}

void SettingDoubleWrite(const char* section, const char* key, double saved, double current) {
  if (saved == current && !g_force) return;
  Write(section, key, Format("%f", current).c_str());
}

void SettingTextWrite(const char* section, const char* key, char* saved, const char* current) {
  if (std::strcmp(saved, current) == 0 && !g_force) return;
  Write(section, key, current);
  std::strcpy(saved, current);
}

void LineAttribSettingsWrite(const char* section, const LineAttrib* s, const LineAttrib* c) {
  WriteInt(section, "LineStyle", s->lineType, c->lineType);
  WriteInt(section, "LineColor", s->color, c->color);
  WriteInt(section, "LineWidht", s->width, c->width);
}

void BrushAttribSettingsWrite(const char* section, const BrushAttrib* s, const BrushAttrib* c) {
  WriteInt(section, "BrushStyle", s->kind, c->kind);
  WriteInt(section, "BrushColor", s->color, c->color);
  WriteInt(section, "BrushType", s->pattern, c->pattern);
}

void TextAttribSettingsWrite(const char* section, const TextAttrib* s, const TextAttrib* c) {
  WriteInt(section, "TextColor", s->color, c->color);
  WriteInt(section, "TextItalic", s->italic, c->italic);
  WriteInt(section, "TextBold", s->bold, c->bold);
  WriteInt(section, "TextUnderline", s->underline, c->underline);
  WriteInt(section, "TextPosition", s->alignment, c->alignment);
  WriteInt(section, "TextMeret", s->paperSize, c->paperSize);
  WriteInt(section, "TextAtlatszo", s->opaque, c->opaque);
  WriteInt(section, "Atfordul", s->keepUpsideDown, c->keepUpsideDown);
  SettingDoubleWrite(section, "TextWidht", s->width, c->width);
  SettingDoubleWrite(section, "TextHeigth", s->height, c->height);
  SettingDoubleWrite(section, "TextDirection", s->angle, c->angle);
}

void ColorSettingWrite(const char* section, const char* key, uint32_t saved, uint32_t current) {
  for (int i = 0; i < 3; ++i) {
    const std::string name = std::string(key) + (i == 0 ? "-R" : i == 1 ? "-G" : "-B");
    WriteInt(section, name.c_str(), static_cast<int32_t>((saved >> (8 * i)) & 0xFF),
             static_cast<int32_t>((current >> (8 * i)) & 0xFF));
  }
}

void SettingFlagExchange(const char* section, const char* key, char fallback, int32_t* bits,
                         int write, int32_t mask) {
  IniBitExchange(File(), section, key, fallback, bits, write, mask);
}

void IniIntExchange(const char* file, const char* section, const char* key, int32_t fallback,
                    int32_t* variable, int32_t minimum, int32_t maximum, int read) {
  const std::string text = IniRead(file, section, key, 29);
  const long long v = text.empty() ? fallback : std::strtoll(text.c_str(), nullptr, 10);
  const int32_t stored = static_cast<int32_t>(Clamp<long long>(v, minimum, maximum));
  if (read) {
    PackedStore(variable, stored);
  } else if (stored != PackedLoad(variable)) {
    WritePrivateProfileStringA(section, key, std::to_string(PackedLoad(variable)).c_str(), file);
  }
}

void IniDoubleExchange(const char* file, const char* section, const char* key,
                       const char* format, double fallback, double* variable, double minimum,
                       double maximum, int read) {
  const std::string text = IniRead(file, section, key, 29);
  double v = text.empty() ? fallback : std::strtod(text.c_str(), nullptr);
  if (!(v >= minimum)) v = minimum;
  v = std::min(v, maximum);
  if (read) {
    PackedStore(variable, v);
  } else if (v != PackedLoad(variable)) {
    WritePrivateProfileStringA(section, key, Format(format, PackedLoad(variable)).c_str(), file);
  }
}

void IniFlagExchange(const char* file, const char* section, const char* key, int32_t fallback,
                     int32_t* variable, int read) {
  const std::string text = IniRead(file, section, key, 4);
  const int32_t stored = text.empty() ? fallback : text[0] == '+' ? 1 : 0;
  if (read) {
    PackedStore(variable, stored);
  } else if (stored != (PackedLoad(variable) ? 1 : 0)) {
    WritePrivateProfileStringA(section, key, PackedLoad(variable) ? "+" : "-", file);
  }
}

void IniTextExchange(const char* file, const char* section, const char* key,
                     const char* fallback, char* variable, int size, int read) {
  size = std::clamp(size, 1, 260);
  std::string text = IniRead(file, section, key, 260);
  if (text.empty()) text = fallback ? fallback : "";
  if (read) {
    std::memset(variable, 0, static_cast<size_t>(size));
    std::memcpy(variable, text.data(), std::min(text.size(), static_cast<size_t>(size - 1)));
  } else if (text != variable) {
    WritePrivateProfileStringA(section, key, variable, file);
  }
}

void IniBitExchange(const char* file, const char* section, const char* key, char fallback,
                    int32_t* bits, int write, int32_t mask) {
  const std::string text = IniRead(file, section, key, 4);
  BitExchange(text.c_str(), fallback, bits, write, mask);
  if (!write) return;
  const char c = text.empty() ? fallback : text[0];
  if (c == '-' && (PackedLoad(bits) & mask)) WritePrivateProfileStringA(section, key, "+", file);
  else if (c == '+' && !(PackedLoad(bits) & mask)) WritePrivateProfileStringA(section, key, "-", file);
}

}  // namespace modulekit
