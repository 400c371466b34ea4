/*
 * Sets the program folder to the temporary folder, and to a null path on destruction.
 */
#include "TempProgramFolder.h"

#include "core/common/globals.h"

TempProgramFolder::TempProgramFolder()
{
    SetProgramFolder(m_dir.path());
}

TempProgramFolder::~TempProgramFolder()
{
    SetProgramFolder(QString());
}
