#pragma once

#include <QObject>
#include <QString>

// A control (or data source) that one of the program's tables names by its
// objectName, found under `root`. A name that is missing, or that names an
// object of another kind, means the table and the form went apart (one of
// them renamed): that is a programming error, thrown as EDataMisuse with the
// name, rather than a command left unconnected without a word.
QObject* NamedChild(const QObject* root, const QString& name, const QMetaObject& kind,
    Qt::FindChildOptions options = Qt::FindChildrenRecursively);

template <class T>
T* NamedChild(const QObject* root, const QString& name, Qt::FindChildOptions options = Qt::FindChildrenRecursively)
{
    return static_cast<T*>(NamedChild(root, name, T::staticMetaObject, options));
}

template <class T>
T* NamedChild(const QObject* root, const char* name, Qt::FindChildOptions options = Qt::FindChildrenRecursively)
{
    return NamedChild<T>(root, QString::fromLatin1(name), options);
}
