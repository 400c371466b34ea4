#include "clinical/photos/photoSettings.h"

#include "core/data/DataModuleParts.h"
#include "core/options/UserSettings.h"
#include "platform/db/TOEDataSet.h"

namespace {

QString PhotoPatientText(const char* field)
{
    // The photo forms are also made without a data module.
    const TOEDataSet* patients = PatientDataSet();
    if (!patients || !patients->Active() || patients->IsEmpty())
        return {};
    const TField* value = patients->FindField(QLatin1String(field));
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
