/*
 * Presents a data source's data set to Qt views. attach follows the source's dataSetChanged,
 * reconnects to the current data set's row, state and field signals, and resets the model. Columns
 * resolve to field indexes at each reset. syncRows adjusts m_rows by one row when an insert starts
 * or ends and resets otherwise. Cells are read on demand through cellValue, and a lock conflict
 * blanks unheld rows for a second before everything is repainted.
 */
#include "platform/widgets/TDataSetModel.h"

#include "platform/db/EODBC.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/TDataSource.h"
#include "platform/db/TOEDataSet.h"
#include "platform/widgets/DisplayDateFormat.h"

#include "platform/db/THdbc.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimer>
#include <QtDebug>

#include <optional>

namespace {
// How long rows held back by another workstation's lock show empty before
// the view reads them again.
constexpr int LockedRowsRetryMs = 1000;
} // namespace

TDataSetModel::TDataSetModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    // Dates show in the user's format as soon as it changes.
    connect(TDisplayDateFormat::Notifier(), &TDisplayDateFormat::changed, this, [this] {
        // Only DisplayRole is repainted across every cell; with no rows or columns the index range
        // would be invalid, so nothing is sent.
        if (m_rows > 0 && !m_shown.isEmpty())
            emit dataChanged(index(0, 0), index(m_rows - 1, int(m_shown.size()) - 1), {Qt::DisplayRole});
    });
}

void TDataSetModel::setDataSource(TDataSource* source)
{
    // The same source again returns before any reset.
    if (m_source == source)
        return;
    // Cuts every connection from the old source to this model, dataSetChanged included.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source)
        connect(source, &TDataSource::dataSetChanged, this, &TDataSetModel::attach);
    attach();
}

TOEDataSet* TDataSetModel::dataSet() const
{
    return m_attached;
}

