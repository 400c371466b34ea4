/*
 * Runs the monthly coupon export end to end against a practice database that CouponPractice sets
 * up for each test. init makes a new practice and empties the export folder. Each test adds
 * coupons and manipulations, calls ExportCoupons through run or a hand-built request, and then
 * reads DPT.DBF and DTM.DBF back through two separate DBF readers (DbfRead and Dbf) or lists the
 * arj archive. The export counter (SetCouponExportCount / CouponExportCount) and the user settings
 * carry over between calls, so tests that check the counter set it before exporting. The helpers
 * in the anonymous namespace turn table headers into comparable strings, cap file sizes the way a
 * full disk would, and kill the archiver mid-write from a watcher thread.
 */
#include "core/common/globals.h"
#include "core/data/datamod.h"
#include "platform/db/EODBC.h"
#include "platform/db/THdbc.h"
#include "sickfund/CouponCommands.h"
#include "sickfund/CouponExport.h"
#include "sickfund/dialogSKTalonsAtskaite.h"
#include "support/CouponPractice.h"
#include "testsupport/DbfReadBack.h"
#include "testsupport/OtherWorkstation.h"
#include "testsupport/TestMounts.h"
#include "testsupport/TestRegistry.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserSettingsChange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <memory>
#include <mutex>
#include <sys/mount.h>
#include <sys/resource.h>
#include <thread>

using TestSupport::DbfReadBack;
using TestSupport::readDbf;
using TestSupport::ScriptedMessages;

namespace {

// The columns the agency expects, as "name type length decimals nullable".
const QStringList ExpectedDpt = {"DPT_ID I 4 0 -", "TAL_SER C 2 0 -", "TAL_NR C 6 0 -", "KMK_KODS N 4 0 -",
    "A_PK C 11 0 null", "A_KSK_KODS C 6 0 null", "A_KIS_KODS C 10 0 null", "A_KST_KODS I 4 0 -", "P_NAME C 20 0 -",
    "P_SURNAME C 20 0 -", "P_PK C 11 0 -", "P_DZIMUMS I 4 0 -", "KAS_KODS C 10 0 -", "KPK_KODS_M C 2 0 -",
    "KPK_KODS_S C 2 0 -", "KTV_KODS C 6 0 -", "PD_KODS C 6 0 null", "BD_KODS C 6 0 null", "PA_KODS C 6 0 null",
    "NA_PK C 11 0 null", "NA_KSK_KOD C 6 0 null", "NA_KIS_KOD C 10 0 null", "KAE_KODS C 3 0 -", "NOSUT N 1 0 -",
    "KPV_KODS I 4 0 -", "K_SK_ARSTI I 4 0 -", "K_SK_MPECP I 4 0 -", "K_SK_MPECA I 4 0 -", "KNS_KODS I 4 0 -",
    "DAT_EPIZ_S D 8 0 -", "DAT_EPIZ_B D 8 0 -", "AIZV_PK C 11 0 -", "STATUS I 4 0 -", "SNZ_ID I 4 0 -",
    "LRCOC C 11 0 -", "LRCOE C 11 0 -", "LRCTC T 8 0 -", "LRCTE T 8 0 -", "LRCKC C 12 0 -", "ATSKMEN N 2 0 -",
    "ATSKGADS N 4 0 -", "BD_KODS2 C 6 0 null", "BD_KODS3 C 6 0 null", "K_SK_IESTP I 4 0 -", "K_SK_IESTS I 4 0 -",
    "K_SK_MPPS I 4 0 -", "K_SK_MPAP I 4 0 -", "K_SK_MPAS I 4 0 -", "K_SK_MPPP I 4 0 -", "SKF_ID I 4 0 -"};
// The manipulation table's five columns in the same format. None of them may be null, so the one
// list serves both readers unchanged (see tablesHaveTheAgencysColumns).
const QStringList ExpectedDtm
    = {"DTM_ID I 4 0 -", "DPT_ID I 4 0 -", "KMA_KODS C 8 0 -", "M_SKAITS I 4 0 -", "LRCKC C 12 0 -"};

// Renders each field as "NAME type length decimals nullability" in table order, so a whole header
// can be checked with one QCOMPARE against ExpectedDpt or ExpectedDtm. For example, a nullable
// character field a_pk of length 11 becomes "A_PK C 11 0 null". With withNulls false every field
// ends in "-", which is what withoutNulls produces from an expected list.
QStringList structure(const TestSupport::DbfReaderView& view, bool withNulls)
{
    QStringList columns;
    for (const auto& f : view.Fields) {
        columns.append(QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(f.Name.toUpper(), f.Type)
                           .arg(f.Length)
                           .arg(f.Decimals)
                           .arg(withNulls ? (f.Nullable ? "null" : "-") : "-"));
    }
    return columns;
}

// Replaces each " null" suffix with " -" to match structure(view, false). The list is taken by
// value, so the global expected list stays as it is. Example: "A_PK C 11 0 null" becomes "A_PK C
// 11 0 -". The upper-case field names cannot themselves contain " null".
QStringList withoutNulls(QStringList columns)
{
    for (QString& c : columns)
        c.replace(QLatin1String(" null"), QLatin1String(" -"));
    return columns;
}

// The table's values of one column.
QList<int> columnValues(const TestSupport::DbfReaderView& view, const QString& field)
{
    QList<int> values;
    // Rows come in file order. A value that does not convert to int becomes 0 through toInt, so a
    // comparison against real ids then fails visibly.
    for (int r = 0; r < view.Records.size(); ++r)
        values.append(view.value(r, field).toInt());
    return values;
}

// Files of this process may grow to a limit only, as on a disk that fills
// up: a write beyond it fails (and signals nothing).
class FileSizeLimit {
public:
    // Saves the current limits and the old SIGXFSZ disposition so the destructor can put both
    // back. Ignoring SIGXFSZ matters: under POSIX a write past RLIMIT_FSIZE by default kills the
    // process, whereas with the signal ignored the write fails with EFBIG. The limit covers every
    // file this process writes while the object lives, not just the export's files.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered, and the hard limit is copied from m_old. Lowering the
        // soft limit needs no privilege, and the destructor can raise it again.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the old limit first and the signal disposition second. A write past the lowered
    // limit therefore cannot meet the default SIGXFSZ action in between.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }
    // Not copyable: a copy's destructor would restore the limit and the handler a second time.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    // Soft and hard file-size limits as they were at construction; the destructor restores them.
    rlimit m_old{};
    // The SIGXFSZ disposition that std::signal returned at construction.
    void (*m_signal)(int) = nullptr;
};

// Lists the names stored in an archive by running "arj v" and keeping the text after each line
// shaped like three digits, ")" and a space, in listing order. For example, "001) DPT.DBF" yields
// "DPT.DBF". If arj cannot start, runs past 30 s, or prints no such lines, the result is empty, so
// a comparison with {"DPT.DBF", "DTM.DBF"} fails.
QStringList arjListing(const QString& archive)
{
    QProcess arj;
    arj.start(QStringLiteral("arj"), {QStringLiteral("v"), archive});
    arj.waitForFinished(30000);
    QStringList stored;
    for (const QString& line : QString::fromLocal8Bit(arj.readAllStandardOutput()).split(u'\n')) {
        // Compiled once for all calls. It is matched against the trimmed line, so the listing's
        // indentation does not matter.
        static const QRegularExpression entry(QStringLiteral("^\\d{3}\\) (.+)$"));
        const QRegularExpressionMatch m = entry.match(line.trimmed());
        if (m.hasMatch())
            stored.append(m.captured(1).trimmed());
    }
    return stored;
}

// An archiver that is the real one, telling its process number first.
QString archiverTellingItsPid(const QDir& tools, const QString& pidFile)
{
    // The script is named arj and records $$, the shell's own pid. exec then replaces the shell
    // with the arj found on PATH under that same pid, so the pid file names the archiver process
    // itself.
    const QString script = tools.filePath("arj");
    QFile file(script);
    // An empty path tells the caller the wrapper could not be made.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The pid file path is put in single quotes inside the script, so paths with spaces still
    // work.
    file.write(QStringLiteral("#!/bin/sh\necho $$ > '%1'\nexec arj \"$@\"\n").arg(pidFile).toLocal8Bit());
    file.close();
    // Owner read, write and execute; without execute permission the export could not start the
    // file as its archiver.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return script;
}

// Kills the archiver (kill -9) the moment its unfinished archive holds
// data, wherever in the folders it writes it.
class ArchiverKiller {
public:
    // Starts the watcher thread at once. The lambda captures copies of the path and folder list,
    // so the caller's arguments may go away. m_thread is declared last and so is constructed last,
    // after m_stop, m_mutex and m_file exist for the thread to use.
    ArchiverKiller(const QString& pidFile, const QStringList& folders)
        : m_thread([this, pidFile, folders] { watch(pidFile, folders); })
    {
    }
    // Tells the watcher to stop and waits for it. The watcher also ends on its own after a
    // successful kill or after 60 s, so the join does not wait longer than that.
    ~ArchiverKiller()
    {
        m_stop = true;
        m_thread.join();
    }
    // Not copyable: the object owns a running thread that captured this.
    ArchiverKiller(const ArchiverKiller&) = delete;
    ArchiverKiller& operator=(const ArchiverKiller&) = delete;

