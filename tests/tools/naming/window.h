// Names the naming check must report (marked "bad") and names it must let pass.
#pragma once

#include <QObject>
#include <functional>

namespace di3::sample {

inline constexpr int progress_after_ms = 500; // bad: constant
inline constexpr int progressAfterMs = 500;
inline constexpr int MAX_ITEMS = 3;

int round_to_int(double d); // bad: English function
int roundToInt(double d);
QString cesta_polozky(int i); // a routine the design names
QString kluc_polozky(int i);  // bad: Slovak helper
template <class T> T first_of(const std::vector<T>& v) { return v.front(); } // bad: template function

class frmPrieskumnik : public QObject {
    Q_OBJECT
public:
    void Tview_DblClick();     // a handler of a design control
    void Tview_expand_more();  // bad: not <control>_<Event>
    int publicCount = 0;
    QObject* txtodkaz = nullptr; // a control

Q_SIGNALS:
    void zatvara_sa(); // bad: signal

private:
    void make_menus(); // bad: method
    void makeMenus(int depth = {}) const;
    std::function<bool(int)> handle_;
    int rowCount;          // bad: member without _
    int row_height_ = 0;   // bad: snake_case member
    bool smer_dole_ = false; // a design name with _
    static constexpr int list_top = 40; // bad: class constant
    std::unique_ptr<std::byte[]> block_;
};

struct Plain {
    int anyName = 0;
    void lay_out(); // bad: struct method
};

inline void calls() {
    std::vector<int> v;
    v.push_back(1);
    const auto n = std::max_element(v.begin(), v.end());
    (void)n;
    if (v.size() > 1 && handleIt(v)) return;
}

} // namespace di3::sample
