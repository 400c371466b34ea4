/*
 * Tests the options form TfmOptions against the per-user settings MyRegistry keeps in a file in
 * the program folder. init gives each test reset settings, a fresh program folder and a user
 * database for "anna". A test then builds a form, hands it that connection, fills its lists with
 * FillDocSpecialities or LoadCalendarUsers, and shows stored values with LoadSettings; only then
 * does it change controls and save with SaveSettings or OK. The OptionSettings table drives the
 * generic tests, where otherValue picks a non-default value each control can hold. Other tests
 * cover what OK writes, cancelling, date formats, key capture and where each choice dialog starts.
 */
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "core/options/LoginSettings.h"
#include "core/options/ShortDateFormat.h"
#include "core/options/options.h"
#include "core/options/optionsSettings.h"
#include "core/options/optionsWidgets.h"
#include "platform/db/EDataMisuse.h"
#include "platform/db/TDataSource.h"
#include "platform/db/THdbc.h"
#include "platform/db/TOEDataSet.h"
#include "platform/widgets/DisplayDateFormat.h"
#include "platform/widgets/NamedChild.h"
#include "platform/widgets/TDataSetModel.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "support/UserDatabase.h"
#include "testsupport/OtherWorkstation.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserSettingsChange.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Lets OptionSetting travel in a QTest data column, as roundTrip_data needs.
Q_DECLARE_METATYPE(OptionSetting)

namespace {

// A fixed list of speciality code and name pairs that FillDocSpecialities puts into the form, so
// most tests need no reference database.
const QList<QPair<QString, QString>> Specialities
    = {{"P01", "Internists"}, {"P02", QString::fromUtf8("Ģimenes ārsts")}, {"P027", "Pediatrs"}};

// A value other than the default that the control can hold.
QVariant otherValue(const QWidget* control, const OptionSetting& s, int variant)
{
    switch (s.kind) {
    case OptionSetting::Kind::Bool:
        // The opposite of a Bool's default always differs from it.
        return !s.defaultValue.toBool();
    case OptionSetting::Kind::Text:
        if (auto* edit = qobject_cast<const QLineEdit*>(control); edit && !edit->inputMask().isEmpty()) {
            // Fill the mask: digits for "9", capitals for "N".
            QString text;
            // Only the mask part before ';' holds positions. The '>' that upper-cases input is
            // removed, so each remaining character is one position.
            const QString mask = edit->inputMask().section(';', 0, 0).remove('>');
            for (int i = 0; i < mask.size(); ++i)
                text += mask.at(i) == '9' ? QChar('0' + (i + variant) % 10) : QChar('A' + i + variant);
            return text;
        }
        // Plain text fields get the key, the non-ASCII letter Ā and the variant, so key "First"
        // with variant 1 gives "First Ā1".
        return QStringLiteral("%1 Ā%2").arg(s.key).arg(variant);
    case OptionSetting::Kind::Integer:
        // An Integer's value depends on its control and is chosen below.
        break;
    }
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return (s.defaultValue.toInt() + 1 + variant) % combo->count();
    if (auto* group = qobject_cast<const TRadioGroup*>(control))
        return (s.defaultValue.toInt() + 1 + variant) % group->Count();
    if (auto* spin = qobject_cast<const QSpinBox*>(control))
        return variant == 0 ? spin->maximum() : spin->minimum();
    return 3 + variant; // a number typed into an edit
}

// Brings the page of the control to the front, as a click on its tab does.
void pcOptionsShow(QWidget* form, QWidget* control)
{
    auto* pages = NamedChild<QTabWidget>(form, "pcOptions");
    for (int i = 0; i < pages->count(); ++i) {
        // isAncestorOf finds the page however deeply the control is nested in it.
        if (pages->widget(i)->isAncestorOf(control))
            pages->setCurrentIndex(i);
    }
}

} // namespace

class OptionsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everySettingHasItsControl();
    void settingsTakeOnlyTheTablesKeys();
    void everyCapacityIsItsControls();
    void loginReadsAStoredValueAsTheFormShowsIt_data();
    void loginReadsAStoredValueAsTheFormShowsIt();
    void defaultsAfterLogin();
    void blankFoldersAndSubjectReadAsDefault();
    void roundTrip_data();
    void roundTrip();
    void okWritesInTheTablesOrder();
    void okWritesOnlyWhatChanged();
    void okKeepsWhatAnotherWorkstationSaved();
    void cancelWritesNothing();
    void unfilledSpecialityListKeepsStoredValue();
    void specialityCodeAndName_data();
    void specialityCodeAndName();
    void dateFormat_data();
    void dateFormat();
    void monthHeaderFollowsWeekStart();
    void diskNumberCheck();
    void photoRenameEnablesOldName();
    void keyCapture();
    void profileFolderSavedAtOnce();
    void failedSettingsWriteIsReportedAndTheFormStays();
    void specialityListFromTheReferenceDatabase();
    void folderAndProgramChoices();
    void everyPageTabIsInView();
    void everyChoiceStartsAtWhatTheFormShows_data();
    void everyChoiceStartsAtWhatTheFormShows();

private:
    // The program folder for the test; it also holds anna's profile folder and database.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Connection to anna's database, handed to each form as Hdbc1.
    std::unique_ptr<THdbc> m_hdbc;
    QString settingsText() const;
};

void OptionsTest::init()
{
    // Without this, settings saved by an earlier test would be read at this test's login.
    TestSupport::resetUserSettings();
    m_dir = std::make_unique<QTemporaryDir>();
    // MyRegistry keeps its settings file in the program folder, so each test starts with a file of
    // its own.
    SetProgramFolder(m_dir->path());
    CurrentUser = QStringLiteral("anna");
    CurrentProfileFolder = m_dir->filePath("anna");
    const QString database = QDir(CurrentProfileFolder).filePath("tervix.mdb");
    UserDatabase::Create(database);
    m_hdbc = UserDatabase::ConnectionTo(database);
}

