// The view's part of the program's trace (base/trace.h): the GL driver it
// draws with, and in debug builds the GL errors found after the view's set-up
// and after each frame.
#pragma once

// Tells the vendor, renderer and version of the current GL context, once in
// the program's life.
void TraceGLDriver();

// Reads every error GL has recorded since the last read (glGetError until
// there is none) and tells each, with the error code and what it came
// `after`; the first RenderConst::kMaxTracedGLErrors of the program's life
// are told, then one line that the rest are left out. Returns how many errors
// were read. Needs a current context.
int TraceGLErrors(const char* after);

// The check after the set-up and after each frame: debug builds only, and
// nothing at all (not even the call) in a release build.
inline void CheckGLErrors([[maybe_unused]] const char* after)
{
#ifndef NDEBUG
    TraceGLErrors(after);
#endif
}
