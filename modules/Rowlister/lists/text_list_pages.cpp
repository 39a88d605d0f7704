// The text element lists' pages, header and footer.
#include "lists/text_list_pages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/file_beside.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "materialsedit/pages/list_output.h"
#include "base/list_settings.h"
#include "pages/list_unit.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int32_t kDayFirstBit = 0x100000;
constexpr char kProductLine[] = "TarvoCAD VOLMARK V10.1";

struct HeaderText {
  int32_t id;   // plan string, 0 for a fixed text
  int32_t size;
  const char* fallback;
};

// In the order of the names below.
const HeaderText kHeaderTexts[] = {
    {53, 15, "Készülék lista"_cp},  // T1
    {54, 12, "Kábel lista"_cp},  // T2
    {55, 16, "Sorkapocs lista"_cp},  // T3
    {56, 17, "Egyébanyag lista"_cp},  // T4
    {57, 10, "Adatbázis"_cp},  // DB
    {58, 117, "                 Csoport                              Alcsoport                            Készülék            Terv-"_cp},  // D1
    {59, 116, "                                                                                                                jel"_cp},  // D5
    {60, 106, "              Típus                Szimb.Doboz.Egyv.Elren.                                               "_cp},  // D2
    {61, 91, "                                                                   1.jellemző/névlegesadat"_cp},  // D6
    {62, 79, "N é v l e g e s  a d a t o k                                                  "_cp},  // D3
    {63, 104, "                   2.jellemző/névlegesadat                   3.jellemző/névlegesadat                   "_cp},  // D7
    {64, 10, "Anyagszám"_cp},  // D4
    {65, 154, " Kábel típus              Szerkezet              Érszám Átmérő Anyagszám    Végelzáró adatbázis    Végelzáró a.sz. Kifejtés adatbázis      Kifejtés a.sz."_cp},  // C1
    {66, 63, " Sorkapocs csoport    Sorkapocs típus   Névl.áram. Névl.fesz. "_cp},  // S1
    {67, 69, "Max.vez.      X[mm] Y[mm] Z[mm] Kódszám              Anyagszám      "_cp},  // S2
    {68, 140, "                   Csoport                                   Anyag                                   Anyag név              Anyagszám      "_cp},  // M1
    {205, 125, "       Létrehozási dátum   Módosítási dátum    Létrehozási dátum   Módosítási dátum    Létrehozási dátum   Módosítási dátum "_cp},  // D8
    {206, 126, "       ____________  Készülék ________________ _______________ Típus _________________ ___________ Névleges adat ____________"_cp},  // DR
    {207, 80, "  Létrehozási dátum   Módosítási dátum    Létrehozási dátum   Módosítási dátum "_cp},  // DT
    {208, 82, "  ____________ Kábel típus ______________ __________ Kábel Szerkezet ____________"_cp},  // CR
    {209, 145, "________  Sorkapocs csoport ___________ ___________ Sorkapocs típus ___________ _________ Sorkapocs kódszám ___________  Csoport  Típus    Kód  "_cp},  // SR
    {210, 144, "Létrehozási dátum   Módosítási dátum    Létrehozási dátum   Módosítási dátum    Létrehozási dátum   Módosítási dátum       [Id]    [Id]    [Id]"_cp},  // SD
    {211, 82, "  _______________ Anyag _________________ _____________ Anyag név _______________"_cp},  // MR
    {0, 33, "Max.vez.      X[mm] Y[mm] Z[mm] "_cp},  // S3
    {0, 198, "Sín   Bekötés Emelet Funkciók       Minimális vezeték       Maximális vezeték       Helyettesítő típus                     Avulás      Létrehozási dátum   Módosítási dátum   Gyár.Csoport Típus Kód "_cp},  // K5
    {0, 197, "Kódszám              Anyagszám      Szín                    Anyag                   Kiegészítő                      Csomag                                                          [Id]  [Id]  [Id]"_cp},  // K5b
    {0, 137, " Tartozék csoport     Tartozék típus       Tartozék             Szín                    Anyag                   Tulajdonság             "_cp},  // K6a
    {0, 115, "Méret   Hozzárendelve            Csomag Avulás      Létrehozási dátum   Módosítási dátum   Gyár.[Csop][Típ.][Tar.]"_cp},  // K6b
    {0, 128, " Tartozék csoport     Tartozék típus       Tartozék             Hozzárendelve            [ Id.]             [Csop][Típ.][Tar.] "_cp},  // K7a
    {0, 164, "Hüvely csoport       Hüvely típus         Hüvely tartozék      [Csop][Típ.][Tar.] Csavar csoport       Csavar típus         Csavar tartozék      [Csop][Típ.][Tar.]"_cp},  // K7b
    {0, 78, "Szín                    Anyag                   Tulajdonság             Méret"_cp},  // K7c
};
enum Text {
  T1, T2, T3, T4, DB, D1, D5, D2, D6, D3, D7, D4, C1, S1, S2, M1, D8, DR, DT, CR, SR, SD, MR,
  S3, K5, K5b, K6a, K6b, K7a, K7b, K7c, kTextCount
};
static_assert(sizeof kHeaderTexts / sizeof kHeaderTexts[0] == kTextCount);