void OptionsTest::cleanup()
{
    // The connection closes before the folder holding its database is removed.
    m_hdbc.reset();
    m_dir.reset();
}

// Returns the whole settings file as text, or an empty text when it cannot be opened. Tests use it
// to compare files before and after, and to check the order of sections.
QString OptionsTest::settingsText() const
{
    QFile f(MyRegistry::SettingsFilePath());
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

void OptionsTest::everySettingHasItsControl()
{
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    // Every setting in the table names a child widget of the form; a failure message gives that
    // name.
    for (const OptionSetting& s : OptionSettings())
        QVERIFY2(form.findChild<QWidget*>(s.control), qPrintable(s.control));
    // The form has ten pages and opens on the info page.
    QCOMPARE(NamedChild<QTabWidget>(&form, "pcOptions")->count(), 10);
    QCOMPARE(NamedChild<QTabWidget>(&form, "pcOptions")->currentWidget(), NamedChild<QWidget>(&form, "tsInfo"));
}

void OptionsTest::settingsTakeOnlyTheTablesKeys()
{
    TUserSettings settings;
    // A value is kept in its setting's type, whatever it was given as.
    settings.Set("\\Calendar", "TimeInterval", "45");
    QCOMPARE(settings.CalendarTimeInterval(), 45);
    QCOMPARE(settings.Value("\\Calendar", "TimeInterval").typeId(), QMetaType::Int);
    // A misspelt key or a key in the wrong section sets nothing and says so.
    QVERIFY_THROWS_EXCEPTION(EDataMisuse, settings.Set("\\Info", "Frist", "Ilze"));
    QVERIFY_THROWS_EXCEPTION(EDataMisuse, settings.Set("", "First", "Ilze"));
    // After the refused sets, the name still reads as its empty default.
    QCOMPARE(settings.DocFirst(), QString());
}

void OptionsTest::everyCapacityIsItsControls()
{
    TfmOptions form(nullptr);
    form.ShowUserSettings();
    for (const OptionSetting& s : OptionSettings()) {
        // SettingCapacity gives the values a setting may take. For a list or radio group that is
        // its number of choices; for a spin box it is no choices, with its lowest and highest
        // values. Settings shown in any other control have none.
        const OptionCapacity* capacity = SettingCapacity(s);
        const QWidget* control = NamedChild<QWidget>(&form, s.control);
        if (s.key == QLatin1String("Spec")) {
            QVERIFY(!capacity); // as long as the reference list
        } else if (auto* combo = qobject_cast<const QComboBox*>(control)) {
            QVERIFY2(capacity, qPrintable(s.key));
            QCOMPARE(capacity->choices, combo->count());
        } else if (auto* group = qobject_cast<const TRadioGroup*>(control)) {
            QVERIFY2(capacity, qPrintable(s.key));
            // A radio group's choices are counted as its buttons.
            QCOMPARE(capacity->choices, int(group->findChildren<QAbstractButton*>().size()));
        } else if (auto* spin = qobject_cast<const QSpinBox*>(control)) {
            QVERIFY2(capacity, qPrintable(s.key));
            QCOMPARE(capacity->choices, 0);
            QCOMPARE(capacity->lowest, spin->minimum());
            QCOMPARE(capacity->highest, spin->maximum());
        } else {
            QVERIFY2(!capacity, qPrintable(s.key));
        }
    }
}

void OptionsTest::loginReadsAStoredValueAsTheFormShowsIt_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("stored");
    // The stored integers lie outside, below or at the edge of what each control can show. The
    // test only requires the login reading and the form to agree on the resulting value.
    QTest::newRow("date format past the list") << ""
                                               << "DateFormat" << 12;
    QTest::newRow("date format below it") << ""
                                          << "DateFormat" << -2;
    QTest::newRow("date format in it") << ""
                                       << "DateFormat" << 8;
    QTest::newRow("backup interval") << ""
                                     << "AutoBackupType" << 7;
    QTest::newRow("quick switch") << ""
                                  << "PacDBGridAction" << 5;
    QTest::newRow("modem port") << ""
                                << "DialModemPort" << 9;
    QTest::newRow("photo zoom above") << ""
                                      << "ImageViewPercentage" << 1000;
    QTest::newRow("photo zoom below") << ""
                                      << "ImageViewPercentage" << 5;
    QTest::newRow("JPEG quality") << ""
                                  << "JPGSaveQuality" << 101;
    QTest::newRow("photo disk") << ""
                                << "Disk" << 77;
    QTest::newRow("prescription top") << "\\MedicalPrescription"
                                      << "Top1" << -100;
    QTest::newRow("prescription line") << "\\MedicalPrescription"
                                       << "AddFirstLineToCheckup" << 3;
    QTest::newRow("slot minutes") << "\\Calendar"
                                  << "TimeInterval" << 0;
    QTest::newRow("clock") << "\\Calendar"
                           << "1224h" << 3;
    QTest::newRow("week start") << "\\Calendar"
                                << "WeekStartWith" << -1;
    QTest::newRow("title place") << "\\Print"
                                 << "RefSrcTitleY" << 999;
    QTest::newRow("font size") << "\\Print"
                               << "FontSize" << 3;
}

