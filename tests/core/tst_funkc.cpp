/*
 * Tests the number, version and hotkey helpers. Number conversions are expected to use a dot as
 * the decimal separator whatever the default locale; init therefore sets a comma locale as the
 * default around every test and cleanup restores the old one. The hotkey tests read a hotkey table
 * built from HotkeyRows. A key with its modifiers becomes a key name such as "Ctrl+Shift+7", the
 * name selects a row, and InsertHotkeyText puts that row's text into an editable control. The last
 * test checks that look-ups answer at once from texts read earlier while another process holds the
 * database lock.
 */
#include "core/common/Funkc.h"
#include "support/CoreDatabase.h"
#include "testsupport/OtherWorkstation.h"
#include "testsupport/TestRegistry.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

class FunkcTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void floatToTextDot_data();
    void floatToTextDot();
    void textToFloatDot_data();
    void textToFloatDot();
    void formatFloatDot_data();
    void formatFloatDot();
    void versionText_data();
    void versionText();
    void programFileVersion();
    void hotkeyText_data();
    void hotkeyText();
    void hotkeyLookup_data();
    void hotkeyLookup();
    void hotkeyInsertsAtTheCaret_data();
    void hotkeyInsertsAtTheCaret();
    void hotkeyLeavesOtherControlsAlone();
    void hotkeyLookupFailureInsertsNothing();
    void hotkeyLookupNeverWaitsForAnotherLock();

private:
    // Shared by all tests from initTestCase to cleanupTestCase. Tests that change the table build
    // their own database instead.
    std::unique_ptr<CoreDatabase> m_db;
    // The default locale saved by init and put back by cleanup, so the comma locale never outlives
    // a test.
    QLocale m_locale;
};

namespace {
// Key names are matched with their case. 'Ctrl+P' is the letter P, while 'Ctrl+p' is the name
// given to Ctrl+F1 and 'Ctrl+a' the name of Ctrl with keypad 1, so these rows stay distinct.
// 'Alt+D' has a row, yet the look-up tests expect Alt alone to give nothing.
const QStringList HotkeyRows = {
    "CREATE TABLE hotkey (\"Key\" TEXT(16), Des TEXT(80))",
    "INSERT INTO hotkey VALUES ('Ctrl+D', 'diagnoze')",
    "INSERT INTO hotkey VALUES ('Ctrl+P', 'letter P')",
    "INSERT INTO hotkey VALUES ('Ctrl+p', 'F1 key')",
    "INSERT INTO hotkey VALUES ('Ctrl+Shift+7', 'septini')",
    "INSERT INTO hotkey VALUES ('Ctrl+a', 'keypad 1')",
    "INSERT INTO hotkey VALUES ('Shift+Alt+K', 'shift alt')",
    "INSERT INTO hotkey VALUES ('Alt+D', 'alt only')",
};
} // namespace

// The look-ups only read, so one database serves them all.
void FunkcTest::initTestCase()
{
    m_db = std::make_unique<CoreDatabase>(HotkeyRows);
    QVERIFY(m_db->isValid());
}

void FunkcTest::cleanupTestCase()
{
    m_db.reset();
}

void FunkcTest::init()
{
    m_locale = QLocale();
    // A locale whose decimal separator is the comma.
    QLocale::setDefault(QLocale(QLocale::Latvian, QLocale::Latvia));
}

void FunkcTest::cleanup()
{
    QLocale::setDefault(m_locale);
}

void FunkcTest::floatToTextDot_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("half") << 1.5 << "1.5";
    QTest::newRow("whole") << 100.0 << "100";
    QTest::newRow("negative") << -0.25 << "-0.25";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("tenth") << 0.1 << "0.1";
    QTest::newRow("small fixed") << 0.00001 << "0.00001";
    // 0.00001 still prints in fixed form, but 0.000001 switches to "1E-6". At the other end a
    // fifteen-digit whole number prints in full while 1e20 prints as "1E20", with no plus sign or
    // zero padding in the exponent.
    QTest::newRow("smaller") << 0.000001 << "1E-6";
    QTest::newRow("fifteen digits") << 123456789012345.0 << "123456789012345";
    QTest::newRow("large") << 1e20 << "1E20";
    // 12.34 has no exact binary value; the expected text shows none of the trailing digits of its
    // approximation.
    QTest::newRow("money") << 12.34 << "12.34";
}

