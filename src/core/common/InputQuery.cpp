#include "core/common/InputQuery.h"

#include <QInputDialog>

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
    bool ok = false;
    const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value,
        &ok);
    if (ok)
        value = text;
    return ok;
}
