// ordivale-reader: reads one outside file with a library that may crash or
// hang on a damaged file, in a process of its own.
//
//   ordivale-reader xls PATH MAXCOLUMNS   the first worksheet's cells
//   ordivale-reader wmf                   the metafile on standard input as SVG
//   ordivale-reader emf                   the same for an enhanced metafile
//
// Status 0 with the result on standard output; any other end (a status, a
// signal, the program's time limit) means the file cannot be read.

#include "MetafileSvg.h"
#include "ReaderOutput.h"
#include "WorkbookCells.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>
#include <sys/resource.h>

namespace {

std::string standardInput()
{
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
}

int svgOut(const std::string& svg)
{
    if (svg.empty())
        return 1;
    return std::fwrite(svg.data(), 1, svg.size(), stdout) == svg.size() && std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

#ifdef __SANITIZE_ADDRESS__
// Built with AddressSanitizer, whose runtime would turn a library's crash
// into a report and an ordinary exit status: a damaged file that crashes a
// library must end this process with its signal, as it does in the program
// shipped, and the reports stay for faults in memory this program checks.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0";
}
#endif

int main(int argc, char** argv)
{
    // A damaged file that crashes a library leaves no core file behind.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (argc < 2)
        return 2;
    const std::string mode = argv[1];
    if (mode == "xls" && argc == 4) {
        ReaderOutput out;
        if (!WriteWorkbookCells(argv[2], std::atoi(argv[3]), out))
            return 1;
        return out.Flush() ? 0 : 1;
    }
    if (mode == "wmf")
        return svgOut(WmfToSvg(standardInput()));
    if (mode == "emf")
        return svgOut(EmfToSvg(standardInput()));
    return 2;
}
