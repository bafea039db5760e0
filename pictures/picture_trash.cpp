/*
 * Trashes a file through GIO and maps the result: success is Trashed, a not-found error is Gone,
 * and anything else is Failed with GIO's message or a fixed text. The error and the GFile are
 * freed on every path.
 */
#include "pictures/picture_trash.h"

#include <gio/gio.h>

TrashResult MoveToTrash(const std::string& path)
{
    TrashResult result;
    GFile* file = g_file_new_for_path(path.c_str());
    GError* error = nullptr;
    if (g_file_trash(file, nullptr, &error)) {
        result.outcome = TrashResult::Outcome::Trashed;
    } else if (error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_FOUND)) {
        result.outcome = TrashResult::Outcome::Gone;
    } else {
        result.reason = error && error->message ? error->message : "unknown error";
    }
    if (error)
        g_error_free(error);
    g_object_unref(file);
    return result;
}
