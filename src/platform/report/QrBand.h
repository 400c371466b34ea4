#pragma once

#include "platform/report/QrPrintable.h"

#include <QStringList>
#include <functional>
#include <vector>

class QrReport;
class ReportRows;

enum class BandType { Title, PageHeader, ColumnHeader, Detail, Strings, Child, Summary, PageFooter };

// A horizontal strip of a report. Title and summary print once, page header
// and footer on every page, the column header below the page header on every
// page, a detail band once per row of its rows (its own or the report's), a
// strings band once per item of its list; a child band prints right after
// its parent each time the parent prints.
class QrBand {
public:
    QrBand(QrReport* report, BandType type, double heightMm);
    ~QrBand();
    QrBand(const QrBand&) = delete;
    QrBand& operator=(const QrBand&) = delete;

    QrReport* report() const { return m_report; }
    BandType type() const { return m_type; }

    QString name;
    double height;
    bool enabled = true;
    // Start a new page before this band prints (not on an empty page).
    bool forceNewPage = false;
    // A printable that grows past its design height (a memo with more lines
    // than its place) pushes down what stands below it in its columns, and
    // with it the rest of those rows, so that nothing is printed over it.
    bool shiftBelowGrowth = false;
    // A page header that prints only on the pages after the first (the
    // header of a continuation page) has this off.
    bool printOnFirstPage = true;

    // A strings band prints once per item; it starts with one empty item.
    QStringList items;
    const QString& currentItem() const { return m_currentItem; }

    // Rows of a detail band; when none, the report's.
    ReportRows* rows = nullptr;

    // Called just before each print of the band; returning false skips it.
    std::function<bool(QrBand&)> beforePrint;

    QrBand* childBand() const { return m_child; }

    const std::vector<QrPrintable*>& printables() const { return m_printables; }
    template <class T>
    T* find(const QString& printableName) const
    {
        for (QrPrintable* p : m_printables)
            if (p->name == printableName)
                if (T* t = dynamic_cast<T*>(p))
                    return t;
        return nullptr;
    }

    // Lays the band out for one print (calls beforePrint first); false when
    // the band is disabled or its handler skipped it.
    bool print(BandOutput& out, const QString& item = QString());

private:
    friend class QrPrintable;
    // Lays the printables out one row after the other, each row moved down
    // by what grew above it; returns how far the lowest row moved.
    double layoutPushingDown(BandOutput& out) const;
    friend class QrReport;
    void adopt(QrPrintable* printable) { m_printables.push_back(printable); }

    QrReport* m_report;
    BandType m_type;
    QrBand* m_child = nullptr;
    QString m_currentItem;
    std::vector<QrPrintable*> m_printables;
};
