/*
 * Builds the weekly working-hours grid: seven rows from Sunday, each with a start and an end
 * column. FillWorkTimeGrid splits the stored text at ";" into cells in row order, and
 * WorkTimeTextFromGrid joins them back the same way. Typed times go through a delegate that
 * accepts only a readable time that keeps start no later than end, and stores it in the grid's own
 * format. The dialog's constructor leaves every time cell empty.
 */
#include "core/options/dialogWorkTime.h"

#include "platform/text/LatvianLocale.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMetaProperty>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

namespace {

const QString DayStart = QStringLiteral("9:00");
const QString DayEnd = QStringLiteral("18:00");
const QStringList WorkTimeGridCaptions = {QStringLiteral("Diena"), QStringLiteral("No"), QStringLiteral("Līdz")};

// Tries 24-hour and then 12-hour forms after trimming; for example, " 8:5 " reads as 8:05 and
// "2:30 PM" as 14:30. Gives nothing when no form matches.
std::optional<QTime> readTime(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* format : {"H:m", "H:m:s", "h:m AP", "h:m ap"}) {
        const QTime time = QTime::fromString(t, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

// Refuses an unreadable or out-of-order time: the cell keeps its old value.
class WorkTimeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Reads the editor's user property as text and checks it against the row's other time cell; a
    // refused value is not written, so the cell keeps its old value.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QByteArray property = editor->metaObject()->userProperty().name();
        const QString value = editor->property(property.constData()).toString();
        const int otherColumn = index.column() == 1 ? 2 : 1;
        const QString other = model->index(index.row(), otherColumn).data().toString();
        if (const auto accepted = ValidateWorkTimeCell(index.column(), value, other))
            model->setData(index, *accepted);
    }
};

} // namespace

QString DefaultWorkTimeText()
{
    QString text;
    // Seven times "9:00;18:00;", which is fourteen times in all.
    for (int day = 0; day < 7; ++day)
        text += DayStart + QLatin1Char(';') + DayEnd + QLatin1Char(';');
    return text;
}

QString WorkTimeFormat(const QTime& time)
{
    // For example, 8:05 gives "8:05" and 14:30 gives "14:30".
    return QStringLiteral("%1:%2").arg(time.hour()).arg(time.minute(), 2, 10, QLatin1Char('0'));
}

std::optional<QString> ValidateWorkTimeCell(int column, const QString& value, const QString& other)
{
    const auto time = readTime(value);
    if (!time)
        return std::nullopt;
    // An unreadable other cell sets no bound, so the time is accepted on its own. Equal start and
    // end times pass both checks.
    if (const auto otherTime = readTime(other)) {
        if (column == 1 && *time > *otherTime)
            return std::nullopt;
        if (column == 2 && *time < *otherTime)
            return std::nullopt;
    }
    return WorkTimeFormat(*time);
}

void SetupWorkTimeGrid(QTableWidget* grid, const QList<int>& widths)
{
    grid->setColumnCount(3);
    grid->setHorizontalHeaderLabels(WorkTimeGridCaptions);
    grid->verticalHeader()->hide();
    for (int c = 0; c < 3 && c < widths.size(); ++c)
        grid->setColumnWidth(c, widths.at(c));
    // The delegates are parented to the grid and go with it; column 0 keeps the default delegate.
    grid->setItemDelegateForColumn(1, new WorkTimeDelegate(grid));
    grid->setItemDelegateForColumn(2, new WorkTimeDelegate(grid));
    FillWorkTimeGrid(grid, QString());
}

void FillWorkTimeGrid(QTableWidget* grid, const QString& workTimeText)
{
    grid->clearContents();
    grid->setRowCount(7);
    const QStringList pieces = workTimeText.split(QLatin1Char(';'));
    // Only pieces followed by ";" count; the text after the last one does not.
    const int complete = int(pieces.size()) - 1;
    const QLocale& locale = LatvianLocale();
    for (int r = 0; r < 7; ++r) {
        // Qt numbers Sunday 7, so row 0 maps to 7 and rows 1 to 6 map to Monday to Saturday. The
        // weekday cell is read-only.
        auto* day = new QTableWidgetItem(locale.standaloneDayName(r == 0 ? 7 : r, QLocale::LongFormat));
        day->setFlags(day->flags() & ~Qt::ItemIsEditable);
        grid->setItem(r, 0, day);
        for (int c = 1; c <= 2; ++c) {
            // Row r's start is piece 2r and its end is piece 2r+1; for example, row 3 (Wednesday)
            // takes pieces 6 and 7.
            const int piece = r * 2 + (c - 1);
            grid->setItem(r, c, new QTableWidgetItem(piece < complete ? pieces.at(piece) : QString()));
        }
    }
}

QString WorkTimeTextFromGrid(const QTableWidget* grid)
{
    QString text;
    for (int r = 0; r < 7; ++r) {
        for (int c = 1; c <= 2; ++c) {
            const QTableWidgetItem* item = grid->item(r, c);
            // A cell with no item still adds its ";", so the text always has fourteen separators
            // and refills the grid in the same places.
            text += (item ? item->text() : QString()) + QLatin1Char(';');
        }
    }
    return text;
}

TfmDialogWorkTime::TfmDialogWorkTime(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("fmDialogWorkTime"));
    setWindowTitle(QStringLiteral("Darba laiks"));
    asgWorkTime = new QTableWidget(this);
    asgWorkTime->setObjectName(QStringLiteral("asgWorkTime"));
    SetupWorkTimeGrid(asgWorkTime, {84, 40, 38});
    auto* buttons = new QDialogButtonBox(this);
    auto* save = buttons->addButton(QStringLiteral("&Saglabāt"), QDialogButtonBox::AcceptRole);
    save->setDefault(true);
    buttons->addButton(QStringLiteral("Atcelt"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(asgWorkTime);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
