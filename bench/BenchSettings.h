#pragma once

// Times reading and writing a settings file of 1 MB of short lines and
// prints the figures; false when a target was missed.
bool RunSettingsBench();
