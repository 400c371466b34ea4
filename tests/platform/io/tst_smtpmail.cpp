#include "platform/io/SmtpMail.h"
#include "testsupport/LoopbackSmtp.h"
#include "testsupport/TestRegistry.h"

#include <QJsonArray>
#include <QTest>

namespace {

// The sender's name, subject and body all carry Latvian letters, so both headers and body must be
// encoded to arrive intact.
MailMessage smtpLatvianLetter()
{
    MailMessage m;
    m.FromAddress = QStringLiteral("arste@prakse.lv");
    m.FromName = QStringLiteral("Ģirts Ēvalds Šķēle");
    m.ToAddress = QStringLiteral("uzzinas@klinika.lv");
    m.Subject = QStringLiteral("Paldies par pacientu Žanis Ūdris");
    m.Body = QStringLiteral("Labdien!\nPaldies, ka nosūtījāt pacientu.\nAr cieņu, ārste Ļena Čakste");
    return m;
}

// The short timeouts keep a test that goes wrong from hanging for long.
SmtpServer smtpLoopbackServer(int port)
{
    SmtpServer server;
    server.Host = QStringLiteral("127.0.0.1");
    server.Port = port;
    server.GreetingName = QStringLiteral("prakse1");
    server.ConnectTimeoutSeconds = 5;
    server.TimeoutSeconds = 20;
    return server;
}

// Replacing CR LF with LF lets a body be compared whatever line ends the server or the sender
// used.
QString smtpNormalizedLines(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

// Letters go out over a real SMTP conversation and arrive as written.
class SmtpMailTest : public QObject {
    Q_OBJECT
private slots:
    void letterArrivesWithLatvianLettersIntact();
    void stagesFollowTheConversation();
    void bodyLinesSurviveTheTransfer_data();
    void bodyLinesSurviveTheTransfer();
    void longSubjectIsEncodedInWords();
    void refusalsReportTheServersReply_data();
    void refusalsReportTheServersReply();
    void serverThatIsDownFails();
    void offeredStartTlsIsUsedAndItsCertificateChecked();
    void headerValuesAreCheckedBeforeSending_data();
    void headerValuesAreCheckedBeforeSending();
    void serverSettingIsParsed_data();
    void serverSettingIsParsed();
};

void SmtpMailTest::letterArrivesWithLatvianLettersIntact()
{
    TestSupport::LoopbackSmtp smtp;
    QVERIFY(smtp.isRunning());
    // The result comes back from Send itself, and the test reads what the server received straight
    // after it.
    SmtpSender sender;
    const SmtpResult result = sender.Send(smtpLoopbackServer(smtp.port()), smtpLatvianLetter());
    QVERIFY2(result.ok(), qPrintable(result.Text));

    const QList<QJsonObject> letters = smtp.received();
    QCOMPARE(letters.size(), 1);
    const QJsonObject& got = letters.first();
    QCOMPARE(got.value("greeting").toString(), QStringLiteral("prakse1"));
    QCOMPARE(got.value("mail_from").toString(), QStringLiteral("arste@prakse.lv"));
    QCOMPARE(got.value("rcpt_tos").toArray(), QJsonArray{QStringLiteral("uzzinas@klinika.lv")});
    QCOMPARE(got.value("from").toString(), QStringLiteral("Ģirts Ēvalds Šķēle <arste@prakse.lv>"));
    // Reply-To carries the sender's address only, without the name.
    QCOMPARE(got.value("reply_to").toString(), QStringLiteral("<arste@prakse.lv>"));
    QCOMPARE(got.value("to").toString(), QStringLiteral("<uzzinas@klinika.lv>"));
    QCOMPARE(got.value("subject").toString(), QStringLiteral("Paldies par pacientu Žanis Ūdris"));
    QCOMPARE(got.value("content_type").toString(), QStringLiteral("text/plain"));
    QCOMPARE(got.value("charset").toString(), QStringLiteral("utf-8"));
    // The received body gains one line feed at its end.
    QCOMPARE(smtpNormalizedLines(got.value("body").toString()), smtpLatvianLetter().Body + u'\n');
    // Nothing but ASCII on the wire: the letter passes any server unchanged.
    const QByteArray raw = QByteArray::fromBase64(got.value("raw").toString().toLatin1());
    for (char c : raw)
        QVERIFY(static_cast<unsigned char>(c) < 0x80);
}

void SmtpMailTest::stagesFollowTheConversation()
{
    TestSupport::LoopbackSmtp smtp;
    QVERIFY(smtp.isRunning());
    QList<SmtpStage> stages;
    SmtpSender sender;
    sender.OnStage = [&](SmtpStage stage) { stages.append(stage); };
    QVERIFY(sender.Send(smtpLoopbackServer(smtp.port()), smtpLatvianLetter()).ok());
    // Compared as a whole list, so an extra, missing or reordered stage fails the test.
    const QList<SmtpStage> expected{SmtpStage::Connecting, SmtpStage::Sending, SmtpStage::Disconnecting,
        SmtpStage::Disconnected};
    QCOMPARE(stages, expected);
}

void SmtpMailTest::bodyLinesSurviveTheTransfer_data()
{
    QTest::addColumn<QString>("body");
    // A line holding only a dot ends the DATA section in SMTP, so the sender must escape it.
    QTest::newRow("a line that is a single dot") << QStringLiteral("Pirmā rinda\n.\nPēdējā rinda");
    QTest::newRow("lines opening with dots") << QStringLiteral(".punkts\n..divi punkti");
    // Quoted-printable drops trailing blanks unless they are encoded.
    QTest::newRow("blanks at the end of lines") << QStringLiteral("rinda ar atstarpēm   \nun tabulācija\t");
    // "=3D" is itself the quoted-printable form of '=', so a literal one must not be read back as
    // an escape.
    QTest::newRow("equals signs") << QStringLiteral("a=b, =3D nav kods");
    // 30 copies of a 16-character phrase, trimmed, make 479 characters on one line, which must be
    // broken with soft line breaks.
    QTest::newRow("a long line") << QString(QStringLiteral("ļoti garš vārds ")).repeated(30).trimmed();
    // Mixed CR LF and LF line ends, with empty lines, must come back as the same lines.
    QTest::newRow("CR LF and empty lines") << QStringLiteral("viens\r\n\r\ndivi\n\ntrīs");
}

void SmtpMailTest::bodyLinesSurviveTheTransfer()
{
    QFETCH(QString, body);
    TestSupport::LoopbackSmtp smtp;
    QVERIFY(smtp.isRunning());
    MailMessage letter = smtpLatvianLetter();
    letter.Body = body;
    QVERIFY(SmtpSender().Send(smtpLoopbackServer(smtp.port()), letter).ok());
    const QList<QJsonObject> letters = smtp.received();
    QCOMPARE(letters.size(), 1);
    QCOMPARE(smtpNormalizedLines(letters.first().value("body").toString()), smtpNormalizedLines(body) + u'\n');
    // No line of the wire form is longer than quoted-printable allows.
    const QByteArray raw = QByteArray::fromBase64(letters.first().value("raw").toString().toLatin1());
    // Splitting on LF leaves each line's CR in place, so the bound of 78 counts it.
    for (const QByteArray& line : raw.split('\n'))
        QVERIFY2(line.size() <= 78, line.constData());
}

void SmtpMailTest::longSubjectIsEncodedInWords()
{
    TestSupport::LoopbackSmtp smtp;
    QVERIFY(smtp.isRunning());
    MailMessage letter = smtpLatvianLetter();
    // The emoji lies outside the Basic Multilingual Plane, which a QString holds as two code
    // units.
    letter.Subject = QStringLiteral("Ģimenes ārsta pateicība par pacienta nosūtīšanu uz konsultāciju ķirurģijā un "
                                    "rehabilitācijā 😊 ar ūdeni");
    QVERIFY(SmtpSender().Send(smtpLoopbackServer(smtp.port()), letter).ok());
    const QList<QJsonObject> letters = smtp.received();
    QCOMPARE(letters.size(), 1);
    QCOMPARE(letters.first().value("subject").toString(), letter.Subject);
}

void SmtpMailTest::refusalsReportTheServersReply_data()
{
    QTest::addColumn<int>("recipientCode");
    QTest::addColumn<int>("dataCode");
    QTest::addColumn<QString>("reply");
    // Each row sets only one of the two codes, so the other reply goes through as usual.
    QTest::newRow("recipient refused") << 550 << 0
                                       << QStringLiteral("550 5.1.1 <uzzinas@klinika.lv>: Recipient address rejected");
    QTest::newRow("letter refused") << 0 << 554 << QStringLiteral("554 5.7.1 Message content rejected");
    // A 4xx reply is temporary in SMTP, yet it is still reported as a refusal with the server's
    // own text.
    QTest::newRow("recipient deferred") << 451 << 0
                                        << QStringLiteral("451 5.1.1 <uzzinas@klinika.lv>: Recipient address rejected");
}

void SmtpMailTest::refusalsReportTheServersReply()
{
    QFETCH(int, recipientCode);
    QFETCH(int, dataCode);
    QFETCH(QString, reply);
    // The first code answers RCPT TO and the second answers the letter's data, as the rows above
    // pair them.
    TestSupport::LoopbackSmtp smtp({recipientCode, dataCode});
    QVERIFY(smtp.isRunning());
    QList<SmtpStage> stages;
    SmtpSender sender;
    sender.OnStage = [&](SmtpStage stage) { stages.append(stage); };
    const SmtpResult result = sender.Send(smtpLoopbackServer(smtp.port()), smtpLatvianLetter());
    QCOMPARE(result.Failure, SmtpFailure::Refused);
    // Takes whichever of the two codes the row set.
    QCOMPARE(result.ReplyCode, recipientCode ? recipientCode : dataCode);
    QCOMPARE(result.Text, reply);
    QVERIFY(smtp.received().isEmpty());
    // A failure stops at the stage it reached.
    QVERIFY(!stages.contains(SmtpStage::Disconnected));
}

void SmtpMailTest::serverThatIsDownFails()
{
    // Gives a port that nothing listens on, or 0 if none could be found.
    const int port = TestSupport::LoopbackSmtp::closedPort();
    QVERIFY(port > 0);
    const SmtpResult result = SmtpSender().Send(smtpLoopbackServer(port), smtpLatvianLetter());
    QCOMPARE(result.Failure, SmtpFailure::ConnectFailed);
    QVERIFY(!result.Text.isEmpty());
}

void SmtpMailTest::offeredStartTlsIsUsedAndItsCertificateChecked()
{
    TestSupport::LoopbackSmtp::Options options;
    options.OfferStartTls = true;
    TestSupport::LoopbackSmtp smtp(options);
    QVERIFY(smtp.isRunning());
    const SmtpResult result = SmtpSender().Send(smtpLoopbackServer(smtp.port()), smtpLatvianLetter());
    // The server's own certificate is trusted by nobody: nothing goes out,
    // neither over the channel nor in the clear.
    QCOMPARE(result.Failure, SmtpFailure::Tls);
    QVERIFY(!result.Text.isEmpty());
    QVERIFY(smtp.received().isEmpty());
}

void SmtpMailTest::headerValuesAreCheckedBeforeSending_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<SmtpFailure>("failure");
    QTest::newRow("recipient with LF") << "to"
                                       << "a@b.lv\nBcc: c@d.lv" << SmtpFailure::HeaderInjection;
    QTest::newRow("recipient with CR") << "to"
                                       << "a@b.lv\rBcc: c@d.lv" << SmtpFailure::HeaderInjection;
    QTest::newRow("subject with CR LF") << "subject"
                                        << "Sveiki\r\nBcc: c@d.lv" << SmtpFailure::HeaderInjection;
    QTest::newRow("sender with LF") << "from"
                                    << "arste@prakse.lv\nX: y" << SmtpFailure::HeaderInjection;
    QTest::newRow("sender name with LF") << "name"
                                         << "Anna\nBcc: c@d.lv" << SmtpFailure::HeaderInjection;
    QTest::newRow("recipient without @") << "to"
                                         << "uzzinas.klinika.lv" << SmtpFailure::BadAddress;
    QTest::newRow("recipient with a blank") << "to"
                                            << "uz zinas@klinika.lv" << SmtpFailure::BadAddress;
    // Only a bare address is accepted, with no angle brackets, blanks, second recipient or empty
    // domain.
    QTest::newRow("recipient in brackets") << "to"
                                           << "<a@b.lv>" << SmtpFailure::BadAddress;
    QTest::newRow("two recipients") << "to"
                                    << "a@b.lv, c@d.lv" << SmtpFailure::BadAddress;
    QTest::newRow("recipient with no domain") << "to"
                                              << "a@" << SmtpFailure::BadAddress;
    // The local part must be ASCII, so "ā" is rejected even though UTF-8 could carry it.
    QTest::newRow("sender with a Latvian local part") << "from"
                                                      << "ārste@prakse.lv" << SmtpFailure::BadAddress;
}

void SmtpMailTest::headerValuesAreCheckedBeforeSending()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(SmtpFailure, failure);
    MailMessage letter = smtpLatvianLetter();
    // The row names the field changed; any name not listed here, that is "name", goes to FromName.
    if (field == QLatin1String("to"))
        letter.ToAddress = value;
    else if (field == QLatin1String("subject"))
        letter.Subject = value;
    else if (field == QLatin1String("from"))
        letter.FromAddress = value;
    else
        letter.FromName = value;
    QString failedField;
    // CheckMailMessage reports both the kind of failure and which field caused it.
    QCOMPARE(CheckMailMessage(letter, &failedField), failure);
    QCOMPARE(failedField, field);

