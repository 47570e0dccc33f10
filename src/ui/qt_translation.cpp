#include "ui/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstring>

namespace di3::ui {

namespace {

// Qt 6 asks for the standard buttons' texts ("OK", "Cancel", "&Yes", ...) under QPlatformTheme; the Slovak
// catalogue still files them under QDialogButtonBox, where older Qt asked. Without this the file dialog's
// "Zrušiť" and the input box's buttons would stay English.
class SlovakQtTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
        QString text = QTranslator::translate(context, source, disambiguation, n);
        if (text.isEmpty() && context && std::strcmp(context, "QPlatformTheme") == 0)
            text = QTranslator::translate("QDialogButtonBox", source, disambiguation, n);
        return text;
    }
};

} // namespace

bool installQtTranslation(const QString& folder) {
    auto* translator = new SlovakQtTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_sk"), folder)) {
        qWarning("Qt's Slovak translation qtbase_sk.qm is not in %s: the toolkit's dialogs stay in English",
                 qPrintable(folder));
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

bool installQtTranslation() {
    static const bool installed = installQtTranslation(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return installed;
}

} // namespace di3::ui
