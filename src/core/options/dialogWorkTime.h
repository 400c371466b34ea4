#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <optional>

class QTableWidget;

// A user's weekly working hours, as kept in the practice database: the
// `Des` of the `temp_resource` row of type "cal_times", seven start and end
// pairs for Sunday to Saturday, each time followed by ";".
QString DefaultWorkTimeText();

// A grid of a heading row and seven day rows (column 0 the weekday's long
// name, 1 the start, 2 the end), with the shared cell validation; widths of
// the three columns in pixels.
void SetupWorkTimeGrid(QTableWidget* grid, const QList<int>& widths);
void FillWorkTimeGrid(QTableWidget* grid, const QString& workTimeText);
QString WorkTimeTextFromGrid(const QTableWidget* grid);

// The rule for a new value typed into column 1 (start) or 2 (end) of a day
// whose other cell holds other: the value as it is then shown ("8:30"), or
// nothing when it is refused.
std::optional<QString> ValidateWorkTimeCell(int column, const QString& value, const QString& other);
// A time written as hours without a leading zero and two-digit minutes.
QString WorkTimeFormat(const class QTime& time);

// The colleague's working hours, edited on the colleague's own database.
class TfmDialogWorkTime : public QDialog {
    Q_OBJECT
public:
    explicit TfmDialogWorkTime(QWidget* owner = nullptr);

    QTableWidget* asgWorkTime = nullptr;
};

// Working hours in a practice database, through the given connection.
class THdbc;
struct WorkTimeRow {
    bool exists = false;
    QString text; // the default text when the row does not exist
};
WorkTimeRow ReadWorkTime(THdbc* connection);
// Updates the row when it existed, else inserts it. Throws on a database error.
void WriteWorkTime(THdbc* connection, const QString& text, bool exists);
