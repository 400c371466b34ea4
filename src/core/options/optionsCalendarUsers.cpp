/*
 * Keeps the user's list of colleague calendars. Rows are read from numbered store sections, shown
 * and edited in the asgCU grid through per-column delegates, checked and tidied by
 * NormaliseCalendarUsers, and written back only when they changed. The grid always holds at least
 * one row. A lone row with an empty hidden colour cell is a placeholder meaning "no colleagues",
 * and HasCalendarUsers, CalendarUsers, AddCalendarUser and DeleteCalendarUser all rely on it.
 * Colours are kept as decimal text of a number with red in the low byte. After loading or saving,
 * the list also becomes part of the current settings and calendarUsersChanged is emitted.
 */
#include "core/options/optionsCalendarUsers.h"

#include "core/common/Funkc_file.h"
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/options/LoginSettings.h"
#include "core/options/options.h"
#include "core/options/optionsSettings.h"
#include "core/users/Password.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/ColumnWidths.h"

#include <QColor>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>

namespace {

const QStringList GridCaptions
    = {QString(), QStringLiteral("Lietotājs"), QStringLiteral("Parole"), QStringLiteral("Nosaukums"),
        QStringLiteral("Krāsa"), QStringLiteral("Datubāzes direktorija"), QStringLiteral("min")};
// Base widths in pixels, one per caption; SetupCalendarUserGrid widens a column when its caption
// needs more room.
const QList<int> GridWidths = {16, 56, 45, 73, 31, 140, 29};

const QString MsgEmptyUser = QStringLiteral("Tukšs lietotāja vārds.");
const QString MsgNoPassword = QStringLiteral("Nav paroles lietotājam \"%1\".");
const QString MsgSameName = QStringLiteral("Divi vienādi Vārdi \"%1\".");
const QString MsgSameColor = QStringLiteral("Lietotājiem \"%1\" un \"%2\" vienādas krāsas.");
const QString MsgBadFolder = QStringLiteral("Nepareiza datubāzes direktorija lietotājam \"%1\".");
const QString MsgBlue = QStringLiteral("Zilo krāsu izmanto pamatlietotājs.");
const QString MsgBlack = QStringLiteral("Melno krāsu izmanto sistēma.");
const QString MsgEmptyAdd = QStringLiteral("Nevar pievienot tukšu lietotāja vārdu.");
const QString AddTitle = QStringLiteral("Tīkla kalendāra pievienošana");
const QString AddPrompt = QStringLiteral("Ievadiet lietotāja vārdu");
const QString AskDelete = QStringLiteral("Vai vēlaties dzēst pieeju pie lietotāja \"%1\" kalendāra?");
const QString TitleFolder = QStringLiteral("Izvēlieties datubāzes direktoriju.");

// In this colour numbering red is the low byte, so 0xFF0000 is pure blue.
constexpr quint32 BlueNumber = 0xFF0000;
constexpr quint32 BlackNumber = 0;
// Item role that holds the typed password in plain text, while the display role only shows the
// placeholder.
constexpr int PlainPasswordRole = Qt::UserRole + 1;

// Text cells: an edited cell may not be left empty.
class NonEmptyDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Returning without writing keeps the cell's previous text, so clearing a user or name and
    // leaving the cell undoes that edit. An editor that is not a line edit is written as usual.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (edit && edit->text().isEmpty())
            return;
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

// The password cell: the editor starts empty and shows "*"; what is typed
// becomes the password, an empty edit keeps the old one.
class PasswordDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* edit = new QLineEdit(parent);
        edit->setEchoMode(QLineEdit::Password);
        edit->setMaxLength(MaxPasswordLength);
        return edit;
    }
    // Left empty so the editor always opens blank and the password is never put back into a
    // widget.
    void setEditorData(QWidget*, const QModelIndex&) const override { }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QString text = static_cast<QLineEdit*>(editor)->text();
        // An empty edit writes neither role, so the old password stays.
        if (text.isEmpty())
            return;
        model->setData(index, text, PlainPasswordRole);
        model->setData(index, PasswordPlaceholder, Qt::DisplayRole);
    }
};

