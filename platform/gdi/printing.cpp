// Printer device contexts over cairo PDF surfaces: the printer list from win.ini, page
// size, orientation and resolution from the DEVMODE, jobs and pages, escapes and the
// default answers of the print dialogs.
#include "printing.h"

#include <cairo-pdf.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cp1250.h"
#include "cups_queues.h"
#include "display.h"
#include "file_faults.h"
#include "files.h"
#include "printer_chooser.h"
#include "win32_user.h"
#include "paint.h"
#include "platform_files.h"
#include "platform_paths.h"
#include "win32_gdi_print.h"
#include "win32_print_output.h"
#include "win32_ini.h"
#include "automation_log.h"
#include "win32_system.h"

namespace platform::gdi {

struct PrintJob {
  std::string printer;
  std::string queue;   // the CUPS queue the job goes to, empty for a PDF printer
  std::string folder;  // Windows path of the printer's output folder
  DEVMODEA mode{};
  bool infoOnly = false;
  double widthMm = 210, heightMm = 297;
  int dpiX = 600, dpiY = 600;
  ABORTPROC abortProc = nullptr;
  std::string file;  // Linux path of the job's PDF
  std::string shownFile;  // Windows path of a PDF that stays, as the designer is told it
  std::string nameBase;  // Windows path of a new PDF's name without its number and ".pdf"
  std::string temp;  // where the PDF is written until it is whole
  int fd = -1;        // the open file at `temp`
  bool faulted = false;  // a test's write fault names the file
  DWORD writeError = ERROR_SUCCESS;  // the first write that failed
  bool inPage = false;
  bool spooled = false;  // drawn into a temporary file for the queue
  std::string title;     // the document's title (CP1250), for the queue
  std::string fileTitle;  // what the next document's PDF is named after, when the program says
  std::string docTitle;   // the next document's title, when the program gives one of its own
  int pages = 0;

