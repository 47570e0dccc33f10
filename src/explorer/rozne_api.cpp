#include "explorer/rozne_api.h"

#include "core/wildcard.h"
#include "platform/parallel_calls.h"

#include <chrono>
#include <vector>

namespace di3::explorer {

bool ma_podzlozky(const platform::FileSystem& fs, const QString& path) { return fs.hasSubfolders(path); }

QList<bool> maju_podzlozky(const platform::FileSystem& fs, const QStringList& folders, int threads,
                           std::stop_token stop) {
    // A local disk answers in microseconds, a share in a round trip or more.
    constexpr std::chrono::microseconds round_trip{200};
    QList<bool> out(folders.size(), false);
    if (folders.isEmpty())
        return out;
    const auto start = std::chrono::steady_clock::now();
    out[0] = ma_podzlozky(fs, folders[0]);
    if (std::chrono::steady_clock::now() - start < round_trip) {
        for (qsizetype i = 1; i < folders.size() && !stop.stop_requested(); ++i)
            out[i] = ma_podzlozky(fs, folders[i]);
        return out;
    }
    std::vector<char> answers(size_t(folders.size()), 0);
    platform::inParallel(folders.size() - 1, threads, [&](qsizetype i) {
        if (!stop.stop_requested())
            answers[size_t(i + 1)] = ma_podzlozky(fs, folders[i + 1]);
    });
    for (qsizetype i = 1; i < folders.size(); ++i)
        out[i] = answers[size_t(i)] != 0;
    return out;
}

QString kluc_podzlozky(const QString& key, const QString& name) {
    return name.endsWith(u'\\') ? QString(key + name) : QString(key + name + u'\\');
}

QString kluc_zastupcu(const QString& folderKey) { return folderKey + u"_*.?"; }

bool je_zastupca(const QString& key) { return core::matches(key, u"*[_*.?]"); }

QCollator porovnanie_textov() {
    QCollator c{QLocale(QLocale::Slovak, QLocale::Slovakia)};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

QString disk_z_textu(const QString& driveText) {
    const qsizetype dvojbodka = driveText.indexOf(u':');
    return dvojbodka < 0 ? driveText : driveText.left(dvojbodka + 1);
}

QString kluc_korena(const QString& driveText) { return (driveText.left(2) + u'\\').toUpper(); }

bool rovnaky_disk(const QString& a, const QString& b) {
    return !a.isEmpty() && !b.isEmpty() && a.at(0).toUpper() == b.at(0).toUpper();
}

QString ikona_disku(platform::DriveType typ) {
    switch (typ) {
    case platform::DriveType::Removable:
        return QStringLiteral("disketa");
    case platform::DriveType::CdRom:
        return QStringLiteral("cdrom");
    case platform::DriveType::Network:
        return QStringLiteral("siet");
    case platform::DriveType::RamDisk:
        return QStringLiteral("ramdisk");
    case platform::DriveType::Fixed:
        return QStringLiteral("disk");
    case platform::DriveType::Unknown:
        break;
    }
    return QStringLiteral("neviem");
}

QString text_nepripraveneho_disku(const QString& driveText, platform::DriveType typ) {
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
