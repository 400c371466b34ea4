#pragma once

class TfmDlgSound;
class TfmMain;

// A click on a page's "Skaņa" button (by object name), as the doctor opens
// the voice-note window; the window once it is the active one. None when
// the button is missing or disabled.
TfmDlgSound* PressSound(TfmMain* window, const char* button);