  int PixelsX() const { return int(std::lround(widthMm / 25.4 * dpiX)); }
  int PixelsY() const { return int(std::lround(heightMm / 25.4 * dpiY)); }
  double PointsX() const { return widthMm / 25.4 * 72.0; }
  double PointsY() const { return heightMm / 25.4 * 72.0; }
};

namespace {

constexpr const char* kBuiltInPrinter = "Tarvo PDF";
constexpr DWORD kErrorPrintCancelled = 63;  // Windows' ERROR_PRINT_CANCELLED
constexpr const char* kBuiltInFolder = "C:\\Printed";
constexpr SHORT kPaperSourceAuto = 7;  // Windows' DMBIN_AUTO

struct Printer {
  std::string name;
  std::string folder;
  std::string queue;  // a CUPS printer's queue
};

std::string Profile(const char* section, const char* key) {
  std::vector<char> buffer(32768);
  const DWORD n = GetProfileStringA(section, key, "", buffer.data(), DWORD(buffer.size()));
  return std::string(buffer.data(), n);
}

// "winspool,C:\Folder" -> "C:\Folder".
std::string FolderOf(const std::string& value) {
  const size_t comma = value.find(',');
  const std::string folder = comma == std::string::npos ? std::string() : value.substr(comma + 1);
  return folder.empty() ? kBuiltInFolder : folder;
}

// The CUPS queues, asked for again after a few seconds: a job's device contexts and
// dialogs ask for the printers many times within one print.
std::vector<std::string> CupsQueuesNow() {
  static std::mutex lock;
  static std::vector<std::string>* queues = new std::vector<std::string>;
  static std::chrono::steady_clock::time_point asked{};
  static std::string* server = new std::string;
  std::lock_guard<std::mutex> guard(lock);
  const auto now = std::chrono::steady_clock::now();
  // Another scheduler named since is asked at once.
  const char* named = std::getenv("CUPS_SERVER");
  const std::string current = named ? named : "";
  if (asked == std::chrono::steady_clock::time_point{} || now - asked > std::chrono::seconds(5) || current != *server) {
    *queues = CupsQueues();
    asked = now;
    *server = current;
  }
  return *queues;
}

// What the last finished job gave, for the status line.
std::mutex g_lastOutputLock;
std::string g_lastOutput;

void LastOutputSet(const std::string& text) {
  std::lock_guard<std::mutex> guard(g_lastOutputLock);
  g_lastOutput = text;
}

std::vector<Printer> Printers() {
  std::vector<Printer> list;
  std::vector<char> keys(32768);
  const DWORD n = GetProfileStringA("Devices", nullptr, "", keys.data(), DWORD(keys.size()));
  for (size_t i = 0; i < n;) {
    const std::string key(keys.data() + i);
    if (key.empty()) break;
    list.push_back(Printer{key, FolderOf(Profile("Devices", key.c_str())), ""});
    i += key.size() + 1;
  }
  if (list.empty()) list.push_back(Printer{kBuiltInPrinter, kBuiltInFolder, ""});
  // The system's CUPS printers come after the PDF printers; one that a PDF printer's
  // name already names is that one.
  for (const std::string& queue : CupsQueuesNow()) {
    bool named = false;
    for (const Printer& p : list) named = named || cp1250::EqualNoCase(p.name, queue);
    if (!named) list.push_back(Printer{queue, kBuiltInFolder, queue});
  }
  return list;
}

bool FindPrinter(const char* name, Printer& out) {
  const std::vector<Printer> list = Printers();
  std::string wanted = name ? name : "";
  if (wanted.empty()) {
    // The default: device= of [windows], else the first printer.
    const std::string device = Profile("windows", "device");
    wanted = device.substr(0, device.find(','));
  }
  for (const Printer& p : list)
    if (wanted.empty() || cp1250::EqualNoCase(p.name, wanted)) {
      out = p;
      return true;
    }
  // A DEVMODE holds 31 characters of a name: a CUPS queue named longer is found by them
  // when no other printer begins with the same.
  if (wanted.size() != CCHDEVICENAME - 1) return false;
  const Printer* only = nullptr;
  for (const Printer& p : list)
    if (p.name.size() > wanted.size() && cp1250::EqualNoCase(p.name.substr(0, wanted.size()), wanted)) {
      if (only) return false;
      only = &p;
    }
  if (only) out = *only;
  return only != nullptr;
}

// Paper size in millimetres (portrait) of a DEVMODE's paper number.
void PaperSize(int paper, double& w, double& h) {
  switch (paper) {
    case DMPAPER_LETTER:
      w = 215.9, h = 279.4;
      return;
    case DMPAPER_LEGAL:
      w = 215.9, h = 355.6;
      return;
    case DMPAPER_A3:
      w = 297, h = 420;
      return;
    case DMPAPER_A5:
      w = 148, h = 210;
      return;
    default:
      w = 210, h = 297;
  }
}

// The form a paper number names, as a printer's forms are called.
const char* PaperFormName(int paper) {
  switch (paper) {
    case DMPAPER_LETTER:
      return "Letter";
    case DMPAPER_LEGAL:
      return "Legal";
    case DMPAPER_A3:
      return "A3";
    case DMPAPER_A5:
      return "A5";
    default:
      return "A4";
  }
}

void FormNameSet(DEVMODEA& m) {
  std::memset(m.dmFormName, 0, CCHFORMNAME);
  std::strncpy(reinterpret_cast<char*>(m.dmFormName), PaperFormName(m.u.s.dmPaperSize), CCHFORMNAME - 1);
  m.dmFields |= DM_FORMNAME;
}

int Resolution(SHORT quality) {
  if (quality > 0) return std::min<int>(quality, 2400);
  switch (quality) {
    case DMRES_DRAFT:
      return 150;
    case DMRES_LOW:
      return 300;
    default:
      return 600;
  }
}

DEVMODEA DefaultMode(const std::string& printer) {
  DEVMODEA m{};
  std::strncpy(reinterpret_cast<char*>(m.dmDeviceName), printer.c_str(), CCHDEVICENAME - 1);
  m.dmSpecVersion = 0x0401;
  m.dmSize = sizeof m;
  // Every field a stored printer selection must hold to be read back at the next start
  // is set: one without a scale, a paper source or a form name is not restored.
  m.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_SCALE | DM_COPIES | DM_DEFAULTSOURCE | DM_PRINTQUALITY |
               DM_YRESOLUTION | DM_COLOR;
  m.u.s.dmOrientation = DMORIENT_PORTRAIT;
  m.u.s.dmPaperSize = DMPAPER_A4;
  m.u.s.dmScale = 100;
  m.u.s.dmCopies = 1;
  m.u.s.dmDefaultSource = kPaperSourceAuto;
  m.u.s.dmPrintQuality = 600;
  m.dmYResolution = 600;
  m.dmColor = DMCOLOR_COLOR;
  FormNameSet(m);
  return m;
}

// Takes the fields a DEVMODE sets over the defaults and works out the page.
void ApplyMode(PrintJob& job, const DEVMODEA* given) {
  DEVMODEA m = DefaultMode(job.printer);
  if (given) {
    const DWORD f = given->dmFields;
    if (f & DM_ORIENTATION) m.u.s.dmOrientation = given->u.s.dmOrientation;
    if (f & DM_PAPERSIZE) m.u.s.dmPaperSize = given->u.s.dmPaperSize;
    if (f & DM_PAPERWIDTH) m.u.s.dmPaperWidth = given->u.s.dmPaperWidth;
    if (f & DM_PAPERLENGTH) m.u.s.dmPaperLength = given->u.s.dmPaperLength;
    if (f & DM_COPIES) m.u.s.dmCopies = given->u.s.dmCopies;
    if (f & DM_PRINTQUALITY) m.u.s.dmPrintQuality = given->u.s.dmPrintQuality;
    // Without its own vertical resolution a device prints square dots.
    if (f & DM_PRINTQUALITY) m.dmYResolution = given->u.s.dmPrintQuality;
    if (f & DM_YRESOLUTION) m.dmYResolution = given->dmYResolution;
    if (f & DM_COLOR) m.dmColor = given->dmColor;
    m.dmFields |= f & (DM_PAPERWIDTH | DM_PAPERLENGTH);
  }
  job.mode = m;
  double w, h;
  PaperSize(m.u.s.dmPaperSize, w, h);
  if ((m.dmFields & DM_PAPERWIDTH) && m.u.s.dmPaperWidth > 0) w = m.u.s.dmPaperWidth / 10.0;
  if ((m.dmFields & DM_PAPERLENGTH) && m.u.s.dmPaperLength > 0) h = m.u.s.dmPaperLength / 10.0;
  if (m.u.s.dmOrientation == DMORIENT_LANDSCAPE) std::swap(w, h);
  job.widthMm = w;
  job.heightMm = h;
  job.dpiX = Resolution(m.u.s.dmPrintQuality);
  job.dpiY = m.dmYResolution > 0 ? Resolution(m.dmYResolution) : job.dpiX;
}

HDC CreatePrinterDc(LPCSTR device, const DEVMODEA* mode, bool infoOnly) {
  Printer printer;
  if (!FindPrinter(device, printer)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return nullptr;
  }
  HDC hdc = DcCreate(nullptr, false, nullptr);
  auto dc = LookupDc(hdc);
  dc->print = new PrintJob;
  dc->print->printer = printer.name;
  dc->print->folder = printer.folder;
  dc->print->queue = printer.queue;
  dc->print->infoOnly = infoOnly;
  ApplyMode(*dc->print, mode);
  dc->pageWidth = dc->print->PixelsX();
  dc->pageHeight = dc->print->PixelsY();
  return hdc;
}

// cairo's writes of the job's PDF. The first failure is kept: cairo stops writing
// after it, and the designer is told that one.
cairo_status_t PdfWrite(void* closure, const unsigned char* data, unsigned int length) {
  PrintJob& job = *static_cast<PrintJob*>(closure);
  if (job.writeError != ERROR_SUCCESS) return CAIRO_STATUS_WRITE_ERROR;
  DWORD allowed = length;
  if (job.faulted) allowed = platform::FileFaultWriteAllowance(length, &job.writeError);
  if (allowed == length) job.writeError = ERROR_SUCCESS;
  for (size_t done = 0; done < allowed;) {
    const ssize_t n = write(job.fd, data + done, allowed - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      job.writeError = platform::Win32ErrorFromErrno(errno);
      break;
    }
    done += size_t(n);
  }
  return job.writeError == ERROR_SUCCESS ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// Opens the file the job's PDF is drawn into: a new one of this process beside `path`,
// renamed over it once whole, so that a failed print leaves an earlier file of that name
// as it was; a spooled job's own temporary file is written in place.
DWORD PdfOpen(PrintJob& job, const std::string& path, bool beside) {
  static std::atomic<unsigned> counter{0};
  job.writeError = ERROR_SUCCESS;
  job.faulted = platform::FileFaultApplies(path);
  if (job.faulted)
    if (const DWORD refused = platform::FileFaultOpenError()) return refused;
  if (!beside) {
    job.temp = path;
    job.fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    return job.fd < 0 ? platform::Win32ErrorFromErrno(errno) : ERROR_SUCCESS;
  }
  // A read-only file stays read-only to a print, as it did to a write in place; the
  // rename would replace it all the same.
  struct stat old;
  const bool exists = stat(path.c_str(), &old) == 0;
  if (exists && (old.st_mode & 0222) == 0) return ERROR_ACCESS_DENIED;
  for (int attempt = 0; attempt < 100 && job.fd < 0; ++attempt) {
    job.temp = path + "." + std::to_string(getpid()) + "." + std::to_string(counter++) + ".tmp";
    job.fd = open(job.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (job.fd < 0 && errno != EEXIST) return platform::Win32ErrorFromErrno(errno);
  }
  if (job.fd < 0) return ERROR_CANNOT_MAKE;
  if (exists) fchmod(job.fd, old.st_mode & 07777);
  return ERROR_SUCCESS;
}

// "<base>.pdf", or, when a file of that name is there, "<base> (2).pdf" and so on, so
// that no job overwrites another.
std::string FreePdfPath(const std::string& base, std::string& windowsPath) {
  windowsPath = base + ".pdf";
  std::string path = PlatformMapPathStr(windowsPath.c_str());
  for (int n = 2; !path.empty() && std::filesystem::exists(path) && n < 10000; ++n) {
    windowsPath = base + " (" + std::to_string(n) + ").pdf";
    path = PlatformMapPathStr(windowsPath.c_str());
  }
  return path;
}

// Renames `from` to `to` unless a file is there: false with errno EEXIST when one is.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the exclusive rename still refuses a new link over a name.
  if (link(from.c_str(), to.c_str()) != 0) return false;
  unlink(from.c_str());
  return true;
}

// Puts the whole file under the job's name. A name the job picked because it was free
// may have been taken since by another job printing the same document: that file stays,
// and this one takes the next free name.
DWORD PdfRename(PrintJob& job) {
  if (job.nameBase.empty())
    return rename(job.temp.c_str(), job.file.c_str()) == 0 ? DWORD(ERROR_SUCCESS) : platform::Win32ErrorFromErrno(errno);
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (RenameNoReplace(job.temp, job.file)) return ERROR_SUCCESS;
    if (errno != EEXIST) return platform::Win32ErrorFromErrno(errno);
    std::string shown;
    const std::string next = FreePdfPath(job.nameBase, shown);
    if (next.empty()) return ERROR_CANNOT_MAKE;
    job.file = next;
    job.shownFile = shown;
  }
  return ERROR_CANNOT_MAKE;
}

// Closes the job's file: a kept one goes to the disk and under its name, any other is
// removed. ERROR_SUCCESS, or why the kept one could not be written whole.
DWORD PdfClose(PrintJob& job, bool keep) {
  if (job.fd < 0) return ERROR_SUCCESS;
  DWORD error = keep ? job.writeError : ERROR_SUCCESS;
  if (keep && error == ERROR_SUCCESS && fsync(job.fd) != 0) error = platform::Win32ErrorFromErrno(errno);
  if (close(job.fd) != 0 && keep && error == ERROR_SUCCESS) error = platform::Win32ErrorFromErrno(errno);
  job.fd = -1;
  if (keep && error == ERROR_SUCCESS && job.temp != job.file) error = PdfRename(job);
  if (!keep || error != ERROR_SUCCESS) unlink(job.temp.c_str());
  job.temp.clear();
  return error == ERROR_GEN_FAILURE ? DWORD(ERROR_WRITE_FAULT) : error;
}

// Ends the job's document: ERROR_SUCCESS, or why the file it keeps could not be written.
DWORD EndJob(Dc& dc, bool keepFile) {
  // Strokes still gathered are painted on a page that is printed, dropped with one
  // that is not.
  if (keepFile) VectorFlush(dc);
  dc.strokes.open = false;
  if (dc.vectorCr) {
    cairo_destroy(dc.vectorCr);
    dc.vectorCr = nullptr;
  }
  PrintJob& job = *dc.print;
  if (dc.vector) {
    cairo_surface_finish(dc.vector);
    // The writes' own failure says more than cairo's.
    if (cairo_surface_status(dc.vector) != CAIRO_STATUS_SUCCESS && job.writeError == ERROR_SUCCESS)
      job.writeError = ERROR_WRITE_FAULT;
    cairo_surface_destroy(dc.vector);
    dc.vector = nullptr;
  }
  const DWORD error = PdfClose(job, keepFile);
  job.inPage = false;
  return error;
}

// Where a job for a CUPS queue is drawn before the queue takes it. The file is made
// here, new and ours alone, so that nothing planted under a guessable name in the shared
// temporary folder (a link to another file) receives the drawing; empty when it cannot be.
std::string SpoolPdfPath() {
  errno = 0;
  std::error_code ec;
  std::string path = (std::filesystem::temp_directory_path(ec) / "tarvo-print-XXXXXX.pdf").string();
  const int fd = mkstemps(path.data(), 4);
  if (fd < 0) return {};
  close(fd);
  return path;
}

// A name that every file system takes: no folder separators or characters Windows
// refuses, no leading or trailing blanks and dots (Windows drops them, "." and ".." are
// folders), and short enough that the UTF-8 name, its counter and ".pdf" stay within a
// file name's 255 bytes even when every letter is an accented one.
std::string SafeFileName(const char* name) {
  constexpr size_t kMaxChars = 120;
  std::string out = name ? std::string(name).substr(0, kMaxChars) : std::string();
  for (char& c : out)
    if (std::strchr("\\/:*?\"<>|", c) || static_cast<unsigned char>(c) < 32) c = '_';
  const size_t first = out.find_first_not_of(" .");
  if (first == std::string::npos) return "Document";
  out = out.substr(first, out.find_last_not_of(" .") - first + 1);
  return out;
}

// The sentence of a print that did not reach its CUPS printer.
std::string NotReachedText(const std::string& printer) {
  return std::string("A nyomtatás nem jutott el a(z) \""_cp) + printer + std::string("\" nyomtatóhoz"_cp);
}

// A job that could not start says what the designer misses, for the status line (its
// first line) and the box of the program that printed: the file it would have written
// where the designer looks for it, or the printer it was for, and why.
void RefusalTell(const PrintJob& job, const std::string& shownFile, DWORD error) {
  char why[256] = {};
  PlatformWriteFailureReason(error, why, sizeof why);
  if (job.spooled) {
    LastOutputSet(NotReachedText(job.printer) + ".\n" + why);
    return;
  }
  LastOutputSet(std::string("A nyomat fájlja nem hozható létre: "_cp) + PlatformShownPlace(shownFile.c_str()) + "\n" +
                why);
}

// The PDF of a job in the printer's folder, named after the document.
std::string JobPdfPath(PrintJob& job, const char* documentName, std::string& windowsPath) {
  job.nameBase = job.folder + "\\" + SafeFileName(documentName);
  return FreePdfPath(job.nameBase, windowsPath);
}

}  // namespace

int PrintDeviceCaps(const Dc& dc, int index) {
  const PrintJob& job = *dc.print;
  switch (index) {
    case TECHNOLOGY:
      return DT_RASPRINTER;
    case HORZSIZE:
      return int(std::lround(job.widthMm));
    case VERTSIZE:
      return int(std::lround(job.heightMm));
    case HORZRES:
    case PHYSICALWIDTH:
      return job.PixelsX();
    case VERTRES:
    case PHYSICALHEIGHT:
      return job.PixelsY();
    case LOGPIXELSX:
      return job.dpiX;
    case LOGPIXELSY:
      return job.dpiY;
    case BITSPIXEL:
      return 24;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return -1;
    case RASTERCAPS:
      return RC_BITBLT | RC_STRETCHBLT;
    case ASPECTX:
    case ASPECTY:
      return 100;
    case ASPECTXY:
      return 141;
    default:
      return 0;  // PHYSICALOFFSETX/Y: the whole sheet is printable
  }
}

void PrintDcDeleted(Dc& dc) {
  if (!dc.print) return;
  EndJob(dc, false);
  delete dc.print;
  dc.print = nullptr;
}

}  // namespace platform::gdi

