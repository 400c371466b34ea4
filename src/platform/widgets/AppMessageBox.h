#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

// Every message of the program goes through here. The caption is the
// application title the program sets (the application's name until then).
// Tests install a responder so that no real modal box is ever shown.
class AppMessageBox {
public:
    enum class Icon { Error, Warning, Information, Question };

    struct Shown {
        QString caption;
        QString text;
        Icon icon;
        QMessageBox::StandardButtons buttons;
        // The button Enter presses (NoButton: Qt's choice).
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    };
    using Responder = std::function<QMessageBox::StandardButton(const Shown&)>;

    static QMessageBox::StandardButton show(const QString& text, Icon icon,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton, QWidget* parent = nullptr);

    static void error(const QString& text, QWidget* parent = nullptr);
    static void warning(const QString& text, QWidget* parent = nullptr);
    static void information(const QString& text, QWidget* parent = nullptr);
    // Yes/No with the question icon; true when the user answers Yes.
    static bool askYesNo(const QString& text, QWidget* parent = nullptr);
    // Yes/No before something is deleted: No is the default, so that one
    // Enter too many deletes nothing.
    static bool askDelete(const QString& text, QWidget* parent = nullptr, Icon icon = Icon::Question);
    // Yes/No with the error icon (failures that offer a retry or a way on).
    static bool askErrorYesNo(const QString& text, QWidget* parent = nullptr);
    // Yes/No/Cancel with the question icon.
    static QMessageBox::StandardButton askYesNoCancel(const QString& text, QWidget* parent = nullptr);

    // The real box for a message, not yet shown: at least as wide as the
    // window manager's title bar needs for the caption.
    static std::unique_ptr<QMessageBox> Create(const Shown& shown, QWidget* parent = nullptr);
    // The width a window needs for the caption in its title bar: the text in
    // the title font and room for the window's icon and buttons.
    static int CaptionWidth(const QString& caption);

    static void SetCaption(const QString& caption);
    static QString Caption();

    // Replaces the real box; pass an empty function to restore it.
    static void setResponder(Responder responder);

private:
    static Responder& responder();
    static QString& caption();
};
