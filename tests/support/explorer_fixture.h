#pragma once

// The explorer started over temporary drives, with helpers to find its controls, to find and click nodes
// of the folder tree and the file list by their keys and to answer the message box.
#include "explorer/frmprieskumnik.h"
#include "explorer/nodes.h"
#include "platform/platform.h"
#include "playback/builtinplayer.h"
#include "support/file_list_wait.h"
#include "support/modal.h"
#include "support/tempdrives.h"
#include "ui/hidden_field.h"
#include "ui/message_box_values.h"
#include "ui/qt_translation.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

class ExplorerTest : public ::testing::Test {
protected:
    using UpravaNastaveni = std::function<void(di3::platform::Settings&)>;

    // Maps the drives (the first letter gets the tree), labels E: "Hudba", lets `uprav` change the settings
    // and starts the explorer.
    void spusti(std::initializer_list<std::string_view> strom = {}, std::string_view pismena = "EC",
                UpravaNastaveni uprav = {}) {
        okno.reset();
        disky = std::make_unique<TempDrives>(strom, pismena);
        uprav_ = std::move(uprav);
        spusti_znova();
    }

    // Starts a new explorer over the drives as they are now (after mapDrive, for instance).
    void spusti_znova() {
        okno.reset();
        // The toolkit's dialogs speak Slovak in the program, so they do in its tests.
        di3::ui::installQtTranslation();
        nastavenia = disky->settings();
        nastavenia.labels.insert(u'E', QStringLiteral("Hudba"));
        if (uprav_)
            uprav_(nastavenia);
        fs = di3::platform::makeFileSystem(nastavenia);
        okno = std::make_unique<di3::explorer::frmPrieskumnik>(nastavenia, *fs);
        okno->Form_Load();
        waitForFileList(*okno);
    }

    template <typename T> T* najdi(const QString& meno) const {
        T* w = okno->findChild<T*>(meno);
        EXPECT_NE(w, nullptr) << meno.toStdString();
        return w;
    }
    di3::playback::PlayerStrip& strip() const { return okno->player->strip(); }

    // A mouse move that carries the buttons held down (QTest's own move does not say which).
    static void pohni(QWidget* w, QPointF kde, Qt::MouseButtons tlacidla) {
        QMouseEvent e(QEvent::MouseMove, kde, w->mapToGlobal(kde), Qt::NoButton, tlacidla, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }

    QTreeWidget* strom() const { return najdi<QTreeWidget>(QStringLiteral("strom")); }
    QTreeWidget* Tview() const { return najdi<QTreeWidget>(QStringLiteral("Tview")); }
    QComboBox* Drive1() const { return najdi<QComboBox>(QStringLiteral("Drive1")); }
    QString lblbar() const { return najdi<QLabel>(QStringLiteral("lblbar"))->text(); }
    di3::ui::HiddenField* pole(const char* meno) const { return najdi<di3::ui::HiddenField>(QString::fromUtf8(meno)); }

    // The node with this key, anywhere in the control; nullptr when there is none.
    static QTreeWidgetItem* uzol(QTreeWidget* t, const QString& kluc) {
        QList<QTreeWidgetItem*> cakajuce;
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            cakajuce << t->topLevelItem(i);
        while (!cakajuce.isEmpty()) {
            QTreeWidgetItem* u = cakajuce.takeFirst();
            if (di3::explorer::nodeKey(u) == kluc)
                return u;
            for (int i = 0; i < u->childCount(); ++i)
                cakajuce << u->child(i);
        }
        return nullptr;
    }

    static QStringList texty_deti(const QTreeWidgetItem* u) {
        QStringList out;
        for (int i = 0; i < u->childCount(); ++i)
            out << u->child(i)->text(0);
        return out;
    }
    static QStringList horne_texty(const QTreeWidget* t) {
        QStringList out;
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            out << t->topLevelItem(i)->text(0);
        return out;
    }

    // A click with `tlacidlo` on the node, as the user makes it (press and release in the viewport).
    static void klikni(QTreeWidget* t, QTreeWidgetItem* u, Qt::MouseButton tlacidlo = Qt::LeftButton) {
        ASSERT_NE(u, nullptr);
        t->scrollToItem(u);
        QTest::mouseClick(t->viewport(), tlacidlo, {}, t->visualItemRect(u).center());
    }
    // Expands a node as the user reaches it: its parents first.
    static void rozbal(QTreeWidgetItem* u) {
        ASSERT_NE(u, nullptr);
        QList<QTreeWidgetItem*> cesta;
        for (; u; u = u->parent())
            cesta.prepend(u);
        for (QTreeWidgetItem* v : cesta)
            expandFolder(v);
    }

    // Clicks the tree's folder node with this key, which lists the folder, and waits until it is shown.
    void otvor(const QString& kluc) const {
        klikni(strom(), uzol(strom(), kluc));
        waitForFileList(*okno);
    }
    static void dvojklik(QTreeWidget* t, QTreeWidgetItem* u) {
        ASSERT_NE(u, nullptr);
        t->scrollToItem(u);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(u).center());
    }

    // Answers the next message box with its first button and keeps what it said.
    std::unique_ptr<ModalnaOdpoved> odpovedz_boxu() {
        return std::make_unique<ModalnaOdpoved>([this](QWidget* w) {
            nadpis = di3::ui::box_nadpis;
            otazka = di3::ui::box_otazka;
            tlacidla = di3::ui::box_tlacidla;
            ::klikni(w, QStringLiteral("Itlačítko1"));
        });
    }

    std::unique_ptr<TempDrives> disky;
    di3::platform::Settings nastavenia;
    std::unique_ptr<di3::platform::FileSystem> fs;
    std::unique_ptr<di3::explorer::frmPrieskumnik> okno;
    QString nadpis, otazka, tlacidla;

private:
    UpravaNastaveni uprav_;
};
