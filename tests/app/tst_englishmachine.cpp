#include "clinical/laboratory/LabCatalogue.h"
#include "clinical/laboratory/LabOrderGrid.h"
#include "core/common/Funkc.h"
#include "core/common/Funkc_file.h"
#include "core/data/datamodRules.h"
#include "platform/io/DbfWriter.h"
#include "platform/text/NumberText.h"
#include "platform/widgets/TDataSetModel.h"
#include "testsupport/TestRegistry.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <functional>
#include <utime.h>

// The program on an English machine: a second process of this test program,
// started with the machine's locale English, makes the program's application
// and reports what the program shows and writes there.
class EnglishMachineTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void latvianWhateverTheMachine_data();
    void latvianWhateverTheMachine();

private:
    QMap<QString, QString> m_seen;
};

namespace {

const char* const WorkerName = "english-machine";
const QDateTime PhotoTime(QDate(2026, 12, 17), QTime(17, 29));
constexpr int PhotoBytes = 1500;

void report(const QString& key, const QString& value)
{
    std::printf("%s\t%s\n", qPrintable(key), value.toUtf8().constData());
}

// A folder holding a folder and a picture, both last changed at PhotoTime.
struct ListedFolder {
    ListedFolder()
    {
        QDir().mkpath(Folder);
        QFile file(Picture);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(PhotoBytes, 'x'));
        file.flush();
        file.setFileTime(PhotoTime, QFileDevice::FileModificationTime);
        file.close();
        const qint64 seconds = PhotoTime.toSecsSinceEpoch();
        const utimbuf times{seconds, seconds};
        utime(QFile::encodeName(Folder).constData(), &times);
    }
    QTemporaryDir Dir;
    const QString Folder = Dir.filePath("Foto");
    const QString Picture = Dir.filePath("a.bmp");
};

// Opens a dialog of the program's through `open` and reports, under
// `prefix`, what the dialog's list shows of the folder and (when it lists
// files) the picture, read from the dialog's model.
void reportDialogList(const QString& prefix, bool listsFiles, const std::function<void(const QString&)>& open)
{
    ListedFolder listed;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* model = dialog ? dialog->findChild<QFileSystemModel*>() : nullptr;
        if (!model) {
            report(prefix, "no file dialog");
            if (dialog)
                dialog->reject();
            return;
        }
        const auto shown
            = [model](const QString& path, int column) { return model->index(path, column).data().toString(); };
        const bool loaded = QTest::qWaitFor(
            [&] { return !shown(listed.Folder, 3).isEmpty() && (!listsFiles || !shown(listed.Picture, 3).isEmpty()); });
        if (!loaded)
            report(prefix, "its list stayed empty");
        report(prefix + "folder type", shown(listed.Folder, 2));
        report(prefix + "folder date", shown(listed.Folder, 3));
        if (listsFiles) {
            report(prefix + "file type", shown(listed.Picture, 2));
            report(prefix + "file size", shown(listed.Picture, 1));
            report(prefix + "file date", shown(listed.Picture, 3));
        }
        report(prefix + "date column", model->headerData(3, Qt::Horizontal).toString());
        dialog->reject();
    });
    open(listed.Dir.path());
}

// The program's picture opener and its folder browse.
void reportFileDialogs()
{
    reportDialogList("picture opener: ", true, [](const QString& folder) {
        QString value = folder;
        ChooseOpenPicture(nullptr, value);
    });
    reportDialogList("folder browse: ", false, [](const QString& folder) {
        QString chosen;
        BrowseForFolder(nullptr, QStringLiteral("Foto mape"), folder, chosen);
    });
}

// The places that show or read numbers and dates, each as the program has it.
void reportNumbersAndDates()
{
    report("grid amount", TDataSetModel::DisplayText(12.5, ftCurrency));
    report("grid number", TDataSetModel::DisplayText(71.25, ftFloat));
    report("grid date", TDataSetModel::DisplayText(QStringLiteral("2026-12-17 17:29:00"), ftDateTime));
    report("money", MoneyText(123450));
    report("currency", CurrencyText(123450));
    report("typed amount", QString::number(ReadNumberText(QStringLiteral("1 234,50")).value_or(-1)));
    report("number for SQL", FloatToTextDot(12.5));
    report("number read with a point", QString::number(TextToFloatDot(QStringLiteral("1.5"), -1)));
    report("number read with a comma", QString::number(TextToFloatDot(QStringLiteral("1,5"), -1)));
    report("formatted for files", FormatFloatDot(QStringLiteral("0.00"), 1234.5));
    report("lab price shown", LabPriceCellText(1.45));
    double price = 0;
    LabPriceCell(QStringLiteral("1,45"), &price);
    report("lab price typed", QString::number(price));
    report("lab catalogue line", LabNodeText("Timola prove", "3664", "S", 1.45));
}

