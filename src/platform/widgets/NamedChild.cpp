/*
 * Returns the first child of root with that name whose class kind.cast accepts; a null root, an
 * empty name or no such child throws EDataMisuse naming both.
 */
#include "platform/widgets/NamedChild.h"

#include "platform/db/EDataMisuse.h"

QObject* NamedChild(const QObject* root, const QString& name, const QMetaObject& kind, Qt::FindChildOptions options)
{
    if (root && !name.isEmpty()) {
        for (QObject* child : root->findChildren<QObject*>(name, options)) {
            if (kind.cast(child))
                return child;
        }
    }
    throw EDataMisuse(QStringLiteral("Objekts \"%1\" (%2) nav atrasts objektā %3.")
                          .arg(name, QLatin1String(kind.className()), root ? root->objectName() : QString()));
}
