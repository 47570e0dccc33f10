#include "explorer/rozne_api.h"

#include "core/wildcard.h"

namespace di3::explorer {

bool ma_podzlozky(const platform::FileSystem& fs, const QString& path) { return fs.hasSubfolders(path); }

QString kluc_podzlozky(const QString& key, const QString& name) {
    return name.endsWith(u'\\') ? QString(key + name) : QString(key + name + u'\\');
}

QString kluc_zastupcu(const QString& folderKey) { return folderKey + u"_*.?"; }

bool je_zastupca(const QString& key) { return core::matches(key, u"*[_*.?]"); }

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
