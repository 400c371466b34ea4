/*
 * Checks the file-dialog helpers: how a filter string of description|pattern pairs becomes Qt name
 * filters, which folder and name a dialog starts from for a given value, and what the choose and
 * browse helpers return when their dialog is accepted or cancelled. The helpers block inside a
 * modal dialog. The dialog tests therefore arm whenDialogShows before calling a helper; its
 * zero-delay timer fires inside that dialog's event loop, inspects the dialog and closes it. Each
 * test that needs files makes them in its own temporary folder.
 */
#include "core/common/Funkc_file.h"
#include "testsupport/TestRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class FileHelpersTest : public QObject {
    Q_OBJECT
private slots:
    void nameFilters_data();
    void nameFilters();
    void dialogStarts();
    void browseStartFolder();
    void openFileStartsAtTheCurrentValue();
    void cancelKeepsTheValue();
    void saveWithoutValueStartsAtHome();

private:
    // Runs `check` on the file dialog once it is up, then accepts or rejects it.
    static void whenDialogShows(std::function<void(QFileDialog*)> check, bool accept);
};

// Each row pairs a filter string with the Qt name filters expected from it. A description that
// already carries its bracketed patterns is kept as it is. One without them gets them built from
// the semicolon-separated patterns, so "*.exe;*.sh" becomes "(*.exe *.sh)".
void FileHelpersTest::nameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("save picture") << SavePictureFilter
                                  << QStringList{"JPEG Image File (*.jpg)", "JPEG Image File (*.jpeg)",
                                         "Bitmaps (*.bmp)", "All (*.jpg *.jpeg *.bmp)"};
    // section('|', 0, 3) keeps the first four '|' fields, which are two description|pattern pairs,
    // so only the first two dialog entries are compared.
    QTest::newRow("open picture, first entries") << OpenPictureFilter.section('|', 0,
        3) << QStringList{"All (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf)", "JPEG Image File (*.jpg)"};
    QTest::newRow("description without patterns")
        << QString("Programmas|*.exe;*.sh") << QStringList{"Programmas (*.exe *.sh)"};
    // A null filter string yields an empty list, not one empty entry.
    QTest::newRow("empty") << QString() << QStringList{};
}

void FileHelpersTest::nameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(QtNameFilters(filter), expected);
}

void FileHelpersTest::dialogStarts()
{
    QTemporaryDir dir;
    const QString photo = dir.filePath("a.jpg");
    // Only the file's existence matters here, so it is created empty; the temporary QFile closes
    // at the end of the statement.
    QFile(photo).open(QIODevice::WriteOnly);

    // FileStart splits a value into folder and file name: "/opt/program/edit.exe" gives
    // "/opt/program" and "edit.exe", and an empty value gives an empty folder.
    const FileDialogStart open = FileStart("/opt/program/edit.exe");
    QCOMPARE(open.Folder, QString("/opt/program"));
    QCOMPARE(open.Name, QString("edit.exe"));
    QCOMPARE(FileStart(QString()).Folder, QString());

    // The picture starts take a folder as it is. For a file they take its folder and preselect no
    // name, for opening and saving alike.
    QCOMPARE(OpenPictureStart(dir.path()).Folder, dir.path());
    QCOMPARE(OpenPictureStart(photo).Folder, dir.path());
    QCOMPARE(OpenPictureStart(photo).Name, QString());
    QCOMPARE(SavePictureStart(photo).Folder, dir.path());
    QCOMPARE(SavePictureStart(photo).Name, QString());
    QCOMPARE(SavePictureStart(QString()).Folder, QString());
}

void FileHelpersTest::browseStartFolder()
{
    QTemporaryDir dir;
    QCOMPARE(BrowseStartFolder(dir.path()), dir.path());
    QCOMPARE(BrowseStartFolder(dir.filePath("missing")), QString());
    // A 300-character folder name also gives an empty start, the same as a missing folder, rather
    // than failing.
    QCOMPARE(BrowseStartFolder("/" + QString(300, 'a')), QString());
}

void FileHelpersTest::whenDialogShows(std::function<void(QFileDialog*)> check, bool accept)
{
    // The zero-delay timer only fires once the helper's modal dialog runs its own event loop, so
    // this has to be armed before the helper is called.
    QTimer::singleShot(0, [check, accept] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QFAIL("no file dialog");
            return;
        }
        check(dialog);
        // QFileDialog declares accept() protected, so it is called through QDialog. Being virtual,
        // the call still runs the file dialog's own accept, which takes the preselected file.
        if (accept)
            static_cast<QDialog*>(dialog)->accept();
        else
            dialog->reject();
    });
}

void FileHelpersTest::openFileStartsAtTheCurrentValue()
{
    QTemporaryDir dir;
    const QString program = dir.filePath("edit.exe");
    QFile(program).open(QIODevice::WriteOnly);

    QString seenFolder;
    QStringList seenFilters;
    whenDialogShows(
        [&](QFileDialog* d) {
            seenFolder = d->directory().absolutePath();
            seenFilters = d->nameFilters();
        },
        true);
    // The value names an existing file, so the dialog is expected to open in its folder. Accepting
    // without choosing anything returns that same file.
    QString value = program;
    QVERIFY(ChooseOpenFile(nullptr, value, "Programmas (*.exe)|*.exe"));
    QCOMPARE(seenFolder, dir.path());
    // The description already holds its pattern, so it reaches the dialog unchanged rather than
    // with a second bracket.
    QCOMPARE(seenFilters, QStringList{"Programmas (*.exe)"});
    QCOMPARE(value, program);
}

void FileHelpersTest::cancelKeepsTheValue()
{
    QTemporaryDir dir;
    QString value = dir.filePath("out.jpg");
    const QString before = value;
    whenDialogShows([](QFileDialog*) {}, false);
    // A rejected dialog makes the helper return false and leaves the caller's value untouched.
    QVERIFY(!ChooseSavePicture(nullptr, value));
    QCOMPARE(value, before);

    QString folder = "unchanged";
    whenDialogShows([](QFileDialog*) {}, false);
    // BrowseForFolder writes its out value only when the browse is accepted.
    QVERIFY(!BrowseForFolder(nullptr, "Mape", dir.path(), folder));
    QCOMPARE(folder, QString("unchanged"));
}

void FileHelpersTest::saveWithoutValueStartsAtHome()
{
    QTemporaryDir home;
    QTemporaryDir elsewhere;
    // HOME and the working folder are moved to two different temporary folders, so the test can
    // tell which one an empty value starts at.
    const QByteArray oldHome = qgetenv("HOME");
    const QString oldCurrent = QDir::currentPath();
    qputenv("HOME", home.path().toLocal8Bit());
    QDir::setCurrent(elsewhere.path());

    QString seenFolder;
    whenDialogShows([&](QFileDialog* d) { seenFolder = d->directory().absolutePath(); }, false);
    QString file;
    const bool chosen = ChooseSaveFile(nullptr, file, "Excel (*.xls)|*.xls", "xls");

    // Both are restored before the checks, because a failing QVERIFY returns at once and would
    // leave them changed for the tests that follow.
    QDir::setCurrent(oldCurrent);
    qputenv("HOME", oldHome);
    QVERIFY(!chosen);
    QCOMPARE(seenFolder, home.path());
}

ORDIVALE_TEST(FileHelpersTest)
#include "tst_filehelpers.moc"
