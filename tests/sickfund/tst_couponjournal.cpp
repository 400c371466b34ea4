/*
 * Qt Test suite for the coupon journal dialog, run against a practice fixture that init rebuilds
 * before every test function and data row. Each test opens the dialog on the shared data module,
 * picks a month and year through search and presses Find. It then reads the report dataset
 * DM1->setSKTalonsReport or the grid's model. The printing tests use printsInto to send the print
 * dialog to a PDF in a temporary folder, then check lines read back from that file. cleanup drops
 * the fixture so no coupons carry over.
 */
#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/DisplayDateFormat.h"
#include "sickfund/CouponCommands.h"
#include "sickfund/dialogSKTalonsReport.h"
#include "support/CouponPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Reads the Talnr of every row by row index, with no Next calls, so the current record stays where
// the dialog left it; showStartsAtTheCouponOfThePage checks that record after calling this. The
// order is the dataset's own order, and the filter rows compare it exactly.
QStringList journalNumbers()
{
    QStringList numbers;
    TOEDataSet* journal = DM1->setSKTalonsReport;
    for (int row = 0; row < journal->RowCount(); ++row)
        numbers.append(journal->ValueAt(row, journal->FieldByName("Talnr")->Index()).toString());
    return numbers;
}

// Horizontal header texts from the grid's model, in column order.
QStringList gridTitles(const TDBGrid* grid)
{
    QStringList titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        titles.append(grid->model()->headerData(c, Qt::Horizontal).toString());
    return titles;
}

} // namespace

// The coupon journal: which coupons a month and a year list, the jump to a
// coupon, the statement it leaves behind and the printed list.
class CouponJournalTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void filter_data();
    void filter();
    void showStartsAtTheCouponOfThePage();
    void defaultButtonFollowsTheResult();
    void doctorNamesAndManipulations();
    void manipulationsCutAtTheirWidth();
    void goesToACouponOfAnotherPatient();
    void printedJournal();
    void nameWithAnEmptyPartKeepsTheOther();
    void datesInTheChosenFormat();

private:
    std::unique_ptr<TfmDlgSKTalonsReport> openJournal();
    void search(TfmDlgSKTalonsReport& dialog, int month, const QString& year);
    // The journal's print dialog answers with a PDF in the folder; its path.
    static QString printsInto(const QTemporaryDir& dir);
    // Recreated in init for each test function and each data row of filter.
    std::unique_ptr<CouponPractice> m_practice;
    // Pacid of the second patient, Anna Liepa; the fixture's own patient is m_practice->Pacid.
    int m_other = 0;
};

void CouponJournalTest::init()
{
    m_practice = std::make_unique<CouponPractice>();
    QVERIFY(m_practice->isValid());
    m_other = m_practice->addPatient("Anna", "Liepa", "010190-12349", "420201");
    const int pacid = m_practice->Pacid;
    // Adds a coupon with a reporting month and a creation date, converting the Latin-1 literals.
    const auto coupon = [&](int patient, const char* talnr, int month, const char* created) {
        return m_practice->addCoupon(patient, QString::fromLatin1(talnr),
            {{"Atsk_men", month}, {"Dat", QString::fromLatin1(created)}});
    };
    coupon(pacid, "AB000003", 3, "2009-03-02 10:00:00");
    coupon(m_other, "AB000001", 3, "2009-03-01 09:00:00");
    coupon(pacid, "AB000002", 3, "2010-03-05 09:00:00");
    // Made in December, its episode ending in January: the year it was made.
    m_practice->addCoupon(m_other, "AB000010",
        {{"Atsk_men", 12}, {"Dat", "2009-12-30 12:00:00"}, {"Dattill", "2010-01-04 00:00:00"}});
    // These May coupons sit at the edges of the year range: the rows for 1990 and 2100 expect all
    // three, while 1991 and 2099 each match only their own coupon.
    coupon(pacid, "AB000020", 5, "1991-05-05 10:00:00");
    coupon(pacid, "AB000021", 5, "2099-05-05 10:00:00");
    coupon(pacid, "AB000022", 5, "1990-05-05 10:00:00");
}

void CouponJournalTest::cleanup()
{
    m_practice.reset();
}

