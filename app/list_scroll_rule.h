// The one rule by which the main form's bitmap scroll bars move their lists
// (the effect list and the saved-picture strip).
#pragma once

class CNoScrollListCtrl;
class CSkinScrollBar;

// How far to move the list for a bar at position p of min .. max, the bar
// having been at last when the list moved before: a bar at (or beyond) its
// maximum moves the list another kScrollEndStep pixels right, at (or below)
// its minimum as far left, and anywhere between by the distance the bar
// moved. The list itself stops at its ends.
int ListScrollDistance(int position, int min, int max, int last);

// A bar and the list it moves, with the bar's remembered position.
class CListScrollLink {
public:
    CListScrollLink() = default;
    CListScrollLink(CSkinScrollBar* bar, CNoScrollListCtrl* list) : bar_(bar), list_(list) {}

    // Moves the list for the bar's current position (the rule above), redraws
    // it at once and remembers the position.
    void Scroll();

    // After the list was moved by other means (an effect brought into view):
    // put the bar where the list now is, and remember that place.
    void FollowList();

    CSkinScrollBar* Bar() const { return bar_; }
    CNoScrollListCtrl* List() const { return list_; }
    int LastPosition() const { return last_; }

private:
    CSkinScrollBar* bar_ = nullptr;
    CNoScrollListCtrl* list_ = nullptr;
    int last_ = 0;
};
