#include "support/modal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>


namespace {

// The windows answered so far, by any answerer: a window stays the active modal one for a moment after its
// answer (the save dialog after its overwrite question has closed), and is not answered twice.
QList<QPointer<QWidget>>& answered() {
    static QList<QPointer<QWidget>> windows;
    return windows;
}

} // namespace

ModalnaOdpoved::ModalnaOdpoved(std::function<void(QWidget*)> odpoved)
    : odpovede_({[odpoved = std::move(odpoved), hotovo = odpovedane_](QWidget* w) {
        *hotovo = true;
        odpoved(w);
    }}) {}

Odpovede::Odpovede(QList<Krok> kroky)
    : kroky_(std::move(kroky)) {
    hodiny_.start();
    QObject::connect(&casovac_, &QTimer::timeout, [this] { skus(); });
    casovac_.start(10);
}

void Odpovede::skus() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) {
        hodiny_.restart();
        return;
    }
    if (hodiny_.elapsed() > 5000) {
        w->close();
        hodiny_.restart();
        return;
    }
    answered().removeAll(nullptr);
    if (answered().contains(w) || kroky_.isEmpty())
        return;
    answered().append(w);
    hodiny_.restart();
    // Outside this timer's handler: a step can open the next modal window, which this timer answers.
    QTimer::singleShot(0, w, [krok = kroky_.takeFirst(), w] { krok(w); });
}

bool klikni(QWidget* okno, const QString& meno, Qt::MouseButton tlacidlo) {
    auto* w = okno->findChild<QWidget*>(meno);
    if (!w)
        return false;
    QTest::mouseClick(w, tlacidlo, {}, w->rect().center());
    return true;
}
