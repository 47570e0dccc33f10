#pragma once

#include "platform/shell.h"
#include "playback/mediaplayer.h"
#include "playback/playerstrip.h"
#include "playback/playmenu.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace di3::platform {
class FileSystem;
struct Settings;
} // namespace di3::platform

namespace di3::playback {

class ExternalPlayers;
class PlayerBars;

// The full path of the selected file-list entry as cesta_polozky gives it ("" when no file exists there);
// nullopt when no entry is selected.
using SelectedEntry = std::function<std::optional<QString>()>;

// The explorer's built-in player: the transport buttons, the information line, the elapsed and total time,
// the progress and volume bars, and the hand-off of the selected entry to other programs. It plays the
// entry selected in the file list when asked and keeps no queue of its own.
class BuiltInPlayer : public QObject {
    Q_OBJECT
public:
    // Makes the player strip into `okno` and the libmpv component, which creates libmpv itself only on the
    // first play request.
    BuiltInPlayer(QWidget* okno, const PlayMenu& menu, SelectedEntry selectedItem, const platform::FileSystem& fs,
                  const platform::Settings& settings, QObject* parent = nullptr);
    ~BuiltInPlayer() override;

    // The media player component the strip drives.
    MediaPlayer& mp() { return *mp_; }
    // The strip's controls and flags.
    PlayerStrip& strip() { return s_; }

    // Start-up steps: the full volume bar and volume; the external players' look-up.
    void nastav_hlasitost();
    void findPlayers();

    // Plays the selected file-list entry here ("tu") or in the program with this path.
    void prehraj_vybrany(const QString& program);
    // The command "hraj:": opens an existing file at once.
    void playFile(const QString& cesta);
    // The keyboard's Space: pauses what plays, resumes what is paused or stopped; nothing without a file.
    void pauseOrResume();

    // The desktop's remote controls (playback/mpris.h) do what the strip's buttons do: Play resumes the open
    // file (or, with none open, plays the selected entry as the button does), Pause, Stop, and the open
    // playlist's previous and next entry.
    void remotePlay();
    void remotePause();
    void remoteStop();
    void remotePrevious();
    void remoteNext();
    // The volume as the volume bar shows it, 0 (40 dB down) to 1 (full); setting it paints the bar.
    double volumeLevel() const;
    void setVolumeLevel(double level);

Q_SIGNALS:
    // The volume bar was set, by the mouse or setVolumeLevel.
    void volumeChanged();

private:
    void Image1_MouseDown();
    void Image2_MouseDown();
    void Image3_MouseDown();
    void Image4_MouseDown();
    void Image5_MouseDown();
    void mp_EndOfStream();
    void mp_Error();
    void mp_NewStream();
    void mp_PlayStateChange(MediaPlayer::PlayState stary, MediaPlayer::PlayState novy);
    void refreshInfo();
    void Timer1_Timer();
    void prehraťvprog_Click();
    void prehrat_v_programe_Click();
    static void setLabelText(QLabel* l, const QString& text);
    bool playsPlaylist() const;
    void fileFailed();
    void handOverSelected(const platform::Application& program); // prehraj_vybrany for another program

    PlayerStrip s_;
    PlayMenu menu_;
    SelectedEntry selectedItem_;
    std::unique_ptr<MediaPlayer> mp_;
    PlayerBars* bars_;
    std::unique_ptr<ExternalPlayers> externe_;
    MediaPlayer::PlayState state_ = MediaPlayer::PlayState::Stopped;
};

} // namespace di3::playback
