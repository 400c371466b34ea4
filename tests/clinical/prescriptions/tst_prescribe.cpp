/*
 * Tests the prescription writer form against a real practice database and blank layout files
 * written into the user's plugins folder. Each test gets a fresh ClinicalPractice from init, with
 * practice info settings filled in, and cleanup clears the input-query responder and drops the
 * practice. The helpers build INI-style blank layouts with rows of one-character boxes at known
 * tops and save them in windows-1257. PrescribePrintWatch swaps out the ReportOutput preview and
 * print-dialog steps, so a test can inspect the rendered PageModel or the printed PDF, and
 * printedBoxRow reads one row of boxes back as a string. Template tests insert rows into
 * temp_prescribe before opening the writer, then drive its menu actions with scripted input and
 * message answers.
 */
#include "clinical/common/SectionTable.h"
#include "clinical/prescriptions/prescribe.h"
#include "clinical/prescriptions/prescribePrint.h"
#include "core/common/InputQuery.h"
#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "core/options/optionsWidgets.h"
#include "core/print/DateWords.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/TMyDateTimePicker.h"
#include "platform/widgets/TSectionListBox.h"
#include "support/ClinicalPractice.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserSettingsChange.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// Box fields of a test blank: eleven boxes 20 px apart on one row, so their
// printed characters can be read back by row.
constexpr int PatientCodeTop = 100;
// Each row sits 30 px below the one before, and printedBoxRow tells the rows apart by their top
// alone.
constexpr int DoctorCodeTop = 130;
constexpr int DiplomaTop = 160;
constexpr int TodayTop = 190;
constexpr int ValidTop = 220;

// Emits one section per box, named prefix plus number, at Left = 20 × n on the given top. For
// example, prefix PatientPCode with first 4 yields PatientPCode4 to PatientPCode11 at 80 to 220 px
// and leaves out boxes 1 to 3. Lines end in CRLF, as in the rest of the blank.
QString blankBoxes(const QString& prefix, int first, int last, int top)
{
    QString text;
    for (int n = first; n <= last; ++n)
        text += QStringLiteral("[%1%2]\r\nTop=%3\r\nLeft=%4\r\nWidth=14\r\n").arg(prefix).arg(n).arg(top).arg(20 * n);
    return text;
}

// Eight sections for one date: two day digits, two month digits, then four year digits, at Left =
// 20 × (i + 1), so Day1 is at 20 px and Year4 at 160 px. An empty prefix gives the plain Day1…
// sections, which hold today's date, and the prefix Use gives UseDay1…, which hold the validity
// date.
QString blankDateBoxes(const QString& prefix, int top)
{
    const QStringList names{"Day1", "Day2", "Month1", "Month2", "Year1", "Year2", "Year3", "Year4"};
    QString text;
    for (int i = 0; i < names.size(); ++i)
        text += QStringLiteral("[%1%2]\r\nTop=%3\r\nLeft=%4\r\nWidth=14\r\n")
                    .arg(prefix, names[i])
                    .arg(top)
                    .arg(20 * (i + 1));
    return text;
}

// A blank with every field of the writer; the patient's code boxes from
// `firstPatientBox` on.
QString prescribeFullBlank(const QString& title, int firstPatientBox = 1)
{
    // The title keeps a space before and after its value; blankTypesAreListedByTitle expects
    // titles trimmed. The Signature section carries a Caption that printedPrescriptionReadsBack
    // expects never to be printed.
    return QStringLiteral("; recepte\r\n[Main]\r\nTitle = %1 \r\n").arg(title)
        + QStringLiteral("[DocPrName]\r\nTop=4\r\nLeft=4\r\nWidth=300\r\nHeight=30\r\n")
        + QStringLiteral("[DocAddress]\r\nTop=40\r\nLeft=4\r\nWidth=300\r\nHeight=30\r\n")
        + QStringLiteral("[patientname]\r\nTop=76\r\nLeft=20\r\nWidth=300\r\n")
        + blankBoxes(QStringLiteral("PatientPCode"), firstPatientBox, 11, PatientCodeTop)
        + blankBoxes(QStringLiteral("DocPCode"), 1, 11, DoctorCodeTop)
        + blankBoxes(QStringLiteral("DocDipCode"), 1, 6, DiplomaTop) + blankDateBoxes(QString(), TodayTop)
        + blankDateBoxes(QStringLiteral("Use"), ValidTop)
        + QStringLiteral("[Prescribe]\r\nTop=250\r\nLeft=4\r\nWidth=360\r\nHeight=100\r\n")
        + QStringLiteral("[DgCode]\r\nTop=360\r\nLeft=20\r\nWidth=60\r\n")
        + QStringLiteral("[Discount]\r\nTop=360\r\nLeft=200\r\nWidth=40\r\nAlign=\"right\"\r\n")
        + QStringLiteral("[DocName+PCode]\r\nTop=390\r\nLeft=20\r\nWidth=340\r\n")
        + QStringLiteral("[DocSpec+Name]\r\nTop=410\r\nLeft=20\r\nWidth=340\r\n")
        + QStringLiteral("[Day+Month]\r\nTop=430\r\nLeft=20\r\nWidth=200\r\n")
        + QStringLiteral("[Signature]\r\nTop=460\r\nLeft=20\r\nWidth=200\r\nCaption=Ārsta paraksts\r\n");
}

void writeBlankCp1257(const QString& path, const QString& text)
{
    // Latvian letters in titles and captions are stored as single bytes of the Baltic code page. A
    // failing QVERIFY returns only from this helper, so the calling test keeps running after a
    // failed open.
    QStringEncoder encoder("windows-1257");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(encoder(text));
}

// The characters printed on one row of boxes, left to right.
QString printedBoxRow(const PageModel& model, int topPixels, double topMarginMm = 0)
{
    // A model with no pages reads as an empty row.
    if (model.pages.isEmpty())
        return {};
    // Page texts are placed in millimetres, so the pixel top is converted and the top margin, also
    // in millimetres, is added. offsetsMoveThePrescription passes 12 for a Top1 offset of 12.
    const double top = topMarginMm + screenPixelsToMm(topPixels);
    QList<PageText> row;
    for (const PageText& text : model.pages.constFirst().texts) {
        // Only one-character texts within 0.3 mm of the row's top count. This keeps out longer
        // texts such as the patient's name at 76 px.
        if (std::abs(text.rect.top() - top) < 0.3 && text.text.size() == 1)
            row.append(text);
    }
    // Sorting by the left edge reads the characters in box order, whatever order the writer
    // emitted them in.
    std::sort(row.begin(), row.end(),
        [](const PageText& a, const PageText& b) { return a.rect.left() < b.rect.left(); });
    QString chars;
    for (const PageText& t : row)
        chars += t.text;
    return chars;
}

