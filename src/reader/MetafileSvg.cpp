/*
 * Turns metafile bytes into SVG text, with libwmf for Windows metafiles and emf2svg for enhanced
 * ones, and returns an empty string when any step fails. WmfToSvg opens the bytes from memory,
 * scans them for the box they draw, gets a display size at 96 dots per inch, points the SVG device
 * at an in-memory stream, then plays the records and takes the stream's text. WmfFrame swaps the
 * scanned box for the frame a placeable header declares.
 */
#include "MetafileSvg.h"

#include <cstdint>
#include <cstdlib>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

namespace {

constexpr std::uint32_t WmfPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t WmfPlaceableSize = 22;
constexpr double MetafileScreenDpi = 96.0;

unsigned littleEndian(const std::string& data, std::size_t at, int bytes)
{
    unsigned value = 0;
    // Builds the value from the last byte down, so bytes 34 12 read as 0x1234; the caller keeps at
    // + bytes within the data.
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(data[at + std::size_t(i)]);
    return value;
}

// The frame a placeable metafile declares, in the points its player draws
// in; without one, what the records draw.
wmfD_Rect WmfFrame(const std::string& data, const wmfD_Rect& drawn)
{
    if (data.size() < WmfPlaceableSize || littleEndian(data, 0, 4) != WmfPlaceableKey)
        return drawn;
    // Coordinates are signed 16-bit values, so 0xFFF6 reads as -10.
    const auto coordinate = [&data](std::size_t at) { return double(std::int16_t(littleEndian(data, at, 2))); };
    const double inch = littleEndian(data, 14, 2);
    const double width = coordinate(10) - coordinate(6);
    const double height = coordinate(12) - coordinate(8);
    if (inch <= 0 || width <= 0 || height <= 0)
        return drawn;
    wmfD_Rect frame{};
    // Units per inch become points: a frame 2880 units wide at 1440 per inch is 144 points. The
    // top-left corner stays at zero.
    frame.BR.x = float(width * 72.0 / inch);
    frame.BR.y = float(height * 72.0 / inch);
    return frame;
}

} // namespace

std::string WmfToSvg(std::string data)
{
    wmfAPI* api = nullptr;
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    // The handle can exist even when creation fails, so it is still destroyed.
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return {};
    }
    std::string svg;
    wmfD_Rect box{};
    unsigned int width = 0;
    unsigned int height = 0;
    // Taking the data by value gives these calls the mutable buffer they want.
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(data.data()), long(data.size())) == wmf_E_None
        && wmf_scan(api, 0, &box) == wmf_E_None
        && wmf_display_size(api, &width, &height, MetafileScreenDpi, MetafileScreenDpi) == wmf_E_None) {
        wmf_svg_t* device = WMF_SVG_GetData(api);
        device->out = wmf_stream_create(api, nullptr);
        // The display size above was worked out from the scanned box, before it is replaced here.
        box = WmfFrame(data, box);
        device->bbox = box;
        device->width = width;
        device->height = height;
        const bool played = wmf_play(api, 0, &box) == wmf_E_None;
        char* text = nullptr;
        unsigned long length = 0;
        wmf_stream_destroy(api, device->out, &text, &length);
        if (played && text)
            svg.assign(text, length);
        if (text)
            wmf_free(api, text);
    }
    wmf_api_destroy(api);
    return svg;
}

std::string EmfToSvg(std::string data)
{
    // The options take a mutable char pointer, so the empty name lives in a local array.
    char noNameSpace[] = "";
    generatorOptions options{};
    options.nameSpace = noNameSpace;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    char* text = nullptr;
    size_t length = 0;
    const int converted = emf2svg(data.data(), data.size(), &text, &length, &options);
    std::string svg;
    if (converted && text)
        svg.assign(text, length);
    std::free(text);
    return svg;
}
