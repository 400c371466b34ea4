#pragma once

class RecordDialogOpeners;

// Registers the coupon dialog with the data module's openers: the coupon
// page's insert and a double click on its grid open it over the active
// window.
void RegisterSickfundDialogs(RecordDialogOpeners& openers);
