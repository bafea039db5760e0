/*
 * Queries CUPS directly about a queue: whether it exists and accepts jobs, and which papers,
 * margins and default orientation it has. An empty name selects the default destination, because
 * nullptr is passed to cupsGetNamedDest. Each function fetches its own destination and frees it,
 * along with any dest info, before returning, so no CUPS state outlives a call.
 */
#include "pictures/print_queue.h"

#include <cups/cups.h>

#include <cstring>

PrintQueueState QueryPrintQueue(const std::string& name)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(), nullptr);
    if (dest == nullptr)
        return PrintQueueState::Missing;
    // A queue that does not report the option at all counts as ready. Only an explicit "false"
    // counts as refusing.
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool refusing = accepting != nullptr && std::strcmp(accepting, "false") == 0;
    cupsFreeDests(1, dest);
    return refusing ? PrintQueueState::Refusing : PrintQueueState::Ready;
}

namespace {

PrintPaper PaperOf(const cups_size_t& size)
{
    return PrintPaper{size.width, size.length, size.left, size.right, size.top, size.bottom};
}

int Member(ipp_t* collection, const char* name)
{
    // ippGetInteger on a missing attribute yields 0, so an absent margin reads as zero and an
    // absent dimension fails the check in DefaultPaper.
    return ippGetInteger(ippFindAttribute(collection, name, IPP_TAG_INTEGER), 0);
}

// The queue's default paper from its "media-col-default" (size and margins
// together). cupsGetDestMediaDefault is not used for it: for a queue with a
// PPD it answers with the locale's paper (Letter) where the queue and the
// print dialog use the PPD's default (A4).
bool DefaultPaper(cups_dest_t* dest, cups_dinfo_t* info, PrintPaper* paper)
{
    ipp_attribute_t* col = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media-col");
    if (col == nullptr || ippGetValueTag(col) != IPP_TAG_BEGIN_COLLECTION)
        return false;
    ipp_t* media = ippGetCollection(col, 0);
    ipp_t* size = ippGetCollection(ippFindAttribute(media, "media-size", IPP_TAG_BEGIN_COLLECTION), 0);
    if (size == nullptr)
        return false;
    *paper = PrintPaper{Member(size, "x-dimension"),      Member(size, "y-dimension"),
                        Member(media, "media-left-margin"), Member(media, "media-right-margin"),
                        Member(media, "media-top-margin"),  Member(media, "media-bottom-margin")};
    // Rejects a collection whose size is missing or zero, so only a usable default paper is put
    // first in papers.
    return paper->width > 0 && paper->length > 0;
}

} // namespace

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
        PrintPaper paper;
        // The default paper goes in first, so it is the one MarginsOnPage falls back on. It also
        // appears again among the listed sizes.
        if (DefaultPaper(dest, info, &paper))
            media.papers.push_back(paper);
        cups_size_t size;
        const int count = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, dest, info, 0);
        for (int i = 0; i < count; ++i)
            if (cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, dest, info, i, 0, &size))
                media.papers.push_back(PaperOf(size));
        cupsFreeDestInfo(info);
    }
    if (orientation != nullptr)
        media.landscape = std::strcmp(orientation, "4") == 0 || std::strcmp(orientation, "5") == 0;
    cupsFreeDests(1, dest);
    return media;
}
