/*
 * A modal dialog in which the user builds a patient search as a tree and runs it against the
 * owner's patient list. The top-level items are the groups in FindCriteria order and their
 * children are the column lines; a record group also has an Ir/Nav records line as its last child.
 * Double-click or Enter on a column line adds a condition child that holds connector, operator and
 * value text. FindItemDelegate opens a combo box, date picker or line edit on those cells and
 * passes every edit to ptvFindParamChanged, which checks it before the item text changes. On Find,
 * CurrentSearch reads the tree back into a FindQuery::Search, FindQuery::Build makes the filter,
 * and the owner reopens its list with it.
 */
#include "mainwindow/search/dialogFind.h"

#include "core/errors/FailureCause.h"
#include "mainwindow/search/PatientSearchHost.h"
#include "platform/db/EODBC.h"
#include "platform/db/TOEDataSet.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/DisplayDateFormat.h"
#include "platform/widgets/OwnerCorner.h"
#include "platform/widgets/TFieldLink.h"
#include "platform/widgets/TMyDateTimePicker.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace FindDialogTexts {

const char* const Caption = "Meklēt";
const char* const MatchCase = "Ievērot &burtu reģistru";
const char* const Find = "&Meklēt";
const char* const Close = "&Aizvērt";
// The header text of each tree column.
const char* const TreeTitles[] = {"Lauks", "Saite", "Nosacījums", "Vērtība"};
// Appended to Ir or Nav to make the records line's caption, as in Ir ieraksti.
const char* const RecordsRest = " ieraksti";
const char* const Have = "Ir";
const char* const HaveNot = "Nav";
const char* const NothingAsked = "Nav izvēlēti meklēšanas kritēriji";
const char* const SearchFailed = "Kļūda meklēšanā";
const char* const UnknownError = "Nezināma kļūda";
// %1 is the trimmed text the user typed.
const char* const NotANumber = "\"%1\" nav pareizs skaitlis.";

// The hourglass while the patients are looked for.
class FindWaitCursor {
public:
    // Qt stacks override cursors, so each construction is matched by exactly one restore in the
    // destructor, even when an exception leaves the scope.
    FindWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~FindWaitCursor() { QApplication::restoreOverrideCursor(); }
    FindWaitCursor(const FindWaitCursor&) = delete;
    FindWaitCursor& operator=(const FindWaitCursor&) = delete;
};

// The tree, with its items reachable from the model indexes its editors get.
class FindTree : public QTreeWidget {
public:
    using QTreeWidget::itemFromIndex;
    using QTreeWidget::QTreeWidget;
};

// The editors of a condition's words and value, and of the "Ir"/"Nav" word.
class FindItemDelegate : public QStyledItemDelegate {
public:
    // The delegate is parented to the tree. It calls the dialog for the choice lists and to check
    // each edit.
    FindItemDelegate(TfmDlgFind* dialog, FindTree* tree)
        : QStyledItemDelegate(tree)
        , m_dialog(dialog)
        , m_tree(tree)
    {
    }

    // A cell with a choice list gets a combo box. Otherwise only a condition's value cell is
    // editable, with a date picker for date columns and a line edit for the rest. Returning
    // nullptr leaves the cell uneditable; that covers a first condition's connector and every cell
    // of a records line except its operator.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        QTreeWidgetItem* line = m_tree->itemFromIndex(index);
        const QStringList choices = m_dialog->ptvFindParamList(line, index.column());
        if (!choices.isEmpty()) {
            auto* combo = new QComboBox(parent);
            combo->addItems(choices);
            return combo;
        }
        if (line->data(0, TfmDlgFind::KindRole).toInt() != TfmDlgFind::lkCondition
            || index.column() != TfmDlgFind::tcValue)
            return nullptr;
        if (typeOf(line) == FindCriteria::ValueType::Date) {
            auto* picker = new TMyDateTimePicker(parent);
            picker->setShowCheckbox(true);
            picker->setAutoFillBackground(true);
            return picker;
        }
        return new QLineEdit(parent);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString value = index.data().toString();
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // findText gives -1 for a text that is not in the list, such as an empty cell; qMax
            // turns that into the first choice.
            combo->setCurrentIndex(qMax(0, combo->findText(value)));
        } else if (auto* picker = qobject_cast<TMyDateTimePicker*>(editor)) {
            // A value still at ? reads as no date: the picker shows today, unticked, and if it is
            // left that way the condition stays not set.
            const QDate date = QDate::fromString(value, DisplayDateFormat());
            picker->setDate(date.isValid() ? date : QDate::currentDate());
            picker->setChecked(date.isValid());
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            // NotSet shows as an empty box. Left empty, the value stays not set, because
            // EditedValue treats empty text so.
            edit->setText(value == FindQuery::NotSet ? QString() : value);
            edit->selectAll();
        }
    }

    // Nothing is written to the model directly: each editor's text goes to ptvFindParamChanged,
    // which sets the item text only if the edit passes its checks.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        QTreeWidgetItem* line = m_tree->itemFromIndex(index);
        // The date picker also passes its tick, so an unticked date is stored as NotSet.
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            m_dialog->ptvFindParamChanged(line, index.column(), combo->currentText());
        else if (auto* picker = qobject_cast<TMyDateTimePicker*>(editor))
            m_dialog->ptvFindParamChanged(line, index.column(), picker->Date().toString(DisplayDateFormat()),
                picker->Checked());
        else if (auto* edit = qobject_cast<QLineEdit*>(editor))
            m_dialog->ptvFindParamChanged(line, index.column(), edit->text());
    }

