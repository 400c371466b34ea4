#pragma once

#include <QObject>
#include <QString>

// The child of that object name and type under a window (a raw or owning
// pointer), as users and tests name the window's controls, actions and
// timers; a warning names one missing.
template <typename T, typename Owner>
T* Named(const Owner& owner, const char* name)
{
    const QObject* parent = &*owner;
    T* found = parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!found)
        qWarning("no child %s", name);
    return found;
}
