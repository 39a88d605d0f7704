// Compound files in the version 3 layout (512-byte sectors, 64-byte mini sectors below
// the 4096-byte cutoff) when written; version 3 and 4 when read. Everything is built and
// checked in memory: a save replaces the old file only with a complete new one, and an
// open refuses a file whose chains run outside it, loop or end short.
#include "win32_storage.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "le_bytes.h"
#include "platform_paths.h"
#include "../kernel/platform_file_replace.h"

namespace {

// The top values of the 32-bit range mark table entries that are no sector number: free, end of a
// chain, or a sector holding the tables themselves. Free and "no stream" share a value but live in
// different places, sector tables and directory links.
constexpr uint32_t kFreeSect = 0xFFFFFFFFu;
constexpr uint32_t kEndOfChain = 0xFFFFFFFEu;
constexpr uint32_t kFatSect = 0xFFFFFFFDu;
constexpr uint32_t kDifSect = 0xFFFFFFFCu;
constexpr uint32_t kNoStream = 0xFFFFFFFFu;
// A stream of 4095 bytes takes 64 mini sectors; one of exactly 4096 takes eight sectors of its
// own. Build tests this border in several places, which must agree.
constexpr uint32_t kMiniCutoff = 4096;
constexpr size_t kSector = 512;
constexpr size_t kMiniSector = 64;
constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

struct Stream {
  std::string name;  // CP1250
  std::string data;
};

}  // namespace

// Holds just names and bytes; sector numbers and tables are worked out afresh at each save. The
// streams keep the order they were added in, or after an open their directory order.
struct CompoundFile {
  std::vector<Stream> streams;
};

