/*
 * Issues GL enable, disable and blend-function calls only when they change the cached state.
 */
#include "render/gl_state_cache.h"

void CGLStateCache::Switch(GLenum capability, bool on, bool& cached)
{
    if (cached == on)
        return;
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
    // Recorded only after the call, so identical requests return early.
    cached = on;
}

void CGLStateCache::SetBlendFunc(GLenum source, GLenum destination)
{
    if (source == blendSource_ && destination == blendDestination_)
        return;
    glBlendFunc(source, destination);
    blendSource_ = source;
    blendDestination_ = destination;
}