void OptionsTest::loginReadsAStoredValueAsTheFormShowsIt()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(int, stored);
    {
        // Scoped so the writer is gone before the store is read.
        MyRegistry reg;
        reg.OpenSection(QStringLiteral("Users\\anna") + section);
        reg.WriteInteger(key, stored);
    }
    // ReadLoginSettings reads the store as login does, without a form. Its value must equal what
    // the form reports after LoadSettings.
    const TUserSettings atLogin = ReadLoginSettings(CurrentUser, nullptr);
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.LoadCalendarUsers();
    form.LoadSettings();
    QCOMPARE(atLogin.Value(section, key), form.EditedSettings().Value(section, key));
}

void OptionsTest::defaultsAfterLogin()
{
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.FillDocSpecialities(Specialities);
    form.LoadCalendarUsers();
    form.LoadSettings();
    // With nothing stored, folder settings default to the home folder and the mail subject to a
    // fixed text.
    QCOMPARE(form.EditedSettings().BackupDir(), QDir::homePath());
    QCOMPARE(form.EditedSettings().ImageViewApp(), QDir::homePath());
    QCOMPARE(form.EditedSettings().ImageDir(), QDir::homePath());
    QCOMPARE(form.EditedSettings().MailSubject(), QStringLiteral("Paldies par pacientu"));
    QCOMPARE(form.EditedSettings().ImageViewPercentage(), 100);
    QCOMPARE(form.EditedSettings().ImagePrintRate(), 40);
    QCOMPARE(form.EditedSettings().JPGSaveQuality(), 70);
    QCOMPARE(form.EditedSettings().CalendarTimeInterval(), 30);
    QCOMPARE(form.EditedSettings().CalendarDisplayScale(), 24);
    QVERIFY(!form.EditedSettings().Use12HourClock());
    QCOMPARE(form.EditedSettings().WeekStartIndex(), 1);
    QVERIFY(form.EditedSettings().CalendarAddName());
    QVERIFY(form.EditedSettings().SearchForCode());
    QVERIFY(form.EditedSettings().CheckPatientSubRecCount());
    QCOMPARE(form.EditedSettings().PrescriptionCheckupAdd(), 1);
    QCOMPARE(form.EditedSettings().RefSrcTitleY(), 80);
    QCOMPARE(form.EditedSettings().PhotoDisk(), 0);
    // Automatic backup is off by default, so its interval list stays disabled.
    QVERIFY(!form.EditedSettings().IsAutoBackup());
    QVERIFY(!NamedChild<QComboBox>(&form, "cbAutoBackupType")->isEnabled());
    // The database folder field shows the current profile folder.
    QCOMPARE(NamedChild<QLineEdit>(&form, "edNetworkPath")->text(), CurrentProfileFolder);
    // The first speciality of the list is chosen by default.
    QCOMPARE(form.EditedSettings().GetDocSpecCode(), QStringLiteral("P01"));
}

void OptionsTest::blankFoldersAndSubjectReadAsDefault()
{
    {
        MyRegistry reg;
        reg.OpenSection("Users\\anna");
        // Blank or whitespace-only folders and an empty subject read as their defaults; other
        // texts are read with surrounding spaces trimmed.
        reg.WriteString("BackupDir", "   ");
        reg.WriteString("ImageDir", "");
        reg.WriteString("ImageViewApp", "  /opt/gimp  ");
        reg.OpenSection("Users\\anna\\Mail");
        reg.WriteString("Subject", "");
        reg.WriteString("Server", "  smtp.example  ");
    }
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.LoadSettings();
    QCOMPARE(form.EditedSettings().BackupDir(), QDir::homePath());
    QCOMPARE(form.EditedSettings().ImageDir(), QDir::homePath());
    QCOMPARE(form.EditedSettings().ImageViewApp(), QStringLiteral("/opt/gimp"));
    QCOMPARE(form.EditedSettings().MailSubject(), QStringLiteral("Paldies par pacientu"));
    QCOMPARE(form.EditedSettings().MailServer(), QStringLiteral("smtp.example"));
}

void OptionsTest::roundTrip_data()
{
    QTest::addColumn<OptionSetting>("setting");
    // One row per setting, named by section and key, such as \Calendar\TimeInterval; settings of
    // the user's own section give names such as \DateFormat.
    for (const OptionSetting& s : OptionSettings())
        QTest::newRow(qPrintable(s.section + "\\" + s.key)) << s;
}

void OptionsTest::roundTrip()
{
    QFETCH(OptionSetting, setting);
    // The setting's section extends the user's own section.
    const QString section = UserSection(CurrentUser) + setting.section;

    // A stored value reaches the control at login ...
    QVariant stored;
    {
        // This first form only finds the control and picks a value it can hold. Variant 0 is
        // stored and variant 1 is set later, so the two differ.
        TfmOptions probe(nullptr);
        probe.Hdbc1 = m_hdbc.get();
        probe.FillDocSpecialities(Specialities);
        probe.LoadSettings();
        stored = otherValue(probe.findChild<QWidget*>(setting.control), setting, 0);
    }
    {
        MyRegistry reg;
        reg.OpenSection(section);
        // The value is written in the setting's own kind, as the program itself stores it.
        if (setting.kind == OptionSetting::Kind::Bool)
            reg.WriteBool(setting.key, stored.toBool());
        else if (setting.kind == OptionSetting::Kind::Integer)
            reg.WriteInteger(setting.key, stored.toInt());
        else
            reg.WriteString(setting.key, stored.toString());
    }
    QVariant changed;
    {
        TfmOptions form(nullptr);
        form.Hdbc1 = m_hdbc.get();
        form.FillDocSpecialities(Specialities);
        form.LoadCalendarUsers();
        form.LoadSettings();
        QWidget* control = form.findChild<QWidget*>(setting.control);
        // ControlValue reads the control as the setting's kind, so it compares directly with the
        // stored value.
        QCOMPARE(ControlValue(control, setting.kind), stored);

        // ... and a changed control is written by OK ...
        changed = otherValue(control, setting, 1);
        SetControlValue(control, setting.kind, changed);
        QVERIFY(form.SaveSettings());
    }
    {
        MyRegistry reg;
        reg.OpenSection(section);
        // The key must exist in the store, showing that OK wrote this setting.
        QVERIFY(reg.ValueExists(setting.key));
    }
    // ... and read back at the next login.
    TfmOptions next(nullptr);
    next.Hdbc1 = m_hdbc.get();
    next.FillDocSpecialities(Specialities);
    next.LoadCalendarUsers();
    next.LoadSettings();
    QCOMPARE(ControlValue(next.findChild<QWidget*>(setting.control), setting.kind), changed);
}

