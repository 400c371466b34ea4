/*
 * Table-driven Qt tests of the free functions that build main-window texts. They cover the core
 * taken from a driver error message, the reload question, the record-count wording, tab-separated
 * clipboard text and single cells, the number handed to a dialler, and the mailto URL. Each _data
 * slot fills named columns row by row, and its matching slot QFETCHes them and compares one
 * function's result with the expected string, so a new case needs only a new row.
 */
#include "core/controls/GridClipboard.h"
#include "core/errors/DbErrorText.h"
#include "mainwindow/frame/PageRegistry.h"
#include "mainwindow/frame/PatientContact.h"
#include "testsupport/TestRegistry.h"

#include <QTest>

// The texts the main window builds: error question, record counts,
// clipboard, dialled numbers and mail links.
class MainTextsTest : public QObject {
    Q_OBJECT
private slots:
    void driverMessageCore_data();
    void driverMessageCore();
    void reloadQuestion();
    void recordCountText_data();
    void recordCountText();
    void clipboardText();
    void clipboardCell_data();
    void clipboardCell();
    void numberToDial_data();
    void numberToDial();
    void mailtoCarriesTheAddressAlone_data();
    void mailtoCarriesTheAddressAlone();
};

void MainTextsTest::driverMessageCore_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two sources") << "[Microsoft][ODBC Microsoft Access Driver] Disk or network error."
                                 << "Disk or network error.";
    QTest::newRow("one source") << "[SQLite] database is locked "
                                << "database is locked";
    QTest::newRow("no bracket") << "  unable to open database file  "
                                << "unable to open database file";
    // Only two bracketed sources are stripped: the text after the second ']' keeps '[c]'.
    QTest::newRow("three sources keep the third") << "[a][b][c] text"
                                                  << "[c] text";
    // A ']' with no '[' still ends a source, so nothing after it remains and the result is empty;
    // an empty message stays empty.
    QTest::newRow("bracket at the end") << "text]"
                                        << "";
    QTest::newRow("empty") << ""
                           << "";
}

void MainTextsTest::driverMessageCore()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(DriverMessageCore(message), shown);
}

void MainTextsTest::reloadQuestion()
{
    // The question quotes the trimmed message core, with the driver prefixes gone, and adds a
    // second line.
    QCOMPARE(ReloadQuestionText("[Microsoft][ODBC Microsoft Access Driver] Disk error."),
        QString("Datubāzes kļūda: \"Disk error.\"\nVai vēlaties pārlādēt datus?"));
}

void MainTextsTest::recordCountText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // -1 means there is no count to show and gives an empty text rather than a number.
    QTest::newRow("none shown") << -1 << "";
    QTest::newRow("0") << 0 << "0 ieraksti";
    QTest::newRow("1") << 1 << "1 ieraksts";
    QTest::newRow("2") << 2 << "2 ieraksti";
    // 21 ends in 1 yet takes the ending of 2 and 0, so the singular here is tied to the count 1
    // itself, not to its last digit.
    QTest::newRow("21") << 21 << "21 ieraksti";
}

void MainTextsTest::recordCountText()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(RecordCountText(count), text);
}

void MainTextsTest::clipboardText()
{
    // With no rows the text is just the header line, still ended by CR LF.
    QCOMPARE(GridClipboardText({"Nr", "Teksts"}, {}), QString("Nr\tTeksts\r\n"));
    const QString text
        = GridClipboardText({"Nr", "Teksts"}, {{"1", "pirmā rinda\r\notrā rinda"}, {" 2 ", " vienkārši "}});
    // Cells are tab-separated and rows end in CR LF; the multi-line cell is quoted with its CRs
    // dropped, and the padded cell is trimmed.
    QCOMPARE(text, QString("Nr\tTeksts\r\n1\t\"pirmā rinda\notrā rinda\"\r\n2\tvienkārši\r\n"));
}

void MainTextsTest::clipboardCell_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("cell");
    QTest::newRow("trimmed") << "  a b  "
                             << "a b";
    QTest::newRow("line feed quoted") << "a\nb"
                                      << "\"a\nb\"";
    // Every CR goes and the line feeds stay, so the cell is quoted; the space before 'c' is kept
    // because trimming only touches the ends.
    QTest::newRow("CRs dropped") << "a\r\nb\r\n c"
                                 << "\"a\nb\n c\"";
    // Quoting follows line feeds alone: a CR with no LF is kept and the cell stays bare.
    QTest::newRow("lone CR stays unquoted") << "a\rb"
                                            << "a\rb";
    // Inner quotes are not doubled; the value is only wrapped in one more pair.
    QTest::newRow("inner quotes kept") << "\"x\"\ny"
                                       << "\"\"x\"\ny\"";
}

void MainTextsTest::clipboardCell()
{
    QFETCH(QString, value);
    QFETCH(QString, cell);
    QCOMPARE(GridClipboardCell(value), cell);
}

void MainTextsTest::numberToDial_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("dialled");
    // Spaces, hyphens and parentheses are dropped from the number, while a leading plus is kept.
    QTest::newRow("no prefix") << ""
                               << "67 123 456"
                               << "67123456";
    QTest::newRow("blank prefix") << "  "
                                  << "+371 2912-3456"
                                  << "+37129123456";
    // A non-blank prefix goes first, joined to the number by a comma; a prefix of only spaces
    // counts as none.
    QTest::newRow("prefix") << "9"
                            << "(67) 123456"
                            << "9,67123456";
    // Everything from the first ';' on is cut, so the further modem commands after it are not part
    // of the result.
    QTest::newRow("modem command cut off") << ""
                                           << "123;ATH\r\nATZ"
                                           << "123";
    // '*' and '#' are kept along with the digits.
    QTest::newRow("star and hash") << ""
                                   << "*100#"
                                   << "*100#";
}

void MainTextsTest::numberToDial()
{
    QFETCH(QString, prefix);
    QFETCH(QString, number);
    QFETCH(QString, dialled);
    QCOMPARE(NumberToDial(prefix, number), dialled);
}

void MainTextsTest::mailtoCarriesTheAddressAlone_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("url");
    // Surrounding spaces are trimmed before the URL is built.
    QTest::newRow("plain") << " janis@example.lv "
                           << "mailto:janis@example.lv";
    // The '?' and everything after it are percent-encoded into the address, so no query part such
    // as an attach field is formed.
    QTest::newRow("query cannot add an attachment") << "x@example.lv?attach=/etc/passwd&body=hi"
                                                    << "mailto:x@example.lv%3Fattach%3D%2Fetc%2Fpasswd%26body%3Dhi";
    // Non-ASCII letters in the local part are percent-encoded as UTF-8, while the domain stays as
    // given.
    QTest::newRow("latvian letters") << "bērziņš@example.lv"
                                     << "mailto:b%C4%93rzi%C5%86%C5%A1@example.lv";
}

void MainTextsTest::mailtoCarriesTheAddressAlone()
{
    QFETCH(QString, address);
    QFETCH(QString, url);
    const QUrl mail = MailtoUrl(address);
    QCOMPARE(QString::fromLatin1(mail.toEncoded()), url);
    // Besides the encoded text, the URL must hold no query at all, whatever the address contained.
    QCOMPARE(mail.query(), QString());
}

ORDIVALE_TEST(MainTextsTest)
#include "tst_maintexts.moc"