std::unique_ptr<TfmDlgSKTalonsReport> CouponJournalTest::openJournal()
{
    auto dialog = std::make_unique<TfmDlgSKTalonsReport>(*DM1);
    dialog->show();
    return dialog;
}

void CouponJournalTest::search(TfmDlgSKTalonsReport& dialog, int month, const QString& year)
{
    // Index 0 is the empty "any month" entry and indices 1 to 12 are the months, as
    // showStartsAtTheCouponOfThePage checks. An empty year means every year.
    dialog.cbMonth->setCurrentIndex(month);
    dialog.edYear->setText(year);
    QTest::mouseClick(dialog.btFind, Qt::LeftButton);
}

// The expected lists are sorted by month and then by creation date. For example, every month and
// year gives AB000001 (2009-03-01), AB000003 (2009-03-02), AB000002 (2010-03-05), then the May
// coupons from 1990, 1991 and 2099, then December's AB000010.
void CouponJournalTest::filter_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QStringList>("numbers");

    QTest::newRow("March 2009, by date") << 3 << "2009" << QStringList{"AB000001", "AB000003"};
    QTest::newRow("March of every year") << 3 << "" << QStringList{"AB000001", "AB000003", "AB000002"};
    // AB000010 was made on 2009-12-30 and its episode ends on 2010-01-04, so it is listed under
    // 2009 and the next row finds nothing for 2010.
    QTest::newRow("December 2009, ending in 2010") << 12 << "2009" << QStringList{"AB000010"};
    QTest::newRow("December 2010 has none") << 12 << "2010" << QStringList{};
    QTest::newRow("every month and year")
        << 0 << "" << QStringList{"AB000001", "AB000003", "AB000002", "AB000022", "AB000020", "AB000021", "AB000010"};
    QTest::newRow("1990 is every year") << 5 << "1990" << QStringList{"AB000022", "AB000020", "AB000021"};
    QTest::newRow("2100 is every year") << 5 << "2100" << QStringList{"AB000022", "AB000020", "AB000021"};
    QTest::newRow("1991 filters") << 5 << "1991" << QStringList{"AB000020"};
    QTest::newRow("2099 filters") << 5 << "2099" << QStringList{"AB000021"};
    QTest::newRow("every month of 2009") << 0 << "2009" << QStringList{"AB000001", "AB000003", "AB000010"};
}

void CouponJournalTest::filter()
{
    QFETCH(int, month);
    QFETCH(QString, year);
    QFETCH(QStringList, numbers);
    auto dialog = openJournal();
    search(*dialog, month, year);
    QCOMPARE(journalNumbers(), numbers);
    // The grid must show exactly the dataset's rows.
    QCOMPARE(dialog->DBGrid1->model()->rowCount(), numbers.size());
}

void CouponJournalTest::showStartsAtTheCouponOfThePage()
{
    const QDate today = QDate::currentDate();
    const QString now = today.toString("yyyy-MM-dd") + " 08:00:00";
    m_practice->addCoupon(m_practice->Pacid, "CD000001", {{"Atsk_men", today.month()}, {"Dat", now}});
    const int second
        = m_practice->addCoupon(m_practice->Pacid, "CD000002", {{"Atsk_men", today.month()}, {"Dat", now}});
    // Opening the patient and locating the second coupon makes it the coupon of the page. The
    // dialog should take its month and year from the current date, search at once and put the
    // cursor on that coupon, which is row 1.
    m_practice->showPatient(m_practice->Pacid);
    QVERIFY(DM1->setSKTalons->Locate("Sktid", second));
    // The statement is saved before opening so the test can check that closing puts it back.
    const QString base = DM1->setSKTalonsReport->SQL();

    auto dialog = openJournal();
    QCOMPARE(dialog->cbMonth->count(), 13);
    QCOMPARE(dialog->cbMonth->itemText(0), QString());
    QCOMPARE(dialog->cbMonth->itemText(7), QStringLiteral("Jūlijs"));
    QCOMPARE(dialog->cbMonth->currentIndex(), today.month());
    QCOMPARE(dialog->edYear->text(), QString::number(today.year()));
    QCOMPARE(journalNumbers(), (QStringList{"CD000001", "CD000002"}));
    QCOMPARE(DM1->setSKTalonsReport->FieldByName("Sktid")->AsInteger(), second);
    QCOMPARE(dialog->DBGrid1->currentIndex().row(), 1);
    QCOMPARE(gridTitles(dialog->DBGrid1),
        (QStringList{"Mēn.", "Talons", "Pacients", "Personas kods", "Diag.", "Epiz. no", "Apr. epiz.", "Spec.",
            "Ārsta p.k.", "Ārsts", "Manipulācijas"}));
    QCOMPARE(dialog->DBGrid1->horizontalHeader()->palette().color(QPalette::ButtonText), QColor(Qt::blue));

    // Closing leaves the journal closed on its own statement.
    QTest::mouseClick(dialog->btClose, Qt::LeftButton);
    QVERIFY(!DM1->setSKTalonsReport->Active());
    QCOMPARE(DM1->setSKTalonsReport->SQL(), base);
}