namespace {

// Each CP1250 byte becomes one UTF-16 unit, so a name of 31 bytes also has 31 units.
std::u16string WideName(const std::string& name) {
  std::u16string w;
  for (char c : name) w.push_back(cp1250::kToUnicode[static_cast<uint8_t>(c)]);
  return w;
}

// Directory order: shorter names first, then by the upper-case UTF-16 units.
char16_t UpperUnit(char16_t c) {
  const int b = cp1250::FromUnicode(c);
  return b < 0 ? c : cp1250::kToUnicode[cp1250::ToUpper(static_cast<uint8_t>(b))];
}

// Length decides before any letter does: "Z" sorts before "AA". Readers that search the directory
// tree rely on this order, so a plain alphabetical one would hide streams from them.
bool NameLess(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return a.size() < b.size();
  for (size_t i = 0; i < a.size(); ++i) {
    const char16_t x = UpperUnit(a[i]), y = UpperUnit(b[i]);
    if (x != y) return x < y;
  }
  return false;
}

bool NameEqual(const std::string& a, const std::string& b) { return cp1250::EqualNoCase(a, b); }

// Fills one 128-byte directory entry. The length at offset 64 counts bytes with the terminating
// zero, so "Root Entry" gives (10 + 1) * 2 = 22. At most 31 units are copied, which leaves the
// last two bytes of the 64-byte name field as the terminator.
void PutEntry(uint8_t* e, const std::u16string& name, uint8_t type, uint32_t left, uint32_t right,
              uint32_t child, uint32_t start, uint32_t size) {
  std::memset(e, 0, 128);
  for (size_t i = 0; i < name.size() && i < 31; ++i) le::PutU16(e + 2 * i, name[i]);
  le::PutU16(e + 64, static_cast<uint16_t>(name.empty() ? 0 : (name.size() + 1) * 2));
  e[66] = type;
  e[67] = 1;  // black
  le::PutU32(e + 68, left);
  le::PutU32(e + 72, right);
  le::PutU32(e + 76, child);
  le::PutU32(e + 116, start);
  le::PutU32(e + 120, size);
}

// Children of the root as a balanced binary tree over their directory order; the
// middle entry of each range is the parent of the two halves.
uint32_t TreeBuild(const std::vector<uint32_t>& order, int lo, int hi, std::vector<uint32_t>& left,
                   std::vector<uint32_t>& right) {
  // An empty range ends the recursion, and for a file without streams it makes the root's child
  // link "none". left and right are indexed by directory number, not by place in the sorted order.
  if (lo > hi) return kNoStream;
  const int mid = (lo + hi) / 2;
  const uint32_t id = order[mid];
  left[id] = TreeBuild(order, lo, mid - 1, left, right);
  right[id] = TreeBuild(order, mid + 1, hi, left, right);
  return id;
}

// Works in two passes: first it counts what each part needs, then hands out sector numbers and
// writes. The counts must match what is handed out later, as the output is sized from them once.
std::string Build(const std::vector<Stream>& streams) {
  const size_t entries = streams.size() + 1;
  // Four 128-byte entries fit a sector, the root included: five streams make six entries and so
  // two sectors.
  const size_t dirSectors = (entries + 3) / 4;

  // Small streams go into the mini stream, the rest into sectors of their own.
  std::string mini;
  std::vector<uint32_t> miniFat;
  std::vector<uint32_t> start(streams.size(), kEndOfChain);
  for (size_t i = 0; i < streams.size(); ++i) {
    const std::string& d = streams[i].data;
    if (d.empty() || d.size() >= kMiniCutoff) continue;
    // The table's length is the next free mini sector. A stream of 130 bytes starting at 10 takes
    // three: entry 10 holds 11, entry 11 holds 12, and entry 12 ends the chain.
    const uint32_t first = static_cast<uint32_t>(miniFat.size());
    const size_t n = (d.size() + kMiniSector - 1) / kMiniSector;
    for (size_t k = 0; k < n; ++k)
      miniFat.push_back(k + 1 < n ? static_cast<uint32_t>(first + k + 1) : kEndOfChain);
    start[i] = first;
    mini += d;
    // Padding to whole mini sectors keeps the next stream's data at the offset its number implies,
    // number * 64.
    mini.resize(miniFat.size() * kMiniSector, '\0');
  }
  const size_t miniFatSectors = (miniFat.size() * 4 + kSector - 1) / kSector;
  const size_t miniStreamSectors = (mini.size() + kSector - 1) / kSector;
  size_t bigSectors = 0;
  for (const Stream& s : streams)
    if (s.data.size() >= kMiniCutoff) bigSectors += (s.data.size() + kSector - 1) / kSector;
  const size_t content = dirSectors + miniFatSectors + miniStreamSectors + bigSectors;

  // The FAT must also cover its own sectors and the DIFAT's, so the counts are raised until they
  // stop changing. With 128 sectors of content, one FAT sector gives a total of 129, which needs
  // two; two give 130, which still needs two. The header lists 109 FAT sectors and each DIFAT
  // sector 127 more, so the 110th calls for the first DIFAT sector and the 237th for the second.
  size_t fat = 1, difat = 0;
  for (;;) {
    const size_t total = content + fat + difat;
    const size_t needFat = (total + 127) / 128;
    const size_t needDifat = needFat > 109 ? (needFat - 109 + 126) / 127 : 0;
    if (needFat == fat && needDifat == difat) break;
    fat = needFat;
    difat = needDifat;
  }
  const size_t total = content + fat + difat;

  // Entries beyond the last sector used stay free. The loop above made fat * 128 at least total,
  // so next can't run past the table.
  std::vector<uint32_t> table(fat * 128, kFreeSect);
  uint32_t next = 0;
  std::vector<uint32_t> fatAt, difatAt;
  for (size_t k = 0; k < fat; ++k) { fatAt.push_back(next); table[next++] = kFatSect; }
  for (size_t k = 0; k < difat; ++k) { difatAt.push_back(next); table[next++] = kDifSect; }
  // Hands out n sectors in a row and links them: with next at 5, chain(3) writes 6, 7 and the end
  // mark, returns 5 and leaves next at 8. For n of 0 it takes no sector and returns the end mark.
  auto chain = [&](size_t n) {
    if (n == 0) return kEndOfChain;
    const uint32_t first = next;
    for (size_t k = 0; k < n; ++k, ++next) table[next] = k + 1 < n ? next + 1 : kEndOfChain;
    return first;
  };
  const uint32_t dirStart = chain(dirSectors);
  const uint32_t miniFatStart = chain(miniFatSectors);
  const uint32_t miniStart = chain(miniStreamSectors);
  for (size_t i = 0; i < streams.size(); ++i)
    if (streams[i].data.size() >= kMiniCutoff)
      start[i] = chain((streams[i].data.size() + kSector - 1) / kSector);

  // The header fills the first 512 bytes, hence the extra sector here and the + 1 below: sector 0
  // starts at byte 512.
  std::string out((total + 1) * kSector, '\0');
  auto* file = reinterpret_cast<uint8_t*>(out.data());
  auto sector = [&](uint32_t s) { return file + (static_cast<size_t>(s) + 1) * kSector; };

  uint8_t* h = file;
  std::memcpy(h, kSignature, 8);
  le::PutU16(h + 24, 0x003E);
  le::PutU16(h + 26, 0x0003);
  le::PutU16(h + 28, 0xFFFE);
  // Sector sizes are stored as powers of two: 2^9 is 512 and, on the next line, 2^6 is 64.
  le::PutU16(h + 30, 9);
  le::PutU16(h + 32, 6);
  le::PutU32(h + 44, static_cast<uint32_t>(fat));
  le::PutU32(h + 48, dirStart);
  le::PutU32(h + 56, kMiniCutoff);
  le::PutU32(h + 60, miniFatSectors ? miniFatStart : kEndOfChain);
  le::PutU32(h + 64, static_cast<uint32_t>(miniFatSectors));
  le::PutU32(h + 68, difat ? difatAt[0] : kEndOfChain);
  le::PutU32(h + 72, static_cast<uint32_t>(difat));
  for (size_t k = 0; k < 109; ++k) le::PutU32(h + 76 + 4 * k, k < fat ? fatAt[k] : kFreeSect);
  // The last of a DIFAT sector's 128 words links to the next such sector, leaving 127 for FAT
  // sector numbers. The second one (d = 1) thus begins at FAT sector 109 + 127 = 236.
  for (size_t d = 0; d < difat; ++d) {
    uint8_t* s = sector(difatAt[d]);
    for (size_t k = 0; k < 127; ++k) {
      const size_t f = 109 + d * 127 + k;
      le::PutU32(s + 4 * k, f < fat ? fatAt[f] : kFreeSect);
    }
    le::PutU32(s + 508, d + 1 < difat ? difatAt[d + 1] : kEndOfChain);
  }
  for (size_t k = 0; k < fat; ++k)
    for (size_t j = 0; j < 128; ++j) le::PutU32(sector(fatAt[k]) + 4 * j, table[k * 128 + j]);

  // Directory: the root, then the streams in the order they were added.
  std::vector<uint32_t> order(streams.size());
  std::vector<std::u16string> names(streams.size());
  // Directory number 0 is the root, so stream i is entry i + 1; the sort below takes the 1 off
  // again to find the name.
  for (size_t i = 0; i < streams.size(); ++i) { order[i] = static_cast<uint32_t>(i + 1); names[i] = WideName(streams[i].name); }
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return NameLess(names[a - 1], names[b - 1]); });
  std::vector<uint32_t> left(entries, kNoStream), right(entries, kNoStream);
  const uint32_t top = TreeBuild(order, 0, static_cast<int>(order.size()) - 1, left, right);
  std::string dir(dirSectors * kSector, '\0');
  auto* d = reinterpret_cast<uint8_t*>(dir.data());
  // The root entry's start and size describe the mini stream, not a stream of its own.
  PutEntry(d, u"Root Entry", 5, kNoStream, kNoStream, top, mini.empty() ? kEndOfChain : miniStart,
           static_cast<uint32_t>(mini.size()));
  for (size_t i = 0; i < streams.size(); ++i)
    PutEntry(d + 128 * (i + 1), names[i], 2, left[i + 1], right[i + 1], kNoStream,
             streams[i].data.empty() ? kEndOfChain : start[i], static_cast<uint32_t>(streams[i].data.size()));
  // Unused entries fill up the last directory sector. Their links are set because a zero left
  // there would point to entry 0, the root.
  for (size_t e = entries; e < dirSectors * 4; ++e) {
    uint8_t* u = d + 128 * e;
    le::PutU32(u + 68, kNoStream);
    le::PutU32(u + 72, kNoStream);
    le::PutU32(u + 76, kNoStream);
  }
  // Copies bytes along a chain made earlier. The last piece may be short; the rest of its sector
  // keeps the zeros that out was created with.
  auto place = [&](uint32_t first, const std::string& bytes) {
    uint32_t s = first;
    for (size_t off = 0; off < bytes.size(); off += kSector, s = table[s])
      std::memcpy(sector(s), bytes.data() + off, std::min(kSector, bytes.size() - off));
  };
  place(dirStart, dir);
  if (miniFatSectors) {
    // Bytes of 0xFF read as kFreeSect, so mini table entries past the last one used count as free.
    std::string mf(miniFatSectors * kSector, '\xFF');
    for (size_t k = 0; k < miniFat.size(); ++k) le::PutU32(&mf[4 * k], miniFat[k]);
    place(miniFatStart, mf);
  }
  if (!mini.empty()) place(miniStart, mini);
  for (size_t i = 0; i < streams.size(); ++i)
    if (streams[i].data.size() >= kMiniCutoff) place(start[i], streams[i].data);
  return out;
}

