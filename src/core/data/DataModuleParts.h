#pragma once

class TDM1;

// How a part reaches the practice's data. The program objects make the data
// module before every window and let it go after them, so whoever makes or
// opens a part hands it the module, or only the connection or data set it
// uses, as a reference that is always there: nothing asks whether it is.
//
// The module may be absent in one case only: a form that a test builds
// alone, on a connection of its own and with no module (the options form).
// Such a form takes a TDM1* that is null then, and asks `if (module)`
// before each use.
