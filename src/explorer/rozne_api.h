#pragma once

#include "core/drive_keys.h"
#include "core/text_order.h"
#include "platform/filesystem.h"
#include "ui/tree_nodes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <stop_token>

namespace di3::explorer {

// Window-free rules of the folder tree and the drive list.

// True when the folder at path has at least one subfolder; stops at the first one it finds.
bool ma_podzlozky(const platform::FileSystem& fs, const QString& path);
// ma_podzlozky of each folder, in order. When the first answer waited as long as a round trip to a share,
// the rest are asked on up to `threads` threads at once. Once `stop` is requested no more are asked: the
// answers are then incomplete and meant for nobody.
QList<bool> haveSubfolders(const platform::FileSystem& fs, const QStringList& folders, int threads,
                           std::stop_token stop = {});

// The folder tree's keys and the drives' icons: in ui, shared with the folder chooser.
using ui::driveIcon;
using ui::isPlaceholder;
using ui::subfolderKey;
using ui::placeholderKey;
using ui::placeholderText;

// The order of the tree and the list, and the drive texts and root keys: in core, for the windows that do
// not link the explorer.
using core::driveOfText;
using core::rootKey;
using core::textCollator;
using core::sameDrive;

// The text of the message for a drive that is not ready, with the hint its type calls for.
QString notReadyText(const QString& driveText, platform::DriveType typ);

} // namespace di3::explorer
