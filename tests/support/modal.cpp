#include "support/modal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

ModalnaOdpoved::ModalnaOdpoved(std::function<void(QWidget*)> odpoved) {
    auto hodiny = std::make_shared<QElapsedTimer>();
    hodiny->start();
    auto* casovac = new QTimer;
    casovac->setInterval(10);
    QObject::connect(casovac, &QTimer::timeout, [casovac, hodiny, odpoved, hotovo = odpovedane_] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->isVisible()) {
            casovac->stop();
            casovac->deleteLater();
            *hotovo = true;
            odpoved(w);
        } else if (hodiny->elapsed() > 5000) {
            casovac->stop();
            casovac->deleteLater();
        }
    });
    casovac->start();
    // The safety net: whatever is still modal after the answer time is closed.
    QTimer::singleShot(6000, [hotovo = odpovedane_] {
        if (QWidget* w = QApplication::activeModalWidget(); w && !*hotovo)
            w->close();
    });
}

bool klikni(QWidget* okno, const QString& meno, Qt::MouseButton tlacidlo) {
    auto* w = okno->findChild<QWidget*>(meno);
    if (!w)
        return false;
    QTest::mouseClick(w, tlacidlo, {}, w->rect().center());
    return true;
}