// An empty result (December 2010) leaves Find as the default button. A result (March 2009) makes
// GoTo the default, and any edit of the month or year hands the default back to Find.
void CouponJournalTest::defaultButtonFollowsTheResult()
{
    auto dialog = openJournal();
    search(*dialog, 12, "2010");
    QVERIFY(dialog->btFind->isDefault());
    QVERIFY(!dialog->btGoTo->isDefault());
    search(*dialog, 3, "2009");
    QVERIFY(dialog->btGoTo->isDefault());
    // A changed month or year makes Enter search.
    dialog->cbMonth->setCurrentIndex(4);
    QVERIFY(dialog->btFind->isDefault());
    // April 2009 has no coupons in the fixture, so Find stays the default before the year edit.
    QTest::mouseClick(dialog->btFind, Qt::LeftButton);
    dialog->edYear->setFocus();
    QTest::keyClick(dialog->edYear, Qt::Key_Backspace);
    QVERIFY(dialog->btFind->isDefault());
}

// The first coupon's doctor is in the doctor table, so the name reads surname first. The second
// coupon's code has no doctor row, so the name is empty but the code is kept. Both are August 2009
// and sorted by date, so Next goes from EF000001 to EF000002.
void CouponJournalTest::doctorNamesAndManipulations()
{
    m_practice->addDoctor("Ozols", "Pēteris", "200780-15551", "P09", "0101-12345");
    const int named = m_practice->addCoupon(m_practice->Pacid, "EF000001",
        {{"Atsk_men", 8}, {"Dat", "2009-08-01 10:00:00"}, {"Docpcode", "200780-15551"}});
    m_practice->addCoupon(m_practice->Pacid, "EF000002",
        {{"Atsk_men", 8}, {"Dat", "2009-08-02 10:00:00"}, {"Docpcode", "050555-01236"}});
    m_practice->addManipulation(named, "02001", 2);
    m_practice->addManipulation(named, "03001", 1);
    auto dialog = openJournal();
    search(*dialog, 8, "2009");
    TOEDataSet* journal = DM1->setSKTalonsReport;
    QCOMPARE(journal->FieldByName("DoctorName")->AsString(), QStringLiteral("Ozols Pēteris"));
    QCOMPARE(journal->FieldByName("ManipCalc")->AsString(), QString());
    // ManipCalc stays empty until the checkbox is ticked. After that it lists "code (count)" pairs
    // joined by "; " in the order they were added.
    QTest::mouseClick(dialog->cbManipShow, Qt::LeftButton);
    QCOMPARE(journal->FieldByName("ManipCalc")->AsString(), QStringLiteral("02001 (2); 03001 (1)"));
    journal->Next();
    // The doctor of this coupon is not in the list (deleted).
    QCOMPARE(journal->FieldByName("DoctorName")->AsString(), QString());
    QCOMPARE(journal->FieldByName("Docpcode")->AsString(), QStringLiteral("050555-01236"));
}

