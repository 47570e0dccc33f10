#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Answers the modal windows that open next, one step each, in order: a step runs once a modal window is
// active that no answerer has answered before. A window still waiting after five seconds is closed, so a
// failing test cannot hang.
class Odpovede {
public:
    using Krok = std::function<void(QWidget*)>;

    explicit Odpovede(QList<Krok> kroky);
    qsizetype zostava() const { return kroky_.size(); }

private:
    void skus();

    QList<Krok> kroky_;
    QElapsedTimer hodiny_;
    QTimer casovac_;
};


// Answers the next modal window with `odpoved`: Odpovede with one step. odpovedane() tells whether it ran.
class ModalnaOdpoved {
public:
    explicit ModalnaOdpoved(std::function<void(QWidget*)> odpoved);
    bool odpovedane() const { return *odpovedane_; }

private:
    std::shared_ptr<bool> odpovedane_ = std::make_shared<bool>(false);
    Odpovede odpovede_;
};

// A left click on the child of `okno` named `meno`; false when there is none.
bool klikni(QWidget* okno, const QString& meno, Qt::MouseButton tlacidlo = Qt::LeftButton);