    TestSupport::LoopbackSmtp smtp;
    QVERIFY(smtp.isRunning());
    bool contacted = false;
    SmtpSender sender;
    // Send rejects the letter before the Connecting stage, so no stage is reported and the server
    // hears nothing.
    sender.OnStage = [&](SmtpStage) { contacted = true; };
    QCOMPARE(sender.Send(smtpLoopbackServer(smtp.port()), letter).Failure, failure);
    QVERIFY(!contacted);
    QVERIFY(smtp.received().isEmpty());
}

void SmtpMailTest::serverSettingIsParsed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    // Blanks around the text are trimmed, and the port defaults to 25.
    QTest::newRow("host alone") << " pasts.lv " << true << "pasts.lv" << 25;
    QTest::newRow("host and port") << "pasts.lv:2525" << true << "pasts.lv" << 2525;
    // A bare IPv6 address holds colons, yet it is not split into a host and a port.
    QTest::newRow("v6 address") << "::1" << true << "::1" << 25;
    // Brackets are needed to give an IPv6 address a port, and they are not kept in Host.
    QTest::newRow("v6 address and port") << "[::1]:587" << true << "::1" << 587;
    QTest::newRow("port no number") << "pasts.lv:abc" << false << "" << 0;
    // 70000 is above the highest TCP port, 65535.
    QTest::newRow("port out of range") << "pasts.lv:70000" << false << "" << 0;
    QTest::newRow("empty") << "  " << false << "" << 0;
}

void SmtpMailTest::serverSettingIsParsed()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, host);
    QFETCH(int, port);
    SmtpServer server;
    QCOMPARE(SmtpServer::Parse(text, server), ok);
    // On failure, Host and Port are left unchecked.
    if (ok) {
        QCOMPARE(server.Host, host);
        QCOMPARE(server.Port, port);
    }
}

ORDIVALE_TEST(SmtpMailTest)
#include "tst_smtpmail.moc"
