#pragma once

class QAction;

namespace di3::playback {

// The entries of the file list's submenu "prehrať súbor".
struct PlayMenu {
    QAction* prehraťtu;
    QAction* prehraťvprog;
    QAction* prehrat_v_programe;
    QAction* prehratvoWinampe;
    QAction* prehraťvowmp;
    QAction* prehraťvmp2;
};

} // namespace di3::playback
