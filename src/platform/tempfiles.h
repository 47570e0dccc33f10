#pragma once

#include <QByteArray>

// The hidden temporary files that replace files beside them (".di3-<owner>-XXXXXX.tmp"), named after the
// process that writes them, so that what a killed writer left can be told from what a live one is writing.
namespace di3::platform::tempfiles {

// The template of a fresh temporary name in `folder`: ".di3-<owner>-XXXXXX.tmp", the X's to be drawn by the
// caller. <owner> is "<system>-<pid>-<start>": a digest of the machine, its boot and the process-id
// namespace, then this process's id and start time. Without /proc the owner is left out (".di3-XXXXXX.tmp").
QByteArray nameTemplate(const QByteArray& folder);

// Removes the temporary files in `folder` whose writer is known to be gone: named by this system (same
// machine, boot and process-id namespace) for a process that no longer runs, or whose id now belongs to a
// process started at another time. Files of live processes, of other systems (a shared folder) and of
// unknown owners are never touched. Looks at each folder once per process.
void removeDeadLeftovers(const QByteArray& folder);

} // namespace di3::platform::tempfiles
