/*
 * Runs a print; an EPrintFile thrown by it becomes an error box with its system cause explained,
 * and the result is false.
 */
#include "core/print/PrintFailure.h"

#include "core/errors/FailureCause.h"
#include "platform/report/PrintFile.h"
#include "platform/widgets/AppMessageBox.h"

bool PrintReportingFileFailure(const std::function<bool()>& print, QWidget* parent)
{
    try {
        return print();
    } catch (const EPrintFile& failure) {
        AppMessageBox::error(failure.MessageWith(FileErrorText(failure.SystemText)), parent);
        return false;
    }
}
