#pragma once

#include <QObject>
#include <QPointF>

class QAbstractItemView;
class QTimer;

namespace di3::ui {

class ImageControl;

// The skinned vertical scroll bar of a list window (the search window and the playlist editor): a track
// `PicPosuv` laid over the right edge of the list `zoznam`, hiding the list's own bar, with the arrows
// `Ihore` and `Idole`, the thumb `Iposuv` and the auto-repeat timer `Timer1`, all children of the list's
// window and named so (objectName) for the tests.
//
// The list is a flat list (top-level rows of its model, in display order). The window keeps
// `pocet_poloziek` and `riadkov_na_stranu` up to date and calls nastav_posuvnik() when they change;
// the bar only reads them. Counts are plain ints: a list of more than 32,767 items still scrolls whole.
//
// The bar follows the list: a click on an item (the window calls posuvnik_podla_zoznamu()), and also the
// wheel and the keyboard, which scroll the list itself, bring the thumb in line with the first visible row.
// Geometry is read from the controls at every event, so a window that relays its list needs nothing more
// than a new layOut().
class ListScrollBar : public QObject {
    Q_OBJECT
public:
    // Makes the controls and lays them out (layOut()); the bar starts hidden.
    explicit ListScrollBar(QAbstractItemView* zoznam);

    // What nastav_posuvnik() does when every item fits: the search window leaves the bar as it is (its
    // scan hid it), the playlist editor hides it.
    enum class WhenAllFit { leave, hide };

    // The track over the list's right edge, 13 px wide and as tall as the list; arrows at its ends, the
    // thumb below the up arrow; arrow pictures "hornyhore1" and "hornydole1"; hidden.
    void layOut();
    // Sizes the thumb (riadkov_na_stranu / pocet_poloziek of the travel, never shorter than the track is
    // wide) and shows the bar; when the items fit, does what `when_all_fit` says.
    void nastav_posuvnik(WhenAllFit when_all_fit);
    // Scrolls the list so that the row `zlomok` of the way down shows: at the top when `hore`, else at
    // the bottom.
    void posun_zoznam(float zlomok, bool hore);
    // Moves the thumb to the list's scroll position (its first visible row); nothing while hidden.
    void posuvnik_podla_zoznamu();
    void hide();
    bool shown() const;

    int pocet_poloziek = 0;    // items of the list
    int riadkov_na_stranu = 0; // rows that fit in the list

    ImageControl* PicPosuv;
    ImageControl* Ihore;
    ImageControl* Idole;
    ImageControl* Iposuv;
    QTimer* Timer1; // interval 0 = off

    // Derived values of the current geometry, in track pixels.
    int innerTop() const;    // bottom of the up arrow
    int innerBottom() const; // top of the down arrow
    int travel() const;       // how far the thumb's top can move
    double step() const;      // thumb movement of one row

private:
    void Iposuv_MouseDown(Qt::MouseButton tlacidlo, QPointF poloha);
    void Iposuv_MouseMove(Qt::MouseButtons tlacidla, QPointF poloha);
    void PicPosuv_MouseDown(Qt::MouseButton tlacidlo, QPointF poloha);
    void arrowMouseDown(bool dole, Qt::MouseButton tlacidlo);
    void arrowMouseUp(bool dole, Qt::MouseButton tlacidlo);
    void Timer1_Timer();
    void setRepeatInterval(int ms);
    // The thumb movement: `y` in the thumb's own coordinates (the track's for a click or an arrow, where
    // `uchop` is then the thumb's top).
    void moveThumb(Qt::MouseButtons tlacidla, double y);
    void placeThumb(double top); // clamped to the travel
    void oneRow(bool dole);

    QAbstractItemView* zoznam_;
    int uchop_ = 0;               // grab offset
    bool smer_dole_ = false;      // auto-repeat direction
    bool scrollingList_ = false; // the list scrolls because the thumb moved: the thumb stays where it is
};

} // namespace di3::ui
