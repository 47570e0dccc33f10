#pragma once

// The explorer over temporary drives with the real search window registered, opened as the user opens it:
// a folder chosen in the tree, then "prehľadať adresár".
#include "search/frmhladanie.h"
#include "search/result_model.h"
#include "search/result_view.h"
#include "support/explorer_fixture.h"
#include "ui/okna.h"
#include "ui/window_makers.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QSignalSpy>

class SearchTest : public ExplorerTest {
protected:
    void SetUp() override {
        di3::ui::registerWindowMaker(QStringLiteral("frmhladanie"),
                                       [this](QWidget*) { return new di3::search::frmhladanie(nastavenia, *fs); });
    }
    void TearDown() override {
        delete hladanie();
        di3::ui::unregisterWindowMaker(QStringLiteral("frmhladanie"));
    }

    static di3::search::frmhladanie* hladanie() {
        return static_cast<di3::search::frmhladanie*>(di3::ui::findWindow(QStringLiteral("frmhladanie")));
    }

    // Chooses the tree's folder `kluc` and asks for its search, with the explorer active as after a click in
    // its tree; returns without waiting for the scan.
    void poziadaj(const QString& kluc) {
        okno->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return okno->isActiveWindow(); }, 5000));
        QTreeWidgetItem* u = uzol(strom(), kluc);
        ASSERT_NE(u, nullptr) << kluc.toStdString();
        if (u->parent())
            rozbal(u->parent());
        klikni(strom(), u);
        okno->findChild<QAction*>(QStringLiteral("prehladaj_adresar"))->trigger();
        ASSERT_NE(hladanie(), nullptr);
    }

    // Asks for the search of `kluc` and waits until the scan has ended.
    void hladaj(const QString& kluc) {
        poziadaj(kluc);
        QSignalSpy koniec(hladanie(), &di3::search::frmhladanie::scanEnded);
        ASSERT_TRUE(koniec.wait(20000)) << kluc.toStdString();
    }

    static QStringList texty() {
        QStringList out;
        const auto* m = hladanie()->results;
        for (int i = 0; i < m->rowCount(); ++i)
            out << m->item(i).text;
        return out;
    }
    static QStringList kluce() {
        QStringList out;
        const auto* m = hladanie()->results;
        for (int i = 0; i < m->rowCount(); ++i)
            out << m->key(i);
        return out;
    }
    static QString pocet() { return hladanie()->lblpočet->text(); }
};