    // The file the archiver was writing when it was killed; empty when it
    // was not.
    QString killedWhileWriting() const
    {
        // Locks against the watcher's write. Read before the destructor joins, it gives what the
        // watcher has recorded so far; the test reads it after run has returned.
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_file;
    }

private:
    // Returns the first file under the given folders whose name starts with ARJTEMP and whose size
    // is above zero, searching hidden files and subfolders too; otherwise returns empty. Skipping
    // empty temp files makes the kill land only once archive data has been written, so a cut-short
    // archive really exists.
    static QString unfinishedArchive(const QStringList& folders)
    {
        for (const QString& folder : folders) {
            QDirIterator it(folder, {"ARJTEMP*"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                if (QFileInfo(path).size() > 0)
                    return path;
            }
        }
        return {};
    }
    // Polls about every millisecond for at most 60 s. The pid reads as 0 while the wrapper has not
    // yet written it, and temp files are only searched once a pid exists. Only a SIGKILL that kill
    // reports as sent is recorded. If kill fails, for instance because arj has already exited, the
    // loop keeps polling until it is told to stop or times out.
    void watch(const QString& pidFile, const QStringList& folders)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!m_stop && std::chrono::steady_clock::now() < until) {
            QFile file(pidFile);
            const int pid = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : 0;
            const QString writing = pid > 0 ? unfinishedArchive(folders) : QString();
            if (!writing.isEmpty() && ::kill(pid, SIGKILL) == 0) {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_file = writing;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Written by the destructor on the test thread and read by the watcher thread, hence atomic.
    std::atomic<bool> m_stop{false};
    // Mutable so that the const killedWhileWriting can lock it.
    mutable std::mutex m_mutex;
    // Empty until a kill succeeds; guarded by m_mutex.
    QString m_file;
    std::thread m_thread;
};

// The records a table's header counts, when the file holds all of them
// and the end mark; -1 otherwise.
int wholeDbfRecords(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // A dBASE header's first 12 bytes give the record count (bytes 4-7), the header length (bytes
    // 8-9) and the record length (bytes 10-11), all little-endian.
    const QByteArray header = file.read(12);
    if (header.size() < 12)
        return -1;
    // Goes through quint8 so that bytes above 0x7F do not sign-extend when widened.
    const auto byte = [&header](int i) { return quint32(quint8(header.at(i))); };
    const quint32 records = byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24;
    const quint32 headerLength = byte(8) | byte(9) << 8;
    const quint32 recordLength = byte(10) | byte(11) << 8;
    // A whole table is the header, plus records times record length, plus the one end-of-file mark
    // byte. For example, a 1000-byte header and 10000 records of 100 bytes need exactly 1001001
    // bytes. Any other size, shorter or longer, gives -1. The arithmetic is done in qint64 so
    // large tables cannot overflow.
    return file.size() == qint64(headerLength) + qint64(records) * recordLength + 1 ? int(records) : -1;
}

QStringList folderEntries(const QString& folder)
{
    // Lists every entry, hidden ones included, but not . and ..; a folder that does not exist
    // gives an empty list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// The monthly export: both tables as two independent DBF readers see them,
// every value of a coupon, which coupons belong to a month and a year, the
// archive with its name and counter, and every refusal leaving the folder
// and the counter as they were.
class CouponExportTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tablesHaveTheAgencysColumns();
    void everyValueOfACoupon();
    void stampsKeptAsWrittenAcrossSummerTime();
    void monthWithoutCoupons();
    // Qt Test calls each _data function before its test and runs the test once per row. QFETCH
    // reads the row's columns by name and type.
    void monthAndYearOfTheEpisodeEnd_data();
    void monthAndYearOfTheEpisodeEnd();
    void personalCodes_data();
    void personalCodes();
    void kindOfHelp_data();
    void kindOfHelp();
    void textsCutAtTheColumnWidth();
    void archiveNameAndCounter_data();
    void archiveNameAndCounter();
    void failedExportsCountAndKeepTheirTables_data();
    void failedExportsCountAndKeepTheirTables();
    void databaseErrorKeepsWhatWasMade();
    void bothTablesShowOneStateWhileAnotherSeatSaves();
    void fullDiskLeavesOnlyCompleteTables_data();
    void fullDiskLeavesOnlyCompleteTables();
    void relativeArchiveFolder();
    void archiverKilledMidWriteLeavesNoDebris();
    void archiveToAnotherDisk();
    void filesAreKeptFromOtherUsers();
    void dialogExportsAndArchives();
    void fundSettingsBeforeTheDialog_data();
    void fundSettingsBeforeTheDialog();
    void fullRealDiskIsSaidInLatvian();

private:
    // Exports month/year into the temporary folder with the settings as they are at the moment of
    // the call. An empty archiver is passed on as it is.
    TCouponExportResult run(int month, int year, bool archive = false, const QString& archiver = QString());
    // Reads the file anew on each call, so after a second export it sees the new table.
    DbfReadBack dpt() const { return readDbf(QDir(m_out.path()).filePath("DPT.DBF")); }
    DbfReadBack dtm() const { return readDbf(QDir(m_out.path()).filePath("DTM.DBF")); }
    int couponWithManipulations();
    void addCoupons(int coupons);

    // Created in init and destroyed in cleanup, so every test function gets a new CouponPractice.
    std::unique_ptr<CouponPractice> m_practice;
    // One temporary folder for the whole test object. init empties it instead of replacing it, so
    // its path stays the same across tests.
    QTemporaryDir m_out;
};

void CouponExportTest::init()
{
    m_practice = std::make_unique<CouponPractice>();
    // A failed check in init fails the current test function, which then does not run.
    QVERIFY(m_practice->isValid());
    QVERIFY(m_out.isValid());
    // Each test starts from an empty export folder.
    QDir out(m_out.path());
    // Subfolders are removed recursively and files one by one. Hidden entries are included, so
    // leftover temp files from an earlier test go too.
    for (const QString& name : out.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (QFileInfo(out.filePath(name)).isDir())
            QDir(out.filePath(name)).removeRecursively();
        else
            QFile::remove(out.filePath(name));
    }
}

void CouponExportTest::cleanup()
{
    // Drops the practice before the next init creates another one.
    m_practice.reset();
}

TCouponExportResult CouponExportTest::run(int month, int year, bool archive, const QString& archiver)
{
    TCouponExportRequest request;
    request.Month = month;
    request.Year = year;
    request.Folder = m_out.path();
    request.Archive = archive;
    request.Archiver = archiver;
    // The settings are read on each call, so a user setting changed inside a test (as in
    // personalCodes) is used by that test's export.
    return ExportCoupons(DM1->Hdbc1, request, CurrentCouponExportSettings());
}

int CouponExportTest::couponWithManipulations()
{
    // The default coupon falls in March 2009, which is why most tests export with run(3, 2009) and
    // find it there.
    const int sktid = m_practice->addCoupon(m_practice->Pacid, "AB000042");
    // Two manipulations with quantities 2 and 1, giving the DTM table its two rows.
    m_practice->addManipulation(sktid, "02001", 2);
    m_practice->addManipulation(sktid, "03001", 1);
    return sktid;
}

void CouponExportTest::addCoupons(int coupons)
{
    // Inserts coupons numbered 1 to n in one statement through a recursive CTE. Number i gives
    // Talnr "AB" plus i padded to six digits and Talid with "00" after that; for example i = 42
    // gives AB000042 and AB00004200. Every row shares report month 3 and an episode from
    // 2009-03-02 to 2009-03-20, so all of them are exported by run(3, 2009). The first placeholder
    // is the count and the second the patient id.
    m_practice->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                     " INSERT INTO sktalons (Pacid, Talnr, Talid, Atsk_men, Datfrom, Dattill, Dat, Dat_changed, Atbkk,"
                     " Aprepizode, Pveids, Maks_kods, Strukt_vien, Kontaktiarst, Skf_id, Ir_nosuut)"
                     " SELECT ?, printf('AB%06d', i), printf('AB%06d00', i), 3, '2009-03-02 00:00:00',"
                     " '2009-03-20 00:00:00', '2009-03-02 10:00:00', '2009-03-03 11:12:13', '0011', 1, 2, 0, 0, 1, 37,"
                     " 0 FROM n",
        {coupons, m_practice->Pacid});
}

void CouponExportTest::tablesHaveTheAgencysColumns()
{
    couponWithManipulations();
    QCOMPARE(run(3, 2009).Outcome, TCouponExportResult::Exported);
    const DbfReadBack coupons = dpt();
    const DbfReadBack manipulations = dtm();
    QCOMPARE(coupons.DbfRead.Error, QString());
    QCOMPARE(coupons.Dbf.Error, QString());
    // DbfRead reports nullability, so its header is compared with the null markers.
    QCOMPARE(structure(coupons.DbfRead, true), ExpectedDpt);
    // The Dbf reader's header is compared with every nullability shown as "-", on both sides.
    QCOMPARE(structure(coupons.Dbf, false), withoutNulls(ExpectedDpt));
    QCOMPARE(structure(manipulations.DbfRead, true), ExpectedDtm);
    // DTM has no nullable column, so the same list serves this reader too.
    QCOMPARE(structure(manipulations.Dbf, false), ExpectedDtm);
}

void CouponExportTest::everyValueOfACoupon()
{
    // Sets the value the export turns into p_dzimums 2 below.
    m_practice->exec("UPDATE patient SET Sex = 'siev' WHERE Pacid = ?", {m_practice->Pacid});
    const int sktid = m_practice->addCoupon(m_practice->Pacid, "AB000042",
        {{"Maks_kods", 1}, {"Strukt_vien", 4}, {"Apdr_kods", "AP02"}, {"Atbkk", "20A1"}, {"Diagpamat", "J06.9"},
            {"Diagblakus", "I10."}, {"Diagblakus3", "E11.9"}, {"Profapsk", QVariant()}, {"Docpcode", "200780-15551"},
            {"Docspec", "P09"}, {"Dociest", "0101-12345"}, {"Ir_nosuut", 1}, {"Aprepizode", 7}, {"Pveids", 1},
            {"Kontaktiarst", 3}, {"Kontaktimaja", 2}, {"Kontaktiinic", 1}, {"Nosutits", 13},
            {"Aizv_pk", "050555-01236"}, {"K_sk_iestp", 4}, {"K_sk_iests", 5}, {"K_sk_mpps", 6}, {"K_sk_mpap", 7},
            {"K_sk_mpas", 8}, {"K_sk_mppp", 9}, {"Skf_id", 23}});
    m_practice->addManipulation(sktid, "02001", 2);
    m_practice->addManipulation(sktid, "03001", 0);
    const TCouponExportResult result = run(3, 2009);
    QCOMPARE(result.Outcome, TCouponExportResult::Exported);
    QCOMPARE(result.Counts.Coupons, 1);
    QCOMPARE(result.Counts.Manipulations, 2);

    const TestSupport::DbfReaderView view = dpt().DbfRead;
    QCOMPARE(view.Records.size(), 1);
    // Values derived from the inserted ones: Atbkk "20A1" splits into kpk_kods_m "20" and
    // kpk_kods_s "A1"; hyphens drop from personal codes ("050555-01236" becomes "05055501236") and
    // from Dociest ("0101-12345" becomes "010112345"); Aprepizode 7 becomes the text "7"; the null
    // Profapsk stays null in pa_kods. a_pk, a_ksk_kods, a_kis_kods and lrckc are not set on the
    // coupon.
    const QVariantMap expected{{"dpt_id", sktid}, {"tal_ser", "AB"}, {"tal_nr", "000042"}, {"kmk_kods", 1},
        {"a_pk", "01017012345"}, {"a_ksk_kods", "P02"}, {"a_kis_kods", "123456789"}, {"a_kst_kods", 4},
        {"p_name", "Jānis"}, {"p_surname", "Bērziņš"}, {"p_pk", "31019912344"}, {"p_dzimums", 2}, {"kas_kods", "AP02"},
        {"kpk_kods_m", "20"}, {"kpk_kods_s", "A1"}, {"ktv_kods", "420201"}, {"pd_kods", "J06.9"}, {"bd_kods", "I10."},
        {"pa_kods", QVariant()}, {"na_pk", "20078015551"}, {"na_ksk_kod", "P09"}, {"na_kis_kod", "010112345"},
        {"kae_kods", "7"}, {"nosut", 1}, {"kpv_kods", 3}, {"k_sk_arsti", 3}, {"k_sk_mpecp", 2}, {"k_sk_mpeca", 1},
        {"kns_kods", 13}, {"dat_epiz_s", "2009-03-02"}, {"dat_epiz_b", "2009-03-20"}, {"aizv_pk", "05055501236"},
        {"status", 0}, {"snz_id", 0}, {"lrcoc", "01017012345"}, {"lrcoe", "01017012345"},
        {"lrctc", "2009-03-02 10:00:00"}, {"lrcte", "2009-03-03 11:12:13"}, {"lrckc", "AB12"}, {"atskmen", 3},
        {"atskgads", 2009}, {"bd_kods2", QVariant()}, {"bd_kods3", "E11.9"}, {"k_sk_iestp", 4}, {"k_sk_iests", 5},
        {"k_sk_mpps", 6}, {"k_sk_mpap", 7}, {"k_sk_mpas", 8}, {"k_sk_mppp", 9}, {"skf_id", 23}};
    // The map must hold all 50 DPT columns, so no column goes unchecked.
    QCOMPARE(expected.size(), 50);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariant value = view.value(0, it.key());
        // Null-ness and text are compared together, so an empty string and NULL count as
        // different. A failure names the column and the value found.
        QVERIFY2(value.isNull() == it.value().isNull() && value.toString() == it.value().toString(),
            qPrintable(it.key() + ": " + value.toString()));
    }
    // The other reader sees the same values where there is one.
    const TestSupport::DbfReaderView other = dpt().Dbf;
    // Cross-checks one column each of text, code, number, timestamp, date and year against the
    // second reader.
    for (const char* field : {"p_surname", "tal_nr", "kns_kods", "lrcte", "dat_epiz_b", "atskgads"})
        QCOMPARE(other.value(0, field).toString(), view.value(0, field).toString());

