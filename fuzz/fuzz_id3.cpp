// Any bytes as the end of a file: the record is the empty one or five fields at full width.
#include "core/id3.h"

#include <cstdint>
#include <cstdlib>

using namespace di3::core;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QByteArray page : {QByteArray("windows-1250"), QByteArray("windows-1252"), QByteArray("bogus")}) {
        const Id3Tag t = parseId3(bytes.right(128), page);
        if (t.titul.size() != 30 || t.autor.size() != 30 || t.album.size() != 30 || t.rok.size() != 4 ||
            t.poznamka.size() != 30)
            std::abort();
    }
    return 0;
}
