#pragma once

#include <QObject>
#include <QString>

namespace di3::ui {

// A hidden one-line text field. Writing a different text emits zmena() at once, inside setText(), so a
// sender that writes a command finds it carried out when setText() returns. Writing the same text again
// changes nothing and signals nothing.
class HiddenField : public QObject {
    Q_OBJECT
public:
    HiddenField(const QString& meno, QObject* parent);

    QString text() const { return text_; }
    void setText(const QString& text);

Q_SIGNALS:
    void zmena();

private:
    QString text_;
};

} // namespace di3::ui