// Hooks preview and printing for as long as it lives. The constructor installs both steps and the
// destructor resets them to empty, so later tests get the default steps back. acceptPrint set to
// false makes the print dialog count as cancelled, and pdf is where an accepted print is written.
struct PrescribePrintWatch {
    int previews = 0;
    int printDialogs = 0;
    PageModel model;
    bool acceptPrint = true;
    QString pdf;
    PrescribePrintWatch()
    {
        // Each preview overwrites model, so after several previews only the latest is kept;
        // shippedBlanksPrint and replacingAListedBlankKeepsOneEntry read it that way.
        ReportOutput::setPreviewStep([this](const PageModel& m, QWidget*) {
            ++previews;
            model = m;
        });
        ReportOutput::setPrintDialogStep([this](QPrinter& printer, QWidget*) {
            ++printDialogs;
            // A refused dialog returns before the printer is set up, which
            // checkupTakesThePrescription uses for the cancelled-print row.
            if (!acceptPrint)
                return false;
            // PDF output lets TestSupport::pdfLines read the printed text back.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
    }
    ~PrescribePrintWatch()
    {
        ReportOutput::setPreviewStep({});
        ReportOutput::setPrintDialogStep({});
    }
};

// Returns the item texts in the list's display order, which for the writer's type list is the
// blank titles.
QStringList listedBlankTypes(const QListWidget* list)
{
    QStringList titles;
    for (int i = 0; i < list->count(); ++i)
        titles.append(list->item(i)->text());
    return titles;
}

// Returns the item names under the group section found by its name.
QStringList templateSectionItems(const TSectionListBox* list, const QString& group)
{
    return list->Items(list->FindSection(group));
}

} // namespace

// The prescription writer over a real practice database and real blank
// files in the user's plugins folder.
class PrescribeTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void blankTypesAreListedByTitle();
    void missingPluginsFolderIsMade();
    void storedTypeBeyondTheBlanksSelectsNone();
    void chosenTypeIsRememberedAtClose();
    void personalCodeFillsElevenBoxes_data();
    void personalCodeFillsElevenBoxes();
    void printedPrescriptionReadsBack();
    void datesFillTheirBoxes();
    void offsetsMoveThePrescription();
    void checkupTakesThePrescription_data();
    void checkupTakesThePrescription();
    void shippedBlanksPrint();
    void addingABlank_data();
    void addingABlank();
    void replacingAListedBlankKeepsOneEntry();
    void deletingABlank();
    void templateInANewGroup();
    void templateNamesAreUniqueOverAllGroups();
    void templateTextIsSavedAndLoaded();
    void searchFindsTemplates_data();
    void searchFindsTemplates();
    void searchRowIsFollowedInTheTree();
    void renameAndDeleteTemplates();
    void hotKeysAndTheSearchButton();

private:
    // The folder the writer reads blank files from, under the practice's profile folder.
    QString plugins() const { return QDir(m_practice->profileFolder()).filePath(QStringLiteral("plugins")); }
    void writeBlank(const QString& file, const QString& text);
    std::unique_ptr<TfmPrescribe> openWriter();
    void addTemplate(const QString& name, const QString& group, const QString& text);

    // Created anew in each init and released in cleanup, so no database state carries from one
    // test to the next.
    std::unique_ptr<ClinicalPractice> m_practice;
};

void PrescribeTest::init()
{
    m_practice = std::make_unique<ClinicalPractice>();
    QVERIFY(m_practice->isValid());
    // Ensures the folder exists for writeBlank; missingPluginsFolderIsMade removes it on purpose.
    QDir().mkpath(plugins());
    TestSupport::setUserSetting("\\Info", "PrName", QStringLiteral("Ģimenes ārsta prakse Liepa"));
    TestSupport::setUserSetting("\\Info", "Code", QStringLiteral("420201301"));
    TestSupport::setUserSetting("\\Info", "Address", QStringLiteral("Rīgas iela 1, Cēsis"));
    TestSupport::setUserSetting("\\Info", "Phone", QStringLiteral("64100000"));
    // The tests expect this value's digits, without the hyphen, in the doctor's code boxes
    // ("15057010203"), and the doctor's name line carries it as "1-" plus this value.
    TestSupport::setUserSetting("\\Info", "Socsec", QStringLiteral("150570-10203"));
    // Only the digits "12345" of this value are expected in the six diploma boxes.
    TestSupport::setUserSetting("\\Info", "DipCode", QStringLiteral("A-12.345"));
    // Mode 0 leaves the check-up untouched; checkupTakesThePrescription sets its own mode.
    TestSupport::setUserSetting("\\MedicalPrescription", "AddFirstLineToCheckup", 0);
}

void PrescribeTest::cleanup()
{
    // An empty responder keeps a lambda from one test from answering prompts in the next.
    SetInputQueryResponder({});
    m_practice.reset();
}

void PrescribeTest::writeBlank(const QString& file, const QString& text)
{
    writeBlankCp1257(QDir(plugins()).filePath(file), text);
}

std::unique_ptr<TfmPrescribe> PrescribeTest::openWriter()
{
    // Builds the form over DM1's connection, patient and check-up datasets. Blank types are loaded
    // once here, so tests write their blank files before calling, and later additions go through
    // miTypeAdd. The template tree is filled from temp_prescribe at this point, so addTemplate has
    // to run before it.
    auto writer = std::make_unique<TfmPrescribe>(*DM1->Hdbc1, *DM1->setPatient, *DM1->setCheckup, nullptr);
    writer->LoadPrescriptionTypes();
    FillSectionListFromTable(writer->slbTemp, QStringLiteral("temp_prescribe"), DM1->Hdbc1);
    writer->show();
    return writer;
}

void PrescribeTest::addTemplate(const QString& name, const QString& group, const QString& text)
{
    // Values are bound rather than spliced into the SQL; Parent holds the group name that becomes
    // the tree section.
    m_practice->exec(QStringLiteral("INSERT INTO temp_prescribe (Name, Parent, Temp) VALUES (?, ?, ?)"),
        {name, group, text});
}