void FunkcTest::floatToTextDot()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FloatToTextDot(value), text);
}

void FunkcTest::textToFloatDot_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("point") << "1.5" << 1.5;
    // A comma is not a decimal separator here, so "1,5" fails and gives the fallback -1.0 the test
    // passes. Grouped thousands, "inf", letters and an empty text fail the same way, while
    // surrounding spaces and an exponent are accepted.
    QTest::newRow("comma is no number") << "1,5" << -1.0;
    QTest::newRow("spaces") << " 2.25 " << 2.25;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("exponent") << "1E3" << 1000.0;
    QTest::newRow("text") << "abc" << -1.0;
    QTest::newRow("empty") << "" << -1.0;
    QTest::newRow("infinity") << "inf" << -1.0;
    QTest::newRow("grouped") << "1,000.5" << -1.0;
}

void FunkcTest::textToFloatDot()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // The second argument is the value returned for any text that is not a number.
    QCOMPARE(TextToFloatDot(text, -1.0), value);
    // The program's locale is left as it was.
    QCOMPARE(QLocale().decimalPoint(), QString(","));
}

void FunkcTest::formatFloatDot_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("two decimals") << "0.00" << 1.5 << "1.50";
    // Rounding is half away from zero in the expected texts: 2.345 gives "2.35", and -2.25 gives
    // "-2.3" in the negative row.
    QTest::newRow("rounds") << "0.00" << 2.345 << "2.35";
    QTest::newRow("optional decimals") << "0.##" << 1.5 << "1.5";
    QTest::newRow("optional none") << "0.##" << 2.0 << "2";
    QTest::newRow("grouping") << "#,##0.00" << 1234567.891 << "1,234,567.89";
    QTest::newRow("leading zeros") << "000" << 7.0 << "007";
    QTest::newRow("no integer digit") << "#.##" << 0.5 << ".5";
    QTest::newRow("negative") << "0.0" << -2.25 << "-2.3";
    // -0.01 rounded to one decimal shows as "0.0" with no minus sign.
    QTest::newRow("negative rounding to zero") << "0.0" << -0.01 << "0.0";
    // The format follows a positive;negative;zero section layout. The negative section brings its
    // own marks in place of the sign, so -2.5 shows as "(2.5)". A third section formats zero, and
    // quoted text is copied as it is.
    QTest::newRow("negative section") << "0.0;(0.0)" << -2.5 << "(2.5)";
    QTest::newRow("zero section") << "0.0;-0.0;'nav'" << 0.0 << "nav";
    QTest::newRow("literal") << "0.00' EUR'" << 3.0 << "3.00 EUR";
    // With "0.00E+00", 12345 gives the mantissa 1.23 and the exponent 4, written with its sign and
    // padded to two digits. The next row's "E-" format prints the negative exponent of 0.00123 as
    // "-3".
    QTest::newRow("scientific") << "0.00E+00" << 12345.0 << "1.23E+04";
    QTest::newRow("scientific small") << "0.0E-0" << 0.00123 << "1.2E-3";
    // An empty format still yields the value's plain text.
    QTest::newRow("empty format") << "" << 1.5 << "1.5";
}

void FunkcTest::formatFloatDot()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FormatFloatDot(format, value), text);
}

void FunkcTest::versionText_data()
{
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("shortText");
    // The rows show the shortening. Four parts lose the last one, three parts also lose the last
    // one, a text without a point is kept, and five parts are cut to the first three.
    QTest::newRow("four parts") << "2.7.2.0"
                                << "2.7.2";
    QTest::newRow("three parts") << "2.7.2"
                                 << "2.7";
    QTest::newRow("no point") << "27"
                              << "27";
    QTest::newRow("long") << "10.20.30.4000.5"
                          << "10.20.30";
}

