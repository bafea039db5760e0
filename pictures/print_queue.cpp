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

PrintQueueMedia QueryPrintQueueMedia(const std::string& name)
{
    PrintQueueMedia media;
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(), nullptr);
    if (dest == nullptr)
        return media;
    // "orientation-requested" 4 is landscape (5, reverse landscape, prints
    // the same picture upside down: landscape too).
    const char* orientation = cupsGetOption("orientation-requested", dest->num_options, dest->options);
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    if (info != nullptr) {
        if (orientation == nullptr) {
            ipp_attribute_t* asked = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "orientation-requested");
            if (asked != nullptr && ippGetValueTag(asked) == IPP_TAG_ENUM) {
                const int value = ippGetInteger(asked, 0);
                media.landscape = value == IPP_ORIENT_LANDSCAPE || value == IPP_ORIENT_REVERSE_LANDSCAPE;
            }
        }
        cups_size_t size;
        if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size)) {
            media.known = true;
            media.width = size.width;
            media.length = size.length;
            media.left = size.left;
            media.right = size.right;
            media.top = size.top;
            media.bottom = size.bottom;
        }
        cupsFreeDestInfo(info);
    }
    if (orientation != nullptr)
        media.landscape = std::strcmp(orientation, "4") == 0 || std::strcmp(orientation, "5") == 0;
    cupsFreeDests(1, dest);
    return media;
}
