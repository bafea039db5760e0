// Asks the print scheduler directly about a print queue, before anything is
// handed to the toolkit's print system: that waits for ever for a scheduler
// that is not running, and reports a job that a queue refuses as printed.
// This answers at once.
#pragma once

#include <string>
#include <vector>

enum class PrintQueueState {
    Missing,  // no such queue, or no scheduler answers
    Refusing, // the queue is there but takes no jobs
    Ready,
};

// The state of the queue of that name; an empty name asks for the default
// queue.
PrintQueueState QueryPrintQueue(const std::string& name);

// A paper a queue prints on and the margins along its edges that the printer
// cannot print on (from the queue's driver, e.g. a PPD's ImageableArea), in
// hundredths of a millimetre, as the paper is fed (upright).
struct PrintPaper {
    int width = 0;
    int length = 0;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// What a queue prints on: every paper it takes, its default paper first (none
// when the scheduler told nothing), and whether it turns pages to landscape
// by default.
struct PrintQueueMedia {
    std::vector<PrintPaper> papers;
    bool landscape = false;
};

// The papers of the queue of that name (empty: the default queue).
PrintQueueMedia QueryPrintQueueMedia(const std::string& name);
