#pragma once

#include <QWidget>

#include <functional>
#include <memory>

// Answers the next modal window: once a modal window is active, calls `odpoved` with it (on the event
// loop, while the caller is inside exec()). A modal window still open after a few seconds is closed so a
// failing test cannot hang; odpovedane() tells whether `odpoved` ran.
class ModalnaOdpoved {
public:
    explicit ModalnaOdpoved(std::function<void(QWidget*)> odpoved);
    bool odpovedane() const { return *odpovedane_; }

private:
    std::shared_ptr<bool> odpovedane_ = std::make_shared<bool>(false);
};

// A left click on the child of `okno` named `meno`; false when there is none.
bool klikni(QWidget* okno, const QString& meno, Qt::MouseButton tlacidlo = Qt::LeftButton);
