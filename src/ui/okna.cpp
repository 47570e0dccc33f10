/*
 * Holds one process-wide list of windows and their tags, in order of registration, which the
 * look-ups search from the front. An entry leaves the list when its window accepts a close or is
 * destroyed. A single event filter, shared by the registered windows, finds out how each close
 * ended.
 */
#include "ui/okna.h"

#include <QCloseEvent>
#include <QPointer>

namespace di3::ui {

namespace {

struct Zaznam {
    QPointer<QWidget> okno;
    QString tag;
};

QList<Zaznam>& zoznam() {
    static QList<Zaznam> z;
    return z;
}

void odober(const QObject* okno) {
    // Entries whose window has already gone are swept out along with the one asked for.
    zoznam().removeIf([okno](const Zaznam& z) { return z.okno.isNull() || z.okno == okno; });
}

// Sees each close of a registered window through to its end: the window's own close handler runs inside
// this filter, so the filter knows whether the close was accepted and the window is unloaded.
class Strazca : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Close)
            return false;
        // With the filter off, a close() called from within the window's handler goes straight to
        // the window. After an accepted close it stays off, so a window used again has to be
        // registered again.
        o->removeEventFilter(this);
        // The handler may delete the window; the QPointer then reads null and o is not touched
        // again.
        const QPointer<QObject> ziva(o);
        o->event(e);
        if (ziva) {
            if (e->isAccepted())
                odober(o);
            else
                o->installEventFilter(this);
        }
        // The window has already had the event through o->event(), so returning false would
        // deliver it twice.
        return true;
    }
};

Strazca* strazca() {
    static Strazca* s = new Strazca;
    return s;
}

} // namespace

void registerWindow(QWidget* okno, const QString& tag) {
    // Registering a window again replaces its tag and moves it to the end of the order.
    odober(okno);
    zoznam().append({okno, tag});
    okno->installEventFilter(strazca());
    QObject::connect(okno, &QObject::destroyed, [](QObject* o) { odober(o); });
}

QString windowTag(const QWidget* okno) {
    for (const Zaznam& z : zoznam())
        if (z.okno == okno)
            return z.tag;
    return {};
}

QList<QWidget*> loadedWindows() {
    QList<QWidget*> out;
    for (const Zaznam& z : zoznam())
        if (z.okno)
            out << z.okno;
    return out;
}

QList<QWidget*> windowsWithTagPrefix(const QString& predpona) {
    QList<QWidget*> out;
    for (const Zaznam& z : zoznam())
        if (z.okno && z.tag.startsWith(predpona))
            out << z.okno;
    return out;
}

QWidget* windowWithTag(const QString& tag) {
    for (const Zaznam& z : zoznam())
        if (z.okno && z.tag == tag)
            return z.okno;
    return nullptr;
}

QWidget* findWindow(const QString& meno) {
    for (const Zaznam& z : zoznam())
        if (z.okno && z.okno->objectName().compare(meno, Qt::CaseInsensitive) == 0)
            return z.okno;
    return nullptr;
}

bool je_okno_nacitane(const QString& meno) {
    return findWindow(meno) != nullptr;
}

} // namespace di3::ui
