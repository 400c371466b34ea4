/*
 * The global module pointer starts null; the constructor only names the module.
 */
#include "core/datamod.h"

TDM1* DM1 = nullptr;

TDM1::TDM1(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("DM1"));
}