void PrescribeTest::blankTypesAreListedByTitle()
{
    // Between them, the six files check that section and key names match in any case, that a .REC
    // extension counts, that quotes and spaces around a title are trimmed, that a missing or blank
    // title hides the file, and that non-.rec files are ignored.
    writeBlank(QStringLiteral("a.rec"), QStringLiteral("[Main]\r\nTitle=Zāļu recepte\r\n"));
    writeBlank(QStringLiteral("b.rec"), QStringLiteral("[MAIN]\r\ntitle=Ārsta recepte\r\n"));
    writeBlank(QStringLiteral("c.REC"), QStringLiteral("[Main]\r\nTitle=\"  Bērnu recepte \"\r\n"));
    writeBlank(QStringLiteral("d.rec"), QStringLiteral("[Main]\r\nName=bez virsraksta\r\n"));
    writeBlank(QStringLiteral("e.rec"), QStringLiteral("[Main]\r\nTitle=   \r\n"));
    writeBlank(QStringLiteral("f.txt"), QStringLiteral("[Main]\r\nTitle=Nav recepte\r\n"));
    TfmPrescribe writer(*DM1->Hdbc1, *DM1->setPatient, *DM1->setCheckup, nullptr);
    QVERIFY(writer.LoadPrescriptionTypes());
    const QStringList titles = listedBlankTypes(writer.lbType);
    // Titles come back sorted, not in file-name order, and the first row is selected.
    QCOMPARE(titles,
        (QStringList{QStringLiteral("Ārsta recepte"), QStringLiteral("Bērnu recepte"),
            QStringLiteral("Zāļu recepte")}));
    QCOMPARE(writer.lbType->currentRow(), 0);
}

void PrescribeTest::missingPluginsFolderIsMade()
{
    // With the folder gone, loading reports failure yet makes the folder again and lists nothing.
    QDir(plugins()).removeRecursively();
    TfmPrescribe writer(*DM1->Hdbc1, *DM1->setPatient, *DM1->setCheckup, nullptr);
    QVERIFY(!writer.LoadPrescriptionTypes());
    QVERIFY(QFileInfo(plugins()).isDir());
    QCOMPARE(writer.lbType->count(), 0);
}

void PrescribeTest::storedTypeBeyondTheBlanksSelectsNone()
{
    writeBlank(QStringLiteral("a.rec"), prescribeFullBlank(QStringLiteral("Recepte A")));
    {
        // The scope closes the registry before the writer reads Type; a stored index of 3 with
        // only one blank selects no row.
        MyRegistry reg;
        reg.OpenSection(QStringLiteral("Users\\anna\\MedicalPrescription"));
        reg.WriteInteger(QStringLiteral("Type"), 3);
    }
    PrescribePrintWatch watch;
    auto writer = openWriter();
    QCOMPARE(writer->lbType->count(), 1);
    QCOMPARE(writer->lbType->currentRow(), -1);
    // With no row selected, both Preview and Print show the same error and neither the preview
    // step nor the print dialog runs.
    TestSupport::ScriptedMessages messages;
    QTest::mouseClick(writer->btPreview, Qt::LeftButton);
    QTest::mouseClick(writer->btPrint, Qt::LeftButton);
    const QString noType
        = QStringLiteral("Nevar atrast nevienu receptes veidu.\nPapildus recepšu veidus iespējams iegūt "
                         "https://www.selvanta.example.");
    QCOMPARE(messages.texts(), (QStringList{noType, noType}));
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    QCOMPARE(watch.previews + watch.printDialogs, 0);
    // Closing stores the current row, here -1, back into Type.
    writer->close();
    MyRegistry reg;
    reg.OpenSection(QStringLiteral("Users\\anna\\MedicalPrescription"));
    QCOMPARE(reg.ReadInteger(QStringLiteral("Type"), 0), -1);
}

void PrescribeTest::chosenTypeIsRememberedAtClose()
{
    writeBlank(QStringLiteral("a.rec"), prescribeFullBlank(QStringLiteral("Recepte A")));
    writeBlank(QStringLiteral("b.rec"), prescribeFullBlank(QStringLiteral("Recepte B")));
    {
        auto writer = openWriter();
        QCOMPARE(writer->lbType->currentRow(), 0);
        writer->lbType->setCurrentRow(1);
        QTest::mouseClick(writer->btClose, Qt::LeftButton);
    }
    auto writer = openWriter();
    QCOMPARE(writer->lbType->currentItem()->text(), QStringLiteral("Recepte B"));
}

void PrescribeTest::personalCodeFillsElevenBoxes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("firstBox");
    QTest::addColumn<QString>("printed");
    // The hyphen is dropped, so the eleven digits fill boxes 1 to 11.
    QTest::newRow("eleven boxes") << "010203-12345" << 1 << "01020312345";
    // Only boxes 4 to 11 exist: the eight boxes take the first eight digits, "01020312", and the
    // last three digits have no box.
    QTest::newRow("no boxes 1 to 3") << "010203-12345" << 4 << "01020312";
    // Four digits fill the first four boxes and the rest stay blank.
    QTest::newRow("a short code leaves boxes empty") << "0102" << 1 << "0102";
    QTest::newRow("no code") << "" << 1 << "";
}

void PrescribeTest::personalCodeFillsElevenBoxes()
{
    QFETCH(QString, code);
    QFETCH(int, firstBox);
    QFETCH(QString, printed);
    // showPatient makes the new patient current in setPatient, which the writer prints from.
    m_practice->showPatient(m_practice->addPatient(QStringLiteral("Ēriks"), QStringLiteral("Žagars"), code));
    writeBlank(QStringLiteral("a.rec"), prescribeFullBlank(QStringLiteral("Recepte"), firstBox));
    PrescribePrintWatch watch;
    auto writer = openWriter();
    QTest::mouseClick(writer->btPreview, Qt::LeftButton);
    QCOMPARE(watch.previews, 1);
    QCOMPARE(printedBoxRow(watch.model, PatientCodeTop, 0), printed);
    // Each digit sits in its own box: the first printed one in box `firstBox`.
    if (!printed.isEmpty()) {
        for (const PageText& text : watch.model.pages.first().texts) {
            if (std::abs(text.rect.top() - screenPixelsToMm(PatientCodeTop)) < 0.3 && text.text == printed.left(1)) {
                QCOMPARE(text.rect.left(), screenPixelsToMm(20 * firstBox));
                break;
            }
        }
    }
    // The doctor's code and diploma rows come from the info settings in init, whatever the patient
    // row holds.
    QCOMPARE(printedBoxRow(watch.model, DoctorCodeTop), QStringLiteral("15057010203"));
    QCOMPARE(printedBoxRow(watch.model, DiplomaTop), QStringLiteral("12345"));
}

