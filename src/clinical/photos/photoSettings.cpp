/*
 * Reads the photo options through a UserSettings object made for each call, and reads names from
 * the current record of the patient list.
 */
#include "clinical/photos/photoSettings.h"

#include "core/options/UserSettings.h"
#include "platform/db/TOEDataSet.h"

namespace {

QString PhotoPatientText(const TOEDataSet& patients, const char* field)
{
    // A closed or empty list, or a missing field, gives an empty string instead of an error.
    if (!patients.Active() || patients.IsEmpty())
        return {};
    const TField* value = patients.FindField(QLatin1String(field));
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

QString CurrentPatientFirst(const TOEDataSet& patients)
{
    return PhotoPatientText(patients, "First");
}

QString CurrentPatientLast(const TOEDataSet& patients)
{
    return PhotoPatientText(patients, "Last");
}