private:
    // Expects a condition item: the group and column numbers are read from its parent column line.
    FindCriteria::ValueType typeOf(const QTreeWidgetItem* condition) const
    {
        const QTreeWidgetItem* column = condition->parent();
        const auto& group = FindCriteria::GroupAt(column->data(0, TfmDlgFind::GroupRole).toInt());
        return group.Columns[column->data(0, TfmDlgFind::ColumnRole).toInt()].Type;
    }

    TfmDlgFind* m_dialog;
    FindTree* m_tree;
};

QString recordsCaption(const QString& word)
{
    return word + lv(RecordsRest);
}

} // namespace FindDialogTexts

TfmDlgFind::TfmDlgFind(TPatientSearchHost* owner, TOEDataSet& patientList, const QString& sortField)
    : QDialog(owner->DialogOwner())
    , m_owner(owner)
    , m_patientList(patientList)
    , m_sortField(sortField)
{
    namespace T = FindDialogTexts;
    setObjectName(QStringLiteral("fmDlgFind"));
    setWindowTitle(lv(T::Caption));
    setModal(true);
    // The handler returned here is kept so that the destructor can put it back. Until then, every
    // application error goes to SearchExceptionFilter.
    m_previousHandler
        = SetApplicationErrorHandler([this](const std::exception_ptr& error) { SearchExceptionFilter(error); });

    auto* layout = new QVBoxLayout(this);
    auto* tree = new T::FindTree(this);
    ptvFind = tree;
    ptvFind->setObjectName(QStringLiteral("ptvFind"));
    ptvFind->setColumnCount(tcCount);
    QStringList titles;
    for (const char* title : T::TreeTitles)
        titles.append(lv(title));
    ptvFind->setHeaderLabels(titles);
    ptvFind->setItemDelegate(new T::FindItemDelegate(this, tree));
    // SelectedClicked lets a second click on the current cell open its editor; the delegate
    // decides for each cell whether there is one.
    ptvFind->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // Key presses on the tree reach eventFilter first, which handles Enter and Delete.
    ptvFind->installEventFilter(this);
    // The view's own toggle would fold a column line up again just as its
    // new condition shows: groups are opened here, and a new condition's
    // value is ready to type.
    ptvFind->setExpandsOnDoubleClick(false);
    // On a column line, ptvFindDblClick makes the new condition the current item, so editItem
    // opens that condition's value.
    connect(ptvFind, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* line) {
        const int kind = line ? line->data(tcCaption, KindRole).toInt() : -1;
        if (kind == lkGroup) {
            line->setExpanded(!line->isExpanded());
        } else if (kind == lkColumn) {
            ptvFindDblClick(line);
            ptvFind->editItem(ptvFind->currentItem(), tcValue);
        }
    });
    layout->addWidget(ptvFind, 1);
    // BuildTree sizes the connector and operator columns from the header texts, so the labels must
    // be set before it runs.
    BuildTree();

    auto* bottom = new QHBoxLayout;
    cbMatchCase = new QCheckBox(lv(T::MatchCase), this);
    cbMatchCase->setObjectName(QStringLiteral("cbMatchCase"));
    btFind = new QPushButton(lv(T::Find), this);
    btFind->setObjectName(QStringLiteral("btFind"));
    btFind->setAutoDefault(false);
    btCancel = new QPushButton(lv(T::Close), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    btCancel->setAutoDefault(false);
    bottom->addWidget(cbMatchCase);
    bottom->addStretch();
    bottom->addWidget(btFind);
    bottom->addWidget(btCancel);
    layout->addLayout(bottom);
    connect(btFind, &QPushButton::clicked, this, &TfmDlgFind::btFindClick);
    // Close only rejects the dialog; the patient list is left as it was.
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    resize(660, 560);
}

