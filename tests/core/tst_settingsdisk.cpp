#include "core/common/MyRegistry.h"
#include "core/common/ProfileFolders.h"
#include "core/common/globals.h"
#include "core/options/options.h"
#include "core/users/userwizard.h"
#include "platform/db/THdbc.h"
#include "platform/widgets/HandlerErrors.h"
#include "platform/widgets/NamedChild.h"
#include "support/UserDatabase.h"
#include "testsupport/TestMounts.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserSettingsChange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using TestSupport::ScriptedMessages;

namespace {

// The user's configuration and data folders below a folder of the test's
// own while the object lives.
class UserFolders {
public:
    explicit UserFolders(const QString& home)
        : m_config(qgetenv("XDG_CONFIG_HOME"))
        , m_data(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir(home).filePath("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(QDir(home).filePath("share")));
    }
    ~UserFolders()
    {
        restore("XDG_CONFIG_HOME", m_config);
        restore("XDG_DATA_HOME", m_data);
    }
    UserFolders(const UserFolders&) = delete;
    UserFolders& operator=(const UserFolders&) = delete;

private:
    static void restore(const char* name, const QByteArray& value)
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QByteArray m_config;
    QByteArray m_data;
};

} // namespace

// The settings file beside the program on a disk that has filled up or
// has become read-only while the program runs: what the doctor saves on the
// options form is refused with the reason, the file stays as it was, and
// nothing says it was saved.
class SettingsDiskTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void optionsOnADiskThatCannotBeWritten_data();
    void optionsOnADiskThatCannotBeWritten();
    void newUserWhoseSettingsCannotBeStored();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<THdbc> m_hdbc;
};

void SettingsDiskTest::init()
{
    TestSupport::resetUserSettings();
    m_dir = std::make_unique<QTemporaryDir>();
    CurrentUser = QStringLiteral("anna");
    CurrentProfileFolder = m_dir->filePath("anna");
    const QString database = QDir(CurrentProfileFolder).filePath("tervix.mdb");
    UserDatabase::Create(database);
    m_hdbc = UserDatabase::ConnectionTo(database);
}

void SettingsDiskTest::cleanup()
{
    SetProgramFolderReadOnlyForTests(false);
    m_hdbc.reset();
    SetProgramFolder(QString());
    m_dir.reset();
    CurrentUser.clear();
    CurrentProfileFolder.clear();
    TestSupport::resetUserSettings();
}

void SettingsDiskTest::optionsOnADiskThatCannotBeWritten_data()
{
    QTest::addColumn<bool>("readOnly"); // else the disk fills up
    QTest::addColumn<QString>("cause");
    QTest::newRow("full disk") << false << "Diskā nav brīvas vietas";
    QTest::newRow("read-only mount") << true << "Disks vai direktorija ir tikai lasāma: tajā nevar ierakstīt";
}

void SettingsDiskTest::optionsOnADiskThatCannotBeWritten()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, cause);
    const QString program = m_dir->filePath("program");
    QVERIFY(QDir().mkpath(program));
    std::unique_ptr<SmallDisk> disk;
    if (!readOnly) {
        disk = std::make_unique<SmallDisk>(program, 256 * 1024);
        if (!disk->Made())
            QSKIP(qPrintable("no small disk can be mounted here: " + disk->Failure()));
    }
    SetProgramFolder(program);
    {
        MyRegistry reg;
        reg.OpenSection("Users\\anna");
        reg.WriteInteger("DateFormat", 1);
    }
    const QString ini = MyRegistry::ChosenSettingsFile();
    QCOMPARE(QFileInfo(ini).absolutePath(), QDir(program).absolutePath());
    const QByteArray before = TestSupport::fileBytes(ini);

    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.LoadCalendarUsers();
    form.LoadSettings();
    form.show();
    auto* dateFormat = NamedChild<QComboBox>(&form, "cbDateFormat");
    dateFormat->setCurrentIndex(4);

    std::unique_ptr<ReadOnlyFolder> mount;
    if (readOnly) {
        mount = std::make_unique<ReadOnlyFolder>(program);
        if (!mount->IsMount())
            QSKIP(qPrintable("no read-only mount can be made here: " + mount->Failure()));
    } else {
        QVERIFY(disk->Fill());
    }
    const auto refusal = [&](const char* name) {
        return QStringLiteral("Iestatījumu \"%1\" nevar saglabāt datnē \"%2\": %3")
            .arg(QLatin1String(name), QDir::toNativeSeparators(ini), cause);
    };
    // No window above the form: a refusal is shown in an error box.
    const ApplicationErrorHandler previous = SetApplicationErrorHandler({});
    {
        ScriptedMessages messages;
        QTest::mouseClick(NamedChild<QPushButton>(&form, "btOk"), Qt::LeftButton);
        QCOMPARE(messages.texts(), QStringList{refusal("DateFormat")});
        QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    }
    QVERIFY(form.isVisible());
    QCOMPARE(dateFormat->currentIndex(), 4);

    // The data folder's own "Saglabāt" does not say the folder was changed.
    NamedChild<QLineEdit>(&form, "edNetworkPath")->setText("/srv/share/anna");
    {
        ScriptedMessages messages({QMessageBox::Yes});
        QTest::mouseClick(NamedChild<QPushButton>(&form, "Button8"), Qt::LeftButton);
        QCOMPARE(messages.texts().size(), 2);
        QCOMPARE(messages.texts().last(), refusal("ProfileFolder"));
    }
    SetApplicationErrorHandler(previous);
    QCOMPARE(TestSupport::fileBytes(ini), before);
    form.reject();
}

