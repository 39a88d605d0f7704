// The system's CUPS printers: the queues `lpstat` lists, and jobs handed to a queue
// with `lp`. Without CUPS (no programs, no scheduler) there are none, at once.
#pragma once

#include <string>
#include <vector>

namespace platform::gdi {

// The names of the CUPS destinations, in the order lpstat gives them.
std::vector<std::string> CupsQueues();

// Hands a finished PDF to a queue (one copy: the callers print each copy as a job of
// its own, as they do for the PDF printer); empty on success, else why not, in Hungarian
// (UTF-8): a queue that refuses jobs says so with the reason its administrator gave.
std::string CupsPrint(const std::string& queue, const std::string& pdfPath, const std::string& title);

}  // namespace platform::gdi
