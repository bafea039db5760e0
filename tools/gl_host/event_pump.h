// Running the wx event loop for a while from code that is not inside it.
#pragma once

// Dispatches pending window events and timers for about the given time.
void PumpEvents(int milliseconds);
