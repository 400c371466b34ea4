/*
 * Decodes and encodes JPEG with libjpeg directly in the BGR888 working format, and hands CMYK and
 * YCCK files to Qt's reader instead. libjpeg reports fatal errors through error_exit, which here
 * longjmps back to the setjmp inside the decode or encode helper. That helper then destroys the
 * libjpeg object and returns false. Decode and Encode install the error manager, call the helper
 * and turn failure into a null image or empty bytes.
 */
#include "core/pictures/JpegCodec.h"

#include <QBuffer>
#include <QImageReader>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jerror.h>
#include <jpeglib.h>

namespace JpegCodec {

namespace {

// libjpeg's bookkeeping may not grow past this while decoding (progressive
// files keep every coefficient); beyond it the decoder fails cleanly.
constexpr long JpegCodecMaxWorkMemory = 768L * 1024 * 1024;

// pub must stay the first member: libjpeg keeps only the jpeg_error_mgr pointer, and JpegCodecFail
// casts it to the whole struct to reach jump.
struct JpegCodecErrors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void JpegCodecFail(j_common_ptr info)
{
    // Never returns to libjpeg; control resumes at the helper's setjmp with value 1.
    std::longjmp(reinterpret_cast<JpegCodecErrors*>(info->err)->jump, 1);
}

// Warnings are ignored but one: a file that ends early is treated as the
// damaged file it is, not padded with grey.
void JpegCodecMessage(j_common_ptr info, int level)
{
    // Negative levels are warnings. A premature end of data jumps out just as a fatal error would.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        JpegCodecFail(info);
}

void JpegCodecInstallErrors(JpegCodecErrors& errors, j_common_ptr info)
{
    // info->err must be set before jpeg_create_* runs, so this is called ahead of the helpers. The
    // standard handlers are filled in and only the two that decide failure are replaced.
    info->err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = JpegCodecFail;
    errors.pub.emit_message = JpegCodecMessage;
}

// Adobe CMYK files are rare among photos; Qt's reader converts them.
QImage JpegCodecDecodeByQt(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, "jpeg");
    // A failed read gives a null image, and converting a null image stays null.
    return reader.read().convertToFormat(QImage::Format_BGR888);
}

// Runs the decoder on an image allocated by the caller; no object with a
// destructor lives between the jump point and the decoder's calls.
bool JpegCodecDecodeInto(jpeg_decompress_struct& cinfo, JpegCodecErrors& errors, const QByteArray& data, QImage& image,
    bool& needsQt)
{
    // setjmp returns non-zero when JpegCodecFail jumps back; the half-used object is destroyed
    // there.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = JpegCodecMaxWorkMemory;
    // The source reads data's bytes in place, so data must stay alive until decoding ends.
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
        static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    // needsQt marks this failure as one that Decode retries through Qt rather than a damaged file.
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
        needsQt = true;
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // The pixel count is taken in 64 bits, so 70000 by 70000 cannot wrap; a zero side is refused
    // as well.
    if (qint64(cinfo.image_width) * qint64(cinfo.image_height) > MaxPixels || cinfo.image_width == 0
        || cinfo.image_height == 0) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // JCS_EXT_BGR makes libjpeg write blue, green, red, matching Format_BGR888, so rows go
    // straight into the image.
    cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    // The output sizes are known only after jpeg_start_decompress, so the image is allocated here.
    image = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_BGR888);
    if (image.isNull()) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        // Each row is decoded straight into the image's own scan line, which leaves QImage's row
        // padding untouched.
        JSAMPROW row = image.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

bool JpegCodecEncodeInto(jpeg_compress_struct& cinfo, JpegCodecErrors& errors, const QImage& bitmap, int quality,
    unsigned char*& buffer, unsigned long& size)
{
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    // jpeg_mem_dest allocates buffer and sets size as it writes; Encode releases the buffer
    // afterwards.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(bitmap.width());
    cinfo.image_height = JDIMENSION(bitmap.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    // TRUE limits the quantization tables to baseline JPEG values.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg takes non-const rows but only reads them while compressing.
        auto row = const_cast<JSAMPROW>(bitmap.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

QImage Decode(const QByteArray& data)
{
    if (data.isEmpty())
        return {};
    jpeg_decompress_struct cinfo{};
    JpegCodecErrors errors{};
    JpegCodecInstallErrors(errors, reinterpret_cast<j_common_ptr>(&cinfo));
    QImage image;
    bool needsQt = false;
    if (JpegCodecDecodeInto(cinfo, errors, data, image, needsQt))
        return image;
    // Only the CMYK or YCCK case falls back to Qt; any other failure gives a null image.
    return needsQt ? JpegCodecDecodeByQt(data) : QImage();
}

QByteArray Encode(const QImage& bitmap, int quality)
{
    if (bitmap.isNull())
        return {};
    const QImage source
        = bitmap.format() == QImage::Format_BGR888 ? bitmap : bitmap.convertToFormat(QImage::Format_BGR888);
    jpeg_compress_struct cinfo{};
    JpegCodecErrors errors{};
    JpegCodecInstallErrors(errors, reinterpret_cast<j_common_ptr>(&cinfo));
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Quality is clamped, so 0 becomes 1 and 150 becomes 100.
    const bool written = JpegCodecEncodeInto(cinfo, errors, source, qBound(1, quality, 100), buffer, size);
    QByteArray result;
    if (written)
        result = QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size));
    // Runs on both outcomes; free of a null pointer does nothing, so this also holds when nothing
    // was allocated.
    std::free(buffer);
    return result;
}

} // namespace JpegCodec
