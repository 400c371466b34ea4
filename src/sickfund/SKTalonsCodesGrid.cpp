/*
 * Shows a coupon's manipulation codes as a three-column table of code, count and name, with names
 * coming from the host's classifier. A private delegate gives the code column a line editor with
 * an ellipsis button and the count column a spin box. A typed code is kept only through
 * AcceptTypedCode, which needs a name from the host; the button instead closes the editor and
 * queues PickInto. AddManipulationCode merges a code into a matching row or the first row after
 * the last filled one, growing the table. Insert and Ctrl+Delete add and remove rows.
 */
#include "sickfund/SKTalonsCodesGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace CodesGridTexts {

// Header labels, set in this order for columns 0 to 2.
const char* const Titles[] = {"Kods", "Skaits", "Manipulācija"};
const char* const Hint = "Ins - jauna rinda, Ctrl+Del - dzēst rindu";
// sktalons_manip.Kods and Skaits.
constexpr int CodeLength = 7;
// Upper bound of the count spin box; the range starts at 0.
constexpr int MaximumCount = 255;

} // namespace CodesGridTexts

namespace {

// The code cell's editor: the code and a "..." button for the classifier.
class CodeCellEditor : public QWidget {
public:
    // A composite editor for the code cell.
    explicit CodeCellEditor(QWidget* parent)
        : QWidget(parent)
        , Edit(new QLineEdit(this))
        , Ellipsis(new QToolButton(this))
    {
        setObjectName(QStringLiteral("CodeCellEditor"));
        Edit->setObjectName(QStringLiteral("edCode"));
        Edit->setMaxLength(CodesGridTexts::CodeLength);
        Edit->setFrame(false);
        Ellipsis->setObjectName(QStringLiteral("btEllipsis"));
        Ellipsis->setText(QStringLiteral("..."));
        // A button without focus does not take it from the line edit when clicked.
        Ellipsis->setFocusPolicy(Qt::NoFocus);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(Edit, 1);
        layout->addWidget(Ellipsis);
        // Focus given to the editor goes to the line edit, so typed keys land there.
        setFocusProxy(Edit);
        // An opaque background keeps the cell's own text from showing through the editor.
        setAutoFillBackground(true);
    }
    QLineEdit* Edit;
    QToolButton* Ellipsis;
};

class CodesGridDelegate : public QStyledItemDelegate {
public:
    explicit CodesGridDelegate(TCouponCodesGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    // The count column gets a spin box, the code column the composite editor, and any other column
    // no editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.column() == TCouponCodesGrid::CountColumn) {
            auto* spin = new QSpinBox(parent);
            spin->setObjectName(QStringLiteral("seCount"));
            spin->setRange(0, CodesGridTexts::MaximumCount);
            spin->setFrame(false);
            return spin;
        }
        if (index.column() != TCouponCodesGrid::CodeColumn)
            return nullptr;
        auto* editor = new CodeCellEditor(parent);
        const int row = index.row();
        connect(editor->Ellipsis, &QToolButton::clicked, editor, [this, editor, row] {
            // The pick writes the row itself; the typed text is dropped. It
            // runs once the editor has gone, not inside its button's click.
            auto* self = const_cast<CodesGridDelegate*>(this);
            // The const_cast is needed because createEditor is const and closeEditor is a
            // non-const signal. No commitData is emitted, so setModelData is not called for this
            // editor.
            emit self->closeEditor(editor, QAbstractItemDelegate::NoHint);
            // The grid and the row are captured by value, because the editor and its lambda may be
            // gone when the queued call runs.
            QMetaObject::invokeMethod(
                m_grid, [grid = m_grid, row] { grid->PickInto(row); }, Qt::QueuedConnection);
        });
        Q_UNUSED(option);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // CodeCellEditor has no Q_OBJECT macro, so qobject_cast cannot be used and dynamic_cast
        // identifies it.
        if (auto* code = dynamic_cast<CodeCellEditor*>(editor)) {
            code->Edit->setText(index.data().toString());
            return;
        }
        if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
            spin->setValue(index.data().toInt());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* code = dynamic_cast<CodeCellEditor*>(editor)) {
            // The code editor never writes the model directly: a blank code, or one the host has
            // no name for, leaves the row as it was.
            m_grid->AcceptTypedCode(index.row(), code->Edit->text());
            return;
        }
        if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
            // Text typed but not yet parsed by the spin box becomes its value before it is stored.
            spin->interpretText();
            model->setData(index, spin->value());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    // Each editor covers exactly the cell's rectangle.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        editor->setGeometry(option.rect);
    }

private:
    TCouponCodesGrid* m_grid;
};

} // namespace

// The delegate gets the grid as its Qt parent. With AnyKeyPressed, typing on a cell starts editing
// it.
TCouponCodesGrid::TCouponCodesGrid(TCouponCodesHost& host, QWidget* parent)
    : QTableWidget(StartRows, 3, parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("asgKodi"));
    setHorizontalHeaderLabels({QString::fromUtf8(CodesGridTexts::Titles[0]),
        QString::fromUtf8(CodesGridTexts::Titles[1]), QString::fromUtf8(CodesGridTexts::Titles[2])});
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setColumnWidth(CodeColumn, 90);
    setColumnWidth(CountColumn, 60);
    setItemDelegate(new CodesGridDelegate(this));
    setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setToolTip(QString::fromUtf8(CodesGridTexts::Hint));
    ResetRows();
}

