#pragma once

#include <QString>

class QWidget;
class TDM1;
class THdbc;

// The coupon page's commands of the print dispatcher: the monthly export,
// opened only when the fund's settings are complete, and the journal.

// Why the export cannot be opened with these settings, or empty text: the
// data submitter's code must have 4 characters, the fund's code 2 and the
// institution code 9 without a "-" (each trimmed).
QString CouponExportSettingsRefusal(const QString& submitterCode, const QString& fundCode,
    const QString& institutionCode);

// "Atskaite": checks the options' settings (an error box names the first
// one missing) and shows the export dialog modally, on the practice
// database.
void OpenCouponExport(THdbc& practice, QWidget* owner);
// "Žurnāls": shows the coupon journal modally, on the module.
void OpenCouponJournal(TDM1& module, QWidget* owner);
