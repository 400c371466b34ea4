#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>

// Drives the next modal dialog of a class as a user would: once it is shown
// and active (inside its own exec), the action runs on it from the event
// loop. The dialog is the program's real one, opened by the program's real
// path. A dialog the action leaves open is cancelled, so a failing test
// never waits on it; *leftOpen tells.
template <typename Dialog>
void WhenShown(std::function<void(Dialog*)> action, bool* leftOpen = nullptr, int triesLeft = 300)
{
    QTimer::singleShot(10, [action = std::move(action), leftOpen, triesLeft]() mutable {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isActiveWindow()) {
            if (triesLeft > 0)
                WhenShown<Dialog>(std::move(action), leftOpen, triesLeft - 1);
            return;
        }
        action(dialog);
        const bool open = dialog->isVisible();
        if (leftOpen)
            *leftOpen = open;
        if (open)
            dialog->reject();
    });
}