// Thirty codes make a text of some 350 characters; the journal's column holds
// its first 200, in the field and in the grid.
void CouponJournalTest::manipulationsCutAtTheirWidth()
{
    const int sktid
        = m_practice->addCoupon(m_practice->Pacid, "EF000001", {{"Atsk_men", 8}, {"Dat", "2009-08-01 10:00:00"}});
    QStringList items;
    for (int i = 1; i <= 30; ++i) {
        // Codes are padded to five digits: i = 7 gives "00007" and the item "00007 (7)". Items 1
        // to 9 are 9 characters and items 10 to 30 are 10, plus 29 separators of 2 characters: 81
        // + 210 + 58 = 349.
        const QString code = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
        m_practice->addManipulation(sktid, code, i);
        items.append(QStringLiteral("%1 (%2)").arg(code).arg(i));
    }
    const QString whole = items.join("; ");
    QVERIFY(whole.size() > 300);
    auto dialog = openJournal();
    search(*dialog, 8, "2009");
    QTest::mouseClick(dialog->cbManipShow, Qt::LeftButton);
    TOEDataSet* journal = DM1->setSKTalonsReport;
    QCOMPARE(journal->FieldByName("ManipCalc")->AsString(), whole.left(200));
    const QAbstractItemModel* grid = dialog->DBGrid1->model();
    // The manipulations are the grid's last column.
    const int column = grid->columnCount() - 1;
    QCOMPARE(grid->headerData(column, Qt::Horizontal).toString(), QStringLiteral("Manipulācijas"));
    QCOMPARE(grid->index(0, column).data().toString(), whole.left(200));
}

