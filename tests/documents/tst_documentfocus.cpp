#include "core/data/datamod.h"
#include "documents/DocumentDialog.h"
#include "documents/DocumentDialogs.h"
#include "documents/dialogAmbMedKarte.h"
#include "support/DocumentPractice.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// A document dialog opens with the keyboard in its first field: what the
// doctor types goes there, and a blank typed at once prints nothing.
class DocumentFocusTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newDocumentStartsInItsFirstField_data();
    void newDocumentStartsInItsFirstField();
    void outpatientCardStartsInItsFirstField();

private:
    std::unique_ptr<DocumentPractice> m_practice;
};

namespace {

// The document data sets by the names the rows give them.
TOEDataSet* documentSetNamed(const QString& name)
{
    const std::pair<const char*, TOEDataSet * TDM1::*> sets[] = {{"patohist", &TDM1::setPatoHist},
        {"uztriepe", &TDM1::setUztriepe}, {"citolog", &TDM1::setCitolog}, {"narkopsiho", &TDM1::setNarkoPsiho}};
    for (const auto& [setName, member] : sets)
        if (name == QLatin1String(setName))
            return DM1->*member;
    return nullptr;
}

// Where the dialog on top has its keyboard focus, as the name of the
// control the focus is in; a button's name says so.
QString focusedControlOf(QWidget* dialog, const QString& expected)
{
    QWidget* focus = dialog->focusWidget();
    if (!focus)
        return QStringLiteral("(nothing)");
    if (qobject_cast<QPushButton*>(focus))
        return QStringLiteral("button ") + focus->objectName();
    QWidget* field = dialog->findChild<QWidget*>(expected);
    if (field && (field == focus || field->isAncestorOf(focus)))
        return expected;
    return focus->objectName();
}

} // namespace

void DocumentFocusTest::init()
{
    m_practice = std::make_unique<DocumentPractice>();
    QVERIFY(m_practice->isValid());
    m_practice->showPatient(m_practice->Pacid);
    RegisterDocumentDialogs(*DM1);
    m_practice->openDialogsOnInsert();
}

void DocumentFocusTest::cleanup()
{
    DM1->Openers = RecordDialogOpeners();
    m_practice.reset();
}

void DocumentFocusTest::newDocumentStartsInItsFirstField_data()
{
    QTest::addColumn<QString>("documents");
    QTest::addColumn<QString>("firstField");
    QTest::newRow("pathohistology") << QStringLiteral("patohist") << QStringLiteral("edNodala");
    QTest::newRow("smear") << QStringLiteral("uztriepe") << QStringLiteral("edNr");
    QTest::newRow("cytology") << QStringLiteral("citolog") << QStringLiteral("edNr");
    QTest::newRow("register request") << QStringLiteral("narkopsiho") << QStringLiteral("cbTips");
}

void DocumentFocusTest::newDocumentStartsInItsFirstField()
{
    QFETCH(QString, documents);
    QFETCH(QString, firstField);
    QString focused;
    QTimer::singleShot(0, [&focused, firstField] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        focused = focusedControlOf(dialog, firstField);
        static_cast<TDocumentDialog*>(dialog)->reject();
    });
    // The page's "new" command: the data module's opener shows the dialog.
    TOEDataSet* set = documentSetNamed(documents);
    QVERIFY(set);
    // Cancelled at once, so the new row goes again.
    set->Append();
    QCOMPARE(focused, firstField);
}

void DocumentFocusTest::outpatientCardStartsInItsFirstField()
{
    QString focused;
    QTimer::singleShot(0, [&focused] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        focused = focusedControlOf(dialog, QStringLiteral("rgFormat"));
        static_cast<TDocumentDialog*>(dialog)->reject();
    });
    OpenAmbMedKarte(*DM1, nullptr);
    QCOMPARE(focused, QStringLiteral("rgFormat"));
}

ORDIVALE_TEST(DocumentFocusTest)
#include "tst_documentfocus.moc"
