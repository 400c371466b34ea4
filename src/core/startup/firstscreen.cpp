/*
 * A borderless splash window of fixed size with a brown background and one picture label over all
 * of it, centred on the primary screen's free area. ShowAndRepaint makes it visible at once,
 * without waiting for the event loop.
 */
#include "core/startup/firstscreen.h"

#include "core/startup/ProgramPictures.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>

namespace {
constexpr QSize SplashSize(416, 311);
const QColor BackgroundColour(83, 55, 36);
} // namespace

TfmFirstScreen::TfmFirstScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , Image1(new QLabel(this))
{
    setObjectName(QStringLiteral("fmFirstScreen"));
    setFixedSize(SplashSize);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, BackgroundColour);
    setPalette(pal);
    setAutoFillBackground(true);

    Image1->setObjectName(QStringLiteral("Image1"));
    // rect() already has the fixed size here, so the label covers the whole form.
    Image1->setGeometry(rect());
    Image1->setScaledContents(true);
    Image1->setPixmap(SplashPicture());

    // With no primary screen the form keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Moves the form so that the centres match. For a 1920×1040 area at 0,0: its centre
        // (959,519) minus the form's centre (207,155) puts the form at (752,364).
        move(area.center() - rect().center());
    }
}

void TfmFirstScreen::ShowAndRepaint()
{
    show();
    raise();
    repaint();
    // Let the window system map and draw the window while nothing else runs.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