// Reading: every sector number is checked against the file, every chain against loops
// and its stream's length.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : f_(bytes) {}

  // Goes from the header to the FAT, then the directory, then the mini stream and its table, and
  // last the streams, since each step reads through the one before. On false, out may already hold
  // some streams, so the caller must drop it.
  bool Parse(std::vector<Stream>& out) {
    if (f_.size() < 512 || std::memcmp(f_.data(), kSignature, 8) != 0) return false;
    const auto* h = reinterpret_cast<const uint8_t*>(f_.data());
    if (le::U16(h + 28) != 0xFFFE) return false;
    const uint16_t shift = le::U16(h + 30);
    if (shift != 9 && shift != 12) return false;
    if (le::U16(h + 32) != 6) return false;
    // The header takes up a whole sector, also with 4096-byte sectors. A file of 2048 bytes with
    // 512-byte sectors has (2048 - 512) / 512 = 3 sectors, numbered 0 to 2.
    sector_ = size_t{1} << shift;
    if (f_.size() < sector_) return false;
    sectors_ = (f_.size() - sector_) / sector_;
    if (!ReadFat(h)) return false;
    std::string dir;
    // The directory's length isn't known beforehand, so its chain is read to the end mark instead
    // of to a given size.
    if (!Chain(le::U32(h + 48), fat_, sector_, SIZE_MAX, dir, false)) return false;
    if (dir.size() < 128) return false;
    const auto* root = reinterpret_cast<const uint8_t*>(dir.data());
    if (root[66] != 5) return false;
    cutoff_ = le::U32(h + 56);
    // The mini stream and its table, when there is one.
    const uint32_t miniSize = le::U32(root + 120);
    // Without a mini stream both mini_ and miniFat_ stay empty, and a small stream that isn't
    // empty then fails in Chain.
    if (miniSize) {
      if (!Chain(le::U32(root + 116), fat_, sector_, miniSize, mini_, true)) return false;
      std::string mf;
      const uint32_t mfSectors = le::U32(h + 64);
      if (!Chain(le::U32(h + 60), fat_, sector_, size_t{mfSectors} * sector_, mf, true)) return false;
      for (size_t k = 0; k + 4 <= mf.size(); k += 4) miniFat_.push_back(le::U32(&mf[k]));
    }
    const size_t count = dir.size() / 128;
    // Walks the tree by its links without relying on its order or balance. An entry reached twice,
    // or a link back to the root, means damage; refusing it also guarantees that the walk ends.
    std::vector<bool> seen(count, false);
    std::vector<uint32_t> stack{le::U32(root + 76)};
    while (!stack.empty()) {
      const uint32_t id = stack.back();
      stack.pop_back();
      if (id == kNoStream) continue;
      if (id == 0 || id >= count || seen[id]) return false;
      seen[id] = true;
      const auto* e = reinterpret_cast<const uint8_t*>(dir.data()) + 128 * id;
      // The siblings are pushed before the type is tested, so streams linked behind a storage are
      // still found. The storage's own child link isn't followed.
      stack.push_back(le::U32(e + 68));
      stack.push_back(le::U32(e + 72));
      if (e[66] != 2) continue;  // storages below the root are not ours to read
      const uint16_t nameBytes = le::U16(e + 64);
      if (nameBytes < 2 || nameBytes > 64 || nameBytes % 2) return false;
      Stream s;
      // The stored length includes the terminator, which is left out: 8 bytes give three
      // characters. A unit without a CP1250 byte becomes '?'.
      for (size_t k = 0; k + 1 < nameBytes / 2u; ++k) {
        const int b = cp1250::FromUnicode(le::U16(e + 2 * k));
        s.name.push_back(static_cast<char>(b < 0 ? '?' : b));
      }
      uint64_t size = le::U32(e + 120);
      // The upper half of the size is used only with 4096-byte sectors; otherwise it is ignored.
      if (shift == 12) size |= static_cast<uint64_t>(le::U32(e + 124)) << 32;
      if (size > f_.size()) return false;
      const uint32_t first = le::U32(e + 116);
      // The border comes from the file's header, not from kMiniCutoff. An empty stream passes
      // whatever its start says, since Chain has nothing to read.
      if (size < cutoff_) {
        if (!Chain(first, miniFat_, kMiniSector, size, s.data, true, &mini_)) return false;
      } else if (!Chain(first, fat_, sector_, size, s.data, true)) {
        return false;
      }
      // order_ runs parallel to out, which must therefore be empty when Parse is called. The walk
      // finds entries in tree order; sorting by these numbers restores the order they were written
      // in.
      order_.push_back(id);
      out.push_back(std::move(s));
    }
    // Directory order, as the entries stand in the file.
    std::vector<size_t> idx(out.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return order_[a] < order_[b]; });
    std::vector<Stream> sorted;
    for (size_t i : idx) sorted.push_back(std::move(out[i]));
    out = std::move(sorted);
    return true;
  }

 private:
  const uint8_t* SectorAt(uint32_t s) const {
    return reinterpret_cast<const uint8_t*>(f_.data()) + (static_cast<size_t>(s) + 1) * sector_;
  }

  // Collects the FAT's sector numbers from the header, then from the DIFAT chain, and joins those
  // sectors in that order, so that fat_[n] is the sector that follows n.
  bool ReadFat(const uint8_t* h) {
    const uint32_t fatCount = le::U32(h + 44);
    if (fatCount == 0 || fatCount > sectors_) return false;
    const size_t per = sector_ / 4;
    std::vector<uint32_t> fatSectors;
    for (size_t k = 0; k < 109 && fatSectors.size() < fatCount; ++k) fatSectors.push_back(le::U32(h + 76 + 4 * k));
    uint32_t d = le::U32(h + 68);
    // A DIFAT chain can't have more sectors than the file, so a higher count means that it loops.
    size_t guard = 0;
    while (fatSectors.size() < fatCount) {
      if (d >= sectors_ || ++guard > sectors_) return false;
      const uint8_t* s = SectorAt(d);
      for (size_t k = 0; k + 1 < per && fatSectors.size() < fatCount; ++k) fatSectors.push_back(le::U32(s + 4 * k));
      d = le::U32(s + 4 * (per - 1));
    }
    for (uint32_t s : fatSectors) {
      if (s >= sectors_) return false;
      const uint8_t* p = SectorAt(s);
      for (size_t k = 0; k < per; ++k) fat_.push_back(le::U32(p + 4 * k));
    }
    return true;
  }

  // Follows a chain of the given table from first; reads want bytes (all of the chain
  // with SIZE_MAX). A chain shorter than its stream, one that loops or leaves the file
  // is damage.
  bool Chain(uint32_t first, const std::vector<uint32_t>& table, size_t unit, uint64_t want, std::string& out,
             bool exact, const std::string* inside = nullptr) const {
    out.clear();
    // Numbers are checked against the mini stream when inside is given, otherwise against the
    // file. As a chain visits a unit once at most, more steps than units prove a loop.
    const size_t limit = inside ? inside->size() / unit : sectors_;
    uint32_t s = first;
    size_t steps = 0;
    while (s != kEndOfChain && out.size() < want) {
      if (s >= limit || s >= table.size() || ++steps > limit) return false;
      // The last unit is cut to what is still wanted: 700 bytes from 512-byte sectors are read as
      // 512 and 188.
      const size_t n = static_cast<size_t>(std::min<uint64_t>(unit, want - out.size()));
      if (inside) out.append(inside->data() + static_cast<size_t>(s) * unit, n);
      else out.append(reinterpret_cast<const char*>(SectorAt(s)), n);
      s = table[s];
    }
    if (exact && out.size() < want) return false;
    return want == SIZE_MAX || out.size() == want;
  }

  // A reference, not a copy: the file's bytes must outlive the Reader.
  const std::string& f_;
  size_t sector_ = 512;
  size_t sectors_ = 0;
  uint32_t cutoff_ = kMiniCutoff;
  std::vector<uint32_t> fat_, miniFat_;
  std::string mini_;
  std::vector<uint32_t> order_;
};