using namespace platform::gdi;

TARVO_EXPORT HDC CreateDCA(LPCSTR pwszDriver, LPCSTR pwszDevice, LPCSTR, const DEVMODEA* pdm) {
  GdiLock lock(GdiMutex());
  if (pwszDriver && cp1250::EqualNoCase(pwszDriver, "DISPLAY")) return DcCreate(nullptr, false, nullptr);
  return CreatePrinterDc(pwszDevice, pdm, false);
}

TARVO_EXPORT HDC CreateICA(LPCSTR pszDriver, LPCSTR pszDevice, LPCSTR, const DEVMODEA* pdm) {
  GdiLock lock(GdiMutex());
  if (pszDriver && cp1250::EqualNoCase(pszDriver, "DISPLAY")) return DcCreate(nullptr, false, nullptr);
  return CreatePrinterDc(pszDevice, pdm, true);
}

TARVO_EXPORT HDC ResetDCA(HDC hdc, const DEVMODEA* lpdm) {
  return WithDc(hdc, HDC(nullptr), [&](Dc& dc) {
    if (!dc.print || dc.print->inPage) return HDC(nullptr);
    ApplyMode(*dc.print, lpdm);
    dc.pageWidth = dc.print->PixelsX();
    dc.pageHeight = dc.print->PixelsY();
    return hdc;
  });
}

