#pragma once

#include <QString>
#include <QVariantMap>

// The patient list's query, kept as its parts: the selection, the filter a
// search puts on it (with its bound values) and the sort. The text is built
// from the parts every time, so a sort never cuts into a search value and a
// search result stays filtered when it is sorted.
class TPatientListQuery {
public:
    enum class Direction { None, Asc, Desc };

    // "SELECT p.* FROM patient p ORDER BY p.Last", as after login.
    TPatientListQuery();

    // The statement for the list, always ending with its ORDER BY clause.
    QString Text() const;
    // The values bound to the filter's placeholders.
    const QVariantMap& Params() const { return m_params; }

    // The search's condition (SQL over alias p with :named placeholders,
    // never user text) and the values for its placeholders.
    void SetFilter(const QString& condition, const QVariantMap& params);
    void ClearFilter();
    bool HasFilter() const { return !m_filter.isEmpty(); }
    const QString& Filter() const { return m_filter; }

    // A click on a column title: ascending, or descending when the list is
    // already sorted ascending by that very column.
    void SortByColumn(const QString& fieldName);
    // Reload: the unfiltered list by the sort column, no direction.
    void ResetForReload(const QString& fieldName);

    const QString& SortColumn() const { return m_sortColumn; }
    Direction SortDirection() const { return m_direction; }

    // The first patient of the list, in its order and within its filter,
    // whose surname begins with the text (case ignored). Binds :fastfind
    // besides the filter's own placeholders.
    QString FirstSurnameMatchText() const;

private:
    QString WhereClause() const;
    QString OrderByClause() const;

    QString m_filter;
    QVariantMap m_params;
    QString m_sortColumn;
    Direction m_direction = Direction::None;
};

// LIKE patterns matching every text that begins (ends) with the given one:
// the text lower-cased, its \ % and _ escaped (ESCAPE '\'), then (before
// it) "%".
QString LikePrefixPattern(const QString& text);
QString LikeSuffixPattern(const QString& text);
