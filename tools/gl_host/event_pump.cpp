/*
 * Drives the active wx event loop, or a temporary one when none is active, dispatching pending
 * events and idle work until the time has passed.
 */
#include "gl_host/event_pump.h"

#include <wx/app.h>
#include <wx/evtloop.h>

#include <chrono>
#include <memory>
#include <thread>

void PumpEvents(int milliseconds)
{
    std::unique_ptr<wxEventLoop> ownLoop;
    std::unique_ptr<wxEventLoopActivator> activate;
    if (!wxEventLoopBase::GetActive()) {
        ownLoop = std::make_unique<wxEventLoop>();
        activate = std::make_unique<wxEventLoopActivator>(ownLoop.get());
    }
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // As a do-while, zero or negative milliseconds still dispatch once, and the 2 ms sleep keeps
    // the wait from spinning.
    do {
        while (loop->Pending())
            loop->Dispatch();
        loop->ProcessIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < end);
}
