/*
 * Collects a month, a year, an output folder and an archive choice, then hands them to
 * ExportCoupons together with the doctor's settings and the practice database. Each
 * non-spontaneous show event resets the month and year to today's. Export first checks the year
 * mask, then shows the export's message as an error or as information. The dialog closes by itself
 * only after an export that produced an archive; plain table exports leave it open.
 */
#include "sickfund/dialogSKTalonsAtskaite.h"

#include "core/common/Funkc_file.h"
#include "core/errors/ApplicationErrors.h"
#include "core/options/UserSettings.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/AppMessageBox.h"
#include "sickfund/MonthList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace AtskaiteTexts {

const char* const Caption = "Slimokases Talonu Atskaite";
const char* const Month = "&Mēnesis";
const char* const Year = "&Gads";
const char* const Archive = "Arhivēt";
const char* const Path = "Eksporta &direktorija";
const char* const Browse = "...";
const char* const Export = "&Eksportēt";
const char* const Close = "&Aizvērt";
const char* const BrowseTitle = "Izvēlieties exporta direktoriju";
// Four digits, each required.
const char* const YearMask = "9999;_";
const char* const BadYear = "Nekorekts gads.";

} // namespace AtskaiteTexts

// Called on every export, so settings changed in the options form after the dialog opened are
// used. The user name and the fund code are trimmed; the other three values are passed unchanged.
TCouponExportSettings CurrentCouponExportSettings()
{
    const TUserSettings& settings = UserSettings();
    return {settings.DocSocsec(), settings.GetDocSpecCode(), settings.DocCode(), settings.DocSKUserName().trimmed(),
        settings.DocSlKaseKods().trimmed()};
}

TfmDlgSKTalonsAtskaite::TfmDlgSKTalonsAtskaite(THdbc& practice, QWidget* owner)
    : QDialog(owner)
    , m_practice(practice)
{
    using namespace AtskaiteTexts;
    setObjectName(QStringLiteral("fmDlgSKTalonsAtskaite"));
    setWindowTitle(lv(Caption));
    setModal(true);

    cbMonth = new QComboBox(this);
    cbMonth->setObjectName(QStringLiteral("cbMonth"));
    FillMonthList(cbMonth, false);
    edYear = new QLineEdit(this);
    edYear->setObjectName(QStringLiteral("edYear"));
    edYear->setInputMask(QLatin1String(YearMask));
    edYear->setMaximumWidth(70);
    cbArchive = new QCheckBox(lv(Archive), this);
    cbArchive->setObjectName(QStringLiteral("cbArchive"));
    edPath = new QLineEdit(this);
    edPath->setObjectName(QStringLiteral("edPath"));
    edPath->setMinimumWidth(280);
    // Where "C:\" stood: the user's own folder.
    edPath->setText(QDir::toNativeSeparators(QDir::homePath() + u'/'));
    btBrowse = new QPushButton(lv(Browse), this);
    btBrowse->setObjectName(QStringLiteral("btBrowse"));
    // Enter in any field triggers Export, the default button, not Browse or Close.
    btBrowse->setAutoDefault(false);
    btExport = new QPushButton(lv(Export), this);
    btExport->setObjectName(QStringLiteral("btExport"));
    btExport->setDefault(true);
    btCancel = new QPushButton(lv(Close), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    btCancel->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(lv(Month), cbMonth);
    form->addRow(lv(Year), edYear);
    auto* path = new QHBoxLayout;
    path->addWidget(edPath, 1);
    path->addWidget(btBrowse);
    auto* pathLabel = new QLabel(lv(Path), this);
    pathLabel->setBuddy(edPath);
    form->addRow(pathLabel, path);
    // The empty label puts the check box in the field column, lined up under the edits.
    form->addRow(QString(), cbArchive);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btExport);
    buttons->addWidget(btCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(btBrowse, &QPushButton::clicked, this, &TfmDlgSKTalonsAtskaite::btBrowseClick);
    connect(btExport, &QPushButton::clicked, this, [this] { RunGuarded([this] { btExportClick(); }); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmDlgSKTalonsAtskaite::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Skipping them keeps the user's chosen month and year.
    if (!event->spontaneous())
        FormShow();
}

void TfmDlgSKTalonsAtskaite::FormShow()
{
    const QDate today = QDate::currentDate();
    // Months 1 to 12 map to list indexes 0 to 11, so March selects index 2. Request() maps the
    // index back by adding one.
    cbMonth->setCurrentIndex(today.month() - 1);
    edYear->setText(QString::number(today.year()));
}

void TfmDlgSKTalonsAtskaite::btBrowseClick()
{
    QString folder;
    // On a cancelled folder choice the path stays as it was.
    if (!BrowseForFolder(this, lv(AtskaiteTexts::BrowseTitle), edPath->text(), folder))
        return;
    const QString native = QDir::toNativeSeparators(folder);
    // The folder always ends with a separator: "D:\Export" becomes "D:\Export\", and "D:\" stays
    // unchanged.
    edPath->setText(native.endsWith(QDir::separator()) ? native : native + QDir::separator());
}

TCouponExportRequest TfmDlgSKTalonsAtskaite::Request() const
{
    TCouponExportRequest request;
    request.Month = cbMonth->currentIndex() + 1;
    request.Year = edYear->text().toInt();
    // Converted back to '/' separators for the export; any trailing separator is kept.
    request.Folder = QDir::fromNativeSeparators(edPath->text());
    request.Archive = cbArchive->isChecked();
    request.Archiver = Archiver;
    return request;
}

void TfmDlgSKTalonsAtskaite::btExportClick()
{
    // The mask requires all four digits, so a partly typed year fails here. Request() is reached
    // only after this check.
    if (!edYear->hasAcceptableInput()) {
        AppMessageBox::error(lv(AtskaiteTexts::BadYear), this);
        edYear->setFocus();
        return;
    }
    const TCouponExportResult result = ExportCoupons(&m_practice, Request(), CurrentCouponExportSettings());
    // Any outcome other than Exported is shown as an error, and the dialog stays open for another
    // try.
    if (result.Outcome != TCouponExportResult::Exported) {
        AppMessageBox::error(result.Message, this);
        return;
    }
    AppMessageBox::information(result.Message, this);
    // After an archive the work is done; plain tables may be exported again.
    if (!result.ArchivePath.isEmpty())
        accept();
}
