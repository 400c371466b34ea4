#pragma once

#include "sickfund/CouponCodesHost.h"
#include "sickfund/SKTalonsRules.h"

#include <QTableWidget>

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
    explicit TCouponCodesGrid(TCouponCodesHost& host, QWidget* parent = nullptr);

    enum Column { CodeColumn = 0, CountColumn = 1, NameColumn = 2 };
    static constexpr int StartRows = 4;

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

    TCouponCodesHost& m_host;
};