struct Texts {
  std::string text[kTextCount];
  char months[12][14] = {};
  bool loaded = false;
};

Texts& Loaded() {
  static Texts texts = [] {
    Texts t;
    for (int i = 0; i < kTextCount; ++i) t.text[i] = kHeaderTexts[i].fallback;
    static const char* const kMonths[12] = {"január...",    "február...",   "március...", "április...",
                                            "május...",     "június...",    "július...",  "augusztus...",
                                            "szeptember...", "október...", "november...", "december..."};
    for (int m = 0; m < 12; ++m) BoundedStrCopy(t.months[m], cp1250::FromUtf8(kMonths[m]).c_str(), 14);
    return t;
  }();
  return texts;
}

const std::string& T(Text t) { return Loaded().text[t]; }

std::string Blank(std::initializer_list<Text> texts) {
  size_t n = 0;
  for (Text t : texts) n += T(t).size();
  return std::string(n, ' ');
}

const char* DatabaseName(int32_t kind) {
  switch (kind) {
    case kTextListDevices: return "Keszulek";
    case kTextListCables: return "Kabelek";
    case kTextListMaterials: return "Anyagok";
    default: return "Sorkapoc";
  }
}

const std::string& Title(int32_t kind) {
  switch (kind) {
    case kTextListDevices: return T(T1);
    case kTextListCables: return T(T2);
    case kTextListMaterials: return T(T4);
    default: return T(T3);
  }
}

void FileBytes(const char* data, size_t size) {
  if (FileBeside* beside = TextList().beside) {
    if (size > 0 && !beside->Write(data, size)) WorkerKeepRunningSet(0);
    return;
  }
  const HANDLE file = TextList().file;
  if (file == INVALID_HANDLE_VALUE || file == nullptr || size == 0) return;
  DWORD written = 0;
  WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr);
}

bool Paged() { return TextList().pageLength < kTextListEndless; }

void HeaderLine(const std::string& text) {
  TextListLineClear();
  BoundedStrCopy(TextList().line, text.c_str(), sizeof TextList().line);
  WriteListLine(-1, nullptr, nullptr);
}

void CentredIn(char* line, const char* text) {
  std::memset(line, 0, kTextListLine + 1);
  const int n = static_cast<int>(std::strlen(text));
  const int blanks = TextList().lineWidth / 2 - n / 2;
  int at = 0;
  for (; at < blanks && at < kTextListLine; ++at) line[at] = ' ';
  for (int i = 0; text[i] && at < kTextListLine; ++i) line[at++] = text[i];
}

