#pragma once

#include <QObject>
#include <QRectF>

#include <optional>

namespace di3::ui {
class BarControl;
} // namespace di3::ui

namespace di3::playback {

class MediaPlayer;

// The progress bar and the volume bar: each keeps its painting (one rectangle in the indicator colour over
// the bar's own background) until it is cleared or painted over, and turns the mouse into seeking and
// volume. Coordinates are the bar's own pixels, (0, 0) at its top left corner.
class PlayerBars : public QObject {
    Q_OBJECT
public:
    PlayerBars(ui::BarControl* PicProgres, ui::BarControl* PicHlas, MediaPlayer& mp, bool& prehrava, bool& posuva,
               QObject* parent = nullptr);

    // Start-up: the volume bar full and the component at full volume; not seeking.
    void zacni();
    // Paints the volume bar from its bottom up to y and writes the matching volume (-4000 to 0).
    void nastav_hlasitost(double y);
    // The component's volume for a mouse Y on a bar of this height.
    static int hlasitost(double y, int vyska);
    // The volume bar's filled part, 0 to 1, and the volume set as a fill (for the desktop's remote controls).
    double level() const;
    void setLevel(double level);

Q_SIGNALS:
    // The volume was set from the bar.
    void volumeChanged();

public:

    // Paints the progress bar from its left edge to x (not limited to the bar).
    void drawProgress(double x);
    void clearProgress();
    // The position the progress bar stands for, for the keyboard and screen readers: seconds of `dlzka`.
    void showPosition(double poloha, double dlzka);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void PicProgres_MouseDown();
    void PicProgres_MouseMove(Qt::MouseButtons tlacidla, double x);
    void PicProgres_MouseUp(Qt::MouseButton tlacidlo, double x);
    void PicHlas_MouseMove(Qt::MouseButtons tlacidla, double y);
    void PicHlas_MouseUp(Qt::MouseButton tlacidlo, double y);
    static void kresli(QWidget* bar, const std::optional<QRectF>& vypln);
    void seekTo(double sekundy);    // a position asked for by a key or a screen reader
    void volumeTo(double percenta); // a volume asked for likewise, in per cent of full

    ui::BarControl* PicProgres;
    ui::BarControl* PicHlas;
    MediaPlayer& mp_;
    bool& prehrava_;
    bool& posuva_;
    std::optional<QRectF> priebeh_;
    std::optional<QRectF> hlasitost_;
};

} // namespace di3::playback