void FunkcTest::versionText()
{
    QFETCH(QString, full);
    QFETCH(QString, shortText);
    QCOMPARE(ShortVersionText(full), shortText);
}

void FunkcTest::programFileVersion()
{
    // The test executable is expected to report its built-in version. A file without version data,
    // or a missing file, gives an empty text.
    QCOMPARE(FileVersionText(QCoreApplication::applicationFilePath()), QString("2.7.2"));
    QTemporaryDir dir;
    const QString other = dir.filePath("other");
    QFile(other).open(QIODevice::WriteOnly);
    QCOMPARE(FileVersionText(other), QString());
    QCOMPARE(FileVersionText(dir.filePath("missing")), QString());
}

void FunkcTest::hotkeyText_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    // Modifiers travel as plain ints in the data columns; hotkeyText turns them back into
    // Qt::KeyboardModifiers.
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    const int alt = Qt::AltModifier;
    const int keypad = Qt::KeypadModifier;
    QTest::newRow("Ctrl+D") << int(Qt::Key_D) << ctrl << "Ctrl+D";
    QTest::newRow("Ctrl+Shift+7") << int(Qt::Key_7) << (ctrl | shift) << "Ctrl+Shift+7";
    // With Shift held, Qt reports the 7 key as Key_Ampersand on a layout such as US; both forms
    // must give the same name.
    QTest::newRow("Ctrl+Shift+7 as symbol") << int(Qt::Key_Ampersand) << (ctrl | shift) << "Ctrl+Shift+7";
    QTest::newRow("Shift+Alt+K") << int(Qt::Key_K) << (shift | alt) << "Shift+Alt+K";
    QTest::newRow("all three") << int(Qt::Key_Z) << (ctrl | shift | alt) << "Ctrl+Shift+Alt+Z";
    // Function and keypad keys get lowercase names. F1 to F11 map to p through z, keypad 1 to 9
    // map to a through i, keypad / maps to o and keypad decimal to n. F12, keypad 0 and an arrow
    // key give no name at all.
    QTest::newRow("F1") << int(Qt::Key_F1) << ctrl << "Ctrl+p";
    QTest::newRow("F11") << int(Qt::Key_F11) << ctrl << "Ctrl+z";
    QTest::newRow("F12 outside") << int(Qt::Key_F12) << ctrl << "";
    QTest::newRow("keypad 1") << int(Qt::Key_1) << (ctrl | keypad) << "Ctrl+a";
    QTest::newRow("keypad 9") << int(Qt::Key_9) << (ctrl | keypad) << "Ctrl+i";
    QTest::newRow("keypad 0 outside") << int(Qt::Key_0) << (ctrl | keypad) << "";
    QTest::newRow("keypad /") << int(Qt::Key_Slash) << (ctrl | keypad) << "Ctrl+o";
    QTest::newRow("keypad decimal") << int(Qt::Key_Period) << (ctrl | keypad) << "Ctrl+n";
    // Without modifiers the name is the key alone.
    QTest::newRow("plain D") << int(Qt::Key_D) << 0 << "D";
    QTest::newRow("arrow") << int(Qt::Key_Left) << ctrl << "";
}

void FunkcTest::hotkeyText()
{
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    // The name must be the same whether it is built from HotkeyVirtualKey's virtual key or from a
    // whole QKeyEvent.
    QCOMPARE(HotkeyText(HotkeyVirtualKey(qtKey, mods), mods), text);
    const QKeyEvent event(QEvent::KeyPress, qtKey, mods);
    QCOMPARE(HotkeyText(event), text);
}

