/*
 * Finds which folders have subfolders, timing the first question to choose between a plain loop
 * and parallel calls, and words the drive-not-ready message.
 */
#include "explorer/rozne_api.h"

#include "platform/parallel_calls.h"

#include <chrono>
#include <vector>

namespace di3::explorer {

bool ma_podzlozky(const platform::FileSystem& fs, const QString& path) { return fs.hasSubfolders(path); }

QList<bool> haveSubfolders(const platform::FileSystem& fs, const QStringList& folders, int threads,
                           std::stop_token stop) {
    // A local disk answers in microseconds, a share in a round trip or more.
    constexpr std::chrono::microseconds roundTrip{200};
    // A folder not asked because of a stop stays false, the same as one without subfolders.
    QList<bool> out(folders.size(), false);
    if (folders.isEmpty())
        return out;
    const auto start = std::chrono::steady_clock::now();
    out[0] = ma_podzlozky(fs, folders[0]);
    if (std::chrono::steady_clock::now() - start < roundTrip) {
        for (qsizetype i = 1; i < folders.size() && !stop.stop_requested(); ++i)
            out[i] = ma_podzlozky(fs, folders[i]);
        return out;
    }
    // One char per folder lets the threads write separate elements without going through QList's
    // detaching operator[].
    std::vector<char> answers(size_t(folders.size()), 0);
    // Folder 0 is already answered, hence the shift: with 5 folders, i runs 0 to 3 and fills
    // answers 1 to 4.
    platform::inParallel(folders.size() - 1, threads, [&](qsizetype i) {
        if (!stop.stop_requested())
            answers[size_t(i + 1)] = ma_podzlozky(fs, folders[i + 1]);
    });
    for (qsizetype i = 1; i < folders.size(); ++i)
        out[i] = answers[size_t(i)] != 0;
    return out;
}

// Quotes just the first character of driveText: "D:" gives "D".
QString notReadyText(const QString& driveText, platform::DriveType typ) {
    QString text = u"Zariadenie \"" + driveText.left(1) + u"\" nie je pripravené !";
    switch (typ) {
    case platform::DriveType::Removable:
        return text + u"\rSkontroluj, či je v ňom disketa.";
    case platform::DriveType::CdRom:
        return text + u"\rSkontroluj, či je v ňom CD-čko.";
    case platform::DriveType::Network:
        return text + u"\rSkontroluj prístup k sieti.";
    default:
        return text;
    }
}

} // namespace di3::explorer