    const TestSupport::DbfReaderView rows = dtm().DbfRead;
    QCOMPARE(rows.Records.size(), 2);
    // The first manipulation row in full: id, coupon id, code, quantity, submitter code. The
    // expected id is the lowest in the table, so rows are expected in id order.
    QCOMPARE(rows.Records[0],
        (QVariantList{m_practice->count("SELECT MIN(Id) FROM sktalons_manip"), sktid, "02001", 2, "AB12"}));
    QCOMPARE(rows.value(1, "kma_kods"), QVariant("03001"));
    // A quantity of 0 is exported as 0, not dropped and not nulled.
    QCOMPARE(rows.value(1, "m_skaits"), QVariant(0));
}

void CouponExportTest::stampsKeptAsWrittenAcrossSummerTime()
{
    // In Riga the clocks went from 03:00 to 04:00 on 29 March 2009 and
    // back from 04:00 to 03:00 on 25 October: a stamp is the wall-clock
    // time the doctor saw, and goes to the fund as it was written.
    const QByteArray zone = qgetenv("TZ");
    // tzset makes the C library read the changed TZ, so any conversion through local time inside
    // the export would use Riga's rules.
    qputenv("TZ", "Europe/Riga");
    tzset();
    // Restores the old TZ, or removes it if there was none, even when a check below fails and
    // returns early.
    const auto restore = qScopeGuard([&zone] {
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        tzset();
    });
    // One stamp lies in the spring gap and the other in the autumn overlap. A round trip through
    // local time would shift the first or could map the second to the other 03:30, so unchanged
    // text shows that no such conversion took place.
    m_practice->addCoupon(m_practice->Pacid, "AB000043",
        {{"Dat", "2009-03-29 03:30:00"}, {"Dat_changed", "2009-10-25 03:30:00"}});
    QCOMPARE(run(3, 2009).Outcome, TCouponExportResult::Exported);
    const TestSupport::DbfReaderView view = dpt().DbfRead;
    QCOMPARE(view.Records.size(), 1);
    QCOMPARE(view.value(0, "lrctc").toString(), QString("2009-03-29 03:30:00"));
    QCOMPARE(view.value(0, "lrcte").toString(), QString("2009-10-25 03:30:00"));
}

void CouponExportTest::monthWithoutCoupons()
{
    couponWithManipulations();
    // A month with no coupons still counts as an export: the counter goes from 4 to 5.
    SetCouponExportCount(4);
    const TCouponExportResult result = run(7, 2009, true);
    QCOMPARE(result.Outcome, TCouponExportResult::Exported);
    QCOMPARE(result.Counts.Coupons, 0);
    QCOMPARE(CouponExportCount(), 5);
    // Even the empty month's archive holds both tables.
    QCOMPARE(arjListing(result.ArchivePath), (QStringList{"DPT.DBF", "DTM.DBF"}));
    // Without an archive, the empty tables stay in the folder with full headers, and both readers
    // accept them.
    QCOMPARE(run(7, 2009).Outcome, TCouponExportResult::Exported);
    QCOMPARE(dpt().DbfRead.Count, 0);
    QCOMPARE(dtm().DbfRead.Count, 0);
    QCOMPARE(dpt().Dbf.Error, QString());
    QCOMPARE(dpt().DbfRead.Fields.size(), 50);
}

void CouponExportTest::monthAndYearOfTheEpisodeEnd_data()
{
    QTest::addColumn<int>("reportMonth");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("till");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("exported");

    // The coupon's report month and the year of the episode's end decide where it goes. An episode
    // from 2008-12-20 to 2009-01-10 with report month 1 is exported for January 2009 and not for
    // January 2008. A December report ending in January 2010 belongs to December 2010.
    QTest::newRow("episode over the new year, its end's year") << 1 << "2008-12-20"
                                                               << "2009-01-10" << 1 << 2009 << true;
    QTest::newRow("not the year it began") << 1 << "2008-12-20"
                                           << "2009-01-10" << 1 << 2008 << false;
    QTest::newRow("December report ending in January") << 12 << "2009-12-28"
                                                       << "2010-01-04" << 12 << 2010 << true;
    QTest::newRow("not the December of the start") << 12 << "2009-12-28"
                                                   << "2010-01-04" << 12 << 2009 << false;
    QTest::newRow("another report month") << 2 << "2009-02-01"
                                          << "2009-02-10" << 3 << 2009 << false;
}

void CouponExportTest::monthAndYearOfTheEpisodeEnd()
{
    QFETCH(int, reportMonth);
    QFETCH(QString, from);
    QFETCH(QString, till);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(bool, exported);
    const int sktid = m_practice->addCoupon(m_practice->Pacid, "AB000001",
        {{"Atsk_men", reportMonth}, {"Datfrom", from + " 00:00:00"}, {"Dattill", till + " 00:00:00"}});
    m_practice->addManipulation(sktid, "02001", 1);
    QCOMPARE(run(month, year).Outcome, TCouponExportResult::Exported);
    // A manipulation goes wherever its coupon goes: both counts are 1, or both are 0.
    QCOMPARE(dpt().DbfRead.Count, exported ? 1 : 0);
    QCOMPARE(dtm().DbfRead.Count, exported ? 1 : 0);
    if (exported) {
        QCOMPARE(dpt().DbfRead.value(0, "atskgads"), QVariant(year));
        QCOMPARE(dpt().DbfRead.value(0, "dat_epiz_b"), QVariant(till));
    }
}

void CouponExportTest::personalCodes_data()
{
    QTest::addColumn<QString>("patient");
    QTest::addColumn<QString>("doctor");
    QTest::addColumn<QString>("referrer");
    QTest::addColumn<QString>("p_pk");
    QTest::addColumn<QString>("a_pk");
    QTest::addColumn<QVariant>("na_pk");

    // Codes with or without the hyphen come out as the same eleven digits. With a digit missing,
    // p_pk comes out empty and not null, the doctor's columns come out as eleven ones, and na_pk
    // is NULL. With no doctor code and no referrer the same fallbacks apply.
    QTest::newRow("with hyphens") << "310199-12344"
                                  << "010170-12345"
                                  << "200780-15551"
                                  << "31019912344"
                                  << "01017012345" << QVariant("20078015551");
    QTest::newRow("without hyphens") << "31019912344"
                                     << "01017012345"
                                     << "20078015551"
                                     << "31019912344"
                                     << "01017012345" << QVariant("20078015551");
    QTest::newRow("too few digits") << "310199-1234"
                                    << "010170-1234"
                                    << "200780-1555"
                                    << ""
                                    << "11111111111" << QVariant();
    QTest::newRow("no referrer") << "310199-12344"
                                 << ""
                                 << ""
                                 << "31019912344"
                                 << "11111111111" << QVariant();
}

void CouponExportTest::personalCodes()
{
    QFETCH(QString, patient);
    QFETCH(QString, doctor);
    QFETCH(QString, referrer);
    QFETCH(QString, p_pk);
    QFETCH(QString, a_pk);
    QFETCH(QVariant, na_pk);
    // The patient's code goes into p_pk.
    m_practice->exec("UPDATE patient SET Socsec = ? WHERE Pacid = ?", {patient, m_practice->Pacid});
    // The doctor's code is read from the user setting, not from the coupon.
    TestSupport::setUserSetting("\\Info", "Socsec", doctor);
    m_practice->addCoupon(m_practice->Pacid, "AB000001",
        {{"Docpcode", referrer.isEmpty() ? QVariant() : QVariant(referrer)}});
    QCOMPARE(run(3, 2009).Outcome, TCouponExportResult::Exported);
    const TestSupport::DbfReaderView view = dpt().DbfRead;
    QCOMPARE(view.value(0, "p_pk").toString(), p_pk);
    QVERIFY(!view.value(0, "p_pk").isNull()); // a column that takes no NULL
    // The doctor's code fills three columns: a_pk, lrcoc and lrcoe.
    for (const char* column : {"a_pk", "lrcoc", "lrcoe"})
        QCOMPARE(view.value(0, column).toString(), a_pk);
    QCOMPARE(view.value(0, "na_pk").isNull(), na_pk.isNull());
    QCOMPARE(view.value(0, "na_pk").toString(), na_pk.toString());
}

void CouponExportTest::kindOfHelp_data()
{
    QTest::addColumn<int>("pveids");
    QTest::addColumn<int>("kpv");
    // Coupon Pveids maps to kpv_kods as 0 to 6, 1 to 3, 2 to 4 and 3 to 5; the row names carry the
    // kinds' labels.
    QTest::newRow("0 - cita veida") << 0 << 6;
    QTest::newRow("1 - stacionāra slimniekam") << 1 << 3;
    QTest::newRow("2 - konsultācija") << 2 << 4;
    QTest::newRow("3 - tiešās pieej. kons.") << 3 << 5;
}

void CouponExportTest::kindOfHelp()
{
    QFETCH(int, pveids);
    QFETCH(int, kpv);
    m_practice->addCoupon(m_practice->Pacid, "AB000001", {{"Pveids", pveids}});
    QCOMPARE(run(3, 2009).Outcome, TCouponExportResult::Exported);
    QCOMPARE(dpt().DbfRead.value(0, "kpv_kods"), QVariant(kpv));
}

void CouponExportTest::textsCutAtTheColumnWidth()
{
    // The database does not hold its columns to their widths; the tables do.
    m_practice->exec("UPDATE patient SET First = 'Aleksandra Elizabete Marija', Addrcode = '4202011' WHERE Pacid = ?",
        {m_practice->Pacid});
    const int sktid = m_practice->addCoupon(m_practice->Pacid, "AB000001");
    // The 9-character code is cut to KMA_KODS's width of 8, giving "12345678" below.
    m_practice->addManipulation(sktid, "123456789", 1);
    // Manipulations whose coupon was deleted are not exported.
    const int deleted = m_practice->addCoupon(m_practice->Pacid, "AB000002");
    m_practice->addManipulation(deleted, "02002", 1);
    // The deleted coupon's manipulation row stays in sktalons_manip, so DTM's count of 1 shows
    // that it was left out.
    m_practice->exec("DELETE FROM sktalons WHERE Sktid = ?", {deleted});
    QCOMPARE(run(3, 2009).Outcome, TCouponExportResult::Exported);
    QCOMPARE(dpt().DbfRead.value(0, "p_name"), QVariant("Aleksandra Elizabete"));
    QCOMPARE(dpt().DbfRead.value(0, "ktv_kods"), QVariant("420201"));
    QCOMPARE(dtm().DbfRead.Count, 1);
    QCOMPARE(dtm().DbfRead.value(0, "kma_kods"), QVariant("12345678"));
}

void CouponExportTest::archiveNameAndCounter_data()
{
    QTest::addColumn<bool>("separatorTyped");
    QTest::newRow("folder with a final separator") << true;
    QTest::newRow("folder typed without one") << false;
}

void CouponExportTest::archiveNameAndCounter()
{
    QFETCH(bool, separatorTyped);
    couponWithManipulations();
    // The counter starts at 6, so this export is number 7.
    SetCouponExportCount(6);
    TCouponExportRequest request;
    request.Month = 3;
    request.Year = 2009;
    // A trailing separator or none must give the same archive path.
    request.Folder = m_out.path() + (separatorTyped ? "/" : "");
    request.Archive = true;
    const TCouponExportResult result = ExportCoupons(DM1->Hdbc1, request, CurrentCouponExportSettings());
    QCOMPARE(result.Outcome, TCouponExportResult::Exported);
    // The name is year and month (200903), then AB12 and 37 from the settings, then the new
    // counter padded to four digits (0007), with the extension APANS.
    const QString archive = QDir(m_out.path()).filePath("200903_AB12_37_0007.APANS");
    QCOMPARE(result.ArchivePath, archive);
    QVERIFY(QFile::exists(archive));
    // The success message ends with the archive's full path in quotes.
    QCOMPARE(result.Message, "Talonu eksports veikts veiksmīgi.\nFaila nosaukums:\n'" + archive + "'.");
    QCOMPARE(CouponExportCount(), 7);
    QCOMPARE(arjListing(archive), (QStringList{"DPT.DBF", "DTM.DBF"}));
    // The tables went into the archive: nothing stays in the export folder
    // or in the program's folder.
    QCOMPARE(QDir(m_out.path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"200903_AB12_37_0007.APANS"});
    // . and .. are listed here as well and pass the check; any DBF file or .talonu entry fails it.
    for (const QString& name : QDir(m_practice->programFolder()).entryList(QDir::AllEntries | QDir::Hidden))
        QVERIFY2(!name.contains("DBF", Qt::CaseInsensitive) && !name.startsWith(".talonu"), qPrintable(name));

    // The tables in the archive are the month's.
    QTemporaryDir unpacked;
    // Unpacks into a fresh folder with "arj e -y", so the tables read are the archived ones and
    // not copies left elsewhere.
    QProcess arj;
    arj.setWorkingDirectory(unpacked.path());
    arj.start("arj", {"e", "-y", archive});
    QVERIFY(arj.waitForFinished(30000));
    QCOMPARE(readDbf(unpacked.filePath("DPT.DBF")).DbfRead.Count, 1);
    QCOMPARE(readDbf(unpacked.filePath("DTM.DBF")).DbfRead.Count, 2);
    // The next export counts on.
    QCOMPARE(ExportCoupons(DM1->Hdbc1, request, CurrentCouponExportSettings()).ArchivePath,
        QDir(m_out.path()).filePath("200903_AB12_37_0008.APANS"));
}

void CouponExportTest::failedExportsCountAndKeepTheirTables_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("message"); // its start
    QTest::addColumn<int>("counter");     // after exports numbered up to 2
    QTest::addColumn<bool>("tablesLeft"); // both tables stay in the program's folder
    // Starting from counter 2: a missing folder is refused before counting, so the counter stays
    // 2; each later failure counted it to 3. Only archive failures leave both tables in the
    // program's folder.
    QTest::newRow("missing folder") << "missing"
                                    << "Neeksistē exporta direktorija." << 2 << false;
    QTest::newRow("folder that cannot be written") << "read-only"
                                                   << "Exporta direktorijā nevar ierakstīt: " << 3 << false;
    QTest::newRow("archiver missing") << "no archiver"
                                      << "Kļūda arhivējot Nr -1" << 3 << true;
    QTest::newRow("archiver fails") << "failing archiver"
                                    << "Kļūda arhivējot Nr 3\narhīvs bojāts" << 3 << true;
}

