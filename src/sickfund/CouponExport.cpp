#include "sickfund/CouponExport.h"

#include "core/common/MyRegistry.h"
#include "core/common/globals.h"
#include "core/errors/FailureCause.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/SqlDialect.h"
#include "platform/db/TTransaction.h"
#include "platform/text/Utf8Text.h"
#include "sickfund/CouponArchiver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

const QString DptFileName = QStringLiteral("DPT.DBF");
const QString DtmFileName = QStringLiteral("DTM.DBF");

namespace CouponExportTexts {

const char* const NoFolder = "Neeksistē exporta direktorija.";
const char* const FolderNotWritable = "Exporta direktorijā nevar ierakstīt: ";
const char* const WriteFailed = "Neizdevās ierakstīt talonu eksporta failus: ";
const char* const Done = "Talonu eksports veikts veiksmīgi.";
const char* const ArchiveName = "Faila nosaukums:";
const char* const ArchiveFailed = "Kļūda arhivējot Nr ";
const char* const CounterName = "SKTalonaAtskaiteNr";
// A personal code the doctor has not given in full.
const char* const PlaceholderCode = "11111111111";

} // namespace CouponExportTexts

namespace CouponExportColumns {

using Field = DbfWriter::Field;

const QList<Field> Dpt = {
    {"dpt_id", 'I'},
    {"tal_ser", 'C', 2},
    {"tal_nr", 'C', 6},
    {"kmk_kods", 'N', 4},
    {"a_pk", 'C', 11, 0, true},
    {"a_ksk_kods", 'C', 6, 0, true},
    {"a_kis_kods", 'C', 10, 0, true},
    {"a_kst_kods", 'I'},
    {"p_name", 'C', 20},
    {"p_surname", 'C', 20},
    {"p_pk", 'C', 11},
    {"p_dzimums", 'I'},
    {"kas_kods", 'C', 10},
    {"kpk_kods_m", 'C', 2},
    {"kpk_kods_s", 'C', 2},
    {"ktv_kods", 'C', 6},
    {"pd_kods", 'C', 6, 0, true},
    {"bd_kods", 'C', 6, 0, true},
    {"pa_kods", 'C', 6, 0, true},
    {"na_pk", 'C', 11, 0, true},
    {"na_ksk_kod", 'C', 6, 0, true},
    {"na_kis_kod", 'C', 10, 0, true},
    {"kae_kods", 'C', 3},
    {"nosut", 'N', 1},
    {"kpv_kods", 'I'},
    {"k_sk_arsti", 'I'},
    {"k_sk_mpecp", 'I'},
    {"k_sk_mpeca", 'I'},
    {"kns_kods", 'I'},
    {"dat_epiz_s", 'D'},
    {"dat_epiz_b", 'D'},
    {"aizv_pk", 'C', 11},
    {"status", 'I'},
    {"snz_id", 'I'},
    {"lrcoc", 'C', 11},
    {"lrcoe", 'C', 11},
    {"lrctc", 'T'},
    {"lrcte", 'T'},
    {"lrckc", 'C', 12},
    {"atskmen", 'N', 2},
    {"atskgads", 'N', 4},
    {"bd_kods2", 'C', 6, 0, true},
    {"bd_kods3", 'C', 6, 0, true},
    {"k_sk_iestp", 'I'},
    {"k_sk_iests", 'I'},
    {"k_sk_mpps", 'I'},
    {"k_sk_mpap", 'I'},
    {"k_sk_mpas", 'I'},
    {"k_sk_mppp", 'I'},
    {"skf_id", 'I'},
};

const QList<Field> Dtm = {
    {"dtm_id", 'I'},
    {"dpt_id", 'I'},
    {"kma_kods", 'C', 8},
    {"m_skaits", 'I'},
    {"lrckc", 'C', 12},
};

// The coupons of a report month whose episode ends in the year, with their
// patients; the columns in the order the row builder reads them.
const QString Coupons = QStringLiteral(
    "SELECT s.Sktid, s.Talnr, s.Maks_kods, s.Strukt_vien, p.First, p.Last, p.Socsec, p.Sex, s.Apdr_kods, s.Atbkk,"
    " p.Addrcode, s.Diagpamat, s.Diagblakus, s.Profapsk, s.Docpcode, s.Docspec, s.Dociest, s.Aprepizode,"
    " s.Ir_nosuut, s.Pveids, s.Kontaktiarst, s.Kontaktimaja, s.Kontaktiinic, s.Nosutits, s.Datfrom, s.Dattill,"
    " s.Aizv_pk, s.Dat, s.Dat_changed, s.Diagblakus2, s.Diagblakus3, s.K_sk_iestp, s.K_sk_iests, s.K_sk_mpps,"
    " s.K_sk_mpap, s.K_sk_mpas, s.K_sk_mppp, s.Skf_id"
    " FROM sktalons s INNER JOIN patient p ON s.Pacid = p.Pacid"
    " WHERE s.Atsk_men = :month AND substr(s.Dattill, 1, 4) = :year ORDER BY s.Talnr");
// The manipulations of the same coupons; rows of deleted coupons have none.
const QString Manipulations = QStringLiteral(
    "SELECT m.Id, m.Sktid, m.Kods, m.Skaits"
    " FROM (sktalons_manip m INNER JOIN sktalons s ON m.Sktid = s.Sktid) INNER JOIN patient p ON s.Pacid = p.Pacid"
    " WHERE s.Atsk_men = :month AND substr(s.Dattill, 1, 4) = :year ORDER BY s.Talnr, m.Id");

} // namespace CouponExportColumns