// The slot length: 5 to 60 minutes in steps of 5, by the arrows only.
class IntervalDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* spin = new QSpinBox(parent);
        spin->setRange(5, 60);
        spin->setSingleStep(5);
        // The spin box text is read-only, so only the arrows change the value, in steps of 5
        // within 5 to 60.
        spin->findChild<QLineEdit*>()->setReadOnly(true);
        return spin;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // Cell text that is not a number reads as 0, which the spin box raises to its minimum of
        // 5.
        static_cast<QSpinBox*>(editor)->setValue(index.data().toInt());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, QString::number(static_cast<QSpinBox*>(editor)->value()));
    }
};

// The folder cell: an edit with a "..." button that browses for the folder.
class FolderDelegate : public NonEmptyDelegate {
public:
    using NonEmptyDelegate::NonEmptyDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* holder = new QWidget(parent);
        auto* layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* edit = new QLineEdit(holder);
        auto* button = new QToolButton(holder);
        button->setText(QStringLiteral("..."));
        layout->addWidget(edit);
        layout->addWidget(button);
        // Focus given to the holder passes to the line edit, so typing goes straight into the
        // folder text.
        holder->setFocusProxy(edit);
        QObject::connect(button, &QToolButton::clicked, holder, [holder, edit] {
            QString folder = edit->text();
            if (BrowseForFolder(holder, TitleFolder, folder, folder))
                edit->setText(WithFinalSeparator(folder));
        });
        return holder;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        editor->findChild<QLineEdit*>()->setText(index.data().toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The base class cannot see the line edit inside the holder, so the same rule is applied
        // here: empty text leaves the cell unchanged.
        const QString text = editor->findChild<QLineEdit*>()->text();
        if (!text.isEmpty())
            model->setData(index, text);
    }
};