void OptionsTest::okWritesInTheTablesOrder()
{
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.FillDocSpecialities(Specialities);
    form.LoadCalendarUsers();
    form.LoadSettings();
    // Every setting is changed so that every section gets written.
    for (const OptionSetting& s : OptionSettings()) {
        QWidget* control = form.findChild<QWidget*>(s.control);
        SetControlValue(control, s.kind, otherValue(control, s, 0));
    }
    QVERIFY(form.SaveSettings());
    const QString text = settingsText();
    // Each section header must come after the one before it. A missing header gives -1, which is
    // never greater than the last position, so it fails too.
    int last = -1;
    for (const char* section :
        {"[Users\\anna]", "[Users\\anna\\MedicalPrescription]", "[Users\\anna\\ConsentToOperation]",
            "[Users\\anna\\Calendar]", "[Users\\anna\\Mail]", "[Users\\anna\\Info]", "[Users\\anna\\Print]"}) {
        const int at = text.indexOf(section);
        QVERIFY2(at > last, qPrintable(section));
        last = at;
    }
    const int user = text.indexOf("[Users\\anna]");
    // Within the user's own section, DateFormat is written before IsInNetwork.
    QVERIFY(text.indexOf("DateFormat=", user) < text.indexOf("IsInNetwork=", user));
    // OK never writes the profile folder; only its own button does, as profileFolderSavedAtOnce
    // shows.
    QVERIFY(!text.contains("ProfileFolder"));
}

void OptionsTest::okWritesOnlyWhatChanged()
{
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.FillDocSpecialities(Specialities);
    form.LoadCalendarUsers();
    form.LoadSettings();
    NamedChild<QLineEdit>(&form, "edDocLast")->setText(QStringLiteral("Kalniņa"));
    NamedChild<QComboBox>(&form, "cbDateFormat")->setCurrentIndex(4);
    QVERIFY(form.SaveSettings());
    MyRegistry reg;
    reg.OpenSection(QStringLiteral("Users\\anna\\Info"));
    QCOMPARE(reg.ReadString(QStringLiteral("Last"), QString()), QStringLiteral("Kalniņa"));
    // Keys left at their loaded values are not written at all.
    QVERIFY(!reg.ValueExists(QStringLiteral("First")));
    reg.OpenSection(QStringLiteral("Users\\anna"));
    QCOMPARE(reg.ReadInteger(QStringLiteral("DateFormat"), 0), 4);
    QVERIFY(!reg.ValueExists(QStringLiteral("Disk")));
    // Changed back, a value is written again.
    NamedChild<QComboBox>(&form, "cbDateFormat")->setCurrentIndex(0);
    QVERIFY(form.SaveSettings());
    // A fallback of 4 would pass only if nothing had been written, so reading 0 shows the value
    // was written again.
    QCOMPARE(reg.ReadInteger(QStringLiteral("DateFormat"), 4), 0);
}

void OptionsTest::okKeepsWhatAnotherWorkstationSaved()
{
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.FillDocSpecialities(Specialities);
    form.LoadCalendarUsers();
    form.LoadSettings();
    // Only the first name is changed here, before the other workstation writes.
    NamedChild<QLineEdit>(&form, "edDocFirst")->setText(QStringLiteral("Inese"));

    // The same user's other workstation saves its options meanwhile, into
    // the settings file that both share.
    const QString ini = MyRegistry::SettingsFilePath();
    using TestSupport::OtherWorkstation;
    QVERIFY(OtherWorkstation::writeSetting(ini, QStringLiteral("Users\\anna\\Info"), QStringLiteral("SlKaseKods"),
        QStringLiteral("42")));
    QVERIFY(OtherWorkstation::writeSetting(ini, QStringLiteral("Users\\anna\\Info"), QStringLiteral("SKUserName"),
        QStringLiteral("AB12")));
    QVERIFY(OtherWorkstation::writeSetting(ini, QStringLiteral("Users\\anna\\Info"), QStringLiteral("First"),
        QStringLiteral("Jānis")));
    QVERIFY(OtherWorkstation::writeSetting(ini, QStringLiteral("Users\\anna"), QStringLiteral("Disk"),
        QStringLiteral("7")));

    // The first name was changed on both workstations. OK leaves the keys this form did not change
    // as the other workstation wrote them.
    NamedChild<QPushButton>(&form, "btOk")->click();
    QCOMPARE(form.result(), int(QDialog::Accepted));

    // Its values stay; the one changed here is this workstation's.
    TfmOptions next(nullptr);
    next.Hdbc1 = m_hdbc.get();
    next.FillDocSpecialities(Specialities);
    next.LoadCalendarUsers();
    next.LoadSettings();
    QCOMPARE(NamedChild<QLineEdit>(&next, "edDocSlKaseKods")->text(), QStringLiteral("42"));
    QCOMPARE(NamedChild<QLineEdit>(&next, "edDocSKTalonsUser")->text(), QStringLiteral("AB12"));
    // Edit5 is the control that shows the Disk setting.
    QCOMPARE(NamedChild<QLineEdit>(&next, "Edit5")->text(), QStringLiteral("7"));
    QCOMPARE(next.EditedSettings().DocFirst(), QStringLiteral("Inese"));
}

