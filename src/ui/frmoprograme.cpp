#include "ui/frmoprograme.h"

#include "ui/chrome.h"
#include "ui/obrazok.h"
#include "ui/okna.h"
#include "ui/pismo.h"
#include "ui/zahlavie.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace di3::ui {

const QString frmoprograme::predvoleny_web = QStringLiteral("www.example.org/di3");
const QString frmoprograme::predvoleny_mail = QStringLiteral("di3@example.org");

frmoprograme::frmoprograme(QWidget* vlastnik, const QString& web, const QString& mail)
    : QDialog(vlastnik, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmoprograme"));
    registruj_okno(this, QStringLiteral("vrbalinfrmoprograme"));
    setModal(true);
    setFixedSize(245, 112);

    Pic = new Zahlavie(this);
    Pic->setObjectName(QStringLiteral("Pic"));
    Pic->resize(245, 17);
    Tlacitko = new Obrazok(Pic);
    Tlacitko->setObjectName(QStringLiteral("Tlacitko"));
    Tlacitko->resize(15, 15);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(arial(px_8_25, true));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(4, 20, 237, 73);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(arial(px_8_25, true));
    Label2->setTextFormat(Qt::PlainText);
    Label2->move(0, 96);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &frmoprograme::Timer1_Timer);

    zapoj_obrazok_zahlavia(Tlacitko, QStringLiteral("zavri1"), QStringLiteral("zavri2"), Tlacidla::lubovolne,
                           Tlacidla::lubovolne, [this] { close(); });
    Form_Load(web.isEmpty() ? predvoleny_web : web, mail.isEmpty() ? predvoleny_mail : mail);

    const QRect obrazovka = QGuiApplication::primaryScreen()->availableGeometry();
    move(obrazovka.center() - QPoint(width() / 2, height() / 2));
}

void frmoprograme::Form_Load(const QString& web, const QString& mail) {
    aplikuj_vzhlad(this, Pic, QStringLiteral(" O programe"), Tlacitko, nullptr, false);
    Label1->setText(QStringLiteral("Výrobou kvalitných FreeWarových produktov bojujeme proti počítačovému "
                                   "pirátstvu !!!\n\nvrbalin"));
    Label2->setText(u"   " + web + u"   " + mail + u"   verzia programu prvá 2003");
    Label2->adjustSize();
    Timer1->start();
}

void frmoprograme::Timer1_Timer() {
    const QString t = Label2->text();
    if (t.isEmpty())
        return;
    Label2->setText(t.mid(1) + t.front());
    Label2->adjustSize();
}

} // namespace di3::ui