// Gives null for a null file or name as well as for an unknown name, so the callers below report
// these cases alike. The pointer holds only until the list of streams changes.
const Stream* Find(const CompoundFile* file, LPCSTR name) {
  if (!file || !name) return nullptr;
  for (const Stream& s : file->streams)
    if (NameEqual(s.name, name)) return &s;
  return nullptr;
}

}  // namespace

HCOMPOUND CompoundFileCreate(void) { return new CompoundFile; }

// The limit of 31 characters comes from the directory entry, whose 64 bytes also hold the
// terminator. Adding a name again, in whatever case, replaces the data but keeps the first
// spelling and position.
BOOL CompoundFileAddStream(HCOMPOUND file, LPCSTR name, LPCVOID data, DWORD size) {
  if (!file || !name || !*name || std::strlen(name) > 31 || size > 0x7FFFFFFFu || (size && !data)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string bytes(static_cast<const char*>(data), size);
  for (Stream& s : file->streams)
    if (NameEqual(s.name, name)) { s.data = std::move(bytes); return TRUE; }
  file->streams.push_back(Stream{name, std::move(bytes)});
  return TRUE;
}

// The whole file is built in memory before the target is touched. The streams stay as they are, so
// the handle can be changed and saved again.
BOOL CompoundFileSave(HCOMPOUND file, LPCSTR windowsPath) {
  if (!file || !windowsPath) { SetLastError(ERROR_INVALID_PARAMETER); return FALSE; }
  const std::string path = PlatformMapPathStr(windowsPath);
  if (path.empty()) { SetLastError(ERROR_PATH_NOT_FOUND); return FALSE; }
  const DWORD error = platform::FileReplace(path, Build(file->streams));
  if (error != ERROR_SUCCESS) { SetLastError(error); return FALSE; }
  return TRUE;
}

// The caller owns the handle and ends it with CompoundFileClose. An unmapped path is reported
// without trying to read, and a file that Parse refuses gives ERROR_FILE_CORRUPT.
HCOMPOUND CompoundFileOpen(LPCSTR windowsPath) {
  if (!windowsPath) { SetLastError(ERROR_INVALID_PARAMETER); return nullptr; }
  const std::string path = PlatformMapPathStr(windowsPath);
  std::string bytes;
  const DWORD error = path.empty() ? ERROR_PATH_NOT_FOUND : platform::FileReadAll(path, bytes);
  if (error != ERROR_SUCCESS) { SetLastError(error); return nullptr; }
  auto* file = new CompoundFile;
  if (!Reader(bytes).Parse(file->streams)) {
    delete file;
    SetLastError(ERROR_FILE_CORRUPT);
    return nullptr;
  }
  return file;
}

// An unknown stream gives 0xFFFFFFFF, which tells it apart from an empty one with size 0.
DWORD CompoundFileStreamSize(HCOMPOUND file, LPCSTR name) {
  const Stream* s = Find(file, name);
  return s ? static_cast<DWORD>(s->data.size()) : static_cast<DWORD>(-1);
}

// Reads from the start of the stream at each call, as no position is kept. A buffer smaller than
// the stream gets its first bytes without an error, so ask for the size first.
DWORD CompoundFileStreamRead(HCOMPOUND file, LPCSTR name, LPVOID buffer, DWORD size) {
  const Stream* s = Find(file, name);
  if (!s) return static_cast<DWORD>(-1);
  const DWORD n = static_cast<DWORD>(std::min<size_t>(size, s->data.size()));
  if (n) std::memcpy(buffer, s->data.data(), n);
  return n;
}

// Callers can list the streams by counting index up from 0 until FALSE. A buffer too small for the
// name and its terminator also gives FALSE, with nothing written; 32 bytes are enough for any
// name.
BOOL CompoundFileStreamName(HCOMPOUND file, int index, LPSTR name, int size) {
  if (!file || index < 0 || static_cast<size_t>(index) >= file->streams.size() || !name || size <= 0) return FALSE;
  const std::string& n = file->streams[index].name;
  if (n.size() + 1 > static_cast<size_t>(size)) return FALSE;
  std::memcpy(name, n.c_str(), n.size() + 1);
  return TRUE;
}

void CompoundFileClose(HCOMPOUND file) { delete file; }
