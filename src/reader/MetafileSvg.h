#pragma once

#include <string>

// A Windows metafile (".wmf") or an enhanced metafile (".emf") as SVG text;
// empty when the library could not draw it. The program has checked the
// records before; this only runs the libraries.
std::string WmfToSvg(std::string data);
std::string EmfToSvg(std::string data);