void SettingsOf(int32_t kind) {
  const ListSettingsRecord& s = ListSettings();
  // Element lists: devices, cables, terminals, other materials in the record's order.
  static constexpr int kSlot[] = {0, 0, 2, 4, 6};
  const int slot = kind >= 1 && kind <= 4 ? kSlot[kind] : kSlot[kTextListTerminals];
  int32_t lines, feed;
  std::memcpy(&lines, reinterpret_cast<const uint8_t*>(&s) + offsetof(ListSettingsRecord, linesPerPage) + 4 * slot, 4);
  std::memcpy(&feed, reinterpret_cast<const uint8_t*>(&s) + offsetof(ListSettingsRecord, formFeed) + 4 * slot, 4);
  // A settings file from elsewhere may hold page lengths no list breaks at: 10-256.
  TextList().pageLength = std::clamp(lines, 10, 256);
  TextList().formFeed = feed;
}

}  // namespace

TextListState& TextList() {
  static TextListState state;
  return state;
}

void LoadListHeaderTexts() {
  Texts& t = Loaded();
  if (t.loaded) return;
  for (int i = 0; i < kTextCount; ++i) {
    const HeaderText& h = kHeaderTexts[i];
    if (h.id == 0) continue;
    char text[kTextListLine + 1] = "";
    PlanString(h.id, text, std::min<int32_t>(h.size, sizeof text));
    if (text[0]) t.text[i] = text;
  }
  for (int m = 0; m < 12; ++m) {
    char text[14] = "";
    PlanString(69 + m, text, sizeof text);
    if (text[0]) BoundedStrCopy(t.months[m], text, sizeof t.months[m]);
  }
  t.loaded = true;
}

void TextListTitleLines(int32_t kind, char* first, char* second, size_t size) {
  std::string a, b;
  switch (kind) {
    case kTextListDevices:
      a = T(D1) + T(D2) + T(D3) + T(D4) + T(DR);
      b = T(D5) + T(D6) + T(D7) + T(D8);
      break;
    case kTextListCables:
      a = Blank({C1}) + T(CR);
      b = T(C1) + T(DT);
      break;
    case kTextListTerminals:
      a = Blank({S1, S2}) + T(SR);
      b = T(S1) + T(S2) + T(SD);
      break;
    case kTextListMaterials:
      a = Blank({M1}) + T(MR);
      b = T(M1) + T(DT);
      break;
    case kTextListMakerTerminals:
      a = T(S1) + T(S3) + T(K5);
      b = Blank({S1, S3}) + T(K5b);
      break;
    case kTextListMakerAccessories:
      a = T(K6a) + T(K6b);
      break;
    default:
      a = T(K7a) + T(K7b);
      b = Blank({K7a}) + T(K7c);
      break;
  }
  BoundedStrCopy(first, a.c_str(), size);
  BoundedStrCopy(second, b.c_str(), size);
}

int32_t TextListWidthOf(int32_t kind) {
  size_t n = 0;
  switch (kind) {
    case kTextListDevices: n = T(D1).size() + T(D2).size() + T(D3).size() + T(D4).size() + T(DR).size(); break;
    case kTextListCables: n = T(C1).size() + T(CR).size(); break;
    case kTextListTerminals: n = T(S1).size() + T(S2).size() + T(SR).size(); break;
    case kTextListMaterials: n = T(M1).size() + T(MR).size(); break;
    case kTextListMakerTerminals: n = T(S1).size() + T(S3).size() + T(K5).size(); break;
    case kTextListMakerAccessories: n = T(K6a).size() + T(K6b).size(); break;
    default: n = T(K7a).size() + T(K7b).size(); break;
  }
  return static_cast<int32_t>(std::min<size_t>(n, kTextListLine));
}

void TextListStart(int32_t kind) {
  TextListState& s = TextList();
  s.kind = kind;
  SettingsOf(kind);
  s.lineCount = -1;
  s.pageCount = 0;
  s.lineWidth = TextListWidthOf(kind);
}

void TextListWidthSet(int32_t kind) { TextList().lineWidth = TextListWidthOf(kind); }

void TextListLineClear() { std::memset(TextList().line, 0, sizeof TextList().line); }

void ListLineRuler(char character) {
  TextListLineClear();
  std::memset(TextList().line, character, static_cast<size_t>(TextList().lineWidth));
}

