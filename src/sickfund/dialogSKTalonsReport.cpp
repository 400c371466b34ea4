/*
 * Shows a modal journal of outpatient coupons filtered by report month and year, prints or
 * previews it, and on acceptance moves the patient and coupon data sets to the chosen row. On
 * first show FormShow saves the journal data set's statement as m_baseSql. Each Search rebuilds
 * the statement from that base with JournalStatement and reopens the data set. done and the
 * destructor put the base statement back. The journal's current record, identified by Sktid, is
 * what searches, printing and GoToCoupon keep or follow.
 */
#include "sickfund/dialogSKTalonsReport.h"

#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "core/print/repfunkc.h"
#include "platform/db/SqlDialect.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/DisplayDateFormat.h"
#include "sickfund/MonthList.h"
#include "sickfund/repSKTalonsReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace JournalTexts {

// Captions pass through lv before display. An & marks the mnemonic letter, and the Month and Year
// labels hand their mnemonics to cbMonth and edYear as buddies.
const char* const Caption = "Ambulatoro pacientu talonu žurnāls";
const char* const Month = "Mē&nesis";
const char* const Year = "&Gads";
const char* const Find = "&Meklēt";
const char* const ManipShow = "Rādīt manipulācijas";
const char* const GoTo = "Doties &uz";
const char* const Print = "&Drukāt";
const char* const Preview = "&Apskatīt";
const char* const Close = "Aizvērt";
// Column field and title of the grid, in order.
const char* const GridColumns[][2] = {
    {"Atsk_men", "Mēn."},
    {"Talnr", "Talons"},
    {"PatientName", "Pacients"},
    {"Socsec", "Personas kods"},
    {"Diagpamat", "Diag."},
    {"Datfrom", "Epiz. no"},
    {"Aprepizode", "Apr. epiz."},
    {"Docspec", "Spec."},
    {"Docpcode", "Ārsta p.k."},
    {"DoctorName", "Ārsts"},
    {"ManipCalc", "Manipulācijas"},
};
// Widths are matched to columns by position, so this list must keep the order and count of
// GridColumns (11 entries each).
const int GridWidths[] = {40, 80, 170, 100, 55, 80, 65, 55, 100, 150, 220};
// Inclusive bounds for a typed year; JournalYear turns anything outside them into 0.
constexpr int FirstYear = 1991;
constexpr int LastYear = 2099;

} // namespace JournalTexts

namespace {

// The episode start as a date in the date format chosen in the options: the
// journal reads it as the stored text.
class JournalDateDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        // A value that parses as a date and time is shown as its date only; anything the parser
        // rejects falls back to the default text.
        const QDateTime stamp = SqlDialect::ParseDateTime(value);
        return stamp.isValid() ? stamp.date().toString(DisplayDateFormat())
                               : QStyledItemDelegate::displayText(value, locale);
    }
};

} // namespace

// Spaces are trimmed before parsing, so " 1991 " gives 1991. "1990", "2100" or a non-number give
// 0, which the filter reads as every year.
int JournalYear(const QString& text)
{
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    return ok && year >= JournalTexts::FirstYear && year <= JournalTexts::LastYear ? year : 0;
}

// Example: month 3 and year 0 give base + " WHERE s.Atsk_men = :month ORDER BY s.Atsk_men, s.Dat,
// s.Talnr". With both set, the two conditions are joined with AND; with neither set, only the
// ORDER BY is added.
QString JournalStatement(const QString& base, const TJournalFilter& filter)
{
    QStringList conditions;
    if (filter.Month > 0)
        conditions.append(QStringLiteral("s.Atsk_men = :month"));
    // The year the coupon was first saved in.
    if (filter.Year > 0)
        conditions.append(QStringLiteral("substr(s.Dat, 1, 4) = :year"));
    // base must end without a WHERE or ORDER BY clause of its own, since both are appended to its
    // end.
    QString sql = base;
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" ORDER BY s.Atsk_men, s.Dat, s.Talnr");
}

