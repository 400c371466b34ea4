/*
 * Tests NamedChild<T> against a small form: each row looks a control up by objectName, kind and
 * search depth, then either reads the found control's text or catches the EDataMisuse it throws.
 * The form holds a direct line edit, a line edit inside an unnamed panel, and a line edit and a
 * combo box that share one name, so depth, kind and name can be told apart. A row with an empty
 * found value must end in the exception with exactly its refusal message, and a row with an empty
 * refusal must not throw.
 */
#include "platform/db/EDataMisuse.h"
#include "platform/widgets/NamedChild.h"
#include "testsupport/TestRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

// A control named in a table is found by its objectName and kind, or the
// look-up stops with the name rather than handing back nothing.
class NamedChildTest : public QObject {
    Q_OBJECT
private slots:
    void lookUp_data();
    void lookUp();
};

void NamedChildTest::lookUp_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind"); // "edit", "combo" or "widget"
    QTest::addColumn<bool>("directOnly");
    QTest::addColumn<QString>("found"); // the found control's own text; empty: refused
    // The refusal carries the asked name, the class of the requested kind rather than the object's
    // own, and the form's objectName; in the row "another kind", edFirst is a QLineEdit yet is
    // refused as QComboBox.
    QTest::addColumn<QString>("refusal");

    QTest::newRow("a direct child") << "edFirst"
                                    << "edit" << false << "first" << QString();
    QTest::newRow("a grandchild") << "edLast"
                                  << "edit" << false << "last" << QString();
    QTest::newRow("any widget kind") << "edLast"
                                     << "widget" << false << "last" << QString();
    QTest::newRow("the kind asked for among namesakes") << "cbSame"
                                                        << "combo" << false << "combo" << QString();
    QTest::newRow("a grandchild among direct children only")
        << "edLast"
        << "edit" << true << QString() << "Objekts \"edLast\" (QLineEdit) nav atrasts objektā fmForm.";
    QTest::newRow("a missing name") << "edMiddle"
                                    << "edit" << false << QString()
                                    << "Objekts \"edMiddle\" (QLineEdit) nav atrasts objektā fmForm.";
    QTest::newRow("another kind") << "edFirst"
                                  << "combo" << false << QString()
                                  << "Objekts \"edFirst\" (QComboBox) nav atrasts objektā fmForm.";
    QTest::newRow("no name") << ""
                             << "widget" << false << QString() << "Objekts \"\" (QWidget) nav atrasts objektā fmForm.";
}

void NamedChildTest::lookUp()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, directOnly);
    QFETCH(QString, found);
    QFETCH(QString, refusal);

    QWidget form;
    form.setObjectName("fmForm");
    auto* first = new QLineEdit("first", &form);
    first->setObjectName("edFirst");
    auto* panel = new QWidget(&form);
    auto* last = new QLineEdit("last", panel);
    last->setObjectName("edLast");
    // The line edit and the combo box both answer to cbSame, so only the requested kind can pick
    // one; the edit's text differs from the combo's current text, so a wrong pick fails the
    // compare.
    auto* sameEdit = new QLineEdit("edit", &form);
    sameEdit->setObjectName("cbSame");
    auto* sameCombo = new QComboBox(&form);
    sameCombo->setObjectName("cbSame");
    sameCombo->addItem("combo");

    const Qt::FindChildOptions options = directOnly ? Qt::FindDirectChildrenOnly : Qt::FindChildrenRecursively;
    QString text;
    // The "widget" kind looks up a plain QWidget and casts it back to QLineEdit only to read its
    // text; the only widget row that finds something names a line edit.
    try {
        if (kind == "edit")
            text = NamedChild<QLineEdit>(&form, name, options)->text();
        else if (kind == "combo")
            text = NamedChild<QComboBox>(&form, name, options)->currentText();
        else
            text = qobject_cast<QLineEdit*>(NamedChild<QWidget>(&form, name, options))->text();
    } catch (const EDataMisuse& e) {
        QCOMPARE(e.Message, refusal);
        QVERIFY(found.isEmpty());
        return;
    }
    QVERIFY2(refusal.isEmpty(), "the look-up was expected to stop");
    QCOMPARE(text, found);
}

ORDIVALE_TEST(NamedChildTest)
#include "tst_namedchild.moc"
