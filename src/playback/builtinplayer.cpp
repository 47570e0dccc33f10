/*
 * Turns button presses, menu choices, remote commands and player signals into calls on one media
 * player, and hands files to other programs through ExternalPlayers. Requests go out as
 * setFileName, play, pause or stop; the player's signals come back to the mp_ handlers, which
 * update the labels and flags. The flag s_.prehrava lets the timer move the time and progress
 * display, while state_ keeps the last state the player reported. The selected entry is asked for
 * anew at each request, so it can differ from the open file.
 */
#include "playback/builtinplayer.h"

#include "core/file_types.h"
#include "core/formats.h"
#include "platform/filesystem.h"
#include "platform/platform.h"
#include "playback/externalplayers.h"
#include "playback/mpvmediaplayer.h"
#include "playback/playerbars.h"
#include "ui/bar_control.h"
#include "ui/controls.h"
#include "ui/frmbox.h"
#include "ui/image_control.h"

#include <QAction>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace di3::playback {

namespace {

// Stands where a program path is otherwise expected: prehraj_vybrany compares with it to tell
// playing here from a hand-over.
const QString tu = QStringLiteral("tu");

} // namespace

// Members are built in the header's order, so s_ and mp_ exist by the time bars_ takes references
// into them.
BuiltInPlayer::BuiltInPlayer(QWidget* okno, const PlayMenu& menu, SelectedEntry selectedItem,
                             const platform::FileSystem& fs, const platform::Settings& settings, QObject* parent)
    : QObject(parent)
    , s_(okno)
    , menu_(menu)
    , selectedItem_(std::move(selectedItem))
    , mp_(std::make_unique<MpvMediaPlayer>(fs, settings))
    , bars_(new PlayerBars(s_.PicProgres, s_.PicHlas, *mp_, s_.prehrava, s_.posuva, this))
    , externe_(std::make_unique<ExternalPlayers>(fs, platform::makeShell(settings, fs))) {
    // The transport buttons, left to right: the strip's field, the name and left edge, the released and
    // pressed pictures, the tip, and what the press does (after the pressed picture is shown). A new
    // button is one more row.
    const struct {
        // The address of the strip's field, not its value: the button is made only in the loop
        // below, which stores it there.
        ui::ImageControl** tlacidlo;
        QStringView meno;
        int x;
        QStringView pusteny, stlaceny, tip;
        void (BuiltInPlayer::*akcia)();
    } tlacidla[] = {
        {&s_.Image1, u"Image1", 148, u"play1", u"play2", u"Prehrať", &BuiltInPlayer::Image1_MouseDown},
        {&s_.Image3, u"Image3", 168, u"pause2", u"pause1", u"Pauza", &BuiltInPlayer::Image3_MouseDown},
        {&s_.Image2, u"Image2", 188, u"stop2", u"stop1", u"Stop", &BuiltInPlayer::Image2_MouseDown},
        {&s_.Image4, u"Image4", 208, u"prev2", u"prev1", u"Predchádzajúci", &BuiltInPlayer::Image4_MouseDown},
        {&s_.Image5, u"Image5", 228, u"next2", u"next1", u"Nesledovný", &BuiltInPlayer::Image5_MouseDown},
    };
    for (const auto& t : tlacidla) {
        *t.tlacidlo =
            s_.addButton(t.meno.toString(), t.x, t.pusteny.toString(), t.stlaceny.toString(), t.tip.toString());
        connect(*t.tlacidlo, &ui::ImageControl::pressed, this, t.akcia);
    }

    connect(bars_, &PlayerBars::volumeChanged, this, &BuiltInPlayer::volumeChanged);
    connect(mp_.get(), &MediaPlayer::endOfStream, this, &BuiltInPlayer::mp_EndOfStream);
    connect(mp_.get(), &MediaPlayer::error, this, &BuiltInPlayer::mp_Error);
    connect(mp_.get(), &MediaPlayer::newStream, this, &BuiltInPlayer::mp_NewStream);
    connect(mp_.get(), &MediaPlayer::playStateChange, this, &BuiltInPlayer::mp_PlayStateChange);
    connect(s_.Timer1, &QTimer::timeout, this, &BuiltInPlayer::Timer1_Timer);

    connect(menu_.prehraťtu, &QAction::triggered, this, [this] { prehraj_vybrany(tu); });
    connect(menu_.prehraťvprog, &QAction::triggered, this, &BuiltInPlayer::prehraťvprog_Click);
    connect(menu_.prehrat_v_programe, &QAction::triggered, this, &BuiltInPlayer::prehrat_v_programe_Click);
    // The path is read when the action fires, because findPlayers fills it only after this
    // constructor has run. Capturing its value here would keep an empty path.
    connect(menu_.prehratvoWinampe, &QAction::triggered, this, [this] { prehraj_vybrany(externe_->cesta_winamp); });
    connect(menu_.prehraťvowmp, &QAction::triggered, this, [this] { prehraj_vybrany(externe_->cesta_wmp); });
    connect(menu_.prehraťvmp2, &QAction::triggered, this, [this] { prehraj_vybrany(externe_->cesta_mp2); });
}

