#include "platform/widgets/AppMessageBox.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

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

// A title bar holds, beside the caption, the window's icon and its buttons
// (minimise, maximise, close), each about as wide as the bar is high, and
// the margins between them.
constexpr int TitleBarItems = 5;
constexpr int TitleBarPadding = 8;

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

    const std::unique_ptr<QMessageBox> box = Create(shown, parent);
    return static_cast<QMessageBox::StandardButton>(box->exec());
}

std::unique_ptr<QMessageBox> AppMessageBox::Create(const Shown& shown, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(toQtIcon(shown.icon), shown.caption, shown.text, shown.buttons, parent);
    if (shown.defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(shown.defaultButton);
    // The box sizes itself to its text; a short text would leave the
    // caption cut off by the window manager. The box's own layout takes a
    // row of the caption's width, which its sizing then counts.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const QMargins margins = grid->contentsMargins();
        const int width = CaptionWidth(shown.caption) - margins.left() - margins.right();
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
            grid->columnCount());
    }
    return box;
}

int AppMessageBox::CaptionWidth(const QString& caption)
{
    // Window managers draw titles in a bold face as often as not.
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int barHeight = metrics.height() + TitleBarPadding;
    return metrics.horizontalAdvance(caption) + TitleBarItems * barHeight;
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
