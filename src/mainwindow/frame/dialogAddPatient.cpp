/*
 * Shows the dialog for a new patient's surname, first name, personal code and sex, and lists the
 * existing patients that match what is typed. Leaving a field, or pressing the search button, runs
 * FindSimilarPatients and fills the grid. SetButtonState then enables the buttons and picks the
 * default one from the fields, the selected row and FindPressed. Add accepts the dialog, whose
 * fields Last, First, PersonalCode and IsMale return. View emits existingPatientChosen with the
 * row's key and then rejects the dialog. A typed first name sets the sex buttons through
 * SexFromFirstName.
 */
#include "mainwindow/frame/dialogAddPatient.h"

#include "mainwindow/frame/PatientListQuery.h"

#include "core/common/Funkc.h"
#include "core/common/globals.h"
#include "platform/db/OneOffSql.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/ColumnWidths.h"

#include <QCompleter>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

const struct {
    const char* caption = "Pacienta pievienošana";
    const char* last = "&Uzvārds";
    const char* first = "&Vārds";
    const char* code = "P&ersonas kods";
    const char* sex = "&Dzimums";
    const char* female = "sieviete";
    const char* male = "vīrietis";
    const char* find = "&Meklēt";
    const char* view = "&Skatīt";
    const char* add = "&Pievienot";
    const char* cancel = "&Atcelt";
    const char* invalidCode = "Nekorekts personas kods.";
} Texts;

struct GridColumn {
    const char* title;
    int width;
};
// The fifth column holds the patient key and is never shown.
const GridColumn GridColumns[] = {{"Uzvārds", 74}, {"Vārds", 74}, {"Personas kods", 74}, {"Adrese", 203}, {"Pacid", 0}};
// The column index of the hidden Pacid, which SelectedKey reads back.
constexpr int KeyColumn = 4;
constexpr int CodeColumn = 2;
// The widest personal code, for the code column's width.
const QString WidestCode = QStringLiteral("000000-00000");

// Eleven required digits around a fixed dash; blanks show as spaces, so an empty field's
// displayText trims to a lone -.
const QString PersonalCodeMask = QStringLiteral("999999-99999; ");
// Read from the program folder by LoadFirstNames for the first name's completer.
const QString FirstNamesFile = QStringLiteral("firstnames.txt");

} // namespace

QList<SimilarPatient> FindSimilarPatients(THdbc* hdbc, const QString& code, const QString& last, const QString& first)
{
    // A code typed only in part reads "12345 -     " in its mask: the
    // digits typed so far are the prefix.
    const QString codeText = code.trimmed().section(u' ', 0, 0);
    const QString lastText = last.trimmed();
    const QString firstText = first.trimmed();

    QStringList conditions;
    TSqlValues values;
    // An empty mask trims to -, which asks for nothing.
    if (!codeText.isEmpty() && codeText != u'-') {
        conditions.append(QStringLiteral("Socsec LIKE :code ESCAPE '\\'"));
        // The pattern matches by prefix; Socsec is compared as stored, while the names go through
        // LCASE against a lower-cased pattern.
        values.Add(QStringLiteral("code"), LikePrefixPattern(codeText));
    }
    if (!lastText.isEmpty()) {
        conditions.append(QStringLiteral("LCASE(Last) LIKE :last ESCAPE '\\'"));
        values.Add(QStringLiteral("last"), LikePrefixPattern(lastText));
    }
    if (!firstText.isEmpty()) {
        conditions.append(QStringLiteral("LCASE(First) LIKE :first ESCAPE '\\'"));
        values.Add(QStringLiteral("first"), LikePrefixPattern(firstText));
    }
    // With no field filled, no query runs and the list is empty.
    if (conditions.isEmpty())
        return {};

    // All filled fields must match together. E.g. last Ber and first an give the rows whose Last
    // begins with ber and whose First begins with an, in any case.
    const QList<QVariantList> rows = Sql::Rows(hdbc,
        QStringLiteral("SELECT Last, First, Socsec, Address, Pacid FROM patient WHERE ")
            + conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY Last COLLATE LV"),
        values);
    QList<SimilarPatient> result;
    for (const QVariantList& row : rows) {
        // Values are read in the SELECT's column order; a Pacid that does not convert becomes 0.
        result.append({row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
            row.value(3).toString(), row.value(4).toInt()});
    }
    return result;
}

GuessedSex SexFromFirstName(const QString& first)
{
    const QString name = first.trimmed();
    if (name.isEmpty())
        return GuessedSex::None;
    // Only the name's last letter counts, lower-cased: Anna and Ilze give Female, Jānis and Oto
    // give Male, and Raimond gives None.
    const QChar last = name.back().toLower();
    if (last == u'a' || last == u'e')
        return GuessedSex::Female;
    if (last == u'o' || last == u's' || last == u'š')
        return GuessedSex::Male;
    return GuessedSex::None;
}

