#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace di3::ui {

// The skin's pictures, looked up by the keys the windows use ("zavri1", "buton2", "winamp6", "zlozka", ...).
// Every picture is an SVG compiled into the program; this is the only place that knows where they live.
class Artwork {
public:
    static bool ma(const QString& kluc);
    // The picture rendered at exactly `velkost` device-independent pixels (stretched, as the skin's images
    // are), for the given device pixel ratio. A null pixmap for an unknown key.
    static QPixmap obrazok(const QString& kluc, QSize velkost, qreal pomer = 1.0);
    static QIcon ikona(const QString& kluc);
    static QStringList kluce();
    // The resource path of a picture, for style sheets ("url(" + cesta(k) + ")").
    static QString cesta(const QString& kluc);
};

} // namespace di3::ui