TARVO_EXPORT int SetAbortProc(HDC hdc, ABORTPROC proc) {
  return WithDc(hdc, int(SP_ERROR), [&](Dc& dc) {
    if (!dc.print) return int(SP_ERROR);
    dc.print->abortProc = proc;
    return 1;
  });
}

TARVO_EXPORT int StartDocA(HDC hdc, const DOCINFOA* lpdi) {
  return WithDc(hdc, int(SP_ERROR), [&](Dc& dc) {
    // A new job has said nothing yet: the status line must not name an earlier one's place.
    LastOutputSet("");
    PrintJob* job = dc.print;
    if (!job || job->infoOnly || dc.vector || !lpdi) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return int(SP_ERROR);
    }
    const bool toFile = lpdi->lpszOutput && *lpdi->lpszOutput;
    const std::string title = !job->docTitle.empty() ? job->docTitle : lpdi->lpszDocName ? lpdi->lpszDocName : "";
    job->docTitle.clear();
    if (!toFile && !job->queue.empty()) job->title = title;
    std::string shown = toFile ? lpdi->lpszOutput : "";
    job->nameBase.clear();
    const std::string path = toFile               ? PlatformMapPathStr(lpdi->lpszOutput)
                             : job->queue.empty() ? JobPdfPath(*job,
                                                               job->fileTitle.empty() ? lpdi->lpszDocName
                                                                                      : job->fileTitle.c_str(),
                                                               shown)
                                                  : SpoolPdfPath();
    job->fileTitle.clear();
    job->spooled = !toFile && !job->queue.empty();
    if (path.empty()) {
      const DWORD error = job->spooled && errno ? platform::Win32ErrorFromErrno(errno) : DWORD(ERROR_PATH_NOT_FOUND);
      RefusalTell(*job, shown, error);
      SetLastError(error);
      return int(SP_ERROR);
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (!job->spooled) PlatformStaleTemporariesRemove(shown.c_str());
    if (const DWORD error = PdfOpen(*job, path, !job->spooled)) {
      PdfClose(*job, false);
      RefusalTell(*job, shown, error);
      SetLastError(error);
      return int(SP_ERROR);
    }
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(PdfWrite, job, job->PointsX(), job->PointsY());
    if (cairo_surface_status(pdf) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(pdf);
      PdfClose(*job, false);
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return int(SP_ERROR);
    }
    // The document's title is the PDF's title, as a spooler shows it for the job.
    if (!title.empty()) cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, cp1250::ToUtf8(title).c_str());
    dc.vector = pdf;
    job->file = path;
    job->shownFile = shown;
    job->pages = 0;
    static int jobs = 0;
    return ++jobs;
  });
}

