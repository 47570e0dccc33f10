#include "support/modal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>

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
    // A window answered once is not answered again: the save dialog is still the active one for a moment
    // after its overwrite question has closed.
    const auto answered = [w](const QPointer<QWidget>& p) { return p == w; };
    if (std::any_of(odpovedane_.cbegin(), odpovedane_.cend(), answered) || kroky_.isEmpty())
        return;
    odpovedane_.append(w);
    hodiny_.restart();
    // Outside this timer's handler: a step can open the next modal window, which this timer answers.
    QTimer::singleShot(0, w, [krok = kroky_.takeFirst(), w] { krok(w); });
}

void saveInDialog(QWidget* dialog, const QString& hostFile) {
    auto* d = qobject_cast<QFileDialog*>(dialog);
    ASSERT_NE(d, nullptr) << "expected the save dialog, not " << dialog->metaObject()->className();
    const QFileInfo subor(hostFile);
    d->setDirectory(subor.absolutePath());
    auto* meno = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(meno, nullptr);
    meno->setText(subor.fileName());
    static_cast<QDialog*>(d)->accept(); // the dialog's own checks, the overwrite question too
}

bool klikni(QWidget* okno, const QString& meno, Qt::MouseButton tlacidlo) {
    auto* w = okno->findChild<QWidget*>(meno);
    if (!w)
        return false;
    QTest::mouseClick(w, tlacidlo, {}, w->rect().center());
    return true;
}
