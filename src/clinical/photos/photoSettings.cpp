#include "clinical/photos/photoSettings.h"

#include "core/data/DataModuleParts.h"
#include "core/options/UserSettings.h"
#include "platform/db/TOEDataSet.h"

namespace {

QString PhotoPatientText(const char* field)
{
    if (!DM1 || !PatientDataSet() || !PatientDataSet()->Active() || PatientDataSet()->IsEmpty())
        return {};
    const TField* value = PatientDataSet()->FindField(QLatin1String(field));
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
