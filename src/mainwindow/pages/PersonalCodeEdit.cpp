/*
 * Sets the minimum widths of code and date edits and runs checks on typed personal codes.
 */
#include "mainwindow/pages/PersonalCodeEdit.h"

#include "core/common/Funkc.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/TFieldLink.h"

#include <QLineEdit>

namespace {
const QString InvalidCodeText = QStringLiteral("Nekorekts personas kods.");
} // namespace

void KeepTextWhole(QLineEdit* edit, const QString& widest)
{
    // Pixels added to the text's width for the frame and inner margins.
    constexpr int FrameRoom = 14;
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(widest) + FrameRoom);
}

void KeepPersonalCodeWhole(QLineEdit* edit)
{
    KeepTextWhole(edit, QStringLiteral("000000-00000"));
}

void CheckTypedText(QLineEdit* edit, QObject* context, std::function<void(const QString&)> check)
{
    // Removes every earlier textChanged link from this edit to context, so a new check replaces
    // the old one.
    QObject::disconnect(edit, &QLineEdit::textChanged, context, nullptr);
    QObject::connect(edit, &QLineEdit::textChanged, context, [edit, check = std::move(check)](const QString& text) {
        const TFieldLink* link = FieldLinkOf(edit);
        // Runs only when the change is not the link showing a field value, which is true of typing
        // and pasting.
        if (!link || !link->ShowingField())
            check(text);
    });
}

void WarnOnInvalidCode(const QString& text, QWidget* parent)
{
    // Partial codes are never warned about. An 11-character code, or one with a blank, is skipped.
    if (text.size() == 12 && !text.contains(u' ') && !IsValidPersonalCode(text))
        AppMessageBox::warning(InvalidCodeText, parent);
}