namespace {

// Runs the job's abort procedure outside our lock (it pumps messages); false when it
// asks to stop.
bool KeepGoing(HDC hdc) {
  ABORTPROC proc = WithDc(hdc, ABORTPROC(nullptr), [](Dc& dc) { return dc.print ? dc.print->abortProc : nullptr; });
  return !proc || proc(hdc, 0);
}

}  // namespace

TARVO_EXPORT int StartPage(HDC hdc) {
  if (!KeepGoing(hdc)) return SP_APPABORT;
  return WithDc(hdc, int(SP_ERROR), [&](Dc& dc) {
    if (!dc.print || !dc.vector || dc.print->inPage) return int(SP_ERROR);
    PrintJob& job = *dc.print;
    cairo_pdf_surface_set_size(dc.vector, job.PointsX(), job.PointsY());
    dc.vectorCr = cairo_create(dc.vector);
    // Device units are printer dots: the page is drawn at the printer's resolution.
    cairo_scale(dc.vectorCr, 72.0 / job.dpiX, 72.0 / job.dpiY);
    job.inPage = true;
    return 1;
  });
}

TARVO_EXPORT int EndPage(HDC hdc) {
  const int ended = WithDc(hdc, int(SP_ERROR), [&](Dc& dc) {
    if (!dc.print || !dc.vectorCr) return int(SP_ERROR);
    VectorFlush(dc);
    cairo_show_page(dc.vectorCr);
    cairo_destroy(dc.vectorCr);
    dc.vectorCr = nullptr;
    dc.print->inPage = false;
    ++dc.print->pages;
    return 1;
  });
  if (ended > 0 && !KeepGoing(hdc)) return SP_APPABORT;
  return ended;
}

