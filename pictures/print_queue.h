// Asks the print scheduler directly about a print queue, before anything is
// handed to the toolkit's print system: that waits for ever for a scheduler
// that is not running, and reports a job that a queue refuses as printed.
// This answers at once.
#pragma once

#include <string>

enum class PrintQueueState {
    Missing,  // no such queue, or no scheduler answers
    Refusing, // the queue is there but takes no jobs
    Ready,
};

// The state of the queue of that name; an empty name asks for the default
// queue.
PrintQueueState QueryPrintQueue(const std::string& name);
