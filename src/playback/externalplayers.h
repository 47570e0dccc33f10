#pragma once

#include "platform/fserror.h"
#include "platform/shell.h"

#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace di3::platform {
class FileSystem;
struct Settings;
} // namespace di3::platform

namespace di3::playback {

struct PlayMenu;

// The registry value that says where player `cislo` is installed (1 Winamp: its folder, 2 Windows Media
// Player, 3 Media Player 2: the program), "" when it is not set.
QString najdi_prehravac(const platform::Shell& shell, int cislo);

// The programs other than the built-in player that a file can be handed to: the three players found at
// start-up, the program associated with the file's type and any program the user picks.
class ExternalPlayers {
public:
    ExternalPlayers(const platform::FileSystem& fs, std::unique_ptr<platform::Shell> shell);

    // Looks up the three players and enables the menu entries of those that were found.
    void findPlayers(const PlayMenu& menu);
    // The application associated with the file's type, nullopt when there is none.
    std::optional<platform::Application> najdi_program(const QString& subor) const;
    // Starts the program (a player's path, or an application) with the file as its only argument, never
    // through a shell, so the file's name reaches the program whatever characters it holds; a program
    // that needs a terminal runs in the terminal emulator.
    platform::FsError spusti(const platform::Application& program, const QString& subor);
    // Lets the user pick an installed application or any program for the file, and starts it.
    void openInProgram(QWidget* vlastnik, const QString& subor);
    // Tells the user that the program could not be started.
    static void reportFailure(QWidget* vlastnik, const QString& program);

    QString cesta_winamp;
    QString cesta_wmp;
    QString cesta_mp2;

private:
    const platform::FileSystem& fs_;
    std::unique_ptr<platform::Shell> shell_;
};

} // namespace di3::playback
