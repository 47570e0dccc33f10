#pragma once

#include "platform/filesystem.h"
#include "platform/settings.h"
#include "platform/shell.h"

namespace di3::platform {

// Shell over a freedesktop.org desktop: the registry from the settings with players found on PATH,
// associations from the desktop's MIME data, programs started with QProcess (never through a shell).
class PosixShell final : public Shell {
public:
    PosixShell(const Settings& settings, const FileSystem& fs);

    QString registryValue(const QString& root, const QString& key, const QString& name) const override;
    std::optional<Application> associatedApplication(const QString& path) const override;
    QList<Application> applicationsFor(const QString& path) const override;
    FsError start(const QString& program, const QStringList& args, WindowMode mode) override;
    QString hostProgram(const QString& program) const override;

    // The programs that stand in for Winamp, Windows Media Player and Media Player 2, best first; the first
    // found on PATH is the registry's default for that player.
    static QStringList standIns(int player);

private:
    QString standIn(int player, const QString& preferredFolder = {}) const;
    QList<Application> applications(const QString& path, bool othersToo) const;

    Settings settings_;
    const FileSystem& fs_;
};

} // namespace di3::platform
