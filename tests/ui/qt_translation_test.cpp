/*
 * Checks that Qt's own dialogs speak Slovak after installQtTranslation, and that a folder without
 * the catalogue gives false and a single warning. The dialogs are built after the call, because
 * they take their texts as they are made.
 */
#include "ui/qt_translation.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// A missing box or button gives "(none)", so the comparison fails with a readable text and no null
// pointer is used.
QString button_text(const QWidget& dialog, QDialogButtonBox::StandardButton which) {
    const auto* box = dialog.findChild<QDialogButtonBox*>();
    const QPushButton* b = box ? box->button(which) : nullptr;
    return b ? b->text() : QStringLiteral("(none)");
}

// The toolkit's own texts, and its standard buttons, which Qt names under another context than the Slovak
// catalogue files them.
TEST(QtTranslation, TheToolkitsDialogsSpeakSlovak) {
    ASSERT_TRUE(di3::ui::installQtTranslation());
    EXPECT_TRUE(di3::ui::installQtTranslation()); // once per process, the same answer

    QFileDialog subory;
    // A native dialog would have no Qt labels to find by name.
    subory.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(subory.findChild<QLabel*>(QStringLiteral("lookInLabel"))->text(), QStringLiteral("Hľadať v:"));
    EXPECT_EQ(subory.findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text(), QStringLiteral("&Názov súboru:"));
    EXPECT_EQ(button_text(subory, QDialogButtonBox::Open), QStringLiteral("&Otvoriť"));
    EXPECT_EQ(button_text(subory, QDialogButtonBox::Cancel), QStringLiteral("Zrušiť"));

    QInputDialog vstup;
    // QInputDialog puts off building its widgets; showing it makes sure that the button box
    // exists.
    vstup.show();
    EXPECT_EQ(button_text(vstup, QDialogButtonBox::Cancel), QStringLiteral("Zrušiť"));

    QMessageBox otazka(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"),
                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Save);
    EXPECT_EQ(otazka.button(QMessageBox::Yes)->text(), QStringLiteral("Án&o"));
    EXPECT_EQ(otazka.button(QMessageBox::No)->text(), QStringLiteral("&Nie"));
    EXPECT_EQ(otazka.button(QMessageBox::Save)->text(), QStringLiteral("Uložiť"));
}

// A message handler is a plain function and can capture nothing, so the texts are gathered here.
QStringList warnings;

void keep_warning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg)
        warnings << text;
}

TEST(QtTranslation, AMissingCatalogueIsOneWarningAndNoTranslation) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    warnings.clear();
    const QtMessageHandler before = qInstallMessageHandler(keep_warning);
    // The folder is given explicitly, so the earlier success in this process must not be returned
    // for it.
    const bool installed = di3::ui::installQtTranslation(empty.path());
    // Put back before the checks, so that a failed ASSERT cannot leave this handler in place.
    qInstallMessageHandler(before);
    EXPECT_FALSE(installed);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(QStringLiteral("qtbase_sk.qm"))) << warnings.first().toStdString();
}

} // namespace