QString DigitsOnly(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit() && c.unicode() < 128)
            digits.append(c);
    return digits;
}

QString PersonalCodeDigits(const QString& text, bool noPlaceholder)
{
    const QString digits = DigitsOnly(text);
    if (digits.size() == 11)
        return digits;
    return noPlaceholder ? QString() : QString::fromLatin1(CouponExportTexts::PlaceholderCode);
}

QString CouponExportArchive(const QString& folder, int year, int month, const QString& submitter, const QString& fund,
    int number)
{
    const QString name = QStringLiteral("%1%2_%3_%4_%5.APANS")
                             .arg(year, 4, 10, QLatin1Char('0'))
                             .arg(month, 2, 10, QLatin1Char('0'))
                             .arg(submitter, fund)
                             .arg(number, 4, 10, QLatin1Char('0'));
    return QDir(folder).filePath(name);
}

const QList<DbfWriter::Field>& DptFields()
{
    return CouponExportColumns::Dpt;
}

const QList<DbfWriter::Field>& DtmFields()
{
    return CouponExportColumns::Dtm;
}

namespace {

// Nullable text columns take NULL for an empty value, as the database
// keeps an empty text.
QVariant exportNullable(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// A stored date or time stamp ("yyyy-mm-dd hh:mm:ss"), read without a
// format parser: an export reads four of them per coupon. It stays the
// wall-clock time written, with no time zone: as local time a stamp in the
// hour that summer time skips would be no time at all, and every stamp
// would cost a look-up of the zone's rules.
QDateTime exportStamp(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::QString) {
        const QString text = stored.toString();
        const auto digits = [&text](int from, int count) {
            int value = 0;
            for (int i = from; i < from + count; ++i) {
                const QChar c = text.at(i);
                if (!c.isDigit())
                    return -1;
                value = value * 10 + c.digitValue();
            }
            return value;
        };
        if (text.size() == 19 || text.size() == 10) {
            const QDate date(digits(0, 4), digits(5, 2), digits(8, 2));
            const QTime time = text.size() == 19 ? QTime(digits(11, 2), digits(14, 2), digits(17, 2)) : QTime(0, 0);
            if (date.isValid() && time.isValid())
                return QDateTime(date, time, Qt::UTC);
        }
    }
    return SqlDialect::ParseDateTime(stored);
}

QVariantList couponRow(const QVariantList& s, int month, int year, const TCouponExportSettings& settings)
{
    int c = 0;
    const auto text = [&s, &c] { return s.value(c++).toString(); };
    const auto number = [&s, &c] { return s.value(c++).toInt(); };
    const int sktid = number();
    const QString talnr = text();
    const int payer = number();
    const int unit = number();
    const QString first = text();
    const QString last = text();
    const QString socsec = text();
    const QString sex = text();
    const QString insurer = text();
    const QString categories = text();
    const QString addrcode = text();
    const QString diagPamat = text();
    const QString diagBlakus = text();
    const QString profApsk = text();
    const QString docPcode = text();
    const QString docSpec = text();
    const QString docIest = text();
    const int episode = number();
    const int referral = number() != 0 ? 1 : 0;
    const int helpType = number();
    const int visitsHere = number();
    const int visitsCalled = number();
    const int visitsInitiative = number();
    const int nosutits = number();
    const QDate from = exportStamp(s.value(c++)).date();
    const QDate till = exportStamp(s.value(c++)).date();
    const QString substitute = text();
    const QDateTime created = exportStamp(s.value(c++));
    const QDateTime changed = exportStamp(s.value(c++));
    const QString diagBlakus2 = text();
    const QString diagBlakus3 = text();
    const QString doctor = PersonalCodeDigits(settings.DoctorSocsec, false);
    QVariantList row{sktid, talnr.mid(0, 2), talnr.mid(2, 6), payer, doctor, exportNullable(settings.DoctorSpecCode),
        exportNullable(DigitsOnly(settings.InstitutionCode)), unit, first, last, PersonalCodeDigits(socsec, true),
        sex == QStringLiteral("siev") ? 2 : 1, insurer, categories.mid(0, 2), categories.mid(2, 2), addrcode,
        exportNullable(diagPamat), exportNullable(diagBlakus), exportNullable(profApsk),
        exportNullable(PersonalCodeDigits(docPcode, true)), exportNullable(docSpec),
        exportNullable(DigitsOnly(docIest)), QString::number(episode), referral,
        // Kind of help 0, 1, 2, 3 is the fund's 6, 3, 4, 5.
        ((helpType + 3) % 4) + 3, visitsHere, visitsCalled, visitsInitiative, nosutits, from, till,
        PersonalCodeDigits(substitute, true), 0, 0, doctor, doctor, created,
        // Rows older than the change time count as changed when made.
        changed.isValid() ? changed : created, settings.SubmitterCode, month, year, exportNullable(diagBlakus2),
        exportNullable(diagBlakus3)};
    for (int i = 0; i < 7; ++i)
        row.append(number()); // the six urgent-visit counts and the fund id
    return row;
}

bool finishTable(DbfWriter& writer, QString* error)
{
    if (writer.Finish())
        return true;
    *error = writer.ErrorString();
    return false;
}

TCouponExportResult exportRefusal(TCouponExportResult::Kind outcome, const QString& message)
{
    TCouponExportResult result;
    result.Outcome = outcome;
    result.Message = message;
    return result;
}

// Where the tables wait for the archiver: the program's folder, or the
// user's data folder when that cannot be written.
QString archiveTablesFolder()
{
    return IsFolderWritable(ProgramFolder()) ? ProgramFolder() : UserDataFolder();
}

} // namespace

