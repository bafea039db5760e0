/*
 * Keeps one print function for the whole program in a function-local static; setting it swaps in
 * the new one, and printing calls it or gives NoPrinter when it is empty.
 */
#include "pictures/picture_print_hook.h"

#include <utility>

namespace {
PicturePrintFunction& Installed()
{
    static PicturePrintFunction print;
    return print;
}
} // namespace

PicturePrintFunction SetPicturePrintFunction(PicturePrintFunction print)
{
    return std::exchange(Installed(), std::move(print));
}

PrintResult PrintPictureFor(wxWindow* owner, const CPicture& picture)
{
    const PicturePrintFunction& print = Installed();
    return print ? print(owner, picture) : PrintResult::NoPrinter;
}