TfmDlgSKTalonsReport::TfmDlgSKTalonsReport(TDM1& module, QWidget* owner)
    : QDialog(owner)
    , m_module(module)
{
    using namespace JournalTexts;
    setObjectName(QStringLiteral("fmDlgSKTalonsReport"));
    setWindowTitle(lv(Caption));
    setModal(true);
    setSizeGripEnabled(true);

    cbMonth = new QComboBox(this);
    cbMonth->setObjectName(QStringLiteral("cbMonth"));
    // Filter takes the combo's index as the month number, and FormShow sets the index to
    // today.month(). Index 0 is therefore left for the every-month entry.
    FillMonthList(cbMonth, true);
    edYear = new QLineEdit(this);
    edYear->setObjectName(QStringLiteral("edYear"));
    edYear->setMaxLength(4);
    edYear->setMaximumWidth(70);
    // Buttons get no auto-default, so Enter goes only to the button made default explicitly, which
    // Search and cbMonthChange switch between Find and GoTo.
    const auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(lv(text), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    btFind = button("btFind", Find);
    cbManipShow = new QCheckBox(lv(ManipShow), this);
    cbManipShow->setObjectName(QStringLiteral("cbManipShow"));
    DBGrid1 = new TDBGrid(QStringLiteral("DBGrid1"), this);
    QList<TDBGrid::Column> columns;
    for (const auto& column : GridColumns)
        columns.append({QLatin1String(column[0]), lv(column[1])});
    DBGrid1->SetColumns(columns);
    QMap<int, int> widths;
    for (int i = 0; i < int(std::size(GridWidths)); ++i)
        widths.insert(i, GridWidths[i]);
    DBGrid1->SetStoredWidths(widths);
    // The date delegate is attached by field name rather than by a fixed index, so reordering
    // GridColumns keeps it on the Datfrom column.
    for (int i = 0; i < int(std::size(GridColumns)); ++i)
        if (QLatin1String(GridColumns[i][0]) == QLatin1String("Datfrom"))
            DBGrid1->setItemDelegateForColumn(i, new JournalDateDelegate(DBGrid1));
    QPalette headings = DBGrid1->horizontalHeader()->palette();
    headings.setColor(QPalette::ButtonText, Qt::blue);
    DBGrid1->horizontalHeader()->setPalette(headings);
    btGoTo = button("btGoTo", GoTo);
    btGoTo->setDefault(true);
    btPrint = button("btPrint", Print);
    btPreview = button("btPreview", Preview);
    btClose = button("btClose", Close);

    auto* monthLabel = new QLabel(lv(Month), this);
    monthLabel->setBuddy(cbMonth);
    auto* yearLabel = new QLabel(lv(Year), this);
    yearLabel->setBuddy(edYear);
    auto* filter = new QHBoxLayout;
    filter->addWidget(monthLabel);
    filter->addWidget(cbMonth);
    filter->addSpacing(12);
    filter->addWidget(yearLabel);
    filter->addWidget(edYear);
    filter->addWidget(btFind);
    filter->addSpacing(12);
    filter->addWidget(cbManipShow);
    filter->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btGoTo);
    buttons->addStretch();
    buttons->addWidget(btPrint);
    buttons->addWidget(btPreview);
    buttons->addWidget(btClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    resize(1000, 520);

    // Both the Find button and the manipulations box rerun the search, since Search copies the
    // check box into ShowManipulations before reopening the journal.
    connect(btFind, &QPushButton::clicked, this, [this] { RunGuarded([this] { btFindClick(); }); });
    connect(cbManipShow, &QCheckBox::clicked, this, [this] { RunGuarded([this] { btFindClick(); }); });
    // Editing the month or the year only switches the default button; the grid keeps the old
    // result until Find is pressed.
    connect(cbMonth, &QComboBox::currentIndexChanged, this, &TfmDlgSKTalonsReport::cbMonthChange);
    connect(edYear, &QLineEdit::textEdited, this, &TfmDlgSKTalonsReport::cbMonthChange);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfmDlgSKTalonsReport::DBGrid1DblClick);
    connect(btGoTo, &QPushButton::clicked, this, &QDialog::accept);
    // One handler serves both buttons; btPrintClick compares the sender with btPrint to choose
    // printing over preview.
    for (QPushButton* b : {btPrint, btPreview})
        connect(b, &QPushButton::clicked, this, [this, b] { RunGuarded([&] { btPrintClick(b); }); });
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
}

TfmDlgSKTalonsReport::~TfmDlgSKTalonsReport()
{
    // Closed however the dialog went: the journal's statement is the base again.
    if (!m_baseSql.isEmpty()) {
        m_module.setSKTalonsReport->Close();
        m_module.setSKTalonsReport->SetSQL(m_baseSql);
    }
}

void TfmDlgSKTalonsReport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events from the window system are skipped. Once FormShow has stored a
    // non-empty base statement, later shows do not repeat the setup.
    if (!event->spontaneous() && m_baseSql.isEmpty())
        RunGuarded([this] { FormShow(); });
}