void OptionsTest::cancelWritesNothing()
{
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.LoadCalendarUsers();
    form.LoadSettings();
    const QString before = settingsText();
    NamedChild<QLineEdit>(&form, "edDocFirst")->setText("Jānis");
    NamedChild<QComboBox>(&form, "cbDateFormat")->setCurrentIndex(4);
    // The zero-delay timer clicks Cancel once exec's event loop runs.
    QTimer::singleShot(0, &form, [&form] { NamedChild<QPushButton>(&form, "btCancel")->click(); });
    QCOMPARE(form.exec(), int(QDialog::Rejected));
    // The whole file is compared as text, so any write at all would show.
    QCOMPARE(settingsText(), before);
    // The control keeps the edited value until the next login reads the store.
    QCOMPARE(form.EditedSettings().DocFirst(), QStringLiteral("Jānis"));
    // Loading again reads the unchanged store and drops the edit.
    form.LoadSettings();
    QCOMPARE(form.EditedSettings().DocFirst(), QString());
}

void OptionsTest::unfilledSpecialityListKeepsStoredValue()
{
    {
        MyRegistry reg;
        reg.OpenSection("Users\\anna\\Info");
        reg.WriteInteger("Spec", 2);
    }
    // No speciality list is filled, so the combo holds no item for the stored index 2; saving must
    // still keep 2.
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.LoadSettings();
    QVERIFY(form.SaveSettings());
    MyRegistry reg;
    reg.OpenSection("Users\\anna\\Info");
    // The fallback -9 would show a removed key.
    QCOMPARE(reg.ReadInteger("Spec", -9), 2);
}

void OptionsTest::specialityCodeAndName_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("family");
    // Index -1 is no choice: empty code and name, and not a family doctor. The rows mark P02 and
    // P027 as family specialities and P01 as not.
    QTest::newRow("none") << -1 << QString() << QString() << false;
    QTest::newRow("internist") << 0 << "P01"
                               << "Internists" << false;
    QTest::newRow("family doctor") << 1 << "P02" << QString::fromUtf8("Ģimenes ārsts") << true;
    QTest::newRow("paediatrician") << 2 << "P027"
                                   << "Pediatrs" << true;
}

void OptionsTest::specialityCodeAndName()
{
    QFETCH(int, index);
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.FillDocSpecialities(Specialities);
    NamedChild<QComboBox>(&form, "ccbDocSpec")->setCurrentIndex(index);
    QTEST(form.EditedSettings().GetDocSpecCode(), "code");
    QTEST(form.EditedSettings().GetDocSpecName(), "name");
    QTEST(form.EditedSettings().IsFamilyDoctor(), "family");
}

void OptionsTest::dateFormat_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QChar>("separator");
    // The index is the item in cbDateFormat. Each row gives 5 March 2009 as it should then print,
    // and the separator DateSeparator should report.
    QTest::newRow("dd.mm.gggg") << 0 << "05.03.2009" << QChar('.');
    QTest::newRow("gggg.mm.dd") << 3 << "2009.03.05" << QChar('.');
    QTest::newRow("gggg-mm-dd") << 4 << "2009-03-05" << QChar('-');
    QTest::newRow("mm/dd/gggg") << 8 << "03/05/2009" << QChar('/');
}

void OptionsTest::dateFormat()
{
    QFETCH(int, index);
    QFETCH(QString, shown);
    // A grid of check-ups and a date picker, as the record pages show them.
    const QString file = m_dir->filePath("dates.mdb");
    // A check-up table with one date, shown through a grid model and a date picker built before
    // the form. This checks that an applied format reaches controls that already exist.
    QVERIFY(TestSupport::CreateDatabase(file,
        {"CREATE TABLE checkup (Checkid INTEGER PRIMARY KEY AUTOINCREMENT, Dat DATETIME)",
            "INSERT INTO checkup (Dat) VALUES ('2009-03-05 00:00:00')"}));
    THdbc hdbc;
    hdbc.Attributes = {"DBQ=" + file};
    TOEDataSet checkups(&hdbc);
    checkups.SetSQL("SELECT * FROM checkup");
    TDataSource source(&checkups);
    TDataSetModel grid;
    grid.setDataSource(&source);
    checkups.Open();
    // Spying on dataChanged shows whether the grid was told to repaint.
    QSignalSpy repainted(&grid, &QAbstractItemModel::dataChanged);
    TMyDateTimePicker picker;
    picker.setDate(QDate(2009, 3, 5));

    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.LoadCalendarUsers();
    form.LoadSettings();
    form.show();
    // OK must apply the settings once, emitting settingsApplied a single time.
    QSignalSpy applied(&form, &TfmOptions::settingsApplied);
    NamedChild<QComboBox>(&form, "cbDateFormat")->setCurrentIndex(index);
    NamedChild<QPushButton>(&form, "btOk")->click();
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(applied.count(), 1);
    QCOMPARE(QDate(2009, 3, 5).toString(ShortDateFormat()), shown);
    QTEST(DateSeparator(), "separator");
    QCOMPARE(grid.index(0, 1).data().toString(), shown);
    // Index 0 gives the format already shown, so only the other rows make the grid repaint.
    QCOMPARE(repainted.isEmpty(), index == 0);
    QCOMPARE(picker.Editor()->text(), shown);
    checkups.Close();
    // Puts back dd.MM.yyyy, the format of index 0, for the tests that follow.
    SetDisplayDateFormat("dd.MM.yyyy");
}

