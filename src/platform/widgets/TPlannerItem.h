#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

// One item of a planner: a block of slots in one position. Slots count from
// the planner's first displayed slot; ItemEnd is the first slot after the
// item, so an item covers ItemBegin .. ItemEnd - 1.
class TPlannerItem {
public:
    enum class CaptionType { None, Time };

    int ItemBegin = 0;
    int ItemEnd = 1;
    int ItemPos = 0;
    QString Text;
    QColor TrackColor = QColor(0, 0, 255);
    CaptionType Caption = CaptionType::None;
    // A read-only item can be selected, moved and sized but its text is not
    // edited in place.
    bool ReadOnly = false;
    int Tag = 0;
    // Whatever the owner of the planner keeps with the item.
    QVariant Data;

    int Length() const { return ItemEnd - ItemBegin; }
};