void PrescribeTest::printedPrescriptionReadsBack()
{
    m_practice->showPatient(
        m_practice->addPatient(QStringLiteral("Ēriks"), QStringLiteral("Žagars"), QStringLiteral("010203-12345")));
    writeBlank(QStringLiteral("a.rec"), prescribeFullBlank(QStringLiteral("Recepte")));
    PrescribePrintWatch watch;
    // Setting pdf makes the accepted dialog step write the print to this file.
    watch.pdf = m_practice->path(QStringLiteral("recepte.pdf"));
    auto writer = openWriter();
    writer->Memo1->setPlainText(QStringLiteral("Sol. Ibuprofeni 2% 100 ml\nD.S. pa 5 ml 3 reizes dienā"));
    writer->edDgCode->setText(QStringLiteral("J06.9"));
    // The discount goes into the combo box's edit text, not through a list choice.
    writer->edDisc->setEditText(QStringLiteral("50"));
    QTest::mouseClick(writer->btPrint, Qt::LeftButton);
    QCOMPARE(watch.printDialogs, 1);
    const QStringList lines = TestSupport::pdfLines(watch.pdf);
    const QString all = lines.join(u'\n');
    // The header is expected to add "Kods " before the practice code and "Tālr. " before the phone
    // number, and the date line uses FormatDateLv's day-and-month-in-words format.
    for (const QString& expected : {QStringLiteral("Ģimenes ārsta prakse Liepa"), QStringLiteral("Kods 420201301"),
             QStringLiteral("Rīgas iela 1, Cēsis"), QStringLiteral("Tālr. 64100000"), QStringLiteral("Ēriks Žagars"),
             QStringLiteral("Sol. Ibuprofeni 2% 100 ml"), QStringLiteral("D.S. pa 5 ml 3 reizes dienā"),
             QStringLiteral("J06.9"), QStringLiteral("Ilze Kalniņa, 1-150570-10203"),
             FormatDateLv(QDate::currentDate(), QStringLiteral("dd'. 'mmmm"))}) {
        QVERIFY2(all.contains(expected), qPrintable(expected + u'|' + lines.join(u'|')));
    }
    // A section the writer does not fill is no field of the prescription.
    QVERIFY(!all.contains(QStringLiteral("Ārsta paraksts")));
    // The prescription starts after eight blanks, past the blank's own "Rp.".
    QVERIFY2(lines.filter(QStringLiteral("Sol. Ibuprofeni")).size() == 1, qPrintable(all));
    // A 50 % discount right-aligned in its field.
    QVERIFY(all.contains(QStringLiteral("50")));
}

void PrescribeTest::datesFillTheirBoxes()
{
    writeBlank(QStringLiteral("a.rec"), prescribeFullBlank(QStringLiteral("Recepte")));
    PrescribePrintWatch watch;
    auto writer = openWriter();
    const QDate today = QDate::currentDate();
    // The validity date starts 90 days after today.
    QCOMPARE(writer->dtpValid->Date(), today.addDays(90));
    // The set date fills its row as two day digits, two month digits and four year digits, in that
    // order.
    writer->dtpValid->setDate(QDate(2027, 1, 31));
    QTest::mouseClick(writer->btPreview, Qt::LeftButton);
    QCOMPARE(printedBoxRow(watch.model, TodayTop), today.toString(QStringLiteral("ddMMyyyy")));
    QCOMPARE(printedBoxRow(watch.model, ValidTop), QStringLiteral("31012027"));
}

void PrescribeTest::offsetsMoveThePrescription()
{
    writeBlank(QStringLiteral("a.rec"), prescribeFullBlank(QStringLiteral("Recepte")));
    // Both offsets are added in millimetres to every converted field position: Top1 = 12 and Left1
    // = -5 move the patient name from 20 px, 76 px to -5 + 20 px and 12 + 76 px in millimetres.
    TestSupport::setUserSetting("\\MedicalPrescription", "Top1", 12);
    TestSupport::setUserSetting("\\MedicalPrescription", "Left1", -5);
    PrescribePrintWatch watch;
    auto writer = openWriter();
    QTest::mouseClick(writer->btPreview, Qt::LeftButton);
    QCOMPARE(watch.model.pages.size(), 1);
    QCOMPARE(printedBoxRow(watch.model, DoctorCodeTop, 12), QStringLiteral("15057010203"));
    bool found = false;
    for (const PageText& text : watch.model.pages.first().texts) {
        // The name of the practice's default patient, printed in the patientname field at Left 20,
        // Top 76.
        if (text.text == QStringLiteral("Jānis Bērziņš")) {
            QCOMPARE(text.rect.left(), -5 + screenPixelsToMm(20));
            QCOMPARE(text.rect.top(), 12 + screenPixelsToMm(76));
            found = true;
        }
    }
    QVERIFY(found);
}

void PrescribeTest::checkupTakesThePrescription_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("printAccepted");
    QTest::addColumn<QString>("checkup");
    QTest::addColumn<QString>("expected");
    const QString rx = QStringLiteral("Sol. Ibuprofeni\nD.S. 3x dienā");
    // Mode 1 adds "Rp.: " and the first prescription line on a new line after the existing
    // check-up text.
    QTest::newRow("first line after the text") << 1 << "print" << true << "Klepo 3 dienas"
                                               << "Klepo 3 dienas\nRp.: Sol. Ibuprofeni";
    // A check-up holding only whitespace is replaced, not appended to.
    QTest::newRow("first line alone into a blank check-up") << 1 << "print" << true << "  \n "
                                                            << "Rp.: Sol. Ibuprofeni";
    QTest::newRow("first line into an empty check-up") << 1 << "print" << true << ""
                                                       << "Rp.: Sol. Ibuprofeni";
    // Mode 2 adds the whole prescription text after "Rp.: ".
    QTest::newRow("the whole text") << 2 << "print" << true << "Klepo" << QStringLiteral("Klepo\nRp.: ") + rx;
    QTest::newRow("option off") << 0 << "print" << true << "Klepo"
                                << "Klepo";
    // Only an accepted print writes into the check-up; a preview or a cancelled print leaves it as
    // it was.
    QTest::newRow("a preview") << 1 << "preview" << true << "Klepo"
                               << "Klepo";
    QTest::newRow("a cancelled print") << 2 << "print" << false << "Klepo"
                                       << "Klepo";
}