void TDataSetModel::attach()
{
    // The stored handles cut the old data set's connections without needing a pointer to it, which
    // may already be null.
    for (const auto& link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    m_attached = m_source ? m_source->DataSet() : nullptr;
    if (TOEDataSet* ds = m_attached) {
        m_links << connect(ds, &TOEDataSet::rowsReset, this, &TDataSetModel::reset)
                << connect(ds, &TOEDataSet::rowUpdated, this, &TDataSetModel::rowChanged)
                << connect(ds, &TOEDataSet::stateChanged, this, &TDataSetModel::syncRows)
                << connect(ds, &TOEDataSet::fieldChanged, this, &TDataSetModel::fieldChanged)
                << connect(ds, &QObject::destroyed, this, &TDataSetModel::reset);
    }
    // Resets even without a data set, so views drop the old rows and columns.
    reset();
}

void TDataSetModel::SetColumns(const QList<TGridColumn>& columns)
{
    m_columns = columns;
    reset();
}

void TDataSetModel::reset()
{
    beginResetModel();
    // Columns and row count change between beginResetModel and endResetModel, so views never see
    // half of the new shape.
    resolveColumns();
    m_rows = wantedRowCount();
    endResetModel();
}

void TDataSetModel::resolveColumns()
{
    m_shown.clear();
    TOEDataSet* ds = dataSet();
    if (m_columns.isEmpty()) {
        for (int i = 0; ds && i < ds->FieldCount(); ++i)
            m_shown.append({ds->Field(i)->FieldName(), ds->Field(i)->FieldName(), i});
        return;
    }
    for (const TGridColumn& column : std::as_const(m_columns)) {
        // A field the data set lacks leaves index -1, and data gives that column's cells no value.
        const TField* field = ds ? ds->FindField(column.Field) : nullptr;
        m_shown.append(
            {column.Field, column.Title.isEmpty() ? column.Field : column.Title, field ? field->Index() : -1});
    }
}

int TDataSetModel::wantedRowCount() const
{
    const TOEDataSet* ds = dataSet();
    if (!ds || !ds->Active())
        return 0;
    // Inactive or absent data sets show no rows; while inserting, 10 stored rows show as 11.
    return ds->RowCount() + (ds->State() == dsInsert ? 1 : 0);
}

// An insert shows its row at the end while it lasts; any other change of
// the row count comes with a reset of the data set's rows.
void TDataSetModel::syncRows()
{
    const int wanted = wantedRowCount();
    const TOEDataSet* ds = dataSet();
    const bool inserting = ds && ds->State() == dsInsert;
    // Starting an insert: 10 rows become 11 and only the new last row is announced.
    if (wanted == m_rows + 1 && inserting) {
        beginInsertRows({}, m_rows, m_rows);
        m_rows = wanted;
        endInsertRows();
    } else if (wanted == m_rows - 1 && !inserting && ds && ds->RowCount() == wanted) {
        beginRemoveRows({}, wanted, wanted);
        m_rows = wanted;
        endRemoveRows();
    } else if (wanted != m_rows) {
        reset();
        return;
    }
    // Leaving an edit shows the stored row again, not the edit buffer.
    if (const int row = CurrentRow(); row >= 0)
        rowChanged(row);
}

void TDataSetModel::rowChanged(int row)
{
    // Rows outside the model and an empty column list are skipped; index(row, -1) would be
    // invalid.
    if (row < 0 || row >= m_rows || m_shown.isEmpty())
        return;
    emit dataChanged(index(row, 0), index(row, int(m_shown.size()) - 1));
}

void TDataSetModel::fieldChanged(TField* field)
{
    // A field change belongs to the current row; every shown column bound to that field index is
    // repainted, which may be several.
    const int row = CurrentRow();
    if (!field || row < 0 || row >= m_rows)
        return;
    for (int c = 0; c < m_shown.size(); ++c) {
        if (m_shown[c].index == field->Index())
            emit dataChanged(index(row, c), index(row, c));
    }
}

int TDataSetModel::CurrentRow() const
{
    const TOEDataSet* ds = dataSet();
    if (!ds || !ds->Active())
        return -1;
    // The inserted row follows the stored ones: with 10 rows it is model row 10.
    if (ds->State() == dsInsert)
        return ds->RowCount();
    // RecNo counts from 1, model rows from 0.
    return ds->RecNo() - 1;
}

QString TDataSetModel::FieldOfColumn(int column) const
{
    return column >= 0 && column < m_shown.size() ? m_shown[column].field : QString();
}

int TDataSetModel::ColumnOfField(const QString& field) const
{
    for (int c = 0; c < m_shown.size(); ++c) {
        if (m_shown[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

int TDataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TDataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant TDataSetModel::cellValue(int row, int fieldIndex) const
{
    TOEDataSet* ds = dataSet();
    if (!ds || fieldIndex < 0 || fieldIndex >= ds->FieldCount())
        return {};
    const TDataSetState state = ds->State();
    // The record being edited or inserted shows what the user typed.
    if ((state == dsEdit || state == dsInsert) && row == CurrentRow())
        return ds->Field(fieldIndex)->Value();
    // While locked out, rows for which RowHeld is false show empty without a read.
    if (m_lockedOut && !ds->RowHeld(row))
        return {};
    try {
        // Painting never waits long on another workstation's lock.
        std::optional<TBriefLockWait> brief;
        // The TBriefLockWait lives only for this read and ends with the try block; without a
        // connection none is made.
        if (ds->Hdbc())
            brief.emplace(ds->Hdbc());
        return ds->ValueAt(row, fieldIndex);
    } catch (const EODBC& e) {
        // Painting must not throw; the next command on the data set reports
        // the failure.
        if (e.IsBusy())
            retryLockedRows();
        else
            qWarning() << "grid row not read:" << e.Message;
        // A busy error has started the lock-out retry and any other was logged; either way this
        // cell shows empty.
        return {};
    }
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_shown.size())
        return {};
    const ShownColumn& column = m_shown[index.column()];
    const TOEDataSet* ds = dataSet();
    if (!ds || column.index < 0)
        return {};
    const TFieldType type = ds->Field(column.index)->DataType();
    switch (role) {
    case Qt::DisplayRole:
        // Booleans show as a check box, so their text is empty.
        return type == ftBoolean ? QVariant() : QVariant(DisplayText(cellValue(index.row(), column.index), type));
    case Qt::EditRole:
        return cellValue(index.row(), column.index);
    case Qt::CheckStateRole:
        if (type != ftBoolean)
            return {};
        {
            const QVariant v = cellValue(index.row(), column.index);
            // NULL, "0" and "false" in any case are unchecked; 1 or "T" are checked.
            const bool on = !v.isNull() && v.isValid() && v.toString() != u"0"
                && v.toString().compare(u"false", Qt::CaseInsensitive) != 0;
            return on ? Qt::Checked : Qt::Unchecked;
        }
    case Qt::TextAlignmentRole:
        switch (type) {
        case ftInteger:
        case ftSmallint:
        case ftFloat:
        case ftCurrency:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    default:
        return {};
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_shown.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_shown[section].title;
    // UserRole gives views the field name behind a column, whatever its title.
    if (role == Qt::UserRole)
        return m_shown[section].field;
    return {};
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

namespace {

// A read-only query knows no column types; its dates still arrive in the
// stored form.
bool looksStoredDate(const QVariant& value)
{
    // Matches only the whole text: four-digit year, two-digit month and day, a space, and the time
    // to seconds.
    static const QRegularExpression stored(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    return value.typeId() == QMetaType::QString && stored.match(value.toString()).hasMatch();
}

} // namespace

QString TDataSetModel::DisplayText(const QVariant& value, TFieldType type)
{
    if (!value.isValid() || value.isNull())
        return {};
    const int id = value.typeId();
    // Date handling covers datetime fields, Qt date values, and string or untyped values in the
    // stored form.
    if (type == ftDateTime || id == QMetaType::QDate || id == QMetaType::QDateTime
        || ((type == ftString || type == ftUnknown) && looksStoredDate(value))) {
        const QDateTime dt = SqlDialect::ParseDateTime(value);
        if (dt.isValid())
            return dt.time() == QTime(0, 0) ? dt.toString(DisplayDateFormat())
                                            : dt.toString(DisplayDateFormat() + QStringLiteral(" hh:mm"));
        return value.toString();
    }
    switch (type) {
    case ftCurrency: {
        bool ok = false;
        const double amount = value.toDouble(&ok);
        // Currency always has two decimals in the locale's separators; a non-number shows as its
        // text.
        return ok ? QLocale().toString(amount, 'f', 2) : value.toString();
    }
    case ftFloat: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // Floats show up to 15 significant digits in the locale's form.
        return ok ? QLocale().toString(number, 'g', 15) : value.toString();
    }
    case ftBoolean:
        return {};
    default:
        return value.toString();
    }
}

void TDataSetModel::retryLockedRows() const
{
    // One timer per lock-out, however many cells fail meanwhile.
    if (m_lockedOut)
        return;
    m_lockedOut = true;
    // The cast lets a const paint-time read schedule the repaint; with the model as context, the
    // timer is dropped if the model is destroyed first.
    auto* self = const_cast<TDataSetModel*>(this);
    QTimer::singleShot(LockedRowsRetryMs, self, [self] {
        // The flag clears before the repaint, so every row is read again; a new busy error starts
        // another wait.
        self->m_lockedOut = false;
        if (self->m_rows > 0 && !self->m_shown.isEmpty())
            emit self->dataChanged(self->index(0, 0), self->index(self->m_rows - 1, int(self->m_shown.size()) - 1));
    });
}
