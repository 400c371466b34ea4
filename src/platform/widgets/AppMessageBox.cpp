#include "platform/widgets/AppMessageBox.h"

#include <QCoreApplication>

namespace {

QMessageBox::Icon toQtIcon(AppMessageBox::Icon icon)
{
    switch (icon) {
    case AppMessageBox::Icon::Error:
        return QMessageBox::Critical;
    case AppMessageBox::Icon::Warning:
        return QMessageBox::Warning;
    case AppMessageBox::Icon::Information:
        return QMessageBox::Information;
    case AppMessageBox::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

AppMessageBox::Responder& AppMessageBox::responder()
{
    static Responder current;
    return current;
}

QString& AppMessageBox::caption()
{
    static QString current;
    return current;
}

void AppMessageBox::SetCaption(const QString& text)
{
    caption() = text;
}

QString AppMessageBox::Caption()
{
    return caption().isEmpty() ? QCoreApplication::applicationName() : caption();
}

void AppMessageBox::setResponder(Responder r)
{
    responder() = std::move(r);
}

QMessageBox::StandardButton AppMessageBox::show(const QString& text, Icon icon, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton, QWidget* parent)
{
    const Shown shown{Caption(), text, icon, buttons, defaultButton};
    if (responder())
        return responder()(shown);

    QMessageBox box(toQtIcon(icon), shown.caption, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void AppMessageBox::error(const QString& text, QWidget* parent)
{
    show(text, Icon::Error, QMessageBox::Ok, QMessageBox::Ok, parent);
}

void AppMessageBox::warning(const QString& text, QWidget* parent)
{
    show(text, Icon::Warning, QMessageBox::Ok, QMessageBox::Ok, parent);
}

void AppMessageBox::information(const QString& text, QWidget* parent)
{
    show(text, Icon::Information, QMessageBox::Ok, QMessageBox::Ok, parent);
}

bool AppMessageBox::askYesNo(const QString& text, QWidget* parent)
{
    return show(text, Icon::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, parent) == QMessageBox::Yes;
}

bool AppMessageBox::askDelete(const QString& text, QWidget* parent, Icon icon)
{
    return show(text, icon, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, parent) == QMessageBox::Yes;
}

bool AppMessageBox::askErrorYesNo(const QString& text, QWidget* parent)
{
    return show(text, Icon::Error, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, parent) == QMessageBox::Yes;
}

QMessageBox::StandardButton AppMessageBox::askYesNoCancel(const QString& text, QWidget* parent)
{
    return show(text, Icon::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
        parent);
}