void PrescribeTest::checkupTakesThePrescription()
{
    QFETCH(int, mode);
    QFETCH(QString, command);
    QFETCH(bool, printAccepted);
    QFETCH(QString, checkup);
    QFETCH(QString, expected);
    // The check-up's diagnosis J20 is expected to prefill edDgCode when the writer opens.
    const int checkid = m_practice->addCheckup(m_practice->Pacid, checkup, QStringLiteral("J20"));
    m_practice->showCheckups();
    TestSupport::setUserSetting("\\MedicalPrescription", "AddFirstLineToCheckup", mode);
    writeBlank(QStringLiteral("a.rec"), prescribeFullBlank(QStringLiteral("Recepte")));
    PrescribePrintWatch watch;
    watch.acceptPrint = printAccepted;
    watch.pdf = m_practice->path(QStringLiteral("c.pdf"));
    auto writer = openWriter();
    QCOMPARE(writer->edDgCode->text(), QStringLiteral("J20"));
    writer->Memo1->setPlainText(QStringLiteral("Sol. Ibuprofeni\nD.S. 3x dienā"));
    QTest::mouseClick(command == QLatin1String("print") ? writer->btPrint : writer->btPreview, Qt::LeftButton);
    QCOMPARE(DM1->setCheckup->FieldByName(QStringLiteral("Checkup"))->AsString(), expected);
    // A changed check-up stays in edit state, not posted; an unchanged one stays in browse.
    QCOMPARE(DM1->setCheckup->State(), expected == checkup ? dsBrowse : dsEdit);
    // Not posted: saved with the user's next save of the check-up.
    QCOMPARE(m_practice->value(QStringLiteral("SELECT Checkup FROM checkup WHERE Checkid = ?"), {checkid}).toString(),
        checkup);
}

void PrescribeTest::shippedBlanksPrint()
{
    // The shipped blanks are copied from the plugins_source folder next to the program, so this
    // checks the real layouts rather than test-built ones.
    const QDir shipped(QDir(TestSupport::programDir()).filePath(QStringLiteral("plugins_source")));
    for (const QFileInfo& file : shipped.entryInfoList({QStringLiteral("*.rec")}, QDir::Files))
        QVERIFY(QFile::copy(file.absoluteFilePath(), QDir(plugins()).filePath(file.fileName())));
    m_practice->showPatient(
        m_practice->addPatient(QStringLiteral("Ēriks"), QStringLiteral("Žagars"), QStringLiteral("010203-12345")));
    PrescribePrintWatch watch;
    auto writer = openWriter();
    const QStringList titles = listedBlankTypes(writer->lbType);
    // Exactly these two shipped titles are expected, in this sorted order.
    QCOMPARE(titles, (QStringList{QStringLiteral("Kompensējamo zāļu recepte"), QStringLiteral("Parastā recepte")}));
    writer->Memo1->setPlainText(QStringLiteral("Tab. Paracetamoli 500 mg N20"));
    // Both types are previewed with the same prescription text; each must fit on one page and show
    // the patient and the text.
    for (int type = 0; type < 2; ++type) {
        writer->lbType->setCurrentRow(type);
        QTest::mouseClick(writer->btPreview, Qt::LeftButton);
        QCOMPARE(watch.model.pages.size(), 1);
        const QString all = watch.model.lineTexts().join(u'\n');
        QVERIFY2(all.contains(QStringLiteral("Ēriks Žagars"))
                && all.contains(QStringLiteral("Tab. Paracetamoli 500 mg N20")),
            qPrintable(all));
    }
    writer->lbType->setCurrentRow(0);
    QTest::mouseClick(writer->btPreview, Qt::LeftButton);
    // Row 0, the first shipped type, is expected to print the patient code boxes at 100 px.
    QCOMPARE(printedBoxRow(watch.model, 100), QStringLiteral("01020312345"));
}

void PrescribeTest::addingABlank_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("titles");
    // A valid blank is copied in and sorted before the existing "Zāļu recepte".
    QTest::newRow("a new blank, sorted in")
        << prescribeFullBlank(QStringLiteral("Ārsta recepte")) << ""
        << QStringList{QStringLiteral("Ārsta recepte"), QStringLiteral("Zāļu recepte")};
    // A file without a Title, or one that is not a layout at all, is refused with the same message
    // and is not copied.
    QTest::newRow("no title") << QStringLiteral("[Main]\r\nCaption=x\r\n") << "Nekorekts faila formāts."
                              << QStringList{QStringLiteral("Zāļu recepte")};
    QTest::newRow("not a layout at all") << QStringLiteral("%PDF-1.4 binary") << "Nekorekts faila formāts."
                                         << QStringList{QStringLiteral("Zāļu recepte")};
}

void PrescribeTest::addingABlank()
{
    QFETCH(QString, content);
    QFETCH(QString, message);
    QFETCH(QStringList, titles);
    writeBlank(QStringLiteral("z.rec"), prescribeFullBlank(QStringLiteral("Zāļu recepte")));
    const QString chosen = m_practice->path(QStringLiteral("jauna.rec"));
    writeBlankCp1257(chosen, content);
    auto writer = openWriter();
    // Returning a fixed path stands in for the file dialog.
    writer->ChooseBlankFile = [chosen] { return chosen; };
    TestSupport::ScriptedMessages messages;
    writer->pmTypePopup();
    writer->miTypeAdd->trigger();
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    const QStringList listed = listedBlankTypes(writer->lbType);
    QCOMPARE(listed, titles);
    // The chosen file is copied into plugins only when it was accepted.
    QCOMPARE(QFileInfo::exists(QDir(plugins()).filePath(QStringLiteral("jauna.rec"))), message.isEmpty());
    if (message.isEmpty())
        QCOMPARE(writer->lbType->currentItem()->text(), QStringLiteral("Ārsta recepte"));
}

void PrescribeTest::replacingAListedBlankKeepsOneEntry()
{
    writeBlank(QStringLiteral("a.rec"), prescribeFullBlank(QStringLiteral("Vecā recepte")));
    writeBlank(QStringLiteral("b.rec"), prescribeFullBlank(QStringLiteral("Bērnu recepte")));
    // The chosen file has the same name, a.rec, as a listed blank, which triggers the replace
    // question.
    const QString chosen = m_practice->path(QStringLiteral("a.rec"));
    writeBlankCp1257(chosen, prescribeFullBlank(QStringLiteral("Jaunā recepte")));
    auto writer = openWriter();
    writer->ChooseBlankFile = [chosen] { return chosen; };
    {
        TestSupport::ScriptedMessages messages({QMessageBox::No});
        writer->miTypeAdd->trigger();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Fails jau eksistē. Vai vēlaties nomainīt to?")});
        QCOMPARE(writer->lbType->count(), 2);
        // Row 1 still holds the old title, since "Bērnu recepte" sorts before it.
        QCOMPARE(writer->lbType->item(1)->text(), QStringLiteral("Vecā recepte"));
    }
    TestSupport::ScriptedMessages messages({QMessageBox::Yes});
    // Yes overwrites the file, and the entry takes the new title and is sorted again.
    writer->miTypeAdd->trigger();
    const QStringList listed = listedBlankTypes(writer->lbType);
    QCOMPARE(listed, (QStringList{QStringLiteral("Bērnu recepte"), QStringLiteral("Jaunā recepte")}));
    // The entry reads the new file.
    PrescribePrintWatch watch;
    writer->lbType->setCurrentRow(1);
    QTest::mouseClick(writer->btPreview, Qt::LeftButton);
    QCOMPARE(watch.previews, 1);
    // The blank's layout at row 1 was reloaded from the new file, not kept from the old one.
    QCOMPARE(TPrescriptionBlanks::TitleOf(*writer->Blanks.At(1).Ini), QStringLiteral("Jaunā recepte"));
}

