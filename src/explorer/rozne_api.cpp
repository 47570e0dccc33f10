#include "explorer/rozne_api.h"

namespace di3::explorer {

bool ma_podzlozky(const platform::FileSystem& fs, const QString& path) { return fs.hasSubfolders(path); }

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