void OptionsTest::monthHeaderFollowsWeekStart()
{
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.LoadSettings();
    // The header's first day name follows the chosen week start. With index 1, the day that index
    // 0 puts first moves to the end.
    NamedChild<QComboBox>(&form, "cbWeekStartWith")->setCurrentIndex(1);
    QCOMPARE(form.EditedSettings().MonthHeaderDayNames().first(), QStringLiteral("pirmdiena"));
    QCOMPARE(form.EditedSettings().MonthHeaderDayNames().last(), QStringLiteral("svētdiena"));
    NamedChild<QComboBox>(&form, "cbWeekStartWith")->setCurrentIndex(0);
    QCOMPARE(form.EditedSettings().MonthHeaderDayNames().first(), QStringLiteral("svētdiena"));
}

void OptionsTest::diskNumberCheck()
{
    // Collects the texts of the message boxes the form shows.
    TestSupport::ScriptedMessages messages;
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    NamedChild<QLineEdit>(&form, "Edit5")->setText("12");
    // 12 is accepted; -1 and "x1" are each refused with one message.
    QVERIFY(form.Edit5Exit());
    NamedChild<QLineEdit>(&form, "Edit5")->setText("-1");
    QVERIFY(!form.Edit5Exit());
    NamedChild<QLineEdit>(&form, "Edit5")->setText("x1");
    QVERIFY(!form.Edit5Exit());
    QCOMPARE(messages.texts(), QStringList({"Nav korekts skaitlis.", "Nav korekts skaitlis."}));
    // Saving while "x1" is still in the field stores 0 for the disk.
    QVERIFY(form.SaveSettings());
    MyRegistry reg;
    reg.OpenSection("Users\\anna");
    QCOMPARE(reg.ReadInteger("Disk", -9), 0); // not a number: 0
}

void OptionsTest::photoRenameEnablesOldName()
{
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    NamedChild<QCheckBox>(&form, "cbIncludeOldName")->setChecked(true);
    // Ticking rename enables the old-name option and clears it, even though it was ticked before.
    NamedChild<QCheckBox>(&form, "cbRenamePhoto")->click();
    QVERIFY(NamedChild<QCheckBox>(&form, "cbRenamePhoto")->isChecked());
    QVERIFY(NamedChild<QCheckBox>(&form, "cbIncludeOldName")->isEnabled());
    QVERIFY(!NamedChild<QCheckBox>(&form, "cbIncludeOldName")->isChecked());
    // Ticking automatic backup enables its interval list.
    NamedChild<QCheckBox>(&form, "cbAutoBackup")->click();
    QVERIFY(NamedChild<QComboBox>(&form, "cbAutoBackupType")->isEnabled());
}

void OptionsTest::keyCapture()
{
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    // While only Ctrl is down the field shows "Ctrl+", and releasing with no key resets it to
    // "None".
    form.DBEdit1KeyDown(Qt::Key_Control, Qt::ControlModifier);
    QCOMPARE(NamedChild<QLineEdit>(&form, "DBEdit1")->text(), QStringLiteral("Ctrl+"));
    form.DBEdit1KeyUp();
    QCOMPARE(NamedChild<QLineEdit>(&form, "DBEdit1")->text(), QStringLiteral("None"));
    // A complete combination stays in the field after the keys are released.
    form.DBEdit1KeyDown(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(NamedChild<QLineEdit>(&form, "DBEdit1")->text(), QStringLiteral("Ctrl+Shift+K"));
    form.DBEdit1KeyUp();
    QCOMPARE(NamedChild<QLineEdit>(&form, "DBEdit1")->text(), QStringLiteral("Ctrl+Shift+K"));
    // A key without a modifier is refused and shows "None".
    form.DBEdit1KeyDown(Qt::Key_K, Qt::NoModifier);
    QCOMPARE(NamedChild<QLineEdit>(&form, "DBEdit1")->text(), QStringLiteral("None"));
    // HotkeyKeyText names keys as the hotkey table does, F1 and keypad 1 included.
    QCOMPARE(HotkeyKeyText(Qt::Key_7, Qt::ControlModifier | Qt::ShiftModifier), QStringLiteral("Ctrl+Shift+7"));
    QCOMPARE(HotkeyKeyText(Qt::Key_F1, Qt::ControlModifier), QStringLiteral("Ctrl+p"));
    QCOMPARE(HotkeyKeyText(Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier), QStringLiteral("Ctrl+a"));
}

void OptionsTest::profileFolderSavedAtOnce()
{
    // The answers go to the two questions in turn. No to the first press leaves the folder
    // unsaved; Yes to the second saves it at once, without OK.
    TestSupport::ScriptedMessages messages({QMessageBox::No, QMessageBox::Yes});
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    NamedChild<QLineEdit>(&form, "edNetworkPath")->setText("/srv/share/anna");
    QVERIFY(NamedChild<QPushButton>(&form, "Button8")->isEnabled());
    form.Button8Click();
    {
        MyRegistry reg;
        reg.OpenSection("Users\\anna");
        QVERIFY(!reg.ValueExists("ProfileFolder"));
    }
    form.Button8Click();
    MyRegistry reg;
    reg.OpenSection("Users\\anna");
    QCOMPARE(reg.ReadString("ProfileFolder", QString()), QStringLiteral("/srv/share/anna"));
    QCOMPARE(messages.texts().last(),
        QStringLiteral("Datubāzes direktorija nomainīta uz:\n\"/srv/share/anna\".\n"
                       "Programma ir jāpārstartē lai izmaiņas stātos spēkā."));
}

void OptionsTest::failedSettingsWriteIsReportedAndTheFormStays()
{
    // A separate program folder that can be deleted, so the settings file loses its folder while
    // m_dir keeps the user database.
    auto program = std::make_unique<QTemporaryDir>();
    SetProgramFolder(program->path());
    {
        MyRegistry reg;
        reg.OpenSection("Users\\anna");
        reg.WriteInteger("DateFormat", 1);
    }
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.FillDocSpecialities(Specialities);
    form.LoadCalendarUsers();
    form.LoadSettings();
    // Applying once fixes the current date format, to compare with after the failed OK.
    form.ApplySettings();
    const QString shownFormat = ShortDateFormat();
    NamedChild<QComboBox>(&form, "cbDateFormat")->setCurrentIndex(4);
    form.show();
    // The folder of the settings file went away (a network folder lost).
    QVERIFY(QDir(program->path()).removeRecursively());

    QStringList reported;
    // The handler records each error's message instead of showing it; the previous handler is put
    // back afterwards.
    const ApplicationErrorHandler previous = SetApplicationErrorHandler([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            reported.append(QString::fromUtf8(e.what()));
        }
    });
    // RunGuarded runs the click so that its failure reaches the handler set above; exactly one
    // report is expected.
    RunGuarded([&] { NamedChild<QPushButton>(&form, "btOk")->click(); });
    SetApplicationErrorHandler(previous);

    QCOMPARE(reported.size(), 1);
    QVERIFY2(reported.first().startsWith("Iestatījumu \"DateFormat\" nevar saglabāt datnē"),
        qPrintable(reported.first()));
    QVERIFY(form.isVisible());
    // The dialog was neither accepted nor rejected: its result stays 0 and it remains shown.
    QCOMPARE(form.result(), 0);
    QCOMPARE(ShortDateFormat(), shownFormat); // nothing applied
    MyRegistry fresh;
    fresh.OpenSection("Users\\anna");
    // A fresh registry reads the store again; the fallback -1 shows DateFormat was not saved.
    QCOMPARE(fresh.ReadInteger("DateFormat", -1), -1);
    // Points the program folder back at m_dir before cleanup.
    SetProgramFolder(m_dir->path());
}