// Only a missing folder leaves the counter as it was: every export past
// that check counts, and an archive that is not made leaves its two tables
// in the program's folder.
void CouponExportTest::failedExportsCountAndKeepTheirTables()
{
    QFETCH(QString, problem);
    QFETCH(QString, message);
    QFETCH(int, counter);
    QFETCH(bool, tablesLeft);
    couponWithManipulations();
    SetCouponExportCount(2);
    QTemporaryDir tools;
    TCouponExportRequest request;
    request.Month = 3;
    request.Year = 2009;
    request.Folder = m_out.path();
    // Only the two archiver rows ask for an archive.
    request.Archive = problem.contains("archiver");
    if (problem == "missing")
        request.Folder = m_out.filePath("nav");
    // A folder nobody writes into, the superuser included.
    if (problem == "read-only")
        request.Folder = QStringLiteral("/proc");
    if (problem == "no archiver")
        request.Archiver = tools.filePath("arj");
    if (problem == "failing archiver") {
        const QString script = tools.filePath("arj");
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // This archiver prints a line and exits with 3; the expected message carries both the exit
        // code and the output.
        file.write("#!/bin/sh\necho 'arhīvs bojāts'\nexit 3\n");
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        request.Archiver = script;
    }
    const TCouponExportResult result = ExportCoupons(DM1->Hdbc1, request, CurrentCouponExportSettings());
    QVERIFY(result.Outcome != TCouponExportResult::Exported);
    QVERIFY2(result.Message.startsWith(message), qPrintable(result.Message));
    QCOMPARE(CouponExportCount(), counter);
    // Whatever failed, the export folder is left empty.
    QCOMPARE(QDir(m_out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    const QDir program(m_practice->programFolder());
    QStringList tables;
    // Names containing DBF, hidden ones included; a table under another name with DBF in it would
    // also show up here.
    for (const QString& name : program.entryList(QDir::Files | QDir::Hidden)) {
        if (name.contains("DBF", Qt::CaseInsensitive))
            tables.append(name);
    }
    QCOMPARE(tables, (tablesLeft ? QStringList{"DPT.DBF", "DTM.DBF"} : QStringList()));
    if (tablesLeft) {
        QCOMPARE(readDbf(program.filePath("DPT.DBF")).DbfRead.Count, 1);
        QCOMPARE(readDbf(program.filePath("DTM.DBF")).DbfRead.Count, 2);
    }
}

void CouponExportTest::databaseErrorKeepsWhatWasMade()
{
    couponWithManipulations();
    // This first export leaves both tables in the export folder, and the failing run must remove
    // its DTM.
    QCOMPARE(run(3, 2009).Outcome, TCouponExportResult::Exported);
    SetCouponExportCount(9);
    // The manipulations cannot be read half-way through the export.
    m_practice->exec("ALTER TABLE sktalons_manip RENAME TO sktalons_manip_old");
    bool thrown = false;
    // The database error reaches the caller as an EODBC exception, not as a result outcome.
    try {
        run(3, 2009);
    } catch (const EODBC&) {
        thrown = true;
    }
    QVERIFY(thrown);
    // The export counted; its complete coupon table stays, and neither a
    // manipulation table cut short nor the earlier export's one.
    QCOMPARE(CouponExportCount(), 10);
    QCOMPARE(QDir(m_out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"DPT.DBF"});
    QCOMPARE(dpt().DbfRead.Count, 1);
    QCOMPARE(structure(dpt().DbfRead, true), ExpectedDpt);

    m_practice->exec("ALTER TABLE sktalons_manip_old RENAME TO sktalons_manip");
    // With the table's name restored, a whole export works again and counts to 11.
    QCOMPARE(run(3, 2009).Outcome, TCouponExportResult::Exported);
    QCOMPARE(dtm().DbfRead.Count, 2);
    QCOMPARE(CouponExportCount(), 11);
}

// Another workstation saves a coupon with its manipulations while the
// export runs, after the coupon table is written: the manipulation table
// holds none of its rows, and the save is not lost but goes through once
// the export has read both tables.
void CouponExportTest::bothTablesShowOneStateWhileAnotherSeatSaves()
{
    const int sktid = couponWithManipulations();
    TestSupport::OtherWorkstation other;
    bool written = false;
    int committed = -1;
    // The hook runs inside the export. written keeps what startSave returned, and committed keeps
    // what waitForSave returned, with -1 left if the hook never ran.
    SetCouponExportAfterCouponTable([&] {
        written = other.startSave(DM1->Hdbc1->DatabaseFile(),
            QStringLiteral(
                "INSERT INTO sktalons (Pacid, Talnr, Talid, Atsk_men, Datfrom, Dattill, Dat, Dat_changed,"
                " Atbkk, Aprepizode, Pveids, Maks_kods, Strukt_vien, Kontaktiarst, Skf_id, Ir_nosuut)"
                " VALUES (%1, 'AB000050', 'AB00005000', 3, '2009-03-05 00:00:00', '2009-03-06 00:00:00',"
                " '2009-03-05 10:00:00', '2009-03-05 10:00:00', '0000', 1, 2, 0, 0, 1, 37, 0);"
                "INSERT INTO sktalons_manip (Sktid, Kods, Skaits) SELECT MAX(Sktid), '02001', 1 FROM sktalons;"
                "INSERT INTO sktalons_manip (Sktid, Kods, Skaits) SELECT MAX(Sktid), '04001', 3 FROM sktalons")
                .arg(m_practice->Pacid));
        // Time enough for the other save to land between the two tables,
        // were they read apart.
        committed = other.waitForSave(500);
    });
    // Clears the hook on every exit from this test, so later exports run without it.
    const auto noStep = qScopeGuard([] { SetCouponExportAfterCouponTable({}); });
    const TCouponExportResult result = run(3, 2009);
    QVERIFY(written);
    QCOMPARE(result.Outcome, TCouponExportResult::Exported);
    // If the other save was not seen within the 500 ms inside the hook, the test waits up to 15 s
    // more, now that the export has finished.
    if (committed < 0)
        committed = other.waitForSave(15000);
    QVERIFY2(committed >= 0, "the other workstation's save failed");

    const TestSupport::DbfReaderView coupons = dpt().DbfRead;
    const TestSupport::DbfReaderView manipulations = dtm().DbfRead;
    // Both tables hold only the coupon that existed when the export began; the other reader agrees
    // for DTM.
    QCOMPARE(columnValues(coupons, "dpt_id"), QList<int>{sktid});
    QCOMPARE(columnValues(manipulations, "dpt_id"), (QList<int>{sktid, sktid}));
    QCOMPARE(columnValues(dtm().Dbf, "dpt_id"), (QList<int>{sktid, sktid}));

    // The coupon saved meanwhile is whole in the database and in the next
    // export.
    QCOMPARE(m_practice->count("SELECT COUNT(*) FROM sktalons_manip"), 4);
    QCOMPARE(run(3, 2009).Outcome, TCouponExportResult::Exported);
    const QList<int> ids = columnValues(dpt().DbfRead, "dpt_id");
    QCOMPARE(ids.size(), 2);
    const QList<int> rows = columnValues(dtm().DbfRead, "dpt_id");
    QCOMPARE(rows.size(), 4);
    // Every manipulation's coupon is in the coupon table of the same export.
    for (const int id : rows)
        QVERIFY(ids.contains(id));
}

void CouponExportTest::fullDiskLeavesOnlyCompleteTables_data()
{
    QTest::addColumn<int>("coupons");
    QTest::addColumn<int>("manipulations"); // of the first coupon
    QTest::addColumn<QStringList>("left");
    // Each table well past the room left, or well within it.
    QTest::newRow("coupon table cut short") << 400 << 1 << QStringList();
    QTest::newRow("manipulation table cut short") << 1 << 4000 << QStringList{"DPT.DBF"};
}

// The disk fills up while a table is written: neither a table cut short
// nor anything half-written under another name stays, only the tables
// that were complete.
void CouponExportTest::fullDiskLeavesOnlyCompleteTables()
{
    QFETCH(int, coupons);
    QFETCH(int, manipulations);
    QFETCH(QStringList, left);
    addCoupons(coupons);
    // Every manipulation belongs to the lowest coupon id, so "manipulations" is the whole DTM
    // size.
    m_practice->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                     " INSERT INTO sktalons_manip (Sktid, Kods, Skaits) SELECT (SELECT MIN(Sktid) FROM sktalons),"
                     " '02001', 1 FROM n",
        {manipulations});
    // An earlier export's tables are there already.
    QCOMPARE(run(3, 2009).Outcome, TCouponExportResult::Exported);
    TCouponExportResult result;
    {
        // The cap lasts only for the braces and covers every file this process writes. result is
        // declared outside so it outlives the scope.
        const FileSizeLimit full(64 * 1024);
        result = run(3, 2009);
    }
    QCOMPARE(result.Outcome, TCouponExportResult::WriteFailed);
    QVERIFY2(result.Message.startsWith("Neizdevās ierakstīt talonu eksporta failus: "), qPrintable(result.Message));
    // For the first row the expected list is empty even though an earlier export left both tables,
    // so the earlier tables are gone as well.
    QCOMPARE(QDir(m_out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), left);
    if (!left.isEmpty()) {
        const DbfReadBack coupons = dpt();
        QCOMPARE(coupons.DbfRead.Error, QString());
        QCOMPARE(coupons.Dbf.Error, QString());
        QCOMPARE(coupons.DbfRead.Count, 1);
    }
}

// An export folder typed relative to where the program runs: the archive
// lands in it with both tables.
void CouponExportTest::relativeArchiveFolder()
{
    couponWithManipulations();
    SetCouponExportCount(0);
    const QString before = QDir::currentPath();
    QVERIFY(QDir(m_out.path()).mkdir("relout"));
    // Changes the process's working directory so that "relout" resolves inside the temporary
    // folder.
    QVERIFY(QDir::setCurrent(m_out.path()));
    TCouponExportRequest request;
    request.Month = 3;
    request.Year = 2009;
    request.Folder = "relout";
    request.Archive = true;
    const TCouponExportResult result = ExportCoupons(DM1->Hdbc1, request, CurrentCouponExportSettings());
    // The old working directory is restored before any check, so a failing check below does not
    // leave it changed for later tests.
    QVERIFY(QDir::setCurrent(before));
    QVERIFY2(result.Outcome == TCouponExportResult::Exported, qPrintable(result.Message));
    // The counter was 0, so this is archive 0001.
    const QString archive = m_out.filePath("relout/200903_AB12_37_0001.APANS");
    QVERIFY(QFile::exists(archive));
    QCOMPARE(arjListing(archive), (QStringList{"DPT.DBF", "DTM.DBF"}));
    QCOMPARE(QDir(m_out.filePath("relout")).entryList(QDir::Files), QStringList{"200903_AB12_37_0001.APANS"});
}

// The archiver is killed (kill -9) while it writes the archive: the export
// folder, where the agency's archives are gathered, holds no archive cut
// short, the tables stay in the program's folder, and the next export
// makes its archive and leaves nothing else, also not a cut-off archive an
// earlier version let the archiver leave in the export folder.
void CouponExportTest::archiverKilledMidWriteLeavesNoDebris()
{
    // Tables large enough for the archiver to take a while.
    addCoupons(10000);
    // The counter is 0 here, so the killed run makes it 1 and the next export below is 0002.
    SetCouponExportCount(0);
    // A snapshot of the program's folder, so that only what the export adds is compared.
    const QStringList programBefore = folderEntries(m_practice->programFolder());
    QTemporaryDir tools;
    const QString pidFile = tools.filePath("arj.pid");
    const QString archiver = archiverTellingItsPid(QDir(tools.path()), pidFile);
    QVERIFY(!archiver.isEmpty());
    TCouponExportResult killed;
    QString writing;
    {
        // Both folders are watched because the archiver's temp file may appear in either.
        ArchiverKiller killer(pidFile, {m_out.path(), m_practice->programFolder()});
        killed = run(3, 2009, true, archiver);
        writing = killer.killedWhileWriting();
    }
    // If arj finished before a non-empty temp file was seen, nothing was killed and the rest would
    // test nothing, so the test fails with this reason.
    QVERIFY2(!writing.isEmpty(), "the archiver finished before it could be killed");
    QCOMPARE(killed.Outcome, TCouponExportResult::ArchiveFailed);
    // A killed archiver is reported with -1.
    QVERIFY2(killed.Message.startsWith("Kļūda arhivējot Nr -1"), qPrintable(killed.Message));
    QCOMPARE(folderEntries(m_out.path()), QStringList());
    // Entries now, minus one copy of each entry from before, leave only what the export added.
    QStringList added = folderEntries(m_practice->programFolder());
    for (const QString& name : programBefore)
        added.removeOne(name);
    QCOMPARE(added, (QStringList{"DPT.DBF", "DTM.DBF"}));
    const QDir program(m_practice->programFolder());
    // The large table as its header gives it, whole (the readers take long
    // over it); the small one read.
    QCOMPARE(wholeDbfRecords(program.filePath("DPT.DBF")), 10000);
    QCOMPARE(readDbf(program.filePath("DTM.DBF")).DbfRead.Error, QString());

    {
        // A 1000-byte temp archive planted in the export folder, which the next export must not
        // leave behind.
        QFile earlier(m_out.filePath("ARJTEMP.$00"));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write(QByteArray(1000, '\x60'));
    }
    const TCouponExportResult next = run(3, 2009, true);
    QVERIFY2(next.Outcome == TCouponExportResult::Exported, qPrintable(next.Message));
    // Only the new archive stays; the planted temp file is gone.
    QCOMPARE(folderEntries(m_out.path()), QStringList{"200903_AB12_37_0002.APANS"});
    QCOMPARE(arjListing(next.ArchivePath), (QStringList{"DPT.DBF", "DTM.DBF"}));
    // After a successful archive the program's folder is back as it was, so the tables from the
    // killed run are removed as well.
    QCOMPARE(folderEntries(m_practice->programFolder()), programBefore);
}

// An export folder on another disk than the program's folder (a USB stick)
// receives the archive whole, kept from other users like every archive.
void CouponExportTest::archiveToAnotherDisk()
{
    couponWithManipulations();
    SetCouponExportCount(0);
    const QString stick = m_out.filePath("stick");
    QVERIFY(QDir().mkpath(stick));
    // Mounting needs privilege; without it the test is skipped, not failed. The 4 MiB tmpfs makes
    // the folder a separate filesystem from the program's folder.
    if (::mount("tmpfs", QFile::encodeName(stick).constData(), "tmpfs", 0, "size=4m") != 0)
        QSKIP("no tmpfs can be mounted here");
    // Unmounts on every exit from the test, including failed checks.
    const auto unmount = qScopeGuard([&stick] { ::umount(QFile::encodeName(stick).constData()); });
    const QStringList programBefore = folderEntries(m_practice->programFolder());
    // umask 022 would by itself leave new files readable by others.
    TestSupport::ScopedUmask usual(022);
    TCouponExportRequest request;
    request.Month = 3;
    request.Year = 2009;
    request.Folder = stick;
    request.Archive = true;
    const TCouponExportResult result = ExportCoupons(DM1->Hdbc1, request, CurrentCouponExportSettings());
    QVERIFY2(result.Outcome == TCouponExportResult::Exported, qPrintable(result.Message));
    QCOMPARE(folderEntries(stick), QStringList{"200903_AB12_37_0001.APANS"});
    QCOMPARE(arjListing(result.ArchivePath), (QStringList{"DPT.DBF", "DTM.DBF"}));
    // The archive on the other filesystem is still limited to owner and group.
    QVERIFY(TestSupport::OwnerAndGroupOnly(result.ArchivePath));
    QCOMPARE(folderEntries(m_practice->programFolder()), programBefore);
}

// Under the common umask 022 the tables and the archive are still the
// owner's and the group's only.
void CouponExportTest::filesAreKeptFromOtherUsers()
{
    couponWithManipulations();
    TestSupport::ScopedUmask usual(022);
    // The first export leaves the tables and the second makes an archive; both files are checked
    // below.
    const TCouponExportResult tables = run(3, 2009);
    const TCouponExportResult archived = run(3, 2009, true);
    QCOMPARE(tables.Outcome, TCouponExportResult::Exported);
    QCOMPARE(archived.Outcome, TCouponExportResult::Exported);
    for (const QString& path : {m_out.filePath("DPT.DBF"), m_out.filePath("DTM.DBF"), archived.ArchivePath})
        QVERIFY2(TestSupport::OwnerAndGroupOnly(path), qPrintable(path));
}

void CouponExportTest::dialogExportsAndArchives()
{
    couponWithManipulations();
    SetCouponExportCount(0);
    TfmDlgSKTalonsAtskaite dialog(*DM1->Hdbc1);
    dialog.show();
    // The month box lists twelve months, January first and December last.
    QCOMPARE(dialog.cbMonth->count(), 12);
    QCOMPARE(dialog.cbMonth->itemText(0), QStringLiteral("Janvāris"));
    QCOMPARE(dialog.cbMonth->itemText(11), QStringLiteral("Decembris"));
    // The dialog opens on the current month and year, without an archive, with Export as the
    // default button.
    QCOMPARE(dialog.cbMonth->currentIndex(), QDate::currentDate().month() - 1);
    QCOMPARE(dialog.edYear->text(), QString::number(QDate::currentDate().year()));
    QVERIFY(!dialog.cbArchive->isChecked());
    QVERIFY(dialog.btExport->isDefault());
    dialog.cbMonth->setCurrentIndex(2);
    dialog.edYear->setText("2009");
    // The path is typed with native separators, as a user would type it.
    dialog.edPath->setText(QDir::toNativeSeparators(m_out.path()));
    {
        ScriptedMessages messages;
        QTest::mouseClick(dialog.btExport, Qt::LeftButton);
        // Without an archive the success message carries no file name, and the dialog stays open.
        QCOMPARE(messages.texts(), QStringList{"Talonu eksports veikts veiksmīgi.\n"});
        QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Information);
    }
    QVERIFY(dialog.isVisible());
    QCOMPARE(dpt().DbfRead.Count, 1);
    QCOMPARE(CouponExportCount(), 1);

    dialog.edYear->setText("20");
    {
        ScriptedMessages messages;
        QTest::mouseClick(dialog.btExport, Qt::LeftButton);
        // A two-digit year is refused before any export, so the counter stays 1.
        QCOMPARE(messages.texts(), QStringList{"Nekorekts gads."});
    }
    QCOMPARE(CouponExportCount(), 1);

    dialog.edYear->setText("2009");
    dialog.cbArchive->setChecked(true);
    {
        ScriptedMessages messages;
        QTest::mouseClick(dialog.btExport, Qt::LeftButton);
        QCOMPARE(messages.shown().size(), 1);
        // With an archive the message ends with the new archive's name, numbered 0002 after the
        // first export.
        QVERIFY(messages.texts().first().endsWith("200903_AB12_37_0002.APANS'."));
    }
    QVERIFY(!dialog.isVisible());
    // After an archived export the dialog closes as accepted.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(CouponExportCount(), 2);
}

