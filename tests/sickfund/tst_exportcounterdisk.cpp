/*
 * Checks that a coupon export is refused when its next counter value cannot be written to the
 * settings file, for both the table output and the archive output. Each data row builds a practice
 * with one coupon that carries one manipulation. It mounts a small disk as the program folder,
 * stores the counter as 6 there and then fills the disk. The first click on the export button must
 * show one error and leave the settings file, the program folder, the output folder and the
 * counter as they were. Once the filler file is removed, a second click on the same dialog must
 * succeed, store 7 and write the expected files.
 */
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "sickfund/CouponExport.h"
#include "sickfund/dialogSKTalonsAtskaite.h"
#include "support/CouponPractice.h"
#include "testsupport/TestMounts.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using TestSupport::ScriptedMessages;

// The export counter lives in the settings file beside the program, the
// file that holds every user's settings. The program's disk is a real small
// disk that is full when the doctor exports.
class ExportCounterDiskTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void counterThatCannotBeStoredStopsTheExport_data();
    void counterThatCannotBeStoredStopsTheExport();

private:
    // Practice database fixture, built fresh by init for every test function and dropped by
    // cleanup.
    std::unique_ptr<CouponPractice> m_practice;
    // Receives the exported files; it is new and empty for each test, so its listing can be
    // compared exactly.
    std::unique_ptr<QTemporaryDir> m_out;
};

void ExportCounterDiskTest::init()
{
    m_practice = std::make_unique<CouponPractice>();
    QVERIFY(m_practice->isValid());
    m_out = std::make_unique<QTemporaryDir>();
    // The coupon and its manipulation give the export something to write, so the successful second
    // click produces files.
    const int sktid = m_practice->addCoupon(m_practice->Pacid, "AB000042");
    m_practice->addManipulation(sktid, "02001", 2);
}

void ExportCounterDiskTest::cleanup()
{
    m_practice.reset();
    m_out.reset();
}

void ExportCounterDiskTest::counterThatCannotBeStoredStopsTheExport_data()
{
    // Whether the dialog's archive box is checked: false expects the two table files, true a
    // single archive file.
    QTest::addColumn<bool>("archive");
    QTest::newRow("tables") << false;
    QTest::newRow("archive") << true;
}

// The doctor reads that the disk is full, the settings file stays byte for
// byte as it was, nothing is exported under a number that was not stored,
// and once there is room the export goes on from the stored number.
void ExportCounterDiskTest::counterThatCannotBeStoredStopsTheExport()
{
    QFETCH(bool, archive);
    const QString program = QDir(m_practice->programFolder()).filePath("disk");
    // A 256 KiB disk is mounted at the program folder; where mounting is impossible the row is
    // skipped rather than failed.
    const SmallDisk disk(program, 256 * 1024);
    if (!disk.Made())
        QSKIP(qPrintable("no small disk can be mounted here: " + disk.Failure()));
    // The settings file is chosen relative to the program folder, so this has to come before the
    // registry is opened and the counter is stored.
    SetProgramFolder(program);
    {
        // The inner scope ends the registry object's life before the counter is set and the file's
        // bytes are read.
        MyRegistry reg;
        reg.OpenSection("Options");
        reg.WriteString("LastUser", CurrentUser);
    }
    SetCouponExportCount(6);
    const QString ini = MyRegistry::ChosenSettingsFile();
    // Confirms the chosen settings file lies on the small disk; otherwise filling the disk would
    // not affect the counter write.
    QCOMPARE(QFileInfo(ini).absolutePath(), QDir(program).absolutePath());
    const QByteArray before = TestSupport::fileBytes(ini);
    QVERIFY(before.contains("SKTalonaAtskaiteNr=6"));
    // The disk is filled only after the snapshots are taken, so they describe the intact file and
    // folder.
    QVERIFY(disk.Fill());
    const QStringList onDisk = TestSupport::folderEntries(program);

    TfmDlgSKTalonsAtskaite dialog(*DM1->Hdbc1);
    dialog.show();
    // Index 2 is the third month, which with 2009 gives the 200903 prefix expected in the archive
    // name.
    dialog.cbMonth->setCurrentIndex(2);
    dialog.edYear->setText("2009");
    dialog.edPath->setText(QDir::toNativeSeparators(m_out->path() + '/'));
    dialog.cbArchive->setChecked(archive);
    {
        ScriptedMessages messages;
        QTest::mouseClick(dialog.btExport, Qt::LeftButton);
        QCOMPARE(messages.texts(),
            QStringList{QString("Iestatījumu \"SKTalonaAtskaiteNr\" nevar saglabāt datnē \"%1\": "
                                "Diskā nav brīvas vietas")
                            .arg(QDir::toNativeSeparators(ini))});
        QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    }
    // A refused export keeps the dialog open, so the same dialog can retry below.
    QVERIFY(dialog.isVisible());
    QCOMPARE(TestSupport::fileBytes(ini), before);
    QCOMPARE(TestSupport::folderEntries(program), onDisk);
    QCOMPARE(TestSupport::folderEntries(m_out->path()), QStringList());
    QCOMPARE(CouponExportCount(), 6);
    QCOMPARE(m_practice->errors(), QStringList());

    // Deleting the file that Fill wrote frees room for the counter write on the retry.
    QVERIFY(QFile::remove(QDir(program).filePath("filler")));
    {
        ScriptedMessages messages;
        QTest::mouseClick(dialog.btExport, Qt::LeftButton);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Information);
        QVERIFY2(messages.texts().first().startsWith("Talonu eksports veikts veiksmīgi.\n"),
            qPrintable(messages.texts().first()));
        if (archive)
            QVERIFY2(messages.texts().first().endsWith("200903_AB12_37_0007.APANS'."),
                qPrintable(messages.texts().first()));
    }
    // The stored 6 advances to 7, which appears zero-padded as 0007 in the archive name.
    QCOMPARE(CouponExportCount(), 7);
    const QStringList exported = archive ? QStringList{"200903_AB12_37_0007.APANS"} : QStringList{"DPT.DBF", "DTM.DBF"};
    QCOMPARE(TestSupport::folderEntries(m_out->path()), exported);
}

ORDIVALE_TEST(ExportCounterDiskTest)
#include "tst_exportcounterdisk.moc"
