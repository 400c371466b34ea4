/*
 * Checks the start-up forms: the frameless splash TfmFirstScreen, the TfmAbout box, and the
 * AboutDetails it reads from the "About" settings section. It also checks the folders derived from
 * CurrentProfileFolder and the application title used as a message caption. Each test gets a new
 * TempProgramFolder from init, and cleanup clears the title and drops the folder. Link clicks are
 * caught by pointing the https and mailto handlers of QDesktopServices at a UrlRecorder, so no
 * browser or mail program is started.
 */
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/startup/About.h"
#include "core/startup/firstscreen.h"
#include "support/TempProgramFolder.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Records the addresses the program hands to the desktop.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls the handler by the name "open" through the meta-object system, so it
    // must stay a slot that takes a QUrl.
    void open(const QUrl& url) { opened.append(url); }
};

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void splashForm();
    void aboutBoxShowsTitleAndDefaults();
    void aboutDetailsComeFromSettings();
    void linksOpenTheSiteAndMail();
    void clickElsewhereCloses_data();
    void clickElsewhereCloses();
    void derivedFoldersFollowTheProfileFolder();
    void titleCaptionsMessagesButNoWindow();

private:
    std::unique_ptr<TempProgramFolder> m_dir;
};

void StartupTest::init()
{
    m_dir = std::make_unique<TempProgramFolder>();
}

void StartupTest::cleanup()
{
    // The title is a global that outlives the test; clearing it keeps later tests from seeing
    // "Ordivale 2.7.2".
    SetApplicationTitle(QString());
    m_dir.reset();
}

void StartupTest::splashForm()
{
    TfmFirstScreen splash;
    QCOMPARE(splash.objectName(), QString("fmFirstScreen"));
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(splash.size(), QSize(416, 311));
    QCOMPARE(splash.palette().color(QPalette::Window), QColor(83, 55, 36));
    auto* image = splash.findChild<QLabel*>("Image1");
    QVERIFY(image);
    QVERIFY(!image->pixmap().isNull());
    QCOMPARE(image->geometry(), QRect(0, 0, 416, 311));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Centred on the primary screen's available area within one pixel, which allows for integer
    // rounding of both centres.
    QVERIFY(qAbs(splash.geometry().center().x() - area.center().x()) <= 1);
    QVERIFY(qAbs(splash.geometry().center().y() - area.center().y()) <= 1);

    splash.ShowAndRepaint();
    QVERIFY(splash.isVisible());
    // The picture covers the form: it is not just the background colour.
    const QImage shot = splash.grab().toImage();
    // The point 208,105 lies inside the picture, halfway across its 416 pixels; the form's colour
    // 83,55,36 there would mean the picture did not paint.
    QVERIFY(shot.pixelColor(208, 105) != QColor(83, 55, 36));
}