// A table for the sickness fund's office: numbers with a point, dates as
// digits, whatever the machine.
void reportDbf()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dpt.dbf");
    DbfWriter table(path, {{"CENA", 'N', 8, 2}, {"SKAITS", 'N', 6, 0}, {"DAT", 'D'}});
    if (!table.Open()) {
        report("DBF", table.ErrorString());
        return;
    }
    table.Append({1234.5, 12345, QDate(2026, 12, 17)});
    if (!table.Finish()) {
        report("DBF", table.ErrorString());
        return;
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // The record after its deletion mark.
    const QByteArray record = file.readAll().mid(table.HeaderLength() + 1, table.RecordLength() - 1);
    report("DBF amount", QString::fromLatin1(record.mid(0, 8)));
    report("DBF count", QString::fromLatin1(record.mid(8, 6)));
    report("DBF date", QString::fromLatin1(record.mid(14, 8)));
}

// What programs the program starts and the C library see: the machine's.
void reportMachine()
{
    report("started programs' locale", QString::fromLocal8Bit(qgetenv("LC_ALL")));
    report("C library locale", QString::fromLatin1(std::setlocale(LC_ALL, nullptr)));
}

int runOnAnEnglishMachine(const QStringList&)
{
    reportFileDialogs();
    reportNumbersAndDates();
    reportDbf();
    reportMachine();
    std::fflush(stdout);
    return 0;
}

} // namespace

ORDIVALE_TEST_WORKER(WorkerName, runOnAnEnglishMachine)

void EnglishMachineTest::initTestCase()
{
    QProcess machine;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LANG", "en_US.UTF-8");
    environment.insert("LC_ALL", "en_US.UTF-8");
    environment.insert("LANGUAGE", "en_US:en");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    machine.setProcessEnvironment(environment);
    machine.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    machine.start(QCoreApplication::applicationFilePath(), {"--worker", QString::fromLatin1(WorkerName)});
    QVERIFY(machine.waitForFinished(120000));
    QCOMPARE(machine.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(machine.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (const QString& line : lines)
        m_seen.insert(line.section('\t', 0, 0), line.section('\t', 1));
}

void EnglishMachineTest::latvianWhateverTheMachine_data()
{
    const QString blank = QString(QChar(0x00A0));
    QTest::addColumn<QString>("expected");
    // Qt's own file dialogs: the kinds, sizes and dates of their lists.
    QTest::newRow("picture opener: folder type") << "Mape";
    QTest::newRow("picture opener: folder date") << "17.12.26 17:29";
    QTest::newRow("picture opener: file type") << "Windows BMP attēls";
    QTest::newRow("picture opener: file size") << "1,46 KiB";
    QTest::newRow("picture opener: file date") << "17.12.26 17:29";
    QTest::newRow("picture opener: date column") << "Izmaiņu datums";
    QTest::newRow("folder browse: folder type") << "Mape";
    QTest::newRow("folder browse: folder date") << "17.12.26 17:29";
    QTest::newRow("folder browse: date column") << "Izmaiņu datums";
    // The program's grids and amounts: a decimal comma, dates in the
    // format of the options.
    QTest::newRow("grid amount") << "12,50";
    QTest::newRow("grid number") << "71,25";
    QTest::newRow("grid date") << "17.12.2026 17:29";
    QTest::newRow("money") << "1234,50";
    QTest::newRow("currency") << "1" + blank + "234,50" + blank + "€";
    QTest::newRow("typed amount") << "1234.5";
    QTest::newRow("lab price shown") << "1,45";
    QTest::newRow("lab price typed") << "1.45";
    // What goes into SQL and files keeps its point.
    QTest::newRow("number for SQL") << "12.5";
    QTest::newRow("number read with a point") << "1.5";
    QTest::newRow("number read with a comma") << "-1";
    QTest::newRow("formatted for files") << "1234.50";
    QTest::newRow("lab catalogue line") << "Timola prove&3664&S&1.45";
    QTest::newRow("DBF amount") << " 1234.50";
    QTest::newRow("DBF count") << " 12345";
    QTest::newRow("DBF date") << "20261217";
    // The machine's own settings stay for the programs the program starts.
    QTest::newRow("started programs' locale") << "en_US.UTF-8";
    QTest::newRow("C library locale") << "en_US.UTF-8";
}

void EnglishMachineTest::latvianWhateverTheMachine()
{
    QFETCH(QString, expected);
    const QString key = QString::fromUtf8(QTest::currentDataTag());
    QVERIFY2(m_seen.contains(key), qPrintable(m_seen.keys().join(", ")));
    QCOMPARE(m_seen.value(key), expected);
}

ORDIVALE_TEST(EnglishMachineTest)
#include "tst_englishmachine.moc"