namespace {

// Run once the coupon table is complete, before the manipulations are read.
std::function<void()> afterCouponTable;

// One table of the month: every row the statement reads for the month and
// year, made into a table row; the number of rows written is counted. The
// table takes its name only when it is complete: a database error or a
// write failure on the way leaves no table of that name.
bool writeMonthTable(THdbc* hdbc, const QString& path, const QList<DbfWriter::Field>& fields, const QString& sql,
    int month, const QString& yearText, const std::function<QVariantList(const QVariantList&)>& row, int* written,
    QString* error)
{
    DbfWriter table(path, fields);
    if (!table.Open()) {
        *error = table.ErrorString();
        return false;
    }
    for (const QVariantList& values :
        Sql::Rows(hdbc, sql, {{QStringLiteral("month"), month}, {QStringLiteral("year"), yearText}})) {
        table.Append(row(values));
        ++*written;
    }
    return finishTable(table, error);
}

} // namespace

void SetCouponExportAfterCouponTable(std::function<void()> step)
{
    afterCouponTable = std::move(step);
}

bool WriteCouponTables(THdbc* hdbc, int month, int year, const TCouponExportSettings& settings, const QString& folder,
    TCouponTables* counts, QString* error)
{
    const QDir dir(folder);
    const QString yearText = QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    TCouponTables written;
    const auto coupon = [&](const QVariantList& s) { return couponRow(s, month, year, settings); };
    const auto manipulation = [&](const QVariantList& s) {
        return QVariantList{s.value(0).toInt(), s.value(1).toInt(), s.value(2).toString(), s.value(3).toInt(),
            settings.SubmitterCode};
    };
    // Both tables are read in one read transaction, so that they show one
    // state of the database: a coupon another workstation saves meanwhile
    // is in neither table, never with its manipulations alone. That
    // workstation's save waits, within its lock time-out, until the
    // manipulations are read.
    TTransaction snapshot(hdbc);
    // What stays after a failure is this export's complete tables only,
    // never an earlier export's table beside them.
    for (const QString& name : {DptFileName, DtmFileName})
        QFile::remove(dir.filePath(name));
    if (!writeMonthTable(hdbc, dir.filePath(DptFileName), DptFields(), CouponExportColumns::Coupons, month, yearText,
            coupon, &written.Coupons, error))
        return false;
    if (afterCouponTable)
        afterCouponTable();
    if (!writeMonthTable(hdbc, dir.filePath(DtmFileName), DtmFields(), CouponExportColumns::Manipulations, month,
            yearText, manipulation, &written.Manipulations, error))
        return false;
    snapshot.Commit();
    if (counts)
        *counts = written;
    return true;
}

