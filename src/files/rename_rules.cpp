#include "files/rename_rules.h"

#include "platform/winpath.h"

namespace di3::files {

QString newName(const QString& napisane, const QString& stara_cesta) {
    QString nazov = napisane;
    for (QChar& c : nazov)
        if (QStringView(u"*?\\/:;").contains(c))
            c = u'_';
    const QString pripona = u'.' + winpath::extension(stara_cesta);
    // The list shows only files with an extension; a name without one gets none.
    if (pripona.size() > 1 && !nazov.endsWith(pripona))
        nazov += pripona;
    return nazov;
}

} // namespace di3::files