TARVO_EXPORT int EndDoc(HDC hdc) {
  struct Ended {
    int result = SP_ERROR;
    std::string file, shownFile, queue, printer, title;
    bool spooled = false;
    int pages = 0;
    DWORD error = ERROR_SUCCESS;
  };
  const Ended e = WithDc(hdc, Ended{}, [&](Dc& dc) {
    Ended ended;
    if (!dc.print || !dc.vector) return ended;
    if (dc.vectorCr) {  // a page left open is printed
      VectorFlush(dc);
      cairo_show_page(dc.vectorCr);
      ++dc.print->pages;
    }
    PrintJob& job = *dc.print;
    ended = {1, "", "", job.queue, job.printer, job.title, job.spooled, job.pages};
    // A job that printed no page leaves no empty file behind; a spooled one goes once
    // the queue has it. The file's name is the one it got, which may be another than
    // the job started with.
    ended.error = EndJob(dc, job.pages > 0);
    ended.file = job.file;
    ended.shownFile = job.shownFile;
    job.spooled = false;
    return ended;
  });
  if (e.result != 1 || e.pages == 0) return e.result;
  // The file's own place on this computer: the drive's Windows path names a folder the
  // designer's file manager does not know, under a hidden one.
  const std::string place =
      e.shownFile.empty() ? cp1250::FromUtf8(PlatformShownPath(e.file)) : PlatformShownPlace(e.shownFile.c_str());
  if (e.error != ERROR_SUCCESS) {
    LastOutputSet(std::string("A nyomat fájlja nem írható: "_cp) + place);
    char why[256] = {};
    PlatformWriteFailureReason(e.error, why, sizeof why);
    const std::string text = std::string("A fájl nem írható:"_cp) + "\n" + place + "\n" + why + "\n" +
                             std::string("A fájl korábbi változata (ha volt) változatlanul megmaradt."_cp);
    MessageBoxA(GetActiveWindow(), text.c_str(), "Nyomtatás"_cp, MB_OK | MB_ICONEXCLAMATION);
    SetLastError(e.error);
    return SP_ERROR;
  }
  if (!e.spooled) {
    LastOutputSet(std::string("A nyomat PDF-fájlba került: "_cp) + place);
    return 1;
  }
  // The queue takes the document as the PDF it is; CUPS turns it into the printer's language.
  const std::string why = CupsPrint(e.queue, e.file, cp1250::ToUtf8(e.title));
  std::error_code ignored;
  std::filesystem::remove(e.file, ignored);
  if (why.empty()) {
    LastOutputSet(std::string("A nyomat a(z) \""_cp) + e.printer + std::string("\" nyomtatóra ment."_cp));
    return 1;
  }
  const std::string failed = NotReachedText(e.printer);
  LastOutputSet(failed + ".");
  const std::string text = failed + ": " + cp1250::FromUtf8(why) + ".";
  MessageBoxA(GetActiveWindow(), text.c_str(), "Nyomtatás"_cp, MB_OK | MB_ICONEXCLAMATION);
  SetLastError(kErrorPrintCancelled);
  return SP_ERROR;
}

TARVO_EXPORT int PrintJobLastOutput(char* buffer, int size) {
  std::lock_guard<std::mutex> guard(g_lastOutputLock);
  if (buffer && size > 0) {
    const size_t n = std::min(g_lastOutput.size(), size_t(size - 1));
    std::memcpy(buffer, g_lastOutput.data(), n);
    buffer[n] = 0;
  }
  return int(g_lastOutput.size());
}

TARVO_EXPORT BOOL PrintJobFileTitle(HDC hdc, LPCSTR title) {
  return WithDc(hdc, BOOL(FALSE), [&](Dc& dc) {
    if (!dc.print) return BOOL(FALSE);
    dc.print->fileTitle = title ? title : "";
    return BOOL(TRUE);
  });
}

TARVO_EXPORT BOOL PrintJobTitle(HDC hdc, LPCSTR title) {
  return WithDc(hdc, BOOL(FALSE), [&](Dc& dc) {
    if (!dc.print) return BOOL(FALSE);
    dc.print->docTitle = title ? title : "";
    return BOOL(TRUE);
  });
}

TARVO_EXPORT int AbortDoc(HDC hdc) {
  return WithDc(hdc, int(SP_ERROR), [&](Dc& dc) {
    if (!dc.print || !dc.vector) return int(SP_ERROR);
    EndJob(dc, false);
    return 1;
  });
}

