#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace di3::ui {

// The loaded windows of the program with their identification tags ("vrbalinformprieskumnik",
// "vrbalinfrmhladanie", ...): the one place where windows find one another.
// A window is loaded from registerWindow() until it has accepted a close or been destroyed.

// Call from the window's constructor; objectName should already be the window's name.
void registerWindow(QWidget* okno, const QString& tag);

QString windowTag(const QWidget* okno); // "" for a window that is not registered

// Loaded windows in the order they were loaded.
QList<QWidget*> loadedWindows();

// Loaded windows whose tag starts with `predpona` (case-sensitive), in load order.
QList<QWidget*> windowsWithTagPrefix(const QString& predpona);

// The first loaded window whose tag is exactly `tag`, or nullptr.
QWidget* windowWithTag(const QString& tag);

// Look-up by window name (objectName), ignoring letter case.
QWidget* findWindow(const QString& meno);
bool je_okno_nacitane(const QString& meno);

} // namespace di3::ui