// The program's folder cannot be written, so the settings go to the user's
// own file, and that disk is full: the new user's database is made in the
// data folder, but a user the next start would not know is no user. The
// wizard says why and stays with what was typed; with room again its
// "Beigt" makes the user.
void SettingsDiskTest::newUserWhoseSettingsCannotBeStored()
{
    // The user's own folders of this test alone: other test classes run
    // beside it with the same program name.
    const UserFolders own(m_dir->filePath("home"));
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY(config.startsWith(m_dir->path()) && data.startsWith(m_dir->path()));
    const SmallDisk disk(config, 64 * 1024);
    if (!disk.Made())
        QSKIP(qPrintable("no small disk can be mounted here: " + disk.Failure()));
    const QString program = m_dir->filePath("program");
    UserDatabase::Create(QDir(program).filePath("tervix.mdb"));
    QVERIFY(QDir().mkpath(QDir(program).filePath("plugins_source")));
    SetProgramFolder(program);
    SetProgramFolderReadOnlyForTests(true);
    const QString ini = MyRegistry::ChosenSettingsFile();
    QCOMPARE(QFileInfo(ini).absolutePath(), QDir(config).absolutePath());
    QVERIFY(disk.Fill());

    TfmUserWizard wizard;
    wizard.Hdbc1 = m_hdbc.get();
    wizard.show();
    wizard.Edit1->setText("liga");
    wizard.Edit4->setText("Līga");
    wizard.Edit5->setText("Ozola");
    wizard.Edit2->setText("Parole1");
    wizard.Edit3->setText("Parole1");
    wizard.Edit6->setText(m_dir->path());
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(wizard.btNext, Qt::LeftButton);
    {
        ScriptedMessages messages;
        QTest::mouseClick(wizard.btFinish, Qt::LeftButton);
        QCOMPARE(messages.texts(),
            QStringList{QStringLiteral("Iestatījumu \"LastUser\" nevar saglabāt datnē \"%1\": Diskā nav brīvas vietas")
                            .arg(QDir::toNativeSeparators(ini))});
    }
    QVERIFY(wizard.isVisible());
    QCOMPARE(wizard.Edit4->text(), QString("Līga"));
    QCOMPARE(CurrentUser, QString("anna"));
    QCOMPARE(m_hdbc->DatabaseFile(), QDir(CurrentProfileFolder).filePath("tervix.mdb"));
    QVERIFY(!QFileInfo::exists(QDir(data).filePath("liga")));
    QCOMPARE(QDir(config).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"filler"});

    QVERIFY(QFile::remove(QDir(config).filePath("filler")));
    {
        ScriptedMessages messages;
        QTest::mouseClick(wizard.btFinish, Qt::LeftButton);
        QCOMPARE(messages.texts(), QStringList());
    }
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QCOMPARE(CurrentUser, QString("liga"));
    MyRegistry reg;
    reg.OpenSection("Options");
    QCOMPARE(reg.ReadString("LastUser", QString()), QString("liga"));
    m_hdbc->Disconnect();
}

ORDIVALE_TEST(SettingsDiskTest)
#include "tst_settingsdisk.moc"