void CouponExportTest::fundSettingsBeforeTheDialog_data()
{
    QTest::addColumn<QString>("submitter");
    QTest::addColumn<QString>("fund");
    QTest::addColumn<QString>("institution");
    QTest::addColumn<QString>("message"); // empty: the dialog opens
    // AB12, 37 and nine digits pass. AB1, a one-digit fund code, eight digits and a code with a
    // hyphen are each refused with their own message.
    QTest::newRow("all given") << "AB12"
                               << "37"
                               << "123456789"
                               << "";
    QTest::newRow("submitter code short")
        << "AB1"
        << "37"
        << "123456789"
        << "Nav ievadīta slimokases reģistrācijas atslēga.\nOrdivale ir nepieciešams reģistrēt jaunu atslēgu VOVAAā.";
    QTest::newRow("fund code short") << "AB12"
                                     << "3"
                                     << "123456789"
                                     << "Nav ievadīts slimokases kods.";
    QTest::newRow("eight digits") << "AB12"
                                  << "37"
                                  << "12345678"
                                  << "Nav ievadīts korekts iestādes kods.";
    QTest::newRow("nine with a hyphen") << "AB12"
                                        << "37"
                                        << "1234-5678"
                                        << "Nav ievadīts korekts iestādes kods.";
}

void CouponExportTest::fundSettingsBeforeTheDialog()
{
    QFETCH(QString, submitter);
    QFETCH(QString, fund);
    QFETCH(QString, institution);
    QFETCH(QString, message);
    // The settings check is tested on its own first; the hyphen row is covered only by this line.
    QCOMPARE(CouponExportSettingsRefusal(submitter, fund, institution), message);
    // The options' edits as the user fills them.
    TestSupport::setUserSetting("\\Info", "SKUserName", submitter);
    TestSupport::setUserSetting("\\Info", "SlKaseKods", fund);
    TestSupport::setUserSetting("\\Info", "Code", institution);
    bool opened = false;
    // The callback receives the next modal widget. For the export dialog it records the opening
    // and rejects the dialog, so OpenCouponExport returns.
    OnNextModal driver([&](QWidget* widget) {
        if (auto* d = qobject_cast<TfmDlgSKTalonsAtskaite*>(widget)) {
            opened = true;
            d->reject();
        }
    });
    ScriptedMessages messages;
    if (message.isEmpty()) {
        // With valid settings the dialog opens and no message is shown.
        OpenCouponExport(*DM1->Hdbc1, nullptr);
        QVERIFY(opened);
        QCOMPARE(messages.texts(), QStringList());
    } else if (!institution.contains('-')) { // the options' mask takes no hyphen
        OpenCouponExport(*DM1->Hdbc1, nullptr);
        QVERIFY(!opened);
        QCOMPARE(messages.texts(), QStringList{message});
        // A refusal is shown as an error and keeps the dialog from opening.
        QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    }
}

