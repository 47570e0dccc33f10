#pragma once

// Playlist editors opened as the explorer opens them, over temporary drives, with helpers that read the
// list, drop text onto it the way a drag ends (QDragEnterEvent, QDragMoveEvent, QDropEvent), wait for the
// editor's long work to end and answer the modal windows that follow one another (message boxes, the save
// dialog and its overwrite question).
#include "platform/winpath.h"
#include "playlist_editor/editor_item.h"
#include "playlist_editor/frmplejlist.h"
#include "support/explorer_fixture.h"
#include "support/modal.h"
#include "ui/frmbox.h"
#include "ui/message_box_values.h"
#include "ui/okna.h"
#include "ui/save_dialog_window.h"
#include "ui/window_makers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

// What a message box said when it was answered.
struct Box {
    QString nadpis, otazka, tlacidla;
};

class EditorTest : public ExplorerTest {
protected:
    using frmplejlist = di3::playlist_editor::frmplejlist;

    void SetUp() override {
        di3::ui::registerWindowMaker(QStringLiteral("frmplejlist"), [this](QWidget* vlastnik) {
            return new frmplejlist(vlastnik, nastavenia, *fs);
        });
    }
    void TearDown() override {
        // Closing the explorer's children would ask about changes: they go without a question.
        for (QWidget* w : di3::ui::windowsWithTagPrefix(QStringLiteral("vrbalinfrmplejlist")))
            delete w;
        di3::ui::unregisterWindowMaker(QStringLiteral("frmplejlist"));
    }

    // A new editor given `prikaz` (a playlist's path or "nový playlist"), as the explorer's menu opens one,
    // once it has loaded.
    frmplejlist* editor(const QString& prikaz) {
        EXPECT_TRUE(
            di3::ui::openWindow(QStringLiteral("frmplejlist"), okno.get(), prikaz, di3::ui::Opening::modeless));
        auto* e =
            qobject_cast<frmplejlist*>(di3::ui::windowsWithTagPrefix(QStringLiteral("vrbalinfrmplejlist")).last());
        finish(e);
        return e;
    }

    // Waits until the editor's long work (and what its end asks) is over, or the editor is gone.
    static void finish(frmplejlist* e) {
        const QPointer<frmplejlist> p(e);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !p || !p->busy(); }, 60000)) << "the work did not end";
    }
    // Runs a menu entry's command to its end.
    static void run(frmplejlist* e, QAction* a) {
        a->trigger();
        finish(e);
    }

    static QString kluc(const QTreeWidgetItem* p) { return di3::playlist_editor::listItemKey(p); }
    static QStringList kluce(const frmplejlist* e) {
        QStringList out;
        for (int i = 0; i < e->Lview->topLevelItemCount(); ++i)
            out << kluc(e->Lview->topLevelItem(i));
        return out;
    }
    static QStringList texty(const frmplejlist* e) {
        QStringList out;
        for (int i = 0; i < e->Lview->topLevelItemCount(); ++i)
            out << e->Lview->topLevelItem(i)->text(0);
        return out;
    }
    static bool cervena(const frmplejlist* e, int i) {
        return di3::playlist_editor::isRed(e->Lview->topLevelItem(i));
    }

    // Text dropped onto the list over `nad` (below the last item without one), as a drag of it ends; the
    // drop is carried out once the events have run, and what it started runs to its end.
    static void pusti(frmplejlist* e, const QString& text, QTreeWidgetItem* nad = nullptr) {
        QMimeData data;
        data.setText(text);
        pusti(e, &data, nad);
    }
    static void pusti(frmplejlist* e, const QMimeData* data, QTreeWidgetItem* nad = nullptr) {
        send_drop(e, data, nad);
        QCoreApplication::processEvents(); // the drop, posted by the drop event
        finish(e);
    }
    // The drop's events only.
    static void send_drop(frmplejlist* e, const QMimeData* data, QTreeWidgetItem* nad = nullptr) {
        QWidget* v = e->Lview->viewport();
        const QPoint kde = nad ? e->Lview->visualItemRect(nad).center() : QPoint(5, v->height() - 2);
        QDragEnterEvent vstup(kde, Qt::CopyAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(v, &vstup);
        QDragMoveEvent pohyb(kde, Qt::CopyAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(v, &pohyb);
        QDropEvent pustenie(kde, Qt::CopyAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(v, &pustenie);
    }
    // Drags item `z` of the list onto item `na` (positions from 0), as the user moves an item.
    static void presun(frmplejlist* e, int z, int na) {
        klikni(e->Lview, e->Lview->topLevelItem(z));
        QMimeData* data = e->Lview_OLEStartDrag();
        ASSERT_NE(data, nullptr);
        pusti(e, data, e->Lview->topLevelItem(na));
        e->Lview_OLECompleteDrag();
        delete data;
    }

    // Steps for Odpovede: a message box answered with button n (what it said goes to `boxy`); the save
    // dialog given a drive path (after `pozri` has looked at it) or cancelled; its question before it
    // replaces a file answered yes.
    Odpovede::Krok tlacidlo(int n) {
        return [this, n](QWidget* w) {
            ASSERT_NE(qobject_cast<di3::ui::frmBox*>(w), nullptr)
                << "expected a message box, not " << w->metaObject()->className();
            boxy.append({di3::ui::box_nadpis, di3::ui::box_otazka, di3::ui::box_tlacidla});
            ::klikni(w, u"Itlačítko" + QString::number(n));
        };
    }
    static Odpovede::Krok ulozit_ako(const QString& cesta, std::function<void(di3::ui::SaveDialog*)> pozri = {}) {
        return [cesta, pozri](QWidget* w) {
            auto* d = qobject_cast<di3::ui::SaveDialog*>(w);
            ASSERT_NE(d, nullptr) << "expected the save dialog";
            if (pozri)
                pozri(d);
            // As the user does it: the folder, then the name typed into the name field and the save button.
            d->setFolder(di3::winpath::parentFolder(cesta));
            d->txtnazov->setText(di3::winpath::fileName(cesta));
            ::klikni(d, QStringLiteral("Iulozit"));
        };
    }
    static Odpovede::Krok zrus_dialog() {
        return [](QWidget* w) { w->close(); };
    }
    static Odpovede::Krok prepisat() {
        return [](QWidget* w) {
            ASSERT_NE(qobject_cast<di3::ui::frmBox*>(w), nullptr) << "expected the replace question";
            EXPECT_TRUE(di3::ui::box_otazka.endsWith(u"' už existuje. Chceš ho nahradiť ?"));
            ::klikni(w, QStringLiteral("Itlačítko1"));
        };
    }

    QList<Box> boxy;
};
