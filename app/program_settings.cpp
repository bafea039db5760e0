/*
 * Stores the Picture Delay choice as 1 or 0 and saves at once.
 */
#include "app/program_settings.h"

void CProgramSettings::SetPictureDelay(bool on)
{
    values_.PictureDelay = on ? 1 : 0;
    Save();
}
