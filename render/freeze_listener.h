// What the view tells its owner (the main window): the view holds its
// picture still when told (the start-up picture), after a snapshot and after
// each GL set-up, and says when it takes live frames again. The view knows
// nothing of buttons or of why it was held; the listener decides what the
// end of a freeze means (the Photo button comes back, the start-up picture
// is over).
#pragma once

class IFreezeListener {
public:
    // Live frames are taken again.
    virtual void OnFreezeEnded() = 0;
    // The view is going: it must not be called any more.
    virtual void OnViewGone() = 0;

protected:
    ~IFreezeListener() = default;
};