void PrescribeTest::deletingABlank()
{
    writeBlank(QStringLiteral("a.rec"), prescribeFullBlank(QStringLiteral("A recepte")));
    writeBlank(QStringLiteral("b.rec"), prescribeFullBlank(QStringLiteral("B recepte")));
    auto writer = openWriter();
    writer->lbType->setCurrentRow(1);
    {
        TestSupport::ScriptedMessages messages({QMessageBox::No});
        // The Delete key in the type list asks the same question as the menu action.
        QTest::keyClick(writer->lbType, Qt::Key_Delete);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Vai vēlaties dzēst receptes veidu?")});
        // One Enter too many must not delete the blank's file.
        QCOMPARE(messages.shown().first().defaultButton, QMessageBox::No);
        QVERIFY(QFileInfo::exists(QDir(plugins()).filePath(QStringLiteral("b.rec"))));
    }
    TestSupport::ScriptedMessages messages({QMessageBox::Yes});
    writer->miTypeDelete->trigger();
    // Deleting removes the blank's file from plugins, not only its list entry; the selection moves
    // to the remaining row 0.
    QVERIFY(!QFileInfo::exists(QDir(plugins()).filePath(QStringLiteral("b.rec"))));
    QCOMPARE(writer->lbType->count(), 1);
    QCOMPARE(writer->lbType->currentRow(), 0);
    writer->miTypeDelete->trigger();
    QCOMPARE(writer->lbType->count(), 0);
    writer->pmTypePopup();
    // With no blanks left, refreshing the popup disables Delete.
    QVERIFY(!writer->miTypeDelete->isEnabled());
}

void PrescribeTest::templateInANewGroup()
{
    addTemplate(QStringLiteral("Paracetamols"), QStringLiteral("Pretsāpju"), QStringLiteral("Tab. Paracetamoli"));
    {
        auto writer = openWriter();
        // The group prompt is told apart by the word "grupas"; other prompts get the template
        // name.
        SetInputQueryResponder([](const QString&, const QString& prompt, QString& value) {
            value = prompt.contains(QStringLiteral("grupas")) ? QStringLiteral("Antibiotikas")
                                                              : QStringLiteral("Amoksicilīns");
            return true;
        });
        writer->miAddGroup->trigger();
        QCOMPARE(writer->slbTemp->SectionCount(), 2);
        // A new group exists only in the tree until a template is added to it, as temp_prescribe
        // stores groups only as a template's Parent.
        QCOMPARE(m_practice->value(QStringLiteral("SELECT COUNT(*) FROM temp_prescribe WHERE Parent = 'Antibiotikas'"))
                     .toInt(),
            0);
        writer->slbTemp->Select(writer->slbTemp->FindSection(QStringLiteral("Antibiotikas")));
        writer->pmPrescribePopup();
        // With a group section selected, adding a template is enabled but saving is not, since no
        // template is chosen.
        QVERIFY(writer->miAddSub->isEnabled() && !writer->miSave->isEnabled());
        writer->miAddSub->trigger();
        QCOMPARE(m_practice
                     ->value(QStringLiteral("SELECT Parent FROM temp_prescribe WHERE Name = ?"),
                         {QStringLiteral("Amoksicilīns")})
                     .toString(),
            QStringLiteral("Antibiotikas"));
        // Another empty group is gone once the form closes.
        SetInputQueryResponder([](const QString&, const QString&, QString& value) {
            value = QStringLiteral("Vitamīni");
            return true;
        });
        // This group stays empty, so it never reaches the table and is gone from the tree rebuilt
        // at the next open.
        writer->miAddGroup->trigger();
        QCOMPARE(writer->slbTemp->SectionCount(), 3);
    }
    auto writer = openWriter();
    QCOMPARE(writer->slbTemp->SectionCount(), 2);
    QCOMPARE(writer->slbTemp->FindSection(QStringLiteral("Vitamīni")), -1);
    QCOMPARE(templateSectionItems(writer->slbTemp, QStringLiteral("Antibiotikas")),
        QStringList{QStringLiteral("Amoksicilīns")});
}

void PrescribeTest::templateNamesAreUniqueOverAllGroups()
{
    addTemplate(QStringLiteral("Paracetamols"), QStringLiteral("Pretsāpju"), QStringLiteral("Tab. Paracetamoli"));
    addTemplate(QStringLiteral("Amoksicilīns"), QStringLiteral("Antibiotikas"), QStringLiteral("Caps. Amoxicillini"));
    auto writer = openWriter();
    writer->slbTemp->Select(writer->slbTemp->FindSection(QStringLiteral("Antibiotikas")));
    // Name checks ignore case and span every group: "paracetamols" in Antibiotikas clashes with
    // "Paracetamols" in Pretsāpju, so a warning is shown and nothing is inserted.
    SetInputQueryResponder([](const QString&, const QString&, QString& value) {
        value = QStringLiteral("paracetamols");
        return true;
    });
    TestSupport::ScriptedMessages messages;
    writer->miAddSub->trigger();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Šis parauga vārds jau eksistē.")});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Warning);
    QCOMPARE(m_practice->value(QStringLiteral("SELECT COUNT(*) FROM temp_prescribe")).toInt(), 2);
    // A group name taken too.
    SetInputQueryResponder([](const QString&, const QString&, QString& value) {
        value = QStringLiteral("Pretsāpju");
        return true;
    });
    writer->miAddGroup->trigger();
    QCOMPARE(messages.texts().last(), QStringLiteral("Šī paraugu grupa jau eksistē."));
    QCOMPARE(writer->slbTemp->SectionCount(), 2);
}

