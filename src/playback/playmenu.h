#pragma once

class QAction;

namespace di3::playback {

// The entries of the file list's submenu "prehrať súbor".
struct PlayMenu {
    QAction* prehraťtu = nullptr;
    QAction* prehraťvprog = nullptr;
    QAction* prehrat_v_programe = nullptr;
    QAction* prehratvoWinampe = nullptr;
    QAction* prehraťvowmp = nullptr;
    QAction* prehraťvmp2 = nullptr;
};

} // namespace di3::playback