QStringList LoadFirstNames()
{
    // A missing or unreadable file gives an empty list; each name is trimmed, and blank lines are
    // skipped.
    QFile file(QDir(ProgramFolder()).filePath(FirstNamesFile));
    QStringList names;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString name = in.readLine().trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

TfmDlgAddPatient::TfmDlgAddPatient(THdbc& connection, QWidget* owner)
    : QDialog(owner)
    , m_connection(connection)
{
    setObjectName(QStringLiteral("fmDlgAddPatient"));
    setWindowTitle(lv(Texts.caption));
    BuildForm();
    // Set before SetButtonState, which reads it and then clears it.
    FindPressed = false;
    SetButtonState();
}

void TfmDlgAddPatient::BuildForm()
{
    auto* grid = new QGridLayout;
    // The label is the field's buddy, so its & shortcut moves the focus to the field.
    auto addField = [&](int row, const char* caption, QWidget* field) {
        auto* label = new QLabel(lv(caption), this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
    };

    edLast = new QLineEdit(this);
    edLast->setObjectName(QStringLiteral("edLast"));
    addField(0, Texts.last, edLast);

    edFirst = new QLineEdit(this);
    edFirst->setObjectName(QStringLiteral("edFirst"));
    auto* completer = new QCompleter(LoadFirstNames(), edFirst);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    edFirst->setCompleter(completer);
    addField(1, Texts.first, edFirst);

    edPCode = new QLineEdit(this);
    edPCode->setObjectName(QStringLiteral("edPCode"));
    edPCode->setInputMask(PersonalCodeMask);
    addField(2, Texts.code, edPCode);

    rbSiev = new QRadioButton(lv(Texts.female), this);
    rbSiev->setObjectName(QStringLiteral("rbSiev"));
    rbViir = new QRadioButton(lv(Texts.male), this);
    rbViir->setObjectName(QStringLiteral("rbViir"));
    auto* sexRow = new QHBoxLayout;
    sexRow->addWidget(rbSiev);
    sexRow->addWidget(rbViir);
    sexRow->addStretch();
    auto* sexLabel = new QLabel(lv(Texts.sex), this);
    sexLabel->setBuddy(rbSiev);
    grid->addWidget(sexLabel, 3, 0);
    grid->addLayout(sexRow, 3, 1);

    auto makeButton = [this](const char* name, const char* caption) {
        auto* button = new QPushButton(lv(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        // No button becomes the default just by having the focus; only SetDefaultButton decides,
        // and eventFilter handles Enter on a focused button.
        button->setAutoDefault(false);
        return button;
    };
    btFind = makeButton("btFind", Texts.find);
    btView = makeButton("btView", Texts.view);
    btAdd = makeButton("btAdd", Texts.add);
    btCancel = makeButton("btCancel", Texts.cancel);
    auto* buttons = new QVBoxLayout;
    for (auto* button : {btFind, btView, btAdd, btCancel})
        buttons->addWidget(button);
    buttons->addStretch();

    // Rows come only with a search's results.
    asgAdd = new QTableWidget(0, int(std::size(GridColumns)), this);
    asgAdd->setObjectName(QStringLiteral("asgAdd"));
    asgAdd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    asgAdd->setSelectionBehavior(QAbstractItemView::SelectRows);
    asgAdd->setSelectionMode(QAbstractItemView::SingleSelection);
    asgAdd->verticalHeader()->hide();
    QStringList titles;
    for (const auto& column : GridColumns)
        titles.append(lv(column.title));
    asgAdd->setHorizontalHeaderLabels(titles);
    asgAdd->setColumnHidden(KeyColumn, true);
    SizeGridColumns();

    auto* top = new QHBoxLayout;
    top->addLayout(grid, 1);
    top->addLayout(buttons);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(asgAdd, 1);
    resize(560, 340);

    setTabOrder(edLast, edFirst);
    setTabOrder(edFirst, edPCode);
    setTabOrder(edPCode, rbSiev);
    setTabOrder(rbSiev, rbViir);

    // The fields and the grid are watched for focus changes, and the buttons for Enter; a button's
    // focus loss also searches.
    for (QWidget* field : {static_cast<QWidget*>(edLast), static_cast<QWidget*>(edPCode),
             static_cast<QWidget*>(edFirst), static_cast<QWidget*>(asgAdd)})
        field->installEventFilter(this);
    for (QPushButton* button : {btFind, btView, btAdd, btCancel})
        button->installEventFilter(this);

    connect(edLast, &QLineEdit::textChanged, this, [this] { SetButtonState(); });
    connect(edFirst, &QLineEdit::textChanged, this, [this] { edFirstChange(); });
    connect(edPCode, &QLineEdit::textChanged, this, [this] { edPCodeChange(); });
    connect(rbSiev, &QRadioButton::clicked, this, [this] { SetButtonState(); });
    connect(rbViir, &QRadioButton::clicked, this, [this] { SetButtonState(); });
    connect(asgAdd, &QTableWidget::itemSelectionChanged, this, [this] { SetButtonState(); });
    connect(asgAdd, &QTableWidget::cellDoubleClicked, this, [this] { btViewClick(); });
    connect(btFind, &QPushButton::clicked, this, [this] { btFindClick(); });
    connect(btView, &QPushButton::clicked, this, [this] { btViewClick(); });
    // Add closes with Accepted and Cancel with Rejected, as View also does after its signal.
    connect(btAdd, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfmDlgAddPatient::eventFilter(QObject* watched, QEvent* event)
{
    // The button that has the focus is the one Enter presses, whichever is
    // the default; but "&Meklēt" clicked or pressed with Space keeps the
    // focus, and Enter then goes where its search pointed: the default.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* button = qobject_cast<QPushButton*>(watched);
        // Enter on the search button presses the current default instead, e.g. View once the
        // search has found a row. The event is consumed even when that button is disabled or
        // absent.
        if (button && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            QPushButton* pressed = button == btFind ? DefaultButton() : button;
            if (pressed && pressed->isEnabled())
                pressed->click();
            return true;
        }
    }
    // Every watched widget but the grid searches when it loses focus, buttons included.
    // m_suppressExit stops this while the code moves the focus itself, and a hidden dialog never
    // searches. The grid's own focus changes only recompute the buttons, since a focused grid
    // makes View the default.
    if (event->type() == QEvent::FocusOut && watched != asgAdd && !m_suppressExit && isVisible()) {
        // Leaving a field searches; the focus going to another window or a
        // message box is no leaving.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            OnFieldExit();
    } else if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && watched == asgAdd)
        SetButtonState();
    return QDialog::eventFilter(watched, event);
}

QString TfmDlgAddPatient::Last() const
{
    return edLast->text();
}

QString TfmDlgAddPatient::First() const
{
    return edFirst->text();
}

// The mask's text as shown: the dash, plus a space for every digit not yet typed.
QString TfmDlgAddPatient::PersonalCode() const
{
    return edPCode->displayText();
}

bool TfmDlgAddPatient::IsMale() const
{
    return rbViir->isChecked();
}

void TfmDlgAddPatient::OnFieldExit()
{
    // The grid is not repainted while it is emptied and refilled; ResumeDisplay turns painting
    // back on at every exit from this method.
    asgAdd->setUpdatesEnabled(false);
    struct ResumeDisplay {
        QTableWidget* grid;
        ~ResumeDisplay() { grid->setUpdatesEnabled(true); }
    } resume{asgAdd};
    {
        // Emptying the grid deselects its row: that is no change of the
        // user's, and must not clear "&Meklēt"'s mark before it counts.
        const QSignalBlocker quiet(asgAdd);
        asgAdd->setRowCount(0);
    }
    FillGrid(FindSimilarPatients(&m_connection, edPCode->displayText(), edLast->text(), edFirst->text()));
    SetButtonState();
}

void TfmDlgAddPatient::FillGrid(const QList<SimilarPatient>& patients)
{
    // The button state follows once the grid is full: a state taken from
    // the first selected row would clear "&Meklēt"'s mark before it counts.
    const QSignalBlocker quiet(asgAdd);
    asgAdd->setRowCount(0);
    // Emptied first so that no item from the previous search stays in a row.
    asgAdd->setRowCount(int(patients.size()));
    for (int row = 0; row < patients.size(); ++row) {
        const SimilarPatient& p = patients[row];
        const QString cells[] = {p.Last, p.First, p.Socsec, p.Address, QString::number(p.Pacid)};
        for (int c = 0; c < int(std::size(cells)); ++c)
            asgAdd->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    // The first match is selected while the signals are still blocked, so no state change follows
    // until the caller's SetButtonState.
    if (!patients.isEmpty())
        asgAdd->selectRow(0);
}

void TfmDlgAddPatient::SizeGridColumns()
{
    // Every title reads whole, a personal code fits its column, and the
    // address takes what is left.
    const QFontMetrics metrics = asgAdd->fontMetrics();
    for (int c = 0; c < KeyColumn; ++c) {
        asgAdd->setColumnWidth(c,
            FittingColumnWidth(metrics, GridColumns[c].width, lv(GridColumns[c].title),
                c == CodeColumn ? WidestCode : QString()));
    }
    asgAdd->horizontalHeader()->setStretchLastSection(true);
}

int TfmDlgAddPatient::SelectedKey() const
{
    // With no current row the first row is tried. An empty grid has no item there and gives -1, as
    // does a key that is not a number.
    const int row = asgAdd->currentRow() >= 0 ? asgAdd->currentRow() : 0;
    const QTableWidgetItem* item = asgAdd->item(row, KeyColumn);
    bool ok = false;
    const int key = item ? item->text().toInt(&ok) : -1;
    return ok ? key : -1;
}

void TfmDlgAddPatient::SetDefaultButton(QPushButton* button)
{
    // A null button clears the default from all four.
    for (auto* b : {btFind, btView, btAdd, btCancel})
        b->setDefault(b == button);
}

QPushButton* TfmDlgAddPatient::DefaultButton() const
{
    for (auto* b : {btFind, btView, btAdd, btCancel}) {
        if (b->isDefault())
            return b;
    }
    return nullptr;
}

void TfmDlgAddPatient::SetButtonState()
{
    const QString code = edPCode->displayText().trimmed();
    const QString last = edLast->text().trimmed();
    const QString first = edFirst->text().trimmed();

    // A code of just - is an empty mask. Add needs both names and a chosen sex.
    const bool canSearch = code != u'-' || !last.isEmpty() || !first.isEmpty();
    const bool canAdd = !last.isEmpty() && !first.isEmpty() && (rbSiev->isChecked() || rbViir->isChecked());
    const int key = SelectedKey();

    btFind->setEnabled(canSearch);
    btView->setEnabled(key >= 0);
    btAdd->setEnabled(canAdd);

    // The default follows a priority. View comes first, when a row is selected and the grid has
    // the focus or a search was just pressed. Otherwise Add, after a pressed search that left no
    // row selected. Otherwise Find, whenever something could be searched. Otherwise there is none.
    if (key >= 0 && (asgAdd->hasFocus() || FindPressed))
        SetDefaultButton(btView);
    else if (canAdd && FindPressed)
        SetDefaultButton(btAdd);
    else if (canSearch)
        SetDefaultButton(btFind);
    else
        SetDefaultButton(nullptr);
    // FindPressed counts for this one evaluation only.
    FindPressed = false;
}

void TfmDlgAddPatient::btFindClick()
{
    FindPressed = true;
    // Marks the search as pressed, so the state after it may make View or Add the default.
    OnFieldExit();
}

void TfmDlgAddPatient::btViewClick()
{
    const int key = SelectedKey();
    if (key < 0)
        return;
    emit existingPatientChosen(key);
    // Closes as Rejected; the chosen key travels only through existingPatientChosen.
    done(QDialog::Rejected);
}

void TfmDlgAddPatient::edFirstChange()
{
    const GuessedSex sex = SexFromFirstName(edFirst->text());
    // Both off needs the exclusive group let go for a moment.
    rbSiev->setAutoExclusive(false);
    rbViir->setAutoExclusive(false);
    rbSiev->setChecked(sex == GuessedSex::Female);
    rbViir->setChecked(sex == GuessedSex::Male);
    rbSiev->setAutoExclusive(true);
    rbViir->setAutoExclusive(true);
    if (sex == GuessedSex::None)
        rbSiev->setFocusPolicy(Qt::StrongFocus);
    SetButtonState();
}

void TfmDlgAddPatient::edPCodeChange()
{
    const QString code = edPCode->displayText().trimmed();
    // A full code is 12 characters: six digits, a dash and five digits. Any space means a digit is
    // still missing, so only the buttons update.
    if (code.size() != 12 || code.contains(u' ')) {
        SetButtonState();
        return;
    }
    // An invalid full code shows a warning and neither searches nor updates the buttons.
    if (!IsValidPersonalCode(code)) {
        AppMessageBox::warning(lv(Texts.invalidCode), this);
        return;
    }
    // Leaving the code field is what searches; the grid takes the focus.
    OnFieldExit();
    // The flag keeps the code field's own focus loss from searching a second time.
    m_suppressExit = true;
    asgAdd->setFocus();
    m_suppressExit = false;
    // With no match the focus moves on to Add when it is enabled, and to the surname otherwise.
    if (SelectedKey() < 0)
        (btAdd->isEnabled() ? static_cast<QWidget*>(btAdd) : static_cast<QWidget*>(edLast))->setFocus();
    SetButtonState();
}
