#include "ui/case_question.h"

#include "platform/filesystem.h"
#include "platform/winpath.h"
#include "ui/frmbox.h"

namespace di3::ui {

bool mayReplaceOtherCase(QWidget* owner, const platform::FileSystem& fs, const QString& path,
                            const QString& title) {
    if (!fs.fileExists(path))
        return true;
    // The look-up keeps the spelling of a name it finds as it is, and matches letter case only on a miss.
    const std::optional<QString> host = fs.hostPath(path);
    const QString existing = host ? host->mid(host->lastIndexOf(u'/') + 1) : QString();
    if (!host || existing == winpath::fileName(path))
        return true;
    // The question names the file that is there, by the name it has.
    const QString there = winpath::withBackslash(winpath::parentFolder(path)) + existing;
    return frmBox::ukaz(owner, title,
                        u"Súbor '" + there +
                            u"' už existuje pod názvom, ktorý sa líši len veľkosťou písmen. Chceš ho nahradiť ?",
                        QStringLiteral("ÁNO;NIE")) == 1;
}

} // namespace di3::ui