void FunkcTest::hotkeyLookup_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("inserted");
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+D") << int(Qt::Key_D) << ctrl << "diagnoze";
    // Ctrl+P and Ctrl+F1 share a letter but not its case, so each finds its own row.
    QTest::newRow("letter P and F1 stay apart") << int(Qt::Key_P) << ctrl << "letter P";
    QTest::newRow("F1") << int(Qt::Key_F1) << ctrl << "F1 key";
    QTest::newRow("keypad 1") << int(Qt::Key_1) << (ctrl | int(Qt::KeypadModifier)) << "keypad 1";
    QTest::newRow("Ctrl+Shift+7") << int(Qt::Key_Ampersand) << (ctrl | int(Qt::ShiftModifier)) << "septini";
    QTest::newRow("Shift+Alt+K") << int(Qt::Key_K) << int(Qt::ShiftModifier | Qt::AltModifier) << "shift alt";
    // A row exists for Alt+D, yet Alt alone gives no text. A key without modifiers, or a
    // combination with no row, gives none either.
    QTest::newRow("Alt alone") << int(Qt::Key_D) << int(Qt::AltModifier) << "";
    QTest::newRow("no modifier") << int(Qt::Key_D) << 0 << "";
    QTest::newRow("no row") << int(Qt::Key_Q) << ctrl << "";
}

void FunkcTest::hotkeyLookup()
{
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(QString, inserted);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    QCOMPARE(HotkeyInsertText(HotkeyVirtualKey(qtKey, mods), mods, m_db->hdbc()), inserted);
}

void FunkcTest::hotkeyInsertsAtTheCaret_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("caret");
    // Each control kind is tried with a bare caret and with a selection. With "abcd" and the caret
    // at 2 the result is "ab"+"diagnoze"+"cd", and the caret sits after the eight inserted
    // characters, at 10. Selecting "bc" (start 1, length 2) replaces it, giving "adiagnozed" with
    // the caret at 9.
    for (const char* kind : {"edit", "memo", "combo"}) {
        QTest::addRow("%s, caret", kind) << kind << 2 << 0 << "abdiagnozecd" << 10;
        QTest::addRow("%s, selection", kind) << kind << 1 << 2 << "adiagnozed" << 9;
    }
}

void FunkcTest::hotkeyInsertsAtTheCaret()
{
    QFETCH(QString, kind);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, result);
    QFETCH(int, caret);

    std::unique_ptr<QWidget> control;
    std::function<QString()> text;
    std::function<int()> position;
    // A plain-text memo selects through its text cursor: set the position, then move with
    // KeepAnchor to mark the selection.
    if (kind == "memo") {
        auto* memo = new QPlainTextEdit("abcd");
        QTextCursor c = memo->textCursor();
        c.setPosition(selectionStart);
        c.setPosition(selectionStart + selectionLength, QTextCursor::KeepAnchor);
        memo->setTextCursor(c);
        control.reset(memo);
        text = [memo] { return memo->toPlainText(); };
        position = [memo] { return memo->textCursor().position(); };
    } else {
        QLineEdit* edit = nullptr;
        if (kind == "combo") {
            auto* combo = new QComboBox;
            combo->setEditable(true);
            combo->setEditText("abcd");
            // An editable combo box is prepared through its line edit, but the insert is handed
            // the combo itself.
            edit = combo->lineEdit();
            control.reset(combo);
        } else {
            edit = new QLineEdit("abcd");
            control.reset(edit);
        }
        edit->setSelection(selectionStart, selectionLength);
        // For a bare caret the position is set explicitly after the empty selection, so the caret
        // lands at the start with nothing selected.
        if (selectionLength == 0)
            edit->setCursorPosition(selectionStart);
        text = [edit] { return edit->text(); };
        position = [edit] { return edit->cursorPosition(); };
    }
    // 'D' with Ctrl picks the 'diagnoze' row.
    QVERIFY(InsertHotkeyText(control.get(), 'D', Qt::ControlModifier, m_db->hdbc()));
    QCOMPARE(text(), result);
    QCOMPARE(position(), caret);
}

