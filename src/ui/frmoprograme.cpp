/*
 * Shows a fixed-size about window with a scrolling line of addresses. The constructor creates the
 * labels and the timer, then Form_Load() fills in the texts and starts the timer. From then on
 * each timeout moves the line on; nothing here stops the timer, which lives as long as the window
 * that owns it.
 */
#include "ui/frmoprograme.h"

#include "ui/chrome.h"
#include "ui/controls.h"
#include "ui/okna.h"

#include <QLabel>
#include <QTimer>

#include <tuple>

namespace di3::ui {

const QString frmoprograme::defaultWeb = QStringLiteral("www.example.org/di3");
const QString frmoprograme::defaultMail = QStringLiteral("di3@example.org");

frmoprograme::frmoprograme(QWidget* vlastnik, const QString& web, const QString& mail)
    : QDialog(vlastnik, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmoprograme"));
    registerWindow(this, QStringLiteral("vrbalinfrmoprograme"));
    setModal(true);
    setFixedSize(245, 112);

    std::tie(Pic, Tlacitko) = makeTitleBar(this, QStringLiteral("Pic"), QStringLiteral("Tlacitko"), 245,
                                             Tlacidla::lubovolne, Tlacidla::lubovolne, [this] { close(); });

    Label1 = makeLabel(this, QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(4, 20, 237, 73);

    Label2 = makeLabel(this, QStringLiteral("Label2"), QPoint(0, 96));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &frmoprograme::Timer1_Timer);

    // Each address falls back on its own, so a given web address can stand beside the default
    // mail.
    Form_Load(web.isEmpty() ? defaultWeb : web, mail.isEmpty() ? defaultMail : mail);
    // On the screen's centre, not the owner's.
    centerOn(this, nullptr);
}

void frmoprograme::Form_Load(const QString& web, const QString& mail) {
    aplikuj_vzhlad(this, Pic, QStringLiteral(" O programe"), Tlacitko, nullptr, false);
    Label1->setText(QStringLiteral("Výrobou kvalitných FreeWarových produktov bojujeme proti počítačovému "
                                   "pirátstvu !!!\n\nvrbalin"));
    // The blanks keep the parts apart, also where the end of the line meets its beginning.
    Label2->setText(u"   " + web + u"   " + mail + u"   verzia programu prvá 2003");
    Label2->adjustSize();
    Timer1->start();
}

void frmoprograme::Timer1_Timer() {
    scrollCaption(Label2);
    // Characters differ in width, so the label is fitted again after the text changes.
    Label2->adjustSize();
}

} // namespace di3::ui