void OptionsTest::specialityListFromTheReferenceDatabase()
{
    TDM1 dm;
    TfmOptions form(&dm);
    form.Hdbc1 = m_hdbc.get();
    {
        // No reference database beside the program.
        TestSupport::ScriptedMessages messages;
        form.LoadCalendarUsers();
        // With no reference database, one error message is shown and the list stays empty.
        QCOMPARE(messages.texts(), QStringList{"Nevar ielasīt specialitātes"});
        QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
        QCOMPARE(NamedChild<QComboBox>(&form, "ccbDocSpec")->count(), 0);
    }
    // Copies the reference database into the program folder, where LoadCalendarUsers looks for it.
    QVERIFY(QFile::copy(QDir(TestSupport::programDir()).filePath("dati.mdb"), m_dir->filePath("dati.mdb")));
    TestSupport::ScriptedMessages messages;
    form.LoadCalendarUsers();
    const int count = NamedChild<QComboBox>(&form, "ccbDocSpec")->count();
    QVERIFY(count > 3);
    NamedChild<QComboBox>(&form, "ccbDocSpec")->setCurrentIndex(2);
    const QString code = form.EditedSettings().GetDocSpecCode();
    // The next login fills it again: the same list, the same choice.
    form.LoadCalendarUsers();
    QCOMPARE(NamedChild<QComboBox>(&form, "ccbDocSpec")->count(), count);
    QCOMPARE(form.EditedSettings().GetDocSpecCode(), code);
    QCOMPARE(messages.texts(), QStringList());
    // Disconnects the reference database before the folder holding the copy is removed.
    dm.HdbcDati->Disconnect();
}

