/*
 * Turns a bitmap bar's position into list moves: Scroll steps the list by ListScrollDistance from
 * the remembered last_, and FollowList resets bar and last_ to the list's real offset, so the next
 * drag moves on from there.
 */
#include "app/list_scroll_rule.h"

#include "app/app_constants.h"
#include "controls/no_scroll_list_ctrl.h"
#include "controls/skin_scroll_bar.h"

#include <algorithm>

int ListScrollDistance(int position, int min, int max, int last)
{
    if (position >= max)
        return AppConst::kScrollEndStep;
    // Between the ends, e.g. position 40, last 25: the list moves 15 pixels.
    if (position > min)
        return position - last;
    return -AppConst::kScrollEndStep;
}

void CListScrollLink::Scroll()
{
    if (!bar_ || !list_)
        return;
    const int position = bar_->GetScrollPosition();
    list_->ScrollList(ListScrollDistance(position, bar_->GetMin(), bar_->GetMax(), last_), 0);
    list_->Update();
    last_ = position;
}

void CListScrollLink::FollowList()
{
    if (!bar_ || !list_)
        return;
    // Ordered either way, since std::clamp needs low <= high.
    const int low = std::min(bar_->GetMin(), bar_->GetMax());
    const int high = std::max(bar_->GetMin(), bar_->GetMax());
    const int position = std::clamp(list_->GetScrollOffset().x, low, high);
    bar_->SetScrollPosition(position);
    last_ = position;
}
