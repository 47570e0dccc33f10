#include "ui/case_question.h"

#include "platform/filesystem.h"
#include "platform/winpath.h"
#include "ui/frmbox.h"

namespace di3::ui {

bool may_replace_other_case(QWidget* owner, const platform::FileSystem& fs, const QString& path,
                            const QString& title) {
    if (!fs.fileExists(path))
        return true;
    // The look-up keeps the spelling of a name it finds as it is, and matches letter case only on a miss.
    const std::optional<QString> host = fs.hostPath(path);
    if (!host || host->mid(host->lastIndexOf(u'/') + 1) == winpath::fileName(path))
        return true;
    return frmBox::ukaz(
               owner, title,
               u"Súbor '" + path + u"' už existuje pod názvom, ktorý sa líši len veľkosťou písmen. Chceš ho nahradiť ?",
               QStringLiteral("ÁNO;NIE")) == 1;
}

} // namespace di3::ui
