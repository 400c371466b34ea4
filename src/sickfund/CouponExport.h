#pragma once

#include "platform/io/DbfWriter.h"

#include <QList>
#include <QString>

#include <functional>

class THdbc;

// The monthly export of the coupons to the insurance agency, without a
// window: the two Visual FoxPro tables DPT.DBF (one row per coupon of the
// report month whose episode ends in the year) and DTM.DBF (one row per
// manipulation of those coupons), and the archive they may be packed into.

// What the export takes from the doctor's settings.
struct TCouponExportSettings {
    QString DoctorSocsec;    // the doctor's personal code
    QString DoctorSpecCode;  // the doctor's specialty code
    QString InstitutionCode; // the institution code
    QString SubmitterCode;   // the data submitter's code (SKUserName)
    QString FundCode;        // the sickness fund's code (SlKaseKods)
};

// The digits of the text, in their order.
QString DigitsOnly(const QString& text);
// The 11 digits of a personal code; with fewer or more digits, empty text
// (noPlaceholder) or "11111111111".
QString PersonalCodeDigits(const QString& text, bool noPlaceholder);

// The archive's path: inside the export folder, the year, the month with
// two digits, "_", the submitter's code, "_", the fund's code, "_", the
// export number with at least four digits and ".APANS".
QString CouponExportArchive(const QString& folder, int year, int month, const QString& submitter, const QString& fund,
    int number);

// The columns of the two tables, in their order.
const QList<DbfWriter::Field>& DptFields();
const QList<DbfWriter::Field>& DtmFields();
extern const QString DptFileName;
extern const QString DtmFileName;

struct TCouponTables {
    int Coupons = 0;
    int Manipulations = 0;
};

// Reads the month's coupons and manipulations, both as one state of the
// database, and writes both tables into the folder (replacing tables
// there). Each table takes its name only once it is complete, so a table
// cut short is never left. Database errors are thrown (EODBC); a file that
// cannot be written gives false with the reason in *error. Either way the
// coupon table stays when it was complete before the failure.
bool WriteCouponTables(THdbc* hdbc, int month, int year, const TCouponExportSettings& settings, const QString& folder,
    TCouponTables* counts, QString* error);

// A step run once the coupon table is complete, before the manipulations
// are read (another workstation's save in between, for a test); empty for
// none.
void SetCouponExportAfterCouponTable(std::function<void()> step);

// The setting that counts the exports made, in the current user's section.
int CouponExportCount();
void SetCouponExportCount(int count);

// One export as the dialog asks for it.
struct TCouponExportRequest {
    int Month = 1;
    int Year = 2000;
    QString Folder; // the export folder as typed
    bool Archive = false;
    QString Archiver; // the archiver program; empty: "arj" on the path
};

struct TCouponExportResult {
    enum Kind { Exported, NoFolder, WriteFailed, ArchiveFailed };
    Kind Outcome = Exported;
    QString Message;     // what the user is shown
    QString ArchivePath; // the archive made (archiving only)
    TCouponTables Counts;
};

// The whole export: the folder checked, then the export counter raised
// (every export that gets this far counts, whatever happens after; a
// counter that cannot be stored stops it with WriteFailed), the
// tables written into the folder, or for an archive into the program's
// folder (the user's data folder when that cannot be written), from where
// the archiver moves them into the archive. Database errors are thrown
// (EODBC); complete tables already made stay, and so do both tables in the
// program's folder when the archiver fails or cannot be started.
TCouponExportResult ExportCoupons(THdbc* hdbc, const TCouponExportRequest& request,
    const TCouponExportSettings& settings);
