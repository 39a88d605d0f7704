// Where the last print went, for the status line of the program that printed: a
// sentence (CP1250) that names the PDF file a PDF printer wrote, or the CUPS printer
// that took the job; empty before any job and after one that failed.
#pragma once

#include "tarvo_export.h"

// Copies the sentence (NUL-terminated, cut to the buffer); its full length.
TARVO_EXPORT int PrintJobLastOutput(char* buffer, int size);
