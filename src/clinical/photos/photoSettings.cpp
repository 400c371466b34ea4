#include "clinical/photos/photoSettings.h"

#include "core/data/datamod.h"
#include "core/options/options.h"
#include "platform/db/TOEDataSet.h"

namespace {

constexpr int PhotoDefaultJpegQuality = 70;
constexpr int PhotoDefaultPrintRate = 40;
constexpr int PhotoDefaultViewPercentage = 100;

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
    return fmOptions ? fmOptions->JPGSaveQuality() : PhotoDefaultJpegQuality;
}

int PhotoPrintRate()
{
    return fmOptions ? fmOptions->ImagePrintRate() : PhotoDefaultPrintRate;
}

int PhotoViewPercentage()
{
    return fmOptions ? fmOptions->ImageViewPercentage() : PhotoDefaultViewPercentage;
}

QString PhotoImageDir()
{
    return fmOptions ? fmOptions->ImageDir() : QStringLiteral("c:\\");
}

QString CurrentPatientFirst()
{
    return PhotoPatientText("First");
}

QString CurrentPatientLast()
{
    return PhotoPatientText("Last");
}
