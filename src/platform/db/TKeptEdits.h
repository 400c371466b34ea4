#pragma once
// Names: the data layer's own are UpperCamel; Qt overrides and signals keep Qt's lowerCamel, as do private helpers.

#include "platform/db/TOEDataSet.h"

#include <QList>
#include <QPointer>

#include <utility>

// The edits under way in a group of data sets, kept while their connection
// is dropped and taken up again once the data sets are open again: a
// reconnect that does not lose what was being typed.
class TKeptEdits {
public:
    // Keeps the edit or insert under way in each data set given.
    explicit TKeptEdits(const QList<TOEDataSet*>& sets);
    // Takes each edit up again, in the order the data sets were given (a
    // master before its details); one that its data set cannot take up
    // (closed, opened for other parameters, its row gone) is left.
    void Resume() const;

private:
    QList<std::pair<QPointer<TOEDataSet>, TPendingEdit>> m_edits;
};
