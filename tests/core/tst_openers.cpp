/*
 * Tests RecordDialogOpeners, the coupon preconditions and the filtering of lab-order rows.
 * RecordDialogOpeners maps each TRecordDialog kind to a registered function that opens that dialog
 * and returns its result. OpenNew calls it with isNew true and reports whether the new row is
 * kept, which depends on both the result and the kind. OpenEdit calls it with false, and only when
 * rows exist. A kind with nothing registered, or with an empty function, opens nothing.
 */
#include "core/data/datamodOpeners.h"
#include "testsupport/TestRegistry.h"

#include <QDialog>
#include <QMessageBox>
#include <QTest>

class OpenersTest : public QObject {
    Q_OBJECT
private slots:
    void newRowKeptOnlyOnAcceptedResults_data();
    void newRowKeptOnlyOnAcceptedResults();
    void dialogNotYetThereRefusesQuietly();
    void editOpensOnlyWithRows();
    void couponPreconditions_data();
    void couponPreconditions();
    void labOrderTakesNamedRows();
};

void OpenersTest::newRowKeptOnlyOnAcceptedResults_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("kept");

    // Which results keep the row depends on the kind. A referral keeps it only on Accepted, not on
    // Yes. An extract or a commission keeps it on Yes, which saves it as new, and a sick-leave
    // sheet on Accepted. Rejected, or Cancel on a coupon, keeps nothing.
    QTest::newRow("referral OK") << int(TRecordDialog::Nosutijums) << int(QDialog::Accepted) << true;
    QTest::newRow("referral cancelled") << int(TRecordDialog::Nosutijums) << int(QDialog::Rejected) << false;
    QTest::newRow("referral Yes") << int(TRecordDialog::Nosutijums) << int(QMessageBox::Yes) << false;
    QTest::newRow("extract save as new") << int(TRecordDialog::Izraksts) << int(QMessageBox::Yes) << true;
    QTest::newRow("commission save as new") << int(TRecordDialog::DEAK) << int(QMessageBox::Yes) << true;
    QTest::newRow("commission cancelled") << int(TRecordDialog::DEAK) << int(QDialog::Rejected) << false;
    QTest::newRow("sick-leave sheet OK") << int(TRecordDialog::DNL) << int(QDialog::Accepted) << true;
    QTest::newRow("coupon closed") << int(TRecordDialog::SKTalons) << int(QMessageBox::Cancel) << false;
}

void OpenersTest::newRowKeptOnlyOnAcceptedResults()
{
    QFETCH(int, kind);
    QFETCH(int, result);
    QFETCH(bool, kept);

    RecordDialogOpeners openers;
    QList<bool> opened;
    openers.Register(TRecordDialog(kind), [&](bool isNew) {
        opened.append(isNew);
        return result;
    });
    QCOMPARE(openers.OpenNew(TRecordDialog(kind)), kept);
    // The opener is called exactly once, with isNew true, whatever result it returns.
    QCOMPARE(opened, QList<bool>({true}));
}

void OpenersTest::dialogNotYetThereRefusesQuietly()
{
    RecordDialogOpeners openers;
    QVERIFY(!openers.OpenNew(TRecordDialog::Citolog));
    openers.OpenEdit(TRecordDialog::Citolog, true); // nothing to open, nothing happens
    // Registering an empty function counts as registering nothing.
    openers.Register(TRecordDialog::Citolog, {});
    QVERIFY(!openers.OpenNew(TRecordDialog::Citolog));
}

void OpenersTest::editOpensOnlyWithRows()
{
    RecordDialogOpeners openers;
    QList<bool> opened;
    openers.Register(TRecordDialog::Izzina, [&](bool isNew) {
        opened.append(isNew);
        return int(QDialog::Rejected);
    });
    // Without rows there is nothing to edit, so the opener is not called at all.
    openers.OpenEdit(TRecordDialog::Izzina, false);
    QVERIFY(opened.isEmpty());
    openers.OpenEdit(TRecordDialog::Izzina, true);
    QCOMPARE(opened, QList<bool>({false}));
}

void OpenersTest::couponPreconditions_data()
{
    QTest::addColumn<bool>("validCode");
    QTest::addColumn<QString>("addrcode");
    QTest::addColumn<QString>("refusal");

    // The refusal texts come from the code's own constants, so the rows check which refusal is
    // given, not its wording.
    const QString code = QString::fromUtf8(CouponCodeRefusedText);
    const QString address = QString::fromUtf8(CouponAddressRefusedText);
    // The code check comes first: an invalid personal code is refused even with a usable territory
    // code. After it, the territory code must be a positive number or six characters; empty, zero,
    // negative or five letters are refused.
    QTest::newRow("invalid code") << false << "123456" << code;
    QTest::newRow("empty territory") << true << "" << address;
    QTest::newRow("positive number") << true << "12" << QString();
    QTest::newRow("six characters") << true << "LV-001" << QString();
    QTest::newRow("zero") << true << "0" << address;
    QTest::newRow("negative") << true << "-5" << address;
    QTest::newRow("five letters") << true << "Rīgas" << address;
}

void OpenersTest::couponPreconditions()
{
    QFETCH(bool, validCode);
    QFETCH(QString, addrcode);
    QFETCH(QString, refusal);
    // Each row decides through the lambda whether the personal code counts as valid.
    QCOMPARE(CouponRefusal("150385-12346", addrcode, [&](const QString&) { return validCode; }), refusal);
}

void OpenersTest::labOrderTakesNamedRows()
{
    const QList<LabOrderRow> rows = LabOrderRows(
        {{"Hemoglobīns", "", "", "2.50"}, {"   ", "", "", "9"}, {"Glikoze", "", "", "nav"}, {"CRO"}, {}});
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].Analize, QString("Hemoglobīns"));
    QCOMPARE(rows[0].Cena.toDouble(), 2.5);
    QCOMPARE(rows[1].Analize, QString("Glikoze"));
    QVERIFY(rows[1].Cena.isNull());
    QCOMPARE(rows[2].Analize, QString("CRO"));
    QVERIFY(rows[2].Cena.isNull());
}

ORDIVALE_TEST(OpenersTest)
#include "tst_openers.moc"