// Defined here because the header only forward-declares ExternalPlayers, and unique_ptr needs the
// complete type to delete it.
BuiltInPlayer::~BuiltInPlayer() = default;

void BuiltInPlayer::nastav_hlasitost() {
    bars_->zacni();
}

void BuiltInPlayer::findPlayers() {
    externe_->findPlayers(menu_);
}

void BuiltInPlayer::setLabelText(QLabel* l, const QString& text) {
    l->setText(text);
    l->adjustSize();
}

void BuiltInPlayer::fileFailed() {
    ui::frmBox::ukaz(s_.okno, QStringLiteral("CHYBA"), QStringLiteral("Súbor sa v zadanom umiestnení nenacházda !!!"),
                     QStringLiteral("No čo už ..."));
}

void BuiltInPlayer::prehraj_vybrany(const QString& program) {
    if (program != tu) {
        handOverSelected({program, program});
        return;
    }
    // No selection and a missing file both become an empty path and are reported alike, whereas
    // Image1_MouseDown stays silent without a selection.
    const QString cesta = selectedItem_().value_or(QString());
    if (cesta.isEmpty()) {
        fileFailed();
        return;
    }
    // Setting the name opens the file; a path that is already open is only resumed, so a paused
    // file goes on from where it was.
    if (mp_->fileName() != cesta)
        mp_->setFileName(cesta);
    else
        mp_->play();
    s_.prehrava = true;
}

void BuiltInPlayer::handOverSelected(const platform::Application& program) {
    const QString cesta = selectedItem_().value_or(QString());
    if (cesta.isEmpty()) {
        fileFailed();
        return;
    }
    // The file goes to the program as one argument: no command line is built, nothing is run but it.
    if (!externe_->spusti(program, cesta).ok())
        ExternalPlayers::reportFailure(s_.okno, program.program);
}

// Leaves prehrava alone: mp_NewStream raises it once the stream is there.
void BuiltInPlayer::playFile(const QString& cesta) {
    mp_->setFileName(cesta);
}

// An empty path or a type without an associated program gives no value, and the click then ends
// without a message.
void BuiltInPlayer::prehraťvprog_Click() {
    if (const auto program = externe_->najdi_program(selectedItem_().value_or(QString())))
        handOverSelected(*program);
}

void BuiltInPlayer::prehrat_v_programe_Click() {
    const QString cesta = selectedItem_().value_or(QString());
    if (cesta.isEmpty()) {
        ui::frmBox::ukaz(s_.okno, QStringLiteral("CHYBA"), QStringLiteral("Súbor sa v zadanom umiestnení nenacházda !"),
                         QStringLiteral("No čo už ..."));
        return;
    }
    externe_->openInProgram(s_.okno, cesta);
}

void BuiltInPlayer::Image1_MouseDown() {
    // Three outcomes: nullopt does nothing, an empty path is reported, and a real path is opened
    // or, if already open, resumed.
    const std::optional<QString> vybrana = selectedItem_();
    if (!vybrana)
        return;
    // An entry whose file is gone is reported, and whatever is open stays open.
    if (vybrana->isEmpty()) {
        fileFailed();
        // The box took the release of the mouse button.
        s_.Image1->setImage(QStringLiteral("play1"));
        return;
    }
    s_.prehrava = true;
    if (mp_->fileName() != *vybrana)
        mp_->setFileName(*vybrana);
    else
        mp_->play();
}

void BuiltInPlayer::Image2_MouseDown() {
    if (!s_.prehrava)
        return;
    // With the flag down, the next timer tick does not write the time or bar again after they are
    // emptied here.
    s_.prehrava = false;
    bars_->clearProgress();
    setLabelText(s_.lblčas, QString());
    setLabelText(s_.lblušielčas, QString());
    s_.lblnapis->setText(QString());
    mp_->stop();
    // Play on an unchanged path calls play() without opening the file anew, so the position is put
    // back here.
    mp_->setCurrentPosition(0);
}

// Clearing the flag freezes the elapsed time and the bar at the paused position; the caption goes
// on scrolling, as Timer1_Timer moves it regardless.
void BuiltInPlayer::Image3_MouseDown() {
    s_.prehrava = false;
    if (!mp_->fileName().isEmpty())
        mp_->pause();
}

bool BuiltInPlayer::playsPlaylist() const {
    return core::endsWithPlaylistType(mp_->fileName(), core::Place::PlayerSteps);
}

void BuiltInPlayer::Image4_MouseDown() {
    if (playsPlaylist())
        mp_->previous();
}

