#pragma once

#include <QString>

#include <optional>
#include <utility>

// What the coupon's code grid asks its owner of the classifier.
class TCouponCodesHost {
public:
    // The classifier's name of a code; no value when the code is unknown.
    virtual std::optional<QString> LookupName(const QString& code) = 0;
    // The classifier's pick of a procedure: code and name; no value when
    // nothing (or a diagnosis) was picked.
    virtual std::optional<std::pair<QString, QString>> PickProcedure() = 0;

protected:
    ~TCouponCodesHost() = default;
};
