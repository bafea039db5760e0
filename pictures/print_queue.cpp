#include "pictures/print_queue.h"

#include <cups/cups.h>

#include <cstring>

PrintQueueState QueryPrintQueue(const std::string& name)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(), nullptr);
    if (dest == nullptr)
        return PrintQueueState::Missing;
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool refusing = accepting != nullptr && std::strcmp(accepting, "false") == 0;
    cupsFreeDests(1, dest);
    return refusing ? PrintQueueState::Refusing : PrintQueueState::Ready;
}
