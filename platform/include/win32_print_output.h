// Where the last print went, for the status line of the program that printed: a
// sentence (CP1250) that names the PDF file a PDF printer wrote or the CUPS printer that
// took the job, or says that the job did not reach its printer; empty before any job and
// while one runs. And what a PDF printer names its file after, and the title a job bears:
// the document the program prints, which the spooler's document name (often the
// program's own title) need not say.
#pragma once

#include "tarvo_export.h"
#include "win32_base.h"

// Copies the sentence (NUL-terminated, cut to the buffer); its full length.
TARVO_EXPORT int PrintJobLastOutput(char* buffer, int size);

// Names the PDF file of the next document started on a printer DC after what is printed
// (a project, a page; CP1250), in place of the document name; made a safe file name there,
// with " (2)" and so on when taken. Used once: the next StartDoc consumes it. FALSE for a
// DC that is not a printer's.
TARVO_EXPORT BOOL PrintJobFileTitle(HDC hdc, LPCSTR title);

// Gives the next document started on a printer DC a title of its own (CP1250), in place
// of the document name: its PDF's title and the job's title in a CUPS queue. Used once,
// as the file title is. FALSE for a DC that is not a printer's.
TARVO_EXPORT BOOL PrintJobTitle(HDC hdc, LPCSTR title);