void FunkcTest::hotkeyLeavesOtherControlsAlone()
{
    // Read-only, masked, rich-text and non-editable combo controls are all refused: the insert
    // returns false and their text stays as it was.
    QLineEdit readOnly("abcd");
    readOnly.setReadOnly(true);
    QLineEdit masked;
    masked.setInputMask("999999-99999");
    QTextEdit rich("abcd");
    QComboBox fixedList;
    fixedList.addItem("abcd");
    for (QWidget* w : std::initializer_list<QWidget*>{&readOnly, &masked, &rich, &fixedList})
        QVERIFY(!InsertHotkeyText(w, 'D', Qt::ControlModifier, m_db->hdbc()));
    QCOMPARE(readOnly.text(), QString("abcd"));
    QCOMPARE(rich.toPlainText(), QString("abcd"));
    QCOMPARE(fixedList.currentText(), QString("abcd"));

    // Alt alone and a key without modifiers type as usual.
    QLineEdit edit("abcd");
    QVERIFY(!InsertHotkeyText(&edit, 'D', Qt::AltModifier, m_db->hdbc()));
    QVERIFY(!InsertHotkeyText(&edit, 'D', Qt::NoModifier, m_db->hdbc()));
    QCOMPARE(edit.text(), QString("abcd"));
}

void FunkcTest::hotkeyLookupFailureInsertsNothing()
{
    // This test builds its own database, because dropping the table would break the shared one. A
    // failed look-up makes the insert return false and leaves the edit's text unchanged.
    CoreDatabase db(HotkeyRows);
    db.exec("DROP TABLE hotkey");
    QLineEdit edit("abcd");
    QVERIFY(!InsertHotkeyText(&edit, 'D', Qt::ControlModifier, db.hdbc()));
    QCOMPARE(edit.text(), QString("abcd"));
}

// While another process holds the database's lock a key gives the text read
// last (the whole set, or the key's own look-up since), at once.
void FunkcTest::hotkeyLookupNeverWaitsForAnotherLock()
{
    CoreDatabase db(HotkeyRows);
    THdbc* hdbc = db.hdbc();
    hdbc->LoginTimeOut = 1;
    // Fills the cached set while nothing holds the lock.
    RefreshHotkeyTexts(hdbc);
    const QString file = hdbc->DatabaseFile();
    // The other process adds Ctrl+Q and removes Ctrl+P after the cache was filled. The next two
    // look-ups see both changes, so they read the database and not only the cache.
    QVERIFY(TestSupport::OtherWorkstation::execute(file,
        "INSERT INTO hotkey VALUES ('Ctrl+Q', 'jauns'); DELETE FROM hotkey WHERE \"Key\" = 'Ctrl+P'"));
    QCOMPARE(HotkeyInsertText('Q', Qt::ControlModifier, hdbc), QString("jauns"));
    QCOMPARE(HotkeyInsertText('P', Qt::ControlModifier, hdbc), QString());

    TestSupport::OtherWorkstation other;
    // From here on the lock is held elsewhere. Ctrl+D must come from the set read at the refresh,
    // and Ctrl+Q and Ctrl+P from their own look-ups just above.
    QVERIFY(other.holdLock(file));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(HotkeyInsertText('D', Qt::ControlModifier, hdbc), QString("diagnoze"));
    QCOMPARE(HotkeyInsertText('Q', Qt::ControlModifier, hdbc), QString("jauns"));
    QCOMPARE(HotkeyInsertText('P', Qt::ControlModifier, hdbc), QString());
    QLineEdit edit;
    QVERIFY(InsertHotkeyText(&edit, 'D', Qt::ControlModifier, hdbc));
    QCOMPARE(edit.text(), QString("diagnoze"));
    // A refresh under the lock keeps what it had.
    RefreshHotkeyTexts(hdbc);
    QCOMPARE(HotkeyInsertText('Q', Qt::ControlModifier, hdbc), QString("jauns"));
    // The look-ups, the insert and the refresh under the lock must all finish within 500 ms
    // together, which shows none of them waited for the lock.
    QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
}

ORDIVALE_TEST(FunkcTest)
#include "tst_funkc.moc"