// Creates the item on first use, and sets flags and alignment only then: name cells are read-only
// and count cells are right-aligned. An item that already exists is returned unchanged.
QTableWidgetItem* TCouponCodesGrid::cell(int row, int column)
{
    QTableWidgetItem* item = this->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        if (column == NameColumn)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (column == CountColumn)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(row, column, item);
    }
    return item;
}

void TCouponCodesGrid::ResetRows()
{
    // clearContents drops the items but keeps the row count, so setRowCount then sets it back to
    // StartRows and every cell is created empty.
    clearContents();
    setRowCount(StartRows);
    for (int row = 0; row < StartRows; ++row)
        for (int column = 0; column < 3; ++column)
            cell(row, column);
}

QString TCouponCodesGrid::CodeAt(int row) const
{
    const QTableWidgetItem* item = this->item(row, CodeColumn);
    return item ? item->text() : QString();
}

int TCouponCodesGrid::CountAt(int row) const
{
    const QTableWidgetItem* item = this->item(row, CountColumn);
    // The count is kept as an int in the edit role; a missing item counts as 0.
    return item ? item->data(Qt::EditRole).toInt() : 0;
}

QString TCouponCodesGrid::NameAt(int row) const
{
    const QTableWidgetItem* item = this->item(row, NameColumn);
    return item ? item->text() : QString();
}

// Returns every row as its code and count, blank rows included; names are not returned.
QList<TCouponCode> TCouponCodesGrid::Rows() const
{
    QList<TCouponCode> rows;
    for (int row = 0; row < rowCount(); ++row)
        rows.append({CodeAt(row), CountAt(row)});
    return rows;
}

void TCouponCodesGrid::setCode(int row, const QString& code, const QString& name)
{
    cell(row, CodeColumn)->setText(code);
    cell(row, NameColumn)->setText(name);
}

void TCouponCodesGrid::setCount(int row, int count)
{
    cell(row, CountColumn)->setData(Qt::EditRole, count);
}

// Scans up from the bottom for the last non-blank code, so blank rows between filled ones are not
// reused. With five rows and codes in rows 0 and 2 it returns 3; with a code in row 4 it returns 5
// and adds a sixth row. When all rows are blank it returns 0.
int TCouponCodesGrid::FreeCodeRow()
{
    int free = 0;
    for (int row = rowCount() - 1; row >= 0; --row) {
        if (!CodeAt(row).trimmed().isEmpty()) {
            free = row + 1;
            break;
        }
    }
    if (free >= rowCount()) {
        setRowCount(free + 1);
        for (int column = 0; column < 3; ++column)
            cell(free, column);
    }
    return free;
}

// The trimmed text is used only for the blank check: rows are matched and stored with the code as
// given. The name is looked up again on every call, and an unknown code gets an empty name. A
// count of 0 or less adds 1, so a row at 2 becomes 3.
void TCouponCodesGrid::AddManipulationCode(const QString& code, int count)
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        return;
    int row = -1;
    for (int r = 0; r < rowCount() && row < 0; ++r)
        if (CodeAt(r) == code)
            row = r;
    if (row < 0)
        row = FreeCodeRow();
    setCode(row, code, m_host.LookupName(code).value_or(QString()));
    setCount(row, CountAt(row) + (count <= 0 ? 1 : count));
}

void TCouponCodesGrid::PickInto(int row)
{
    // The row was captured when the editor was made, and this check keeps an out-of-range index
    // from being used.
    if (row < 0 || row >= rowCount())
        return;
    const std::optional<std::pair<QString, QString>> picked = m_host.PickProcedure();
    if (!picked)
        return;
    setCode(row, picked->first, picked->second);
    // A count already there is kept, and an empty count becomes 1.
    if (CountAt(row) == 0)
        setCount(row, 1);
}

bool TCouponCodesGrid::AcceptTypedCode(int row, const QString& code)
{
    // Returns false and leaves the row as it was for a blank code or a code the host does not
    // know.
    const std::optional<QString> name = code.trimmed().isEmpty() ? std::nullopt : m_host.LookupName(code);
    if (!name)
        return false;
    setCode(row, code, *name);
    if (CountAt(row) == 0)
        setCount(row, 1);
    return true;
}

// Insert adds a row below the current one, or at the end when there is none: with row 2 current,
// the new row is 3. Its cells are created and its code cell becomes current. Ctrl+Delete removes
// the current row. Other keys go to the table, so typing still starts editing.
void TCouponCodesGrid::keyPressEvent(QKeyEvent* event)
{
    const int row = currentRow();
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        const int at = row < 0 ? rowCount() : row + 1;
        insertRow(at);
        for (int column = 0; column < 3; ++column)
            cell(at, column);
        setCurrentCell(at, CodeColumn);
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier && row >= 0) {
        removeRow(row);
        return;
    }
    QTableWidget::keyPressEvent(event);
}