ORDIVALE_TEST(CouponExportTest)
// The export folder on a real disk that is full: the doctor reads why,
// in Latvian, and no table is left cut short.
void CouponExportTest::fullRealDiskIsSaidInLatvian()
{
    couponWithManipulations();
    const QString folder = m_out.filePath("disk");
    // A 256 KiB disk mounted at the folder; without one the test is skipped and gives the reason.
    const SmallDisk disk(folder, 256 * 1024);
    if (!disk.Made())
        QSKIP(qPrintable("no small disk can be mounted here: " + disk.Failure()));
    // Fills the disk, so the export's first write meets a real full disk.
    QVERIFY(disk.Fill());
    TfmDlgSKTalonsAtskaite dialog(*DM1->Hdbc1);
    dialog.show();
    dialog.cbMonth->setCurrentIndex(2);
    dialog.edYear->setText("2009");
    dialog.edPath->setText(folder);
    ScriptedMessages messages;
    QTest::mouseClick(dialog.btExport, Qt::LeftButton);
    // The full-disk cause appears in the message in Latvian, after the same prefix that
    // fullDiskLeavesOnlyCompleteTables checks.
    QCOMPARE(messages.texts(), QStringList{"Neizdevās ierakstīt talonu eksporta failus: Diskā nav brīvas vietas"});
    QCOMPARE(messages.shown().first().icon, AppMessageBox::Icon::Error);
    // Only the filler stays; hidden entries are listed too, so no half-written table remains under
    // any name.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"filler"});
}

#include "tst_couponexport.moc"
