/*
 * Sets or clears the variable the fake microphone plugin reads at each probe.
 */
#include "fakes/fake_microphones.h"

#include <cstdlib>

void SetFakeMicrophones(const std::string& description)
{
    if (description.empty())
        unsetenv("MORFELLO_FAKE_MICROPHONES");
    else
        setenv("MORFELLO_FAKE_MICROPHONES", description.c_str(), 1);
}
