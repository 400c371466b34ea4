#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "core/options/options.h"
#include "core/options/optionsSettings.h"
#include "core/options/optionsWidgets.h"
#include "mainwindow/frame/PageTable.h"
#include "mainwindow/frame/main.h"
#include "platform/db/EDataMisuse.h"
#include "platform/db/TDataSource.h"
#include "platform/widgets/NamedChild.h"
#include "support/PracticeWindow.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <memory>

// The names the window's tables give its controls, checked on the real
// logged-in window: every one stands for a control of the kind its users
// take it for, so a control renamed on one side is caught here, and a look-up
// of a name that is not there reaches the standard error display.
class NamedControlsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyPageNameResolves_data();
    void everyPageNameResolves();
    void everyOptionSettingHasAControlOfItsKind();
    void aMissingNameIsShownAsAnError();

private:
    std::unique_ptr<PracticeWindow> m_practice;
    TfmMain* m_window = nullptr;
};

void NamedControlsTest::init()
{
    m_practice = std::make_unique<PracticeWindow>();
    QVERIFY(m_practice->isValid());
    m_practice->addPatient(QStringLiteral("Bērziņa"), QStringLiteral("Ilze"));
    m_window = m_practice->logIn();
    QVERIFY(m_window);
}

void NamedControlsTest::cleanup()
{
    m_practice.reset();
    m_window = nullptr;
}

void NamedControlsTest::everyPageNameResolves_data()
{
    QTest::addColumn<int>("index");
    for (const TPageInfo& page : PageTable)
        QTest::newRow(page.SheetName) << page.Tag;
}

void NamedControlsTest::everyPageNameResolves()
{
    QFETCH(int, index);
    const TPageInfo& page = PageTable[size_t(index)];
    try {
        QCOMPARE(NamedChild<QAbstractButton>(m_window, page.ButtonName), m_window->PageButton(page.Tag));
        QCOMPARE(NamedChild<QWidget>(m_window, page.SheetName), m_window->PageSheet(page.Tag));
        QCOMPARE(NamedChild<QAction>(m_window, page.MenuItemName), m_window->PageMenuItem(page.Tag));
        if (*page.GridName)
            QCOMPARE(NamedChild<TDBGrid>(m_window, page.GridName), m_window->Grid(page.Tag));
        if (*page.DataSourceName) {
            const auto* source = NamedChild<TDataSource>(DM1, page.DataSourceName, Qt::FindDirectChildrenOnly);
            QVERIFY(source->DataSet());
            QCOMPARE(source->DataSet()->TableName, QString::fromLatin1(page.Table));
        }
    } catch (const EDataMisuse& e) {
        QFAIL(qPrintable(e.Message));
    }
}

void NamedControlsTest::everyOptionSettingHasAControlOfItsKind()
{
    TfmOptions form(DM1);
    for (const OptionSetting& setting : OptionSettings()) {
        try {
            const QObject* control = NamedChild<QWidget>(&form, setting.control);
            // The kinds the settings are read into and written from.
            QVERIFY2(qobject_cast<const QComboBox*>(control) || qobject_cast<const TRadioGroup*>(control)
                    || qobject_cast<const QCheckBox*>(control) || qobject_cast<const QSpinBox*>(control)
                    || qobject_cast<const QLineEdit*>(control) || qobject_cast<const QLabel*>(control),
                qPrintable(setting.control));
        } catch (const EDataMisuse& e) {
            QFAIL(qPrintable(e.Message));
        }
    }
}

void NamedControlsTest::aMissingNameIsShownAsAnError()
{
    // A reload would open the patient list again.
    QSignalSpy reloads(DM1, &TDM1::patientListOpened);
    TestSupport::ScriptedMessages messages;
    // A table that names a control the window does not have, looked up in an
    // event the application delivers.
    QTimer::singleShot(0, m_window, [this] { NamedChild<QAbstractButton>(m_window, "btNavTadas")->click(); });
    QTRY_COMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.texts(), QStringList{"Objekts \"btNavTadas\" (QAbstractButton) nav atrasts objektā fmMain."});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QCOMPARE(reloads.count(), 0);
}

ORDIVALE_TEST(NamedControlsTest)
#include "tst_namedcontrols.moc"
