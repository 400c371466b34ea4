#include "clinical/photos/photoSettings.h"

#include "core/data/datamod.h"
#include "core/options/UserSettings.h"
#include "platform/db/TOEDataSet.h"

namespace {

QString PhotoPatientText(const char* field)
{
    if (!DM1 || !DM1->setPatient || !DM1->setPatient->Active() || DM1->setPatient->IsEmpty())
        return {};
    const TField* value = DM1->setPatient->FindField(QLatin1String(field));
    return value ? value->AsString() : QString();
}

} // namespace

int PhotoJpegQuality()
{
    return UserSettings().JPGSaveQuality();
}

int PhotoPrintRate()
{
    return UserSettings().ImagePrintRate();
}

int PhotoViewPercentage()
{
    return UserSettings().ImageViewPercentage();
}

QString PhotoImageDir()
{
    return UserSettings().ImageDir();
}

QString CurrentPatientFirst()
{
    return PhotoPatientText("First");
}

QString CurrentPatientLast()
{
    return PhotoPatientText("Last");
}
