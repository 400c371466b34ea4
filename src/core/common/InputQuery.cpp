#include "core/common/InputQuery.h"

#include <QInputDialog>

#include <algorithm>

namespace {
InputQueryResponder& responder()
{
    static InputQueryResponder current;
    return current;
}
} // namespace

void SetInputQueryResponder(InputQueryResponder r)
{
    responder() = std::move(r);
}

bool InputQuery(const QString& caption, const QString& prompt, QString& value, QWidget* parent)
{
    if (responder())
        return responder()(caption, prompt, value);
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    // Wide enough for the caption to read whole and for a sentence to be
    // typed without scrolling.
    constexpr int SmallestWidth = 340;
    constexpr int TitleBarRoom = 120;
    dialog.setMinimumWidth(std::max(SmallestWidth, dialog.fontMetrics().horizontalAdvance(caption) + TitleBarRoom));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}
