#pragma once

#include "explorer/frmprieskumnik.h"
#include "playback/builtinplayer.h"
#include "support/tempdrives.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include <memory>

// The explorer started over temporary drives (C: and E: unless a test asks for others).
class ExplorerTest : public ::testing::Test {
protected:
    void spusti(std::string_view pismena = "CE") {
        okno.reset();
        disky = std::make_unique<TempDrives>(std::initializer_list<std::string_view>{}, pismena);
        okno = std::make_unique<di3::explorer::frmPrieskumnik>(disky->settings(), disky->fs());
        okno->Form_Load();
    }

    template <typename T> T* najdi(const QString& meno) {
        T* w = okno->findChild<T*>(meno);
        EXPECT_NE(w, nullptr) << meno.toStdString();
        return w;
    }

    di3::playback::PlayerStrip& pas() const { return okno->prehravac->pas(); }

    // A mouse move that carries the buttons held down (QTest's own move does not say which).
    static void pohni(QWidget* w, QPoint kde, Qt::MouseButtons tlacidla) {
        QMouseEvent e(QEvent::MouseMove, QPointF(kde), QPointF(w->mapToGlobal(kde)), Qt::NoButton, tlacidla,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }

    std::unique_ptr<TempDrives> disky;
    std::unique_ptr<di3::explorer::frmPrieskumnik> okno;
};
