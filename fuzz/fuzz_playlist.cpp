// Any bytes as a playlist file, through every check of playlist_checks.h.
#include "playlist_checks.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!di3::fuzz::playlistChecksHold(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        std::abort();
    return 0;
}
