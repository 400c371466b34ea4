#pragma once

#include <QString>
#include <optional>

// A number as a user types it, read the same whatever the machine's locale:
// a decimal comma or point; the thousands grouped by blanks, or by the one of
// "." and "," that does not mark the decimals ("1 234,5", "1234.5",
// "1.234,5", "1,234.5", "1,234,567"). A single "." or "," marks the decimals
// ("1,234" is one and a bit). Nothing when the text is no number.
std::optional<double> ReadNumberText(const QString& text);