void WriteListLine(int32_t reserve, TextListCallback header, TextListCallback footer) {
  TextListState& s = TextList();
  char kept[sizeof s.line];
  if (s.lineCount < 0 && header) {
    std::memcpy(kept, s.line, sizeof kept);
    header();
    std::memcpy(s.line, kept, sizeof kept);
  }
  if (Paged() && reserve >= 0 && s.lineCount + reserve >= s.pageLength - 3) {
    std::memcpy(kept, s.line, sizeof kept);
    if (footer) footer();
    if (header) header();
    std::memcpy(s.line, kept, sizeof kept);
  }
  if (s.lineCount >= 0) FileBytes("\r\n", 2);
  s.line[kTextListLine] = 0;
  if (const size_t n = std::strlen(s.line)) FileBytes(s.line, n);
  ++s.lineCount;
}

void WriteCentredListLine(const char* text) {
  CentredIn(TextList().line, text);
  WriteListLine(1, nullptr, nullptr);
}

void WriteListTextLine(const char* text) {
  TextListLineClear();
  BoundedStrCopy(TextList().line, text, sizeof TextList().line);
  WriteListLine(0, WriteListPageHeader, WriteListPageFooter);
}

int PutTextAt(char* buffer, int size, const char* text, int column, int clear) {
  if (clear) std::memset(buffer, 0, static_cast<size_t>(size));
  column = std::min(column, size);
  for (int i = 0; text[i] && column + i < size; ++i) buffer[column + i] = text[i];
  for (int i = 0; i < column; ++i)
    if (buffer[i] == 0) buffer[i] = ' ';
  return column;
}

void WriteListPageHeader() {
  TextListState& s = TextList();
  if (s.pageCount > 0 && s.formFeed) FileBytes("\f", 1);
  TextListLineClear();
  WriteListLine(-1, nullptr, nullptr);
  s.lineCount = 1;
  CentredIn(s.line, Title(s.kind).c_str());
  WriteListLine(-1, nullptr, nullptr);
  HeaderLine("");
  char database[kTextListLine + 1];
  std::snprintf(database, sizeof database, "%s: %s%s%s", T(DB).c_str(), ListUnit().dataFolder.c_str(),
                DatabaseName(s.kind), ".Msf");
  HeaderLine(database);
  ListLineRuler('_');
  WriteListLine(-1, nullptr, nullptr);
  HeaderLine("");
  char first[kTextListLine + 1], second[kTextListLine + 1];
  TextListTitleLines(s.kind, first, second, sizeof first);
  HeaderLine(first);
  if (second[0]) HeaderLine(second);
  ListLineRuler('_');
  WriteListLine(-1, nullptr, nullptr);
  ++s.pageCount;
}

void WriteListPageFooter() {
  TextListState& s = TextList();
  if (s.lineCount <= 0) return;
  if (Paged())
    while (s.lineCount < s.pageLength - 3) {
      FileBytes("\r\n", 2);
      ++s.lineCount;
    }
  ListLineRuler('_');
  WriteListLine(-1, nullptr, nullptr);
  SYSTEMTIME now{};
  GetSystemTime(&now);
  const int month = now.wMonth >= 1 && now.wMonth <= 12 ? now.wMonth - 1 : 0;
  const ApplDllVezMu* host = ModuleHost();
  const bool dayFirst = host && (host->SystemOptionBits & kDayFirstBit) != 0;
  char date[kTextListLine + 1];
  const char* made = materialsedit::ListTextsOf().made;
  if (dayFirst)
    std::snprintf(date, sizeof date, "%s %i. %s %i.", made, now.wDay, Loaded().months[month], now.wYear);
  else
    std::snprintf(date, sizeof date, "%s %i. %s %i.", made, now.wYear, Loaded().months[month], now.wDay);
  HeaderLine(date);
  char page[32];
  std::snprintf(page, sizeof page, "-%i.-", s.pageCount);
  CentredIn(s.line, page);
  WriteListLine(-1, nullptr, nullptr);
  HeaderLine(kProductLine);
  s.lineCount = 0;
}