void OptionsTest::folderAndProgramChoices()
{
    const QString bin = m_dir->filePath("bin");
    QVERIFY(QDir().mkpath(bin));
    for (const char* name : {"gimp", "notes.txt"}) {
        QFile f(QDir(bin).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Only one of the two files is made executable for its owner, so the program choice has
    // something to list.
    QFile::setPermissions(QDir(bin).filePath("gimp"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString backups = m_dir->filePath("kopijas");
    QVERIFY(QDir().mkpath(backups));

    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    // The controls start at a file inside bin and at m_dir, the folders the dialogs are expected
    // to open in.
    NamedChild<QLabel>(&form, "Label10")->setText(QDir(bin).filePath("notes.txt"));
    NamedChild<QLineEdit>(&form, "edBackup")->setText(m_dir->path());
    QDir::Filters listed;
    QString openedIn;
    QFileDialog::FileMode mode{};
    // Arms a zero-delay timer that records the dialog's filter, folder and mode, then chooses the
    // given path in it.
    const auto choose = [&](const QString& chosen) {
        QTimer::singleShot(0, [&, chosen] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            listed = dialog->filter();
            openedIn = dialog->directory().absolutePath();
            mode = dialog->fileMode();
            TestSupport::chooseInFileDialog(dialog, chosen);
        });
    };

    // The picture editor is chosen among the programs of a folder.
    choose(QDir(bin).filePath("gimp"));
    NamedChild<QPushButton>(&form, "Button5")->click();
    QCOMPARE(form.EditedSettings().ImageViewApp(), QDir(bin).filePath("gimp"));
    // The program choice lists executables and opens in the folder of the value shown.
    QVERIFY(listed.testFlag(QDir::Executable));
    QCOMPARE(openedIn, bin);

    // The backup folder through the folder browse, started at the folder set.
    choose(backups);
    NamedChild<QPushButton>(&form, "Button2")->click();
    // The backup folder is chosen with a dialog in directory mode.
    QCOMPARE(mode, QFileDialog::Directory);
    QCOMPARE(openedIn, m_dir->path());
    QCOMPARE(form.EditedSettings().BackupDir(), backups);
}

void OptionsTest::everyPageTabIsInView()
{
    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    form.LoadCalendarUsers();
    form.LoadSettings();
    form.show();
    const QTabBar* tabs = NamedChild<QTabWidget>(&form, "pcOptions")->tabBar();
    QCOMPARE(tabs->count(), 10);
    for (int i = 0; i < tabs->count(); ++i)
        QVERIFY2(tabs->rect().contains(tabs->tabRect(i)), qPrintable(tabs->tabText(i)));
    // Each page has the room it asks for, the first one shown included.
    for (int i = 0; i < NamedChild<QTabWidget>(&form, "pcOptions")->count(); ++i) {
        const QWidget* page = NamedChild<QTabWidget>(&form, "pcOptions")->widget(i);
        // Each page's minimum size hint must fit in the current page, since all pages share that
        // area.
        QVERIFY2(page->minimumSizeHint().width() <= NamedChild<QTabWidget>(&form, "pcOptions")->currentWidget()->width()
                && page->minimumSizeHint().height()
                    <= NamedChild<QTabWidget>(&form, "pcOptions")->currentWidget()->height(),
            qPrintable(tabs->tabText(i)));
    }
}

void OptionsTest::everyChoiceStartsAtWhatTheFormShows_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("section"); // of the saved value; "-" for the profile folder
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("chosen"); // below the folder "shown"; empty: the folder itself
    QTest::addColumn<bool>("typed");     // typed into the control, else chosen with the button
    // Rows with typed true change an edit by typing. The picture editor and photo folder are shown
    // in labels, so they change only through their buttons.
    QTest::newRow("backup folder") << "Button2"
                                   << "edBackup"
                                   << ""
                                   << "BackupDir"
                                   << "" << true;
    QTest::newRow("picture editor") << "Button5"
                                    << "Label10"
                                    << ""
                                    << "ImageViewApp"
                                    << "editor" << false;
    QTest::newRow("photo folder") << "Button6"
                                  << "Label13"
                                  << ""
                                  << "ImageDir"
                                  << "" << false;
    QTest::newRow("consent header") << "Button9"
                                    << "Edit1"
                                    << "\\ConsentToOperation"
                                    << "HeaderFile"
                                    << "header.rtf" << true;
    QTest::newRow("consent logo") << "Button10"
                                  << "Edit2"
                                  << "\\ConsentToOperation"
                                  << "LogoFile"
                                  << "logo.png" << true;
    // The database folder has no key: its value is CurrentProfileFolder, not a stored setting.
    QTest::newRow("database folder") << "Button1"
                                     << "edNetworkPath"
                                     << "-"
                                     << ""
                                     << "" << true;
}

// Each "..." of the form starts at the value the form shows, typed or
// chosen since the last "Labi", not at the saved one.
void OptionsTest::everyChoiceStartsAtWhatTheFormShows()
{
    QFETCH(QString, button);
    QFETCH(QString, control);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, chosen);
    QFETCH(bool, typed);
    // Makes the folders "saved" and "shown" and, when a file is chosen, an executable file of that
    // name in each.
    for (const char* folder : {"saved", "shown"}) {
        QVERIFY(QDir().mkpath(m_dir->filePath(folder)));
        if (chosen.isEmpty())
            continue;
        QFile file(QDir(m_dir->filePath(folder)).filePath(chosen));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Made executable so the file is also listed by a choice that lists programs only.
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    const auto inFolder = [&](const char* folder) {
        const QString path = m_dir->filePath(folder);
        return chosen.isEmpty() ? path : QDir(path).filePath(chosen);
    };
    // A section of "-" marks the database folder, which is set directly rather than stored.
    if (section == "-")
        CurrentProfileFolder = inFolder("saved");
    else
        TestSupport::setUserSetting(section, key, inFolder("saved"));

    TfmOptions form(nullptr);
    form.Hdbc1 = m_hdbc.get();
    // Fills the form from the store, so the control first shows the saved path.
    form.ShowUserSettings();
    form.show();
    // The mouse and key events below need the form on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget* shownIn = NamedChild<QWidget>(&form, control);
    const auto shownText = [shownIn] {
        if (auto* edit = qobject_cast<QLineEdit*>(shownIn))
            return edit->text();
        return qobject_cast<QLabel*>(shownIn)->text();
    };
    QCOMPARE(shownText(), inFolder("saved"));
    QString openedIn;
    // Arms a zero-delay timer that records where the dialog opened, then rejects it for an empty
    // choice or picks the given path.
    const auto answer = [&openedIn](const QString& choice) {
        QTimer::singleShot(0, [&openedIn, choice] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            openedIn = dialog->directory().absolutePath();
            if (choice.isEmpty())
                dialog->reject();
            else
                TestSupport::chooseInFileDialog(dialog, choice);
        });
    };
    auto* press = NamedChild<QPushButton>(&form, button);
    if (typed) {
        // Typing needs the control's page in front and the focus. Ctrl+A then Delete clears the
        // old text first.
        pcOptionsShow(&form, shownIn);
        shownIn->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(shownIn, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(shownIn, Qt::Key_Delete);
        TestSupport::typeText(shownIn, inFolder("shown"));
    } else {
        answer(inFolder("shown"));
        QTest::mouseClick(press, Qt::LeftButton);
    }
    QCOMPARE(shownText(), inFolder("shown"));

    // A second press is cancelled. It must open in the shown folder, not the saved one.
    answer(QString());
    QTest::mouseClick(press, Qt::LeftButton);
    QCOMPARE(openedIn, m_dir->filePath("shown"));
    QCOMPARE(shownText(), inFolder("shown")); // cancelled: as it was
}

ORDIVALE_TEST(OptionsTest)
#include "tst_options.moc"
