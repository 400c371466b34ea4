#pragma once

#include "sickfund/SKTalonsRules.h"

#include <QTableWidget>

#include <functional>
#include <optional>

// The coupon's grid of manipulations: code, count and the code's name.
// The code column edits with a "..." button that opens the classifier,
// the count with a spin box; the name is read-only. A typed code must be
// one of the classifier's, else the edit is refused (a cleared code too).
// Insert adds an empty row below the current one, Ctrl+Delete removes the
// current row.
class TCouponCodesGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TCouponCodesGrid(QWidget* parent = nullptr);

    enum Column { CodeColumn = 0, CountColumn = 1, NameColumn = 2 };
    static constexpr int StartRows = 4;

    // The classifier's name of a code; no value when the code is unknown.
    std::function<std::optional<QString>(const QString& code)> LookupName;
    // The classifier's pick of a procedure: code and name; no value when
    // nothing (or a diagnosis) was picked.
    std::function<std::optional<std::pair<QString, QString>>()> PickProcedure;

    // Adds the count to the row of the code (a count of 0 or less counts
    // as 1), or starts the code in the free row; blank codes are ignored.
    void AddManipulationCode(const QString& code, int count);
    // The row just below the last row with a code (added when missing).
    int FreeCodeRow();
    // Empties the grid to its four rows.
    void ResetRows();

    QString CodeAt(int row) const;
    int CountAt(int row) const;
    QString NameAt(int row) const;
    // Every row in order, blank ones included, as the grid holds them.
    QList<TCouponCode> Rows() const;

    // What the code editor does on its "..." button and on a typed code;
    // public for the delegate.
    void PickInto(int row);
    bool AcceptTypedCode(int row, const QString& code);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setCode(int row, const QString& code, const QString& name);
    void setCount(int row, int count);
    QTableWidgetItem* cell(int row, int column);
};