TfmDlgFind::~TfmDlgFind()
{
    // The main window's handler is in force again.
    SetApplicationErrorHandler(m_previousHandler);
}

// Items are added in group and column order because GroupNode, ColumnNode and RecordsNode find
// them by position: column line c is child c, and the records line comes last.
void TfmDlgFind::BuildTree()
{
    namespace T = FindDialogTexts;
    for (int g = 0; g < FindCriteria::GroupCount(); ++g) {
        const FindCriteria::Group& group = FindCriteria::GroupAt(g);
        auto* node = new QTreeWidgetItem(ptvFind, {lv(group.Caption)});
        QFont bold = node->font(tcCaption);
        bold.setBold(true);
        node->setFont(tcCaption, bold);
        node->setData(tcCaption, KindRole, lkGroup);
        node->setData(tcCaption, GroupRole, g);
        for (int c = 0; c < group.ColumnCount; ++c) {
            auto* line = new QTreeWidgetItem(node, {lv(group.Columns[c].Caption)});
            line->setData(tcCaption, KindRole, lkColumn);
            line->setData(tcCaption, GroupRole, g);
            line->setData(tcCaption, ColumnRole, c);
        }
        if (group.HasRecordsLine) {
            const QString have = lv(T::Have);
            auto* records = new QTreeWidgetItem(node, {T::recordsCaption(have), QString(), have});
            records->setData(tcCaption, KindRole, lkRecords);
            records->setData(tcCaption, GroupRole, g);
            // Marked editable so that the delegate is asked; the delegate offers only the Ir/Nav
            // combo, on the operator cell.
            records->setFlags(records->flags() | Qt::ItemIsEditable);
        }
    }
    // The caption column is sized to its contents with every group opened, so the column captions
    // count too. It is then handed to the user to drag, and the tree is folded again.
    ptvFind->header()->setSectionResizeMode(tcCaption, QHeaderView::ResizeToContents);
    ptvFind->expandAll();
    ptvFind->header()->resizeSections(QHeaderView::ResizeToContents);
    ptvFind->header()->setSectionResizeMode(tcCaption, QHeaderView::Interactive);
    ptvFind->collapseAll();
    // Room for the longest word each column can hold, before any condition
    // is there to size it.
    const auto widest = [this](const QStringList& words) {
        int width = 0;
        for (const QString& word : words)
            width = qMax(width, ptvFind->fontMetrics().horizontalAdvance(word));
        return width + 2 * ptvFind->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 24;
    };
    const QString linkTitle = ptvFind->headerItem()->text(tcConnector);
    const QString conditionTitle = ptvFind->headerItem()->text(tcOperator);
    // The connector column fits un, vai and its header title.
    ptvFind->setColumnWidth(tcConnector,
        widest({linkTitle, FindQuery::ConnectorText(FindQuery::Connector::And),
            FindQuery::ConnectorText(FindQuery::Connector::Or)}));
    // The text and integer word lists together cover every operator word.
    ptvFind->setColumnWidth(tcOperator,
        widest(FindQuery::OperatorTexts(FindCriteria::ValueType::Text)
            + FindQuery::OperatorTexts(FindCriteria::ValueType::Integer) + QStringList{conditionTitle}));
}

void TfmDlgFind::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once shown the window's frame is known.
    PlaceBesideOwner();
}

void TfmDlgFind::PlaceBesideOwner()
{
    PlaceAtOwnersTopRight(this, m_owner->DialogOwner());
}

// Top-level item n is group n, because BuildTree adds the groups in index order.
QTreeWidgetItem* TfmDlgFind::GroupNode(int n) const
{
    return ptvFind->topLevelItem(n);
}

// Column line number column is that child of the group node, because the column lines are added
// before the records line.
QTreeWidgetItem* TfmDlgFind::ColumnNode(int group, int column) const
{
    QTreeWidgetItem* node = GroupNode(group);
    return node ? node->child(column) : nullptr;
}

// For a group with a records line, that line is the last child; any other group gives nullptr.
QTreeWidgetItem* TfmDlgFind::RecordsNode(int group) const
{
    QTreeWidgetItem* node = GroupNode(group);
    if (!node || !FindCriteria::GroupAt(group).HasRecordsLine)
        return nullptr;
    return node->child(node->childCount() - 1);
}

// A column line's only children are its conditions, so this is their count; a null item gives 0.
int TfmDlgFind::CountParamLinks(QTreeWidgetItem* line) const
{
    return line ? line->childCount() : 0;
}