void StartupTest::aboutBoxShowsTitleAndDefaults()
{
    SetApplicationTitle("Ordivale 2.7.2");
    TfmAbout about;
    QCOMPARE(about.windowTitle(), QString("Par"));
    QCOMPARE(about.size(), QSize(424, 266));
    QCOMPARE(about.palette().color(QPalette::Window), QColor(Qt::white));
    auto* product = about.findChild<QLabel*>("ProductName");
    QVERIFY(product);
    QCOMPARE(product->text(), QString("Ordivale 2.7.2"));
    QVERIFY(product->font().bold());
    auto* web = about.findChild<QLabel*>("lbWeb");
    auto* mail = about.findChild<QLabel*>("lbEMail");
    QVERIFY(web && mail);
    QVERIFY(web->font().underline());
    QCOMPARE(web->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(web->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QVERIFY(!web->text().isEmpty());
    QVERIFY(mail->text().contains('@'));
    QStringList texts;
    for (auto* label : about.findChildren<QLabel*>())
        texts << label->text();
    QVERIFY(texts.contains("Internets"));
    QVERIFY(texts.contains("E-pasts"));
    auto* close = about.findChild<QPushButton*>();
    QVERIFY(close);
    QCOMPARE(close->text(), QString::fromUtf8("Aizvērt"));
    // Reading the defaults writes nothing.
    QVERIFY(!QFile::exists(MyRegistry::SettingsFilePath()));
}

void StartupTest::aboutDetailsComeFromSettings()
{
    {
        MyRegistry reg;
        reg.OpenSection("About");
        reg.WriteString("Maker", "SIA Tests");
        reg.WriteString("Phone", "+371 20000000");
        reg.WriteString("Web", "www.tests.example");
        reg.WriteString("EMail", "sales@tests.example");
    }
    const AboutDetails d = AboutDetails::Read();
    QCOMPARE(d.Maker, QString("SIA Tests"));
    QVERIFY(!d.Address.isEmpty());
    QCOMPARE(d.WebUrl(), QUrl("http://www.tests.example"));
    QCOMPARE(d.MailUrl(), QUrl("mailto:sales@tests.example"));

    TfmAbout about;
    // The labels start or end with the stored values: lbMaker has further lines after "SIA Tests",
    // and lbPhone has text before the number.
    QVERIFY(about.findChild<QLabel*>("lbMaker")->text().startsWith("SIA Tests\n"));
    QVERIFY(about.findChild<QLabel*>("lbPhone")->text().endsWith("+371 20000000"));
}

void StartupTest::linksOpenTheSiteAndMail()
{
    {
        MyRegistry reg;
        reg.OpenSection("About");
        reg.WriteString("Web", "https://www.tests.example/");
        reg.WriteString("EMail", "sales@tests.example");
    }
    UrlRecorder recorder;
    // Both schemes go to the recorder before the box opens and are unset before the check, so a
    // failing comparison does not leave them set.
    QDesktopServices::setUrlHandler("https", &recorder, "open");
    QDesktopServices::setUrlHandler("mailto", &recorder, "open");

    TfmAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::mouseClick(about.findChild<QLabel*>("lbWeb"), Qt::LeftButton);
    QTest::mouseClick(about.findChild<QLabel*>("lbEMail"), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("mailto");

    // The stored https address is opened as it is and the mail address as a mailto link, in the
    // order they were clicked.
    QCOMPARE(recorder.opened, (QList<QUrl>{QUrl("https://www.tests.example/"), QUrl("mailto:sales@tests.example")}));
    // A link click leaves the box open.
    QVERIFY(about.isVisible());
}

void StartupTest::clickElsewhereCloses_data()
{
    QTest::addColumn<QString>("target");
    // An empty target clicks the box itself at 410,10, near the right edge of its 424-pixel width;
    // the other rows click at 3,3 inside the named child. The link labels are left out, because a
    // click on them opens the link and keeps the box open.
    QTest::newRow("face") << QString();
    QTest::newRow("picture") << QString("ProgramIcon");
    QTest::newRow("title") << QString("ProductName");
    QTest::newRow("maker") << QString("lbMaker");
    QTest::newRow("caption") << QString("lbWebCaption");
    QTest::newRow("button") << QString("btClose");
}

void StartupTest::clickElsewhereCloses()
{
    QFETCH(QString, target);
    TfmAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QWidget* widget = target.isEmpty() ? &about : about.findChild<QWidget*>(target);
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, target.isEmpty() ? QPoint(410, 10) : QPoint(3, 3));
    QVERIFY(!about.isVisible());
}

void StartupTest::derivedFoldersFollowTheProfileFolder()
{
    CurrentProfileFolder = "/data/anna";
    // Both folders are derived from CurrentProfileFolder on each call, so changing it changes the
    // next answer.
    QCOMPARE(PluginsFolder(), QString("/data/anna/plugins"));
    QCOMPARE(SoundFolder(), QString("/data/anna/sound"));
    CurrentProfileFolder = "/data/juris";
    QCOMPARE(PluginsFolder(), QString("/data/juris/plugins"));
    // Cleared because CurrentProfileFolder is a global that stays set for the tests that follow.
    CurrentProfileFolder.clear();
}

void StartupTest::titleCaptionsMessagesButNoWindow()
{
    const QString displayName = QGuiApplication::applicationDisplayName();
    SetApplicationTitle("Ordivale 2.7.2");
    // The window system appends the display name to every window's caption:
    // it stays the program's name, so a dialog's caption is its own.
    QCOMPARE(QGuiApplication::applicationDisplayName(), displayName);
    QVERIFY(!displayName.contains("2.7.2"));
    QCOMPARE(ApplicationTitle(), QString("Ordivale 2.7.2"));
    TestSupport::ScriptedMessages messages;
    AppMessageBox::information("Rezerves kopija ir izveidota.");
    // ScriptedMessages records the box rather than showing it; its caption is the application
    // title, not the display name.
    QCOMPARE(messages.shown().first().caption, QString("Ordivale 2.7.2"));
}

ORDIVALE_TEST(StartupTest)
#include "tst_startup.moc"