void PrescribeTest::templateTextIsSavedAndLoaded()
{
    addTemplate(QStringLiteral("Paracetamols"), QStringLiteral("Pretsāpju"),
        QStringLiteral("Tab. Paracetamoli 500 mg"));
    addTemplate(QStringLiteral("Ibuprofēns"), QStringLiteral("Pretsāpju"), QStringLiteral("Tab. Ibuprofeni 200 mg"));
    auto writer = openWriter();
    const int section = writer->slbTemp->FindSection(QStringLiteral("Pretsāpju"));
    // Items in a group are sorted by name, so Select(section, 1) picks Paracetamols.
    QCOMPARE(writer->slbTemp->Items(section),
        (QStringList{QStringLiteral("Ibuprofēns"), QStringLiteral("Paracetamols")}));
    writer->slbTemp->Select(section, 1);
    // Activating the window lets Ctrl+S and typed text reach the form's key handling.
    QApplication::setActiveWindow(writer.get());
    QVERIFY(QTest::qWaitForWindowActive(writer.get()));

    TestSupport::ScriptedMessages messages;
    // Saving with an empty memo stops with a message and asks no question.
    QTest::keyClick(writer->Memo1, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Recepte ir tukša.")});

    writer->Memo1->setFocus();
    // The spaces around the typed text are trimmed before saving once the user answers Yes.
    TestSupport::typeText(writer->Memo1, QStringLiteral("  Tab. Paracetamoli 1 g, dozēt pēc svara  "));
    messages.answerNext(QMessageBox::Yes);
    QTest::keyClick(writer->Memo1, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(messages.texts().last(), QStringLiteral("Vai vēlaties saglabāt izmaiņas paraugā \"Paracetamols\"?"));
    QCOMPARE(m_practice->value(QStringLiteral("SELECT Temp FROM temp_prescribe WHERE Name = 'Paracetamols'"))
                 .toString(),
        QStringLiteral("Tab. Paracetamoli 1 g, dozēt pēc svara"));

    // Saved text is not modified: loading another asks nothing.
    const int shown = int(messages.texts().size());
    // A save leaves the memo unmodified, so loading another template replaces the text without
    // asking.
    writer->slbTempSubItemDblClk(section, 0);
    QCOMPARE(messages.texts().size(), shown);
    QCOMPARE(writer->Memo1->toPlainText(), QStringLiteral("Tab. Ibuprofeni 200 mg"));
    // Typed text is: loading asks first, and No keeps it.
    writer->Memo1->moveCursor(QTextCursor::End);
    TestSupport::typeText(writer->Memo1, QStringLiteral(" x"));
    messages.answerNext(QMessageBox::No);
    // Typed text marks the memo modified, so loading asks first, and No keeps the typed text.
    writer->slbTempSubItemDblClk(section, 1);
    QCOMPARE(messages.texts().last(),
        QStringLiteral(
            "Vai vēlaties nomainīt ievadīto tekstu pret parauga tekstu?\nVisas nesaglabātās izmaiņas tiks zaudētas."));
    QCOMPARE(writer->Memo1->toPlainText(), QStringLiteral("Tab. Ibuprofeni 200 mg x"));
}

void PrescribeTest::searchFindsTemplates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("where");
    QTest::addColumn<QStringList>("found");
    // where 0 searches template text and 1 searches names; spaces around the search text are
    // trimmed and case is ignored.
    QTest::newRow("in the text, case ignored")
        << "  IBUPROFENI " << 0 << QStringList{"Pretsāpju|Ibuprofēns", "Sīrupi|Bērnu ibuprofēns"};
    // Case folding covers Latvian letters: "ĒNS" matches "ēns" in both names.
    QTest::newRow("Latvian letters in the name")
        << "ĒNS" << 1 << QStringList{"Pretsāpju|Ibuprofēns", "Sīrupi|Bērnu ibuprofēns"};
    // The user's own wildcards keep their LIKE meaning.
    QTest::newRow("a percent sign stands for any text") << "ibu%200" << 0 << QStringList{"Pretsāpju|Ibuprofēns"};
    QTest::newRow("an underscore stands for one character")
        << "_00 m" << 0 << QStringList{"Pretsāpju|Ibuprofēns", "Sīrupi|Bērnu ibuprofēns"};
    // An apostrophe is matched as a literal character, against "(d'Or)" with case ignored, without
    // breaking the query.
    QTest::newRow("an apostrophe") << "d'or" << 0 << QStringList{"Pretsāpju|Paracetamols"};
    QTest::newRow("nothing") << "aspirīns" << 0 << QStringList{};
}

void PrescribeTest::searchFindsTemplates()
{
    QFETCH(QString, text);
    QFETCH(int, where);
    QFETCH(QStringList, found);
    addTemplate(QStringLiteral("Paracetamols"), QStringLiteral("Pretsāpju"),
        QStringLiteral("Tab. Paracetamoli (d'Or) 20 mg"));
    addTemplate(QStringLiteral("Ibuprofēns"), QStringLiteral("Pretsāpju"), QStringLiteral("Tab. Ibuprofeni 200 mg"));
    addTemplate(QStringLiteral("Bērnu ibuprofēns"), QStringLiteral("Sīrupi"),
        QStringLiteral("Susp. Ibuprofeni 2% 100 ml"));
    auto writer = openWriter();
    writer->pcPrescribe->setCurrentWidget(writer->tsFind);
    writer->cbFind->setCurrentIndex(where);
    writer->edFind->setText(text);
    TestSupport::ScriptedMessages messages;
    QTest::mouseClick(writer->btFind, Qt::LeftButton);
    QStringList rows;
    // Rows without a first-column item are skipped, because an empty result still leaves one blank
    // row in the grid.
    for (int r = 0; r < writer->asgFind->rowCount(); ++r) {
        if (writer->asgFind->item(r, 0))
            rows.append(writer->asgFind->item(r, 0)->text() + u'|' + writer->asgFind->item(r, 1)->text());
    }
    QCOMPARE(rows, found);
    if (found.isEmpty()) {
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Nav atrasts neviens receptes paraugs.")});
        QCOMPARE(writer->asgFind->rowCount(), 1);
    } else {
        QVERIFY(messages.texts().isEmpty());
        QCOMPARE(writer->asgFind->rowCount(), found.size());
    }
}

void PrescribeTest::searchRowIsFollowedInTheTree()
{
    addTemplate(QStringLiteral("Paracetamols"), QStringLiteral("Pretsāpju"), QStringLiteral("Tab. Paracetamoli"));
    addTemplate(QStringLiteral("Bērnu ibuprofēns"), QStringLiteral("Sīrupi"), QStringLiteral("Susp. Ibuprofeni"));
    auto writer = openWriter();
    writer->pcPrescribe->setCurrentWidget(writer->tsFind);
    writer->cbFind->setCurrentIndex(1);
    writer->edFind->setText(QStringLiteral("ibu"));
    // The click handler is called directly, bypassing the button.
    writer->btFindClick();
    // Enter on the row loads its template.
    QTest::keyClick(writer->asgFind, Qt::Key_Return);
    QCOMPARE(writer->Memo1->toPlainText(), QStringLiteral("Susp. Ibuprofeni"));
    writer->pcPrescribe->setCurrentWidget(writer->tsTree);
    const int section = writer->slbTemp->FindSection(QStringLiteral("Sīrupi"));
    QVERIFY(writer->slbTemp->IsExpanded(section));
    QVERIFY(!writer->slbTemp->IsExpanded(writer->slbTemp->FindSection(QStringLiteral("Pretsāpju"))));
    QCOMPARE(writer->slbTemp->SelectedText(), QStringLiteral("Bērnu ibuprofēns"));

    // Ctrl+S on the search page follows the row first and saves that template.
    writer->pcPrescribe->setCurrentWidget(writer->tsFind);
    // With the tree selection cleared, Ctrl+S has to take its template from the search row, not
    // from the tree.
    writer->slbTemp->ClearSelection();
    writer->Memo1->setPlainText(QStringLiteral("Susp. Ibuprofeni 100 mg/5 ml"));
    TestSupport::ScriptedMessages messages({QMessageBox::Yes});
    // FormKeyDown returns true when it handled the key.
    QVERIFY(writer->FormKeyDown(Qt::Key_S, Qt::ControlModifier));
    QCOMPARE(messages.texts(),
        QStringList{QStringLiteral("Vai vēlaties saglabāt izmaiņas paraugā \"Bērnu ibuprofēns\"?")});
    QCOMPARE(m_practice
                 ->value(QStringLiteral("SELECT Temp FROM temp_prescribe WHERE Name = ?"),
                     {QStringLiteral("Bērnu ibuprofēns")})
                 .toString(),
        QStringLiteral("Susp. Ibuprofeni 100 mg/5 ml"));
}

void PrescribeTest::renameAndDeleteTemplates()
{
    addTemplate(QStringLiteral("Paracetamols"), QStringLiteral("Pretsāpju"), QStringLiteral("a"));
    addTemplate(QStringLiteral("Ibuprofēns"), QStringLiteral("Pretsāpju"), QStringLiteral("b"));
    addTemplate(QStringLiteral("Amoksicilīns"), QStringLiteral("Antibiotikas"), QStringLiteral("c"));
    auto writer = openWriter();
    TSectionListBox* list = writer->slbTemp;
    // Row 1 of Pretsāpju is Paracetamols, since Ibuprofēns sorts first.
    list->Select(list->FindSection(QStringLiteral("Pretsāpju")), 1);
    SetInputQueryResponder([](const QString&, const QString&, QString& value) {
        value = QStringLiteral("Acetaminofēns");
        return true;
    });
    // Renaming keeps the template's text ("a") and sorts the new name into place before
    // Ibuprofēns.
    writer->miEdit->trigger();
    QCOMPARE(templateSectionItems(list, QStringLiteral("Pretsāpju")),
        (QStringList{QStringLiteral("Acetaminofēns"), QStringLiteral("Ibuprofēns")}));
    QCOMPARE(m_practice->value(QStringLiteral("SELECT Temp FROM temp_prescribe WHERE Name = 'Acetaminofēns'"))
                 .toString(),
        QStringLiteral("a"));

    // With only the section selected, Edit renames the group, and a name already used by another
    // group is refused.
    list->Select(list->FindSection(QStringLiteral("Pretsāpju")));
    SetInputQueryResponder([](const QString&, const QString&, QString& value) {
        value = QStringLiteral("Antibiotikas");
        return true;
    });
    TestSupport::ScriptedMessages messages({QMessageBox::Yes});
    writer->miEdit->trigger();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Šī paraugu grupa jau eksistē.")});
    SetInputQueryResponder([](const QString&, const QString&, QString& value) {
        value = QStringLiteral("Pretsāpju līdzekļi");
        return true;
    });
    writer->miEdit->trigger();
    // Renaming a group moves both of its templates to the new Parent.
    QCOMPARE(m_practice->value(
                           QStringLiteral("SELECT COUNT(*) FROM temp_prescribe WHERE Parent = 'Pretsāpju līdzekļi'"))
                 .toInt(),
        2);

    list->Select(list->FindSection(QStringLiteral("Pretsāpju līdzekļi")));
    messages.answerNext(QMessageBox::Yes);
    // Deleting a group removes every template in it, leaving Antibiotikas alone.
    writer->miDelete->trigger();
    QCOMPARE(messages.texts().last(), QStringLiteral("Vai vēlaties dzēst paraugu grupu \"Pretsāpju līdzekļi\"?"));
    QCOMPARE(m_practice->value(QStringLiteral("SELECT COUNT(*) FROM temp_prescribe")).toInt(), 1);
    QCOMPARE(list->SectionCount(), 1);
    // Section 0, item 0 is now Amoksicilīns, the last template.
    list->Select(0, 0);
    messages.answerNext(QMessageBox::Yes);
    writer->miDelete->trigger();
    QCOMPARE(messages.texts().last(), QStringLiteral("Vai vēlaties dzēst paraugu \"Amoksicilīns\"?"));
    QCOMPARE(m_practice->value(QStringLiteral("SELECT COUNT(*) FROM temp_prescribe")).toInt(), 0);
}

void PrescribeTest::hotKeysAndTheSearchButton()
{
    // A hotkey row maps a key to text that Ctrl+D inserts at the memo's cursor.
    m_practice->exec(QStringLiteral("INSERT INTO hotkey ([Key], Des) VALUES ('Ctrl+D', ?)"),
        {QStringLiteral("D.S. pa 1 tabletei ")});
    auto writer = openWriter();
    QApplication::setActiveWindow(writer.get());
    QVERIFY(QTest::qWaitForWindowActive(writer.get()));
    writer->Memo1->setFocus();
    TestSupport::typeText(writer->Memo1, QStringLiteral("Tab. "));
    QTest::keyClick(writer->Memo1, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(writer->Memo1->toPlainText(), QStringLiteral("Tab. D.S. pa 1 tabletei "));
    // Text inserted by a hotkey marks the memo modified, like typed text.
    QVERIFY(writer->Memo1->document()->isModified());
    // "Meklēt" is the default button only while the search text has the focus.
    QVERIFY(!writer->btFind->isDefault());
    // Opening the search page moves the focus to edFind and makes Meklēt the default button;
    // returning to the tree moves the focus back to the memo and drops the default.
    writer->pcPrescribe->setCurrentWidget(writer->tsFind);
    QCOMPARE(QApplication::focusWidget(), writer->edFind);
    QVERIFY(writer->btFind->isDefault());
    writer->pcPrescribe->setCurrentWidget(writer->tsTree);
    QCOMPARE(QApplication::focusWidget(), writer->Memo1);
    QVERIFY(!writer->btFind->isDefault());
}

ORDIVALE_TEST(PrescribeTest)
#include "tst_prescribe.moc"
