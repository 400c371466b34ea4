/*
 * The global options form pointer, null at start, and a bare dialog with its object name.
 */
#include "core/options.h"

TfmOptions* fmOptions = nullptr;

TfmOptions::TfmOptions(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmOptions"));
}
