/*
 * Assembles an OLE compound document in memory with libgsf. Each stream becomes a child of an
 * MSOLE outfile that writes into a memory output, and the memory's bytes are copied out only after
 * the container is closed. GsfRef drops each GObject reference when it leaves scope, and the
 * library is initialised once per process.
 */
#include "platform/io/CompoundFile.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <mutex>

namespace {

void initialiseGsfOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

// Owns one GObject reference.
template <typename T>
struct GsfRef {
    T* object = nullptr;
    explicit GsfRef(T* o)
        : object(o)
    {
    }
    ~GsfRef()
    {
        if (object)
            g_object_unref(object);
    }
    GsfRef(const GsfRef&) = delete;
    GsfRef& operator=(const GsfRef&) = delete;
};

bool writeStream(GsfOutfile* container, const CompoundFile::Stream& stream)
{
    GsfRef<GsfOutput> child(gsf_outfile_new_child(container, stream.first.toUtf8().constData(), FALSE));
    if (!child.object)
        return false;
    const QByteArray& bytes = stream.second;
    // An empty stream skips the write call and is still created.
    const bool written = bytes.isEmpty()
        || gsf_output_write(child.object, size_t(bytes.size()), reinterpret_cast<const guint8*>(bytes.constData()));
    // The child is closed whether or not its write succeeded; the stream counts only if both did.
    return gsf_output_close(child.object) && written;
}

} // namespace

QByteArray CompoundFile::Build(const QList<Stream>& streams, QString* error)
{
    initialiseGsfOnce();
    GsfRef<GsfOutput> sink(gsf_output_memory_new());
    GsfRef<GsfOutfile> container(gsf_outfile_msole_new(sink.object));
    bool ok = container.object != nullptr;
    for (const Stream& stream : streams)
        ok = ok && writeStream(container.object, stream);
    if (container.object)
        ok = gsf_output_close(GSF_OUTPUT(container.object)) && ok;
    if (!ok) {
        if (error)
            *error = QStringLiteral("the compound document could not be assembled");
        return {};
    }
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.object));
    const gsf_off_t size = gsf_output_size(sink.object);
    return QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
}
