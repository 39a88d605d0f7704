// The Segbase sequence lock offered to the modules under plain names.
#include "segbase_sequence.h"
#include "segbase_sequence_lock.h"

TARVO_EXPORT void SegbaseSequenceEnter(void) { volmark::SegbaseSequenceTake(); }

TARVO_EXPORT void SegbaseSequenceLeave(void) { volmark::SegbaseSequenceFree(); }