void BuiltInPlayer::Image5_MouseDown() {
    if (playsPlaylist())
        mp_->next();
}

// An open file is resumed whatever is selected in the list, unlike the Play button, which switches
// to the selected entry.
void BuiltInPlayer::remotePlay() {
    if (mp_->fileName().isEmpty()) {
        Image1_MouseDown();
        return;
    }
    s_.prehrava = true;
    mp_->play();
}

void BuiltInPlayer::remotePause() { Image3_MouseDown(); }
void BuiltInPlayer::remoteStop() { Image2_MouseDown(); }
void BuiltInPlayer::remotePrevious() { Image4_MouseDown(); }
void BuiltInPlayer::remoteNext() { Image5_MouseDown(); }

double BuiltInPlayer::volumeLevel() const { return bars_->level(); }
void BuiltInPlayer::setVolumeLevel(double level) { bars_->setLevel(level); }

void BuiltInPlayer::mp_EndOfStream() {
    bars_->clearProgress();
    s_.prehrava = false;
    s_.lblnapis->setText(QString());
    setLabelText(s_.lblčas, QString());
}

void BuiltInPlayer::mp_Error() {
    s_.prehrava = false;
    const QString otazka = u"Pri pokuse prehrať požadovaný súbor došlo ku chybe :" + mp_->errorDescription() +
                           u"Cheš prehrať súbor v predvolenom programe ?";
    // Only the answer 1 goes on to the hand-over; any other result ends here.
    if (ui::frmBox::ukaz(s_.okno, QStringLiteral("CHYBA"), otazka, QStringLiteral("ÁNO;NIE")) != 1)
        return;
    // The entry selected now, which may not be the file that failed; without a selection there is nothing
    // to hand over.
    const std::optional<QString> vybrana = selectedItem_();
    if (!vybrana)
        return;
    // An entry whose file is gone arrives as an empty path, for which najdi_program gives no
    // value, so nothing is started.
    if (const auto program = externe_->najdi_program(*vybrana))
        handOverSelected(*program);
}

void BuiltInPlayer::mp_NewStream() {
    s_.prehrava = true;
    refreshInfo();
}

void BuiltInPlayer::pauseOrResume() {
    if (mp_->fileName().isEmpty())
        return;
    // Decided by the player's reported state and not by prehrava, which is a display flag. Paused
    // and stopped both lead to play().
    if (state_ == MediaPlayer::PlayState::Playing) {
        Image3_MouseDown();
        return;
    }
    s_.prehrava = true;
    mp_->play();
}

void BuiltInPlayer::mp_PlayStateChange(MediaPlayer::PlayState stary, MediaPlayer::PlayState novy) {
    state_ = novy;
    // Leaving Playing does not refresh: otherwise a stop would refill the caption and total time
    // that Image2_MouseDown has just emptied. Going from paused to playing does refresh.
    if (stary != MediaPlayer::PlayState::Playing)
        refreshInfo();
}

void BuiltInPlayer::refreshInfo() {
    // Without readable information the line stays as it was; the total time is set all the same.
    const std::optional<QString> autor = mp_->mediaInfo(MediaPlayer::MediaInfo::ClipAuthor);
    // The title is asked for only when the author could be read. Nullopt means unreadable and
    // keeps the old line; an empty text is readable and shown as "neuvedený".
    const std::optional<QString> titul = autor ? mp_->mediaInfo(MediaPlayer::MediaInfo::ClipTitle) : std::nullopt;
    if (autor && titul) {
        const QString neuvedeny = QStringLiteral("neuvedený");
        s_.lblnapis->setText(u"Autor: " + (autor->isEmpty() ? neuvedeny : *autor) + u"  Titul: " +
                             (titul->isEmpty() ? neuvedeny : *titul) + u"   ");
    }
    setLabelText(s_.lblčas, core::formatuj_cas(mp_->duration()));
}

void BuiltInPlayer::Timer1_Timer() {
    // While posuva is set the time and bar are left alone, even if a file plays.
    if (s_.prehrava && !s_.posuva) {
        const double dlzka = mp_->duration();
        // A duration of 0 would make the division below meaningless, so the display waits until a
        // length is known.
        if (dlzka != 0) {
            const double poloha = mp_->currentPosition();
            setLabelText(s_.lblušielčas, core::formatuj_cas(poloha));
            // Rounded down to whole hundredths: 61 s of 180 s is 33.9 percent, so 0.33, and a 200
            // pixel bar is drawn 66 pixels wide. showPosition gets the unrounded values.
            const double podiel = std::floor(poloha / dlzka * 100) / 100;
            bars_->drawProgress(s_.PicProgres->width() * podiel);
            bars_->showPosition(poloha, dlzka);
        }
    }
    ui::scrollCaption(s_.lblnapis);
}

} // namespace di3::playback
