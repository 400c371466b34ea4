#pragma once

class TDM1;

// Registers the coupon dialog with the data module's openers: the coupon
// page's insert and a double click on its grid open it over the active
// window, on the module.
void RegisterSickfundDialogs(TDM1& module);
