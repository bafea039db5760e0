// What the view tells the one who owns the Photo button (the snapshot
// sequence): the view holds its picture still for a while after a snapshot
// and after each GL set-up, and says when it takes live frames again. The
// view knows nothing of buttons; the listener decides what the end of a
// freeze means for them.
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