// Accepts either a column line or a condition under one; the group and column numbers are stored
// on the column line.
FindCriteria::ValueType TfmDlgFind::TypeOf(const QTreeWidgetItem* condition) const
{
    const QTreeWidgetItem* column
        = condition->data(tcCaption, KindRole).toInt() == lkCondition ? condition->parent() : condition;
    const FindCriteria::Group& group = FindCriteria::GroupAt(column->data(tcCaption, GroupRole).toInt());
    return group.Columns[column->data(tcCaption, ColumnRole).toInt()].Type;
}

// Example: a Dzimšanas datums line with no conditions gets a child with no connector, ir vienāds
// ar and ?; a second child gets un. The new condition's value cell becomes current.
void TfmDlgFind::ptvFindDblClick(QTreeWidgetItem* line)
{
    if (!line || line->data(tcCaption, KindRole).toInt() != lkColumn)
        return;
    const FindCriteria::ValueType type = TypeOf(line);
    const QString join = CountParamLinks(line) > 0 ? FindQuery::ConnectorText(FindQuery::Connector::And) : QString();
    auto* condition = new QTreeWidgetItem(line,
        {QString(), join, FindQuery::OperatorText(FindQuery::DefaultOperator(type)), FindQuery::NotSet});
    condition->setData(tcCaption, KindRole, lkCondition);
    condition->setFlags(condition->flags() | Qt::ItemIsEditable);
    line->setExpanded(true);
    ptvFind->setCurrentItem(condition, tcValue);
}

bool TfmDlgFind::ptvFindKeyPress(int key)
{
    QTreeWidgetItem* line = ptvFind->currentItem();
    if (!line)
        return false;
    const int kind = line->data(tcCaption, KindRole).toInt();
    // Enter is consumed on every kind of line, even where it does nothing, so it never reaches the
    // view's own handling.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (kind == lkGroup)
            line->setExpanded(!line->isExpanded());
        else if (kind == lkColumn)
            ptvFindDblClick(line);
        return true;
    }
    if (key == Qt::Key_Delete && kind == lkCondition) {
        // A condition taken away: the one that becomes first has no connector.
        QTreeWidgetItem* column = line->parent();
        // Deleting the item also removes it from its parent's children.
        delete line;
        if (column->childCount() > 0)
            column->child(0)->setText(tcConnector, QString());
        return true;
    }
    return false;
}

// An empty list means the cell offers no choices; the delegate then gives it a value editor or
// none.
QStringList TfmDlgFind::ptvFindParamList(QTreeWidgetItem* line, int column) const
{
    namespace T = FindDialogTexts;
    if (!line)
        return {};
    const int kind = line->data(tcCaption, KindRole).toInt();
    if (kind == lkRecords && column == tcOperator)
        return {lv(T::Have), lv(T::HaveNot)};
    if (kind != lkCondition)
        return {};
    // Only conditions after the first get a connector choice, because the first has nothing before
    // it to join.
    if (column == tcConnector && line->parent()->indexOfChild(line) > 0)
        return {FindQuery::ConnectorText(FindQuery::Connector::And),
            FindQuery::ConnectorText(FindQuery::Connector::Or)};
    if (column == tcOperator)
        return FindQuery::OperatorTexts(TypeOf(line));
    return {};
}

// A chosen word is stored only if it is one of the cell's choices, so OperatorOf, ConnectorOf and
// the Nav check can read the cell text back.
void TfmDlgFind::ptvFindParamChanged(QTreeWidgetItem* line, int column, const QString& text, bool dateChecked)
{
    if (!line)
        return;
    const int kind = line->data(tcCaption, KindRole).toInt();
    // Example: choosing Nav sets the operator cell to Nav and the caption to Nav ieraksti.
    if (kind == lkRecords) {
        if (ptvFindParamList(line, column).contains(text)) {
            line->setText(tcOperator, text);
            line->setText(tcCaption, FindDialogTexts::recordsCaption(text));
        }
        return;
    }
    if (kind != lkCondition)
        return;
    if (column == tcValue) {
        // A refused value leaves the cell as it was; any other value is stored in its normalised
        // form, such as ? for an unticked date.
        const std::optional<QString> value = FindQuery::EditedValue(TypeOf(line), text, dateChecked);
        if (value)
            line->setText(tcValue, *value);
        else
            RefuseValue(text.trimmed());
    } else if (ptvFindParamList(line, column).contains(text))
        line->setText(column, text);
}

