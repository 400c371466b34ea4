#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <functional>

class QAbstractButton;
class QTableView;
class QWidget;
class TDataSource;

// One entry of the page registry: a page button with its tab sheet, data
// source, grid and table.
struct DataMain {
    int Position = 0;
    QAbstractButton* Button = nullptr;
    QWidget* Page = nullptr;
    TDataSource* DataSource = nullptr;
    QTableView* Grid = nullptr;
    bool Visible = true;
    QString Table;
    QString Caption;
    bool PerPatient = false;
};

// The page registry: the entries by button Tag, and the order in which the
// buttons stand. Knows nothing of widgets beyond the pointers it keeps.
class TPageRegistry {
public:
    using ReadInteger = std::function<int(const QString& name, int defaultValue)>;
    using WriteInteger = std::function<void(const QString& name, int value)>;

    void Clear();
    // Writes (or overwrites) the entry of a Tag; its position is the Tag.
    void Register(int tag, const DataMain& entry);

    bool GetPage(int tag, DataMain& entry) const;
    int PageCount() const { return int(m_pages.size()); }
    int VisiblePageCount() const;
    QList<int> Tags() const { return m_pages.keys(); }
    DataMain* Entry(int tag);
    const DataMain* Entry(int tag) const;
    // The Tag of the entry whose page or button this is; -1 when none.
    int TagOfPage(const QWidget* page) const;
    int TagOfButton(const QAbstractButton* button) const;

    // Applies a stored order: the value named "0", "1" ... holds the Tag at
    // that position, a missing value the position itself. An order that does
    // not name every Tag exactly once is ignored for the Tag order.
    void LoadOrder(const ReadInteger& read);
    // Writes the order in the same form.
    void SaveOrder(const WriteInteger& write) const;

    // The Tags of the visible pages, top to bottom.
    QList<int> TagsInPositionOrder() const;
    // The visible button at a position, or none.
    QAbstractButton* ButtonAtPosition(int position) const;
    // Moves a page one place up (d = -1) or down (d = +1); false at either
    // end of the column.
    bool Move(int tag, int d);

private:
    QMap<int, DataMain> m_pages;
};

// "1 ieraksts", "2 ieraksti", "0 ieraksti", "21 ieraksti"; empty for -1.
QString RecordCountText(int count);
