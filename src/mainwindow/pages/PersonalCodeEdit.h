#pragma once

#include <QString>
#include <functional>

class QLineEdit;
class QObject;
class QWidget;

// The patient's edits of personal codes (the patient's own and the family
// doctor's) and dates: their widths and the checks on a typed code.

// The text reads whole however narrow the window.
void KeepTextWhole(QLineEdit* edit, const QString& widest);
void KeepPersonalCodeWhole(QLineEdit* edit);

// Runs `check` on every change of the edit's text once the field's link has
// taken it (and started the edit), so a code pasted or set in one go counts
// as well; showing another patient does not. Given again, the check replaces
// the one before.
void CheckTypedText(QLineEdit* edit, QObject* context, std::function<void(const QString&)> check);

// A whole code (twelve characters, no blank) whose check digit is wrong is
// warned about.
void WarnOnInvalidCode(const QString& text, QWidget* parent);
