#pragma once

#include <QString>

// Times the monthly coupon export of 5,000 coupons with 4 manipulations
// each (a practice database built in the folder, with as many coupons of
// other months beside them): the whole export, rows read and both tables
// written, side by side with python3-dbf writing the same rows into the
// same two tables. Prints the figures; false when a target was missed.
bool RunCouponExportBench(const QString& folder);