void TfmDlgSKTalonsReport::FormShow()
{
    TOEDataSet* journal = m_module.setSKTalonsReport;
    // The statement is saved before Search replaces it, because every later search builds on this
    // base and done puts it back.
    m_baseSql = journal->SQL();
    m_module.ClearManipulationCache();
    m_module.ShowManipulations = cbManipShow->isChecked();
    DBGrid1->SetDataSource(m_module.dsSKTalonsReport);
    const QDate today = QDate::currentDate();
    {
        // Blocking the combo's signals keeps cbMonthChange from moving the default to Find.
        // setText on edYear does not emit textEdited, so that line needs no blocker.
        const QSignalBlocker block(cbMonth);
        cbMonth->setCurrentIndex(today.month());
    }
    edYear->setText(QString::number(today.year()));
    const TOEDataSet* coupons = m_module.setSKTalons;
    const bool onCoupon = coupons->Active() && !coupons->IsEmpty();
    // The journal opens on the coupon current in the coupon data set when there is one; 0 makes
    // Search start at the first row.
    Search(onCoupon ? coupons->FieldByName(QStringLiteral("Sktid"))->AsInteger() : 0);
}

TJournalFilter TfmDlgSKTalonsReport::Filter() const
{
    // A negative index (no selection) becomes 0, every month.
    return {std::max(0, cbMonth->currentIndex()), JournalYear(edYear->text())};
}

int TfmDlgSKTalonsReport::CurrentSktid() const
{
    const TOEDataSet* journal = m_module.setSKTalonsReport;
    return journal->Active() && !journal->IsEmpty() ? journal->FieldByName(QStringLiteral("Sktid"))->AsInteger() : 0;
}

void TfmDlgSKTalonsReport::Search(int keepSktid)
{
    TOEDataSet* journal = m_module.setSKTalonsReport;
    const TJournalFilter filter = Filter();
    m_module.ShowManipulations = cbManipShow->isChecked();
    // The data set is closed before its statement and parameters change, then reopened with the
    // new ones.
    journal->Close();
    journal->SetSQL(JournalStatement(m_baseSql, filter));
    journal->SetParam(QStringLiteral("month"), filter.Month);
    // The year is passed as text because the condition compares it with the first four characters
    // of s.Dat.
    journal->SetParam(QStringLiteral("year"), QString::number(filter.Year));
    // Repaints stay off while the data set opens and moves to the kept row, and are switched back
    // on in the same call.
    DBGrid1->setUpdatesEnabled(false);
    journal->Open();
    // If Locate fails, for example because the kept coupon falls outside the new month, the cursor
    // goes to the first row.
    if (keepSktid == 0 || !journal->Locate(QStringLiteral("Sktid"), keepSktid))
        journal->First();
    DBGrid1->setUpdatesEnabled(true);
    const bool empty = journal->IsEmpty();
    // When the result is empty, Enter runs another search; otherwise it goes to the coupon.
    btFind->setDefault(empty);
    btGoTo->setDefault(!empty);
}

void TfmDlgSKTalonsReport::btFindClick()
{
    Search(CurrentSktid());
}

void TfmDlgSKTalonsReport::cbMonthChange()
{
    btGoTo->setDefault(false);
    btFind->setDefault(true);
}

void TfmDlgSKTalonsReport::DBGrid1DblClick()
{
    accept();
}

bool TfmDlgSKTalonsReport::btPrintClick(QObject* sender)
{
    TOEDataSet* journal = m_module.setSKTalonsReport;
    if (!journal->Active())
        return false;
    // The current coupon is noted before printing and returned to afterwards, or the first row is
    // used when it is no longer found.
    const int keep = CurrentSktid();
    TqrSKTalonsReport report(journal);
    report.owner = this;
    ApplyPrintFontSize(&report);
    const bool printed = PrintOrPreview(sender == btPrint, &report);
    if (keep == 0 || !journal->Locate(QStringLiteral("Sktid"), keep))
        journal->First();
    return printed;
}

void TfmDlgSKTalonsReport::GoToCoupon()
{
    const TOEDataSet* journal = m_module.setSKTalonsReport;
    if (!journal->Active() || journal->IsEmpty())
        return;
    // The patient is located first. With no patient id, or a patient not found, the coupon data
    // set is left where it was.
    const int pacid = journal->FieldByName(QStringLiteral("Pacid"))->AsInteger();
    const int sktid = journal->FieldByName(QStringLiteral("Sktid"))->AsInteger();
    TOEDataSet* patients = m_module.setPatient;
    if (pacid == 0 || !patients->Locate(QStringLiteral("Pacid"), pacid))
        return;
    // The coupon is looked up only when the coupon data set is open.
    if (m_module.setSKTalons->Active())
        m_module.setSKTalons->Locate(QStringLiteral("Sktid"), sktid);
}

void TfmDlgSKTalonsReport::done(int result)
{
    // GoToCoupon runs before the base statement is restored, because restoring closes the journal
    // and its current row would be lost.
    if (result == QDialog::Accepted)
        RunGuarded([this] { GoToCoupon(); });
    if (!m_baseSql.isEmpty()) {
        m_module.setSKTalonsReport->Close();
        m_module.setSKTalonsReport->SetSQL(m_baseSql);
    }
    QDialog::done(result);
}