void CouponJournalTest::goesToACouponOfAnotherPatient()
{
    TOEDataSet* patients = DM1->setPatient;
    // The fixture starts on its own patient, so reaching m_other can only come from the jump.
    QCOMPARE(patients->FieldByName("Pacid")->AsInteger(), m_practice->Pacid);
    auto dialog = openJournal();
    search(*dialog, 12, "2009");
    // Column 1 is "Talons". The single click selects the cell before the double click opens it.
    // December 2009 has only AB000010, which belongs to m_other.
    const QRect cell = dialog->DBGrid1->visualRect(dialog->DBGrid1->model()->index(0, 1));
    QTest::mouseClick(dialog->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(dialog->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(patients->FieldByName("Pacid")->AsInteger(), m_other);
    QCOMPARE(DM1->setSKTalons->FieldByName("Talnr")->AsString(), QStringLiteral("AB000010"));
    QVERIFY(!DM1->setSKTalonsReport->Active());
}

// Replaces the print dialog with a step that sends the output as a PDF to a file in dir, and
// returns true so printing goes ahead. dir must outlive the print.
QString CouponJournalTest::printsInto(const QTemporaryDir& dir)
{
    const QString pdf = dir.filePath("zurnals.pdf");
    ReportOutput::setPrintDialogStep([pdf](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    return pdf;
}

void CouponJournalTest::printedJournal()
{
    QTemporaryDir dir;
    const QString pdf = printsInto(dir);
    // count runs a single-value query, used here to fetch AB000003's Sktid. The manipulation lets
    // the last check show that the printed journal leaves manipulations out even when they are
    // shown.
    m_practice->addManipulation(m_practice->count("SELECT Sktid FROM sktalons WHERE Talnr = 'AB000003'"), "02001", 4);
    auto dialog = openJournal();
    QTest::mouseClick(dialog->cbManipShow, Qt::LeftButton);
    search(*dialog, 3, "2009");
    // Moves to AB000003, the later March 2009 coupon, so the test can see that printing does not
    // move the cursor.
    DM1->setSKTalonsReport->Last();
    QTest::mouseClick(dialog->btPrint, Qt::LeftButton);
    QCOMPARE(m_practice->errors(), QStringList());
    // The current coupon stays the same.
    QCOMPARE(DM1->setSKTalonsReport->FieldByName("Talnr")->AsString(), QStringLiteral("AB000003"));

    const QStringList lines = TestSupport::pdfLines(pdf);
    QVERIFY2(lines.contains("Ambulatoro pacientu talonu žurnāls"), qPrintable(lines.join('\n')));
    // The printed header has no Manipulācijas column and puts Mēn. last, unlike the grid.
    QVERIFY(lines.contains("Talons Pacients Personas kods Diag. Epiz. no Apr. epiz. Spec. Ārsta p.k. Ārsts Mēn."));
    QVERIFY2(lines.contains("AB000001 Liepa Anna 010190-12349 02.03.2009 1 3"), qPrintable(lines.join("\n")));
    QVERIFY(lines.contains("AB000003 Bērziņš Jānis 310199-12344 02.03.2009 1 3"));
    QVERIFY(!lines.join('\n').contains("02001"));
    const QList<TestSupport::PdfWord> words = TestSupport::pdfWords(pdf);
    QVERIFY2(!words.isEmpty(), "pdftotext read no words from the journal");
    // The first word read from the PDF must be on page 0.
    QCOMPARE(words.first().page, 0);
}

// A patient or doctor whose first name was left empty keeps the surname, in
// the grid and on the printed journal.
void CouponJournalTest::nameWithAnEmptyPartKeepsTheOther()
{
    QTemporaryDir dir;
    const QString pdf = printsInto(dir);
    const int pacid = m_practice->addPatient("Pēteris", "Kalniņš", "020202-20202", "420201");
    m_practice->addDoctor("Ozols", "Pēteris", "200780-15551", "P09", "0101-12345");
    // First names are cleared with direct SQL after the rows are added. The comparisons trim the
    // names, so spaces around them do not matter.
    m_practice->exec("UPDATE patient SET First = NULL WHERE Pacid = ?", {pacid});
    m_practice->exec("UPDATE doctor SET First = NULL WHERE Pcode = '200780-15551'");
    m_practice->addCoupon(pacid, "GH000001",
        {{"Atsk_men", 7}, {"Dat", "2009-07-01 10:00:00"}, {"Docpcode", "200780-15551"}});
    auto dialog = openJournal();
    search(*dialog, 7, "2009");
    TOEDataSet* journal = DM1->setSKTalonsReport;
    QCOMPARE(journal->FieldByName("PatientName")->AsString().trimmed(), QStringLiteral("Kalniņš"));
    QCOMPARE(journal->FieldByName("DoctorName")->AsString().trimmed(), QStringLiteral("Ozols"));
    QTest::mouseClick(dialog->btPrint, Qt::LeftButton);
    QCOMPARE(m_practice->errors(), QStringList());
    const QStringList lines = TestSupport::pdfLines(pdf);
    // Exactly one printed line may carry the coupon, starting with the number, the surname and the
    // personal code.
    const QStringList rows = lines.filter(QStringLiteral("GH000001"));
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows[0].startsWith("GH000001 Kalniņš 020202-20202"), qPrintable(rows[0]));
    QVERIFY2(rows[0].contains("200780-15551 Ozols"), qPrintable(rows[0]));
}

void CouponJournalTest::datesInTheChosenFormat()
{
    QTemporaryDir dir;
    const QString pdf = printsInto(dir);
    // The guard puts the default format back when the function returns, including when a failed
    // QCOMPARE returns early, so the tests that follow still see dd.MM.yyyy.
    SetDisplayDateFormat("yyyy-MM-dd");
    const auto restore = qScopeGuard([] { SetDisplayDateFormat("dd.MM.yyyy"); });
    auto dialog = openJournal();
    search(*dialog, 3, "2009");
    // The grid's sixth column (index 5) has its own delegate that formats dates. The printed
    // journal must use the same chosen format.
    constexpr int EpisodeStart = 5; // "Epiz. no"
    const QModelIndex cell = dialog->DBGrid1->model()->index(0, EpisodeStart);
    auto* dates = qobject_cast<QStyledItemDelegate*>(dialog->DBGrid1->itemDelegateForColumn(EpisodeStart));
    QVERIFY(dates);
    QCOMPARE(dates->displayText(cell.data(), QLocale()), QStringLiteral("2009-03-02"));
    QTest::mouseClick(dialog->btPrint, Qt::LeftButton);
    const QStringList lines = TestSupport::pdfLines(pdf);
    QVERIFY2(lines.contains("AB000001 Liepa Anna 010190-12349 2009-03-02 1 3"), qPrintable(lines.join("\n")));
}

ORDIVALE_TEST(CouponJournalTest)
#include "tst_couponjournal.moc"