TARVO_EXPORT int Escape(HDC hdc, int iEscape, int cjIn, LPCSTR pvIn, LPVOID pvOut) {
  {
    GdiLock lock(GdiMutex());
    auto dc = LookupDc(hdc);
    if (!dc) return SP_ERROR;
    if (!dc->print) return 0;
    switch (iEscape) {
      case QUERYESCSUPPORT: {
        if (!pvIn || cjIn < int(sizeof(int))) return 0;
        int asked;
        std::memcpy(&asked, pvIn, sizeof asked);
        return asked == NEWFRAME || asked == ABORTDOC || asked == QUERYESCSUPPORT || asked == SETABORTPROC ||
               asked == STARTDOC || asked == ENDDOC || asked == GETPHYSPAGESIZE || asked == GETPRINTINGOFFSET;
      }
      case GETPHYSPAGESIZE:
        if (pvOut) *static_cast<POINT*>(pvOut) = POINT{dc->print->PixelsX(), dc->print->PixelsY()};
        return 1;
      case GETPRINTINGOFFSET:
        if (pvOut) *static_cast<POINT*>(pvOut) = POINT{0, 0};
        return 1;
      default:
        break;
    }
  }
  switch (iEscape) {
    case NEWFRAME: {
      const int ended = EndPage(hdc);
      return ended > 0 ? StartPage(hdc) : ended;
    }
    case ABORTDOC:
      return AbortDoc(hdc);
    case SETABORTPROC:
      return SetAbortProc(hdc, reinterpret_cast<ABORTPROC>(const_cast<char*>(pvIn)));
    case STARTDOC: {
      // The input is the document name; the first page starts with the document.
      std::string name(pvIn ? pvIn : "", pvIn && cjIn > 0 ? strnlen(pvIn, size_t(cjIn)) : 0);
      DOCINFOA info{int(sizeof(DOCINFOA)), name.c_str(), nullptr, nullptr, 0};
      const int job = StartDocA(hdc, &info);
      return job > 0 ? StartPage(hdc) : job;
    }
    case ENDDOC:
      return EndDoc(hdc);
    default:
      return 0;  // not supported
  }
}

TARVO_EXPORT int ExtEscape(HDC hdc, int, int, LPCSTR, int, LPSTR) {
  GdiLock lock(GdiMutex());
  return LookupDc(hdc) ? 0 : SP_ERROR;  // no driver escapes: "not implemented"
}

namespace {

// The DEVMODE and DEVNAMES blocks (movable global memory) of a printer. A DEVMODE the
// caller already has keeps its settings and takes the printer's name.
bool FillBlocks(const Printer& printer, HGLOBAL& devMode, HGLOBAL& devNames) {
  if (devMode && GlobalSize(devMode) >= sizeof(DEVMODEA)) {
    auto* mode = static_cast<DEVMODEA*>(GlobalLock(devMode));
    if (!mode) return false;
    std::memset(mode->dmDeviceName, 0, CCHDEVICENAME);
    std::strncpy(reinterpret_cast<char*>(mode->dmDeviceName), printer.name.c_str(), CCHDEVICENAME - 1);
    GlobalUnlock(devMode);
  } else {
    if (devMode) GlobalFree(devMode);
    devMode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
    if (!devMode) return false;
    const DEVMODEA mode = DefaultMode(printer.name);
    std::memcpy(GlobalLock(devMode), &mode, sizeof mode);
    GlobalUnlock(devMode);
  }
  if (devNames) GlobalFree(devNames);
  const std::string driver = "winspool";
  const size_t size = sizeof(DEVNAMES) + driver.size() + 1 + printer.name.size() + 1 + printer.folder.size() + 1;
  devNames = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!devNames) return false;
  auto* block = static_cast<char*>(GlobalLock(devNames));
  DEVNAMES names{};
  size_t at = sizeof(DEVNAMES);
  auto put = [&](const std::string& text, WORD& offset) {
    offset = WORD(at);
    std::memcpy(block + at, text.c_str(), text.size() + 1);
    at += text.size() + 1;
  };
  put(driver, names.wDriverOffset);
  put(printer.name, names.wDeviceOffset);
  put(printer.folder, names.wOutputOffset);
  Printer standard;
  names.wDefault = FindPrinter(nullptr, standard) && standard.name == printer.name ? DN_DEFAULTPRN : 0;
  std::memcpy(block, &names, sizeof names);
  GlobalUnlock(devNames);
  return true;
}

// The printer a dialog ends with: the default one asked for with *_RETURNDEFAULT, else
// the oldest answer automation queued for the dialog ("" keeps the current printer);
// false when the dialog is cancelled. Every dialog shown is logged.
// The printer a caller's blocks name: DEVNAMES holds the whole name, DEVMODE only its
// first 31 characters.
std::string BlocksPrinter(HGLOBAL devMode, HGLOBAL devNames) {
  std::string name;
  if (devNames && GlobalSize(devNames) > sizeof(DEVNAMES)) {
    const size_t size = GlobalSize(devNames);
    if (const auto* block = static_cast<const char*>(GlobalLock(devNames))) {
      const WORD at = reinterpret_cast<const DEVNAMES*>(block)->wDeviceOffset;
      if (at >= sizeof(DEVNAMES) && at < size) name.assign(block + at, strnlen(block + at, size - at));
      GlobalUnlock(devNames);
    }
  }
  if (name.empty() && devMode) {
    if (const auto* mode = static_cast<const DEVMODEA*>(GlobalLock(devMode))) {
      name.assign(reinterpret_cast<const char*>(mode->dmDeviceName),
                  strnlen(reinterpret_cast<const char*>(mode->dmDeviceName), CCHDEVICENAME));
      GlobalUnlock(devMode);
    }
  }
  Printer found;
  if (!name.empty() && FindPrinter(name.c_str(), found)) name = found.name;
  return name;
}