int CouponExportCount()
{
    MyRegistry registry;
    registry.OpenSection(QStringLiteral("Users\\") + CurrentUser);
    return registry.ReadInteger(QLatin1String(CouponExportTexts::CounterName), 0);
}

void SetCouponExportCount(int count)
{
    MyRegistry registry;
    registry.OpenSection(QStringLiteral("Users\\") + CurrentUser);
    registry.WriteInteger(QLatin1String(CouponExportTexts::CounterName), count);
}

TCouponExportResult ExportCoupons(THdbc* hdbc, const TCouponExportRequest& request,
    const TCouponExportSettings& settings)
{
    using namespace CouponExportTexts;
    const QString folder = request.Folder.trimmed();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return exportRefusal(TCouponExportResult::NoFolder, lv(NoFolder));

    // Every export that gets past the folder check counts, whatever happens
    // later: a number the agency may have seen is never given twice. A
    // number that could not be stored would be given again, so without it
    // nothing is exported.
    const int number = CouponExportCount() + 1;
    try {
        SetCouponExportCount(number);
    } catch (const ESettingsWrite& e) {
        return exportRefusal(TCouponExportResult::WriteFailed, e.Message());
    }
    const QString archive = CouponExportArchive(folder, request.Year, request.Month, settings.SubmitterCode.trimmed(),
        settings.FundCode.trimmed(), number);

    // The tables are written where they stay: the export folder, or for an
    // archive the program's folder, where they remain when the archiver
    // does not take them.
    const QString target = request.Archive ? archiveTablesFolder() : folder;
    if (!IsFolderWritable(target))
        return exportRefusal(TCouponExportResult::WriteFailed,
            lv(FolderNotWritable) + QDir::toNativeSeparators(target));
    TCouponExportResult result;
    QString error;
    if (!WriteCouponTables(hdbc, request.Month, request.Year, settings, target, &result.Counts, &error))
        return exportRefusal(TCouponExportResult::WriteFailed, lv(WriteFailed) + FileErrorText(error));

    if (request.Archive) {
        const QString archiver = request.Archiver.isEmpty() ? DefaultArchiver() : request.Archiver;
        const TArchiverRun run = MoveIntoArchive(archiver, archive, target, {DptFileName, DtmFileName});
        if (!run.Ok) {
            return exportRefusal(TCouponExportResult::ArchiveFailed,
                lv(ArchiveFailed) + QString::number(run.ExitCode)
                    + (run.Output.isEmpty() ? QString() : u'\n' + FileErrorText(run.Output)));
        }
        result.ArchivePath = archive;
        result.Message = lv(Done) + u'\n' + lv(ArchiveName) + u'\n' + u'\'' + QDir::toNativeSeparators(archive)
            + QStringLiteral("'.");
    } else {
        result.Message = lv(Done) + u'\n';
    }
    return result;
}
