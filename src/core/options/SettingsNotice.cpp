/*
 * One shared notice object, created on first use and kept for the program's life.
 */
#include "core/options/SettingsNotice.h"

TSettingsNotice& SettingsNotice()
{
    static TSettingsNotice notice;
    return notice;
}
