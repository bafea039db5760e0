/*
 * Logs the GL driver's identity once and drains GL's error queue, logging errors up to a
 * program-wide cap, then a single notice and silence.
 */
#include "render/gl_trace.h"

#include "render/render_constants.h"

#include <wx/log.h>

#include <GL/gl.h>
#include <GL/glu.h>

using namespace RenderConst;

namespace {

// GL's error flags are per context, and the program has one context on its
// user-interface thread: plain counters do.
int g_tracedErrors = 0;

const char* GLText(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "unknown";
}

} // namespace

void TraceGLDriver()
{
    static bool told = false;
    if (told)
        return;
    told = true;
    wxLogVerbose("OpenGL: %s, %s, version %s", GLText(GL_VENDOR), GLText(GL_RENDERER), GLText(GL_VERSION));
}

int TraceGLErrors(const char* after)
{
    int errors = 0;
    // At most kMaxGLErrorsPerCheck reads per call, so a context that keeps returning errors cannot
    // loop forever.
    for (; errors < kMaxGLErrorsPerCheck; ++errors) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR)
            break;
        if (g_tracedErrors > kMaxTracedGLErrors)
            continue;
        // With a cap of 10, the first ten errors are logged, the eleventh prints the notice, and
        // later ones are only counted in the return value.
        if (g_tracedErrors++ == kMaxTracedGLErrors) {
            wxLogVerbose("OpenGL: more errors than %d, no more are told", kMaxTracedGLErrors);
            continue;
        }
        const GLubyte* text = gluErrorString(error);
        wxLogVerbose("OpenGL error 0x%04x (%s) after %s", static_cast<unsigned>(error),
                     text ? reinterpret_cast<const char*>(text) : "unknown error", after);
    }
    return errors;
}
