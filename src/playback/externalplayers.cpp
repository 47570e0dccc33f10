/*
 * Finds other players and programs for a file and starts them through the platform shell. Two ways
 * lead to a start: spusti takes a program already chosen, while openInProgram lets the user pick
 * one. Both first turn the file's path into a host path and start nothing without one.
 */
#include "playback/externalplayers.h"

#include "platform/filesystem.h"
#include "platform/playerkeys.h"
#include "playback/openwithchooser.h"
#include "playback/playmenu.h"
#include "ui/frmbox.h"

#include <QAction>

namespace di3::playback {

namespace {

QString text(const char16_t* s) {
    return QString::fromUtf16(s);
}

platform::WindowMode okno(const platform::Application& a) {
    return a.terminal ? platform::WindowMode::Terminal : platform::WindowMode::Normal;
}

} // namespace

// The number counts from 1, so 2 reads playerKeys[1]; anything outside 1 to 3 gives an empty text
// instead of reading past the table.
QString najdi_prehravac(const platform::Shell& shell, int cislo) {
    if (cislo < 1 || cislo > 3)
        return {};
    const platform::PlayerKey& k = platform::playerKeys[cislo - 1];
    return shell.registryValue(text(k.root), text(k.key), text(k.value));
}

ExternalPlayers::ExternalPlayers(const platform::FileSystem& fs, std::unique_ptr<platform::Shell> shell)
    : fs_(fs)
    , shell_(std::move(shell)) {}

void ExternalPlayers::findPlayers(const PlayMenu& menu) {
    // A value that ends in a backslash gives two before the program's name; it is used as it is.
    cesta_winamp = najdi_prehravac(*shell_, 1);
    // An empty path must stay empty, or the appended name would make it look like a player that
    // was found.
    if (!cesta_winamp.isEmpty()) {
        cesta_winamp += QStringLiteral("\\winamp.exe");
        menu.prehratvoWinampe->setEnabled(true);
    }
    cesta_wmp = najdi_prehravac(*shell_, 2);
    if (!cesta_wmp.isEmpty())
        menu.prehraťvowmp->setEnabled(true);
    cesta_mp2 = najdi_prehravac(*shell_, 3);
    if (!cesta_mp2.isEmpty())
        menu.prehraťvmp2->setEnabled(true);
}

std::optional<platform::Application> ExternalPlayers::najdi_program(const QString& subor) const {
    if (subor.isEmpty())
        return std::nullopt;
    return shell_->associatedApplication(subor);
}

// Gives the file alone as the argument list. If neither program nor file can be resolved, the
// missing program is the error returned.
platform::FsError ExternalPlayers::spusti(const platform::Application& program, const QString& subor) {
    const QString hostitel = shell_->hostProgram(program.program);
    const std::optional<QString> hostFile = fs_.hostPath(subor);
    if (hostitel.isEmpty())
        return platform::FsError::make(platform::fserr::FileNotFound);
    if (!hostFile)
        return platform::FsError::make(platform::fserr::PathNotFound);
    return shell_->start(hostitel, {*hostFile}, okno(program));
}

void ExternalPlayers::openInProgram(QWidget* vlastnik, const QString& subor) {
    const std::optional<QString> hostFile = fs_.hostPath(subor);
    // Checked before the dialog, so the user is not asked to choose a program for a file that
    // cannot be passed on.
    if (!hostFile)
        return;
    OpenWithChooser volba(vlastnik, subor, shell_->applicationsFor(subor));
    if (volba.exec() != QDialog::Accepted)
        return;
    const platform::Application a = volba.vybrana();
    // Here the chosen application builds its own arguments around the host path, unlike in spusti.
    if (!shell_->start(a.program, a.argumentsFor(*hostFile), okno(a)).ok())
        reportFailure(vlastnik, a.program);
}

void ExternalPlayers::reportFailure(QWidget* vlastnik, const QString& program) {
    ui::frmBox::ukaz(vlastnik, QStringLiteral("CHYBA"), u"Program " + program + u" sa nepodarilo spustiť !",
                     QStringLiteral("No čo už ..."));
}

} // namespace di3::playback