bool ChoosePrinter(const char* function, HWND owner, bool returnDefault, HGLOBAL devMode, HGLOBAL devNames,
                   UINT flags, Printer& out, int16_t* paper = nullptr, int16_t* orientation = nullptr) {
  if (returnDefault) return !devMode && FindPrinter(nullptr, out);
  std::optional<platform::user::CommonDialogAnswer> answer = platform::user::AutomationNextCommonAnswer(function);
  // On a display the user chooses, unless a script has answered.
  if (!answer && platform::user::DisplayTakesInput()) {
    std::vector<std::string> names;
    for (const Printer& p : Printers()) names.push_back(p.name);
    std::string current = BlocksPrinter(devMode, devNames);
    int16_t currentOrientation = 0;
    if (const auto* mode = devMode ? static_cast<const DEVMODEA*>(GlobalLock(devMode)) : nullptr) {
      currentOrientation = mode->u.s.dmOrientation;
      GlobalUnlock(devMode);
    }
    if (current.empty()) {
      Printer standard;
      if (FindPrinter(nullptr, standard)) current = standard.name;
    }
    answer = PrinterChooserRun(owner, names, current, currentOrientation);
    if (!answer) answer = platform::user::CommonDialogAnswer{};
  }
  bool chosen = answer && !answer->cancel;
  if (chosen && paper) *paper = answer->paper;
  if (chosen && orientation) *orientation = answer->orientation;
  if (chosen) {
    std::string name = answer->path;
    if (name.empty()) name = BlocksPrinter(devMode, devNames);
    chosen = FindPrinter(name.empty() ? nullptr : name.c_str(), out);
  }
  platform::user::AutomationRecord(AUTOMATION_COMMON_DIALOG, function, "", chosen ? out.name : "", flags, chosen ? 1 : 0);
  return chosen;
}

}  // namespace

TARVO_EXPORT BOOL PrintDlgA(LPPRINTDLGA pPD) {
  if (!pPD || pPD->lStructSize < sizeof(PRINTDLGA)) return FALSE;
  Printer printer;
  const bool returnDefault = pPD->Flags & PD_RETURNDEFAULT;
  if (returnDefault && pPD->hDevNames) return FALSE;
  int16_t paper = 0, orientation = 0;
  if (!ChoosePrinter("PrintDlgA", pPD->hwndOwner, returnDefault, pPD->hDevMode, pPD->hDevNames, pPD->Flags, printer,
                     &paper, &orientation))
    return FALSE;
  GdiLock lock(GdiMutex());
  if (!FillBlocks(printer, pPD->hDevMode, pPD->hDevNames)) return FALSE;
  auto* mode = static_cast<DEVMODEA*>(GlobalLock(pPD->hDevMode));
  // The paper picked in the dialog is a standard form: no custom size stays with it.
  if (paper > 0) {
    mode->u.s.dmPaperSize = paper;
    mode->dmFields = (mode->dmFields | DM_PAPERSIZE) & ~(DM_PAPERWIDTH | DM_PAPERLENGTH);
    FormNameSet(*mode);
  }
  if (orientation == DMORIENT_PORTRAIT || orientation == DMORIENT_LANDSCAPE) {
    mode->u.s.dmOrientation = orientation;
    mode->dmFields |= DM_ORIENTATION;
  }
  pPD->nCopies = WORD(mode->u.s.dmCopies > 0 ? mode->u.s.dmCopies : 1);
  if (pPD->Flags & (PD_RETURNDC | PD_RETURNIC))
    pPD->hDC = CreatePrinterDc(printer.name.c_str(), mode, !(pPD->Flags & PD_RETURNDC));
  GlobalUnlock(pPD->hDevMode);
  return TRUE;
}

TARVO_EXPORT BOOL PageSetupDlgA(LPPAGESETUPDLGA ppsd) {
  if (!ppsd || ppsd->lStructSize < sizeof(PAGESETUPDLGA)) return FALSE;
  Printer printer;
  const bool returnDefault = ppsd->Flags & PSD_RETURNDEFAULT;
  if (returnDefault && ppsd->hDevNames) return FALSE;
  if (!ChoosePrinter("PageSetupDlgA", ppsd->hwndOwner, returnDefault, ppsd->hDevMode, ppsd->hDevNames, ppsd->Flags,
                     printer))
    return FALSE;
  GdiLock lock(GdiMutex());
  if (!FillBlocks(printer, ppsd->hDevMode, ppsd->hDevNames)) return FALSE;
  PrintJob page;
  ApplyMode(page, static_cast<DEVMODEA*>(GlobalLock(ppsd->hDevMode)));
  GlobalUnlock(ppsd->hDevMode);
  // The paper in thousandths of an inch unless hundredths of millimetres are asked for.
  const bool metric = ppsd->Flags & PSD_INHUNDREDTHSOFMILLIMETERS;
  auto unit = [&](double mm) { return LONG(std::lround(metric ? mm * 100 : mm / 25.4 * 1000)); };
  ppsd->ptPaperSize = POINT{unit(page.widthMm), unit(page.heightMm)};
  const LONG margin = unit(10);
  if (!(ppsd->Flags & PSD_MARGINS)) ppsd->rtMargin = RECT{margin, margin, margin, margin};
  ppsd->rtMinMargin = RECT{0, 0, 0, 0};
  return TRUE;
}