QString cell(const QTableWidget* grid, int row, int column)
{
    // A cell that was never filled has no item and reads as an empty string.
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

// --- rules ----------------------------------------------------------------------

QString CalendarUserSection(const QString& user, int n)
{
    return UserSection(user) + QStringLiteral("\\Calendar\\") + QString::number(n);
}

QList<CalendarUserRow> ReadCalendarUserSections(const QString& user)
{
    QList<CalendarUserRow> rows;
    MyRegistry reg;
    // Reading stops at the first missing number, so any section after a gap is not read.
    for (int n = 1; reg.SectionExists(CalendarUserSection(user, n)); ++n) {
        reg.OpenSection(CalendarUserSection(user, n));
        CalendarUserRow row;
        row.user = reg.ReadString(QStringLiteral("User"), QString());
        // A section without a user is skipped, and the loop still moves on to the next number.
        if (row.user.isEmpty())
            continue;
        row.checked = reg.ReadBool(QStringLiteral("Checked"), false);
        // The colour is stored as an integer and kept in the row as its decimal text.
        row.color = QString::number(reg.ReadInteger(QStringLiteral("Color"), 0));
        row.storedPasswd = reg.ReadString(QStringLiteral("Passwd"), QString());
        // Both forms are kept: the scrambled text as stored, and the plain password for the grid.
        row.password = UnscramblePassword(row.user, row.storedPasswd);
        row.name = reg.ReadString(QStringLiteral("Name"), QString());
        row.path = reg.ReadString(QStringLiteral("Path"), QString());
        row.interval = reg.ReadString(QStringLiteral("Interval"), QString());
        rows.append(row);
    }
    return rows;
}

namespace {
// A section without a user name is not read; the next save drops it.
bool HasUnreadableCalendarUserSection(const QString& user)
{
    MyRegistry reg;
    int stored = 0;
    // Counts sections up to the first gap, the way ReadCalendarUserSections walks them. Any
    // difference from the number of rows read means a section was skipped because it had no user.
    while (reg.SectionExists(CalendarUserSection(user, stored + 1)))
        ++stored;
    return stored != ReadCalendarUserSections(user).size();
}
} // namespace

void WriteCalendarUserSections(const QString& user, const QList<CalendarUserRow>& rows)
{
    MyRegistry reg;
    // Old sections are deleted first so that a shorter list leaves no stale numbers behind. The
    // rows are then written as 1, 2, 3… in list order.
    for (int n = 1; reg.SectionExists(CalendarUserSection(user, n)); ++n)
        reg.DeleteSection(CalendarUserSection(user, n));
    for (int k = 0; k < rows.size(); ++k) {
        const CalendarUserRow& row = rows.at(k);
        reg.OpenSection(CalendarUserSection(user, k + 1));
        reg.WriteBool(QStringLiteral("Checked"), row.checked);
        reg.WriteString(QStringLiteral("User"), row.user);
        reg.WriteString(QStringLiteral("Passwd"), row.storedPasswd);
        reg.WriteString(QStringLiteral("Name"), row.name);
        reg.WriteInteger(QStringLiteral("Color"), row.color.toInt());
        reg.WriteString(QStringLiteral("Path"), row.path);
        reg.WriteString(QStringLiteral("Interval"), row.interval);
    }
}

// True for a path that starts at a root: "/data"; two leading slashes or backslashes followed by
// at least one more character, as in "//srv"; or a drive letter with a colon, as in "C:". False
// for "data" or for the two separators alone.
bool HasDrivePart(const QString& folder)
{
    const QString f = folder.trimmed();
    if (f.startsWith(QLatin1Char('/')))
        return true;
    if (f.startsWith(QStringLiteral("\\\\")) || f.startsWith(QStringLiteral("//")))
        return f.size() > 2;
    return f.size() >= 2 && f.at(0).isLetter() && f.at(1) == QLatin1Char(':');
}

QString WithFinalSeparator(const QString& folder)
{
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    // Keep to the separator the folder is written with.
    const bool backslashes = folder.contains(QLatin1Char('\\')) && !folder.contains(QLatin1Char('/'));
    // For example, "C:\db" gains a backslash, while "/home/db", a mixed "C:\a/b" and a bare "db"
    // each gain a slash.
    return folder + (backslashes ? QLatin1Char('\\') : QLatin1Char('/'));
}

QString UpToLastSeparator(const QString& folder)
{
    // lastIndexOf gives -1 when neither separator occurs, so left(0) returns an empty string.
    // Otherwise the text is kept up to and including the last separator, e.g. "D:\cal\base.fdb"
    // becomes "D:\cal\".
    const qsizetype last = std::max(folder.lastIndexOf(QLatin1Char('\\')), folder.lastIndexOf(QLatin1Char('/')));
    return folder.left(last + 1);
}

// Tidies the rows in place, in order, and returns the first failure message, or an empty string
// when all rows pass. Rows after a failing one are left untouched. For each row, the user is
// trimmed and cut to MaxUserNameLength, and a password is required and scrambled into
// storedPasswd. The name defaults to the user and must differ from every earlier row's. The colour
// must also differ from every earlier row's. The folder must start at a root and is cut back to
// its last separator.
QString NormaliseCalendarUsers(QList<CalendarUserRow>& rows)
{
    for (int r = 0; r < rows.size(); ++r) {
        CalendarUserRow& row = rows[r];
        row.user = row.user.trimmed().left(MaxUserNameLength);
        if (row.user.isEmpty())
            return MsgEmptyUser;
        if (row.password.isEmpty())
            return MsgNoPassword.arg(row.user);
        row.storedPasswd = ScramblePassword(row.user, row.password);
        row.name = row.name.trimmed();
        if (row.name.isEmpty())
            row.name = row.user;
        for (int e = 0; e < r; ++e) {
            // Earlier rows are already normalised, so names are compared after trimming and
            // defaulting.
            if (rows.at(e).name == row.name)
                return MsgSameName.arg(row.name);
        }
        for (int e = 0; e < r; ++e) {
            // Colours are compared as numbers, not as text.
            if (rows.at(e).color.toLongLong() == row.color.toLongLong())
                return MsgSameColor.arg(row.user, rows.at(e).user);
        }
        if (!HasDrivePart(row.path))
            return MsgBadFolder.arg(row.user);
        row.path = UpToLastSeparator(row.path.trimmed());
    }
    return QString();
}

QColor ColorFromNumberText(const QString& text)
{
    bool ok = false;
    // Non-numeric or empty text gives an invalid colour, which the callers here replace with
    // white.
    const quint32 n = text.trimmed().toUInt(&ok);
    if (!ok)
        return QColor();
    // Red is the low byte and blue the third byte, e.g. 255 is red and 16711680 (0xFF0000) is
    // blue.
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

quint32 ColorNumber(const QColor& color)
{
    // The inverse of ColorFromNumberText; alpha is not kept.
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

// --- the grid -----------------------------------------------------------------------

void TfmOptions::SetupCalendarUserGrid()
{
    asgCU->setColumnCount(cuColumnCount);
    asgCU->setHorizontalHeaderLabels(GridCaptions + QStringList{QString(), QString()});
    asgCU->verticalHeader()->hide();
    // A column is never narrower than its caption.
    const QFontMetrics metrics = asgCU->fontMetrics();
    for (int c = 0; c < GridWidths.size(); ++c)
        asgCU->setColumnWidth(c, FittingColumnWidth(metrics, GridWidths.at(c), GridCaptions.value(c), QString()));
    // The hidden columns carry the colour number and the scrambled password, so CalendarUserAt can
    // read them back from the grid.
    asgCU->setColumnHidden(cuColor, true);
    asgCU->setColumnHidden(cuStoredPasswd, true);
    asgCU->setItemDelegateForColumn(cuUser, new NonEmptyDelegate(asgCU));
    asgCU->setItemDelegateForColumn(cuName, new NonEmptyDelegate(asgCU));
    asgCU->setItemDelegateForColumn(cuPassword, new PasswordDelegate(asgCU));
    asgCU->setItemDelegateForColumn(cuPath, new FolderDelegate(asgCU));
    asgCU->setItemDelegateForColumn(cuInterval, new IntervalDelegate(asgCU));
    asgCU->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Starts with the single placeholder row, so the grid is never without a row.
    ClearCalendarUserGrid();
}

void TfmOptions::ClearCalendarUserGrid()
{
    asgCU->clearContents();
    asgCU->setRowCount(1);
    // A default row has an empty colour, which marks it as the placeholder for an empty list.
    PutCalendarUserRow(0, CalendarUserRow());
}

bool TfmOptions::HasCalendarUsers() const
{
    // The placeholder has no colour, so this is false for it. Rows read from the store or added
    // with AddCalendarUser always carry a colour.
    return asgCU->rowCount() > 0 && !cell(asgCU, 0, cuColor).isEmpty();
}

void TfmOptions::PutCalendarUserRow(int row, const CalendarUserRow& data)
{
    // Only rows with a colour can be edited, so every cell of the placeholder row is read-only.
    // Each call replaces all items of the row, which also makes it the way to refresh a row after
    // a change.
    const bool editable = !data.color.isEmpty();
    auto text = [&](int column, const QString& value) {
        auto* item = new QTableWidgetItem(value);
        if (!editable)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        asgCU->setItem(row, column, item);
        return item;
    };
    auto* check = text(cuChecked, QString());
    // The check cell is toggled by its box only; its text is never edited.
    check->setFlags((check->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    check->setCheckState(data.checked ? Qt::Checked : Qt::Unchecked);
    text(cuUser, data.user);
    auto* password = text(cuPassword, data.password.isEmpty() ? QString() : PasswordPlaceholder);
    password->setData(PlainPasswordRole, data.password);
    text(cuName, data.name);
    auto* swatch = text(cuSwatch, QString());
    swatch->setFlags(swatch->flags() & ~Qt::ItemIsEditable);
    const QColor color = ColorFromNumberText(data.color);
    // White stands in for a missing or non-numeric colour.
    swatch->setBackground(color.isValid() ? color : QColor(Qt::white));
    text(cuPath, data.path);
    text(cuInterval, data.interval);
    text(cuColor, data.color);
    text(cuStoredPasswd, data.storedPasswd);
}

CalendarUserRow TfmOptions::CalendarUserAt(int row) const
{
    CalendarUserRow data;
    const QTableWidgetItem* check = asgCU->item(row, cuChecked);
    // Missing items read as unchecked and empty, so the placeholder row reads as a default row.
    data.checked = check && check->checkState() == Qt::Checked;
    data.user = cell(asgCU, row, cuUser);
    if (const QTableWidgetItem* password = asgCU->item(row, cuPassword))
        data.password = password->data(PlainPasswordRole).toString();
    data.name = cell(asgCU, row, cuName);
    data.path = cell(asgCU, row, cuPath);
    data.interval = cell(asgCU, row, cuInterval);
    data.color = cell(asgCU, row, cuColor);
    data.storedPasswd = cell(asgCU, row, cuStoredPasswd);
    return data;
}

QList<CalendarUserRow> TfmOptions::CalendarUsers() const
{
    QList<CalendarUserRow> rows;
    if (!HasCalendarUsers())
        return rows;
    for (int r = 0; r < asgCU->rowCount(); ++r)
        rows.append(CalendarUserAt(r));
    return rows;
}

void TfmOptions::ShowCalendarUsers(const QList<CalendarUserRow>& rows)
{
    ClearCalendarUserGrid();
    // qMax keeps one row for an empty list, namely the placeholder left by ClearCalendarUserGrid.
    asgCU->setRowCount(qMax(1, int(rows.size())));
    for (int r = 0; r < rows.size(); ++r)
        PutCalendarUserRow(r, rows.at(r));
}

namespace {
void makeCurrentCalendarUsers(const QList<CalendarUserRow>& rows)
{
    // Copies the current settings and replaces only the calendar users, leaving every other
    // setting as it was.
    TUserSettings settings = UserSettings();
    settings.SetCalendarUsers(rows);
    SetUserSettings(settings);
}
} // namespace

void TfmOptions::LoadCalendarUsers()
{
    ShowCalendarUsers(ReadCalendarUserSections(CurrentUser));
    // The stored copy is taken back from the grid, not from the store. It therefore has the exact
    // form CalendarUsers returns, and SaveCalendarUsers can compare the two directly.
    StoredUserSettings().calendarUsers = CalendarUsers();
    makeCurrentCalendarUsers(StoredUserSettings().calendarUsers);
    LoadWorkTime();
    LoadSpecialities();

    MyRegistry reg;
    reg.OpenSection(UserSection(CurrentUser) + QStringLiteral("\\Calendar"));
    const int activeTab = reg.ReadInteger(QStringLiteral("ActiveTab"), 0);
    emit calendarUsersChanged(activeTab);
}

bool TfmOptions::SaveCalendarUsers()
{
    const QList<CalendarUserRow> shown = CalendarUsers();
    QList<CalendarUserRow> rows = shown;
    const QString failure = NormaliseCalendarUsers(rows);
    // The tidied rows go back into the grid before any failure is reported, so trims and defaults
    // made so far are shown even when the save is refused.
    for (int r = 0; r < rows.size(); ++r)
        PutCalendarUserRow(r, rows.at(r));
    if (!failure.isEmpty()) {
        AppMessageBox::error(failure, this);
        return false;
    }
    // A list left as it was read keeps what another workstation of the
    // same user has saved since.
    if (shown != StoredUserSettings().calendarUsers || HasUnreadableCalendarUserSection(CurrentUser)) {
        // A section skipped on reading also forces this write, which renumbers the sections and
        // drops it.
        WriteCalendarUserSections(CurrentUser, rows);
        StoredUserSettings().calendarUsers = CalendarUsers();
    }
    makeCurrentCalendarUsers(CalendarUsers());
    // After a save the main window selects its first tab.
    emit calendarUsersChanged(0);
    return true;
}

void TfmOptions::AddCalendarUser(const QString& user)
{
    // With an empty list the placeholder row is filled instead of a row being added, so no
    // placeholder remains in front of the new colleague.
    int row = 0;
    if (HasCalendarUsers()) {
        row = asgCU->rowCount();
        asgCU->insertRow(row);
    }
    CalendarUserRow data;
    data.user = user;
    // 255 is red in this numbering. The name is not trimmed here; NormaliseCalendarUsers does that
    // on save.
    data.color = QStringLiteral("255");
    data.interval = QStringLiteral("30");
    PutCalendarUserRow(row, data);
    asgCU->setCurrentCell(row, cuUser);
    asgCU->setFocus();
}

void TfmOptions::btAddCUClick()
{
    // Asks again after a blank name, until the user gives one or cancels.
    for (;;) {
        bool ok = false;
        const QString user = QInputDialog::getText(this, AddTitle, AddPrompt, QLineEdit::Normal, QString(), &ok);
        if (!ok) {
            asgCU->setFocus();
            return;
        }
        if (!user.trimmed().isEmpty()) {
            AddCalendarUser(user);
            return;
        }
        AppMessageBox::error(MsgEmptyAdd, this);
    }
}

void TfmOptions::DeleteCalendarUser(int row)
{
    if (row < 0 || row >= asgCU->rowCount())
        return;
    // The last row is replaced by the placeholder rather than removed, which keeps at least one
    // row in the grid.
    if (asgCU->rowCount() == 1)
        ClearCalendarUserGrid();
    else
        asgCU->removeRow(row);
}

void TfmOptions::btDeleteCUClick()
{
    if (!HasCalendarUsers())
        return;
    // With no current row (-1), the first row is taken.
    const int row = qMax(0, asgCU->currentRow());
    if (AppMessageBox::askDelete(AskDelete.arg(cell(asgCU, row, cuUser)), this))
        DeleteCalendarUser(row);
    asgCU->setFocus();
}

bool TfmOptions::SetCalendarUserColor(int row, quint32 colorNumber)
{
    // Only blue and black are refused here. A colour already used by another row is caught on
    // saving, by NormaliseCalendarUsers.
    if (colorNumber == BlueNumber) {
        AppMessageBox::error(MsgBlue, this);
        return false;
    }
    if (colorNumber == BlackNumber) {
        AppMessageBox::error(MsgBlack, this);
        return false;
    }
    CalendarUserRow data = CalendarUserAt(row);
    data.color = QString::number(colorNumber);
    // Rewriting the row also repaints the swatch with the new colour.
    PutCalendarUserRow(row, data);
    asgCU->setCurrentCell(row, cuPath);
    return true;
}

void TfmOptions::SetCalendarUserFolder(int row, const QString& folder)
{
    // A row without a folder item is left as it is.
    if (QTableWidgetItem* item = asgCU->item(row, cuPath))
        item->setText(WithFinalSeparator(folder));
}

void TfmOptions::asgCUDblClickCell(int row, int column)
{
    // Only the colour swatch opens the dialog, and not while the grid holds just the placeholder.
    if (column != cuSwatch || !HasCalendarUsers())
        return;
    QColor start = ColorFromNumberText(cell(asgCU, row, cuColor));
    for (;;) {
        // A refused colour reopens the dialog starting at that colour. Cancel returns an invalid
        // colour and ends the loop.
        const QColor chosen = QColorDialog::getColor(start.isValid() ? start : QColor(Qt::white), this);
        if (!chosen.isValid())
            return;
        if (SetCalendarUserColor(row, ColorNumber(chosen)))
            return;
        start = chosen;
    }
}