void TfmDlgFind::RefuseValue(const QString& text)
{
    // The condition keeps the value it had. The message waits until the
    // value's editor has closed: a box taking the focus from an editor
    // still open would hand the same value over once more.
    const QString message = lv(FindDialogTexts::NotANumber).arg(text);
    QMetaObject::invokeMethod(
        this, [this, message] { AppMessageBox::error(message, this); }, Qt::QueuedConnection);
}

// Every column line is visited, and a line with conditions goes into the search even if all of
// them are ?; columnCondition skips those later.
FindQuery::Search TfmDlgFind::CurrentSearch() const
{
    FindQuery::Search search;
    search.MatchCase = cbMatchCase->isChecked();
    for (int g = 0; g < FindCriteria::GroupCount(); ++g) {
        const FindCriteria::Group& group = FindCriteria::GroupAt(g);
        for (int c = 0; c < group.ColumnCount; ++c) {
            QTreeWidgetItem* line = ColumnNode(g, c);
            FindQuery::ColumnConditions conditions{g, c, {}};
            for (int i = 0; i < line->childCount(); ++i) {
                const QTreeWidgetItem* item = line->child(i);
                FindQuery::Condition condition;
                // The first condition's empty connector falls back to and, and columnCondition
                // never uses the connector of the first condition it writes.
                condition.Join = FindQuery::ConnectorOf(item->text(tcConnector)).value_or(FindQuery::Connector::And);
                condition.Op = FindQuery::OperatorOf(item->text(tcOperator))
                                   .value_or(FindQuery::DefaultOperator(group.Columns[c].Type));
                // The value text is either already normalised by EditedValue or still ?.
                condition.Value = item->text(tcValue);
                conditions.Conditions.append(condition);
            }
            if (!conditions.Conditions.isEmpty())
                search.Columns.append(conditions);
        }
        // Only the Nav word marks a group as without records; Ir adds nothing.
        if (QTreeWidgetItem* records = RecordsNode(g);
            records && records->text(tcOperator) == lv(FindDialogTexts::HaveNot))
            search.WithoutRecords.insert(g);
    }
    return search;
}

// An empty filter is reported before the host is asked about unsaved edits, so asking for nothing
// leaves the list untouched.
void TfmDlgFind::btFindClick()
{
    const FindQuery::Filter filter = FindQuery::Build(CurrentSearch());
    if (filter.IsEmpty()) {
        AppMessageBox::information(lv(FindDialogTexts::NothingAsked), this);
        return;
    }
    // The list is closed for the result: an edit still open is saved or
    // given up first, as the user says.
    if (!m_owner->QuerySaveChanges())
        return;
    ShowResult(filter);
}

void TfmDlgFind::ShowResult(const FindQuery::Filter& filter)
{
    try {
        // The wait cursor's destructor runs on leaving the try block, even when OpenFoundPatients
        // throws.
        FindDialogTexts::FindWaitCursor wait;
        // The list is made read-only and closed before the owner reopens it with the filter and
        // the sort field prefixed with p.
        m_patientList.ReadOnly = true;
        m_patientList.Close();
        m_owner->OpenFoundPatients(QStringLiteral("p.") + m_sortField, filter.Condition, filter.Params);
    } catch (...) {
        // The list stays closed until it is reloaded.
        AppMessageBox::error(lv(FindDialogTexts::SearchFailed), this);
    }
}

// Installed as the application's error handler while the dialog lives. It rethrows the error and
// sorts it by type, trying the catch clauses in order.
void TfmDlgFind::SearchExceptionFilter(const std::exception_ptr& error)
{
    // EFieldValue and EAbort are swallowed without a message. A database error is shown through
    // DatabaseErrorText; any other error is shown by its what() text or by a fixed message.
    try {
        std::rethrow_exception(error);
    } catch (const EFieldValue&) {
        // A text that is no date or number while a value is typed: ignored.
    } catch (const EAbort&) {
    } catch (const EODBC& e) {
        AppMessageBox::error(DatabaseErrorText(e), this);
    } catch (const std::exception& e) {
        AppMessageBox::error(QString::fromUtf8(e.what()), this);
    } catch (...) {
        AppMessageBox::error(lv(FindDialogTexts::UnknownError), this);
    }
}

// Returning true keeps an Enter or Delete that ptvFindKeyPress handled away from the tree; other
// keys pass on as usual.
bool TfmDlgFind::eventFilter(QObject* watched, QEvent* event)
{
    // Keys typed into an open editor go to the editor, not here.
    if (watched == ptvFind && event->type() == QEvent::KeyPress) {
        if (ptvFindKeyPress(static_cast<QKeyEvent*>(event)->key()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
