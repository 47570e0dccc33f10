/*
 * Turns picture keys into parsed SVGs, pixmaps and icons. Lookups pass through zdroje, which
 * registers the compiled resources before the first one is read. Two caches save work: renderer
 * keeps the parsed pictures by key, and obrazok keeps finished pixmaps in QPixmapCache, from which
 * ikona draws too.
 */
#include "ui/artwork.h"

#include "ui/drawn_icon.h"

#include <QDir>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <memory>

// Stands outside the namespaces because Q_INIT_RESOURCE doesn't work inside one.
static void loadResources() {
    Q_INIT_RESOURCE(skin);
}

namespace di3::ui {

namespace {

void zdroje() {
    static bool nacitane = (loadResources(), true);
    Q_UNUSED(nacitane);
}

// Parsed renderers per key; the pictures are small and few, and the skin never changes while running.
QSvgRenderer* renderer(const QString& kluc) {
    zdroje();
    static QHash<QString, std::shared_ptr<QSvgRenderer>> cache;
    auto it = cache.find(kluc);
    if (it == cache.end()) {
        auto r = std::make_shared<QSvgRenderer>(Artwork::cesta(kluc));
        // A failed load is stored as null, so an unknown key isn't parsed again. The cache owns
        // the renderers; callers only borrow the pointer.
        it = cache.insert(kluc, r->isValid() ? r : nullptr);
    }
    return it->get();
}

} // namespace

QString Artwork::cesta(const QString& kluc) {
    zdroje();
    return u":/skin/" + kluc + u".svg";
}

bool Artwork::ma(const QString& kluc) {
    return renderer(kluc) != nullptr;
}

QPixmap Artwork::obrazok(const QString& kluc, QSize velkost, qreal pomer) {
    QSvgRenderer* r = renderer(kluc);
    if (!r || velkost.isEmpty())
        return {};
    // Repainted on every update of a button or title bar: render each key and size once.
    const QString id = kluc + u'@' + QString::number(velkost.width()) + u'x' + QString::number(velkost.height()) +
                       u'x' + QString::number(pomer);
    QPixmap pix;
    if (QPixmapCache::find(id, &pix))
        return pix;
    // Sized in device pixels: 16 by 16 at a ratio of 2 is 32 by 32.
    pix = QPixmap(velkost * pomer);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    r->render(&p, QRectF(QPointF(0, 0), QSizeF(pix.size())));
    p.end();
    // Set after painting, since the drawing above is measured in device pixels and an earlier
    // ratio would scale it again.
    pix.setDevicePixelRatio(pomer);
    QPixmapCache::insert(id, pix);
    return pix;
}

QIcon Artwork::ikona(const QString& kluc) {
    return drawnIcon({16, 32}, [kluc](int side) { return obrazok(kluc, QSize(side, side)); });
}

QStringList Artwork::kluce() {
    zdroje();
    QStringList out;
    for (const QString& f : QDir(QStringLiteral(":/skin")).entryList({QStringLiteral("*.svg")}, QDir::Files))
        out << f.chopped(4);
    return out;
}

} // namespace di3::ui
